// The cadastral attribute sets and their parts: layouts, schema gates, equality, copy
// and the set files.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "attributes/CCskFaceZskInf.h"
#include "attributes/CskFaceZsk.h"
#include "attributes/CskLineZsk.h"
#include "attributes/CskPointKigo.h"
#include "attributes/CskPointZsk.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

// The values run from 1 to 9 without a repeat, so two fields swapped in the archive would be
// noticed.
CskFaceZsk OddFace() {
  CskFaceZsk f;
  CskFcZsk_Tiban* t = f.Get_pTiban();
  t->TbnVal1(1), t->TbnVal2(2), t->TbnVal3(3.5), t->TbnVal4(4), t->TbnVal5(5);
  f.FaceVal1(6), f.FaceVal2(7), f.FaceVal3(8), f.FaceVal4(9);
  return f;
}

// These 20 bytes are the set's own land number values, which come before the survey land number in
// the archive.
Bytes OddTibanOwn() { return B().u16(1).u16(2).f64(3.5).u32(4).u32(5); }

// From schema 200 on, the font is all that is read of the survey land number: 37 bytes in the font
// record's layout.
Bytes DefaultTibanFont() { return B().u8(0).f64(2.0).u32(0).f64(0.0).f64(1.2).f64(1.0); }

// The set's own values are present for schemas 172 to 199, a range closed at both ends; the point
// symbol's text follows the same rule.
bool TibanOwn(unsigned s) { return s >= 172 && s < 200; }

// OddFace in the layout of schema s.
Bytes FaceArchive(unsigned s) {
  B b;
  b.u16(s);
  if (TibanOwn(s)) b.raw(OddTibanOwn());
  b.raw(s < 200 ? DefaultTiban() : DefaultTibanFont());
  // The four face values start at 184 and are still there at 200, while the line condition after
  // them is not.
  if (s >= 184) {
    b.u32(6).u32(7).u32(8).u32(9);
    if (s < 200) b.raw(DefaultLnAttr());
  }
  return b;
}

// Switch words 7 and 0, then the survey mark and name of schema s.
Bytes PointArchive(unsigned s) {
  B b;
  b.u16(s).u32(7);
  // The second switch arrived with schema 177; a reader that expected it earlier would take the
  // first bytes of the mark for it.
  if (s >= 177) b.u32(0);
  if (s < 200) b.raw(DefaultMark()).raw(DefaultPtName());
  else b.raw(DefaultFont());
  return b;
}

Bytes KigoArchive(unsigned s, const std::string& kigo) {
  B b;
  b.u16(s);
  if (TibanOwn(s)) b.raw(ArchiveText(kigo));
  return b.raw(s < 200 ? DefaultPtName() : DefaultFont());
}

// No schema word is written here, so the reader has to be told the schema, as the extra argument
// to Serialize shows.
Bytes InfArchive(unsigned s) {
  B b;
  b.u8(7).u8(8).u8(9);
  if (s >= 178) b.f64(4.5).f64(5.5).f64(6.5);
  return b;
}

}  // namespace

TEST(CskFaceZsk, StoredLayouts) {
  const Bytes face = Store([](CArchive& ar) { CskFaceZsk().Serialize(ar); });
  EXPECT_EQ(face, DefaultCskFaceZsk());
  EXPECT_EQ(face.size(), 2u + 20 + SvyFcZsk_Tiban::ArchiveSize + 16 + SvyCadJkn_LnAttr::ArchiveSize);
  // Checked with values off their defaults too, since a default image has many equal bytes and
  // could hide fields in the wrong order.
  CskFaceZsk odd = OddFace();
  EXPECT_EQ(Store([&](CArchive& ar) { odd.Serialize(ar); }), FaceArchive(189));

  // The arrangement before the line condition.
  const Bytes line = Store([](CArchive& ar) { CskLineZsk().Serialize(ar); });
  EXPECT_EQ(line, DefaultCskLineZsk());
  EXPECT_EQ(line.size(), 2u + SvyLnZsk_Arrge::ArchiveSize + SvyCadJkn_LnAttr::ArchiveSize);

  CskPointZsk point;
  const Bytes pdef = Store([&](CArchive& ar) { point.Serialize(ar); });
  EXPECT_EQ(pdef, B().u16(189).u32(1).u32(1).raw(DefaultMark()).raw(DefaultPtName()).bytes());
  EXPECT_EQ(pdef.size(), 2u + 8 + SvyPtZsk_Mark::ArchiveSize + SvyPtZsk_PtName::ArchiveSize);
  // The switch is reached through the mark but stored by the point set ahead of it: the first word
  // turns to 0 and the mark's own bytes stay the same.
  point.Get_pMark()->MarkSw1(0);
  EXPECT_EQ(Store([&](CArchive& ar) { point.Serialize(ar); }),
            B().u16(189).u32(0).u32(1).raw(DefaultMark()).raw(DefaultPtName()).bytes());

  CskPointKigo kigo;
  EXPECT_EQ(Store([&](CArchive& ar) { kigo.Serialize(ar); }), B().u16(189).u8(0).raw(DefaultPtName()).bytes());
  kigo.Get_pPtKigo()->KigoStr(SJIS("境界"));
  EXPECT_EQ(Store([&](CArchive& ar) { kigo.Serialize(ar); }), KigoArchive(189, SJIS("境界")));

  CCskFaceZskInf inf;
  const Bytes idef = Store([&](CArchive& ar) { inf.Serialize(ar, 0); });
  EXPECT_EQ(idef, B().u8(1).u8(2).u8(2).f64(1.0).f64(3.0).f64(3.0).bytes());
  EXPECT_EQ(idef.size(), CCskFaceZskInf::ArchiveSize);
}

