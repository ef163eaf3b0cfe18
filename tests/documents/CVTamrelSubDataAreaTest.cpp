// Drawing areas of the survey data: the area record, the slot policy, picking by point,
// the area list, names, and the export area block.
#include <memory>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/SvyAreaMapTbl.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMEXT.h"
#include "dem/DEMPAGE.h"
#include "dem/DemAttr.h"
#include "dem/DemFunc.h"
#include "documents/SubDataTestUtil.h"
#include "gdi/GdiDevice.h"
#include "gdi/RecordingBackend.h"
#include "platform/gdi/GdiTestUtil.h"
#include "win32/Mbcs.h"

namespace subdatatest {
namespace {

// An area record from its layout: new form with words, or the older form without.
Bytes RecordBytes(int n, bool newForm, DWORD w1 = 7, DWORD w2 = 9) {
  B b;
  b.u32(newForm ? 0x22334455 : 0x11223344);
  if (newForm) b.u32(w1).u32(w2);
  b.u16(n);
  for (int i = 0; i < n; i++) Pt(b, PT(i, 2.0 * i, 0.5));
  Pt(b, PT(10, 20, 30));
  Pt(b, PT(40, 50, 60));
  return b;
}

TEST(AreaRecord, IsWrittenFieldByFieldWithItsWords) {
  POLY poly(3);
  for (int i = 0; i < 3; i++) poly.Add(PT(i, 2.0 * i, 0.5));
  Bytes got = CVTamrelSubData::MakeAreaRecord(poly, PT(10, 20, 30), PT(40, 50, 60), 7, 9);
  EXPECT_EQ(got, RecordBytes(3, true));
  EXPECT_EQ(got.size(), 62u + 24 * 3);
}

TEST(AreaRecord, ParsesOnlyWholeRecordsOfEitherTag) {
  struct Case {
    const char* what;
    Bytes bytes;
    bool ok;
    DWORD w1;  // the words after the parse (the caller's 0xFFFFFFFF when the form has none)
  };
  Bytes longer = RecordBytes(3, true);
  longer.push_back(0);
  Bytes shorter = RecordBytes(3, true);
  shorter.pop_back();
  Bytes wrongTag = RecordBytes(3, true);
  wrongTag[0] ^= 1;
  const Case cases[] = {
      {"3 points", RecordBytes(3, true), true, 7},
      {"1999 points", RecordBytes(1999, true), true, 7},
      {"2 points", RecordBytes(2, true), false, 0xFFFFFFFF},
      {"0 points", RecordBytes(0, true), false, 0xFFFFFFFF},
      {"2000 points", RecordBytes(2000, true), false, 0xFFFFFFFF},
      {"older form", RecordBytes(4, false), true, 0xFFFFFFFF},
      {"older form, 2 points", RecordBytes(2, false), false, 0xFFFFFFFF},
      {"one byte too many", longer, false, 0xFFFFFFFF},
      {"one byte short", shorter, false, 0xFFFFFFFF},
      {"wrong tag", wrongTag, false, 0xFFFFFFFF},
      {"tag only", Bytes{0x55, 0x44, 0x33, 0x22}, false, 0xFFFFFFFF},
      {"three bytes", Bytes{0x55, 0x44, 0x33}, false, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SVY_AREACREATEDATA rec;
    const BOOL ok = CVTamrelSubData::ParseAreaRecord(c.bytes.data(), (DWORD)c.bytes.size(), rec);
    EXPECT_EQ(ok != 0, c.ok) << c.what;
    EXPECT_EQ(rec.dwWord1, c.w1) << c.what;
    if (c.ok) {
      EXPECT_EQ(rec.pt2.y, 50) << c.what;
      EXPECT_EQ(rec.poly[1].y, 2.0) << c.what;
    } else {
      EXPECT_EQ(rec.poly.GetNum(), 0) << c.what;  // untouched
      EXPECT_EQ(rec.pt1.x, 1e-16) << c.what;
    }
  }
}

TEST(AreaRecord, SystemParameterPacksAreaTypeAndKind) {
  EXPECT_EQ(CVTamrelSubData::MakeAreaSystemParam(3, 1, 2), 0x00030102u);
  EXPECT_EQ(CVTamrelSubData::MakeAreaSystemParam(250, 0x1FF, 0x103), 0x00FAFF03u);
}

TEST(AreaRecord, NamesCountFromTheSlotNotTheArea) {
  EXPECT_EQ(CVTamrelSubData::MakeAreaName(1, 0), CString(SJIS("領域 1 (測量図)")));
  EXPECT_EQ(CVTamrelSubData::MakeAreaName(2, 4), CString(SJIS("領域 5 (拡大図)")));
  EXPECT_EQ(CVTamrelSubData::MakeAreaName(3, 9), CString(SJIS("領域 10 (全図)")));
  EXPECT_EQ(CVTamrelSubData::MakeAreaName(0, 0), CString(""));
  EXPECT_EQ(CVTamrelSubData::MakeAreaName(4, 0), CString(""));
}

using Areas = SubDataTest;

TEST_F(Areas, ANewCadDocumentHasItsFirstAreaActiveWithItsRecord) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  // the page's default division became area 1 when it was added; the survey area is 2
  ASSERT_EQ(sub->GetActiveAreaNo(), 2);
  EXPECT_TRUE(sub->IsAreaLock());
  EXPECT_EQ(sub->IsAreaNo(1), 1);
  EXPECT_EQ(sub->IsAreaNo(2), 1);
  SVY_AREACREATEDATA rec;
  ASSERT_EQ(sub->GetAreaData(2, rec), 1);
  EXPECT_EQ(rec.nType, SVY_AREATYPE_BASE);
  EXPECT_EQ(rec.nKind, 1);
  EXPECT_EQ(rec.poly.GetNum(), 5);
  EXPECT_EQ(rec.dwWord1, 0xFFFFFFFF);
  std::unique_ptr<DEMDIVISION> div(sub->CreateAreaDivision(2));
  ASSERT_NE(div, nullptr);
  EXPECT_EQ(div->GetId(), 2000002u);
  EXPECT_EQ(div->GetName(), CString(SJIS("領域 2 (測量図)")));
  EXPECT_EQ(div->GetSysParam(), 0x00020301u);
  std::unique_ptr<DEMDIVISION> def(sub->CreateAreaDivision(1));
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->GetId(), 2000001u);
  EXPECT_EQ(def->GetName(), CString("0"));
  // the record on the division is the layout's, in the document's system
  std::unique_ptr<DEMEXT> top(CreateDemExtTop(div.get()));
  ASSERT_NE(top, nullptr);
  ULONG no = SerchExtData(top.get(), 4, 1000);
  ASSERT_NE(no, DEM_NONE);
  DEMEXT ext(cad->GetDem(), no);
  EXPECT_EQ(ext.GetDataSize(), 62u + 24 * 5);
  for (WORD k = 1; k <= 4; k++) EXPECT_NE(sub->GetObjMap(2, k), nullptr) << k;
  EXPECT_EQ(sub->GetObjMap(2, 0), nullptr);
  EXPECT_EQ(sub->GetObjMap(2, 5), nullptr);
  EXPECT_EQ(sub->GetObjMap(0, 1), nullptr);  // no part area in a CAD document
  EXPECT_EQ(sub->GetObjMap(3, 1), nullptr);
}

TEST_F(Areas, ChangingAnAreaRewritesItsOneRecord) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  SVY_AREACREATEDATA r = PolyArea(0, 0, 10, 10);
  MTRX m;
  m.Zoom(2.0);
  ASSERT_EQ(sub->ChangeAreaData(2, SVY_AREATYPE_CIRCLE, PT(1, 1), PT(2, 2), r.poly, m, 5, 6), 1);
  SVY_AREACREATEDATA rec;
  ASSERT_EQ(sub->GetAreaData(2, rec), 1);
  EXPECT_EQ(rec.nType, SVY_AREATYPE_CIRCLE);
  EXPECT_EQ(rec.nKind, 1);  // kept
  EXPECT_EQ(rec.dwWord1, 5u);
  EXPECT_EQ(rec.dwWord2, 6u);
  EXPECT_EQ(rec.pt2.x, 2);
  EXPECT_EQ(rec.mtrx, m);
  std::unique_ptr<DEMDIVISION> div(sub->CreateAreaDivision(2));
  std::unique_ptr<DEMEXT> top(CreateDemExtTop(div.get()));
  int records = 0;
  for (ULONG c = top->GetFirstChildNo(); c != DEM_NONE;) {
    DEMEXT e(cad->GetDem(), c);
    if (!e.IsDelete() && e.GetExtCode() == 1000) records++;
    c = e.GetNextNo();
  }
  EXPECT_EQ(records, 1);
}

