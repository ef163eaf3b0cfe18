/*
 * Checks what an object map answers to its callers, running many tests twice so that entries in
 * memory and in the element model behave alike. Side, area and kind, given to the constructor,
 * decide which bits SetCode keeps and which list a named call such as AddCadPart works on. Later
 * tests cover the part side's survey stream: one map alone, then the table with its four maps in a
 * row, where each map has to consume exactly its own bytes. The last fixture opens a binder's
 * databases, because point and part entries are taken from a stream only if their records are
 * active.
 */
#include <gtest/gtest.h>

#include <set>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/SvyAreaMapTbl.h"
#include "partdb/CPartDB.h"
#include "partdb/CPartList.h"
#include "zadb/CSvyZaDB.h"
#include "BinderFixture.h"
#include "ObjMapTestUtil.h"

using namespace objmaptest;

namespace {

// the maps of one side and kind, both in memory
CVSvyObjMap PartMap(CVDocument* d, WORD kind, WORD area = 0) { return CVSvyObjMap(d, 1, area, kind); }
// The second constructor argument is the side, 0 for CAD and 1 for the part. Area 0 of the part
// side follows rules of its own in SetCode, so the defaults of the two helpers are not
// interchangeable.
CVSvyObjMap CadMap(CVDocument* d, WORD kind, WORD area = 1) { return CVSvyObjMap(d, 0, area, kind); }

std::set<DWORD> Keys(const CVSvyObjMap& m) {
  std::set<DWORD> s;
  POSITION pos = m.GetStartPosition();
  DWORD no, code;
  while (m.GetNext(pos, no, code)) s.insert(no);
  return s;
}

std::vector<DWORD> List(const CVSvyObjMap& m, int n, DWORD no) {
  CDWordArray a;
  if (n == 1) m.CopyNo1(no, a);
  if (n == 2) m.CopyNo2(no, a);
  if (n == 3) m.CopyNo3(no, a);
  std::vector<DWORD> v;
  for (INT_PTR i = 0; i < a.GetSize(); i++) v.push_back(a[i]);
  return v;
}

}  // namespace

class ObjMap : public DocTest {};

TEST_F(ObjMap, MissingEntryAnswersWithoutCreatingOne) {
  for (int dem = 0; dem < 2; dem++) {
    CVSvyObjMap m = CadMap(cad.get(), SVYMAP_ZAHYOU);
    if (dem) {
      ASSERT_EQ(m.ToDemMode(), 1);
    }
    EXPECT_EQ(m.GetCode(7), 0u);
    // No entry means drawn, not selected and code 0, so a caller can ask about an object without
    // checking IsMap first.
    EXPECT_EQ(m.CanDraw(7), 1);
    EXPECT_EQ(m.GetSelectSw(7), 0);
    EXPECT_EQ(m.SetCode(7, 0x123), 0);
    m.SetSelectSw(7, 1);
    EXPECT_EQ(m.GetSelCnt(), 0);
    EXPECT_EQ(m.IsMap(7), 0);
    EXPECT_EQ(m.AddCadElm(7, 1), 0);
    EXPECT_EQ(m.DelCadElm(7, 1), 0);
    EXPECT_EQ(m.GetCadElmNo(7, 0), 0xFFFFFFFFu);
    CDWordArray a;
    // The value put in beforehand shows that a missing entry leaves the caller's array alone; an
    // entry with an empty list clears it instead.
    a.Add(5);
    EXPECT_EQ(m.CopyNo1(7, a), 0);
    EXPECT_EQ(a.GetSize(), 1);
    EXPECT_EQ(m.RemoveMap(7), 0);
  }
}

