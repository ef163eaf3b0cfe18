/*
 * Checks an index that numbers drawing lines of eight kinds and finds them again by their points
 * and shape. The Get calls find a line or add it, the Srch calls only find it, and 0xFFFFFFFF
 * stands for no line or no number. Lines live in memory until ToDemMode writes a section object
 * per kind with the records below it; from then on an added line gets its record at once. The way
 * back is ActivateObj on the records of a loaded model, or ReadFromStream on bytes from
 * WriteToStream.
 */
#include <gtest/gtest.h>

#include "datamodel/CAreaIndex.h"
#include "datamodel/CCommandIndex.h"
#include "datamodel/CKessenIndex.h"
#include "ObjMapTestUtil.h"

using namespace objmaptest;

namespace {

// The raw values 1 and 2 turn up as the type field in the expected record and stream bytes below,
// so changing them here breaks those tests.
const SVYCAD_LN_TYPE T1 = (SVYCAD_LN_TYPE)1;
const SVYCAD_LN_TYPE T2 = (SVYCAD_LN_TYPE)2;

// Point i lies at (x0 + i, i / 2, 1.25), so Poly(2) is (0, 0, 1.25) and (1, 0.5, 1.25), the
// doubles written out in the record test. The count is narrowed to 16 bits, so n must not pass
// 65535.
POLY Poly(int n, double x0 = 0.0) {
  POLY p((unsigned short)n);
  for (int i = 0; i < n; i++) p.Add(PT(x0 + i, i * 0.5, 1.25));
  return p;
}

Clothoid Clth(double a) { return Clothoid(PT(1, 2, 3), 0.5, a, 10.0, 30.0, 1); }

// one line of every kind, with its expected record-object data
struct Filled {
  ULONG ln, arc, lh, ah, sui, dir, poly, clth;
};
// The calls run in the order of the kind numbers 0 to 7, so an index built with (1, 1) gives ln =
// 1 up to clth = 8. Tests that expect 7 for the polyline or 8 as the last index rely on this
// order.
Filled FillAll(CKessenIndex& k) {
  Filled f;
  f.ln = k.GetLnIndex(20, 10, T1);
  f.arc = k.GetArcIndex(10, 20, T2, 12.5, -1);
  f.lh = k.GetLnHigeIndex(10, 30, 4.5);
  f.ah = k.GetArcHigeIndex(10, 30, 7.0, 1, 2.0);
  f.sui = k.GetSuiIndex(10, 40, 50, T1);
  f.dir = k.GetDirIndex(10, T2, 1.5, 8.0);
  f.poly = k.GetPolyLnIndex(10, 60, T1, Poly(2));
  f.clth = k.GetClthLnIndex(10, 70, T2, Clth(20.0));
  return f;
}

// The expected bytes come from ToBytes itself, so the record test proves where the clothoid sits
// in its record, not how its own fields are encoded.
Bytes ClthBytes(const Clothoid& c) {
  BYTE b[Clothoid::STORE_SIZE];
  c.ToBytes(b);
  return Bytes(b, b + sizeof b);
}

}  // namespace

class Kessen : public DocTest {};

TEST_F(Kessen, StraightLineIsFoundByItsEndPointsAlone) {
  CKessenIndex k(cad.get(), 1, 1);
  const ULONG i = k.GetLnIndex(5, 3, T1);
  EXPECT_EQ(i, 1u);
  // Both orders of the points lead to key 3 with 5 as the second point, so this call finds the
  // line instead of adding one, and the T2 given here is dropped.
  EXPECT_EQ(k.GetLnIndex(3, 5, T2), i);
  EXPECT_EQ(k.SrchLnIndex(5, 3), i);
  EXPECT_EQ(k.SrchLnIndex(3, 5), i);
  EXPECT_EQ(k.SrchLnIndex(3, 6), 0xFFFFFFFFu);
  EXPECT_EQ(k.GetLastIndex(), 1u);
  KESSEN_INFODATA info;
  ASSERT_EQ(k.GetKessenInfo(i, info), 1);
  EXPECT_EQ(info.bKind, KESSEN_CODE_LN);
  EXPECT_EQ(info.ulZaddr1, 3u);
  EXPECT_EQ(info.ulZaddr2, 5u);
  EXPECT_EQ(info.LnType, T1);  // the first line's type stays
}

