/*
 * Tests SvyLineZsk, which keeps two arrangements, Hen and Ang, and one line attribute behind a
 * single schema word. Hand-built archives give the two arrangements different values through a
 * tag, so swapped or skipped fields show after a load. The tests cover the default bytes, loads on
 * both sides of the gates at 120 and 130, what equality and copying take in, and a round trip
 * through a file.
 */
#include <gtest/gtest.h>

#include "attributes/SvyLineZsk.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

const std::string kDiv = "ArrangementDivisionNameOver31Bytes";

// One arrangement as a program of the given schema wrote it; `tag` tells Hen from Ang.
B& ArrgeArchive(B& b, unsigned schema, unsigned tag) {
  // Tag 1 gives type 1, direction 2, ID 100, DM codes 21 and 22 and layer 31; tag 5 gives 5, 6,
  // 500, 25, 26 and 35. The load test works out its expected values with the same sums.
  b.i32(0).u8(tag).u8(tag + 1).f64(0.25).u8(2).u8(3).u8(4).u8(0).f64(2.5).u32(tag * 100);
  b.text(kDiv, NameLen(schema)).i32(1).i32(1).f64(4.5).i32(1);
  Reserved11(b);
  Reserved3(b);
  if (schema >= 120) b.u32(tag + 20).u32(tag + 21);
  if (schema >= 130) {
    ARROWINFO a;
    a.ArrowKind = (LONG)tag;
    Bytes img(65);
    a.GetImage(img.data());
    b.u8(tag + 30).raw(img);
  }
  return b.u8(tag).f64(1.5).u32(0).f64(0).f64(1.2).f64(1.0);  // font with FontByte = tag
}

Bytes LnAttrArchive(unsigned schema) {
  B b;
  b.i32(1).i32(0).f64(20).f64(5).f64(3).f64(20).u8(1).u8(2).u8(3).u32(77).text("Attr", NameLen(schema));
  b.i32(0).u8(0);
  Reserved3(b);
  if (schema >= 120) b.u32(55);
  if (schema >= 130) b.u8(5).i32(-1).f64(ArwRatioToSize(-1, 1.0));
  return b;
}

Bytes LineArchive(unsigned schema) {
  B b;
  // The schema word comes once, then Hen, Ang and the attribute in this order.
  b.u16(schema);
  ArrgeArchive(b, schema, 1);
  ArrgeArchive(b, schema, 5);
  return b.raw(LnAttrArchive(schema));
}

}  // namespace

TEST(SvyLineZsk, DefaultArchiveBytes) {
  SvyLineZsk l;
  const Bytes want = DefaultLineZsk();
  const Bytes got = Store([&](CArchive& ar) { l.Serialize(ar); });
  EXPECT_EQ(got, want);
  // 2 bytes for the schema word, 529 for an arrangement with its font, twice, and 349 for the
  // attribute: 1409 in total.
  EXPECT_EQ(got.size(), 2u + 2 * (492u + 37u) + 349u);
}

TEST(SvyLineZsk, HenAndAngDirections) {
  SvyLineZsk l;
  EXPECT_EQ(l.Get_Hen().Disp_Dir(), 0);
  EXPECT_EQ(l.Get_Ang().Disp_Dir(), 1);
  l.Get_pHen()->Disp_Dir(3);
  l.Get_pAng()->Disp_Dir(3);
  l.Get_pAng()->Color(4);
  // Init has to tell the two apart: Hen goes back to direction 0 and Ang to 1, while the colour
  // returns to 0.
  l.Init();
  EXPECT_EQ(l.Get_Hen().Disp_Dir(), 0);
  EXPECT_EQ(l.Get_Ang().Disp_Dir(), 1);
  EXPECT_EQ(l.Get_Ang().Color(), 0);
}

class LineGates : public ::testing::TestWithParam<unsigned> {};

