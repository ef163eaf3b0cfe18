/*
 * Checks the triangle-area drawing settings and the area table settings against byte layouts built
 * by hand. SanshaArchive and QskArchive write the fields of OddSansha and OddQsk in the form of a
 * given schema, so each builder must stay in step with its odd object. The gate tests load these
 * forms into objects that hold stale values, which shows whether a field was read, reset or left
 * alone. The remaining tests settle which differences count in a comparison and how long texts are
 * cut.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "attributes/SvyFcZsk_Qsk.h"
#include "attributes/SvyFcZsk_Sansha.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

const std::string kDiv = SJIS("三斜区分");

CADJKN_FONT OddFont() {
  CADJKN_FONT f;
  f.FontByte = 2;
  f.FontValue3 = 6.5;
  return f;
}

STRDECOTYPE OddDeco() {
  STRDECOTYPE d;
  d.Value[1] = 3;
  d.Param[8] = 2.25;
  return d;
}

ARROWTYPE OddArrowType() {
  ARROWTYPE a;
  a.Param[1] = 4.5;
  return a;
}

Bytes DecoBytes(const STRDECOTYPE& d) {
  // The words are all written before the doubles, and the record has no padding between or after
  // them.
  B b;
  for (DWORD v : d.Value) b.u32(v);
  for (double p : d.Param) b.f64(p);
  return b;
}

Bytes ArrowTypeBytes(const ARROWTYPE& a) { return B().f64(a.Param[0]).f64(a.Param[1]).f64(a.Param[2]); }

SvyFcZsk_Sansha OddSansha() {
  // The fields get different values, mostly counting upwards, so two fields exchanged in the
  // layout change the stored bytes.
  SvyFcZsk_Sansha s;
  s.Draw_Flg(0);
  s.Mark(1);
  s.Disp_Type(2);
  s.Font(OddFont());
  s.Color(3);
  s.LineWidth(4);
  s.Draw_Type(5);
  s.Draw_Arrow(6);
  s.DecoJkn(OddDeco());
  s.ArrowJkn(OddArrowType());
  s.Draw_Type_Dist(7.5);
  s.DivisionID(8);
  s.DivisionName(kDiv.c_str());
  s.DmCodeStr(9);
  s.DmCodeLn(10);
  s.LayerNo(11);
  return s;
}

Bytes SanshaArchive(unsigned schema) {
  B b;
  // From schema 200 on the record holds nothing but the font, which follows the other fields in
  // older schemas.
  if (schema < 200) {
    b.i32(0).u8(1).u8(2).u8(3).u8(4).u8(5).u8(6).f64(7.5).u32(8).text(kDiv, NameLen(schema));
    b.raw(DecoBytes(OddDeco())).raw(ArrowTypeBytes(OddArrowType()));
    if (schema >= 120) b.u32(9).u32(10);
    if (schema >= 130) b.u8(11);
  }
  return b.raw(FontBytes(OddFont()));
}

// Group g of the area table: division number 10g+1, colour 10g+2, width 10g+3,
// DM code 10g+4, layer 10g+5, name "G<g>".
SvyFcZsk_Qsk OddQsk() {
  SvyFcZsk_Qsk q;
  q.SetHowCalc(SVYCAD_KA_HOWCALC(2));
  q.QskFmtNm("FORMAT-A");
  q.StrDivisionID(1), q.StrColor(2), q.StrWidth(3), q.StrDmCode(4), q.StrLayerNo(5), q.StrDivisionName("G0");
  q.CelDivisionID(11), q.CelColor(12), q.CelWidth(13), q.CelDmCode(14), q.CelLayerNo(15), q.CelDivisionName("G1");
  q.LnInDivisionID(21), q.LnInColor(22), q.LnInWidth(23), q.LnInDmCode(24), q.LnInLayerNo(25), q.LnInDivisionName("G2");
  q.LnOutDivisionID(31), q.LnOutColor(32), q.LnOutWidth(33), q.LnOutDmCode(34), q.LnOutLayerNo(35);
  q.LnOutDivisionName("G3");
  q.Draw_Flg(0);
  q.SetOutHyoFlg(FACEZSK_QSK_HOWOUT(7));
  q.SetGyoH(5.5);
  q.SetOfs(6.5);
  q.SetBtmMargin(1.5);
  q.SetPlcYose(FACEZSK_QSK_YOSE(3));
  return q;
}

Bytes QskArchive(unsigned schema) {
  B b;
  // Schemas from 200 on store nothing for the area table, so a load must use up no bytes.
  if (schema >= 200) return b;
  const size_t L = NameLen(schema);
  b.i32(2);
  if (schema < 120) {
    // The old form holds only texts and inner lines, in uneven order: the texts have colour 2 and
    // width 3 before division number 1, but the lines have number 21 before colour 22 and width
    // 23.
    b.u8(2).u8(3).u32(1).u32(21).u8(22).u8(23).text("G0", L).text("G2", L);
  } else {
    // Numbers, colours, widths and codes go group by group, then the four names together. The
    // layers come last, after the common fields, because they exist only from 130 on.
    for (unsigned g = 0; g < 4; g++) b.u32(10 * g + 1).u8(10 * g + 2).u8(10 * g + 3).u32(10 * g + 4);
    for (unsigned g = 0; g < 4; g++) b.text("G" + std::to_string(g), L);
  }
  b.text("FORMAT-A", 30).i32(0).i32(7).f64(5.5).f64(6.5).f64(1.5).i32(3);
  if (schema >= 130)
    for (unsigned g = 0; g < 4; g++) b.u8(10 * g + 5);
  return b;
}

}  // namespace

TEST(SvyFcZsk_Sansha, DefaultAndOddStoreTheirLayout) {
  B def;
  def.i32(1).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).f64(0.0).u32(1).zeros(256);
  def.u32(0).u32(0).u32(0).u32(0).f64(1e-16).f64(1.1);
  for (int i = 0; i < 7; i++) def.f64(0.5);
  def.f64(0.5).f64(1.0).f64(0.5).u32(0).u32(0).u8(0);
  // 278 bytes up to the end of the name, 88 for the text decoration, 24 for the arrow and 9 for
  // two codes and the layer make 399; the font comes on top.
  EXPECT_EQ(def.size(), 399u);
  def.raw(DefaultFont());
  SvyFcZsk_Sansha s;
  EXPECT_EQ(Store([&](CArchive& ar) { s.Serialize(ar, 189); }), def.bytes());
  SvyFcZsk_Sansha odd = OddSansha();
  EXPECT_EQ(Store([&](CArchive& ar) { odd.Serialize(ar, 189); }), SanshaArchive(189));
}

TEST(SvyFcZsk_Sansha, SchemaGates) {
  // The schemas lie on both sides of the gates at 120, 130 and 200, so a limit that is off by one
  // fails.
  for (unsigned schema : {110u, 119u, 120u, 125u, 129u, 130u, 199u, 200u}) {
    SCOPED_TRACE(schema);
    const Bytes in = SanshaArchive(schema);
    SvyFcZsk_Sansha s;
    // These stale values must turn to 0 when an older schema lacks the field, but stay when schema
    // 200 skips the whole block.
    s.DmCodeStr(900);
    s.DmCodeLn(901);
    s.LayerNo(90);
    s.Mark(99);
    ASSERT_EQ(Load(in, [&](CArchive& ar) { s.Serialize(ar, schema); }), (long)in.size());
    EXPECT_EQ(s.Font(), OddFont());
    if (schema >= 200) {
      EXPECT_EQ(s.Mark(), 99);
      EXPECT_EQ(s.DmCodeStr(), 900u);
      EXPECT_EQ(s.LayerNo(), 90);
      continue;
    }
    EXPECT_EQ(s.Mark(), 1);
    EXPECT_EQ(s.Draw_Arrow(), 6);
    EXPECT_EQ(s.DivisionName(), CString(kDiv.c_str()));
    EXPECT_TRUE(s.DecoJkn() == OddDeco());
    EXPECT_TRUE(s.ArrowJkn() == OddArrowType());
    EXPECT_EQ(s.DmCodeStr(), schema >= 120 ? 9u : 0u);
    EXPECT_EQ(s.DmCodeLn(), schema >= 120 ? 10u : 0u);
    EXPECT_EQ(s.LayerNo(), schema >= 130 ? 11 : 0);
  }
}

TEST(SvyFcZsk_Sansha, EqualityTakesRecordsAsBytes) {
  using Change = std::function<void(SvyFcZsk_Sansha&)>;
  // The name of the division takes no part in equality, though it is stored; a change in the other
  // fields listed makes the objects unequal.
  struct Row {
    const char* what;
    Change change;
    bool equal;
  } rows[] = {
      {"DivisionName", [](SvyFcZsk_Sansha& s) { s.DivisionName("X"); }, true},
      {"Mark", [](SvyFcZsk_Sansha& s) { s.Mark(1); }, false},
      {"Draw_Type_Dist", [](SvyFcZsk_Sansha& s) { s.Draw_Type_Dist(0.5); }, false},
      {"DecoJkn word",
       [](SvyFcZsk_Sansha& s) {
         STRDECOTYPE d;
         d.Value[3] = 1;
         s.DecoJkn(d);
       },
       false},
      {"DecoJkn double",
       [](SvyFcZsk_Sansha& s) {
         STRDECOTYPE d;
         d.Param[8] = -0.5;
         s.DecoJkn(d);
       },
       false},
      {"ArrowJkn one bit",
       [](SvyFcZsk_Sansha& s) {
         ARROWTYPE a;
         // The next double above 0.5 must already count as different, so no tolerance may enter
         // the comparison.
         a.Param[0] = std::nextafter(0.5, 1.0);
         s.ArrowJkn(a);
       },
       false},
      {"LayerNo", [](SvyFcZsk_Sansha& s) { s.LayerNo(1); }, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    SvyFcZsk_Sansha a, b;
    r.change(b);
    EXPECT_EQ(bool(a == b), r.equal);
  }
  SvyFcZsk_Sansha n;
  STRDECOTYPE d;
  // A NaN is unequal to itself as a number, so the copy can equal its source only if these records
  // are compared by their bytes.
  d.Param[4] = std::nan("");
  ARROWTYPE at;
  at.Param[2] = std::nan("");
  n.DecoJkn(d);
  n.ArrowJkn(at);
  const SvyFcZsk_Sansha copy(n);
  EXPECT_TRUE(copy == n);
}

TEST(SvyFcZsk_Qsk, DefaultsAndStoredLayout) {
  SvyFcZsk_Qsk q;
  EXPECT_EQ(q.GetOutHyoFlg(), FACEZSK_QSK_HOWOUT(4107));
  EXPECT_EQ(q.GetGyoH(), 4.0);
  EXPECT_EQ(q.GetPlcYose(), FACEZSK_QSK_YOSE(1));
  B def;
  def.i32(0);
  for (int g = 0; g < 4; g++) def.u32(1).u8(0).u8(0).u32(0);
  def.zeros(4 * 256).zeros(30).i32(1).i32(0x100B).f64(4.0).f64(4.0).f64(0.0).i32(1).u8(0).u8(0).u8(0).u8(0);
  const Bytes got = Store([&](CArchive& ar) { q.Serialize(ar, 189); });
  // 4 bytes of calculation method, 4 x 10 for the groups, 1024 for the names, 30 for the format
  // name, 36 for the common fields and 4 layers make 1138.
  EXPECT_EQ(got.size(), 1138u);
  EXPECT_EQ(got, def.bytes());
  SvyFcZsk_Qsk odd = OddQsk();
  EXPECT_EQ(Store([&](CArchive& ar) { odd.Serialize(ar, 189); }), QskArchive(189));
}

TEST(SvyFcZsk_Qsk, SchemaGatesAndTheOldGroupCopies) {
  for (unsigned schema : {110u, 119u, 120u, 125u, 129u, 130u, 199u, 200u}) {
    SCOPED_TRACE(schema);
    const Bytes in = QskArchive(schema);
    SvyFcZsk_Qsk q;
    // For schema 200 these three values must come through unchanged; older schemas have to
    // overwrite them, even where the archive lacks the field.
    q.CelDmCode(900);
    q.LnOutLayerNo(90);
    q.SetGyoH(99.0);
    ASSERT_EQ(Load(in, [&](CArchive& ar) { q.Serialize(ar, schema); }), (long)in.size());
    if (schema >= 200) {
      EXPECT_EQ(q.CelDmCode(), 900u);
      EXPECT_EQ(q.LnOutLayerNo(), 90);
      EXPECT_EQ(q.GetGyoH(), 99.0);
      continue;
    }
    EXPECT_EQ(q.GetHowCalc(), SVYCAD_KA_HOWCALC(2));
    EXPECT_EQ(q.QskFmtNm(), CString("FORMAT-A"));
    EXPECT_EQ(q.GetGyoH(), 5.5);
    EXPECT_EQ(q.GetBtmMargin(), 1.5);
    EXPECT_EQ(q.GetPlcYose(), FACEZSK_QSK_YOSE(3));
    EXPECT_EQ(q.StrColor(), 2);
    EXPECT_EQ(q.LnInWidth(), 23);
    if (schema < 120) {
      // Cells as the texts, outer lines as the inner lines; no codes, no layers.
      EXPECT_EQ(q.CelDivisionID(), 1u);
      EXPECT_EQ(q.CelColor(), 2);
      EXPECT_EQ(q.CelWidth(), 3);
      EXPECT_EQ(q.CelDivisionName(), CString("G0"));
      EXPECT_EQ(q.LnOutDivisionID(), 21u);
      EXPECT_EQ(q.LnOutColor(), 22);
      EXPECT_EQ(q.LnOutDivisionName(), CString("G2"));
      EXPECT_EQ(q.StrDmCode(), 0u);
      EXPECT_EQ(q.CelDmCode(), 0u);
      EXPECT_EQ(q.LnOutDmCode(), 0u);
    } else {
      EXPECT_EQ(q.CelDivisionID(), 11u);
      EXPECT_EQ(q.CelDmCode(), 14u);
      EXPECT_EQ(q.LnOutDivisionName(), CString("G3"));
      EXPECT_EQ(q.LnOutDmCode(), 34u);
    }
    // Without stored layers the numbers become 0, also for schemas 120 to 129, which do have the
    // codes.
    EXPECT_EQ(q.StrLayerNo(), schema >= 130 ? 5 : 0);
    EXPECT_EQ(q.LnOutLayerNo(), schema >= 130 ? 35 : 0);
  }
}

TEST(SvyFcZsk_Qsk, EqualityIgnoresFormatNameAndLetterCase) {
  using Change = std::function<void(SvyFcZsk_Qsk&)>;
  struct Row {
    const char* what;
    Change change;
    bool equal;
  } rows[] = {
      {"QskFmtNm", [](SvyFcZsk_Qsk& q) { q.QskFmtNm("OTHER"); }, true},
      {"letter case", [](SvyFcZsk_Qsk& q) { q.CelDivisionName("g1"); }, true},
      {"name", [](SvyFcZsk_Qsk& q) { q.CelDivisionName("G9"); }, false},
      {"HowCalc", [](SvyFcZsk_Qsk& q) { q.SetHowCalc(SVYCAD_KA_HOWCALC(0)); }, false},
      {"LnOutWidth", [](SvyFcZsk_Qsk& q) { q.LnOutWidth(0); }, false},
      {"StrLayerNo", [](SvyFcZsk_Qsk& q) { q.StrLayerNo(0); }, false},
      {"BtmMargin", [](SvyFcZsk_Qsk& q) { q.SetBtmMargin(0.0); }, false},
      {"PlcYose", [](SvyFcZsk_Qsk& q) { q.SetPlcYose(FACEZSK_QSK_YOSE(1)); }, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Both sides start from the odd table, so the cell name is G1: g1 differs only in case and
    // stays equal, while G9 does not.
    const SvyFcZsk_Qsk a = OddQsk();
    SvyFcZsk_Qsk b = a;
    r.change(b);
    EXPECT_EQ(bool(a == b), r.equal);
  }
  // Trail bytes of a double-byte character are never folded: 0x41 and 0x61 differ.
  SvyFcZsk_Qsk a, b;
  // As single bytes 0x41 and 0x61 are the letters A and a, so folding case byte by byte would take
  // these two different characters as equal.
  a.StrDivisionName("\x83\x41");
  b.StrDivisionName("\x83\x61");
  EXPECT_TRUE(a != b);
  b.StrDivisionName("\x83\x41");
  EXPECT_TRUE(a == b);
}

TEST(SvyFcZsk_Qsk, TextSettersKeepTheFieldSize) {
  SvyFcZsk_Qsk q;
  // One byte of each field is kept for the terminator: 40 characters are cut to 29 in the 30-byte
  // format name, and 300 to 255 in a 256-byte division name.
  q.QskFmtNm(std::string(40, 'f').c_str());
  EXPECT_EQ(q.QskFmtNm().GetLength(), 29);
  q.LnInDivisionName(CString(std::string(300, 'd').c_str()));
  EXPECT_EQ(q.LnInDivisionName().GetLength(), 255);
  const SvyFcZsk_Qsk copy(q);
  EXPECT_EQ(copy.QskFmtNm(), q.QskFmtNm());
  EXPECT_EQ(copy.LnInDivisionName(), q.LnInDivisionName());
}