TEST_F(Kessen, EachKindIsIdentifiedByItsOwnFields) {
  CKessenIndex k(cad.get(), 1, 1);
  const Filled f = FillAll(k);
  EXPECT_EQ(k.GetLastIndex(), 8u);
  // the same line again gives the same index; another shape a new one
  EXPECT_EQ(k.GetArcIndex(10, 20, T1, 12.5, -1), f.arc);
  EXPECT_NE(k.GetArcIndex(10, 20, T2, 12.5, 1), f.arc);
  EXPECT_NE(k.GetArcIndex(10, 20, T2, 12.0, -1), f.arc);
  EXPECT_EQ(k.GetLnHigeIndex(10, 30, 4.5), f.lh);
  EXPECT_NE(k.GetLnHigeIndex(10, 30, 4.25), f.lh);
  EXPECT_EQ(k.GetArcHigeIndex(10, 30, 7.0, 1, 2.0), f.ah);
  EXPECT_NE(k.GetArcHigeIndex(10, 30, 7.0, 1, 2.5), f.ah);
  EXPECT_EQ(k.GetSuiIndex(10, 50, 40, T2), f.sui);  // second and third in either order
  EXPECT_NE(k.GetSuiIndex(10, 50, 41, T2), f.sui);
  EXPECT_EQ(k.GetDirIndex(10, T1, 1.5, 8.0), f.dir);
  EXPECT_NE(k.GetDirIndex(10, T1, 1.5, 8.5), f.dir);
  // polylines and clothoids between the same points are one line whatever their geometry
  EXPECT_EQ(k.GetPolyLnIndex(10, 60, T2, Poly(5, 3.0)), f.poly);
  EXPECT_EQ(k.GetClthLnIndex(10, 70, T1, Clth(25.0)), f.clth);

  EXPECT_EQ(k.SrchArcIndex(10, 20, 12.5, -1), f.arc);
  EXPECT_EQ(k.SrchArcIndex(20, 10, 12.5, -1), 0xFFFFFFFFu);  // only from its first point
  EXPECT_EQ(k.SrchLnHigeIndex(10, 30, 4.5), f.lh);
  EXPECT_EQ(k.SrchArcHigeIndex(10, 30, 7.0, 1, 2.0), f.ah);
  EXPECT_EQ(k.SrchSuiIndex(10, 50, 40), f.sui);
  EXPECT_EQ(k.SrchDirIndex(10, 1.5, 8.0), f.dir);
  EXPECT_EQ(k.SrchDirIndex(10, 8.0, 1.5), 0xFFFFFFFFu);
  EXPECT_EQ(k.SrchPolyLnIndex(10, 60), f.poly);
  EXPECT_EQ(k.SrchClthLnIndex(10, 70), f.clth);
  EXPECT_EQ(k.SrchClthLnIndex(70, 10), 0xFFFFFFFFu);
}

