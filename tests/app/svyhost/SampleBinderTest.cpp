/*
 * Fills an empty binder folder with the sample survey, then opens the point file directly and
 * checks the stations, the computed points and the numbering. The filling has to come first, since
 * the database is opened from the file it leaves, and the handle is released at the end.
 */
#include "svyhost/SampleBinder.h"

#include <gtest/gtest.h>

#include "tests/platform/zadb/ZaDbFixture.h"
#include "win32/OsPath.h"

namespace {

TEST(SampleBinder, FillsTheSurveyOnceAndKeepsIt) {
  zatest::TempFolder dir;
  CString binder(svy::FromOsPath(dir.Path()));
  long n = svyhost::FillSampleZaDB(binder);
  ASSERT_GT(n, 200);
  EXPECT_EQ(svyhost::FillSampleZaDB(binder), n) << "a second run adds nothing";

  std::string path = dir.Path() + "/Sys00003/SvyZadb.dat";
  void* h = SvyZaDB_GetMng(1000000, 0, 0, 0, FALSE, 1, FALSE, "", path.c_str(), nullptr, nullptr, 0);
  ASSERT_NE(h, nullptr);
  CSvyZaDB db(h);
  // the closed traverse: eight stations, each a traverse point with a position
  for (int i = 1; i <= 8; ++i) {
    std::string name = "T-" + std::to_string(i);
    DWORD addr = db.SearchName(name.c_str());
    SvyZaRec r;
    ASSERT_TRUE(db.GetRec(addr, r)) << name;
    EXPECT_EQ(r.TenKind(), 4) << name;
    EXPECT_TRUE(r.HasXY() && r.HasH()) << name;
    // plane rectangular system IX near the site
    EXPECT_NEAR(r.X(), -36400.0, 300.0);
    EXPECT_NEAR(r.Y(), -11450.0, 300.0);
  }
  SVYZAFFBLK blk;
  long computed = 0;
  SvyZaRec r;
  while (db.FindNext(blk))
    if (db.GetRec(blk.dwAddr, r) && r.IsCalcPt()) {
      ++computed;
      // Computed points have a position in plan but no height, unlike the traverse stations above.
      EXPECT_FALSE(r.HasH());
    }
  EXPECT_GT(computed, 10);
  // With n records, a highest number of n leaves no gap in the numbering.
  EXPECT_EQ(db.GetMaxNo(), (DWORD)n) << "numbered 1 to n";
  SvyZaDB_ReleaseMng(h);
}

}  // namespace
