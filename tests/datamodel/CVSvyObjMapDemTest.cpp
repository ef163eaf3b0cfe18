/*
 * Exercises the object map in its element-model mode, where an entry is no longer held in memory
 * but as five extension objects in the model: a top object with a head and three lists below it.
 * The tests write through the map and read the raw objects back, or go the other way and hand
 * objects to the map with ActivateObj after an undo or a reload. ToDemMode switches a map from
 * memory to the model and has to succeed before ActivateObj takes anything. Further tests cover
 * the flush guard, the area number held in a division id and the sort order of entries.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "datamodel/CDocFlushSw.h"
#include "datamodel/CVSvyObjMap.h"
#include "datamodel/SvyAreaMapTbl.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "ObjMapTestUtil.h"

using namespace objmaptest;

namespace {

std::vector<DWORD> List1(const CVSvyObjMap& m, DWORD no) {
  CDWordArray a;
  m.CopyNo1(no, a);
  std::vector<DWORD> v;
  for (INT_PTR i = 0; i < a.GetSize(); i++) v.push_back(a[i]);
  return v;
}

// the live extension objects below the extension root, with what they hold
size_t LiveTops(DEM* dem) { return TopObjects(dem, DEM_NONE).size(); }

}  // namespace

class ObjMapDem : public DocTest {
 protected:
  // the entry's objects: top, head, lists 1-3
  std::vector<ULONG> EntryObjects(ULONG top) {
    // Callers rely on the order: index 0 is the top, 1 the head and 2 to 4 are lists 1 to 3. In a
    // plain Children result the same objects sit one index lower.
    std::vector<ULONG> v{top};
    for (ULONG c : Children(CadDem(), top)) v.push_back(c);
    return v;
  }
};

TEST_F(ObjMapDem, EntryFormByteForByte) {
  CVSvyObjMap m(cad.get(), 0, 7, SVYMAP_PART);
  ASSERT_EQ(m.ToDemMode(), 1);
  ASSERT_EQ(m.NewMap(0x0A0B0C0D), 1);
  std::vector<ULONG> tops = TopObjects(CadDem(), SVYEXT_MAPTOP);
  ASSERT_EQ(tops.size(), 1u);
  std::vector<ULONG> objs = EntryObjects(tops[0]);
  ASSERT_EQ(objs.size(), 5u);
  DEMEXT top(CadDem(), tops[0]);
  EXPECT_EQ(top.GetParentNo(), (ULONG)DEM_EXTROOTNO);
  // The head is 12 bytes: area 7 and kind 2 as 16-bit values, then the object number and the code
  // word, still 0. A list is its count followed by its values, so an empty one is 4 bytes of 0.
  const ExtImage want[5] = {
      {4, 1001, {}},         {4, 1002, B().u16(7).u16(2).u32(0x0A0B0C0D).u32(0)},
      {4, 1003, B().u32(0)}, {4, 1004, B().u32(0)},
      {4, 1005, B().u32(0)},
  };
  for (int i = 0; i < 5; i++) {
    ExtImage im = ImageOf(CadDem(), objs[i]);
    EXPECT_EQ(im.sys, want[i].sys) << i;
    EXPECT_EQ(im.code, want[i].code) << i;
    EXPECT_EQ(im.data, want[i].data) << i;
    DEMEXT_HEAD h;
    DEMEXT e(CadDem(), objs[i]);
    ASSERT_TRUE(e.GetHead(h));
    EXPECT_EQ(h.wSize, want[i].data.size()) << i;
  }

  // the part document writes its own system number
  CVSvyObjMap p(part.get(), 0, 7, SVYMAP_PART);
  ASSERT_EQ(p.ToDemMode(), 1);
  ASSERT_EQ(p.NewMap(1), 1);
  EXPECT_EQ(ImageOf(part->GetDem(), TopObjects(part->GetDem(), SVYEXT_MAPTOP)[0]).sys, 3);

  // lists and the word go to their objects
  m.SetDrawSw(0x0A0B0C0D, 0, 0);
  // The entry was just switched to not drawn, and SetCode keeps that bit: 0x10000000 joined with
  // 0x40000033 gives the 0x50000033 expected in the head.
  ASSERT_EQ(m.SetCode(0x0A0B0C0D, 0x40000033), 1);
  ASSERT_EQ(m.AddCadElm(0x0A0B0C0D, 0x55), 1);
  ASSERT_EQ(m.AddCadElm(0x0A0B0C0D, 0x66), 1);
  ASSERT_EQ(m.AddCadZahyou(0x0A0B0C0D, 0x77), 1);
  EXPECT_EQ(ImageOf(CadDem(), objs[1]).data, (Bytes)B().u16(7).u16(2).u32(0x0A0B0C0D).u32(0x50000033));
  EXPECT_EQ(ImageOf(CadDem(), objs[2]).data, (Bytes)B().u32(2).u32(0x55).u32(0x66));
  EXPECT_EQ(ImageOf(CadDem(), objs[3]).data, (Bytes)B().u32(1).u32(0x77));
  CVSvyObjMap::HEADDATA h;
  ASSERT_EQ(CVSvyObjMap::GetHeadData(CadDem(), tops[0], h), 1);
  EXPECT_EQ(h.dwCode, 0x50000033u);

  // the last value deleted leaves a list of the single value 0
  ASSERT_EQ(m.DelCadElm(0x0A0B0C0D, 0x55), 1);
  ASSERT_EQ(m.DelCadElm(0x0A0B0C0D, 0x66), 1);
  EXPECT_EQ(ImageOf(CadDem(), objs[2]).data, (Bytes)B().u32(0));

  // removing forgets the entry and takes its objects out of the model
  ASSERT_EQ(m.RemoveMap(0x0A0B0C0D), 1);
  EXPECT_EQ(m.IsMap(0x0A0B0C0D), 0);
  EXPECT_TRUE(TopObjects(CadDem(), SVYEXT_MAPTOP).empty());
}

// With its count, a list of 16382 values takes 16383 * 4 = 65532 bytes. One value more makes
// 65536, past what a 16-bit size can state, so AddCadElm has to refuse it and leave the list as it
// was.
TEST_F(ObjMapDem, ListFitsSixteenThousandThreeHundredEightyTwoValues) {
  CVSvyObjMap m(cad.get(), 0, 1, SVYMAP_ZAHYOU);
  ASSERT_EQ(m.ToDemMode(), 1);
  ASSERT_EQ(m.NewMap(1), 1);
  std::vector<DWORD> many(16382);
  for (DWORD i = 0; i < many.size(); i++) many[i] = i;
  // the list is written through PutList in one go, as a bulk change would
  std::vector<DWORD> block{16382};
  // PutList gets no separate length, so the first element has to be the number of values that
  // follow.
  block.insert(block.end(), many.begin(), many.end());
  ULONG top = TopObjects(CadDem(), SVYEXT_MAPTOP)[0];
  DEMEXT l1(CadDem(), Children(CadDem(), top)[1]);
  ASSERT_EQ(CVSvyObjMap::PutList(&l1, block.data()), 1);
  // The map was not told of the write, yet it reports the new count: it reads the list from the
  // model object.
  EXPECT_EQ(m.GetCadElmCnt(1), 16382);
  EXPECT_EQ(m.AddCadElm(1, 99), 0);
  EXPECT_EQ(m.GetCadElmCnt(1), 16382);
  EXPECT_EQ(m.GetCadElmNo(1, 16381), 16381u);
  // LoadList returns the layout PutList takes, count first, in a block the caller has to hand back
  // to FreeList.
  DWORD* loaded = CVSvyObjMap::LoadList(&l1);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded[0], 16382u);
  CVSvyObjMap::FreeList(loaded);
}

TEST_F(ObjMapDem, ToDemModeCarriesEntriesAndIsAllOrNothing) {
  CVSvyObjMap m(cad.get(), 0, 2, SVYMAP_ZAHYOU);
  for (DWORD no = 1; no <= 20; no++) {
    ASSERT_EQ(m.NewMap(no), 1);
    ASSERT_EQ(m.SetCode(no, no << 8), 1);
    ASSERT_EQ(m.AddCadElm(no, no + 100), 1);
    ASSERT_EQ(m.AddCadKessen(no, no + 200), 1);
  }
  CVSvyObjMap big = m;
  // one list too large for its object: nothing may reach the model
  for (DWORD i = 0; i < 16383; i++) ASSERT_EQ(big.AddCadPart(11, i), 1);
  const size_t before = LiveTops(CadDem());
  // Entry 11 now needs 16384 * 4 = 65536 bytes for list 2, which memory mode allows but one object
  // does not hold. The other 19 entries would fit, and still none may stay in the model.
  EXPECT_EQ(big.ToDemMode(), 0);
  EXPECT_EQ(big.IsDemMode(), 0);
  EXPECT_EQ(LiveTops(CadDem()), before);
  EXPECT_EQ(big.GetCadPartCnt(11), 16383);

  ASSERT_EQ(m.ToDemMode(), 1);
  EXPECT_EQ(m.IsDemMode(), 1);
  EXPECT_EQ(m.ToDemMode(), 1);  // once there, it stays
  EXPECT_EQ(LiveTops(CadDem()), before + 20);
  for (DWORD no = 1; no <= 20; no++) {
    EXPECT_EQ(m.GetCode(no), no << 8);
    EXPECT_EQ(List1(m, no), std::vector<DWORD>{no + 100});
    EXPECT_EQ(m.GetCadKessenNo(no, 0), no + 200);
  }
}

TEST_F(ObjMapDem, ToDemModeRefusedByTheModelLeavesNothingBehind) {
  TestCadDoc small;
  ASSERT_TRUE(small.NewModel(5 * 7 + 3));  // room for seven entries and a little
  CVSvyObjMap m(&small, 0, 1, SVYMAP_PART);
  for (DWORD no = 1; no <= 10; no++) ASSERT_EQ(m.NewMap(no), 1);
  // At five objects per entry, 38 places hold seven entries and three objects of the eighth, so
  // entries already written have to be taken out again.
  EXPECT_EQ(m.ToDemMode(), 0);
  EXPECT_EQ(m.IsDemMode(), 0);
  EXPECT_EQ(m.GetCount(), 10);
  EXPECT_EQ(LiveTops(small.GetDem()), 0u);
  // NewMap on a model that refuses the objects leaves no half entry
  CVSvyObjMap e(&small, 0, 1, SVYMAP_COMMAND);
  ASSERT_EQ(e.ToDemMode(), 1);
  // No live entry is left, yet five more objects do not fit: objects taken out of the model go on
  // using up its room.
  EXPECT_EQ(e.NewMap(1), 0);
  EXPECT_EQ(e.IsMap(1), 0);
  EXPECT_EQ(LiveTops(small.GetDem()), 0u);
}

TEST_F(ObjMapDem, BulkSwitchesRunWithFlushingOffAndRestoreIt) {
  CVSvyObjMap m(cad.get(), 0, 1, SVYMAP_PART);
  ASSERT_EQ(m.ToDemMode(), 1);
  for (DWORD no = 1; no <= 5; no++) ASSERT_EQ(m.NewMap(no), 1);
  cad->SetFlushSw(1);
  m.SetDrawSwAll(0);
  EXPECT_EQ(cad->GetFlushSw(), 1);
  EXPECT_EQ(CadDem()->GetDemMapFlushSw(), 1);
  for (DWORD no = 1; no <= 5; no++) EXPECT_EQ(m.CanDraw(no), 0);
  m.SetSelectSwAll(1);
  EXPECT_EQ(m.GetSelCnt(), 5);
  EXPECT_EQ(m.GetCode(3), SVYMAP_NODRAW | SVYMAP_SELECT);
  m.SetDrawSwAll(1);
  EXPECT_EQ(m.GetCode(3), SVYMAP_SELECT);
}

TEST_F(ObjMapDem, FlushGuardGivesBothSwitchesBack) {
  // The two switches are set independently, so the guard has to remember each by itself. The pair
  // 2 and 5 shows that the document's value comes back exactly, while the model's is compared only
  // as on or off.
  struct Case {
    int doc, dem;
  } cases[] = {{1, 1}, {1, 0}, {0, 1}, {0, 0}, {2, 5}};
  for (const Case& c : cases) {
    cad->SetFlushSw(c.doc);
    CadDem()->SetDemMapFlushSw(c.dem);
    {
      CDocFlushSw g(cad.get());
      EXPECT_EQ(cad->GetFlushSw(), 0);
    }
    EXPECT_EQ(cad->GetFlushSw(), c.doc);
    EXPECT_EQ(CadDem()->GetDemMapFlushSw() != 0, c.dem != 0) << c.doc << c.dem;
  }
  CDocFlushSw none(nullptr);  // a guard without document does nothing
}

TEST_F(ObjMapDem, ActivateObjOnlyInTheElementModel) {
  CVSvyObjMap mem(cad.get(), 0, 1, SVYMAP_PART);
  CVSvyObjMap m(cad.get(), 0, 1, SVYMAP_PART);
  ASSERT_EQ(m.ToDemMode(), 1);
  ASSERT_EQ(m.NewMap(8), 1);
  ULONG top = TopObjects(CadDem(), SVYEXT_MAPTOP)[0];
  EXPECT_EQ(mem.ActivateObj(top, 1), 0);
  EXPECT_EQ(mem.IsMap(8), 0);
  // With 0 the map only forgets the entry. The object stays in the model, which is why the same
  // number can be activated again afterwards.
  EXPECT_EQ(m.ActivateObj(top, 0), 1);
  EXPECT_EQ(m.IsMap(8), 0);
  EXPECT_EQ(m.ActivateObj(top, 1), 1);
  EXPECT_EQ(m.IsMap(8), 1);
  // a head that cannot be read: a list object, an object of another code, no object
  EXPECT_EQ(m.ActivateObj(Children(CadDem(), top)[1], 1), 0);
  EXPECT_EQ(m.ActivateObj((ULONG)0xFFFFFF, 1), 0);
  CVSvyObjMap::HEADDATA h;
  EXPECT_EQ(CVSvyObjMap::GetHeadData(nullptr, h), 0);
  // Builds a top object whose head is 11 bytes, one short of the 12 a head needs. The top is
  // appended first because the child takes its parent's number from odd.GetNo().
  DEMEXT odd(CadDem());
  odd.SetHead(4, SVYEXT_MAPTOP);
  ASSERT_TRUE(odd.Append());
  DEMEXT shortHead(CadDem(), DEM_NONE, odd.GetNo());
  BYTE eleven[11] = {};
  ASSERT_TRUE(shortHead.SetData(DEMEXT_HEAD{11, 4, SVYEXT_MAPHEAD}, eleven, 11) && shortHead.Append());
  EXPECT_EQ(CVSvyObjMap::GetHeadData(CadDem(), odd.GetNo(), h), 0);
}

TEST_F(ObjMapDem, UndoAndRedoThroughActivateObj) {
  CVSvyObjMap m(cad.get(), 0, 3, SVYMAP_ZAHYOU);
  ASSERT_EQ(m.ToDemMode(), 1);
  Router router(CadDem());
  // Undo changes the model and not the map's own record of entries, so the map has to be reachable
  // through the router before the first step is taken back.
  router.AddMap(&m);
  CadDem()->ClearUndo();

  ASSERT_EQ(m.NewMap(42), 1);
  ASSERT_EQ(m.AddCadElm(42, 9), 1);
  // With a name UndoStep closes the current step; without arguments, further down, it takes the
  // last one back. Creating the entry and adding 9 thus form one step.
  CadDem()->UndoStep("new");
  ASSERT_EQ(m.AddCadElm(42, 10), 1);
  CadDem()->UndoStep("add");
  ASSERT_EQ(m.RemoveMap(42), 1);
  CadDem()->UndoStep("remove");

  EXPECT_GE(CadDem()->UndoStep(), 0);  // the removal undone: the entry is back
  EXPECT_EQ(m.IsMap(42), 1);
  EXPECT_EQ(List1(m, 42), (std::vector<DWORD>{9, 10}));
  EXPECT_GE(CadDem()->UndoStep(), 0);  // the list change undone
  EXPECT_EQ(List1(m, 42), std::vector<DWORD>{9});
  EXPECT_GE(CadDem()->UndoStep(), 0);  // the addition undone: gone
  EXPECT_EQ(m.IsMap(42), 0);
  EXPECT_GE(CadDem()->RedoStep(), 0);
  EXPECT_EQ(m.IsMap(42), 1);
  EXPECT_EQ(List1(m, 42), std::vector<DWORD>{9});
  EXPECT_GE(CadDem()->RedoStep(), 0);
  EXPECT_GE(CadDem()->RedoStep(), 0);
  EXPECT_EQ(m.IsMap(42), 0);
}

TEST_F(ObjMapDem, SavedIntoACompoundFileAndRebuiltFromTheModel) {
  SvyAreaMapTbl t(cad.get(), 0, (WORD)5);
  ASSERT_EQ(t.ToDemMode(), 1);
  for (WORD kind = 1; kind <= 4; kind++) {
    CVSvyObjMap* m = t.GetMap(kind);
    for (DWORD no = 1; no <= 30; no++) {
      // Keys differ by kind: kind 3 uses 3, 6 and so on up to 90, and its entry for 5 has key 15
      // and code 0x00030005. An object given to the wrong map would show up as a wrong key or
      // code.
      ASSERT_EQ(m->NewMap(no * kind), 1);
      ASSERT_EQ(m->SetCode(no * kind, kind << 16 | no), 1);
      ASSERT_EQ(m->AddNo1(no * kind, no), 1);
      ASSERT_EQ(m->AddNo3(no * kind, kind), 1);
    }
  }
  ASSERT_EQ(t.GetMap(2)->RemoveMap(2), 1);  // a removed entry stays out after reloading
  const Bytes file = SaveModel(CadDem());

  TestCadDoc again;
  ASSERT_TRUE(LoadModel(again, file));
  SvyAreaMapTbl r(&again, 0, (WORD)5);
  // The empty table has to switch mode first, because maps in memory refuse ActivateObj.
  ASSERT_EQ(r.ToDemMode(), 1);
  // the document finds each entry's top object and gives it to the map its head names
  DEMEXTROOT root(again.GetDem());
  DEMEXT e(again.GetDem());
  while (root.GetNextExt(e, SVYEXT_MAPTOP)) {
    CVSvyObjMap::HEADDATA h;
    ASSERT_EQ(CVSvyObjMap::GetHeadData(&e, h), 1);
    ASSERT_EQ(h.wArea, 5);
    ASSERT_EQ(r.GetMap(h.wKind)->ActivateObj(&e, 1), 1);
  }
  for (WORD kind = 1; kind <= 4; kind++) {
    EXPECT_EQ(r.GetMap(kind)->GetCount(), t.GetMap(kind)->GetCount());
    for (DWORD no = 1; no <= 30; no++) {
      const DWORD key = no * kind;
      EXPECT_EQ(r.GetMap(kind)->IsMap(key), t.GetMap(kind)->IsMap(key));
      EXPECT_EQ(r.GetMap(kind)->GetCode(key), t.GetMap(kind)->GetCode(key));
      EXPECT_EQ(List1(*r.GetMap(kind), key), List1(*t.GetMap(kind), key));
    }
  }
  EXPECT_EQ(r.GetMap(2)->IsMap(2), 0);
}

TEST_F(ObjMapDem, TableFromADivision) {
  std::unique_ptr<DEMPAGE> page(CadDem()->CreatePageObjFromOrder(0));
  if (!page) {
    ASSERT_EQ(cad->CreatePage(), 1);
    page.reset(CadDem()->CreatePageObjFromOrder(0));
  }
  ASSERT_NE(page, nullptr);
  DEMDIVISION div(CadDem(), DEM_NONE, DEM_NONE, page.get());
  div.SetId(2000000 + 17);
  ASSERT_TRUE(div.Append());

  // Given a division, the constructor itself puts all four maps into the element model.
  SvyAreaMapTbl t(cad.get(), 0, &div);
  EXPECT_EQ(t.GetAreaNo(), 17);
  EXPECT_EQ(t.GetDivisionNo(), div.GetNo());
  EXPECT_EQ(t.GetParentNo(), page->GetNo());
  for (WORD k = 1; k <= 4; k++) {
    EXPECT_EQ(t.GetMap(k)->IsDemMode(), 1);
    EXPECT_EQ(t.GetMap(k)->GetAreaNo(), 17);
    EXPECT_EQ(t.GetMap(k)->GetKind(), k);
  }
  EXPECT_EQ(t.GetMap(0), nullptr);
  EXPECT_EQ(t.GetMap(5), nullptr);

  SvyAreaMapTbl p(part.get(), 1, &div);  // the part side is area 0, in memory
  EXPECT_EQ(p.GetAreaNo(), 0);
  EXPECT_EQ(p.GetMap(1)->IsDemMode(), 0);

  SvyAreaMapTbl n(cad.get(), 0, (WORD)9);
  EXPECT_EQ(n.GetParentNo(), 0xFFFFFFFFu);
  EXPECT_EQ(n.GetDivisionNo(), 0xFFFFFFFFu);
  EXPECT_EQ(n.GetMap(1)->IsDemMode(), 0);
}

TEST_F(ObjMapDem, AreaNumberOfADivision) {
  // An id above 2000000 gives the difference as area, while 0 and 2000000 itself give FALSE and
  // area 0. With the limit on, 250 still passes and 251 becomes area 0, though the result stays
  // TRUE. Without it the difference is cut to 16 bits: 0x10005 becomes 5.
  struct Case {
    ULONG id;
    int limit;
    BOOL result;
    WORD area;
  } cases[] = {
      {0, 0, FALSE, 0},      {2000000, 0, FALSE, 0},  {2000001, 1, TRUE, 1},           {2000250, 1, TRUE, 250},
      {2000251, 1, TRUE, 0}, {2000251, 0, TRUE, 251}, {2000000 + 0x10005, 0, TRUE, 5},
  };
  for (const Case& c : cases) {
    DEMDIVISION d(CadDem());
    d.SetId(c.id);
    // A start value other than 0 shows that the area is written even when the answer is FALSE.
    WORD area = 77;
    EXPECT_EQ(GetAreaNoInDivision(&d, area, c.limit), c.result) << c.id;
    EXPECT_EQ(area, c.area) << c.id;
  }
  WORD area = 3;
  EXPECT_EQ(GetAreaNoInDivision(nullptr, area, 0), FALSE);
  EXPECT_EQ(area, 0);
}

// Where an entry comes in the walk, in memory and in the element model: sorting entries by it
// gives the walk's order; an entry the map does not hold has none.
TEST_F(ObjMapDem, OrderOfAnEntryIsItsPlaceInTheWalk) {
  for (int dem : {0, 1}) {
    CVSvyObjMap m(cad.get(), 0, 9, SVYMAP_PART);
    if (dem) {
      ASSERT_EQ(m.ToDemMode(), 1);
    }
    // more entries than buckets' worth, so that buckets hold chains
    for (DWORD no = 1; no <= 12000; no += 1 + no % 3) ASSERT_EQ(m.NewMap(no * 2654435761u), 1);
    std::vector<DWORD> walk;
    POSITION pos = m.GetStartPosition();
    DWORD no = 0, code = 0;
    while (pos && m.GetNext(pos, no, code)) walk.push_back(no);
    std::vector<std::pair<ULONGLONG, DWORD>> byOrder;
    for (DWORD k : walk) {
      ULONGLONG o = 0;
      ASSERT_EQ(m.GetOrder(k, o), 1) << k;
      byOrder.emplace_back(o, k);
    }
    std::sort(byOrder.begin(), byOrder.end());
    for (size_t i = 0; i < walk.size(); i++) ASSERT_EQ(byOrder[i].second, walk[i]) << dem << " at " << i;
    ULONGLONG o = 0;
    // 3 is a loop number but not a key; its entry was stored under the product modulo 2^32,
    // 3668339987.
    EXPECT_EQ(m.GetOrder(3, o), 0) << dem;
  }
}