TEST_F(Areas, SlotsAreReusedAndTheLimiterStopsAt250) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  SVY_AREACREATEDATA r = PolyArea(0, 0, 10, 10);
  for (int i = 3; i <= 250; i++) ASSERT_NE(sub->CreateDivArea(r, nullptr), 0xFFFF) << i;
  EXPECT_EQ(sub->GetAreaDataMax(), 250);
  EXPECT_EQ(sub->CreateDivArea(r, nullptr), 0xFFFF);  // limiter on, all 250 taken
  // a division that goes away frees its slot for the next area
  std::unique_ptr<DEMDIVISION> div(sub->CreateAreaDivision(7));
  ASSERT_NE(div, nullptr);
  ASSERT_TRUE(div->Remove());
  EXPECT_EQ(sub->IsAreaNo(7), 0);
  EXPECT_EQ(sub->GetObjMap(7, 1), nullptr);
  const WORD again = sub->CreateDivArea(r, nullptr);
  ASSERT_NE(again, 0xFFFF);
  std::unique_ptr<DEMDIVISION> d2(sub->CreateAreaDivision(again));
  EXPECT_EQ(d2->GetName(), CString(SJIS("領域 7 (測量図)")));  // slot 6
  EXPECT_EQ(sub->CreateDivArea(r, nullptr), 0xFFFF);
  sub->SetLimiter(0);
  const WORD beyond = sub->CreateDivArea(r, "beyond");
  ASSERT_NE(beyond, 0xFFFF);
  EXPECT_EQ(sub->GetAreaDataMax(), 251);
  EXPECT_NE(sub->GetObjMap(beyond, 1), nullptr);
  sub->SetLimiter(1);
  EXPECT_EQ(sub->GetObjMap(beyond, 1), nullptr);  // slot 250 does not count with the limiter on
}

