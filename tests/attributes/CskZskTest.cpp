// The cadastral block of a drawing style: its records, its layout under every schema
// gate, loading anew, equality and copy.
#include <gtest/gtest.h>

#include <cmath>

#include "attributes/CskZsk.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

Bytes DefaultCskPoint() { return B().u16(189).u32(1).u32(1).raw(DefaultMark()).raw(DefaultPtName()); }
Bytes DefaultCskKigo() { return B().u16(189).u8(0).raw(DefaultPtName()); }

std::string Name(unsigned i) { return "R" + std::to_string(i); }

// The numbers come from i alone, so a record can be told from its neighbours: Keyed(3) has
// parameters 30 to 33, the name R3 and the first key 3. The other keys stay as the constructor
// left them. Rec must get the same i to give the matching bytes.
template <class R>
R Keyed(unsigned i) {
  R r;
  r.Head.CondParam1 = 10 * i;
  r.Head.CondParam2 = 10 * i + 1;
  r.Head.CondParam3 = 10 * i + 2;
  r.Head.CondParam4 = 10 * i + 3;
  r.Head.CondName = Name(i).c_str();
  r.CondKeys[0] = WORD(i);
  return r;
}

template <class R>
R Single(unsigned i) {
  R r;
  r.Head.CondParam1 = 10 * i;
  r.Head.CondParam2 = 10 * i + 1;
  r.Head.CondParam3 = 10 * i + 2;
  r.Head.CondParam4 = 10 * i + 3;
  r.Head.CondName = Name(i).c_str();
  r.CondKey = WORD(i);
  return r;
}

// One record in every array (record i of item i), single records off their defaults.
CskZsk Filled() {
  CskZsk z;
  z.CskPntZskConds.Add(Keyed<CskPntZskCond>(1));
  z.CskPntKigoConds.Add(Keyed<CskPntKigoCond>(2));
  z.CskFaceFceConds.Add(Keyed<CskFaceFceCond>(3));
  z.CskFaceLnConds.Add(Keyed<CskFaceLnCond>(4));
  z.CskWakuStrZskConds.Add(Single<CskWakuStrZskCond>(5));
  z.CskWakuLineZskConds.Add(Single<CskWakuLineZskCond>(6));
  z.CskWordDouble = {5, 6.5};
  z.CskFaceInf.InfByte1 = 7, z.CskFaceInf.InfByte2 = 8, z.CskFaceInf.InfByte3 = 9;
  z.CskFaceInf.InfVal1 = 4.5, z.CskFaceInf.InfVal2 = 5.5, z.CskFaceInf.InfVal3 = 6.5;
  // The flags are 0 because a default block has 1 in both, so a load that skipped them would show.
  z.CskFlag.Flag = 0;
  z.CskFiveDouble = {0, 7.5, 8.5, 9.5, 10.5, 11.5, 12};
  z.CskTrvFceConds.Add(Keyed<CskTrvFceCond>(9));
  z.CskTrvLnConds.Add(Keyed<CskTrvLnCond>(10));
  return z;
}

// The key count depends on the record type: 14 for the point arrays, 22 for the face arrays, 1 for
// the frame arrays and 6 for the traverse arrays. The head and the first key follow from i, as in
// Keyed and Single.
Bytes Rec(unsigned i, size_t keys, const Bytes& set) {
  return B().raw(CondHead(10 * i, 1, Name(i))).raw(CondKeys(keys, i)).raw(set);
}

struct Words {
  unsigned flag11 = 0;
  unsigned flag12 = 0;
};

