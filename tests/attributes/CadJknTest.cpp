/*
 * Tests the drawing conditions for lines, text and plain drawing, and the font record inside the
 * text one. Each test stores an object and compares the bytes, or loads hand-built bytes and
 * checks the fields and the count consumed. The owner passes the schema to Serialize, and it gates
 * the layout on reading: the name is shorter before 130, DmCode exists from 120, and the layer
 * from 130. Writing uses the newest layout whatever schema is given. The division name is copied
 * between objects but left out of equality, so the tests compare it separately.
 */
#include <gtest/gtest.h>

#include "attributes/CADJKN_FONT.h"
#include "attributes/SvyCadDrawJkn.h"
#include "attributes/SvyCadJknStr.h"
#include "attributes/SvyCadJkn_LnAttr.h"
#include "suite/ArwRatio.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

// Values that differ from every default, for the loading tests.
const std::string kName = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";  // longer than 31 bytes

// One byte, a double, a 32-bit word and three doubles make 37 bytes. The reserved double sits
// between FontWord and FontValue2 and has no field in the record.
B& Font(B& b, const CADJKN_FONT& f, double reserved = 0.0) {
  return b.u8(f.FontByte).f64(f.FontValue1).u32(f.FontWord).f64(reserved).f64(f.FontValue2).f64(f.FontValue3);
}

CADJKN_FONT OddFont() {
  CADJKN_FONT f;
  f.FontByte = 0x80;
  f.FontValue1 = 2.5;
  f.FontWord = 0x01020304;
  f.FontValue2 = -1.0;
  f.FontValue3 = 9.75;
  return f;
}

// A line condition as a program of the given schema wrote it.
Bytes LnAttrArchive(unsigned schema) {
  B b;
  b.i32(0).i32(7).f64(1.25).f64(2.5).f64(3.75).f64(4.5).u8(11).u8(12).u8(13).u32(99);
  // The 36-character name is longer than the old field can hold, so schemas before 130 store it
  // cut short.
  b.text(kName, NameLen(schema)).i32(5).u8(0).f64(0.5).f64(1.0).f64(0.5);
  // The later fields were added at the end of the record, so an older archive is simply shorter.
  if (schema >= 120) b.u32(1234);
  if (schema >= 130) b.u8(9).i32(3).f64(7.5);
  return b;
}

// A line condition whose gated fields hold values no reader would give by default.
SvyCadJkn_LnAttr LnAttrWithOddGatedFields() {
  SvyCadJkn_LnAttr a;
  a.DmCode(555);
  a.LayerNo(77);
  ARROWLNINFO arrow;
  arrow.ArrowKind = 4;
  arrow.ArrowSize = 1.0;
  a.ArrowLnInfo(arrow);
  // The old name fills the whole field, so any of it left behind a shorter loaded name would show.
  a.DivisionName(std::string(255, 'x').c_str());
  return a;
}

}  // namespace

TEST(CADJKN_FONT, ArchiveIs37BytesWithAReservedDouble) {
  CADJKN_FONT f;
  B want;
  Font(want, f);
  EXPECT_EQ(Store([&](CArchive& ar) { f.Serialize(ar); }), want.bytes());
  EXPECT_EQ(want.size(), 37u);

  B in;
  // The reserved 123.0 is read past and dropped: the result still equals OddFont, and all 37 bytes
  // are consumed.
  Font(in, OddFont(), 123.0);
  CADJKN_FONT g;
  EXPECT_EQ(Load(in, [&](CArchive& ar) { g.Serialize(ar); }), 37);
  EXPECT_TRUE(g == OddFont());
  g.FontValue3 = 0;
  EXPECT_TRUE(g != OddFont());
}

TEST(SvyCadJkn_LnAttr, DefaultsAndArchiveBytes) {
  SvyCadJkn_LnAttr a;
  EXPECT_EQ(a.Draw_Flg(), 1);
  EXPECT_EQ(a.Size_A(), 20.0);
  EXPECT_EQ(a.DivisionID(), 1u);
  EXPECT_EQ(a.ArrowLnInfo().ArrowKind, -1);
  B want;
  // The fields before the name take 47 bytes, the name 256, and those after it 34 plus 12 for the
  // arrow, which gives 349.
  want.i32(1).i32(0).f64(20.0).f64(5.0).f64(3.0).f64(20.0).u8(0).u8(0).u8(0).u32(1);
  want.zeros(256).i32(0).u8(0).f64(0.5).f64(1.0).f64(0.5).u32(0).u8(0);
  want.i32(-1).f64(ArwRatioToSize(-1, 1.0));
  const Bytes got = Store([&](CArchive& ar) { a.Serialize(ar, 110); });  // writers ignore the schema
  EXPECT_EQ(got, want.bytes());
  EXPECT_EQ(got.size(), 349u);
}

