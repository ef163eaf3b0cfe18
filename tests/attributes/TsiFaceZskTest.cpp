// The Tsi attribute sets and their parts: layouts, schema gates, equality, copy and the
// set files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "attributes/TsiFaceZsk.h"
#include "attributes/TsiHenZsk.h"
#include "attributes/TsiLineZsk.h"
#include "attributes/TsiPointZsk.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

const std::string kText = SJIS("地番");

TsiFaceZsk OddFace() {
  TsiFaceZsk f;
  TsiFcZsk_Tiban* t = f.Get_pTiban();
  t->TbnVal1(1), t->TbnText(kText.c_str()), t->TbnVal2(2), t->TbnVal3(3.5), t->TbnVal4(4), t->TbnVal5(5);
  f.FaceVal1(6), f.FaceVal2(7), f.FaceVal3(8), f.FaceVal4(9);
  return f;
}

// The text sits between the first and second values and takes a length byte plus its own bytes, so
// an empty text still costs one byte.
Bytes OddTibanOwn() { return B().u16(1).raw(ArchiveText(kText)).u16(2).f64(3.5).u32(4).u32(5); }

// The bytes of OddFace() at schema s, with the survey part and the line at their defaults. At 180
// only FaceVal1 (6) follows the land number; from 181 on the values 7, 8 and 9 come after it,
// ahead of the line.
Bytes FaceArchive(unsigned s) {
  B b;
  b.u16(s).raw(OddTibanOwn()).raw(DefaultTiban()).u32(6);
  if (s >= 181) b.u32(7).u32(8).u32(9);
  return b.raw(DefaultLnAttr());
}

}  // namespace

TEST(TsiFaceZsk, StoredLayouts) {
  const Bytes face = Store([](CArchive& ar) { TsiFaceZsk().Serialize(ar); });
  EXPECT_EQ(face, DefaultTsiFaceZsk());
  // Two bytes of schema word, then 21 of the land number's own part (2 + 1 + 2 + 8 + 4 + 4, the 1
  // being the length byte of an empty text). The 16 are four face values of 4 bytes.
  EXPECT_EQ(face.size(), 2u + 21 + SvyFcZsk_Tiban::ArchiveSize + 16 + SvyCadJkn_LnAttr::ArchiveSize);
  TsiFaceZsk odd = OddFace();
  EXPECT_EQ(Store([&](CArchive& ar) { odd.Serialize(ar); }), FaceArchive(189));

  const Bytes hen = Store([](CArchive& ar) { TsiHenZsk().Serialize(ar); });
  EXPECT_EQ(hen, DefaultTsiHenZsk());
  EXPECT_EQ(hen.size(), 2u + SvyLnZsk_Arrge::ArchiveSize);

  const Bytes line = Store([](CArchive& ar) { TsiLineZsk().Serialize(ar); });
  EXPECT_EQ(line, DefaultTsiLineZsk());
  EXPECT_EQ(line.size(), 2u + SvyCadJkn_LnAttr::ArchiveSize + 3 * SvyLnZsk_Arrge::ArchiveSize);
  TsiLineZsk oddLine;
  // Only the second of the three arrangement parts is changed, so storing them in another order
  // would give different bytes.
  oddLine.Get_pHen2()->Disp_Dir(3);
  EXPECT_EQ(Store([&](CArchive& ar) { oddLine.Serialize(ar); }),
            B().u16(189).raw(DefaultLnAttr()).raw(DefaultArrge(0)).raw(DefaultArrge(3)).raw(DefaultArrge(0)).bytes());

  TsiPointZsk point;
  const Bytes pdef = Store([&](CArchive& ar) { point.Serialize(ar); });
  EXPECT_EQ(pdef, DefaultTsiPointZsk());
  EXPECT_EQ(pdef.size(), 2u + 8 + SvyPtZsk_Mark::ArchiveSize + 4 + SvyPtZsk_PtName::ArchiveSize);
  // Clearing only the second switch shows the stored order: 1, then 0, ahead of the mark.
  point.Get_pMark()->MarkSw2(0);
  point.PointVal(77);
  EXPECT_EQ(Store([&](CArchive& ar) { point.Serialize(ar); }),
            B().u16(189).u32(1).u32(0).raw(DefaultMark()).u32(77).raw(DefaultPtName()).bytes());
}

