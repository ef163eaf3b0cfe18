// The binder's upkeep on database events while a part document is current: coordinate
// events, part events by type, mode and store, the panes they reach, use counts (mixed
// fields, the two passes of a deletion, saturation), the filling after a load that counts
// afresh, and the remaking of parts after a point they use changed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/CVSvyObjMap.h"
#include "frame/CVSvyKktBar.h"
#include "frame/CVSvyKktListCtrl.h"
#include "framelib/CVPartMngBar.h"
#include "framelib/CVPartPane.h"
#include "framelib/CVPartPrg.h"
#include "framelib/CVPartPrgLoader.h"
#include "framelib/CVSvyFlowBar.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdManager.h"
#include "geometry/POLY.h"
#include "launcher/CVSvyWinsBar.h"
#include "launcher/CVSvyWinsDlg.h"
#include "partdb/CPartDB.h"
#include "partdb/CPartList.h"
#include "partdb/PartData.h"
#include "partdb/PartDbMng.h"
#include "partdrawing/SvyPartZu.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "partdrawing/TZahyouMap.h"
#include "suite/SvyConverters.h"
#include "tests/documents/SubDataTestUtil.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaRec.h"

namespace {

using subdatatest::SubDataTest;

// A function-local static, built on first use and shared by the whole test program, so entries
// outlast a test. SetUp clears it, and tests clear it again after their own preparation, because
// adding a part of program 101 already runs LinePrg once.
std::vector<std::pair<DWORD, int>>& CalcLog() {
  static std::vector<std::pair<DWORD, int>> s;
  return s;
}

// A part program that draws a short line for its part and logs its runs.
class LinePrg : public CVPartPrg {
 public:
  LinePrg(CVDocument* pDoc, WORD wPrgNo) : CVPartPrg(pDoc, wPrgNo) {}
  int Calc(ULONG ulRecNo, int nMode, void*) override {
    // Logged ahead of the checks below, so a run that finds no survey part document, or that
    // cannot draw, is still counted. The part event test relies on this when it expects one run
    // after the store was dropped.
    CalcLog().push_back({ulRecNo, nMode});
    auto* doc = dynamic_cast<CVSvyPartDocument*>(GetDocument());
    if (!doc) return 0;
    SvyPartZu zu(doc);
    if (!zu.IsOk()) return 0;
    // The record number given to PartStart is the one Drawn() later looks the object set up by;
    // the polyline has to be made between PartStart and PartEnd.
    zu.PartStart(ulRecNo);
    POLY line(2);
    line.Add(PT(0, 0));
    line.Add(PT(1, 1));
    zu.MakePartPly(0, line, 1, 0, 1, 0);
    zu.PartEnd(0);
    return 1;
  }
};

CVPartPrg* CreateLinePrg(CVDocument* pDoc, WORD wPrgNo) { return new LinePrg(pDoc, wPrgNo); }

// binder data whose part-drawing store can be taken away
class StoreData : public TrelkSvySysData {
 public:
  // Nothing in this class brings the store back, so a test that needs both states must do its work
  // with the store first.
  void DropStore() { m_pPartzuDB.reset(); }
};

class BinderEvents : public SubDataTest {
 protected:
  // The manager is that of binder type 3, the type SetUp opens. Only 101 gets a program library,
  // so parts of 301 can be stored and referred to but add nothing to CalcLog.
  void BeforeOpen() override {
    VCmdManager* mgr = app->GetCmdManager(3, true);
    mgr->AddPrgInf(new VCmdInf(0, SJIS("画地"), "", 101, SJIS("土地")));
    mgr->AddPrgInf(new VCmdInf(0, SJIS("多角"), "", 301, SJIS("基準点")));
    svy::RegisterNamedLibrary(CVPartPrgLoader::LibraryName(101), {{PARTPRG_ENTRY, &CreateLinePrg}});
  }
  void SetUp() override {
    svy::ResetSvyConverters();
    SubDataTest::SetUp();
    // The binder data goes to the application while the fixture keeps a plain pointer that it
    // never deletes. The bars are hooked up after this because kkt needs the data, and the log is
    // cleared last so that opening leaves no runs in it.
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, data = new StoreData));
    part = NewPart();
    ASSERT_NE(part, nullptr);
    frame->SetKktBar(&kkt);
    kkt.SetPartSysData(data);
    wins.SetWinsDlg(&winsDlg);
    frame->SetSvyWinsBar(&wins);
    frame->SetSvyFlowBar(&flow);
    CalcLog().clear();
  }
  // The bars are members of the fixture, so they are taken off the frame before the base closes
  // down and nothing it does can reach them. The program library is unregistered last, as parts of
  // 101 may need it until then.
  void TearDown() override {
    frame->SetKktBar(nullptr);
    kkt.SetPartSysData(nullptr);
    frame->SetSvyWinsBar(nullptr);
    frame->SetSvyFlowBar(nullptr);
    SubDataTest::TearDown();
    svy::UnregisterNamedLibrary(CVPartPrgLoader::LibraryName(101));
  }
  CSvyZaDB Za() { return CSvyZaDB(data->GetZaDBHandle()); }
  DWORD AddPoint(double x, double y) {
    SvyZaRec r;
    // The counter gives each point of a test its own number, while the name is the same for all.
    // The value returned by AddPoint is the record's address, not this number.
    r.No(++no);
    r.Name("P");
    r.XY(x, y);
    return Za().Append(r);
  }
  // a record of program prg: a fixed kind-1 point, repeated kind-2 points, a mixed field and
  // a survey part field
  static PartData Record(WORD prg, DWORD za1, std::vector<DWORD> za2, std::vector<DWORD> mixed = {},
                         std::vector<DWORD> svyParts = {}) {
    PartData d(prg);
    PARTFIELDDEF fix[] = {{PARTFC_ZA1(0), PARTFK_DWORD, 4}};
    PARTFIELDDEF rep2[] = {{PARTFC_ZA2(1), PARTFK_DWORD, 4}};
    PARTFIELDDEF mix[] = {{PARTFC_MIX(1), PARTFK_DWORD, 4}};
    PARTFIELDDEF sp[] = {{PARTFC_SVYPART(301, 1), PARTFK_DWORD, 4}};
    // The order of these four calls fixes the record type indexes used below: 0 the fixed field, 1
    // the kind-2 points, 2 the mixed field, 3 the survey parts. The repeat count is set before the
    // values it makes room for.
    d.AddRecType(PARTRT_FIX, fix, 1);
    d.AddRecType(PARTRT_REP, rep2, 1);
    d.AddRecType(PARTRT_REP, mix, 1);
    d.AddRecType(PARTRT_REP, sp, 1);
    d.SetFixFieldData(0, PARTFC_ZA1(0), za1);
    d.SetRepCnt(1, (int)za2.size());
    for (size_t i = 0; i < za2.size(); ++i) d.SetRepFieldData(1, (int)i, PARTFC_ZA2(1), za2[i]);
    d.SetRepCnt(2, (int)mixed.size());
    for (size_t i = 0; i < mixed.size(); ++i) d.SetRepFieldData(2, (int)i, PARTFC_MIX(1), mixed[i]);
    d.SetRepCnt(3, (int)svyParts.size());
    for (size_t i = 0; i < svyParts.size(); ++i) d.SetRepFieldData(3, (int)i, PARTFC_SVYPART(301, 1), svyParts[i]);
    return d;
  }
  // Append raises the part event, so with a part document active the new part is mapped and its
  // points are counted by the time this returns. Tests that need exact counts therefore set them
  // afterwards.
  DWORD AddPart(const PartData& d) { return CPartDB(data->GetPartDBHandle(), d.GetPrgNo()).Append(d); }
  bool Drawn(DWORD part) { return data->GetPartzuDB() && data->GetPartzuDB()->GetPartzuObjectSet(part) != nullptr; }
  // whether the point's drawing is filed in the store's grid
  bool Filed(DWORD addr) {
    // A filed key alone does not prove the point is in the grid, so the address must also be found
    // in the key's cell or in the list of points outside. The cell may be null, which the loop
    // condition allows for.
    DWORD key = 0;
    TZahyouMap* m = data->GetPartzuDB() ? data->GetPartzuDB()->GetZahyouMap() : nullptr;
    if (!m || !m->GetFiledKey(addr, key)) return false;
    for (const CDWordArray* l : {m->GetCell(key), &m->GetOutsideList()})
      for (INT_PTR i = 0; l && i < l->GetSize(); ++i)
        if ((*l)[i] == addr) return true;
    return false;
  }
  bool Uses(DWORD addr, DWORD part) {
    CVSvyObjMap* z = data->GetZMap();
    for (int i = 0; z && i < z->GetPartPartCnt(addr); ++i)
      if (z->GetPartPartNo(addr, i) == part) return true;
    return false;
  }
  // The flow bar's log only grows during a test here, so callers compare the size before and after
  // an event instead of expecting a fixed number.
  size_t Forwarded() const { return flow.GetPartEvents().size(); }

  StoreData* data = nullptr;
  CVSvyPartDocument* part = nullptr;
  CVSvyKktBar kkt;
  CVSvyWinsBar wins;
  CVSvyWinsDlg winsDlg;
  CVSvyFlowBar flow;
  DWORD no = 0;
};