TEST_F(Areas, APointPicksTheNearestAreaOfItsKind) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  // areas 1 and 2 of the new document are base areas over the whole page (type 3)
  SVY_AREACREATEDATA a = PolyArea(0, 0, 100, 100), b = PolyArea(40, 40, 50, 50),
                     c = PolyArea(120, 0, 140, 20, SVY_AREATYPE_CIRCLE);
  const WORD big = sub->CreateDivArea(a, nullptr);
  const WORD small = sub->CreateDivArea(b, nullptr);
  const WORD circle = sub->CreateDivArea(c, nullptr);
  ASSERT_NE(big, 0xFFFF);
  ASSERT_NE(small, 0xFFFF);
  ASSERT_NE(circle, 0xFFFF);
  struct Case {
    PT pt;
    WORD area;
  } cases[] = {
      {PT(46, 46), small},      // inside both polygons, nearer the small one's centre
      {PT(10, 10), big},        // only the big polygon
      {PT(130, 10), circle},    // the circle's centre
      {PT(139.9, 10), circle},  // just inside the radius
      {PT(140, 10), 1},         // on the radius: only the base areas, the first of them
      {PT(-5, -5), 0},          // off the page: no area
  };
  for (const Case& c : cases) EXPECT_EQ(sub->SelectAreaNoFromPt(0, c.pt), c.area) << c.pt.x << "," << c.pt.y;
  EXPECT_EQ(sub->SelectAreaNoFromPt(1, PT(50, 50)), 0);  // no such page
}

TEST_F(Areas, APageAreaGivesWayToANearerPolygon) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  SVY_AREACREATEDATA page = PolyArea(0, 0, 1, 1, SVY_AREATYPE_PAGE);
  const WORD pageArea = sub->CreateDivArea(page, nullptr);
  SVY_AREACREATEDATA poly = PolyArea(10, 10, 20, 20);
  const WORD polyArea = sub->CreateDivArea(poly, nullptr);
  EXPECT_NE(pageArea, 0xFFFF);
  EXPECT_EQ(sub->SelectAreaNoFromPt(0, PT(15, 15)), polyArea);
  EXPECT_EQ(sub->SelectAreaNoFromPt(0, PT(5, 5)), 1);  // the first base area was taken before the page area
}