TEST(TsiFaceZsk, SchemaGates) {
  // The last three face values are there from 181 on.
  for (unsigned s : {180u, 181u}) {
    SCOPED_TRACE(s);
    TsiFaceZsk f;
    // The 99 must not survive a load at 180: a value the layout lacks goes back to its default,
    // which is 0 here and 0xFFFFFF for FaceVal4.
    f.FaceVal2(99);
    const Bytes in = FaceArchive(s);
    ASSERT_EQ(Load(in, [&](CArchive& ar) { f.Serialize(ar); }), (long)in.size());
    EXPECT_EQ(f.GetSchema(), s);
    EXPECT_EQ(f.FaceVal1(), 6u);
    EXPECT_EQ(f.FaceVal2(), s >= 181 ? 7u : 0u);
    EXPECT_EQ(f.FaceVal4(), s >= 181 ? 9u : 0xFFFFFFu);
    EXPECT_TRUE(f.Get_LnAttr() == TsiCadJkn_LnAttr());
    EXPECT_EQ(f.Get_Tiban().TbnText(), CString(kText.c_str()));
  }

  // From 200 on the land number reads only its survey part (there: the font); its own
  // members keep their values.
  TsiFcZsk_Tiban t = OddFace().Get_Tiban();
  // A font block of 37 bytes. Its first value, 2.5, differs from the 2.0 a default land number
  // has, so the check below proves that the font was really read.
  const Bytes font = B().u8(3).f64(2.5).u32(4).f64(0.0).f64(1.2).f64(1.0);
  ASSERT_EQ(Load(font, [&](CArchive& ar) { t.Serialize(ar, 200); }), (long)font.size());
  EXPECT_EQ(t.TbnText(), CString(kText.c_str()));
  EXPECT_EQ(t.TbnVal5(), 5u);
  EXPECT_EQ(t.Font().FontValue1, 2.5);
  // Below 200 the own members come first whatever the schema.
  TsiFcZsk_Tiban u;
  const Bytes old = B().raw(OddTibanOwn()).raw(DefaultTiban());
  ASSERT_EQ(Load(old, [&](CArchive& ar) { u.Serialize(ar, 150); }), (long)old.size());
  EXPECT_TRUE(u == OddFace().Get_Tiban());

  // Switch words: any nonzero loads as on and stores as 1.
  for (unsigned word : {0u, 1u, 2u, 7u}) {
    SCOPED_TRACE(word);
    TsiPtZsk_Mark m;
    const Bytes in = B().u32(word).u32(word).raw(DefaultMark());
    ASSERT_EQ(Load(in, [&](CArchive& ar) { m.Serialize(ar, 150); }), (long)in.size());
    EXPECT_EQ(m.MarkSw1(), word ? 1 : 0);
    EXPECT_EQ(Store([&](CArchive& ar) { m.Serialize(ar, 189); }),
              B().u32(word ? 1 : 0).u32(word ? 1 : 0).raw(DefaultMark()).bytes());
  }
}

TEST(TsiFaceZsk, EqualityAndCopy) {
  using Change = std::function<void(TsiFaceZsk&)>;
  // NaN equals nothing, itself included, so that row must make the sets differ just as a changed
  // ordinary value does.
  struct Row {
    const char* what;
    Change change;
  } rows[] = {
      {"text", [](TsiFaceZsk& f) { f.Get_pTiban()->TbnText(SJIS("地目")); }},
      {"TbnVal1", [](TsiFaceZsk& f) { f.Get_pTiban()->TbnVal1(0); }},
      {"TbnVal3 NaN", [](TsiFaceZsk& f) { f.Get_pTiban()->TbnVal3(std::nan("")); }},
      {"survey land number", [](TsiFaceZsk& f) { f.Get_pTiban()->LayerNo(3); }},
      {"FaceVal1", [](TsiFaceZsk& f) { f.FaceVal1(0); }},
      {"FaceVal4", [](TsiFaceZsk& f) { f.FaceVal4(0); }},
      {"line", [](TsiFaceZsk& f) { f.Get_pLnAttr()->LineWidth(2); }},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const TsiFaceZsk a = OddFace();
    TsiFaceZsk b(a);
    EXPECT_TRUE(a == b);
    r.change(b);
    EXPECT_TRUE(a != b);
    // Assigning a over the changed b must undo the change, which shows that assignment reaches the
    // member of each row.
    b = a;
    EXPECT_TRUE(a == b);
  }
  TsiFcZsk_Tiban lower, upper;
  lower.TbnText("abc");
  // Letter case counts when the texts are compared.
  upper.TbnText("ABC");
  EXPECT_TRUE(lower != upper);

  // The schema word takes no part and a copy leaves it.
  TsiFaceZsk old;
  ASSERT_GT(Load(FaceArchive(180), [&](CArchive& ar) { old.Serialize(ar); }), 0);
  TsiFaceZsk expect = OddFace();
  // An archive at 180 carries only FaceVal1, so the other three are expected at their defaults.
  expect.FaceVal2(0), expect.FaceVal3(0), expect.FaceVal4(0xFFFFFF);
  EXPECT_TRUE(old == expect);
  old.Copy(OddFace());
  EXPECT_EQ(old.GetSchema(), 180);
  EXPECT_TRUE(old == OddFace());

  TsiPointZsk p, q;
  q.PointVal(2);
  EXPECT_TRUE(p != q);
  // Assignment takes PointVal back to p's value, so the switch alone makes the next comparison
  // differ.
  q = p;
  q.Get_pMark()->MarkSw1(0);
  EXPECT_TRUE(p != q);
  TsiLineZsk l, m;
  m.Get_pHen3()->Color(1);
  EXPECT_TRUE(l != m);
  TsiHenZsk h, k;
  k.Get_pHen()->Color(1);
  EXPECT_TRUE(h != k);
}

TEST(TsiFaceZsk, SetFiles) {
  // Each set has a value off its defaults, so it cannot equal the fresh object it is loaded into
  // by accident. CheckSetFile ends with a failing store of a default set, which would change the
  // file if it got through.
  TsiFaceZsk face = OddFace();
  CheckSetFile(face, "face");
  TsiHenZsk hen;
  hen.Get_pHen()->Color(4);
  CheckSetFile(hen, "hen");
  TsiLineZsk line;
  line.Get_pHen1()->Color(3);
  CheckSetFile(line, "line");
  TsiPointZsk point;
  point.PointVal(9);
  CheckSetFile(point, "point");
}
