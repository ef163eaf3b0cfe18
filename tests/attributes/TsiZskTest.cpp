// The Tsi conditions of a drawing style: the records, the layout under every schema of
// the load table, loading anew, equality and copy.
#include <gtest/gtest.h>

#include <cmath>

#include "attributes/TsiZsk.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

std::string Name(unsigned i) { return "T" + std::to_string(i); }

// Builds record i with numbers that can be told apart: i = 4 gives the parameters 40 to 43, the
// name T4 and key 4. A type with a key array gets i in its first key and 100 + i in its last, and
// the keys between stay unset. The branch is picked at compile time, so a type need not have both
// members.
template <class R>
R Rec(unsigned i) {
  R r;
  r.Head.CondParam1 = 10 * i;
  r.Head.CondParam2 = 10 * i + 1;
  r.Head.CondParam3 = 10 * i + 2;
  r.Head.CondParam4 = 10 * i + 3;
  r.Head.CondName = Name(i).c_str();
  if constexpr (requires { r.CondKey; }) r.CondKey = WORD(i);
  else r.CondKeys[0] = WORD(i), r.CondKeys[15] = WORD(100 + i);
  return r;
}

FACEZSK_PAINT_ITEM OddItem() {
  FACEZSK_PAINT_ITEM it;
  it.Code = 11, it.Color = 12, it.Pattern = 13;
  it.Paint.Value = 14, it.Paint.Rate = 50.0;
  it.Hatch.Value = 15, it.Hatch.LineCount = 2;
  it.Hatch.BasePoint[1] = {1.5, 2.5};
  it.Hatch.Pitch[1] = 6.0, it.Hatch.Angle[1] = 0.5, it.Hatch.LineColor[1] = 3, it.Hatch.Extra2[3] = 4;
  it.LayerNo = 16;
  return it;
}

// OddItem() as stored. The hatch arrays are written line by line, not array by array: base point,
// pitch, angle, then three bytes, 35 bytes a line. All four lines are there though LineCount is 2,
// so the item takes 22 + 140 + 2 = 164 bytes.
Bytes OddItemBytes() {
  B b;
  b.u16(11).u8(12).u8(13).u32(14).f64(50.0).u16(15).u32(2);
  b.f64(0).f64(0).f64(5.0).f64(0).u8(0).u8(0).u8(0);
  b.f64(1.5).f64(2.5).f64(6.0).f64(0.5).u8(3).u8(0).u8(0);
  b.f64(0).f64(0).f64(5.0).f64(0).u8(0).u8(0).u8(0);
  b.f64(0).f64(0).f64(5.0).f64(0).u8(0).u8(0).u8(4);
  return b.u16(16);
}

// One record in every array (record i of item i), the sizes and face values off their
// defaults.
TsiZsk Filled() {
  // The numbers follow the member order; 9 falls to the sizes and is free for the extra records of
  // the equality test. A record loaded into the wrong array would carry the wrong number.
  TsiZsk z;
  z.PntZskConds.Add(Rec<TsiPntZskCond>(1));
  z.PntZskConds2.Add(Rec<TsiPntZskCond>(2));
  z.FaceFceConds.Add(Rec<TsiFaceFceCond>(3));
  z.FaceLnConds.Add(Rec<TsiFaceLnCond>(4));
  TsiFacePaintCond paint = Rec<TsiFacePaintCond>(5);
  paint.PaintVal1 = 55;
  paint.PaintItem = OddItem();
  z.FacePaintConds.Add(paint);
  z.FaceHenConds.Add(Rec<TsiFaceHenCond>(6));
  TsiWakuStrZskCond str = Rec<TsiWakuStrZskCond>(7);
  str.StrVal = 17;
  z.WakuStrZskConds.Add(str);
  z.WakuLineZskConds.Add(Rec<TsiWakuLineZskCond>(8));
  z.ZskVal1 = 1.5, z.ZskVal2 = 2.5, z.ZskVal3 = 3.5, z.ZskVal4 = 4.5, z.ZskVal5 = 5.5, z.ZskVal6 = 6.5;
  z.FaceFceCcConds.Add(Rec<TsiFaceFceCcCond>(10));
  z.FaceLnCcConds.Add(Rec<TsiFaceLnCcCond>(11));
  z.FaceZskInf.InfByte1 = 7, z.FaceZskInf.InfByte2 = 8, z.FaceZskInf.InfByte3 = 9;
  z.FaceZskInf.InfVal1 = 4.5, z.FaceZskInf.InfVal2 = 5.5, z.FaceZskInf.InfVal3 = 6.5;
  return z;
}