TEST_F(ObjMap, SelectionCountFollowsEveryCall) {
  for (int dem = 0; dem < 2; dem++) {
    CVSvyObjMap m = CadMap(cad.get(), SVYMAP_PART);
    if (dem) {
      ASSERT_EQ(m.ToDemMode(), 1);
    }
    // The count follows calls and not entries: it runs 0, 1, 2, then 1 after one switch-off,
    // although no entry is selected any more. It equals the number of selected entries only if
    // each switch is a real change.
    ASSERT_EQ(m.NewMap(1), 1);
    ASSERT_EQ(m.NewMap(2), 1);
    m.SetSelectSw(1, 0);
    EXPECT_EQ(m.GetSelCnt(), 0);  // never below 0
    m.SetSelectSw(1, 1);
    m.SetSelectSw(1, 1);
    EXPECT_EQ(m.GetSelCnt(), 2);  // the same object twice counts twice
    EXPECT_EQ(m.GetSelectSw(1), 1);
    EXPECT_EQ(m.GetCode(1), SVYMAP_SELECT);
    m.SetSelectSw(1, 0);
    EXPECT_EQ(m.GetSelCnt(), 1);
    EXPECT_EQ(m.GetSelectSw(1), 0);
    // The bulk call sets the count to the number of entries, 2, rather than adding to the 1 left
    // over, so it also ends any drift.
    m.SetSelectSwAll(1);
    EXPECT_EQ(m.GetSelCnt(), 2);
    EXPECT_EQ(m.GetSelectSw(2), 1);
    m.SetSelectSwAll(0);
    EXPECT_EQ(m.GetSelCnt(), 0);
    EXPECT_EQ(m.GetSelectSw(1) + m.GetSelectSw(2), 0);
  }
}

TEST_F(ObjMap, SetCodeAddsOnThePartAreaAndReplacesElsewhere) {
  // Not-drawn is 0x10000000 and comes from the old word in every row. In the second row 0xFFFFFFFF
  // loses that bit and the two of 0x60000000, and the old bit joins in: 0x8FFFFFFF with 0x10000000
  // gives 0x9FFFFFFF. In the last row 0x90000100 loses it because the entry was drawn, which
  // leaves 0x80000100.
  struct Case {
    int part;
    WORD area;
    DWORD before, code, after;
  } cases[] = {
      {1, 0, 0x00000011, 0x00000100, 0x00000111},  // the part area only adds bits
      {1, 0, 0x10000000, 0xFFFFFFFF, 0x9FFFFFFF},  // and never the not-drawn, remake or selected bits
      {1, 3, 0x10000011, 0x00000100, 0x10000100},  // another part-side area replaces
      {0, 1, 0x10000011, 0x60000100, 0x70000100},  // the CAD side keeps only not-drawn
      {0, 1, 0x00000011, 0x90000100, 0x80000100},
  };
  for (const Case& c : cases) {
    for (int dem = 0; dem < (c.part ? 1 : 2); dem++) {
      CVSvyObjMap m(c.part ? (CVDocument*)part.get() : cad.get(), c.part, c.area, SVYMAP_PART);
      if (dem) {
        ASSERT_EQ(m.ToDemMode(), 1);
      }
      ASSERT_EQ(m.NewMap(9), 1);
      // the part area's own rule cannot set the not-drawn bit: switch it first
      if (c.before & SVYMAP_NODRAW) m.SetDrawSw(9, 0, 0);
      // The entry has no bits yet except perhaps not-drawn, so adding and replacing lead to the
      // same start word on either side.
      ASSERT_EQ(m.SetCode(9, c.before & ~SVYMAP_NODRAW), 1);
      ASSERT_EQ(m.GetCode(9), c.before);
      EXPECT_EQ(m.SetCode(9, c.code), 1);
      EXPECT_EQ(m.GetCode(9), c.after) << c.part << " " << c.area << " " << dem;
    }
  }
}

