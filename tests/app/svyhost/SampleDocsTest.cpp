/*
 * Registers the sample documents twice for current cabinet 3, then reads the cabinets back to see
 * that each document was entered once and in its place.
 */
#include "svyhost/SampleDocs.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/framelib/FrameTestUtil.h"
#include "suite/PelorinDocExDLL.h"

namespace {

using SampleDocs = svytest::FrameFolders;

TEST_F(SampleDocs, RegistersTheSampleDocumentsOnceInTheirCabinets) {
  ASSERT_EQ(svyhost::FillSampleDocuments(3), 7);
  EXPECT_EQ(svyhost::FillSampleDocuments(3), 7) << "a second run adds nothing";
  // The counts add up to the 7 that the fill returns: 2 + 2 + 2 + 1. Cabinet 1 is listed to show
  // that a cabinet outside the set stays empty.
  const struct {
    int cabinet;
    size_t count;
  } want[] = {{3, 2}, {997, 2}, {998, 2}, {999, 1}, {1, 0}};
  for (const auto& w : want) {
    PelorinDocExDLL cab(w.cabinet);
    ASSERT_FALSE(cab.IsError()) << w.cabinet;
    std::vector<DWORD> nos;
    cab.GetTable()->GetDocNoList(COleVariant((LONG)w.cabinet), nos, 0);
    EXPECT_EQ(nos.size(), w.count) << w.cabinet;
  }
  PelorinDocExDLL cab(999);
  VDocTable::INFO info;
  ASSERT_TRUE(cab.GetTable()->ReadDocInfo(COleVariant((LONG)1), info));
  EXPECT_EQ(info.strFileName, "area-calculation.txt");
  EXPECT_EQ(info.strTitle.Utf8(), "面積計算書");
  // without a current cabinet the current cabinet's documents have nowhere to go
  EXPECT_EQ(svyhost::FillSampleDocuments(0), -1);
}

}  // namespace
