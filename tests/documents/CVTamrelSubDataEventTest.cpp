// What the survey data of a CAD document does with its element model's events: areas
// follow their divisions, object maps follow the survey elements and the undo of their
// extension objects.
#include <memory>

#include "datamodel/CKessenIndex.h"
#include "datamodel/CVSvyObjMap.h"
#include "datamodel/SvyCadFig.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMPAGE.h"
#include "documents/SubDataTestUtil.h"

namespace subdatatest {
namespace {

using Events = SubDataTest;

// Each row gives an element a code and a key, sends the event by hand, and checks all four maps of
// the area. For example code 33 with key 1 must set 0x20000000 in map kind 3, list the element
// there, and leave kinds 1, 2 and 4 at zero. The second event must then undo both effects.
TEST_F(Events, SurveyElementsSetTheirEntrysBitAndList) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  const WORD area = sub->GetActiveAreaNo();
  std::unique_ptr<DEMDIVISION> div(sub->CreateAreaDivision(area));
  ASSERT_NE(div, nullptr);
  struct Case {
    BYTE k;
    ULONG key;
    WORD kind;  // 0: no map
    DWORD bit;
    // A bit of 0 with elm true means the element is listed without a bit; elm false means only the
    // bit is set. The three rows with code 99 differ in the key alone, which there decides between
    // kind 2, kind 4 and no map.
    bool elm;
  } cases[] = {
      {33, 1, 3, 0x20000000, true},
      {206, 2, 3, 0x20000000, true},
      {43, 3, 3, 0x40000000, true},
      {47, 4, 3, 0x80000000, true},
      {41, 5, 3, 0, true},
      {17, 6, 1, 0x20000000, true},
      {195, 7, 1, 0x20000000, true},
      {2, 8, 1, 0, true},
      {18, 9, 1, 0x40000000, false},
      {197, 10, 1, 0x40000000, false},
      {20, 11, 1, 0x80000000, false},
      {21, 12, 1, 1, false},
      {22, 13, 1, 2, false},
      {199, 14, 1, 4, false},
      {200, 15, 1, 8, false},
      {207, 16, 1, 0x10, false},
      {99, 0x00050001, 2, 0, true},
      {99, 0x4E210001, 4, 0, true},
      {99, 0x59D90001, 0, 0, false},
  };
  for (const Case& c : cases) {
    // The key is entered in all four maps, so an event that reached the wrong kind would leave a
    // visible trace there.
    for (WORD k = 1; k <= 4; k++) sub->GetObjMap(area, k)->NewMap(c.key);
    DELM_PT pt(cad->GetDem(), DEM_NONE, DEM_NONE, div.get());
    pt.Area((BYTE)area);
    ASSERT_TRUE(pt.Append());
    ASSERT_EQ(SvyCadFig::SetAddr(&pt, c.key), 1);
    // The code has a bit set above the byte k, yet the expected map and bit follow from k and the
    // key alone.
    ASSERT_EQ(SvyCadFig::SetCzCode(&pt, 0x01000000u | c.k), 1);
    // The element is read again by number, so the extension number put in the event comes from
    // what the model holds after the address and code were set.
    DEMELM again(cad->GetDem(), pt.GetNo());
    DEM_EVENT_DATA ev;
    ev.ulObjNo = pt.GetNo();
    ev.wCode = 0x4011;
    ev.wArea = area;
    ev.ulValue = again.GetExtDataNo();
    sub->OnDemEvent(ev);
    for (WORD k = 1; k <= 4; k++) {
      CVSvyObjMap* m = sub->GetObjMap(area, k);
      // With kind 0 no k from 1 to 4 matches, so every map is expected to stay empty.
      const bool mine = k == c.kind;
      EXPECT_EQ(m->GetCode(c.key), mine ? c.bit : 0u) << int(c.k) << " kind " << k;
      EXPECT_EQ(m->SrchCadElm(c.key, pt.GetNo()) != 0, mine && c.elm) << int(c.k) << " kind " << k;
    }
    // The same event with only its code changed takes back what 0x4011 did: both the bit and the
    // listing must go.
    ev.wCode = 0x4021;
    sub->OnDemEvent(ev);
    for (WORD k = 1; k <= 4; k++) {
      EXPECT_EQ(sub->GetObjMap(area, k)->GetCode(c.key), 0u) << int(c.k);
      EXPECT_EQ(sub->GetObjMap(area, k)->GetCadElmCnt(c.key), 0) << int(c.k);
    }
  }
}

// Code 17 with key 6 and a live area would set 0x20000000 in map kind 1, as the table of the
// previous test has it. Here either the key or the event's area is unusable, so the entry must
// stay at zero.
TEST_F(Events, ElementsWithoutKeyOrLiveAreaChangeNothing) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  const WORD area = sub->GetActiveAreaNo();
  std::unique_ptr<DEMDIVISION> div(sub->CreateAreaDivision(area));
  struct Case {
    const char* what;
    ULONG key;
    WORD evArea;
  } cases[] = {{"key 0", 0, area}, {"key all ones", 0xFFFFFFFF, area}, {"no such area", 6, 77}};
  for (const Case& c : cases) {
    sub->GetObjMap(area, 1)->NewMap(6);
    DELM_PT pt(cad->GetDem(), DEM_NONE, DEM_NONE, div.get());
    ASSERT_TRUE(pt.Append());
    SvyCadFig::SetAddr(&pt, c.key);
    SvyCadFig::SetCzCode(&pt, 17);
    DEMELM again(cad->GetDem(), pt.GetNo());
    DEM_EVENT_DATA ev{pt.GetNo(), 0x4011, c.evArea, again.GetExtDataNo()};
    sub->OnDemEvent(ev);
    EXPECT_EQ(sub->GetObjMap(area, 1)->GetCode(6), 0u) << c.what;
    EXPECT_EQ(sub->GetObjMap(area, 1)->GetCadElmCnt(6), 0) << c.what;
  }
}