TEST_F(ObjMap, DrawAndRemakeSwitches) {
  CVSvyObjMap m = PartMap(part.get(), SVYMAP_PART);
  ASSERT_EQ(m.NewMap(4), 1);
  ASSERT_EQ(m.NewMap(5), 1);
  m.SetDrawSw(4, 0, 1);  // show only: hiding is not allowed
  EXPECT_EQ(m.CanDraw(4), 1);
  m.SetDrawSw(4, 0, 0);
  EXPECT_EQ(m.CanDraw(4), 0);
  m.SetDrawSw(4, 1, 1);
  EXPECT_EQ(m.CanDraw(4), 1);
  m.SetDrawSwAll(0);
  EXPECT_EQ(m.CanDraw(4) + m.CanDraw(5), 0);
  EXPECT_EQ(m.CanDraw(6), 1);
  m.SetPartRemakeSw(5, 1);
  EXPECT_EQ(m.GetCode(5), SVYMAP_NODRAW | SVYMAP_REMAKE);
  m.SetPartRemakeSw(5, 0);
  EXPECT_EQ(m.GetCode(5), SVYMAP_NODRAW);

  CVSvyObjMap c = CadMap(cad.get(), SVYMAP_PART);
  ASSERT_EQ(c.NewMap(5), 1);
  c.SetPartRemakeSw(5, 1);  // only the part area knows the remake mark
  EXPECT_EQ(c.GetCode(5), 0u);
}

TEST_F(ObjMap, ListsKeepRepeatsAndLoseEveryOccurrence) {
  for (int dem = 0; dem < 2; dem++) {
    CVSvyObjMap m = CadMap(cad.get(), SVYMAP_ZAHYOU);
    if (dem) {
      ASSERT_EQ(m.ToDemMode(), 1);
    }
    ASSERT_EQ(m.NewMap(1), 1);
    for (DWORD v : {10u, 20u, 20u, 30u, 20u}) ASSERT_EQ(m.AddCadElm(1, v), 1);
    EXPECT_EQ(m.GetCadElmCnt(1), 5);
    EXPECT_EQ(m.GetCadElmNo(1, 4), 20u);
    EXPECT_EQ(m.GetCadElmNo(1, 5), 0xFFFFFFFFu);
    EXPECT_EQ(m.GetCadElmNo(1, -1), 0xFFFFFFFFu);
    EXPECT_EQ(m.SrchCadElm(1, 30), 1);
    // One call takes out all three 20s and closes the gaps, so the rest keep their order but not
    // their indexes: 30 moves from 3 to 1.
    EXPECT_EQ(m.DelCadElm(1, 20), 1);
    EXPECT_EQ(List(m, 1, 1), (std::vector<DWORD>{10, 30}));
    // The result tells whether the entry exists and the call applies to this map, not whether a
    // value was found.
    EXPECT_EQ(m.DelCadElm(1, 99), 1);  // not there: still 1
    EXPECT_EQ(m.DelCadElm(1, 10), 1);
    EXPECT_EQ(m.DelCadElm(1, 30), 1);
    EXPECT_EQ(m.GetCadElmCnt(1), 0);
    EXPECT_EQ(m.SrchCadElm(1, 30), 0);
    CDWordArray a;
    a.Add(1);
    EXPECT_EQ(m.CopyNo1(1, a), 1);  // an empty list empties the array
    EXPECT_EQ(a.GetSize(), 0);
  }
}

