/*
 * Sends a whole face style through archives and files and compares the results with bytes
 * assembled by hand. FaceArchive joins the default parts in stored order, where the attribute part
 * alone varies in length with its switches, and OddFace supplies a style whose parts are off their
 * defaults. The tests load bytes of an older schema, store them again as 189, and check that
 * comparison, copying, assignment and Init treat the schema word apart from the contents. The file
 * tests write a style first and then read back those same bytes, whole or cut short.
 */
#include <gtest/gtest.h>

#include <functional>

#include "attributes/SvyFaceZsk.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

Bytes DefaultAttr(int switches) {
  B b;
  b.i32(1).u8(0).u8(0).u32(1).zeros(256).u32(0).u8(0).raw(DefaultFont());
  // A switch takes twelve bytes with its index in the third word, so 18 switches make 216 of this
  // part's 524 bytes.
  for (int i = 0; i < switches; i++) b.u32(0).u32(0).u32(i);
  return b;
}

Bytes DefaultPaint() { return B().u32(0).u32(1).u32(1).u32(0).u8(0); }

Bytes DefaultSansha() {
  B b;
  b.i32(1).zeros(6).f64(0.0).u32(1).zeros(256);
  Reserved11(b);
  Reserved3(b);
  return b.u32(0).u32(0).u8(0).raw(DefaultFont());
}

Bytes DefaultQsk() {
  B b;
  b.i32(0);
  for (int g = 0; g < 4; g++) b.u32(1).u8(0).u8(0).u32(0);
  return b.zeros(4 * 256 + 30).i32(1).i32(4107).f64(4.0).f64(4.0).f64(0.0).i32(1).zeros(4);
}

// A face set archive in archive order, with the attribute switches of the schema.
Bytes FaceArchive(unsigned schema, int switches) {
  // The other parts are written in their current layouts whatever the schema, so this suits only
  // schemas such as 150 where the switch count alone differs.
  return B()
      .u16(schema)
      .raw(DefaultTiban())
      .raw(DefaultAttr(switches))
      .raw(DefaultPaint())
      .raw(DefaultSansha())
      .raw(DefaultLnAttr())
      .raw(DefaultLnAttr())
      .raw(DefaultArrge(0))
      .raw(DefaultArrge(0))
      .raw(DefaultQsk());
}

SvyFaceZsk OddFace() {
  // The parts get different values, so a part that is skipped, or read into its neighbour, shows
  // up in a comparison.
  SvyFaceZsk f;
  f.Get_pTiban()->Color(1);
  f.Get_pAttr()->DmCode(2);
  FACEZSK_PAINT_ITEM it;
  it.Code = 3;
  it.Hatch.LineCount = 2;
  f.Get_pPaint()->AddItem(it);
  f.Get_pSansha()->Mark(4);
  f.Get_pBunkatu()->Color(5);
  f.Get_patTakasa()->LayerNo(6);
  f.Get_pTeihen()->Disp_Dir(7);
  f.Get_parTakasa()->Color(8);
  f.Get_pSvyFcZsk_Qsk()->SetOfs(9.5);
  return f;
}

}  // namespace

TEST(SvyFaceZsk, DefaultFileBytes) {
  TempDir dir;
  SvyFaceZsk f;
  const std::string path = dir.File("F.Fzk");
  ASSERT_EQ(f.Write(path.c_str()), 1);
  const Bytes want = FaceArchive(189, 18);
  // The sum follows the archive order: schema word, land number, attribute texts, empty paint,
  // triangle area, two line attributes, two arrangements and the area table, 4389 bytes in total.
  EXPECT_EQ(want.size(), 2u + 516 + 524 + 17 + 436 + 2 * 349 + 2 * 529 + 1138);
  EXPECT_EQ(ReadAll(path), want);
}

TEST(SvyFaceZsk, OlderSchemaReachesEveryPartAndStoresAsCurrent) {
  // Schema 150 had eleven attribute switches; the others the current layouts.
  const Bytes in = FaceArchive(150, 11);
  // Starting from odd values proves that loading replaces each part; on a fresh object a skipped
  // part would still look like the default.
  SvyFaceZsk f = OddFace();
  ASSERT_EQ(Load(in, [&](CArchive& ar) { f.Serialize(ar); }), (long)in.size());
  // Loading keeps the schema word that was read, yet the store below writes 189 with all 18
  // switches.
  EXPECT_EQ(f.GetSchema(), 150);
  EXPECT_TRUE(f == SvyFaceZsk());
  EXPECT_EQ(Store([&](CArchive& ar) { f.Serialize(ar); }), FaceArchive(189, 18));
}