TEST(CskFaceZsk, SchemaGates) {
  // The schemas sit on both sides of the gates at 172, 177, 178 and 184, with 200 for the layout
  // that keeps little more than fonts.
  for (unsigned s : {171u, 172u, 176u, 177u, 178u, 183u, 184u, 200u}) {
    SCOPED_TRACE(s);
    // Values that a load either replaces, resets or leaves.
    CskFaceZsk face;
    face.Get_pTiban()->TbnVal1(99);
    face.FaceVal1(99);
    const Bytes fb = FaceArchive(s);
    ASSERT_EQ(Load(fb, [&](CArchive& ar) { face.Serialize(ar); }), (long)fb.size());
    EXPECT_EQ(face.GetSchema(), s);
    // Three outcomes for the same field: read as 1 inside the range, reset to 0 below 172, and
    // left at 99 from 200 on.
    EXPECT_EQ(face.Get_Tiban().TbnVal1(), TibanOwn(s) ? 1 : s < 172 ? 0 : 99);
    EXPECT_EQ(face.Get_Tiban().TbnVal3(), TibanOwn(s) ? 3.5 : 0.0);
    EXPECT_EQ(face.FaceVal1(), s >= 184 ? 6u : 0u);
    // The four face values do not share one default: below 184 the first goes back to 0 and the
    // last to 0xFFFFFF.
    EXPECT_EQ(face.FaceVal4(), s >= 184 ? 9u : 0xFFFFFFu);
    if (s < 184) {
      EXPECT_TRUE(face.Get_LnAttr() == CskCadJkn_LnAttr());
    }

    CskPointZsk point;
    point.Get_pMark()->MarkSw1(0);
    const Bytes pb = PointArchive(s);
    ASSERT_EQ(Load(pb, [&](CArchive& ar) { point.Serialize(ar); }), (long)pb.size());
    EXPECT_EQ(point.GetSchema(), s);
    EXPECT_EQ(point.Get_Mark().MarkSw1(), 1);  // a stored 7
    // The archive holds 0 from schema 177 on; below that the word is absent and the switch takes
    // its default, 1.
    EXPECT_EQ(point.Get_Mark().MarkSw2(), s >= 177 ? 0 : 1);

    CskPointKigo kigo;
    kigo.Get_pPtKigo()->KigoStr("OLD");
    const Bytes kb = KigoArchive(s, "New");
    ASSERT_EQ(Load(kb, [&](CArchive& ar) { kigo.Serialize(ar); }), (long)kb.size());
    // The text follows the same three outcomes as the land number: loaded, cleared below 172, or
    // kept from 200 on.
    EXPECT_EQ(kigo.Get_PtKigo().KigoStr(), CString(TibanOwn(s) ? "New" : s < 172 ? "" : "OLD"));

    CCskFaceZskInf inf;
    const Bytes ib = InfArchive(s);
    ASSERT_EQ(Load(ib, [&](CArchive& ar) { inf.Serialize(ar, s); }), (long)ib.size());
    EXPECT_EQ(inf.InfByte3, 9);
    EXPECT_EQ(inf.InfVal1, s >= 178 ? 4.5 : 1.0);
    EXPECT_EQ(inf.InfVal3, s >= 178 ? 6.5 : 3.0);
  }
  // A face of schema 183 reads nothing after its land number, whatever follows.
  CskFaceZsk face;
  const Bytes b = B().raw(FaceArchive(183)).u32(6).u32(7);
  EXPECT_EQ(Load(b, [&](CArchive& ar) { face.Serialize(ar); }), (long)FaceArchive(183).size());
}