Bytes Head(unsigned i) { return CondHead(10 * i, 1, Name(i)); }
Bytes Keyed(unsigned i, const Bytes& set) { return B().raw(Head(i)).u16(i).raw(set); }

// From 180 on there are sixteen keys: for i = 1 they are 1, fourteen unset ones and 101. At 179
// there is one key, before that none.
Bytes PntRec(unsigned i, unsigned s) {
  B b;
  b.raw(Head(i));
  if (s >= 180) b.raw(CondKeys(15, i)).u16(100 + i);
  else if (s == 179) b.u16(i);
  return b.raw(DefaultTsiPointZsk());
}

// Filled() in the layout of schema s.
Bytes FilledArchive(unsigned s) {
  B b;
  // Nothing at all is stored below 179, not even counts, so such a load must consume 0 bytes.
  if (s < 179) return b;
  b.u32(1).raw(PntRec(1, s));
  if (s >= 186) b.u32(1).raw(PntRec(2, s));
  b.u32(1).raw(Keyed(3, DefaultTsiFaceZsk()));
  b.u32(1).raw(Keyed(4, DefaultTsiLineZsk()));
  b.u32(1).raw(Head(5)).u16(5).u32(55).raw(OddItemBytes());
  if (s >= 180) b.u32(1).raw(Keyed(6, DefaultTsiHenZsk()));
  b.u32(1).raw(Head(7)).u16(7);
  if (s >= 186) b.u16(17);
  b.raw(DefaultTsiFaceZsk());
  b.u32(1).raw(Keyed(8, DefaultTsiLineZsk()));
  // Before 186 a single double stands in the place of the six sizes.
  if (s >= 186) b.f64(1.5).f64(2.5).f64(3.5).f64(4.5).f64(5.5).f64(6.5);
  else b.f64(4.0);
  if (s < 180) return b;
  b.u32(1).raw(Keyed(10, DefaultCskFaceZsk()));
  b.u32(1).raw(Keyed(11, DefaultCskLineZsk()));
  return b.u8(7).u8(8).u8(9).f64(4.5).f64(5.5).f64(6.5);
}

// What a default object stores: eight counts, six sizes, the two cadastral counts and the face
// values, 32 + 48 + 8 + 27 = 115 bytes.
Bytes EmptyArchive() {
  B b;
  for (int i = 0; i < 8; i++) b.u32(0);
  b.f64(23.5).f64(35.0).f64(23.5).f64(35.0).f64(23.5).f64(35.0).u32(0).u32(0);
  return b.u8(1).u8(2).u8(2).f64(1.0).f64(3.0).f64(3.0);
}

// The ten counts in member order, one decimal digit each.
long long Counts(const TsiZsk& z) {
  const INT_PTR c[] = {z.PntZskConds.GetSize(),     z.PntZskConds2.GetSize(),     z.FaceFceConds.GetSize(),
                       z.FaceLnConds.GetSize(),     z.FacePaintConds.GetSize(),   z.FaceHenConds.GetSize(),
                       z.WakuStrZskConds.GetSize(), z.WakuLineZskConds.GetSize(), z.FaceFceCcConds.GetSize(),
                       z.FaceLnCcConds.GetSize()};
  // Schema 179 gives 1011101100: the second point array, FaceHenConds and the last two arrays are
  // empty. A count above 9 would carry into the digit to its left.
  long long n = 0;
  for (INT_PTR v : c) n = n * 10 + v;
  return n;
}

}  // namespace

TEST(TsiZsk, StoredLayouts) {
  TsiZsk empty;
  const Bytes e = Store([&](CArchive& ar) { empty.Serialize(ar, 0); });
  EXPECT_EQ(e, EmptyArchive());
  EXPECT_EQ(e.size(), size_t(TsiZsk::EmptyArchiveSize));

  TsiZsk filled = Filled();
  // The schema argument plays no part in storing: with 120 given, the layout is still that of 189.
  EXPECT_EQ(Store([&](CArchive& ar) { filled.Serialize(ar, 120); }), FilledArchive(189));
}

