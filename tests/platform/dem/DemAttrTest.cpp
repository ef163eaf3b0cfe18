/*
 * Checks a set of drawing attribute tables: their sizes, the search for the nearest colour, and
 * the round trip through a file. The file tests save a filled set into a temporary folder, load it
 * into another set and compare the two as a whole. The damage test cuts or alters the saved bytes
 * and expects Load to fail without touching the target, so a set must be kept intact until a file
 * has proved readable to its end.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "dem/DemAttr.h"
#include "platform/ole/OleTestUtil.h"
#include "win32/AtomicFile.h"
#include "win32/Mbcs.h"

namespace {

// A colour number past the table (999 of 256) gives black instead of reading out of bounds.
TEST(DemAttr, TablesTakeTheConstructedSizes) {
  DemAttr a(32, 32, 256, 256, 32, 32, 256);
  EXPECT_EQ(a.PenPat().size(), 32u);
  EXPECT_EQ(a.PenWidth().size(), 32u);
  EXPECT_EQ(a.Color().size(), 256u);
  EXPECT_EQ(a.Layer().size(), 256u);
  EXPECT_EQ(a.Font().size(), 32u);
  EXPECT_EQ(a.Paint().size(), 32u);
  EXPECT_EQ(a.Order().size(), 256u);
  EXPECT_EQ(a.PenPat()[0].strName, SJIS("実線"));
  EXPECT_EQ(a.GetColor(1), RGB(255, 0, 0));
  EXPECT_EQ(a.GetColor(999), RGB(0, 0, 0));
}

// The pale grey (200, 200, 210) is 55, 55 and 45 away from white, much closer than any other
// entry, so it gives 3. An empty table gives 0, which is then not the number of an existing entry.
TEST(DemAttr, NearestColourNumber) {
  DemAttr a(1, 1, 4, 1, 1, 1, 1);
  a.Color()[0].rgb = RGB(0, 0, 0);
  a.Color()[1].rgb = RGB(250, 10, 10);
  a.Color()[2].rgb = RGB(250, 10, 10);
  a.Color()[3].rgb = RGB(255, 255, 255);
  EXPECT_EQ(a.GetNearColorNo(RGB(255, 0, 0)), 1);  // the lower of two equals
  EXPECT_EQ(a.GetNearColorNo(RGB(200, 200, 210)), 3);
  EXPECT_EQ(a.GetNearColorNo(RGB(20, 0, 0)), 0);
  EXPECT_EQ(DemAttr(0, 0, 0, 0, 0, 0, 0).GetNearColorNo(RGB(1, 1, 1)), 0);
}

TEST(DemAttr, SavesToItsOwnFileAndLoadsBack) {
  oletest::TempDir tmp;
  DemAttr a(32, 32, 256, 256, 32, 32, 256);
  a.Layer()[3].strName = SJIS("筆界");
  a.Layer()[3].bFlag = DEMATTR_HIDE;
  a.PenWidth()[9].dWidth = 2.5;
  a.Record().crBack = RGB(10, 20, 30);
  a.Record().bPenFollowLayer = 1;
  const std::string path = tmp.ModulePath("ZskDemAttr.tmp");
  ASSERT_TRUE(a.Save(path.c_str()));
  EXPECT_EQ(tmp.Files(), std::vector<std::string>{"ZskDemAttr.tmp"});  // no temporary left
  DemAttr b;
  ASSERT_TRUE(b.Load(path.c_str(), 0));
  EXPECT_EQ(b, a);
  // The target starts with tables of one entry, so equality shows that assignment takes over the
  // sizes as well as the contents.
  DemAttr c(1, 1, 1, 1, 1, 1, 1);
  c = a;
  EXPECT_EQ(c, a);
  EXPECT_EQ(c.Layer()[3].strName, SJIS("筆界"));
}

TEST(DemAttr, DamagedFileLeavesTheSetAsItWas) {
  oletest::TempDir tmp;
  DemAttr a;
  const std::string path = tmp.ModulePath("a.jkn");
  ASSERT_TRUE(a.Save(path.c_str()));
  std::string bytes;
  ASSERT_TRUE(svy::ReadWholeFile(tmp.OsPath("a.jkn").string(), bytes));
  // Small tables and an own mark colour make any part taken over from a damaged file show up in
  // the comparison with the copy.
  DemAttr b(2, 2, 2, 2, 2, 2, 2);
  b.Record().crMark = RGB(1, 1, 1);
  const DemAttr keep = b;
  // The cuts run from an empty file to one lacking just its last byte, so even a loss at the very
  // end must be noticed.
  for (size_t n : {(size_t)0, (size_t)3, (size_t)20, bytes.size() / 2, bytes.size() - 1}) {
    std::ofstream(tmp.OsPath("cut.jkn"), std::ios::binary) << bytes.substr(0, n);
    EXPECT_FALSE(b.Load(tmp.ModulePath("cut.jkn").c_str(), 0)) << n;
    EXPECT_EQ(b, keep);
  }
  std::string wrong = bytes;
  wrong[6] = (char)0xFF;  // pen-pattern count far beyond the bytes
  wrong[7] = (char)0xFF;
  std::ofstream(tmp.OsPath("wrong.jkn"), std::ios::binary) << wrong;
  EXPECT_FALSE(b.Load(tmp.ModulePath("wrong.jkn").c_str(), 0));
  EXPECT_FALSE(b.Load(tmp.ModulePath("missing.jkn").c_str(), 0));
  EXPECT_EQ(b, keep);
}

}  // namespace