TEST_F(Kessen, InformationOfEveryKind) {
  CKessenIndex k(cad.get(), 1, 1);
  const Filled f = FillAll(k);
  KESSEN_INFODATA i;
  ASSERT_EQ(k.GetKessenInfo(f.arc, i), 1);
  EXPECT_EQ(i.bKind, KESSEN_CODE_ARC);
  EXPECT_EQ(i.ulZaddr1, 10u);
  EXPECT_EQ(i.ulZaddr2, 20u);
  EXPECT_EQ(i.dR, 12.5);
  EXPECT_EQ(i.nArcSw, -1);
  KESSEN_INFODATA d;
  ASSERT_EQ(k.GetKessenInfo(f.dir, KESSEN_CODE_DIR, d), 1);
  EXPECT_EQ(d.LnType, T2);
  EXPECT_EQ(d.dDir, 1.5);
  EXPECT_EQ(d.dLen, 8.0);  // the length value goes in the length field
  EXPECT_EQ(d.ulZaddr2, 0u);
  KESSEN_INFODATA p;
  ASSERT_EQ(k.GetKessenInfo(f.poly, KESSEN_CODE_POLY, p), 1);
  EXPECT_EQ(p.poly, Poly(2));
  KESSEN_INFODATA c;
  ASSERT_EQ(k.GetKessenInfo(f.clth, c), 1);
  EXPECT_EQ(c.clth, Clth(20.0));
  KESSEN_INFODATA s;
  ASSERT_EQ(k.GetKessenInfo(f.sui, s), 1);
  EXPECT_EQ(s.ulZaddr3, 50u);

  KESSEN_INFODATA none;
  EXPECT_EQ(k.GetKessenInfo(f.arc, KESSEN_CODE_LN, none), 0);  // the wrong kind
  EXPECT_EQ(k.GetKessenInfo(f.arc, 32, none), 0);
  EXPECT_EQ(k.GetKessenInfo(f.arc, 41, none), 0);
  EXPECT_EQ(k.GetKessenInfo(999, none), 0);
  EXPECT_EQ(none.bKind, 0);  // nothing set on failure
}

TEST_F(Kessen, InformationFromEndPoints) {
  CKessenIndex k(cad.get(), 1, 1);
  const Filled f = FillAll(k);
  const ULONG clthBack = k.GetClthLnIndex(90, 80, T1, Clth(5.0));  // stored larger point first
  // n tells how many entries of pts count, and key is the ulZaddr1 expected back, whichever end
  // the caller names first. The row {50, 10, 999} passes because 10 is the key point and 50 one of
  // the other two.
  struct Case {
    ULONG index;
    int n;
    ULONG pts[3];
    BYTE kind;
    int result;
    ULONG key;
  } cases[] = {
      {f.ln, 2, {20, 10}, KESSEN_CODE_LN, 1, 10},
      {f.ln, 2, {10, 20}, KESSEN_CODE_LN, 1, 10},
      {f.arc, 2, {20, 10}, KESSEN_CODE_ARC, 1, 10},  // an arc from either end
      {f.arc, 2, {10, 20}, KESSEN_CODE_ARC, 1, 10},
      {f.lh, 2, {30, 10}, KESSEN_CODE_LNHIGE, 1, 10},
      {f.ah, 2, {10, 30}, KESSEN_CODE_ARCHIGE, 1, 10},
      {f.poly, 2, {60, 10}, KESSEN_CODE_POLY, 1, 10},
      {f.clth, 2, {70, 10}, KESSEN_CODE_CLTH, 1, 10},
      {clthBack, 2, {90, 80}, KESSEN_CODE_CLTH, 0, 0},    // only under the smaller point
      {f.sui, 3, {50, 10, 999}, KESSEN_CODE_SUI, 1, 10},  // the third address is not compared
      {f.sui, 3, {40, 10, 0}, KESSEN_CODE_SUI, 1, 10},
      {f.sui, 2, {40, 10}, KESSEN_CODE_SUI, 0, 0},  // a perpendicular needs three points
      {f.dir, 1, {10}, KESSEN_CODE_DIR, 1, 10},
      {f.dir, 2, {10, 0xFFFFFFFF}, KESSEN_CODE_DIR, 0, 0},
      {f.ln, 1, {10}, KESSEN_CODE_LN, 0, 0},
      {f.ln, 2, {10, 21}, KESSEN_CODE_LN, 0, 0},
      {f.arc, 2, {10, 20}, KESSEN_CODE_LNHIGE, 0, 0},
  };
  for (const Case& c : cases) {
    KESSEN_INFODATA info;
    EXPECT_EQ(k.GetKessenInfo(c.index, c.n, c.pts, c.kind, info), c.result) << c.index << " " << (int)c.kind;
    if (c.result) {
      EXPECT_EQ(info.bKind, c.kind);
      EXPECT_EQ(info.ulZaddr1, c.key);
    }
  }
  // an arc stored under the larger point reports that key
  const ULONG arcBack = k.GetArcIndex(200, 100, T1, 3.0, 0);
  const ULONG pts[2] = {100, 200};
  KESSEN_INFODATA info;
  ASSERT_EQ(k.GetKessenInfo(arcBack, 2, pts, KESSEN_CODE_ARC, info), 1);
  EXPECT_EQ(info.ulZaddr1, 200u);
  EXPECT_EQ(info.ulZaddr2, 100u);
  EXPECT_EQ(k.GetKessenInfo(arcBack, 2, nullptr, KESSEN_CODE_ARC, info), 0);
}