// The schemas below lie on both sides of each gate, 119 and 120, 129 and 130, and run up to 199,
// while 200 is refused in a test of its own.
struct Gate {
  unsigned schema;
  bool dmCode;
  bool layerAndArrow;
};

class LnAttrGates : public ::testing::TestWithParam<Gate> {};

TEST_P(LnAttrGates, ReadsTheFieldsOfItsSchemaAndDefaultsTheRest) {
  const Gate g = GetParam();
  const Bytes in = LnAttrArchive(g.schema);
  // The gated fields start with odd values, so a field missing from the archive must be reset to
  // its default and not left as it was.
  SvyCadJkn_LnAttr a = LnAttrWithOddGatedFields();
  ASSERT_EQ(Load(in, [&](CArchive& ar) { a.Serialize(ar, g.schema); }), (long)in.size());
  EXPECT_EQ(a.Draw_Flg(), 0);
  EXPECT_EQ(a.IsExLnType(), 7);
  EXPECT_EQ(a.Size_C(), 3.75);
  EXPECT_EQ(a.Hige_Size(), 4.5);
  EXPECT_EQ(a.LineWidth(), 13);
  EXPECT_EQ(a.DivisionID(), 99u);
  EXPECT_EQ(a.LnType(), SVYCAD_LN_TYPE(5));
  // The name takes as many bytes as the schema gives and nothing of the old text.
  EXPECT_EQ(a.DivisionName(), CString(kName.substr(0, g.schema < 130 ? 31 : 255).c_str()));
  EXPECT_EQ(a.DmCode(), g.dmCode ? 1234u : 0u);
  EXPECT_EQ(a.LayerNo(), g.layerAndArrow ? 9 : 0);
  if (g.layerAndArrow) {
    EXPECT_EQ(a.ArrowLnInfo().ArrowKind, 3);
    EXPECT_EQ(a.ArrowLnInfo().ArrowSize, 7.5);
  } else {
    EXPECT_TRUE(a.ArrowLnInfo() == ARROWLNINFO());
  }
}

INSTANTIATE_TEST_SUITE_P(Schemas, LnAttrGates,
                         ::testing::Values(Gate{100, false, false}, Gate{110, false, false}, Gate{119, false, false},
                                           Gate{120, true, false}, Gate{125, true, false}, Gate{129, true, false},
                                           Gate{130, true, true}, Gate{189, true, true}, Gate{199, true, true}));

TEST(SvyCadJkn_LnAttr, FutureSchemaReadsNothing) {
  SvyCadJkn_LnAttr a = LnAttrWithOddGatedFields();
  const SvyCadJkn_LnAttr before = a;
  EXPECT_EQ(Load(LnAttrArchive(189), [&](CArchive& ar) { a.Serialize(ar, 200); }), 0);
  EXPECT_TRUE(a == before);
  // Checked apart because equality ignores the name.
  EXPECT_EQ(a.DivisionName(), before.DivisionName());
}

TEST(SvyCadJkn_LnAttr, ShortArchiveKeepsWhatWasRead) {
  Bytes in = LnAttrArchive(189);
  in.resize(40);  // through Hige_Size, into the colours
  SvyCadJkn_LnAttr a;
  EXPECT_EQ(Load(in, [&](CArchive& ar) { a.Serialize(ar, 189); }), -1);
  EXPECT_EQ(a.Draw_Flg(), 0);
  EXPECT_EQ(a.Hige_Size(), 4.5);
  // The division number lies beyond byte 40, so it keeps the constructor's 1 while the archive
  // would have given 99. The load fails without undoing the fields already read.
  EXPECT_EQ(a.DivisionID(), 1u);
}

TEST(SvyCadJkn_LnAttr, FullWidthNameIsTerminated) {
  B b;
  b.i32(1).i32(0).f64(20).f64(5).f64(3).f64(20).u8(0).u8(0).u8(0).u32(1);
  // All 256 bytes are letters with no terminator among them; the last one has to give way, which
  // leaves 255.
  b.text(std::string(256, 'N'), 256).i32(0).u8(0).f64(0.5).f64(1.0).f64(0.5).u32(0).u8(0).i32(-1).f64(2);
  SvyCadJkn_LnAttr a;
  ASSERT_EQ(Load(b, [&](CArchive& ar) { a.Serialize(ar, 189); }), 349);
  EXPECT_EQ(a.DivisionName().GetLength(), 255);
}