TEST_F(BinderEvents, CoordinateEventsByTypeAndFlag) {
  // Rows that change the filing start from the opposite state: types 1, 5 and 11 start unfiled and
  // end filed, 4, 6 and 8 the reverse. Types 7 and 9 leave the drawing filed and show up only in
  // the undo mark.
  struct Case {
    int type;
    bool startFiled;
    bool filedAfter;
    bool undo;  // with flag 0
  } cases[] = {
      {0, false, false, false},  {1, false, true, true}, {2, true, true, false},  {3, true, true, false},
      {4, true, false, false},   {5, false, true, true}, {6, true, false, false}, {7, true, true, true},
      {8, true, false, false},   {9, true, true, true},  {10, true, true, false}, {11, false, true, true},
      {12, false, false, false},
  };
  const DWORD a = AddPoint(10, 20);
  ASSERT_TRUE(Filed(a)) << "a new point gets its drawing";
  ASSERT_TRUE(data->GetZMap()->IsMap(a));
  for (const Case& c : cases)
    for (unsigned short flag : {0, 1}) {
      SCOPED_TRACE(testing::Message() << "type " << c.type << " flag " << flag);
      if (c.startFiled) data->CreateZahyouZu(a);
      else data->RemoveZahyouZu(a);
      // Cleared after the drawing is prepared, so the mark read below can come only from the
      // event. Type 5 with flag 0 sets it, with flag 1 it does not, while the filing is the same
      // for both flags.
      data->ClearZaNeedUndo();
      data->OnZDbEvent((tagSVYZADB_EVT_TYPE)c.type, flag, a);
      EXPECT_EQ(Filed(a), c.filedAfter);
      EXPECT_EQ(data->ZaNeedUndo() != 0, c.undo && flag == 0);
    }
  // type 1 makes the map entry
  data->GetZMap()->RemoveMap(a);
  data->OnZDbEvent(SVYZADB_EVT_APPEND, 1, a);
  EXPECT_TRUE(data->GetZMap()->IsMap(a));
}