TEST_F(Kessen, DividedNumbering) {
  // d is a divisor and m a mask of allowed remainders: number i is given out when bit i % d of m
  // is set. With 4 and 0x0009 bits 0 and 3 are set, so 1 and 2 are skipped and 3, 4, 7, 8 follow.
  // A divisor of 1 ignores the mask, as the row with 0x0000 shows.
  struct Case {
    WORD d, m;
    std::vector<ULONG> first;
  } cases[] = {
      {3, 0x0002, {1, 4, 7, 10}},
      {1, 0x0000, {1, 2, 3}},  // count 1: every number
      {5, 0xFFFF, {1, 2, 3}},
      {4, 0x0009, {3, 4, 7, 8}},
      {20, 0x0001, {20, 40}},                 // residues above 15 have no bit
      {3, 0x0008, {0xFFFFFFFF, 0xFFFFFFFF}},  // no residue below 3 allowed: no number, no loop
      {0, 0x0001, {0xFFFFFFFF}},              // no count: no number
      {0, 0xFFFF, {0xFFFFFFFF}},
  };
  for (const Case& c : cases) {
    CKessenIndex k(cad.get(), c.d, c.m);
    for (ULONG want : c.first) EXPECT_EQ(k._GetNewIndex(), want) << c.d << "/" << c.m;
  }
  // lines take their indexes from the same rule, and a failed number adds nothing
  CKessenIndex k(cad.get(), 3, 0x0002);
  EXPECT_EQ(k.GetLnIndex(1, 2, T1), 1u);
  EXPECT_EQ(k.GetLnIndex(1, 3, T1), 4u);
  CKessenIndex none(cad.get(), 0, 1);
  EXPECT_EQ(none.GetLnIndex(1, 2, T1), 0xFFFFFFFFu);
  EXPECT_EQ(none.SrchLnIndex(1, 2), 0xFFFFFFFFu);
}

