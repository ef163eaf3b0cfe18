/*
 * Tests the attribute set that holds a point table, a line table and one variation set. Init fills
 * the tables with the kinds a figure uses, and Serialize then stores or loads all three parts.
 * Loading takes a different path by schema: old archives hold sets by position without kinds,
 * current ones hold counted pairs of kind and set, and a schema of 200 reads nothing. Expected
 * archives are built by hand with B, and the byte count returned by Load is compared with their
 * size to show that reading stopped exactly at the end.
 */
#include <gtest/gtest.h>

#include <vector>

#include "attributes/CGpsZsk.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

// A line set told apart by the colour of its own line condition.
Bytes LineZskColoured(unsigned color) {
  Bytes b = DefaultLineZsk();
  // The line condition is the tail of the set, and its first colour byte lies 40 bytes in, after
  // two 4-byte integers and four doubles.
  b[b.size() - DefaultLnAttr().size() + 40] = uint8_t(color);
  return b;
}

// A line condition with the arrow the variation figures draw.
Bytes HendoLnAttr() {
  Bytes b = DefaultLnAttr();
  // The arrow is the last 12 bytes, a 4-byte kind and an 8-byte size; they are cut off and
  // replaced by kind 8 and size 2.0.
  b.resize(b.size() - 12);
  return B().raw(b).i32(8).f64(2.0);
}

// The 16-bit 1 between the two conditions is the default scale.
Bytes DefaultHendo() { return B().raw(DefaultLnAttr()).u16(1).raw(DefaultCadJknStr()); }

template <class Tbl>
std::vector<int> Kinds(const Tbl& t) {
  std::vector<int> k;
  for (int i = 0; i < t.Count(); i++) k.push_back(int(t.Get(i).Kind));
  return k;
}

const std::vector<int> k1to8 = {1, 2, 3, 4, 5, 6, 7, 8};
const std::vector<int> k1to12 = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

}  // namespace

TEST(CGpsZsk, InitByFigureKind) {
  // Figure 16777216 has kind 13 where the others have 4, and stops at 9. The four variation
  // figures share one short set of kinds in an order that is not ascending, and a figure outside
  // the list gets empty tables.
  struct Row {
    uint32_t figure;
    std::vector<int> points, lines;
    bool arrow;
  } rows[] = {
      {2048, k1to8, k1to12, false},
      {8388608, k1to8, k1to12, false},
      {16777216, k1to8, {1, 2, 3, 13, 5, 6, 7, 8, 9}, false},
      {33554432, {9, 4, 10}, {1, 2, 14}, true},
      {67108864, {9, 4, 10}, {1, 2, 14}, true},
      {134217728, {9, 4, 10}, {1, 2, 14}, true},
      {268435456, {9, 4, 10}, {1, 2, 14}, true},
      {1, {}, {}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.figure);
    CGpsZsk g;
    g.GetPointZskPtr()->SetCurIndex(0);
    g.Init(SVY_ZKSBT_TYPE(r.figure));
    EXPECT_EQ(Kinds(g.GetPointZsk()), r.points);
    EXPECT_EQ(Kinds(g.GetLineZsk()), r.lines);
    // Init names a mark file for its points, unlike a plain default point set, whose name is
    // empty; the legacy test relies on that difference for its unstored slots.
    for (int i = 0; i < g.GetPointZsk().Count(); i++)
      EXPECT_EQ(g.GetPointZsk().Get(i).Zsk.Get_Mark().MarkFileName(), CString("Plot3")) << i;
    for (int i = 0; i < g.GetLineZsk().Count(); i++) EXPECT_TRUE(g.GetLineZsk().Get(i).Zsk == SvyLineZsk());
    const ARROWLNINFO arrow = g.GetHendoZsk().GetLnJkn().ArrowLnInfo();
    if (r.arrow) {
      EXPECT_EQ(arrow.ArrowKind, 8);
      EXPECT_EQ(arrow.ArrowSize, 2.0);
    } else {
      // Only the variation figures change the variation set; for the rest it must equal a fresh
      // one.
      EXPECT_TRUE(g.GetHendoZsk() == CGpsHendoZsk());
    }
  }
}