TEST(TsiZsk, LoadTable) {
  // The rows stand on both sides of each layout change: 178/179, 179/180 and 185/186. Where the
  // layout has one double, 4.0, it lands in ZskVal1 and ZskVal2, while ZskVal3 and ZskVal6 become
  // 3.0 and 0.0 instead of the 23.5 and 35.0 of a fresh object.
  struct Row {
    unsigned schema;
    long long counts;
    WORD lastKey;
    WORD strVal;
    double val1, val3, val6;
    BYTE infByte1;
  } rows[] = {
      {0, 0, 0, 0, 23.5, 23.5, 35.0, 1},
      {178, 0, 0, 0, 23.5, 23.5, 35.0, 1},
      {179, 1011101100, 0xFFFE, 0, 4.0, 3.0, 0.0, 1},
      {180, 1011111111, 101, 0, 4.0, 3.0, 0.0, 7},
      {185, 1011111111, 101, 0, 4.0, 3.0, 0.0, 7},
      {186, 1111111111, 101, 17, 1.5, 3.5, 6.5, 7},
      {189, 1111111111, 101, 17, 1.5, 3.5, 6.5, 7},
      {200, 1111111111, 101, 17, 1.5, 3.5, 6.5, 7},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.schema);
    const Bytes in = FilledArchive(r.schema);
    // Starting from a full object shows that arrays the layout lacks are emptied, not kept.
    TsiZsk z = Filled();
    // The four extra bytes must stay unread; a loader that took one count or value too many would
    // consume more than in.size().
    ASSERT_EQ(Load(B().raw(in).u32(0xDEADBEEF), [&](CArchive& ar) { z.Serialize(ar, r.schema); }), (long)in.size());
    EXPECT_EQ(Counts(z), r.counts);
    if (r.counts) {
      EXPECT_EQ(z.PntZskConds[0].CondKeys[0], 1);
      EXPECT_EQ(z.PntZskConds[0].CondKeys[15], r.lastKey);
      EXPECT_EQ(z.PntZskConds[0].CondKeys[1], 0xFFFE);
      EXPECT_EQ(z.WakuStrZskConds[0].StrVal, r.strVal);
      EXPECT_TRUE(z.FacePaintConds[0] == Filled().FacePaintConds[0]);
      EXPECT_TRUE(z.WakuLineZskConds[0] == Rec<TsiWakuLineZskCond>(8));
    }
    EXPECT_EQ(z.ZskVal1, r.val1);
    EXPECT_EQ(z.ZskVal2, r.schema >= 186 ? 2.5 : r.schema >= 179 ? 4.0 : 35.0);
    EXPECT_EQ(z.ZskVal3, r.val3);
    EXPECT_EQ(z.ZskVal6, r.val6);
    EXPECT_EQ(z.FaceZskInf.InfByte1, r.infByte1);
    EXPECT_EQ(z.FaceZskInf.InfVal3, r.infByte1 == 7 ? 6.5 : 3.0);
  }

  // The point record alone: no key below 179, the first at 179, all from 180 on.
  for (unsigned s : {178u, 179u, 180u}) {
    SCOPED_TRACE(s);
    // FilledArchive() holds no records below 179, so the form without keys is reached only by
    // loading a record directly.
    TsiPntZskCond rec;
    const Bytes in = PntRec(1, s);
    ASSERT_EQ(Load(in, [&](CArchive& ar) { rec.Serialize(ar, s); }), (long)in.size());
    EXPECT_EQ(rec.CondKeys[0], s >= 179 ? 1 : 0xFFFE);
    EXPECT_EQ(rec.CondKeys[15], s >= 180 ? 101 : 0xFFFE);
    EXPECT_TRUE(rec.Head == Rec<TsiPntZskCond>(1).Head);
  }
}

TEST(TsiZsk, OldArchivesStoreWholeAndLoadBackEqual) {
  for (unsigned s : {178u, 179u, 183u, 189u}) {
    SCOPED_TRACE(s);
    TsiZsk old;
    // Zero is allowed because the archive at 178 is empty; -1 would mean an exception.
    ASSERT_GE(Load(FilledArchive(s), [&](CArchive& ar) { old.Serialize(ar, s); }), 0);
    // Whatever s is passed, the store writes the current layout, so the result is loaded as 189.
    const Bytes again = Store([&](CArchive& ar) { old.Serialize(ar, s); });
    EXPECT_GE(again.size(), size_t(TsiZsk::EmptyArchiveSize));
    TsiZsk back;
    ASSERT_EQ(Load(again, [&](CArchive& ar) { back.Serialize(ar, 189); }), (long)again.size());
    EXPECT_TRUE(back == old);
  }
  TsiZsk z;
  ASSERT_GT(Load(FilledArchive(189), [&](CArchive& ar) { z.Serialize(ar, 189); }), 0);
  EXPECT_TRUE(z == Filled());
}