TEST_F(BinderEvents, PartEventsByTypeModeAndStore) {
  const DWORD a = AddPoint(1, 1);
  const DWORD p = AddPart(Record(101, a, {}));
  ASSERT_NE(p, PARTDB_NOREC);
  // Each row tells what one event does to a part that is mapped, selected, drawn and used once.
  // Type 114 takes the count from 1 to 0 and removes the drawing but leaves the selection; 116 and
  // 120 do the same and also deselect.
  struct Want {
    int type;
    bool newMap;
    int count;   // after, from 1
    bool uses;   // after, from true
    bool drawn;  // after, from drawn
    bool deselect;
  } wants[] = {
      {101, true, 2, true, true, false},   {114, false, 0, false, false, false}, {115, false, 2, true, true, false},
      {116, false, 0, false, false, true}, {119, false, 2, true, true, false},   {120, false, 0, false, false, true},
      {103, false, 1, true, true, false},  {117, false, 1, true, true, false},   {118, false, 1, true, true, false},
      {121, false, 1, true, true, false},
  };
  // The store has to come first: once dropped it is not put back, so the second half runs without
  // it.
  for (int store : {1, 0})
    for (int mode : {0, 1})
      for (const Want& w : wants) {
        SCOPED_TRACE(testing::Message() << "type " << w.type << " mode " << mode << " store " << store);
        if (!store) data->DropStore();
        // Mode 1 acts with or without the store, mode 0 only with it. Of the four combinations
        // just mode 0 without the store leaves map, count and use list alone, and even then the
        // event is forwarded to the panes.
        const bool acts = mode == 1 || store;
        // the starting state: mapped, used once, selected, drawn
        data->GetPMap()->RemoveMap(p);
        // The row before may have left the count at 0, 1 or 2 and removed the use or the drawing,
        // so the whole state is built again. The use is added only where it is absent, and the
        // count is set outright instead of adjusted.
        data->GetPMap()->NewMap(p);
        data->GetPMap()->SetSelectSw(p, 1);
        if (!Uses(a, p)) data->GetZMap()->AddPartPart(a, p);
        Za().SetRef(a, 1);
        if (store)
          data->CreatePartZu([&] {
            PartData d;
            CPartDB(data->GetPartDBHandle(), 101).Get(p, d);
            return d;
          }());
        if (!w.newMap) data->GetPMap()->NewMap(p);
        else data->GetPMap()->RemoveMap(p);
        CalcLog().clear();
        const size_t before = Forwarded();
        data->OnPartDbEvent((tagPARTDB_EVT_TYPE)w.type, (tagPARTDB_EVT_MODE)mode, p, (PARTDB_BLKTYPE)3, 7);
        EXPECT_EQ(Forwarded(), before + 1) << "every event reaches the panes";
        EXPECT_EQ(data->GetPMap()->IsMap(p) != 0, !w.newMap || acts);
        EXPECT_EQ(Za().GetRef(a), acts ? w.count : 1);
        EXPECT_EQ(Uses(a, p), acts ? w.uses : true);
        if (store) {
          EXPECT_EQ(Drawn(p), acts ? w.drawn : true);
          // a new entry starts unselected
          EXPECT_EQ(data->GetPMap()->GetSelectSw(p) == 0, acts && (w.deselect || w.newMap));
        }
        // The three types that raise the count from 1 to 2 are also the ones that run the part's
        // program, once and with mode 4. The store plays no part in this, only whether the event
        // acts.
        const bool calc = acts && (w.type == 101 || w.type == 115 || w.type == 119);
        EXPECT_EQ(CalcLog().size(), calc ? 1u : 0u);
        if (calc) {
          EXPECT_EQ(CalcLog()[0], std::make_pair(p, 4));
        }
      }
}