TEST_F(ObjMap, NamedListsApplyByKindAndSide) {
  // operation family -> list it works on for kinds 1..4 of the CAD side, 0 where it does not apply
  struct Row {
    // The list changes with the kind: AddCadZahyou works on list 2 for kinds 2 and 4, on list 3
    // for kind 3, and is refused for kind 1.
    const char* name;
    int list[4];
  } rows[] = {
      {"CadElm", {1, 1, 1, 1}}, {"CadPart", {2, 0, 2, 0}}, {"CadZahyou", {0, 2, 3, 2}}, {"CadKessen", {3, 3, 0, 3}}};
  for (const Row& r : rows) {
    for (WORD kind = 1; kind <= 4; kind++) {
      CVSvyObjMap m = CadMap(cad.get(), kind);
      ASSERT_EQ(m.NewMap(1), 1);
      const std::string n = r.name;
      int add = 0, cnt = 0;
      DWORD no = 0;
      if (n == "CadElm") {
        add = m.AddCadElm(1, 77), cnt = m.GetCadElmCnt(1), no = m.GetCadElmNo(1, 0);
      } else if (n == "CadPart") {
        add = m.AddCadPart(1, 77), cnt = m.GetCadPartCnt(1), no = m.GetCadPartNo(1, 0);
      } else if (n == "CadZahyou") {
        add = m.AddCadZahyou(1, 77), cnt = m.GetCadZahyouCnt(1), no = m.GetCadZahyouNo(1, 0);
      } else {
        add = m.AddCadKessen(1, 77), cnt = m.GetCadKessenCnt(1), no = m.GetCadKessenNo(1, 0);
      }
      const int want = r.list[kind - 1];
      SCOPED_TRACE(n + " kind " + std::to_string(kind));
      EXPECT_EQ(add, want ? 1 : 0);
      EXPECT_EQ(cnt, want ? 1 : 0);
      EXPECT_EQ(no, want ? 77u : 0xFFFFFFFFu);
      // Reading the lists by number shows where the value went; a refused call must leave all
      // three empty.
      for (int l = 1; l <= 3; l++) EXPECT_EQ(List(m, l, 1).size(), l == want ? 1u : 0u);
    }
  }
  // the part side has only the parts that refer to points and parts, in list 2
  for (WORD kind = 1; kind <= 4; kind++) {
    CVSvyObjMap m = PartMap(part.get(), kind);
    ASSERT_EQ(m.NewMap(1), 1);
    const int ok = kind <= 2;
    EXPECT_EQ(m.AddPartPart(1, 8), ok);
    EXPECT_EQ(m.GetPartPartCnt(1), ok);
    EXPECT_EQ(m.GetPartPartNo(1, 0), ok ? 8u : 0xFFFFFFFFu);
    EXPECT_EQ(m.DelPartPart(1, 8), ok);
    EXPECT_EQ(m.AddCadElm(1, 8), 0);
    // On the part side GetCadElmNo answers 0 where GetCadPartNo answers 0xFFFFFFFF, so a caller
    // has to use the count to know whether there is a value.
    EXPECT_EQ(m.GetCadElmNo(1, 0), 0u);
    EXPECT_EQ(m.GetCadPartNo(1, 0), 0xFFFFFFFFu);
  }
  CVSvyObjMap c = CadMap(cad.get(), SVYMAP_ZAHYOU);
  ASSERT_EQ(c.NewMap(1), 1);
  EXPECT_EQ(c.AddPartPart(1, 8), 0);
}

TEST_F(ObjMap, CopiesOwnTheirEntries) {
  auto* a = new CVSvyObjMap(part.get(), 1, 0, SVYMAP_PART);
  ASSERT_EQ(a->NewMap(1), 1);
  ASSERT_EQ(a->AddPartPart(1, 5), 1);
  CVSvyObjMap b(*a);
  CVSvyObjMap c = CadMap(cad.get(), SVYMAP_ZAHYOU);
  // Assignment takes over the side along with the entries: c was a CAD map and answers as the part
  // side afterwards.
  c = *a;
  ASSERT_EQ(a->AddPartPart(1, 6), 1);
  delete a;  // the copies keep working after the original is gone
  EXPECT_EQ(List(b, 2, 1), std::vector<DWORD>{5});
  EXPECT_EQ(List(c, 2, 1), std::vector<DWORD>{5});
  EXPECT_EQ(c.IsPartSide(), 1);

  CVSvyObjMap d = CadMap(cad.get(), SVYMAP_ZAHYOU);
  ASSERT_EQ(d.ToDemMode(), 1);
  ASSERT_EQ(d.NewMap(3), 1);
  {
    CVSvyObjMap e(d);
    EXPECT_EQ(e.IsDemMode(), 1);
    EXPECT_EQ(e.IsMap(3), 1);
    // Copies in element mode refer to the same model objects but keep their own record of entries.
    // Flag 0 changes only that record; RemoveMap would take out the objects that d still uses.
    ASSERT_EQ(e.ActivateObj(TopObjects(CadDem(), SVYEXT_MAPTOP).at(0), 0), 1);
    EXPECT_EQ(e.IsMap(3), 0);
  }
  EXPECT_EQ(d.IsMap(3), 1);
}