TEST(TsiZsk, CountsAreNotTrusted) {
  Bytes e = EmptyArchive();
  // Bytes 4 to 7 become 0x80808080. The count is taken as no records, and the rest of the archive
  // is still read to its end.
  e[4] = e[5] = e[6] = e[7] = 0x80;  // the second point array: a negative count
  TsiZsk z = Filled();
  ASSERT_EQ(Load(e, [&](CArchive& ar) { z.Serialize(ar, 189); }), (long)e.size());
  EXPECT_TRUE(z == TsiZsk());

  // A huge count over a short archive: the records completed stay, later arrays are empty.
  B b;
  // After two empty point arrays comes one whole record and only the header of a second, which
  // must not be kept. The later arrays must be empty although Filled() gave each a record and the
  // data ends before them.
  b.u32(0).u32(0).u32(0x7FFFFFFF).raw(Keyed(3, DefaultTsiFaceZsk())).raw(Head(3));
  TsiZsk big = Filled();
  EXPECT_EQ(Load(b, [&](CArchive& ar) { big.Serialize(ar, 189); }), -1);
  ASSERT_EQ(big.FaceFceConds.GetSize(), 1);
  EXPECT_TRUE(big.FaceFceConds[0] == Rec<TsiFaceFceCond>(3));
  EXPECT_EQ(big.FaceLnConds.GetSize(), 0);
  EXPECT_EQ(big.FaceLnCcConds.GetSize(), 0);
}

TEST(TsiZsk, EqualityAndCopy) {
  const TsiZsk a = Filled();
  EXPECT_TRUE(a == TsiZsk(a));

  TsiZsk two = a;
  two.FaceHenConds.Add(Rec<TsiFaceHenCond>(9));
  TsiZsk swapped = a;
  // Both objects now hold records 6 and 9, but in opposite order, so this pair checks that order
  // counts in equality.
  swapped.FaceHenConds.InsertAt(0, Rec<TsiFaceHenCond>(9));
  EXPECT_TRUE(two != a);
  EXPECT_TRUE(two != swapped);

  using Change = void (*)(TsiZsk&);
  struct Row {
    const char* what;
    Change change;
  } rows[] = {
      {"name case", [](TsiZsk& z) { z.FaceLnConds[0].Head.CondName = "t4"; }},
      {"header word", [](TsiZsk& z) { z.FaceFceCcConds[0].Head.CondParam2 = 0; }},
      {"point key", [](TsiZsk& z) { z.PntZskConds2[0].CondKeys[7] = 0; }},
      {"frame key", [](TsiZsk& z) { z.WakuLineZskConds[0].CondKey = 0; }},
      {"text value", [](TsiZsk& z) { z.WakuStrZskConds[0].StrVal = 0; }},
      {"point set", [](TsiZsk& z) { z.PntZskConds[0].Zsk.PointVal(0); }},
      {"cadastral line", [](TsiZsk& z) { z.FaceLnCcConds[0].Zsk.Get_pHen()->Color(1); }},
      {"paint value", [](TsiZsk& z) { z.FacePaintConds[0].PaintVal1 = 0; }},
      {"paint item", [](TsiZsk& z) { z.FacePaintConds[0].PaintItem.Hatch.BasePoint[1].y = 0; }},
      {"size", [](TsiZsk& z) { z.ZskVal6 = 0; }},
      {"size NaN", [](TsiZsk& z) { z.ZskVal2 = std::nan(""); }},
      {"face values", [](TsiZsk& z) { z.FaceZskInf.InfByte2 = 0; }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TsiZsk b = a;
    r.change(b);
    EXPECT_TRUE(b != a);
  }

  // Copy into a fuller object leaves exactly the source's records.
  TsiZsk fuller = two;
  fuller.PntZskConds.Add(Rec<TsiPntZskCond>(3));
  // The target holds two records in FaceHenConds and two in PntZskConds, so a Copy that appended,
  // or overwrote without shrinking, would leave too many.
  fuller.Copy(a);
  EXPECT_TRUE(fuller == a);
  EXPECT_EQ(fuller.FaceHenConds.GetSize(), 1);
  EXPECT_EQ(fuller.PntZskConds.GetSize(), 1);

  // Loading twice leaves the second load's records only; Init empties.
  TsiZsk z;
  ASSERT_GT(Load(FilledArchive(189), [&](CArchive& ar) { z.Serialize(ar, 189); }), 0);
  ASSERT_GT(Load(FilledArchive(189), [&](CArchive& ar) { z.Serialize(ar, 189); }), 0);
  EXPECT_TRUE(z == a);
  z.Init();
  EXPECT_TRUE(z == TsiZsk());
  // The text frame record starts with key 0, unlike the 0xFFFE of the face record.
  EXPECT_EQ(TsiWakuStrZskCond().CondKey, 0);
  EXPECT_EQ(TsiFaceFceCond().CondKey, 0xFFFE);
}