TEST_F(BinderEvents, ThePanesHearEveryEventInOrderButNotWhileACadDocumentIsCurrent) {
  // The first event carries block type 8 and the second 2. The flow bar takes both, the launcher's
  // dialog only the first, which is why record 77 is the one expected there.
  data->OnPartDbEvent(PARTDB_EVT_HEAD, PARTDB_EVTMODE_DIRECT, 77, (PARTDB_BLKTYPE)8, 5);
  data->OnPartDbEvent(PARTDB_EVT_HEAD, PARTDB_EVTMODE_DIRECT, 78, (PARTDB_BLKTYPE)2, 5);
  EXPECT_EQ(flow.GetPartEvents().size(), 2u);
  // the launcher's dialog takes the blocks of types 3 and 8 only
  ASSERT_EQ(wins.GetPartEvents().size(), 1u);
  EXPECT_EQ(wins.GetPartEvents()[0].record, 77u);

  // the parcel list follows the parcels' events: a new parcel gets its row
  const int rows = kkt.GetListCtrl()->GetRowCount();
  const DWORD parcel = AddPart(Record(101, AddPoint(1, 1), {}));
  ASSERT_EQ(kkt.GetListCtrl()->GetRowCount(), rows + 1);
  EXPECT_EQ(kkt.GetListCtrl()->GetItemPartNo(rows), parcel);
  CalcLog().clear();  // the new parcel's calculation

  // The active document decides here. The records below are still appended, but no row, map entry,
  // use count or calculation follows from them.
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  ASSERT_EQ(TlkGetActiveDocument(app), cad);
  const DWORD a = AddPoint(5, 5);
  const DWORD p = AddPart(Record(101, a, {}));
  EXPECT_EQ(kkt.GetListCtrl()->GetRowCount(), rows + 1) << "nothing reaches the panes";
  EXPECT_FALSE(data->GetPMap()->IsMap(p));
  EXPECT_EQ(Za().GetRef(a), 0);
  EXPECT_TRUE(CalcLog().empty());
}

