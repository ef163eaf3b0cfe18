/*
 * Tests SvyPointZsk, a schema word followed by a mark and a point name with its font, both in
 * memory and through files. PointArchive writes what a given schema holds, and the loads run over
 * sets with preset values to show which fields are read, reset or kept. Stores use the current
 * layout whatever schema was loaded before. Further tests pin down what equality and Init leave
 * out, where texts are cut, and what a failed Read leaves in the set.
 */
#include <gtest/gtest.h>

#include "attributes/SvyPointZsk.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

const std::string kDiv = "DivisionNameLongerThanThirtyOneBytes";

CADJKN_FONT OddFont() {
  CADJKN_FONT f;
  f.FontByte = 3;
  f.FontValue2 = 4.25;
  return f;
}

ARROWINFO OddArrow() {
  ARROWINFO a;
  a.Byte2 = 1;
  a.ArrowKind = 2;
  a.ArrowSize = 4.0;
  a.DimParam.Param3 = 0.125;
  return a;
}

// A point set as a program of the given schema wrote it, with values off every default.
Bytes PointArchive(unsigned schema) {
  B b;
  b.u16(schema);
  b.i32(0).i32(2).f64(2.5).u8(3).u8(4).text("MARK.SYM", 30).u32(5).text(kDiv, NameLen(schema));
  if (schema >= 120) b.u32(6);
  if (schema >= 130) b.u8(7);
  b.i32(2).f64(4.5).u8(8).u8(4).u8(0).f64(5.5).u8(9).u32(10).text(kDiv, NameLen(schema));
  // Placement i gets three different numbers, for instance 21, 22 and 23 for i = 2, so mixed-up
  // slots or members show.
  for (unsigned i = 0; i < 4; i++) b.u32(i * 10 + 1).u32(i * 10 + 2).u32(i * 10 + 3);
  b.f64(6.5).i32(1).i32(1);
  Reserved11(b);
  Reserved3(b);
  if (schema >= 120) b.u32(11).u32(12);
  if (schema >= 130) b.u8(13).raw(ArrowBytes(OddArrow()));
  b.raw(FontBytes(OddFont()));
  return b;
}

// A set whose gated members hold values no reader gives by default.
SvyPointZsk OddGatedSet() {
  SvyPointZsk p;
  p.Get_pMark()->DmCode(900);
  p.Get_pMark()->LayerNo(90);
  // 255 letters, far longer than kDiv, so a loaded name that did not replace the old one
  // completely would show.
  p.Get_pMark()->DivisionName(std::string(255, 'z').c_str());
  p.Get_pPtName()->DmCodeStr(901);
  p.Get_pPtName()->DmCodeLn(902);
  p.Get_pPtName()->LayerNo(91);
  ARROWINFO a;
  a.ArrowKind = 1;
  p.Get_pPtName()->ArrowInfo(a);
  return p;
}

SvyPointZsk OddSet() {
  SvyPointZsk p;
  SvyPtZsk_Mark m;
  m.DrawFlg(0);
  m.Draw(SVYCAD_PMK_DRWSW(3));
  m.Size(1.75);
  m.MarkFileName(SJIS("三角.sym"));
  m.DivisionName(SJIS("基準点"));
  m.DmCode(1111);
  m.LayerNo(4);
  // The mark is built apart and handed over whole, while the point name below is edited in place
  // through its pointer.
  p.Set_Mark(m);
  SvyPtZsk_PtName* n = p.Get_pPtName();
  n->Draw_Mode(SVYCAD_PNM_DRWMODE(2));
  n->PnmPlc(2, PtNmPlaceJkn(7, 1, 3));
  n->Dist(1.5);
  n->Font(OddFont());
  n->SetTryMove(1);
  n->DivisionName(SJIS("点名"));
  n->ArrowInfo(OddArrow());
  return p;
}

}  // namespace

TEST(SvyPointZsk, DefaultArchiveBytes) {
  SvyPointZsk p;
  const Bytes got = Store([&](CArchive& ar) { p.Serialize(ar); });
  EXPECT_EQ(got, DefaultPointZsk());
  // 2 bytes for the schema word, 313 for the mark, 534 for the point name and 37 for its font: 886
  // in total.
  EXPECT_EQ(got.size(), 2u + 313u + 534u + 37u);
}