TEST_F(Kessen, AreaAndCommandAllocators) {
  // 0xFFFF asks for a new number, another value records one already in use. Recording 9 lifts the
  // counter from 4 although 9 % 3 = 0 is not an allowed remainder; the next new number is 10,
  // since 10 % 3 = 1.
  CAreaIndex a(3, 0x0002);
  EXPECT_EQ(a.GetIndex(0xFFFF), 1);
  EXPECT_EQ(a.GetIndex(0xFFFF), 4);
  EXPECT_EQ(a.GetIndex(2), 2);  // a lower number recorded leaves the counter
  EXPECT_EQ(a.GetCounter(), 4);
  EXPECT_EQ(a.GetIndex(9), 9);
  EXPECT_EQ(a.GetIndex(0xFFFF), 10);

  CAreaIndex e(1, 1);
  EXPECT_EQ(e.GetIndex(0xFFFE), 0xFFFE);
  EXPECT_EQ(e.GetIndex(0xFFFF), 0xFFFF);  // at 0xFFFE the next is the exhausted value
  EXPECT_EQ(e.GetCounter(), 0xFFFF);
  EXPECT_EQ(e.GetIndex(0xFFFF), 0xFFFF);
  EXPECT_EQ(e.GetIndex(3), 0xFFFF);  // exhausted: recording gives the exhausted value too

  // Neither pair can yield a new number: z has divisor 0, and n allows only remainder 3 of a
  // division by 3. Recording 5 in z still works, as it does not go through the rule.
  CAreaIndex z(0, 1), n(3, 0x0008);
  EXPECT_EQ(z.GetIndex(0xFFFF), 0xFFFF);
  EXPECT_EQ(n.GetIndex(0xFFFF), 0xFFFF);
  EXPECT_EQ(z.GetIndex(5), 5);

  // The first argument goes in the high word and the counter in the low word. Divisor 2 with
  // remainder 0 gives 2 and 4; recording 0x00770009 moves the counter to 9, and the next even
  // number, 10, gives 0x0001000A.
  CCommandIndex c(2, 0x0001);
  EXPECT_EQ(c.GetIndex(0x12, 0xFFFFFFFF), 0x00120002u);
  EXPECT_EQ(c.GetIndex(0x34, 0xFFFFFFFF), 0x00340004u);
  EXPECT_EQ(c.GetIndex(0, 0x00770009), 0x00770009u);  // recorded: the counter takes the low word
  EXPECT_EQ(c.GetIndex(1, 0xFFFFFFFF), 0x0001000Au);
  EXPECT_EQ(c.GetIndex(0, 0x00010003), 0x00010003u);
  EXPECT_EQ(c.GetCounter(), 10);
  CCommandIndex x(1, 1);
  EXPECT_EQ(x.GetIndex(0, 0x0000FFFE), 0x0000FFFEu);
  EXPECT_EQ(x.GetIndex(5, 0xFFFFFFFF), 0xFFFFFFFFu);
  EXPECT_EQ(x.GetIndex(5, 0x00050001), 0xFFFFFFFFu);
}

// A polyline record takes 20 bytes plus 24 for each point. 2729 points make 65516 bytes; 2730 make
// 65540, which passes 65535, the most a 16-bit size can hold.
TEST_F(Kessen, PolylineTooLongForItsRecordIsRefused) {
  CKessenIndex k(cad.get(), 1, 1);
  ASSERT_EQ(k.ToDemMode(), 1);
  EXPECT_EQ(k.GetPolyLnIndex(1, 2, T1, Poly(2730)), 0xFFFFFFFFu);
  EXPECT_EQ(k.SrchPolyLnIndex(1, 2), 0xFFFFFFFFu);
  // The refused call used up no number, so this one still gets 1.
  const ULONG i = k.GetPolyLnIndex(1, 2, T1, Poly(2729));
  EXPECT_EQ(i, 1u);
  std::vector<ULONG> recs = Children(CadDem(), k.GetSectionNo(6));
  ASSERT_EQ(recs.size(), 1u);
  EXPECT_EQ(ImageOf(CadDem(), recs[0]).data.size(), 20u + 24u * 2729u);
  // an existing line is found whatever the polyline given
  EXPECT_EQ(k.GetPolyLnIndex(1, 2, T1, Poly(3000)), i);
}