TEST_F(BinderEvents, UseCountsTakeMixedAddressesAndStayWithinSixteenBits) {
  const DWORD a = AddPoint(1, 1), b = AddPoint(2, 2);
  // This record is never stored, so no event touches the counts and the direct calls can be
  // followed exactly. The top bit marks a point address in the mixed field: b goes from 0 to 1,
  // where counting the plain b as well would give 2.
  PartData d = Record(101, a, {}, {0x80000000 | b, b /* a part number */, 0xFFFFFFFF});
  Za().SetRef(a, 0xFFFF);
  Za().SetRef(b, 0);
  data->SetUseZaCnt(d, +1);
  EXPECT_EQ(Za().GetRef(a), 0xFFFF) << "saturates";
  EXPECT_EQ(Za().GetRef(b), 1) << "the mixed address counts, the part number does not";
  // Two steps down from the saturated 0xFFFF give 0xFFFD for a, since the earlier step up was not
  // remembered. For b the first step gives 0 and the second leaves it there.
  data->SetUseZaCnt(d, -1);
  data->SetUseZaCnt(d, -1);
  EXPECT_EQ(Za().GetRef(b), 0) << "never below 0";
  EXPECT_EQ(Za().GetRef(a), 0xFFFD);
}

TEST_F(BinderEvents, ADeletionCountsInTwoPassesAndTrashesLinkedObjectsOnlyWithTheSwitch) {
  // The link-delete switch is read from the active view of the frame's part pane, so the test
  // needs a real pane in place before it can set the switch.
  CVPartPane pane;
  ASSERT_TRUE(pane.Create(frame));
  frame->SetPartPane(&pane);
  CVPartMngView* view = frame->PPartMngBar()->GetView(frame->PPartMngBar()->GetActiveViewType());
  ASSERT_NE(view, nullptr);
  for (bool link : {false, true}) {
    SCOPED_TRACE(link);
    view->m_bLinkDelete = link ? TRUE : FALSE;
    const DWORD k1 = AddPoint(1, 1), k2 = AddPoint(2, 2);
    const DWORD used = AddPart(Record(301, k1, {})), unused = AddPart(Record(301, k1, {}));
    // `used` is referred to by another part as well
    PartData other = Record(101, k1, {}, {}, {used});
    ASSERT_NE(AddPart(other), PARTDB_NOREC);
    PartData d = Record(101, k1, {k2}, {}, {used, unused});
    // Adding the parts above has already raised these counts, so they are set to known values
    // here. With the switch on, k1 goes 3 to 2 when the unused part is trashed and to 1 in the
    // second pass; without it only the second pass counts, giving 2.
    Za().SetRef(k1, 3);
    Za().SetRef(k2, 5);
    // The first pass deals with the parts that d refers to, the second with its points. d itself
    // is only a record in memory that stands for the part being deleted.
    data->DeleteUsePartADDCAL(d);
    data->SetUseZaCntZaDelete(d, -1);
    // the trashed part lets go of its point in its own event, handled within the deletion
    EXPECT_EQ(Za().GetRef(k1), link ? 1 : 2);
    EXPECT_EQ(Za().GetRef(k2), 4);
    EXPECT_EQ(Za().IsValid(k1) != 0, true);
    // a kind-2 point goes to the trash whatever its count is; kind 1 never
    EXPECT_EQ(Za().IsValid(k2) == 0, link);
    // PartDB_IsActive gives 0 for a record that is still active, so a nonzero result here means
    // that the part was trashed.
    EXPECT_EQ(PartDB_IsActive(data->GetPartDBHandle(), unused) != 0, link);
    EXPECT_EQ(PartDB_IsActive(data->GetPartDBHandle(), used), 0) << "still used";
  }
  // The pane is a local object, so the frame must let go of it before it is destroyed.
  frame->SetPartPane(nullptr);
}

