// The study paper of the exported settings: the paper and scale of new documents' paper
// profile, handed through the paper-definition library's paper record.
#include <gtest/gtest.h>

#include <memory>

#include "documents/TamrelApi.h"
#include "mfc/CWinApp.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/PAPER_STRUCT.h"

namespace {

class StudyPaper : public svytest::FrameFolders {
 protected:
  std::unique_ptr<CWinApp> own{AfxGetApp() ? nullptr : new CWinApp("studypapertest")};
  CWinApp& app = *AfxGetApp();
};

TEST_F(StudyPaper, ThePaperAndScaleAreWrittenBesideTheStoredSwitchesAndReadBack) {
  const char kSec[] = "TamrelPaperSize";
  app.WriteProfileInt(kSec, "Center", 0);
  app.WriteProfileInt(kSec, "Openjkn", 1);
  PAPER_STRUCT paper;
  paper.PaperName = "A3";
  paper.Width = 420.0;
  paper.Height = 297.0;
  paper.Value = 0x101;  // portrait, and a kind the library keeps
  TamrelApi_WriteStudyPaperStruct(&paper, 250);
  struct Case {
    const char* key;
    int value;
  } cases[] = {{"XSize", 4200}, {"YSize", 2970}, {"Virtical", 1}, {"Scale", 250}, {"Center", 0}, {"Openjkn", 1}};
  for (const Case& c : cases) EXPECT_EQ((int)app.GetProfileInt(kSec, c.key, -7), c.value) << c.key;

  PAPER_STRUCT back;
  back.Value = 0x200;
  int scale = 999;
  TamrelApi_ReadStudyPaperStruct(&back, &scale);
  EXPECT_DOUBLE_EQ(back.Width, 420.0);
  EXPECT_DOUBLE_EQ(back.Height, 297.0);
  EXPECT_EQ(back.Value, 0x201u) << "the portrait bit joins the library's own bits";
  EXPECT_EQ(scale, 250);

  // landscape clears the bit; nothing to write or read into is passed by
  paper.Value = 0;
  TamrelApi_WriteStudyPaperStruct(&paper, 500);
  TamrelApi_ReadStudyPaperStruct(&back, nullptr);
  EXPECT_EQ(back.Value, 0x200u);
  TamrelApi_WriteStudyPaperStruct(nullptr, 600);
  TamrelApi_ReadStudyPaperStruct(nullptr, &scale);
  EXPECT_EQ(scale, 600);
}

TEST_F(StudyPaper, AnEmptyProfileGivesThePapersDefaultsAndTheCallersScale) {
  PAPER_STRUCT paper;
  int scale = 1000;
  TamrelApi_ReadStudyPaperStruct(&paper, &scale);
  EXPECT_DOUBLE_EQ(paper.Width, 1189.0);
  EXPECT_DOUBLE_EQ(paper.Height, 841.0);
  EXPECT_EQ(paper.Value, 0u);
  EXPECT_EQ(scale, 1000);
}

}  // namespace