TEST_F(Areas, TheActiveAreaChangesOnlyWithoutTheLock) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  SVY_AREACREATEDATA r = PolyArea(0, 0, 10, 10);
  const WORD a2 = sub->CreateDivArea(r, nullptr);
  EXPECT_EQ(sub->SetActiveAreaNo(0, 2), 1);   // the active one, lock or not
  EXPECT_EQ(sub->SetActiveAreaNo(0, a2), 0);  // locked
  sub->SetAreaLock(0);
  EXPECT_EQ(sub->SetActiveAreaNo(1, a2), 0);  // not on that page
  EXPECT_EQ(sub->SetActiveAreaNo(0, 99), 0);  // no such area
  EXPECT_EQ(sub->SetActiveAreaNo(0, a2), 1);
  EXPECT_EQ(sub->GetActiveAreaNo(), a2);
  std::unique_ptr<DEMPAGE> page(cad->GetDem()->CreatePageObjFromOrder(0));
  std::unique_ptr<DEMDIVISION> div(sub->CreateAreaDivision(a2));
  EXPECT_EQ(page->GetCurrentDivisionNo(), div->GetNo());
  sub->SetAreaLock(1);
  // the active area's division going away leaves no active area
  ASSERT_TRUE(div->Remove());
  EXPECT_EQ(sub->GetActiveAreaNo(), 0);
  EXPECT_TRUE(sub->IsAreaLock());
}

TEST_F(Areas, TheListHasEachAreaOnceInAscendingOrder) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  SVY_AREACREATEDATA r = PolyArea(0, 0, 10, 10);
  ASSERT_EQ(sub->CreateDivArea(r, "b"), 3);
  ASSERT_EQ(sub->CreateDivArea(r, "c"), 4);
  std::unique_ptr<Svypz_NoName> list(sub->MakeArealist(0xFFFF));
  std::vector<std::pair<DWORD, std::string>> got;
  for (Svypz_NoName* p = list.get(); p; p = p->pNext) got.push_back({p->dwNo, std::string(p->strName)});
  EXPECT_EQ(got, (std::vector<std::pair<DWORD, std::string>>{
                     {1, "0"}, {2, std::string(SJIS("領域 2 (測量図)"))}, {3, "b"}, {4, "c"}}));
  EXPECT_EQ(sub->MakeArealist(1), nullptr);
}

// Two divisions of one area, as the rebuild of a reopened document gives them two tables:
// listed once with the same name, twice with different names, in the order met.
TEST_F(Areas, DivisionsOfTheSameAreaAreListedOnceByName) {
  for (bool sameName : {true, false}) {
    CVSvyCadDocument* cad = NewCad();
    CVTamrelSubData* sub = Sub(cad);
    ASSERT_NE(sub, nullptr);
    SVY_AREACREATEDATA r = PolyArea(0, 0, 10, 10);
    ASSERT_EQ(sub->CreateDivArea(r, "x"), 3);
    std::unique_ptr<DEMPAGE> page(cad->GetDem()->CreatePageObjFromOrder(0));
    DEMDIVISION div(cad->GetDem(), DEM_NONE, page->GetNo());
    div.SetId(2000003);
    div.SetName(sameName ? "x" : "y");
    ASSERT_TRUE(div.Append());
    const std::string path = DocPath(4, sameName ? "same.cdoc" : "other.cdoc");
    ASSERT_TRUE(cad->DoSave(path.c_str()));
    cad->OnCloseDocument();
    auto* again = dynamic_cast<CVSvyCadDocument*>(app->DirectOpenDoc(path.c_str()));
    ASSERT_NE(again, nullptr);
    std::unique_ptr<Svypz_NoName> list(Sub(again)->MakeArealist(0));
    std::vector<std::string> twos;
    for (Svypz_NoName* p = list.get(); p; p = p->pNext)
      if (p->dwNo == 3) twos.push_back(std::string(p->strName));
    const std::vector<std::string> want = sameName ? std::vector<std::string>{"x"} : std::vector<std::string>{"x", "y"};
    EXPECT_EQ(twos, want);
    again->OnCloseDocument();
  }
}

}  // namespace
}  // namespace subdatatest