TEST_F(BinderEvents, AReloadCountsTheUsesAfreshAndMakesTheDrawings) {
  const DWORD a = AddPoint(1, 1), b = AddPoint(5, 5);
  const DWORD p1 = AddPart(Record(101, a, {b})), p2 = AddPart(Record(101, a, {}));
  ASSERT_NE(p2, PARTDB_NOREC);
  EXPECT_EQ(Za().GetRef(a), 2);
  const std::string path = DocPath(3, "events.ptf");
  ASSERT_TRUE(part->DoSave(path.c_str()));
  // The counts live in the coordinate database, which stays open while the document is closed.
  // Counting on top of the old values would give 4 for a after the first round; the second round
  // shows that repeated loads do not add up either.
  for (int round = 0; round < 2; ++round) {
    part->OnCloseDocument();
    CalcLog().clear();
    part = dynamic_cast<CVSvyPartDocument*>(app->DirectOpenDoc(path.c_str()));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(Za().GetRef(a), 2) << "round " << round;
    EXPECT_EQ(Za().GetRef(b), 1) << "round " << round;
    EXPECT_EQ(CalcLog().size(), 2u);
    EXPECT_TRUE(Drawn(p1));
    EXPECT_TRUE(Filed(b));
  }
  // a repair makes the maps anew from the databases
  data->GetPMap()->RemoveMap(p2);
  data->GetZMap()->RemoveMap(b);
  ASSERT_EQ(data->OnAfterLoadData(part, 1), 1);
  EXPECT_TRUE(data->GetPMap()->IsMap(p2));
  EXPECT_TRUE(data->GetZMap()->IsMap(b));
  EXPECT_TRUE(Uses(b, p1));
  EXPECT_EQ(Za().GetRef(a), 2);
  EXPECT_EQ(data->OnAfterLoadData(nullptr, 0), 0);
}

TEST_F(BinderEvents, AMovedPointRemakesThePartsThatUseIt) {
  const DWORD a = AddPoint(1, 1), b = AddPoint(9, 9);
  const DWORD p = AddPart(Record(101, a, {})), q = AddPart(Record(101, b, {}));
  ASSERT_NE(q, PARTDB_NOREC);
  CalcLog().clear();
  EXPECT_EQ(data->ReMakePartzu(1), 0) << "nothing marked: nothing remade";
  EXPECT_TRUE(CalcLog().empty());
  SvyZaRec r;
  // The stored record is read first so that only its coordinates differ when it is put back.
  // PutRec raises the event that marks the parts using the point.
  ASSERT_TRUE(Za().GetRec(a, r));
  r.XY(3, 4);
  ASSERT_TRUE(Za().PutRec(a, r));
  EXPECT_TRUE(data->IsNeedRemake());
  // The bit 0x20000000 in a part's code marks it for remaking. Only p uses the moved point, so q
  // stays unmarked and ReMakePartzu runs just one program, then clears the pending state.
  EXPECT_TRUE(data->GetPMap()->GetCode(p) & 0x20000000);
  EXPECT_FALSE(data->GetPMap()->GetCode(q) & 0x20000000);
  EXPECT_EQ(data->ReMakePartzu(1), 1);
  EXPECT_EQ(CalcLog(), (std::vector<std::pair<DWORD, int>>{{p, 4}}));
  EXPECT_FALSE(data->IsNeedRemake());
  EXPECT_TRUE(Filed(a));
}

}  // namespace