TEST(SvyFaceZsk, EqualityCopyAndSchema) {
  using Change = std::function<void(SvyFaceZsk&)>;
  const Change changes[] = {
      [](SvyFaceZsk& f) { f.Get_pTiban()->LayerNo(1); },     [](SvyFaceZsk& f) { f.Get_pAttr()->Color(1); },
      [](SvyFaceZsk& f) { f.Get_pPaint()->Draw_Flg(1); },    [](SvyFaceZsk& f) { f.Get_pSvyFcZsk_Qsk()->SetGyoH(1.0); },
      [](SvyFaceZsk& f) { f.Get_pSansha()->Draw_Arrow(1); }, [](SvyFaceZsk& f) { f.Get_pBunkatu()->LineWidth(1); },
      [](SvyFaceZsk& f) { f.Get_patTakasa()->Draw_Flg(0); }, [](SvyFaceZsk& f) { f.Get_pTeihen()->Color(1); },
      [](SvyFaceZsk& f) { f.Get_parTakasa()->LayerNo(1); },
  };
  for (size_t i = 0; i < std::size(changes); i++) {
    SCOPED_TRACE(i);
    SvyFaceZsk a, b;
    changes[i](b);
    // Checking inequality first shows that the change is seen at all; otherwise the equality after
    // the assignment would prove nothing.
    EXPECT_TRUE(a != b);
    a = b;
    EXPECT_TRUE(a == b);
  }
  // Schema words take no part; the copy constructor starts at the current one,
  // assignment keeps the target's.
  SvyFaceZsk old;
  const Bytes in = FaceArchive(150, 11);
  ASSERT_EQ(Load(in, [&](CArchive& ar) { old.Serialize(ar); }), (long)in.size());
  EXPECT_TRUE(old == SvyFaceZsk());
  EXPECT_EQ(SvyFaceZsk(old).GetSchema(), 189);
  SvyFaceZsk odd = OddFace();
  old = odd;
  EXPECT_EQ(old.GetSchema(), 150);
  EXPECT_TRUE(old == odd);
  // Self-assignment must keep the paint item, which a clear-then-copy assignment would lose.
  const SvyFaceZsk& same = old;
  old = same;
  EXPECT_TRUE(old == odd);
  EXPECT_EQ(old.Get_Paint().Timoku_Num(), 1);
  // The odd style has Disp_Dir 7 here, so putting in a default arrangement breaks the equality.
  old.Set_Teihen(SvyLnZsk_Arrge());
  EXPECT_TRUE(old != odd);
  old.Init();
  EXPECT_EQ(old.GetSchema(), 189);
  EXPECT_TRUE(old == SvyFaceZsk());
}

TEST(SvyFaceZsk, SetFile) {
  TempDir dir;
  const std::string path = dir.File("F.Fzk");
  const SvyFaceZsk odd = OddFace();
  SvyFaceZsk w = odd;
  ASSERT_EQ(w.Write(path.c_str()), 1);
  SvyFaceZsk back;
  ASSERT_EQ(back.Read(path.c_str()), 1);
  EXPECT_TRUE(back == odd);
  EXPECT_EQ(back.Get_Paint().TimokuColor(0).Hatch.LineCount, 2u);

  SvyFaceZsk untouched = odd;
  EXPECT_EQ(untouched.Read(dir.File("missing.Fzk").c_str()), 0);
  EXPECT_TRUE(untouched == odd);

  // Cut inside the paint: land number and attribute texts are replaced already,
  // the triangle-area part is not.
  Bytes cut = ReadAll(path);
  // The bytes kept are the schema word, the two full parts, three paint words, the item count and
  // 100 bytes of the 164-byte item, so reading fails in the middle of that item.
  cut.resize(2 + 516 + 524 + 12 + 4 + 100);
  WriteAll(path, cut);
  SvyFaceZsk part;
  // The value 77 occurs in neither the file nor the defaults, so it marks the parts that the
  // failed read never reached.
  part.Get_pTiban()->Color(77);
  part.Get_pAttr()->DmCode(77);
  part.Get_pSansha()->Mark(77);
  EXPECT_EQ(part.Read(path.c_str()), 0);
  EXPECT_EQ(part.Get_Tiban().Color(), 1);
  EXPECT_EQ(part.Get_Attr().DmCode(), 2u);
  EXPECT_EQ(part.Get_Sansha().Mark(), 77);
}
