/*
 * The tests fill a binder with parcels, set one condition after another on the parcel list and
 * compare the part numbers in its rows with the expected ones. The condition object belongs to the
 * list: a test fills what GetExtJkn returns, and Extract then applies it. The code-set and
 * calendar-day helpers are static, so their tests call them directly and make no list.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "frame/CVSvyKktListCtrl.h"
#include "frame/KktTestUtil.h"
#include "suite/SysDBBase.h"

namespace {

using kkttest::KktBinder;

class KktExtract : public KktBinder {
 protected:
  // A parcel with attributes (none when `z` is null), owners and taxpayers.
  DWORD Make(const char* utf8, DWORD no, const SVY_KKDB_ZOKUSEI* z, std::vector<WORD> owners = {},
             std::vector<WORD> payers = {}, WORD tk = 0) {
    SvyKkData k;
    k.SetName(svy::Utf8ToCp932(utf8).c_str());
    k.SetCode(no);
    if (z) k.SetZoku(*z);
    for (WORD o : owners) k.AppendShoyusha(SVY_KKDB_SYOYUSYA_VER2{o, 0});
    for (WORD o : payers) k.AppendNozeisha(SVY_KKDB_SYOYUSYA_VER2{o, 0});
    // With 0 no land kind is stored at all, and such a parcel still passes the land-kind
    // condition, as the third parcel does below.
    if (tk) k.Put_TK(SVY_KKDB_TK{tk});
    return kk->Append(k);
  }
  static DWORD Local(int y, int mo, int d, int h, int mi) {
    struct tm t = {};
    // struct tm counts years from 1900 and months from 0, so May 2024 becomes 124 and 4. With
    // tm_isdst at -1, mktime works out daylight saving itself.
    t.tm_year = y - 1900, t.tm_mon = mo - 1, t.tm_mday = d, t.tm_hour = h, t.tm_min = mi, t.tm_isdst = -1;
    return (DWORD)mktime(&t);
  }
};

TEST_F(KktExtract, EachSwitchKeepsTheParcelsItSelects) {
  SVY_KKDB_ZOKUSEI z1{}, z2{};
  // The witness dates of the two parcels are one minute apart across midnight, and their areas,
  // 100.0 and 100.5, lie on and just above the upper limit of 100 used below.
  z1.wKyoyuCnt = 2, z1.wSyoyuken = 1, z1.dwTatiaiDate = Local(2024, 5, 1, 23, 59), z1.dKoboMen = 100.0;
  z1.wOaza = 1, z1.wKoaza = 2, z1.wGenkyoTimoku = 3, z1.wKoboTimoku = 1, z1.wHoumukyoku = 2;
  z1.dwTokiDate = Local(2020, 1, 2, 0, 0);
  // The copy gives both parcels the same registration date, 2 January 2020 at 0:00. The condition
  // asks for 1 January at 23:00, only an hour earlier but another day, so neither fits.
  z2 = z1;
  z2.wKyoyuCnt = 3, z2.wSyoyuken = 0, z2.dwTatiaiDate = Local(2024, 5, 2, 0, 0), z2.dKoboMen = 100.5;
  z2.wOaza = 2, z2.wKoaza = 2, z2.wGenkyoTimoku = 1, z2.wKoboTimoku = 3, z2.wHoumukyoku = 1;
  const DWORD p1 = Make("xABCy", 10, &z1, {1}, {3}, 1);
  const DWORD p2 = Make("abcd", 20, &z2, {2}, {}, 2);
  const DWORD p3 = Make("ア", 30, nullptr);  // no attributes, no owners
  MakeList();
  using J = SVYKKTEXTJKN;
  // The parcel without attributes passes the conditions on attributes, but not those on owner or
  // taxpayer, which need an entry to match. An empty taxpayer text therefore selects just the one
  // parcel that has a taxpayer.
  struct Case {
    const char* what;
    std::function<void(J&)> set;
    std::vector<DWORD> rows;
  } cases[] = {
      {"name contains", [](J& j) { j.bSw[J::SW_NAME] = 1, j.strName = "abc"; }, {p1, p2}},
      {"name begins", [](J& j) { j.bSw[J::SW_NAME] = 1, j.strName = "ABC", j.bExact = 1; }, {p2}},
      {"name wildcard", [](J& j) { j.bSw[J::SW_NAME] = 1, j.strName = "?abc*"; }, {p1}},
      // a trail byte is never folded: ア (83 41) is no ヂ (83 61)
      {"name kana", [](J& j) { j.bSw[J::SW_NAME] = 1, j.strName = SJIS("ヂ"); }, {}},
      {"name kana begins", [](J& j) { j.bSw[J::SW_NAME] = 1, j.strName = SJIS("ヂ"), j.bExact = 1; }, {}},
      {"name kana itself", [](J& j) { j.bSw[J::SW_NAME] = 1, j.strName = SJIS("ア"); }, {p3}},
      {"No", [](J& j) { j.bSw[J::SW_NO] = 1, j.dwNoMin = 20, j.dwNoMax = 30; }, {p2, p3}},
      {"land kind", [](J& j) { j.bSw[J::SW_TK] = 1, j.wTKCode = 2; }, {p2, p3}},
      {"co-owners", [](J& j) { j.bSw[J::SW_KYOYU] = 1, j.wKyoyuCnt = 2; }, {p1, p3}},
      {"ownership", [](J& j) { j.bSw[J::SW_SYOYUKEN] = 1, j.dwSyoyuken = 0; }, {p2, p3}},
      {"witness day", [](J& j) { j.bSw[J::SW_TATIAI] = 1, j.dwTatiaiDate = Local(2024, 5, 1, 10, 0); }, {p1, p3}},
      {"registration day", [](J& j) { j.bSw[J::SW_TOKI] = 1, j.dwTokiDate = Local(2020, 1, 1, 23, 0); }, {p3}},
      {"large district", [](J& j) { j.bSw[J::SW_OAZA] = 1, j.strOaza = SJIS("青葉"); }, {p1, p3}},
      {"sub-district", [](J& j) { j.bSw[J::SW_OAZA] = 1, j.bSw[J::SW_KOAZA] = 1, j.strKoaza = SJIS("原"); }, {p2, p3}},
      {"sub-district alone", [](J& j) { j.bSw[J::SW_KOAZA] = 1, j.strKoaza = ""; }, {p3}},
      {"current category", [](J& j) { j.bSw[J::SW_GENKYO] = 1, j.strGenkyo = SJIS("宅"); }, {p1, p3}},
      {"registered category", [](J& j) { j.bSw[J::SW_KOBO] = 1, j.strKobo = SJIS("田"); }, {p1, p3}},
      {"area", [](J& j) { j.bSw[J::SW_KOBOMEN] = 1, j.dKoboMenMin = 50, j.dKoboMenMax = 100; }, {p1, p3}},
      {"bureau", [](J& j) { j.bSw[J::SW_HOUMU] = 1, j.strHoumu = SJIS("横浜"); }, {p1, p3}},
      {"owner", [](J& j) { j.bSw[J::SW_SYOYUSYA] = 1, j.strSyoyusya = SJIS("佐藤"); }, {p2}},
      {"owner none", [](J& j) { j.bSw[J::SW_SYOYUSYA] = 1, j.strSyoyusya = SJIS("株式会社"); }, {}},
      {"taxpayer", [](J& j) { j.bSw[J::SW_NOZEISYA] = 1, j.strNozeisya = ""; }, {p1}},
      {"two switches",
       [](J& j) { j.bSw[J::SW_NO] = 1, j.dwNoMin = 0, j.dwNoMax = 25, j.bSw[J::SW_TK] = 1, j.wTKCode = 1; },
       {p1}},
  };
  for (const Case& c : cases) {
    *list->GetExtJkn() = J();
    // The condition has just been reset, so switches set by an earlier case can't narrow this one.
    c.set(*list->GetExtJkn());
    list->Extract();
    EXPECT_EQ(Rows(), c.rows) << c.what;
    EXPECT_TRUE(list->IsExtract());
  }
  // a parcel added meanwhile is not shown until the extraction ends
  const DWORD p4 = Make("new", 40, nullptr);
  // The last case, No 0 to 25 with land kind 1, is still in force and left one row.
  EXPECT_EQ(Rows(), (std::vector<DWORD>{p1}));
  list->LoadAllPart();
  EXPECT_EQ(Rows(), (std::vector<DWORD>{p1, p2, p3, p4}));
}

TEST_F(KktExtract, CodeSetsMatchWholeCharacters) {
  SysDBBase db;
  std::string why;
  std::string text = svy::Utf8ToCp932("SYSDB\t1\tt\r\n1\t東西\r\n2\t倹約\r\n3\tabc\r\n");
  ASSERT_TRUE(db.LoadText(1, text, why)) << why;
  struct Case {
    const char* utf8;
    // In CP932 東西 is 93 8C 90 BC and 倹 is 8C 90, so a plain byte search would find 倹 across the
    // two characters and wrongly return code 1. Letter case counts here, unlike in parcel names:
    // "B" finds nothing in "abc".
    std::set<DWORD> codes;
  } cases[] = {{"倹", {2}}, {"西", {1}}, {"", {1, 2, 3}}, {"B", {}}, {"bc", {3}}};
  for (const Case& c : cases) {
    std::set<DWORD> got;
    CVSvyKktListCtrl::MakeCodeSet(&db, svy::Utf8ToCp932(c.utf8).c_str(), got);
    EXPECT_EQ(got, c.codes) << c.utf8;
  }
  // The set starts with an entry to show that a null table empties it rather than leaving old
  // codes behind.
  std::set<DWORD> none{7};
  CVSvyKktListCtrl::MakeCodeSet(nullptr, "", none);
  EXPECT_TRUE(none.empty());
}

TEST_F(KktExtract, TheSameDayIsTheLocalCalendarDay) {
  EXPECT_TRUE(CVSvyKktListCtrl::IsSameDay(Local(2024, 5, 1, 10, 0), Local(2024, 5, 1, 23, 59)));
  EXPECT_FALSE(CVSvyKktListCtrl::IsSameDay(Local(2024, 5, 1, 23, 59), Local(2024, 5, 2, 0, 0)));
  // a date past 2038 is read unsigned
  EXPECT_TRUE(CVSvyKktListCtrl::IsSameDay(0xF0000000u, 0xF0000000u + 60));
  // The two values differ in the top bit only, so losing that bit would make them the same day.
  EXPECT_FALSE(CVSvyKktListCtrl::IsSameDay(0xF0000000u, 0x70000000u));
}

}  // namespace
