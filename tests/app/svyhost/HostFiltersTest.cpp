#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Script.h"
#include "tests/platform/gdi/PngCompare.h"
#include "tests/app/svyhost/ScriptTestUtil.h"

namespace {

// The pixels that are not white.
long Inked(const svytest::PngImage& p) {
  long n = 0;
  for (uint32_t px : p.px)
    if ((px & 0xFFFFFF) != 0xFFFFFF) ++n;
  return n;
}

// What `filters` printed the n-th time (from its "dm filter" line to the next verb's output).
std::string Filters(const std::string& out, int n) {
  size_t at = 0;
  for (int i = 0; i <= n; ++i) {
    at = out.find("dm filter ", i ? at + 1 : 0);
    if (at == std::string::npos) return "";
  }
  size_t end = out.find("dm filter ", at + 1);
  const size_t png = out.find("png ", at);
  if (png < end) end = png;
  return out.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

using FiltersScript = svytest::FrameFolders;

TEST_F(FiltersScript, TheCheckedInScriptSwitchesCodesTabsAndBlocksAndARestartKeepsThePlaces) {
  int rc;
  const std::string s = svytest::RunFixtureScript(tmp.Os(), "filters.svy", &rc);
  ASSERT_EQ(rc, 0) << s;
  EXPECT_NE(s.find("4101 \"ＤＭフィルタ\" "), std::string::npos) << s;
  EXPECT_NE(s.find("4102 \"表示フィルタ\" "), std::string::npos) << s;
  // the code's draw switch goes off, and its lines with it
  EXPECT_NE(Filters(s, 0).find("  0 1101-00:筆界線 DSE\n"), std::string::npos) << Filters(s, 0);
  EXPECT_NE(Filters(s, 1).find("  0 1101-00:筆界線 -SE\n"), std::string::npos) << Filters(s, 1);
  svytest::PngImage before = svytest::LoadPng(tmp.Os("cad-before.png")),
                    after = svytest::LoadPng(tmp.Os("cad-after.png"));
  ASSERT_TRUE(before.ok && after.ok);
  EXPECT_LT(Inked(after) * 4, Inked(before)) << "the lines of the code are gone, its points stay";
  EXPECT_GT(Inked(after), 0);
  // the layer switches, then the display settings with the parcel block off
  EXPECT_NE(Filters(s, 2).find("display filter tabs top tab 1\n"), std::string::npos) << Filters(s, 2);
  EXPECT_NE(Filters(s, 3).find("display filter tabs top tab 0\n"), std::string::npos) << Filters(s, 3);
  EXPECT_NE(Filters(s, 3).find("  測量データ/画地 0\n"), std::string::npos) << Filters(s, 3);
  // the tabs on the left, the widths, the document's own codes
  EXPECT_NE(Filters(s, 4).find("dm filter bound used-codes"), std::string::npos) << Filters(s, 4);
  EXPECT_NE(Filters(s, 4).find("display filter tabs left tab 2\n"), std::string::npos) << Filters(s, 4);
  EXPECT_NE(Filters(s, 4).find("  1 5101-00:三角点 DSE\n"), std::string::npos) << Filters(s, 4);
  // after the restart: the place, the CAD documents' tab and the code list's source stay
  EXPECT_NE(Filters(s, 5).find("dm filter unbound used-codes"), std::string::npos) << Filters(s, 5);
  EXPECT_NE(Filters(s, 6).find("display filter tabs left tab 2\n"), std::string::npos) << Filters(s, 6);
  // a part document: its own tab and blocks, the parcels off in its conditions
  EXPECT_NE(Filters(s, 7).find("display filter tabs left tab 0\ndisplay settings of the part document\n"),
            std::string::npos)
      << Filters(s, 7);
  EXPECT_NE(Filters(s, 7).find("  測量データ/画地 0\n"), std::string::npos) << Filters(s, 7);
  EXPECT_NE(Filters(s, 7).find("  測量データ/座標点 1\n"), std::string::npos) << Filters(s, 7);
}

}  // namespace