// One case of the gate test: dm is true from schema 120 on, layerArrow from 130 on. The length of
// the names is worked out from the schema number itself.
struct PointGate {
  unsigned schema;
  bool dm;
  bool layerArrow;
};

class PointGates : public ::testing::TestWithParam<PointGate> {};

TEST_P(PointGates, ReadsTheFieldsOfItsSchemaAndDefaultsTheRest) {
  const PointGate g = GetParam();
  const Bytes in = PointArchive(g.schema);
  // Starting from held values tells a reset from a field that was just not touched: below 120 the
  // 900 must become 0.
  SvyPointZsk p = OddGatedSet();
  ASSERT_EQ(Load(in, [&](CArchive& ar) { p.Serialize(ar); }), (long)in.size());
  EXPECT_EQ(p.GetSchema(), g.schema);
  const SvyPtZsk_Mark m = p.Get_Mark();
  EXPECT_EQ(m.DrawFlg(), 0);
  EXPECT_EQ(m.Draw(), SVYCAD_PMK_DRWSW(2));
  EXPECT_EQ(m.Size(), 2.5);
  EXPECT_EQ(m.LineWidth(), 4);
  EXPECT_EQ(m.MarkFileName(), CString("MARK.SYM"));
  EXPECT_EQ(m.DivisionID(), 5u);
  // kDiv has 36 characters, of which the shorter field below 130 leaves 31.
  const CString div(kDiv.substr(0, g.schema < 130 ? 31 : kDiv.size()).c_str());
  EXPECT_EQ(m.DivisionName(), div);
  EXPECT_EQ(m.DmCode(), g.dm ? 6u : 0u);
  EXPECT_EQ(m.LayerNo(), g.layerArrow ? 7 : 0);

  const SvyPtZsk_PtName n = p.Get_PtName();
  EXPECT_EQ(n.Draw_Mode(), SVYCAD_PNM_DRWMODE(2));
  EXPECT_EQ(n.Dist(), 4.5);
  EXPECT_EQ(n.Color(), 8);
  EXPECT_EQ(n.Draw_Type_Dist(), 5.5);
  EXPECT_EQ(n.LineWidth(), 9);
  EXPECT_EQ(n.DivisionID(), 10u);
  EXPECT_EQ(n.DivisionName(), div);
  for (int i = 0; i < 4; i++) EXPECT_TRUE(n.PnmPlc(i) == PtNmPlaceJkn(i * 10 + 1, i * 10 + 2, i * 10 + 3));
  EXPECT_EQ(n.DistMax(), 6.5);
  EXPECT_EQ(n.GetTryMove(), 1);
  EXPECT_EQ(n.TryPull(), 1);
  EXPECT_EQ(n.DmCodeStr(), g.dm ? 11u : 0u);
  EXPECT_EQ(n.DmCodeLn(), g.dm ? 12u : 0u);
  EXPECT_EQ(n.LayerNo(), g.layerArrow ? 13 : 0);
  EXPECT_TRUE(n.ArrowInfo() == (g.layerArrow ? OddArrow() : ARROWINFO()));
  EXPECT_TRUE(n.Font() == OddFont());
}

// 195 is higher than the 189 that a store writes but still below 200, and it reads with the same
// layout as 130 and 189.
INSTANTIATE_TEST_SUITE_P(Schemas, PointGates,
                         ::testing::Values(PointGate{100, false, false}, PointGate{119, false, false},
                                           PointGate{120, true, false}, PointGate{125, true, false},
                                           PointGate{129, true, false}, PointGate{130, true, true},
                                           PointGate{189, true, true}, PointGate{195, true, true}));

TEST(SvyPointZsk, FutureSchemaReadsTheWordAndOnlyTheNameFont) {
  // From 200 on the archive is the schema word and the 37 font bytes, 39 in total; the mark has no
  // part in it.
  const Bytes in = B().u16(200).raw(FontBytes(OddFont()));
  SvyPointZsk p = OddGatedSet();
  const SvyPointZsk before = p;
  ASSERT_EQ(Load(in, [&](CArchive& ar) { p.Serialize(ar); }), (long)in.size());
  EXPECT_EQ(p.GetSchema(), 200);
  EXPECT_TRUE(p.Get_Mark() == before.Get_Mark());
  EXPECT_EQ(p.Get_PtName().DmCodeLn(), 902u);
  EXPECT_TRUE(p.Get_PtName().Font() == OddFont());
}