TEST(SvyCadJkn_LnAttr, EqualityLeavesTheNameOut) {
  SvyCadJkn_LnAttr a, b;
  b.DivisionName("Other");
  EXPECT_TRUE(a == b);
  a.Copy(b);
  EXPECT_EQ(a.DivisionName(), CString("Other"));
  const SvyCadJkn_LnAttr c(b);
  EXPECT_EQ(c.DivisionName(), CString("Other"));
  // Each compared field on its own makes a difference.
  auto differs = [&](auto change) {
    // Each change goes to a fresh object, so one field alone accounts for the difference.
    SvyCadJkn_LnAttr x;
    change(x);
    return x != SvyCadJkn_LnAttr();
  };
  EXPECT_TRUE(differs([](SvyCadJkn_LnAttr& x) { x.IsExLnType(1); }));
  EXPECT_TRUE(differs([](SvyCadJkn_LnAttr& x) { x.Size_B(5.5); }));
  EXPECT_TRUE(differs([](SvyCadJkn_LnAttr& x) { x.LineType(2); }));
  EXPECT_TRUE(differs([](SvyCadJkn_LnAttr& x) { x.LnType(SVYCAD_LN_TYPE(1)); }));
  EXPECT_TRUE(differs([](SvyCadJkn_LnAttr& x) { x.DmCode(1); }));
  EXPECT_TRUE(differs([](SvyCadJkn_LnAttr& x) { x.LayerNo(1); }));
  EXPECT_TRUE(differs([](SvyCadJkn_LnAttr& x) {
    ARROWLNINFO arw;
    arw.ArrowKind = 2;
    x.ArrowLnInfo(arw);
  }));
}

TEST(SvyCadJkn_LnAttr, NameSetterIsBoundedAndKeepsWholeCharacters) {
  SvyCadJkn_LnAttr a;
  // The field has 256 bytes, one of them for the terminator.
  a.DivisionName(CString(std::string(300, 'a')));
  EXPECT_EQ(a.DivisionName().GetLength(), 255);
  // 254 ASCII bytes then a double-byte character: it does not fit whole and is left out.
  const std::string s = std::string(254, 'a') + SJIS("区");
  a.DivisionName(s.c_str());
  EXPECT_EQ(a.DivisionName(), CString(std::string(254, 'a')));
  a.DivisionName(SJIS("区画"));
  EXPECT_EQ(a.DivisionName(), CString(SJIS("区画")));
}

TEST(SvyCadJknStr, DefaultArchiveBytesAlwaysWriteSchema189) {
  SvyCadJknStr s;
  B want;
  // The schema word and fields take 2 + 4 + 1 + 1 + 4 + 256 + 4 + 1 = 273 bytes, and the font
  // follows with 37.
  want.u16(189).i32(1).u8(0).u8(0).u32(1).zeros(256).u32(0).u8(0);
  Font(want, CADJKN_FONT());
  EXPECT_EQ(Store([&](CArchive& ar) { s.Serialize(ar, 189); }), want.bytes());
  EXPECT_EQ(want.size(), 273u + 37u);

  // A text condition loaded from a schema-150 word still writes 189.
  Bytes in = want.bytes();
  // The schema word is stored low byte first and its high byte is zero, so changing one byte turns
  // 189 into 150.
  in[0] = 150;
  ASSERT_EQ(Load(in, [&](CArchive& ar) { s.Serialize(ar, 189); }), (long)in.size());
  EXPECT_EQ(s.GetSchema(), 150);
  EXPECT_EQ(Store([&](CArchive& ar) { s.Serialize(ar, 150); }), want.bytes());
}

TEST(SvyCadJknStr, GatesUseTheSchemaHandedIn) {
  for (unsigned schema : {110u, 120u, 129u, 130u, 189u}) {
    SCOPED_TRACE(schema);
    B in;
    // The word inside says 189; the owner's schema decides the layout.
    in.u16(189).i32(0).u8(5).u8(6).u32(42).text(kName, NameLen(schema));
    if (schema >= 120) in.u32(777);
    if (schema >= 130) in.u8(3);
    Font(in, OddFont());
    SvyCadJknStr s;
    // Set to values other than the default, so that the archives without these fields show the
    // reset to 0.
    s.DmCode(1);
    s.LayerNo(1);
    ASSERT_EQ(Load(in, [&](CArchive& ar) { s.Serialize(ar, schema); }), (long)in.size());
    EXPECT_EQ(s.Draw_Flg(), 0);
    EXPECT_EQ(s.Color(), 5);
    EXPECT_EQ(s.LineWidth(), 6);
    EXPECT_EQ(s.DivisionID(), 42u);
    // All 36 characters survive from schema 130 on; before that 31 remain.
    EXPECT_EQ(s.DivisionName().GetLength(), schema < 130 ? 31 : (int)kName.size());
    EXPECT_EQ(s.DmCode(), schema >= 120 ? 777u : 0u);
    EXPECT_EQ(s.LayerNo(), schema >= 130 ? 3 : 0);
    EXPECT_TRUE(s.Font() == OddFont());
  }
}