// A division made by the user becomes an area; its undo and redo take its table away and
// bring it back; a part document takes no notice.
TEST_F(Events, AreasFollowTheirDivisionsThroughUndoAndRedo) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  DEM* dem = cad->GetDem();
  // Closes the step before the division is made, so that the later undo takes back the division
  // and nothing older.
  dem->UndoStep("before");
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
  DEMDIVISION div(dem, DEM_NONE, page->GetNo());
  div.SetName("mine");
  ASSERT_TRUE(div.Append());
  dem->UndoStep("division");
  // Read afresh by number, because the id was given by the model's event handling during Append
  // and not set on div here.
  DEMDIVISION now(dem, div.GetNo());
  // The id is 2000000 plus the area number. A new CAD document already holds areas 1 and 2, so
  // this division becomes area 3.
  EXPECT_EQ(now.GetId(), 2000003u);
  EXPECT_EQ(now.GetName(), CString("mine"));
  SVY_AREACREATEDATA rec;
  ASSERT_EQ(sub->GetAreaData(3, rec), 1);
  EXPECT_EQ(rec.nType, SVY_AREATYPE_BASE);
  EXPECT_EQ(rec.poly.GetNum(), 5);
  // the division that is already an area is left as it is
  EXPECT_EQ(sub->PutDivisionData(div.GetNo()), 3);
  ASSERT_NE(sub->GetObjMap(3, 1), nullptr);
  ASSERT_GE(cad->UndoStep(), 0);
  EXPECT_EQ(sub->GetObjMap(3, 1), nullptr);
  ASSERT_GE(cad->RedoStep(), 0);
  EXPECT_NE(sub->GetObjMap(3, 1), nullptr);
  EXPECT_EQ(sub->IsAreaNo(3), 1);

  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  // The event carries the number and id of a division in the CAD document; the part document's own
  // area 0 must keep its map all the same.
  DEM_EVENT_DATA ev{div.GetNo(), 0x2012, 3, 2000003};
  Sub(part)->OnDemEvent(ev);  // nothing for a part document
  EXPECT_NE(Sub(part)->GetObjMap(0, 1), nullptr);
}