TEST(SvyPointZsk, AnOldSetStoredAgainIsTheCurrentLayout) {
  SvyPointZsk p;
  ASSERT_GT(Load(PointArchive(110), [&](CArchive& ar) { p.Serialize(ar); }), 0);
  const Bytes again = Store([&](CArchive& ar) { p.Serialize(ar); });
  ASSERT_EQ(again.size(), 2u + 313u + 534u + 37u);
  // The schema word is stored low byte first and is 189 again, not the 110 that was loaded.
  EXPECT_EQ(again[0], 189);
  EXPECT_EQ(again[1], 0);
  SvyPointZsk q;
  ASSERT_EQ(Load(again, [&](CArchive& ar) { q.Serialize(ar); }), (long)again.size());
  EXPECT_TRUE(q == p);
}

TEST(SvyPtZsk_Mark, EqualityFoldsTheFileNameCaseAndLeavesTheDivisionNameOut) {
  SvyPtZsk_Mark a, b;
  // File names that differ in the case of their letters count as equal, and the division name does
  // not count.
  a.MarkFileName("Circle.SYM");
  b.MarkFileName("circle.sym");
  b.DivisionName("other");
  EXPECT_TRUE(a == b);
  // Double-byte characters are compared whole: trail bytes 0x41 and 0x61 are not letters.
  a.MarkFileName("\x83\x41.sym");
  // The dot ends the hex escape, so the string is the two bytes 0x83 0x61 and then .sym.
  b.MarkFileName("\x83\x61.sym");
  EXPECT_TRUE(a != b);
  b.MarkFileName("\x83\x41.SYM");
  EXPECT_TRUE(a == b);
  b.Size(2.0000001);
  EXPECT_TRUE(a != b);
}

TEST(SvyPtZsk_Mark, CopyAndBoundedTexts) {
  SvyPtZsk_Mark a;
  a.MarkFileName(CString(std::string(40, 'm')));
  // The file name has 30 bytes in the archive: 29 of the 40 letters stay and one byte is left for
  // the terminator.
  EXPECT_EQ(a.MarkFileName().GetLength(), 29);
  a.DivisionName(SJIS("区画"));
  SvyPtZsk_Mark b;
  b = a;
  EXPECT_EQ(b.MarkFileName(), a.MarkFileName());
  EXPECT_EQ(b.DivisionName(), CString(SJIS("区画")));
  a.Init();
  EXPECT_EQ(a.MarkFileName(), CString(""));
  EXPECT_EQ(a.Draw(), SVYCAD_PMK_DRWSW(1));
}

TEST(SvyPtZsk_PtName, InitKeepsTheFontAndEqualityComparesTheArrowImage) {
  SvyPtZsk_PtName n;
  n.Font(OddFont());
  n.ArrowInfo(OddArrow());
  n.Dist(9);
  n.PnmPlc(0, PtNmPlaceJkn(5, 5, 5));
  // Puts distance and placements back but keeps font and arrow, so Init alone does not turn a used
  // object into a new one.
  n.Init();
  EXPECT_TRUE(n.Font() == OddFont());
  EXPECT_TRUE(n.ArrowInfo() == OddArrow());  // set by the constructor only, like the font
  EXPECT_EQ(n.Dist(), 3.0);
  // The default placements are not alike: number 0 is 0, 1, 8 and number 3 is 3, 0, 8.
  EXPECT_TRUE(n.PnmPlc(0) == PtNmPlaceJkn(0, 1, 8));
  EXPECT_TRUE(n.PnmPlc(3) == PtNmPlaceJkn(3, 0, 8));

  SvyPtZsk_PtName a, b;
  b.DivisionName("x");
  EXPECT_TRUE(a == b);
  // The default of this placement ends in 8, so the third value alone makes the difference.
  b.PnmPlc(3, PtNmPlaceJkn(3, 0, 9));
  EXPECT_TRUE(a != b);
  b = a;
  // The arrow is compared as its stored bytes: 0.0 and -0.0 differ there.
  ARROWINFO zero, negZero;
  zero.ArrowSize = 0.0;
  negZero.ArrowSize = -0.0;
  a.ArrowInfo(zero);
  b.ArrowInfo(negZero);
  EXPECT_TRUE(a != b);
  b.ArrowInfo(zero);
  EXPECT_TRUE(a == b);
  b.DmCodeLn(1);
  EXPECT_TRUE(a != b);
}