TEST(CGpsZsk, StoredTablesAndVariationSet) {
  CGpsZsk g;
  // Empty tables still write their zero counts, and the variation set follows without a count of
  // its own.
  EXPECT_EQ(Store([&](CArchive& ar) { g.Serialize(ar, 189); }), B().u32(0).u32(0).raw(DefaultHendo()).bytes());

  g.Init(SVY_ZKSBT_HENDO_H);
  g.GetHendoZskPtr()->SetScale(500);
  B want;
  // Each table is a 32-bit count followed by kind and set pairs in table order, so the points come
  // out as 9, 4, 10 and are not sorted.
  want.u32(3);
  for (unsigned k : {9u, 4u, 10u}) want.u32(k).raw(DefaultPointZsk("Plot3"));
  want.u32(3);
  for (unsigned k : {1u, 2u, 14u}) want.u32(k).raw(DefaultLineZsk());
  want.raw(HendoLnAttr()).u16(500).raw(DefaultCadJknStr());
  const Bytes got = Store([&](CArchive& ar) { g.Serialize(ar, 189); });
  EXPECT_EQ(got, want.bytes());

  CGpsZsk back;
  ASSERT_EQ(Load(got, [&](CArchive& ar) { back.Serialize(ar, 189); }), (long)got.size());
  EXPECT_TRUE(back == g);
  EXPECT_EQ(back.GetHendoZsk().GetScale(), 500);
}