// Filled() in the layout of schema s; the two switch words as given.
Bytes FilledArchive(unsigned s, Words w = {}) {
  B b;
  b.u32(1).raw(Rec(1, 14, B().raw(DefaultCskPoint()).raw(DefaultPointZsk())));
  b.u32(1).raw(Rec(2, 14, DefaultCskKigo()));
  b.u32(1).raw(Rec(3, 22, DefaultCskFaceZsk()));
  b.u32(1).raw(Rec(4, 22, DefaultCskLineZsk()));
  b.u32(1).raw(Rec(5, 1, DefaultCskFaceZsk()));
  b.u32(1).raw(Rec(6, 1, DefaultCskLineZsk()));
  b.u16(5).f64(6.5);
  if (s < 173) return b;
  b.u8(7).u8(8).u8(9);
  if (s >= 178) b.f64(4.5).f64(5.5).f64(6.5);
  b.u32(1).raw(Rec(9, 6, DefaultCskFaceZsk()));
  b.u32(1).raw(Rec(10, 6, DefaultCskLineZsk()));
  if (s < 174) return b;
  b.u16(w.flag11).u16(w.flag12).f64(7.5).f64(8.5).f64(9.5).f64(10.5).f64(11.5);
  if (s >= 184) b.u32(12);
  return b;
}

// The default block has no records, so its arrays shrink to their counts: six in front and two
// between the face values and the switch words. The sum is 24 + 10 + 3 + 24 + 8 + 4 + 40 + 4 = 117
// bytes.
Bytes EmptyArchive() {
  B b;
  for (int i = 0; i < 6; i++) b.u32(0);
  b.u16(0).f64(3.0).u8(1).u8(2).u8(2).f64(1.0).f64(3.0).f64(3.0).u32(0).u32(0);
  return b.u16(1).u16(1).f64(2.0).f64(4.0).f64(0.5).f64(1.0).f64(0.5).u32(1);
}

// A filled block gives 11111111 and an empty one 0. This works while no count exceeds 9, since a
// larger one would carry into the digit before it.
INT_PTR Counts(const CskZsk& z) {
  // Eight counts of 0 or 1 in one number, item order, one decimal digit each.
  const INT_PTR c[] = {z.CskPntZskConds.GetSize(), z.CskPntKigoConds.GetSize(),    z.CskFaceFceConds.GetSize(),
                       z.CskFaceLnConds.GetSize(), z.CskWakuStrZskConds.GetSize(), z.CskWakuLineZskConds.GetSize(),
                       z.CskTrvFceConds.GetSize(), z.CskTrvLnConds.GetSize()};
  INT_PTR n = 0;
  for (INT_PTR v : c) n = n * 10 + v;
  return n;
}

}  // namespace

TEST(CskZsk, StoredLayouts) {
  CskZsk empty;
  const Bytes e = Store([&](CArchive& ar) { empty.Serialize(ar, 0); });
  EXPECT_EQ(e, EmptyArchive());
  EXPECT_EQ(e.size(), size_t(CskZsk::EmptyArchiveSize));

  CskZsk filled = Filled();
  // Passing 150 does not bring back an old layout: storing writes the layout of 189 whatever
  // number it is given here.
  EXPECT_EQ(Store([&](CArchive& ar) { filled.Serialize(ar, 150); }), FilledArchive(189));
}