namespace {

TEST_F(BinderEvents, EveryPartIsSelectedAtOnceAndWithoutMapsNothing) {
  const DWORD a = AddPoint(1, 1);
  const DWORD p = AddPart(Record(101, a, {})), q = AddPart(Record(101, a, {}));
  // One part is selected beforehand, so the call is shown to set the switch for both parts and not
  // to flip it.
  data->GetPMap()->SetSelectSw(q, 1);
  EXPECT_EQ(data->SetPartMapSelectSwAll(1), 1);
  EXPECT_TRUE(data->GetPMap()->GetSelectSw(p));
  EXPECT_TRUE(data->GetPMap()->GetSelectSw(q));
  EXPECT_EQ(data->SetPartMapSelectSwAll(0), 1);
  EXPECT_FALSE(data->GetPMap()->GetSelectSw(p));
  // a CAD document current: no maps to work on
  ASSERT_NE(NewCad(), nullptr);
  // The current part document is cleared by hand to leave the data without maps, and put back
  // afterwards so that teardown finds the fixture's document in place.
  app->SetCurPartDocument(nullptr);
  EXPECT_EQ(data->SetPartMapSelectSwAll(1), 0);
  app->SetCurPartDocument(part);
}

}  // namespace

namespace {

TEST_F(BinderEvents, TheRenewalRemakesEveryActivePartAndTheViewsFollowTheirSwitches) {
  const DWORD a = AddPoint(1, 1);
  const DWORD p = AddPart(Record(101, a, {})), q = AddPart(Record(101, a, {}));
  CPartList* list = data->GetPartList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->ToTrashCan(q, 0));
  // Both parts ran their program when they were added, so those runs are dropped before the
  // renewal is measured.
  CalcLog().clear();
  data->ReNewalPartZu();
  EXPECT_EQ(CalcLog(), (std::vector<std::pair<DWORD, int>>{{p, 4}})) << "the trashed part is left";

  // the parcel list follows the parcels' events: a new parcel gets its row
  const int rows = kkt.GetListCtrl()->GetRowCount();
  const DWORD parcel = AddPart(Record(101, AddPoint(1, 1), {}));
  ASSERT_EQ(kkt.GetListCtrl()->GetRowCount(), rows + 1);
  EXPECT_EQ(kkt.GetListCtrl()->GetItemPartNo(rows), parcel);
  CalcLog().clear();  // the new parcel's calculation

  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  POSITION pos = nullptr;
  auto* view = dynamic_cast<subdatatest::CountingView*>(cad->_GetFirstView(pos));
  ASSERT_NE(view, nullptr);
  struct Case {
    // The CAD view is redrawn only if the caller includes CAD documents and the document's
    // NotPaperDivision is 1. The other two rows each take away one of these conditions, and the
    // view's counter must then stand still.
    int includeCad, notPaper, redraws;
  } cases[] = {{0, 1, 0}, {1, 1, 1}, {1, 0, 0}};
  for (const Case& c : cases) {
    cad->SetNotPaperDivision(c.notPaper);
    const int before = view->redraws;
    data->UpDateAllView(c.includeCad);
    EXPECT_EQ(view->redraws - before, c.redraws) << c.includeCad << c.notPaper;
  }
}

}  // namespace