// A record starts with the key point, the index and, except for the dir kind, the second point;
// the other fields follow without padding. The arc has four 32-bit fields, a double and nArcSw: 16
// + 8 + 4 = 28 bytes, with -1 stored as 0xFFFFFFFF.
TEST_F(Kessen, RecordObjectsByteForByte) {
  CKessenIndex k(cad.get(), 1, 1);
  const Filled f = FillAll(k);
  ASSERT_EQ(k.ToDemMode(), 1);
  EXPECT_EQ(k.ToDemMode(), 1);  // once only
  const Bytes want[8] = {
      B().u32(10).u32(f.ln).u32(20).u32(1),
      B().u32(10).u32(f.arc).u32(20).u32(2).f64(12.5).u32(0xFFFFFFFF),
      B().u32(10).u32(f.lh).u32(30).f64(4.5),
      B().u32(10).u32(f.ah).u32(30).f64(7.0).u32(1).f64(2.0),
      B().u32(10).u32(f.sui).u32(40).u32(50).u32(1),
      B().u32(10).u32(f.dir).u32(2).f64(1.5).f64(8.0),
      B().u32(10).u32(f.poly).u32(60).u32(1).u32(2).f64(0).f64(0).f64(1.25).f64(1).f64(0.5).f64(1.25),
      B().u32(10).u32(f.clth).u32(70).u32(2).raw(ClthBytes(Clth(20.0))),
  };
  // 68 is 20 bytes plus two points of 24, and 97 is 16 bytes plus the 81 of a stored clothoid. As
  // plain numbers they catch a change of STORE_SIZE, which want would simply follow.
  const size_t sizes[8] = {16, 28, 20, 32, 20, 28, 68, 97};
  DEMEXTROOT root(CadDem());
  for (int kind = 0; kind < 8; kind++) {
    const ULONG sec = k.GetSectionNo(kind);
    ASSERT_NE(sec, 0xFFFFFFFFu);
    DEMEXT s(CadDem(), sec);
    EXPECT_EQ(s.GetParentNo(), (ULONG)DEM_EXTROOTNO);
    ExtImage si = ImageOf(CadDem(), sec);
    EXPECT_EQ(si.code, 1010u + 2 * kind);
    EXPECT_EQ(si.sys, 4);
    EXPECT_TRUE(si.data.empty());
    std::vector<ULONG> recs = Children(CadDem(), sec);
    ASSERT_EQ(recs.size(), 1u) << kind;
    ExtImage ri = ImageOf(CadDem(), recs[0]);
    EXPECT_EQ(ri.code, 1011u + 2 * kind);
    EXPECT_EQ(ri.sys, 4);
    EXPECT_EQ(ri.data.size(), sizes[kind]) << kind;
    EXPECT_EQ(ri.data, want[kind]) << kind;
  }
  // a line added afterwards gets its record object at once
  const ULONG i = k.GetLnIndex(1, 2, T2);
  std::vector<ULONG> recs = Children(CadDem(), k.GetSectionNo(0));
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_EQ(ImageOf(CadDem(), recs[1]).data, (Bytes)B().u32(1).u32(i).u32(2).u32(2));
}

// The switch is all or nothing: when the model refuses, every section number must be 0xFFFFFFFF
// and no top-level object may stay behind, while the lines in memory can still be found.
TEST_F(Kessen, ToDemModeRefusedByTheModelLeavesNoSection) {
  TestCadDoc small;
  ASSERT_TRUE(small.NewModel(6));
  CKessenIndex k(&small, 1, 1);
  FillAll(k);
  EXPECT_EQ(k.ToDemMode(), 0);
  for (int kind = 0; kind < 8; kind++) EXPECT_EQ(k.GetSectionNo(kind), 0xFFFFFFFFu);
  EXPECT_TRUE(TopObjects(small.GetDem(), DEM_NONE).empty());
  EXPECT_EQ(k.GetLastIndex(), 8u);  // the index in memory is untouched
  EXPECT_NE(k.SrchLnIndex(10, 20), 0xFFFFFFFFu);
}