// The rows sit on both sides of the gates at 172, 173, 174, 178 and 184. An array that the schema
// has no data for ends with one default record, so the counts are 11111111 even for schema 0,
// where nothing is read. LastLong has three outcomes: 1 before 174, 0 from 174 to 183, when its
// record is read without it, and 12 from 184.
TEST(CskZsk, SchemaGates) {
  struct Row {
    unsigned schema;
    INT_PTR counts;  // of the eight arrays
    bool readTrv;    // the traverse records came from the archive
    BYTE infByte1;
    double infVal1;
    DWORD flag;
    DWORD lastLong;
  } rows[] = {
      {0, 11111111, false, 1, 1.0, 1, 1},   {171, 11111111, false, 1, 1.0, 1, 1}, {172, 11111111, false, 1, 1.0, 1, 1},
      {173, 11111111, true, 7, 1.0, 1, 1},  {174, 11111111, true, 7, 1.0, 0, 0},  {177, 11111111, true, 7, 1.0, 0, 0},
      {178, 11111111, true, 7, 4.5, 0, 0},  {183, 11111111, true, 7, 4.5, 0, 0},  {184, 11111111, true, 7, 4.5, 0, 12},
      {189, 11111111, true, 7, 4.5, 0, 12},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.schema);
    const Bytes in = r.schema < 172 ? Bytes() : FilledArchive(r.schema);
    CskZsk z = Filled();
    // This array now holds two records, so a count of 1 after the load shows that the old ones
    // were dropped first.
    z.CskPntZskConds.Add(Keyed<CskPntZskCond>(1));
    // The four marker bytes behind the data must stay unread; the returned byte count would differ
    // if a gate read too much or too little.
    ASSERT_EQ(Load(B().raw(in).u32(0xDEADBEEF), [&](CArchive& ar) { z.Serialize(ar, r.schema); }), (long)in.size());
    EXPECT_EQ(Counts(z), r.counts);
    const bool readFront = r.schema >= 172;
    EXPECT_EQ(z.CskFaceFceConds[0] == Keyed<CskFaceFceCond>(3), readFront);
    EXPECT_EQ(z.CskWakuStrZskConds[0].CondKey, readFront ? 5 : 0);
    EXPECT_EQ(z.CskWordDouble.DoubleValue, readFront ? 6.5 : 3.0);
    EXPECT_EQ(z.CskTrvLnConds[0] == Keyed<CskTrvLnCond>(10), r.readTrv);
    EXPECT_EQ(z.CskTrvLnConds[0] == CskTrvLnCond(), !r.readTrv);
    EXPECT_EQ(z.CskFaceInf.InfByte1, r.infByte1);
    EXPECT_EQ(z.CskFaceInf.InfVal1, r.infVal1);
    EXPECT_EQ(z.CskFlag.Flag, r.flag);
    EXPECT_EQ(z.CskFiveDouble.Flag, r.flag);
    EXPECT_EQ(z.CskFiveDouble.Real1, r.flag ? 2.0 : 7.5);
    EXPECT_EQ(z.CskFiveDouble.LastLong, r.lastLong);
  }
}

TEST(CskZsk, OldArchivesStoreWholeAndLoadBackEqual) {
  for (unsigned s : {171u, 172u, 176u, 189u}) {
    SCOPED_TRACE(s);
    CskZsk old;
    ASSERT_GE(Load(s < 172 ? Bytes() : FilledArchive(s), [&](CArchive& ar) { old.Serialize(ar, s); }), 0);
    const Bytes again = Store([&](CArchive& ar) { old.Serialize(ar, s); });
    CskZsk back;
    ASSERT_EQ(Load(again, [&](CArchive& ar) { back.Serialize(ar, 189); }), (long)again.size());
    EXPECT_TRUE(back == old);
    EXPECT_EQ(Store([&](CArchive& ar) { back.Serialize(ar, 189); }), again);
  }
  // Switch words 7 and 2 load as on and store as 1.
  CskZsk z;
  ASSERT_GT(Load(FilledArchive(189, {7, 2}), [&](CArchive& ar) { z.Serialize(ar, 189); }), 0);
  EXPECT_EQ(z.CskFlag.Flag, 1u);
  EXPECT_EQ(z.CskFiveDouble.Flag, 1u);
  EXPECT_EQ(Store([&](CArchive& ar) { z.Serialize(ar, 189); }), FilledArchive(189, {1, 1}));
}

TEST(CskZsk, CountsAreNotTrusted) {
  // Zero and negative counts read no record; the next item follows at once.
  Bytes e = EmptyArchive();
  // Bytes 0 to 7 are the counts of items 1 and 2, so bytes 8 to 11 are the third count, which
  // becomes 0xFFFFFFFF.
  e[8] = e[9] = e[10] = e[11] = 0xFF;  // item 3: -1
  CskZsk z = Filled();
  ASSERT_EQ(Load(e, [&](CArchive& ar) { z.Serialize(ar, 189); }), (long)e.size());
  EXPECT_TRUE(z == CskZsk());

  // A huge count over a short archive ends with the end of the archive; the records
  // completed before it stay.
  B b;
  b.u32(0x7FFFFFFF).raw(Rec(1, 14, B().raw(DefaultCskPoint()).raw(DefaultPointZsk()))).u8(0);
  CskZsk big;
  EXPECT_EQ(Load(b, [&](CArchive& ar) { big.Serialize(ar, 189); }), -1);
  ASSERT_EQ(big.CskPntZskConds.GetSize(), 1);
  EXPECT_TRUE(big.CskPntZskConds[0] == Keyed<CskPntZskCond>(1));
  EXPECT_EQ(big.CskPntKigoConds.GetSize(), 0);
}