TEST_F(ObjMap, IterationGivesEveryEntryOnce) {
  for (int dem = 0; dem < 2; dem++) {
    CVSvyObjMap m = CadMap(cad.get(), SVYMAP_COMMAND);
    if (dem) {
      ASSERT_EQ(m.ToDemMode(), 1);
    }
    EXPECT_EQ(m.GetStartPosition(), nullptr);
    std::set<DWORD> want;
    for (DWORD no = 1; no < 40; no += 3) {
      ASSERT_EQ(m.NewMap(no), 1);
      want.insert(no);
    }
    ASSERT_EQ(m.SetCode(4, 0x55), 1);
    EXPECT_EQ(Keys(m), want);
    POSITION pos = m.GetStartPosition();
    DWORD no, code;
    while (m.GetNext(pos, no, code)) EXPECT_EQ(code, no == 4 ? 0x55u : 0u);
    EXPECT_EQ(m.GetNext(pos, no, code), 0);
  }
}

// ---- the survey stream

TEST_F(ObjMap, StreamOfOneMapByteForByte) {
  CVSvyObjMap m = PartMap(part.get(), SVYMAP_KESSEN);
  ASSERT_EQ(m.NewMap(0x01020304), 1);
  m.SetDrawSw(0x01020304, 0, 0);
  ASSERT_EQ(m.SetCode(0x01020304, 0x00000120), 1);
  MemStream s;
  ASSERT_EQ(m.WriteToStream(s), 1);
  // The map opens with side, area and kind. Each entry is number, code and three lists, each a
  // count followed by its values, and 0x12344321 closes the map. No entry count is written, so a
  // reader knows the end only by that marker. The code is 0x10000120 because the part area adds
  // 0x120 to the not-drawn bit.
  const Bytes want = B().u32(1).u16(0).u16(3).u32(0x01020304).u32(0x10000120).u32(0).u32(0).u32(0).u32(0x12344321);
  EXPECT_EQ(s.All(), want);

  // with lists, through a point map (list 2 holds the parts that use the point)
  CVSvyObjMap p = PartMap(part.get(), SVYMAP_KESSEN);
  ASSERT_EQ(p.NewMap(9), 1);
  ASSERT_EQ(p.AddNo1(9, 100), 1);
  ASSERT_EQ(p.AddNo3(9, 7), 1);
  ASSERT_EQ(p.AddNo3(9, 8), 1);
  MemStream s2;
  ASSERT_EQ(p.WriteToStream(s2), 1);
  EXPECT_EQ(s2.All(),
            (Bytes)B().u32(1).u16(0).u16(3).u32(9).u32(0).u32(1).u32(100).u32(0).u32(2).u32(7).u32(8).u32(0x12344321));
}

TEST_F(ObjMap, StreamRoundTripKeepsEntriesListsAndOnlyTheNotDrawnBit) {
  CVSvyObjMap m = PartMap(part.get(), SVYMAP_COMMAND);
  for (DWORD no = 1; no <= 300; no++) {
    ASSERT_EQ(m.NewMap(no * 7919), 1);
    // On the part area the selected and remake bits do not even get into the entry, so the one for
    // 3 is written with code 0x10000003 and comes back as 0x10000000.
    ASSERT_EQ(m.SetCode(no * 7919, no | SVYMAP_SELECT | SVYMAP_REMAKE), 1);
    if (no % 3 == 0) m.SetDrawSw(no * 7919, 0, 0);
    for (DWORD k = 0; k < no % 4; k++) ASSERT_EQ(m.AddNo2(no * 7919, k), 1);
  }
  MemStream s;
  ASSERT_EQ(m.WriteToStream(s), 1);
  s.Put({0xAB});  // what follows the map stays for the next reader
  s.Rewind();
  CVSvyObjMap r = PartMap(part.get(), SVYMAP_COMMAND);
  ASSERT_EQ(r.ReadFromStream(s), 1);
  const uint64_t at = s.Tell();
  EXPECT_EQ(at, s.All().size() - 1);
  EXPECT_EQ(Keys(r), Keys(m));
  for (DWORD no = 1; no <= 300; no++) {
    EXPECT_EQ(r.GetCode(no * 7919), no % 3 == 0 ? SVYMAP_NODRAW : 0u);
    EXPECT_EQ(List(r, 2, no * 7919), List(m, 2, no * 7919));
  }
}