TEST_F(Kessen, ReloadedFromTheModelInACompoundFile) {
  CKessenIndex k(cad.get(), 2, 0x0002);
  const Filled f = FillAll(k);
  ASSERT_EQ(k.ToDemMode(), 1);
  const ULONG late = k.GetLnIndex(300, 301, T1);
  const Bytes file = SaveModel(CadDem());

  TestCadDoc again;
  ASSERT_TRUE(LoadModel(again, file));
  CKessenIndex r(&again, 2, 0x0002);
  DEMEXTROOT root(again.GetDem());
  DEMEXT sec(again.GetDem());
  while (root.GetNextExt(sec)) {
    // The section is announced first, which is how r learns the section numbers checked below;
    // ActivateObj(rec, 1) then puts each record back into memory under its key.
    r.SetLoadDemExtNo(&sec);
    for (ULONG rec : Children(again.GetDem(), sec.GetNo())) ASSERT_EQ(r.ActivateObj(rec, 1), 1);
  }
  for (int kind = 0; kind < 8; kind++) EXPECT_NE(r.GetSectionNo(kind), 0xFFFFFFFFu);
  EXPECT_EQ(r.GetLastIndex(), late);  // raised above every loaded index
  EXPECT_EQ(r.SrchLnIndex(10, 20), f.ln);
  EXPECT_EQ(r.SrchArcIndex(10, 20, 12.5, -1), f.arc);
  EXPECT_EQ(r.SrchPolyLnIndex(10, 60), f.poly);
  KESSEN_INFODATA c;
  ASSERT_EQ(r.GetKessenInfo(f.clth, c), 1);
  EXPECT_EQ(c.clth, Clth(20.0));
  EXPECT_EQ(r.SrchLnIndex(300, 301), late);
  // Numbering resumes above the highest loaded index, 17, so no loaded index is given out twice.
  EXPECT_GT(r.GetLnIndex(1, 2, T1), late);

  // objects that are no record, or too short, are refused
  EXPECT_EQ(r.ActivateObj(r.GetSectionNo(0), 1), 0);
  DEMEXT shortRec(again.GetDem(), DEM_NONE, r.GetSectionNo(6));
  // The record carries the polyline code 1023 and a complete 20-byte head, so what makes
  // ActivateObj refuse it is the count: five points need 20 + 5 * 24 = 140 bytes.
  Bytes b = B().u32(1).u32(2).u32(3).u32(4).u32(5);  // a polyline of five points in 20 bytes
  ASSERT_TRUE(shortRec.SetData(DEMEXT_HEAD{20, 4, 1023}, b.data(), 20) && shortRec.Append());
  EXPECT_EQ(r.ActivateObj(&shortRec, 1), 0);
  EXPECT_EQ(r.ActivateObj((ULONG)0xFFFFFFFF, 1), 0);
}

TEST_F(Kessen, UndoAndRedoThroughActivateObj) {
  CKessenIndex k(cad.get(), 1, 1);
  ASSERT_EQ(k.ToDemMode(), 1);
  Router router(CadDem());
  router.SetIndex(&k);
  // Drops the undo data left by ToDemMode, so that the step closed below holds the arc alone.
  // UndoStep with a name closes a step; without one it takes the step back.
  CadDem()->ClearUndo();
  const ULONG i = k.GetArcIndex(1, 2, T1, 5.0, 1);
  CadDem()->UndoStep("arc");
  EXPECT_GE(CadDem()->UndoStep(), 0);
  EXPECT_EQ(k.SrchArcIndex(1, 2, 5.0, 1), 0xFFFFFFFFu);
  EXPECT_GE(CadDem()->RedoStep(), 0);
  EXPECT_EQ(k.SrchArcIndex(1, 2, 5.0, 1), i);

  // undoing one record removes every record of its key that matches it, duplicates too
  DEMEXT dup(CadDem(), Children(CadDem(), k.GetSectionNo(1))[0]);
  // Activating a record does not look for an equal one, so key 1 now holds the same arc twice. The
  // single removal below takes both, and the emptied key leaves the map, hence the null from Find.
  ASSERT_EQ(k.ActivateObj(&dup, 1), 1);
  ASSERT_EQ(k.KindMap<1>().Find(1)->GetCount(), 2);
  ASSERT_EQ(k.ActivateObj(&dup, 0), 1);
  EXPECT_EQ(k.KindMap<1>().Find(1), nullptr);
  EXPECT_EQ(k.ActivateObj(&dup, 0), 0);  // the key has no records left
}