TEST(CskZsk, EqualityAndCopy) {
  const CskZsk a = Filled();
  EXPECT_TRUE(a == CskZsk(a));
  EXPECT_TRUE(CskZsk() == CskZsk());

  CskZsk two = a;
  two.CskFaceLnConds.Add(Keyed<CskFaceLnCond>(7));
  CskZsk swapped = a;
  swapped.CskFaceLnConds.RemoveAll();
  swapped.CskFaceLnConds.Add(Keyed<CskFaceLnCond>(7));
  swapped.CskFaceLnConds.Add(Keyed<CskFaceLnCond>(4));
  EXPECT_TRUE(two != a);  // a longer array whose common record is equal
  EXPECT_TRUE(two != swapped);

  using Change = void (*)(CskZsk&);
  // A row changes one value on a fresh copy, and that alone must make the blocks unequal. R2
  // against r2 shows that names compare with case. Key 21 is the last of 22, which a loop ending
  // early would miss. NaN is neither less nor greater than 11.5, so a test built from those two
  // comparisons would call them equal.
  struct Row {
    const char* what;
    Change change;
  } rows[] = {
      {"name case", [](CskZsk& z) { z.CskPntKigoConds[0].Head.CondName = "r2"; }},
      {"param", [](CskZsk& z) { z.CskTrvFceConds[0].Head.CondParam4 = 0; }},
      {"flag", [](CskZsk& z) { z.CskWakuLineZskConds[0].Head.CondFlag = 0; }},
      {"key", [](CskZsk& z) { z.CskFaceFceConds[0].CondKeys[21] = 0; }},
      {"frame key", [](CskZsk& z) { z.CskWakuStrZskConds[0].CondKey = 0; }},
      {"survey point set", [](CskZsk& z) { z.CskPntZskConds[0].SvyZsk.Get_pMark()->Color(1); }},
      {"cadastral point set", [](CskZsk& z) { z.CskPntZskConds[0].Zsk.Get_pMark()->MarkSw1(0); }},
      {"word", [](CskZsk& z) { z.CskWordDouble.WordValue = 0; }},
      {"face values", [](CskZsk& z) { z.CskFaceInf.InfVal3 = 0; }},
      {"flag record", [](CskZsk& z) { z.CskFlag.Flag = 2; }},
      {"last long", [](CskZsk& z) { z.CskFiveDouble.LastLong = 0; }},
      {"NaN", [](CskZsk& z) { z.CskFiveDouble.Real5 = std::nan(""); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    CskZsk b = a;
    r.change(b);
    EXPECT_TRUE(b != a);
  }

  // Copy into a fuller block leaves exactly the source's records.
  CskZsk fuller = two;
  fuller.CskTrvLnConds.Add(Keyed<CskTrvLnCond>(3));
  fuller = a;
  EXPECT_TRUE(fuller == a);
  EXPECT_EQ(fuller.CskFaceLnConds.GetSize(), 1);
  EXPECT_EQ(fuller.CskTrvLnConds.GetSize(), 1);

  // Loading twice leaves the second load's records only.
  CskZsk z;
  ASSERT_GT(Load(FilledArchive(189), [&](CArchive& ar) { z.Serialize(ar, 189); }), 0);
  ASSERT_GT(Load(FilledArchive(189), [&](CArchive& ar) { z.Serialize(ar, 189); }), 0);
  EXPECT_TRUE(z == a);
  // Init leaves the arrays empty, unlike a load under an old schema, which puts one default record
  // into an array it has no data for.
  z.Init();
  EXPECT_TRUE(z == CskZsk());
}