// A deleted division takes the map entries of its area out of the model.
TEST_F(Events, ADeletedDivisionTakesItsAreasEntries) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  SVY_AREACREATEDATA r = PolyArea(0, 0, 5, 5);
  const WORD area = sub->CreateDivArea(r, nullptr);
  // Switched before the entries are made, so that they are stored as objects of the model and can
  // be counted there under code 1001.
  ASSERT_EQ(sub->ToDemMode(), 1);
  ASSERT_EQ(sub->GetObjMap(area, 1)->NewMap(41), 1);
  ASSERT_EQ(sub->GetObjMap(2, 1)->NewMap(42), 1);
  // One entry is key 41 in the new area, the other key 42 in area 2. Removing the new area's
  // division must bring the count to 1, with key 42 the survivor.
  EXPECT_EQ(objmaptest::TopObjects(cad->GetDem(), 1001).size(), 2u);
  std::unique_ptr<DEMDIVISION> div(sub->CreateAreaDivision(area));
  ASSERT_TRUE(div->Remove());
  EXPECT_EQ(sub->GetObjMap(area, 1), nullptr);
  EXPECT_EQ(objmaptest::TopObjects(cad->GetDem(), 1001).size(), 1u);
  EXPECT_TRUE(sub->GetObjMap(2, 1)->IsMap(42));
}

}  // namespace
}  // namespace subdatatest

namespace subdatatest {
namespace {

// Checks two effects of division events: appending one updates the frame's display switches, and
// undoing or redoing a changed area record redraws the view. Undo and redo are called on the model
// directly, so the redraws have to come from the event handling and not from the document's own
// undo.
TEST_F(Events, DivisionEventsRefreshTheDisplayFilterAndRecordUndoRedraws) {
  CVSvyCadDocument* cad = NewCad();
  CVTamrelSubData* sub = Sub(cad);
  ASSERT_NE(sub, nullptr);
  POSITION pos = nullptr;
  auto* view = dynamic_cast<CountingView*>(cad->_GetFirstView(pos));
  ASSERT_NE(view, nullptr);
  DEM* dem = cad->GetDem();
  dem->UndoStep("new");
  const int before = frame->drawSwUpdates;
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
  DEMDIVISION div(dem, DEM_NONE, page->GetNo());
  div.SetName("d");
  ASSERT_TRUE(div.Append());
  EXPECT_GT(frame->drawSwUpdates, before);  // the new division's block

  dem->UndoStep("division");
  SVY_AREACREATEDATA rec;
  ASSERT_EQ(sub->GetAreaData(2, rec), 1);
  // Only the two words change; the rest is passed back as read. The first word alone then tells
  // the states apart: 0xFFFFFFFF before the change and after its undo, 1 after the redo.
  ASSERT_EQ(sub->ChangeAreaData(2, rec.nType, rec.pt1, rec.pt2, rec.poly, rec.mtrx, 1, 2), 1);
  dem->UndoStep("change");
  const int redraws = view->redraws;
  ASSERT_GE(dem->UndoStep(), 0);  // the record's change undone, by the model alone
  EXPECT_GT(view->redraws, redraws);
  ASSERT_EQ(sub->GetAreaData(2, rec), 1);
  EXPECT_EQ(rec.dwWord1, 0xFFFFFFFFu);
  // A new baseline is needed, since the undo has already raised the counter.
  const int again = view->redraws;
  ASSERT_GE(dem->RedoStep(), 0);
  EXPECT_GT(view->redraws, again);
  ASSERT_EQ(sub->GetAreaData(2, rec), 1);
  EXPECT_EQ(rec.dwWord1, 1u);
}

}  // namespace
}  // namespace subdatatest