TEST_P(LineGates, ReadsTheFieldsOfItsSchemaAndDefaultsTheRest) {
  const unsigned schema = GetParam();
  const Bytes in = LineArchive(schema);
  SvyLineZsk l;
  for (SvyLnZsk_Arrge* a : {l.Get_pHen(), l.Get_pAng()}) {
    // These values occur in neither the archive nor the defaults, so a field that was kept by
    // mistake shows. The 200-letter name is longer than the loaded one and would leave a visible
    // tail.
    a->DmCodeStr(999);
    a->DmCodeLn(999);
    a->LayerNo(99);
    ARROWINFO arrow;
    arrow.Value2 = 9;
    a->ArrowInfo(arrow);
    a->DivisionName(std::string(200, 'q').c_str());
  }
  ASSERT_EQ(Load(in, [&](CArchive& ar) { l.Serialize(ar); }), (long)in.size());
  EXPECT_EQ(l.GetSchema(), schema);
  // kDiv has 34 characters: below 130 the first 31 are left, from 130 on the whole name.
  const CString div(kDiv.substr(0, schema < 130 ? 31 : kDiv.size()).c_str());
  for (unsigned tag : {1u, 5u}) {
    SCOPED_TRACE(tag);
    const SvyLnZsk_Arrge a = tag == 1 ? l.Get_Hen() : l.Get_Ang();
    EXPECT_EQ(a.Draw_Flg(), 0);
    EXPECT_EQ(a.Disp_Type(), tag);
    EXPECT_EQ(a.Disp_Dir(), tag + 1);
    EXPECT_EQ(a.Disp_Dist(), 0.25);
    EXPECT_EQ(a.Color(), 2);
    EXPECT_EQ(a.LineWidth(), 3);
    EXPECT_EQ(a.Draw_Type_Dist(), 2.5);
    EXPECT_EQ(a.DivisionID(), tag * 100);
    EXPECT_EQ(a.DivisionName(), div);
    EXPECT_EQ(a.TryTurn90(), 1);
    EXPECT_EQ(a.GetTryMove(), 1);
    EXPECT_EQ(a.DistMax(), 4.5);
    EXPECT_EQ(a.TryPull(), 1);
    EXPECT_EQ(a.DmCodeStr(), schema >= 120 ? tag + 20 : 0u);
    EXPECT_EQ(a.DmCodeLn(), schema >= 120 ? tag + 21 : 0u);
    EXPECT_EQ(a.LayerNo(), schema >= 130 ? tag + 30 : 0u);
    // 8 is the arrow kind of a default ARROWINFO, which replaces the held arrow below 130.
    EXPECT_EQ(a.ArrowInfo().ArrowKind, schema >= 130 ? (LONG)tag : 8);
    if (schema < 130) {
      EXPECT_TRUE(a.ArrowInfo() == ARROWINFO());
    }
    EXPECT_EQ(a.Font().FontByte, tag);
  }
  EXPECT_EQ(l.Get_Attr().DivisionID(), 77u);
  EXPECT_EQ(l.Get_Attr().DmCode(), schema >= 120 ? 55u : 0u);
  EXPECT_EQ(l.Get_Attr().LayerNo(), schema >= 130 ? 5 : 0);
}

// 119 and 120 frame the DM code gate, 129 and 130 the one for layer, arrow and long names.
INSTANTIATE_TEST_SUITE_P(Schemas, LineGates, ::testing::Values(100u, 119u, 120u, 129u, 130u, 189u));

TEST(SvyLnZsk_Arrge, FutureSchemaReadsOnlyTheFont) {
  SvyLnZsk_Arrge a;
  a.Color(6);
  const Bytes in = B().u8(9).f64(1.5).u32(0).f64(0).f64(1.2).f64(1.0);
  ASSERT_EQ(Load(in, [&](CArchive& ar) { a.Serialize(ar, 210); }), 37);
  EXPECT_EQ(a.Color(), 6);
  EXPECT_EQ(a.Font().FontByte, 9);
}

TEST(SvyLnZsk_Arrge, EqualityAndCopy) {
  SvyLnZsk_Arrge a, b;
  b.DivisionName("other");
  EXPECT_TRUE(a == b);
  b.TryTurn90(1);
  EXPECT_TRUE(a != b);
  a.Copy(b);
  EXPECT_TRUE(a == b);
  // Copy takes the name along, although equality does not compare it.
  EXPECT_EQ(a.DivisionName(), CString("other"));
  CADJKN_FONT f;
  f.FontValue1 = 3;
  b.Font(f);
  EXPECT_TRUE(a != b);
  // Init resets the font too.
  b.Init();
  // The font goes back to its default here, unlike in SvyPtZsk_PtName, whose Init leaves the font
  // alone.
  EXPECT_TRUE(b.Font() == CADJKN_FONT());
  EXPECT_EQ(b.Draw_Flg(), 1);
}

TEST(SvyLineZsk, CopyLeavesTheSchemaWordButTheCopyConstructorTakesIt) {
  SvyLineZsk loaded;
  ASSERT_GT(Load(LineArchive(140), [&](CArchive& ar) { loaded.Serialize(ar); }), 0);
  SvyLineZsk assigned;
  // Assignment copies the contents but not the schema word, so the sets are equal with 189 on one
  // side and 140 on the other.
  assigned = loaded;
  EXPECT_EQ(assigned.GetSchema(), 189);
  EXPECT_TRUE(assigned == loaded);
  const SvyLineZsk constructed(loaded);
  EXPECT_EQ(constructed.GetSchema(), 140);
  EXPECT_TRUE(constructed == loaded);
  SvyLineZsk other = loaded;
  other.Get_pAttr()->Size_C(1);
  EXPECT_TRUE(other != loaded);
}

TEST(SvyLineZsk, SetFileRoundTrip) {
  TempDir dir;
  SvyLineZsk src;
  src.Get_pHen()->DivisionName(SJIS("辺長"));
  src.Get_pAng()->Disp_Dist(0.75);
  src.Get_pAttr()->LnType(SVYCAD_LN_TYPE(2));
  const std::string path = dir.File("L.Lzk");
  ASSERT_EQ(src.Write(path.c_str()), 1);
  EXPECT_EQ(ReadAll(path).size(), 2u + 2 * 529u + 349u);
  SvyLineZsk back;
  ASSERT_EQ(back.Read(path.c_str()), 1);
  EXPECT_TRUE(back == src);
  // Arrangements compare equal whatever their names are, so the name is checked by itself.
  EXPECT_EQ(back.Get_Hen().DivisionName(), CString(SJIS("辺長")));
  // A file that does not exist makes Read return 0.
  EXPECT_EQ(back.Read(dir.File("none.Lzk").c_str()), 0);
}