TEST_F(ObjMap, StreamReadFailures) {
  const B head = B().u32(1).u16(0).u16(4);
  // A failed read does not mean an empty map: an entry is stored once it is complete, so the
  // missing marker and the duplicate both leave the first entry 5 in place. An entry that breaks
  // off is not stored. Counts are taken as signed, which makes 0xFFFFFFFF negative and the list
  // empty.
  struct Case {
    const char* what;
    Bytes bytes;
    int result;
    size_t entries;
  } cases[] = {
      {"other area", B().u32(1).u16(2).u16(4).u32(0x12344321), 0, 0},
      {"other kind", B().u32(1).u16(0).u16(3).u32(0x12344321), 0, 0},
      {"other side", B().u32(0).u16(0).u16(4).u32(0x12344321), 0, 0},
      {"empty", B().raw(head).u32(0x12344321), 1, 0},
      {"no end marker", B().raw(head).u32(5).u32(0).u32(0).u32(0).u32(0), 0, 1},
      {"duplicate", B().raw(head).u32(5).u32(0).u32(0).u32(0).u32(0).u32(5).u32(0).u32(0).u32(0).u32(0).u32(0x12344321),
       0, 1},
      {"negative count is empty", B().raw(head).u32(5).u32(0).u32(0xFFFFFFFF).u32(0).u32(0).u32(0x12344321), 1, 1},
      {"count past the end", B().raw(head).u32(5).u32(0).u32(0x7FFFFFFF).u32(1).u32(2), 0, 0},
      {"short entry", B().raw(head).u32(5).u32(0).u32(1), 0, 0},
  };
  for (const Case& c : cases) {
    MemStream s(c.bytes);
    CVSvyObjMap m = PartMap(part.get(), SVYMAP_COMMAND);
    EXPECT_EQ(m.ReadFromStream(s), c.result) << c.what;
    EXPECT_EQ((size_t)m.GetCount(), c.entries) << c.what;
  }
}

TEST_F(ObjMap, EndMarkerNumberEndsTheMapAndIsRefusedByTheWriter) {
  // read: the marker ends the map wherever it stands as an object number
  MemStream s(B().u32(1).u16(0).u16(3).u32(0x12344321).u32(0).u32(0).u32(0).u32(0));
  CVSvyObjMap m = PartMap(part.get(), SVYMAP_KESSEN);
  EXPECT_EQ(m.ReadFromStream(s), 1);
  EXPECT_EQ(m.GetCount(), 0);
  EXPECT_EQ(s.Tell(), 12u);

  // write: an entry numbered like the marker would read back short, so nothing is written
  ASSERT_EQ(m.NewMap(1), 1);
  // NewMap accepts this number, so the writer has to look through the entries before it writes its
  // first byte.
  ASSERT_EQ(m.NewMap(0x12344321), 1);
  MemStream w;
  EXPECT_EQ(m.WriteToStream(w), 0);
  EXPECT_TRUE(w.All().empty());
}