namespace subdatatest {
namespace {

// An export block from its layout: version 0 or 1, records with a point count, an end.
Bytes BlockRecord(WORD area, DWORD type, DWORD count, bool words, DWORD w1 = 3) {
  B b;
  b.u32(0x77777777).u16(area).u16(0).u32(type).u32(1);
  Pt(b, PT(1, 1, 0));
  Pt(b, PT(2, 2, 0));
  BYTE m[MTRX::STORE_SIZE];
  MTRX().ToBytes(m);
  b.raw(Bytes(m, m + sizeof m)).u32(count);
  for (DWORD i = 0; i < count; i++) Pt(b, PT(i, i * i, 0));
  if (words) b.u32(w1).u32(4);
  return b;
}

using ExportBlock = SubDataTest;

TEST_F(ExportBlock, RecordsAreAppliedToTheirDivisionsUntilTheEndTag) {
  Bytes v1 = B().u32(0x23456789).u32(1).raw(BlockRecord(2, 1, 4, true, 8)).u32(0xFEDCBA98);
  Bytes v0 = B().u32(0x12345678).raw(BlockRecord(2, 2, 3, false)).u32(0xFEDCBA98);
  struct Case {
    const char* what;
    Bytes bytes;
    int result;
    bool applied;
    DWORD w1;
  } cases[] = {
      {"version 1", v1, 1, true, 8},
      {"version 0, without words", v0, 1, true, 0xFFFFFFFF},
      {"unknown start", B().u32(0x11111111).u32(0xFEDCBA98), 0, false, 0},
      {"unknown record tag", B().u32(0x23456789).u32(1).u32(0x66666666).u32(0xFEDCBA98), 0, false, 0},
      {"no end tag", B().u32(0x23456789).u32(1).raw(BlockRecord(2, 1, 4, true, 8)), 0, true, 8},
      {"1999 points", B().u32(0x23456789).u32(1).raw(BlockRecord(2, 1, 1999, true, 8)).u32(0xFEDCBA98), 1, true, 8},
      {"2000 points", B().u32(0x23456789).u32(1).raw(BlockRecord(2, 1, 2000, true, 8)).u32(0xFEDCBA98), 0, false, 0},
      {"a count far past the stream", B().u32(0x23456789).u32(1).raw(BlockRecord(2, 1, 0, true)).u32(0xFEDCBA98), 0,
       false, 0},
      {"two points: read, not applied", B().u32(0x23456789).u32(1).raw(BlockRecord(2, 1, 2, true, 8)).u32(0xFEDCBA98),
       1, false, 0},
      {"type 4: read, not applied", B().u32(0x23456789).u32(1).raw(BlockRecord(2, 4, 3, true, 8)).u32(0xFEDCBA98), 1,
       false, 0},
      {"no such area's division", B().u32(0x23456789).u32(1).raw(BlockRecord(9, 1, 3, true, 8)).u32(0xFEDCBA98), 1,
       false, 0},
  };
  // a count that claims more points than the stream holds
  {
    Bytes& b = cases[7].bytes;
    const size_t at = 8 + 4 + 2 + 2 + 4 + 4 + 48 + MTRX::STORE_SIZE;
    b[at] = 0xCF;
    b[at + 1] = 0x07;  // 1999
  }
  for (const Case& c : cases) {
    CVSvyCadDocument* cad = NewCad();
    CVTamrelSubData* sub = Sub(cad);
    ASSERT_NE(sub, nullptr);
    SVY_AREACREATEDATA before;
    ASSERT_EQ(sub->GetAreaData(2, before), 1);
    MemStream s(c.bytes);
    EXPECT_EQ(sub->_ReadAreaData(s), c.result) << c.what;
    SVY_AREACREATEDATA rec;
    ASSERT_EQ(sub->GetAreaData(2, rec), 1) << c.what;
    if (c.applied) {
      EXPECT_EQ(rec.dwWord1, c.w1) << c.what;
      EXPECT_EQ(rec.pt2.x, 2) << c.what;
      EXPECT_NE(rec.poly, before.poly) << c.what;
    } else {
      EXPECT_EQ(rec.poly, before.poly) << c.what;
      EXPECT_EQ(rec.dwWord1, before.dwWord1) << c.what;
    }
    cad->OnCloseDocument();
  }
}

// A file whose maps cannot be loaded is refused as it stands, rather than opened without
// them and saved so.
TEST_F(ExportBlock, AMapThatCannotBeLoadedRefusesTheDocument) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  ASSERT_EQ(sub->GetObjMap(2, 1)->NewMap(5), 1);
  // an entry of an area the document does not have
  CVSvyObjMap stray(cad, 0, 77, 1);
  ASSERT_EQ(stray.ToDemMode(), 1);
  ASSERT_EQ(stray.NewMap(6), 1);
  const std::string path = DocPath(4, "stray.cdoc");
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  cad->OnCloseDocument();
  Bytes file;
  ASSERT_TRUE(StreamOf(path, "SysSvySubBlk", file));
  EXPECT_EQ(app->DirectOpenDoc(path.c_str()), nullptr);
  Bytes after;
  ASSERT_TRUE(StreamOf(path, "SysSvySubBlk", after));
  EXPECT_EQ(after, file);
}

// With the limiter on, a file whose divisions need more than 250 tables is refused.
TEST_F(ExportBlock, MoreThan250AreaDivisionsRefuseTheDocument) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  SVY_AREACREATEDATA r = PolyArea(0, 0, 1, 1);
  for (int i = 3; i <= 250; i++) ASSERT_NE(sub->CreateDivArea(r, nullptr), 0xFFFF);
  const std::string full = DocPath(4, "full250.cdoc");
  ASSERT_TRUE(cad->DoSave(full.c_str()));
  // one more division with an area number
  std::unique_ptr<DEMPAGE> page(cad->GetDem()->CreatePageObjFromOrder(0));
  DEMDIVISION div(cad->GetDem(), DEM_NONE, page->GetNo());
  div.SetId(2000005);
  sub->SetLimiter(0);
  ASSERT_TRUE(div.Append());
  const std::string over = DocPath(4, "over250.cdoc");
  ASSERT_TRUE(cad->DoSave(over.c_str()));
  cad->OnCloseDocument();
  CVDocument* ok = app->DirectOpenDoc(full.c_str());
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(Sub(ok)->GetAreaDataMax(), 250);
  ok->OnCloseDocument();
  EXPECT_EQ(app->DirectOpenDoc(over.c_str()), nullptr);
}

}  // namespace
}  // namespace subdatatest