TEST(CGpsZsk, LegacyTablesBySchemaAndVersion) {
  // The slots are table positions that the archive holds for each block version. Point version 181
  // lacks slot 1 and 182 has all eight. Line version 182 stops after slot 7, 183 and 184 add 9 to
  // 11, and 185 also has slot 8. Schemas 160 and 169 have no block at all.
  struct Row {
    unsigned schema;
    int pointV, lineV;  // 0: no legacy block
    std::vector<int> pointSlots, lineSlots;
  } rows[] = {
      {160, 0, 0, {}, {}},
      {169, 0, 0, {}, {}},
      {186, 181, 182, {0, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
      {186, 182, 183, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}},
      {170, 181, 184, {0, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11}},
      {186, 182, 185, {0, 1, 2, 3, 4, 5, 6, 7}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.schema << " " << r.pointV << " " << r.lineV);
    B in;
    if (r.pointV) {
      // A block is a 16-bit version and then bare sets: no count and no kinds, so the version
      // alone tells the reader how many sets follow and where they go.
      in.u16(r.pointV);
      for (int s : r.pointSlots) in.raw(DefaultPointZsk("P" + std::to_string(s)));
      in.u16(r.lineV);
      // The colour is slot plus one, so even slot 0 stores 1 and cannot be mistaken for the
      // default colour 0.
      for (int s : r.lineSlots) in.raw(LineZskColoured(s + 1));
    }
    // The variation set is not in archives this old.
    CGpsZsk g;
    // Starts with three points, three lines and an arrowed variation set, so the load has to
    // replace all of it to pass.
    g.Init(SVY_ZKSBT_HENDO_H);
    ASSERT_EQ(Load(in, [&](CArchive& ar) { g.Serialize(ar, r.schema); }), (long)in.size());
    // The tables come out full whatever was stored: an unstored slot still gets its kind, with a
    // default set.
    EXPECT_EQ(Kinds(g.GetPointZsk()), k1to8);
    EXPECT_EQ(Kinds(g.GetLineZsk()), k1to12);
    for (int i = 0; i < 8; i++) {
      const bool stored = std::find(r.pointSlots.begin(), r.pointSlots.end(), i) != r.pointSlots.end();
      const CString want = stored ? CString(("P" + std::to_string(i)).c_str()) : CString();
      EXPECT_EQ(g.GetPointZsk().Get(i).Zsk.Get_Mark().MarkFileName(), want) << i;
    }
    for (int i = 0; i < 12; i++) {
      const bool stored = std::find(r.lineSlots.begin(), r.lineSlots.end(), i) != r.lineSlots.end();
      EXPECT_EQ(g.GetLineZsk().Get(i).Zsk.Get_Attr().Color(), stored ? i + 1 : 0) << i;
    }
    EXPECT_TRUE(g.GetHendoZsk() == CGpsHendoZsk());
  }
}

TEST(CGpsZsk, CurrentTablesAndFutureSchema) {
  // Kind 3 twice: the first stays, the second is read and dropped, reading goes on.
  B in;
  in.u32(3)
      .u32(3)
      .raw(DefaultPointZsk("FIRST"))
      .u32(3)
      .raw(DefaultPointZsk("SECOND"))
      .u32(5)
      .raw(DefaultPointZsk("FIVE"));
  // A negative line count stands for an empty table, and the variation set after it is still read
  // from the right place.
  in.i32(-2);
  in.raw(HendoLnAttr()).u16(20).raw(DefaultCadJknStr());
  CGpsZsk g;
  ASSERT_EQ(Load(in, [&](CArchive& ar) { g.Serialize(ar, 188); }), (long)in.size());
  EXPECT_EQ(Kinds(g.GetPointZsk()), (std::vector<int>{3, 5}));
  EXPECT_EQ(g.GetPointZsk().Get(0).Zsk.Get_Mark().MarkFileName(), CString("FIRST"));
  EXPECT_EQ(g.GetPointZsk().Get(1).Zsk.Get_Mark().MarkFileName(), CString("FIVE"));
  EXPECT_EQ(g.GetLineZsk().Count(), 0);
  EXPECT_EQ(g.GetHendoZsk().GetScale(), 20);
  EXPECT_EQ(g.GetHendoZsk().GetLnJkn().ArrowLnInfo().ArrowKind, 8);

  CGpsZsk future;
  future.Init(SVY_ZKSBT_GNSS_SEIKA);
  // Nothing is consumed, yet the tables that Init filled are emptied instead of keeping their old
  // entries.
  ASSERT_EQ(Load(Bytes(), [&](CArchive& ar) { future.Serialize(ar, 200); }), 0);
  EXPECT_EQ(future.GetPointZsk().Count(), 0);
  EXPECT_EQ(future.GetLineZsk().Count(), 0);

  // A count beyond the data ends with the archive.
  const Bytes huge = B().i32(0x7FFFFFFF).u32(1).raw(DefaultPointZsk());
  EXPECT_EQ(Load(huge, [&](CArchive& ar) { future.Serialize(ar, 189); }), -1);
}

TEST(CGpsZsk, TableOperations) {
  CGpsLineZskTbl t;
  // The kinds are 1, 2, 3, 13, 5, 6, 7, 8, 9, so 13 sits at index 3 and 4 is absent; the checks
  // below depend on both.
  t.Init(SVY_ZKSBT_TENKEN_FUZU);
  ASSERT_EQ(t.Count(), 9);
  CGpsLineZsk e;
  e.Kind = GPS_LN_ZSK_KND(13);
  e.Zsk.Get_pAttr()->Color(9);
  // A kind may occur once in a table: the second 13 is dropped and the first keeps its colour 0.
  t.Add(e);
  EXPECT_EQ(t.Count(), 9);
  EXPECT_EQ(t.GetByKind(GPS_LN_ZSK_KND(13)).Zsk.Get_Attr().Color(), 0);
  // The answer is presence, 1 or 0, and not a position; kind 13 is at index 3 and still gives 1.
  EXPECT_EQ(t.FindKind(GPS_LN_ZSK_KND(13)), 1);
  EXPECT_EQ(t.FindKind(GPS_LN_ZSK_KND(4)), 0);
  // The indexes just outside 0 to 8. Both give a default entry with kind 0, as does looking up an
  // absent kind.
  for (int bad : {-1, 9}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(int(t.Get(bad).Kind), 0);
    EXPECT_TRUE(t.Get(bad).Zsk == SvyLineZsk());
  }
  EXPECT_EQ(int(t.GetByKind(GPS_LN_ZSK_KND(4)).Kind), 0);

  t.SetCurIndexByKind(GPS_LN_ZSK_KND(13));
  EXPECT_EQ(t.GetCurIndex(), 3);
  EXPECT_EQ(int(t.GetCur().Kind), 13);
  // An index equal to the count and an absent kind are both ignored, so the current index stays at
  // 3.
  t.SetCurIndex(9);
  t.SetCurIndexByKind(GPS_LN_ZSK_KND(4));
  EXPECT_EQ(t.GetCurIndex(), 3);

  SvyLineZsk coloured;
  coloured.Get_pAttr()->Color(7);
  // Setting replaces the attributes and leaves the kind alone. The calls with index 9 and kind 4
  // have no target and must change nothing.
  t.SetByKind(GPS_LN_ZSK_KND(13), coloured);
  t.Set(0, coloured);
  t.Set(9, coloured);
  t.SetByKind(GPS_LN_ZSK_KND(4), coloured);
  EXPECT_EQ(t.Get(3).Zsk.Get_Attr().Color(), 7);
  EXPECT_EQ(int(t.Get(3).Kind), 13);
  EXPECT_EQ(t.Get(0).Zsk.Get_Attr().Color(), 7);
  EXPECT_EQ(t.Get(1).Zsk.Get_Attr().Color(), 0);

  // The current index is copied but takes no part in equality.
  CGpsLineZskTbl copy(t);
  EXPECT_EQ(copy.GetCurIndex(), 3);
  copy.SetCurIndex(0);
  EXPECT_TRUE(copy == t);
  CGpsLineZskTbl longer = t;
  CGpsLineZsk extra;
  extra.Kind = GPS_LN_ZSK_KND(14);
  longer.Add(extra);
  // Compared both ways round, since a comparison that ran over the left table's entries alone
  // would miss the extra one when the shorter table is on the left.
  EXPECT_TRUE(longer != t);
  EXPECT_TRUE(t != longer);
  copy.Set(8, coloured);
  EXPECT_TRUE(copy != t);
}

TEST(CGpsZsk, PartsStayWhereTheyAre) {
  CGpsZsk g;
  // These pointers are kept through Init and assignment, as a caller might keep them, so the parts
  // have to be refilled in place and not allocated anew.
  CGpsPointZskTbl* points = g.GetPointZskPtr();
  CGpsHendoZsk* hendo = g.GetHendoZskPtr();
  g.Init(SVY_ZKSBT_GNSS_KEIKAKU);
  EXPECT_EQ(g.GetPointZskPtr(), points);
  EXPECT_EQ(points->Count(), 8);
  g.Init();
  EXPECT_EQ(g.GetHendoZskPtr(), hendo);
  EXPECT_EQ(points->Count(), 0);

  CGpsZsk other;
  other.Init(SVY_ZKSBT_HENDO_Z);
  g = other;
  EXPECT_EQ(g.GetPointZskPtr(), points);
  EXPECT_TRUE(g == other);
  const CGpsZsk copy(other);
  EXPECT_TRUE(copy == other);
  g.GetLineZskPtr()->Init();
  EXPECT_TRUE(g != other);
  g.SetLineZsk(other.GetLineZsk());
  EXPECT_TRUE(g == other);

  // The scale has a lower limit of 1, so zero is raised to it.
  hendo->SetScale(0);
  EXPECT_EQ(hendo->GetScale(), 1);
  // The pointer taken at the start still changes g after two Init calls and an assignment.
  hendo->SetScale(3);
  EXPECT_TRUE(g != other);
}