TEST(CskFaceZsk, RoundTripEqualityAndCopy) {
  // Stored and loaded again, each set equals what it was stored from.
  CskFaceZsk face = OddFace(), faceBack;
  ASSERT_GT(Load(Store([&](CArchive& ar) { face.Serialize(ar); }), [&](CArchive& ar) { faceBack.Serialize(ar); }), 0);
  EXPECT_TRUE(faceBack == face);
  CskPointKigo kigo, kigoBack;
  kigo.Get_pPtKigo()->KigoStr(SJIS("記号"));
  ASSERT_GT(Load(Store([&](CArchive& ar) { kigo.Serialize(ar); }), [&](CArchive& ar) { kigoBack.Serialize(ar); }), 0);
  EXPECT_TRUE(kigoBack == kigo);

  using Change = std::function<void(CskFaceZsk&)>;
  // Each row changes one part of a copy of OddFace: the set's own values, the inherited land
  // number, a face value, the line condition, or a double set to NaN.
  struct Row {
    const char* what;
    Change change;
    bool equal;
  } rows[] = {
      {"TbnVal5", [](CskFaceZsk& f) { f.Get_pTiban()->TbnVal5(0); }, false},
      {"survey land number", [](CskFaceZsk& f) { f.Get_pTiban()->Color(1); }, false},
      {"FaceVal3", [](CskFaceZsk& f) { f.FaceVal3(0); }, false},
      {"line", [](CskFaceZsk& f) { f.Get_pLnAttr()->Color(1); }, false},
      {"NaN", [](CskFaceZsk& f) { f.Get_pTiban()->TbnVal3(std::nan("")); }, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const CskFaceZsk a = OddFace();
    CskFaceZsk b(a);
    r.change(b);
    EXPECT_EQ(bool(a == b), r.equal);
    EXPECT_EQ(bool(a != b), !r.equal);
  }

  // The same set under another schema word is equal.
  Bytes other = FaceArchive(189);
  // The low byte of the schema word, which turns 189 into 188 and leaves the layout the same.
  other[0] = 188;
  CskFaceZsk b188;
  ASSERT_EQ(Load(other, [&](CArchive& ar) { b188.Serialize(ar); }), (long)other.size());
  EXPECT_EQ(b188.GetSchema(), 188);
  EXPECT_TRUE(b188 == OddFace());

  CskPtZsk_PtKigo ka, kb;
  // Symbol texts are compared with regard to case.
  ka.KigoStr("Abc");
  kb.KigoStr("abc");
  EXPECT_TRUE(ka != kb);
  CskPointZsk pa, pb;
  pb.Get_pMark()->MarkSw2(0);
  EXPECT_TRUE(pa != pb);
  pa = pb;
  EXPECT_TRUE(pa == pb);

  // Copy leaves the destination's schema word.
  CskLineZsk old;
  // Loading is what gives this set the schema word 150; a constructed one has 189.
  ASSERT_GT(Load(B().u16(150).raw(DefaultArrge(0)).raw(DefaultLnAttr()), [&](CArchive& ar) { old.Serialize(ar); }), 0);
  CskLineZsk fresh;
  fresh.Get_pHen()->Color(5);
  // Here old is the destination: it takes the colour from fresh and keeps 150.
  old.Copy(fresh);
  EXPECT_EQ(old.GetSchema(), 150);
  EXPECT_TRUE(old == fresh);
  // A copy-constructed set starts with its own 189 and does not take over the source's 150.
  EXPECT_EQ(CskLineZsk(old).GetSchema(), 189);
}

TEST(CskFaceZsk, SetFiles) {
  // Each set is given a value off its defaults before its file check, so it cannot be confused
  // with a freshly made one.
  CskFaceZsk face = OddFace();
  CheckSetFile(face, "face");
  CskLineZsk line;
  line.Get_pHen()->Color(3);
  CheckSetFile(line, "line");
  CskPointZsk point;
  point.Get_pMark()->MarkSw2(0);
  CheckSetFile(point, "point");
  CskPointKigo kigo;
  kigo.Get_pPtKigo()->KigoStr(SJIS("記号"));
  CheckSetFile(kigo, "kigo");
}