TEST_F(ObjMap, PointsAndPartsWithoutSurveyDataAreSkippedButConsumed) {
  // a table: the point map's entries are passed over, the line map after them is read whole
  MemStream s(B().u32(1)
                  .u16(0)
                  .u32(0xFFFFFFFF)
                  .u32(0xFFFFFFFF)
                  .u32(1)
                  .u16(0)
                  .u16(1)
                  .u32(11)
                  .u32(0)
                  .u32(1)
                  .u32(99)
                  .u32(0)
                  .u32(0)
                  .u32(0x12344321)
                  .u32(1)
                  .u16(0)
                  .u16(2)
                  .u32(12)
                  .u32(0)
                  .u32(0)
                  .u32(2)
                  .u32(1)
                  .u32(2)
                  .u32(0)
                  .u32(0x12344321)
                  .u32(1)
                  .u16(0)
                  .u16(3)
                  .u32(13)
                  .u32(0)
                  .u32(0)
                  .u32(0)
                  .u32(0)
                  .u32(0x12344321)
                  .u32(1)
                  .u16(0)
                  .u16(4)
                  .u32(0x12344321));
  // The cast picks the constructor: a plain 0 could become an area number or a null division
  // pointer, and the call would be ambiguous.
  SvyAreaMapTbl t(part.get(), 1, (WORD)0);
  // The dropped entries carry list values, 99 for entry 11 and 1 and 2 for entry 12. These have to
  // be read past as well, or the next map would take them for its header. Dropping entries is no
  // failure, so the result is 1.
  ASSERT_EQ(t.ReadFromStream(s), 1);
  EXPECT_EQ(t.GetMap(1)->GetCount(), 0);
  EXPECT_EQ(t.GetMap(2)->GetCount(), 0);
  EXPECT_EQ(t.GetMap(3)->IsMap(13), 1);
  EXPECT_EQ(t.GetMap(4)->GetCount(), 0);
}

TEST_F(ObjMap, CadSideNeitherReadsNorWritesStreams) {
  CVSvyObjMap m = CadMap(cad.get(), SVYMAP_KESSEN);
  MemStream s(B().u32(0).u16(1).u16(3).u32(0x12344321));
  // The header would match this map, with side 0, area 1 and kind 3, so the refusal comes from the
  // side alone, before a byte is read.
  EXPECT_EQ(m.ReadFromStream(s), 0);
  EXPECT_EQ(s.Tell(), 0u);
  MemStream w;
  EXPECT_EQ(m.WriteToStream(w), 0);
  EXPECT_TRUE(w.All().empty());
  SvyAreaMapTbl t(cad.get(), 0, (WORD)1);
  EXPECT_EQ(t.WriteToStream(w), 0);
  EXPECT_EQ(t.ReadFromStream(s), 0);
}

TEST_F(ObjMap, TableStreamByteForByteAndBack) {
  SvyAreaMapTbl t(part.get(), 1, (WORD)0);
  t.SetParentNo(0x11);
  t.SetDivisionNo(0x22);
  ASSERT_EQ(t.GetMap(3)->NewMap(5), 1);
  ASSERT_EQ(t.GetMap(4)->NewMap(6), 1);
  ASSERT_EQ(t.GetMap(4)->AddNo1(6, 60), 1);
  MemStream s;
  ASSERT_EQ(t.WriteToStream(s), 1);
  // The table's own header is side, area, parent and division number, 14 bytes. The maps follow in
  // the order of their kinds, and an empty one still writes its 8 header bytes and the marker, so
  // a reader meets four maps each time.
  const Bytes want = B().u32(1)
                         .u16(0)
                         .u32(0x11)
                         .u32(0x22)
                         .u32(1)
                         .u16(0)
                         .u16(1)
                         .u32(0x12344321)
                         .u32(1)
                         .u16(0)
                         .u16(2)
                         .u32(0x12344321)
                         .u32(1)
                         .u16(0)
                         .u16(3)
                         .u32(5)
                         .u32(0)
                         .u32(0)
                         .u32(0)
                         .u32(0)
                         .u32(0x12344321)
                         .u32(1)
                         .u16(0)
                         .u16(4)
                         .u32(6)
                         .u32(0)
                         .u32(1)
                         .u32(60)
                         .u32(0)
                         .u32(0)
                         .u32(0x12344321);
  EXPECT_EQ(s.All(), want);

  SvyAreaMapTbl r(part.get(), 1, (WORD)0);
  EXPECT_EQ(r.GetParentNo(), 0xFFFFFFFFu);
  ASSERT_EQ(r.ReadFromStream(s), 1);
  EXPECT_EQ(r.GetParentNo(), 0x11u);
  EXPECT_EQ(r.GetDivisionNo(), 0x22u);
  EXPECT_EQ(r.GetMap(3)->IsMap(5), 1);
  EXPECT_EQ(List(*r.GetMap(4), 1, 6), std::vector<DWORD>{60});

  // a table of another area, and a failed map that stops the table
  MemStream other(B().u32(1).u16(3).u32(0).u32(0));
  EXPECT_EQ(r.ReadFromStream(other), 0);
  // The first map announces kind 2 where the table expects kind 1, so that map refuses and the
  // table stops.
  MemStream broken(B().u32(1).u16(0).u32(0).u32(0).u32(1).u16(0).u16(2).u32(0x12344321));
  EXPECT_EQ(r.ReadFromStream(broken), 0);
}

