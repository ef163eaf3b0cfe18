/*
 * Checks the stored layout, schema handling, equality and copying of a point attribute set made of
 * three parts and a trailing flag. As with the setters and byte builders used here, the object and
 * its bytes are spelled out separately and must agree. The loading test first seeds an object with
 * recognisable values, then compares it with an expected object built by the same rules. That
 * shows which values were read, reset or left alone. The last test also covers the file calls,
 * which do nothing for this set.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "attributes/SvySnkPntZsk.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

const std::string kDiv = SJIS("測点区分");

// Scaling by k gives distinguishable fonts: k = 2 stores 2 and 5.0, k = 5 stores 5 and 12.5. The
// remaining font members keep their defaults.
CADJKN_FONT OddFont(int k) {
  CADJKN_FONT f;
  f.FontByte = BYTE(k);
  f.FontValue2 = 2.5 * k;
  return f;
}

Bytes DefaultSnkPnt() {
  B b;
  b.u16(189);
  b.i32(1).u8(0).u8(0).u8(0).zeros(30).f64(2.0).u32(0).u32(0).u32(0).u32(1).zeros(256).i32(1);
  // After the flags, bytes and draw mode come four placements of three numbers: (0, 1, 8), (1, 0,
  // 8), (2, 0, 8), and (3, 0, 8) on the next line. Only the first has 1 in the middle.
  b.i32(1).i32(1).u8(0).u8(0).u8(0).i32(1).u32(0).u32(1).u32(8).u32(1).u32(0).u32(8).u32(2).u32(0).u32(8);
  b.u32(3).u32(0).u32(8).u32(1).zeros(256).u32(0).u32(0).u32(0).i32(0).i32(0).f64(3.0).raw(DefaultFont());
  b.i32(1).zeros(7).u32(1).zeros(256).u32(1).zeros(256).f64(1.0).u32(0).u32(0).f64(1.0).i32(1).i32(1).i32(1);
  return b.raw(DefaultFont()).i32(0);
}

SvySnkPntZsk OddSnkPnt() {
  SvySnkPntZsk s;
  SvySnkPtZsk_Mark* m = s.Get_pMark();
  m->DrawFlg(0), m->LayerNo(1), m->Color(2), m->LineWidth(3), m->MarkFileName("MK.SYM"), m->Size(4.5);
  m->DmCodeYaku(5), m->DmCodeTyu(6), m->DmCodeOth(7), m->DivisionID(8), m->DivisionName(kDiv.c_str());
  m->Draw(SVYCAD_PMK_DRWSW(9));
  SvySnkPtZsk_PtName* n = s.Get_pPtName();
  n->DrawFlg(0), n->DrawHataFlg(0), n->LayerNo(11), n->Color(12), n->LineWidth(13), n->Font(OddFont(1));
  n->Draw_Mode(SVYCAD_PNM_DRWMODE(14));
  // Placement i gets 20 + i, 30 + i and 40 + i, so i = 3 holds 23, 33 and 43. Both a wrong index
  // and a wrong order within the triple become visible.
  for (int i = 0; i < 4; i++) n->PnmPlc(i, PtNmPlaceJkn(DWORD(20 + i), DWORD(30 + i), DWORD(40 + i)));
  n->DivisionID(15), n->DivisionName("NAME"), n->DmCodeYaku(16), n->DmCodeTyu(17), n->DmCodeOth(18);
  n->PosDir(SVYCAD_PNM_POSDIR(19)), n->Direct(SVYCAD_PNM_DIRECT(20)), n->Dist(21.5);
  SvySnkPtZsk_Syuyou* y = s.Get_pSyuyou();
  y->DrawFlg(0), y->LayerNo(51), y->Color(52), y->LineWidth(53), y->HataLayerNo(54), y->HataColor(55);
  y->HataLineWidth(56), y->HataLineStyle(57), y->Font(OddFont(2)), y->DivisionID(58), y->DivisionName("SYU");
  y->HataDivisionID(59), y->HataDivisionName("HATA"), y->HataLeng(60.5), y->DmCodeHata(61), y->DmCodeStr(62);
  y->Dist(63.5), y->DrawFlgSyu(0), y->DrawFlgSoku(0), y->PosDir(SVYCAD_PNM_SYUPOSDIR(64));
  s.Set_BpEpFlg(1);
  return s;
}

// The three parts of OddSnkPnt as stored.
Bytes OddParts() {
  B b;
  b.i32(0).u8(1).u8(2).u8(3).text("MK.SYM", 30).f64(4.5).u32(5).u32(6).u32(7).u32(8).text(kDiv, 256).i32(9);
  b.i32(0).i32(0).u8(11).u8(12).u8(13).i32(14);
  for (unsigned i = 0; i < 4; i++) b.u32(20 + i).u32(30 + i).u32(40 + i);
  b.u32(15).text("NAME", 256).u32(16).u32(17).u32(18).i32(19).i32(20).f64(21.5).raw(FontBytes(OddFont(1)));
  b.i32(0).u8(51).u8(52).u8(53).u8(54).u8(55).u8(56).u8(57).u32(58).text("SYU", 256).u32(59).text("HATA", 256);
  b.f64(60.5).u32(61).u32(62).f64(63.5).i32(0).i32(0).i32(64).raw(FontBytes(OddFont(2)));
  return b;
}

}  // namespace

TEST(SvySnkPntZsk, DefaultAndOddStoreTheirLayout) {
  SvySnkPntZsk s;
  const Bytes got = Store([&](CArchive& ar) { s.Serialize(ar, 189); });
  EXPECT_EQ(got, DefaultSnkPnt());
  // The terms are the schema word, the mark part, the name part and the third part, the latter two
  // each with a 37-byte font at the end, and the 4-byte flag.
  EXPECT_EQ(got.size(), 2u + 321 + (351 + 37) + (567 + 37) + 4);
  SvySnkPntZsk odd = OddSnkPnt();
  // Storing ignores the schema passed in: 150 is given, yet the word written is 189 and the flag
  // is written too.
  EXPECT_EQ(Store([&](CArchive& ar) { odd.Serialize(ar, 150); }), B().u16(189).raw(OddParts()).i32(1).bytes());
}

TEST(SvySnkPntZsk, SchemaGates) {
  // Two gates act separately. The parts need an own word of at least 150, while the flag depends
  // on the schema passed in, which must be above 150. The row with 160 and word 149 shows it: the
  // parts are skipped but the flag is still read as 1.
  struct Row {
    unsigned schema;
    int word;  // the set's own word in the archive, or -1
    bool parts, flag;
    WORD schemaAfter;
    int flagAfter;
  } rows[] = {
      {149, -1, false, false, 149, 0}, {150, 150, true, false, 150, 0}, {151, 151, true, true, 151, 1},
      {199, 189, true, true, 189, 1},  {160, 149, false, true, 149, 1}, {200, -1, false, false, 200, 7},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.schema << " word " << r.word);
    B in;
    if (r.word >= 0) in.u16(r.word);
    if (r.parts) in.raw(OddParts());
    if (r.flag) in.i32(1);
    // Fonts that no default gives, to see that the defaults leave them.
    SvySnkPntZsk s;
    s.Get_pPtName()->Font(OddFont(5));
    s.Get_pSyuyou()->Font(OddFont(6));
    s.Get_pMark()->Color(99);
    // 7 is neither the default 0 nor the stored 1, so it survives only where nothing touches the
    // flag, as at schema 200.
    s.Set_BpEpFlg(7);
    ASSERT_EQ(Load(in, [&](CArchive& ar) { s.Serialize(ar, r.schema); }), (long)in.size());
    EXPECT_EQ(s.GetSchema(), r.schemaAfter);
    EXPECT_EQ(s.Get_BpEpFlg(), r.flagAfter);
    SvySnkPntZsk want = OddSnkPnt();
    // Without parts the expected object goes back to defaults, but Init leaves its fonts at those
    // of OddSnkPnt, so the seeded fonts have to be put in by hand. Below 150 the colour was reset
    // as well.
    if (!r.parts && r.schemaAfter < 150) {
      want.Init();
      want.Get_pPtName()->Font(OddFont(5));
      want.Get_pSyuyou()->Font(OddFont(6));
    } else if (!r.parts) {
      want.Init();
      want.Get_pPtName()->Font(OddFont(5));
      want.Get_pSyuyou()->Font(OddFont(6));
      // At schema 200 the object is not reset, so the seeded colour 99 has to remain.
      want.Get_pMark()->Color(99);
    }
    want.Set_BpEpFlg(r.flagAfter);
    EXPECT_TRUE(s == want);
  }
}

TEST(SvySnkPntZsk, EqualityCopyAndFiles) {
  using Change = std::function<void(SvySnkPntZsk&)>;
  struct Row {
    const char* what;
    Change change;
    bool equal;
  } rows[] = {
      {"name case", [](SvySnkPntZsk& s) { s.Get_pPtName()->DivisionName("name"); }, true},
      {"mark file case", [](SvySnkPntZsk& s) { s.Get_pMark()->MarkFileName("mk.sym"); }, true},
      {"Hata name case", [](SvySnkPntZsk& s) { s.Get_pSyuyou()->HataDivisionName("hata"); }, true},
      {"placement", [](SvySnkPntZsk& s) { s.Get_pPtName()->PnmPlc(3, PtNmPlaceJkn(0, 0, 0)); }, false},
      {"mark size", [](SvySnkPntZsk& s) { s.Get_pMark()->Size(0.0); }, false},
      {"Hata length", [](SvySnkPntZsk& s) { s.Get_pSyuyou()->HataLeng(0.0); }, false},
      {"Syuyou font", [](SvySnkPntZsk& s) { s.Get_pSyuyou()->Font(CADJKN_FONT()); }, false},
      {"BpEpFlg", [](SvySnkPntZsk& s) { s.Set_BpEpFlg(0); }, false},
      {"double-byte trail", [](SvySnkPntZsk& s) { s.Get_pMark()->DivisionName("\x91\x61"); }, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SvySnkPntZsk a = OddSnkPnt();
    // The bytes 0x41 and 0x61 are the letters A and a on their own, but here they are trail bytes
    // of two different double-byte characters. Case folding must step over whole characters, or
    // the last row would compare equal.
    a.Get_pMark()->DivisionName("\x91\x41");
    SvySnkPntZsk b(a);
    r.change(b);
    EXPECT_EQ(bool(a == b), r.equal);
  }
  // Valid placement indexes are 0 to 3; asking for 4 gives a default placement.
  EXPECT_EQ(OddSnkPnt().Get_PtName().PnmPlc(4), PtNmPlaceJkn());

  // The copy starts at the current schema word; assignment keeps the target's.
  SvySnkPntZsk old;
  ASSERT_EQ(Load(Bytes(), [&](CArchive& ar) { old.Serialize(ar, 140); }), 0);
  EXPECT_EQ(SvySnkPntZsk(old).GetSchema(), 189);
  old = OddSnkPnt();
  EXPECT_EQ(old.GetSchema(), 140);

  // No set file: nothing is named, read or written.
  TempDir dir;
  const std::string path = dir.File("S.jkn");
  // A file with a full default layout is really there, so the 0 from Read cannot be put down to a
  // missing file. The object must also keep its odd values afterwards.
  WriteAll(path, DefaultSnkPnt());
  EXPECT_EQ(SvySnkPntZsk::MakeFileName("Std", 1), CString());
  EXPECT_EQ(old.Read(path.c_str()), 0);
  EXPECT_EQ(old.Write(dir.File("T.jkn").c_str()), 0);
  EXPECT_TRUE(old == OddSnkPnt());
  EXPECT_FALSE(std::filesystem::exists(dir.File("T.jkn")));
}