TEST(SvyCadJknStr, FutureSchemaReadsOnlyTheFont) {
  B in;
  Font(in, OddFont());
  SvyCadJknStr s;
  s.Color(9);
  // Unlike the line condition, which consumes nothing here, the font is read whatever the schema;
  // the 37 bytes are the font alone, and the other fields keep their values.
  ASSERT_EQ(Load(in, [&](CArchive& ar) { s.Serialize(ar, 200); }), 37);
  EXPECT_EQ(s.Color(), 9);
  EXPECT_EQ(s.GetSchema(), 189);
  EXPECT_TRUE(s.Font() == OddFont());
}

TEST(SvyCadJknStr, CopyAndEqualityLeaveSchemaAndNameOut) {
  B in;
  in.u16(140).i32(1).u8(0).u8(0).u32(1).zeros(256).u32(0).u8(0);
  Font(in, CADJKN_FONT());
  SvyCadJknStr loaded;
  ASSERT_GT(Load(in, [&](CArchive& ar) { loaded.Serialize(ar, 189); }), 0);
  loaded.DivisionName("Div");
  SvyCadJknStr fresh;
  // The loaded object has schema 140 and another name, and still compares equal.
  EXPECT_TRUE(fresh == loaded);
  // Copy brings the name over but leaves the destination's own schema word, 189.
  fresh.Copy(loaded);
  EXPECT_EQ(fresh.GetSchema(), 189);
  EXPECT_EQ(fresh.DivisionName(), CString("Div"));
  CADJKN_FONT f = fresh.Font();
  f.FontWord = 1;
  fresh.Font(f);
  EXPECT_TRUE(fresh != loaded);
}

TEST(SvyCadDrawJkn, ArchiveBytesAndGates) {
  SvyCadDrawJkn d;
  // This condition has no schema word of its own, so a reader depends wholly on the schema its
  // owner passes.
  EXPECT_EQ(Store([&](CArchive& ar) { d.Serialize(ar, 189); }),
            B().u8(0).u8(0).u8(0).u32(1).zeros(256).u32(0).u8(0).bytes());

  for (unsigned schema : {110u, 125u, 130u}) {
    SCOPED_TRACE(schema);
    B in;
    in.u8(1).u8(2).u8(3).u32(4).text("Layer", NameLen(schema));
    if (schema >= 120) in.u32(5);
    if (schema >= 130) in.u8(6);
    SvyCadDrawJkn x;
    x.DmCode(50);
    x.LayerNo(60);
    ASSERT_EQ(Load(in, [&](CArchive& ar) { x.Serialize(ar, schema); }), (long)in.size());
    EXPECT_EQ(x.LinePattern(), 3);
    EXPECT_EQ(x.DivisionName(), CString("Layer"));
    EXPECT_EQ(x.DmCode(), schema >= 120 ? 5u : 0u);
    EXPECT_EQ(x.LayerNo(), schema >= 130 ? 6 : 0);
  }

  SvyCadDrawJkn y;
  y.Color(7);
  // Two bytes would be too short for any layout, but the result is 0 and not -1, because a future
  // schema is turned away before the first read.
  EXPECT_EQ(Load(B().u8(1).u8(2).bytes(), [&](CArchive& ar) { y.Serialize(ar, 250); }), 0);
  EXPECT_EQ(y.Color(), 7);
}

TEST(SvyCadDrawJkn, EqualityLeavesTheNameOut) {
  SvyCadDrawJkn a, b;
  b.DivisionName("x");
  EXPECT_TRUE(a == b);
  b.LinePattern(1);
  EXPECT_TRUE(a != b);
  // Assignment carries the name along even though equality does not look at it.
  a = b;
  EXPECT_TRUE(a == b);
  EXPECT_EQ(a.DivisionName(), CString("x"));
}