TEST_F(Kessen, StreamByteForByteAndBack) {
  CKessenIndex k(cad.get(), 1, 1);
  ASSERT_EQ(k.GetLnIndex(7, 3, T2), 1u);
  ASSERT_EQ(k.GetLnIndex(3, 9, T1), 2u);
  ASSERT_EQ(k.GetPolyLnIndex(5, 6, T1, Poly(1)), 3u);
  MemStream s;
  ASSERT_EQ(k.WriteToStream(s), 1);
  const Bytes want = B().u32(3)
                         .u32(1)
                         .u32(3)
                         .u32(2)
                         .u32(1)
                         .u32(7)
                         .u32(2)
                         .u32(2)
                         .u32(9)
                         .u32(1)  // kind 0: key 3, two
                         .u32(0)
                         .u32(0)
                         .u32(0)
                         .u32(0)
                         .u32(0)
                         .u32(1)
                         .u32(5)
                         .u32(1)
                         .u32(3)
                         .u32(6)
                         .u32(1)
                         .u32(1)
                         .f64(0)
                         .f64(0)
                         .f64(1.25)
                         .u32(0);
  EXPECT_EQ(s.All(), want);

  CKessenIndex r(cad.get(), 1, 1);
  ASSERT_EQ(r.ReadFromStream(s), 1);
  EXPECT_EQ(r.GetLastIndex(), 3u);
  EXPECT_EQ(r.SrchLnIndex(7, 3), 1u);
  EXPECT_EQ(r.SrchLnIndex(9, 3), 2u);
  KESSEN_INFODATA p;
  ASSERT_EQ(r.GetKessenInfo(3, p), 1);
  EXPECT_EQ(p.poly, Poly(1));
  EXPECT_EQ(r.GetLnIndex(1, 2, T1), 4u);

  // the full round trip of every kind
  CKessenIndex all(cad.get(), 1, 1);
  FillAll(all);
  MemStream s2;
  ASSERT_EQ(all.WriteToStream(s2), 1);
  s2.Rewind();
  CKessenIndex back(cad.get(), 1, 1);
  ASSERT_EQ(back.ReadFromStream(s2), 1);
  MemStream s3;
  ASSERT_EQ(back.WriteToStream(s3), 1);
  EXPECT_EQ(s3.All(), s2.All());
}

// A count that promises more than the bytes left gives 0. A key count of 0xFFFFFFFF reads as -1
// and means no keys, so that row succeeds. The point count row passes six empty kinds and then
// meets one polyline that claims 0x00FFFFFF points with no bytes behind them.
TEST_F(Kessen, StreamReadFailures) {
  struct Case {
    const char* what;
    Bytes bytes;
    int result;
  } cases[] = {
      {"empty", {}, 0},
      {"short last index", B().u16(1), 0},
      {"no keys at all", B().u32(5).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0), 1},
      {"negative key counts", B().u32(5).u32(0xFFFFFFFF).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0), 1},
      {"key count past the end", B().u32(5).u32(0x7FFFFFFF).u32(1), 0},
      {"record count past the end", B().u32(5).u32(1).u32(3).u32(60000).u32(1).u32(2).u32(3), 0},
      {"more records than a key holds", B().u32(5).u32(1).u32(3).u32(70000), 0},
      {"point count past the end",
       B().u32(5).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(1).u32(1).u32(1).u32(1).u32(2).u32(0).u32(0x00FFFFFF),
       0},
      {"truncated kinds", B().u32(5).u32(0).u32(0), 0},
  };
  for (const Case& c : cases) {
    MemStream s(c.bytes);
    CKessenIndex k(cad.get(), 1, 1);
    EXPECT_EQ(k.ReadFromStream(s), c.result) << c.what;
  }
}

TEST_F(Kessen, CopiesOwnTheirRecords) {
  auto* a = new CKessenIndex(cad.get(), 1, 1);
  FillAll(*a);
  // b comes from the copy constructor and c from assignment over an existing index, so both ways
  // of copying are covered. Were records shared, the look-ups after the delete would read freed
  // memory.
  CKessenIndex b(*a);
  CKessenIndex c(cad.get(), 1, 1);
  c = *a;
  a->GetLnIndex(500, 501, T1);
  delete a;
  EXPECT_EQ(b.SrchLnIndex(500, 501), 0xFFFFFFFFu);
  EXPECT_EQ(b.SrchLnIndex(10, 20), 1u);
  EXPECT_EQ(c.SrchPolyLnIndex(10, 60), 7u);
  EXPECT_EQ(c.GetLastIndex(), 8u);
}