namespace subdatatest {
namespace {

// Area marks: dotted outlines in the model's area colour, the active one in its own colour
// when marks go by activity; a circular area as the ellipse of its box; the page's areas only.
TEST_F(Areas, MarksOutlineTheAreasOfThePage) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  SVY_AREACREATEDATA circle = PolyArea(10, 10, 30, 20, SVY_AREATYPE_CIRCLE);
  ASSERT_EQ(sub->CreateDivArea(circle, nullptr), 3);
  SVY_AREACREATEDATA page = PolyArea(0, 0, 1, 1, SVY_AREATYPE_PAGE);
  ASSERT_EQ(sub->CreateDivArea(page, nullptr), 4);
  const DemAttr& attr = cad->GetDem()->Attr();
  for (int byActivity : {0, 1}) {
    svytest::TestDC dc(svy::CreateRecordingDC(400, 400));
    auto rec = svy::GetRecording(dc);
    MTRX view;
    sub->DrawAreaMark(&dc, 0, view, byActivity);
    sub->DrawAreaMark(&dc, 1, view, byActivity);  // no such page: nothing
    const auto& r = rec->Records();
    ASSERT_EQ(r.size(), 3u) << byActivity;  // areas 1 and 2 (base areas) and the circle; the page area has none
    for (const auto& x : r) {
      EXPECT_EQ(x.pen.lopnStyle, (UINT)PS_DOT);
      EXPECT_EQ(x.bkMode, TRANSPARENT);
      EXPECT_EQ(x.rop2, R2_COPYPEN);
    }
    EXPECT_EQ(r[0].op, svy::gdi::Op::Polyline);
    EXPECT_EQ(r[0].pts.size(), 6u);  // five points, closed back to the first
    EXPECT_EQ(r[2].call.substr(0, 7), "Ellipse");
    EXPECT_EQ(r[2].box.left, 10);
    EXPECT_EQ(r[2].box.right, 30);
    const COLORREF area = attr.GetColor(attr.Record().wAreaColorNo);
    const COLORREF active = attr.GetColor(attr.Record().wActAreaColorNo);
    const COLORREF other = attr.GetColor(attr.Record().wInactAreaColorNo);
    EXPECT_EQ(r[1].pen.lopnColor, byActivity ? active : area) << byActivity;  // area 2 is the active one
    EXPECT_EQ(r[2].pen.lopnColor, byActivity ? other : area) << byActivity;
  }
}

}  // namespace
}  // namespace subdatatest