TEST(SvyPointZsk, CopyLeavesTheSchemaWordOut) {
  SvyPointZsk loaded;
  ASSERT_GT(Load(PointArchive(150), [&](CArchive& ar) { loaded.Serialize(ar); }), 0);
  ASSERT_EQ(loaded.GetSchema(), 150);
  SvyPointZsk copy(loaded);
  // Here the copy constructor leaves the schema word at 189 too; the one of SvyLineZsk takes the
  // loaded word over.
  EXPECT_EQ(copy.GetSchema(), 189);
  EXPECT_TRUE(copy == loaded);
  SvyPointZsk assigned;
  assigned = loaded;
  EXPECT_EQ(assigned.GetSchema(), 189);
  EXPECT_TRUE(assigned == loaded);
  EXPECT_EQ(assigned.Get_Mark().DivisionName(), loaded.Get_Mark().DivisionName());
}

// The test framework builds a new fixture object for each test, so the two tests below do not
// share a directory object.
class PointFile : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(PointFile, WrittenAndReadBackEqual) {
  SvyPointZsk src = OddSet();
  const std::string path = dir.File("P.Pzk");
  ASSERT_EQ(src.Write(path.c_str()), 1);
  const Bytes file = ReadAll(path);
  // The file holds the archive bytes and nothing else, with no header or trailer around them.
  EXPECT_EQ(file, Store([&](CArchive& ar) { src.Serialize(ar); }));
  SvyPointZsk back;
  ASSERT_EQ(back.Read(path.c_str()), 1);
  EXPECT_TRUE(back == src);
  // Equality of marks ignores the division name, so it is compared separately.
  EXPECT_EQ(back.Get_Mark().DivisionName(), CString(SJIS("基準点")));
  EXPECT_EQ(back.Get_Mark().MarkFileName(), CString(SJIS("三角.sym")));
}

TEST_F(PointFile, MissingAndShortFiles) {
  const SvyPointZsk before = OddSet();
  SvyPointZsk p = before;
  EXPECT_EQ(p.Read(dir.File("none.Pzk").c_str()), 0);
  EXPECT_TRUE(p == before);

  WriteAll(dir.File("empty.Pzk"), {});
  // With no bytes at all even the schema word can't be read: Read returns 0 and the set compares
  // equal to what it was.
  EXPECT_EQ(p.Read(dir.File("empty.Pzk").c_str()), 0);
  EXPECT_TRUE(p == before);

  // The mark is whole, the name breaks off after its first fields.
  Bytes in = PointArchive(189);
  // 14 bytes of the point name remain: mode (4), distance (8), colour (1) and one more byte, so
  // Draw_Type_Dist is not reached.
  in.resize(2 + 313 + 14);
  WriteAll(dir.File("short.Pzk"), in);
  // A Read that fails halfway does not roll back: fields read before the break have the file's
  // values, those after it the old ones. A caller who needs the old set has to keep a copy, as
  // before does here.
  EXPECT_EQ(p.Read(dir.File("short.Pzk").c_str()), 0);
  EXPECT_EQ(p.Get_Mark().MarkFileName(), CString("MARK.SYM"));
  EXPECT_EQ(p.Get_Mark().DmCode(), 6u);
  EXPECT_EQ(p.Get_PtName().Draw_Mode(), SVYCAD_PNM_DRWMODE(2));
  EXPECT_EQ(p.Get_PtName().Dist(), 4.5);
  EXPECT_EQ(p.Get_PtName().Color(), 8);
  EXPECT_EQ(p.Get_PtName().Draw_Type_Dist(), before.Get_PtName().Draw_Type_Dist());
  EXPECT_EQ(p.Get_PtName().GetTryMove(), before.Get_PtName().GetTryMove());
}
