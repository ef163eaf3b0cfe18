/*
 * Fills a fresh temporary folder with sample points and then sample parts, and reopens both
 * databases to check what was stored. The points must come first, because the parts name their
 * points by record number and filling parts without points is refused. The first test follows
 * those numbers from the parcels and the road back into the point database; the second checks that
 * a refusal leaves the parts database empty.
 */
#include "svyhost/SampleParts.h"

#include <gtest/gtest.h>

#include "PartDbFixture.h"
#include "svyhost/SampleBinder.h"
#include "win32/OsPath.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaDbMng.h"

namespace parttest {
namespace {

TEST(SampleParts, TheSampleBinderOpensWithItsParcelsOverItsPoints) {
  TempFolder dir;
  CString binder(svy::FromOsPath(dir.Path()));
  ASSERT_GT(svyhost::FillSampleZaDB(binder), 0);
  long n = svyhost::FillSampleParts(binder);
  ASSERT_EQ(n, 8);
  // The repeat returns 8 again, not 0, so the result is no count of newly added parts.
  EXPECT_EQ(svyhost::FillSampleParts(binder), n) << "a second run adds nothing";

  std::string sys = dir.Path() + "/Sys00003/";
  void* z = SvyZaDB_GetMng(1000000, 0, 0, 0, FALSE, 0, FALSE, "", (sys + "SvyZadb.dat").c_str(), nullptr, nullptr, 0);
  ASSERT_NE(z, nullptr);
  void* h = PartDB_Open((sys + PARTDB_FILENAME).c_str(), FALSE, 1, FALSE, nullptr, 0);
  ASSERT_NE(h, nullptr) << PartDB_GetLastError();
  CSvyZaDB za(z);
  CSvyKkDB kk(h);
  CPartList list(h);

  // the parcels' group, found by the program's name as the parcel list finds it
  WORD g = list.SrchBlk(PARTDB_BLK_GROUP, list.GetPrgName(svyhost::kSamplePrgKakuti));
  ASSERT_NE(g, PARTDB_NOBLK);
  // Starts an enumeration that EnumDataEnd closes below; EnumData then takes the indexes 0 to
  // count - 1.
  int count = list.EnumDataStat(PARTDB_BLK_GROUP, g);
  ASSERT_EQ(count, 6);
  for (int i = 0; i < count; ++i) {
    DWORD part = list.EnumData(PARTDB_BLK_GROUP, g, i);
    EXPECT_TRUE(list.IsActive(part));
    EXPECT_EQ(list.GetDBNoFromRecNo(part), 101);
    SvyKkData k;
    ASSERT_TRUE(kk.Get(part, k, 0)) << part;
    EXPECT_EQ(k.GetCode(), (DWORD)i + 1);
    EXPECT_EQ(k.Get_Cls0Opn1(), 0);
    ASSERT_GE(k.GetKkCnt(), 4);
    for (int j = 0; j < k.GetKkCnt(); ++j) {
      DWORD a = 0;
      SvyZaRec r;
      ASSERT_TRUE(k.GetKk(j, a));
      ASSERT_TRUE(za.GetRec(a, r)) << "boundary point " << j << " of part " << part;
      EXPECT_TRUE(za.IsValid(a) && r.HasXY());
      EXPECT_EQ(r.Name().GetAt(0), 'K') << "a boundary mark";
    }
    // A simple polygon of n corners splits into n - 2 triangles, so a four-cornered parcel has
    // two.
    EXPECT_EQ(k.GetT3Cnt(), k.GetKkCnt() - 2);
    SVY_KKDB_TK tk{};
    EXPECT_TRUE(k.Get_TK(tk));
    PartRecHeader head;
    ASSERT_TRUE(list.GetPartHeader(part, head));
    EXPECT_EQ(head.GetRefCnt(), 1) << "the road runs along every parcel";
  }
  list.EnumDataEnd(PARTDB_BLK_GROUP, g);

  // the traverse and the road
  CPartDB trv(h, svyhost::kSamplePrgTraverse), road(h, svyhost::kSamplePrgRoad);
  PartData d;
  ASSERT_TRUE(trv.Get(trv.GetTopRecNo(), d));
  EXPECT_EQ(d.GetRepCnt(0), 11);
  ASSERT_TRUE(road.Get(road.GetTopRecNo(), d));
  EXPECT_EQ(d.GetRepCnt(0), 12);
  for (int j = 0; j < d.GetRepCnt(0); ++j) {
    DWORD a = 0;
    SvyZaRec r;
    // The first field of repeat group 0 holds a point's record number, which the point database
    // then resolves.
    ASSERT_TRUE(d.GetRepFieldData(0, j, d.GetFieldCode(0, 0), a));
    ASSERT_TRUE(za.GetRec(a, r));
    EXPECT_TRUE(r.IsCalcPt()) << "the centre line is computed";
  }
  EXPECT_EQ(d.GetRepCnt(1), 6);
  PartDB_Close(h);
  SvyZaDB_ReleaseMng(z);
}

TEST(SampleParts, WithoutThePointsNothingIsStored) {
  TempFolder dir;
  CString binder(svy::FromOsPath(dir.Path()));
  EXPECT_EQ(svyhost::FillSampleParts(binder), -1);
  void* h = PartDB_Open((dir.Path() + "/Sys00003/" PARTDB_FILENAME).c_str(), FALSE, 1, FALSE, nullptr, 0);
  ASSERT_NE(h, nullptr);
  // The database opens even after the refusal, so the empty count is read from the store itself.
  EXPECT_EQ(CPartList(h).EnumDataStat(PARTDB_BLK_ALL, 0), 0);
  PartDB_Close(h);
}

}  // namespace
}  // namespace parttest