// ---- entries of points and parts read against the binder's databases

class ObjMapBinder : public svytest::BinderTest {
 protected:
  // Program 101 is added before the binder is opened, and the part records further down are made
  // for it. The fatal check keeps the test bodies from running with a null data pointer.
  void SetUp() override {
    BinderTest::SetUp();
    AddProgram(101, "画地", "土地");
    data = Open();
    ASSERT_NE(data, nullptr);
  }
  // a map stream of one kind with an entry per number, each with one value in list 2
  static Bytes Stream(WORD kind, std::vector<DWORD> nos) {
    B b;
    b.u32(1).u16(0).u16(kind);
    for (DWORD no : nos) b.u32(no).u32(0).u32(0).u32(1).u32(no + 1).u32(0);
    b.u32(0x12344321);
    return b;
  }
  TrelkSvySysData* data = nullptr;
};

TEST_F(ObjMapBinder, OnlyActivePointsAndPartsAreTaken) {
  CSvyZaDB za(data->GetZaDBHandle());
  SvyZaRec rec;
  rec.No(1);
  const DWORD live = za.Append(rec);
  rec.No(2);
  const DWORD trashed = za.Append(rec);
  ASSERT_NE(live, 0xFFFFFFFFu);
  ASSERT_NE(trashed, 0xFFFFFFFFu);
  ASSERT_TRUE(za.ToTrashCan(trashed));
  // One number has an active record, one has its record in the trash can and one has no record.
  // Only the first may become an entry, and the read succeeds all the same.
  MemStream ps(Stream(SVYMAP_ZAHYOU, {live, trashed, 0xABCDEF}));
  // The map gets no document here, so points are checked without one.
  CVSvyObjMap points(nullptr, 1, 0, SVYMAP_ZAHYOU);
  ASSERT_EQ(points.ReadFromStream(ps), 1);
  EXPECT_EQ(Keys(points), std::set<DWORD>{live});
  EXPECT_EQ(points.GetPartPartNo(live, 0), live + 1);

  CPartDB db(data->GetPartDBHandle(), 101);
  const DWORD p1 = db.Append(PartData(101)), p2 = db.Append(PartData(101));
  ASSERT_NE(p1, PARTDB_NOREC);
  ASSERT_NE(p2, PARTDB_NOREC);
  ASSERT_TRUE(data->GetPartList()->ToTrashCan(p2));
  // The trashed part comes first, so its bytes have to be consumed before the active one can be
  // read.
  MemStream qs(Stream(SVYMAP_PART, {p2, p1, 0x7777}));
  // the part document's own binder data decides
  CVPartDocument doc;
  // Has to come before the read, since the part entries are checked against the data linked here.
  doc._Link(app.get(), data, 1);
  CVSvyObjMap parts(&doc, 1, 0, SVYMAP_PART);
  ASSERT_EQ(parts.ReadFromStream(qs), 1);
  EXPECT_EQ(Keys(parts), std::set<DWORD>{p1});
}
