/*
 * Checks how two attribute sets, SvyFcZsk_Tiban and SvyFcZsk_Attr, and two small flag records go
 * to and from an archive. Helpers write the expected bytes by hand with B; the tests compare them
 * with what Serialize stores, or load them and look at the getters. The schema passed to Serialize
 * decides what a load finds: DM codes from 120, the layer from 130, and from 200 just the font,
 * plus the switches in SvyFcZsk_Attr. OddTiban and OddAttr must stay in step with the literals in
 * TibanArchive and AttrArchive.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "attributes/FACEZSK_TIBAN_FLAG.h"
#include "attributes/SvyFcZsk_Attr.h"
#include "attributes/SvyFcZsk_Tiban.h"
#include "mfc/CException.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

const std::string kDiv = SJIS("地番区分");

CADJKN_FONT OddFont() {
  CADJKN_FONT f;
  f.FontByte = 5;
  f.FontValue1 = 3.5;
  f.FontWord = 7;
  return f;
}

ARROWINFO OddArrow() {
  ARROWINFO a;
  a.Byte4 = 2;
  a.ArrowKind = 3;
  a.DimParam.Param1 = 0.25;
  return a;
}

SvyFcZsk_Tiban OddTiban() {
  SvyFcZsk_Tiban t;
  t.Tiban_Flg(0);
  t.Font(OddFont());
  t.Color(11);
  t.LineWidth(12);
  t.DivisionID(13);
  t.DivisionName(kDiv.c_str());
  t.SetTryMove(1);
  t.DistMax(6.5);
  t.TryPull(1);
  t.Draw_Type_Dist(7.5);
  t.HenMode(14);
  t.DmCodeStr(15);
  t.DmCodeLn(16);
  t.LayerNo(17);
  t.ArrowInfo(OddArrow());
  return t;
}

// Spells the font record out field by field: 1 + 8 + 4 + 8 + 8 + 8 = 37 bytes, the 37 that the
// size check below adds to the 479 bytes in front of it.
Bytes DefaultTibanFont() { return B().u8(0).f64(2.0).u32(0).f64(0.0).f64(1.2).f64(1.0); }

// The land-number layout of the given schema with the values of OddTiban.
Bytes TibanArchive(unsigned schema) {
  // The order of these calls is the archive order, so it has to match the order in Serialize. From
  // schema 200 on the block is skipped and the font is the whole archive.
  B b;
  if (schema < 200) {
    b.i32(0).u8(11).u8(12).u32(13).text(kDiv, NameLen(schema)).u8(4).u8(0).f64(7.5).u8(14);
    Reserved11(b);
    Reserved3(b);
    b.i32(1).f64(6.5).i32(1);
    if (schema >= 120) b.u32(15).u32(16);
    if (schema >= 130) b.u8(17).raw(ArrowBytes(OddArrow()));
  }
  return b.raw(FontBytes(OddFont()));
}

SvyFcZsk_Attr OddAttr() {
  SvyFcZsk_Attr a;
  a.Draw_Flg(0);
  a.Font(OddFont());
  a.Color(21);
  a.LineWidth(22);
  a.DivisionID(23);
  a.DivisionName(kDiv.c_str());
  // Switch i gets 100 + i, 200 + i and 300 + i, so a value from the wrong slot or member shows at
  // once: switch 11 holds 111, 211 and 311.
  for (int i = 0; i < SvyFcZsk_Attr::SwCount; i++) {
    FACEZSK_ATTR_SW sw;
    sw.Value1 = DWORD(100 + i);
    sw.Value2 = DWORD(200 + i);
    sw.Value3 = DWORD(300 + i);
    a.SetKaZokSw(i, sw);
  }
  a.DmCode(24);
  a.LayerNo(25);
  return a;
}

// The font stands before the switches, and both are written for schema 200 as well. The number of
// switches is a parameter because it depends on the schema; one switch takes 12 bytes.
Bytes AttrArchive(unsigned schema, int switches) {
  B b;
  if (schema < 200) {
    b.i32(0).u8(21).u8(22).u32(23).text(kDiv, NameLen(schema));
    if (schema >= 120) b.u32(24);
    if (schema >= 130) b.u8(25);
  }
  b.raw(FontBytes(OddFont()));
  for (int i = 0; i < switches; i++) b.u32(100 + i).u32(200 + i).u32(300 + i);
  return b;
}

}  // namespace

TEST(SvyFcZsk_Tiban, DefaultAndOddStoreTheirLayout) {
  B def;
  def.i32(1).u8(0).u8(0).u32(1).zeros(256).u8(4).u8(0).f64(2.0).u8(0);
  Reserved11(def);
  Reserved3(def);
  def.i32(0).f64(3.0).i32(0).u32(0).u32(0).u8(0).raw(DefaultArrowInfo()).raw(DefaultTibanFont());
  SvyFcZsk_Tiban t;
  const Bytes got = Store([&](CArchive& ar) { t.Serialize(ar, 150); });
  EXPECT_EQ(got, def.bytes());
  // The 479 are 277 bytes up to HenMode, 112 reserved, 16 for the move, distance and pull values,
  // 8 for the DM codes, 1 for the layer and 65 for the arrow.
  ASSERT_EQ(got.size(), 479u + 37u);
  // Offset 266 is 4 + 1 + 1 + 4 + 256, the end of the name. The 4 and 0 stored there are the same
  // in TibanArchive, although OddTiban sets nothing for them.
  EXPECT_EQ(got[266], 4);
  EXPECT_EQ(got[267], 0);

  SvyFcZsk_Tiban odd = OddTiban();
  EXPECT_EQ(Store([&](CArchive& ar) { odd.Serialize(ar, 189); }), TibanArchive(189));
}

TEST(SvyFcZsk_Tiban, SchemaGates) {
  // The values stand on both sides of the limits: 119 and 120 for the DM codes, 129 and 130 for
  // layer and arrow, 199 and 200 for the font-only layout.
  for (unsigned schema : {110u, 119u, 120u, 125u, 129u, 130u, 199u, 200u}) {
    SCOPED_TRACE(schema);
    const Bytes in = TibanArchive(schema);
    // Gated members hold values no reader gives, to see what is kept and what reset.
    SvyFcZsk_Tiban t;
    t.DmCodeStr(900);
    t.DmCodeLn(901);
    t.LayerNo(90);
    ARROWINFO held;
    held.Byte1 = 9;
    t.ArrowInfo(held);
    // Load gives the number of bytes taken, so this also catches a reader that stops early.
    ASSERT_EQ(Load(in, [&](CArchive& ar) { t.Serialize(ar, schema); }), (long)in.size());
    EXPECT_EQ(t.Font(), OddFont());
    // The font is the one thing read here: flag and colour keep the constructor's 1 and 0, and the
    // held 900, 90 and 9 survive.
    if (schema >= 200) {
      EXPECT_EQ(t.Color(), 0);
      EXPECT_EQ(t.Tiban_Flg(), 1);
      EXPECT_EQ(t.DmCodeStr(), 900u);
      EXPECT_EQ(t.LayerNo(), 90);
      EXPECT_EQ(t.ArrowInfo().Byte1, 9);
      continue;
    }
    EXPECT_EQ(t.Tiban_Flg(), 0);
    EXPECT_EQ(t.Color(), 11);
    EXPECT_EQ(t.DivisionName(), CString(kDiv.c_str()));
    EXPECT_EQ(t.HenMode(), 14);
    EXPECT_EQ(t.GetTryMove(), 1);
    EXPECT_EQ(t.DistMax(), 6.5);
    // Below its gate a field is reset, not kept: at 119 the held 900 becomes 0, at 120 it becomes
    // the 15 from the archive.
    EXPECT_EQ(t.DmCodeStr(), schema >= 120 ? 15u : 0u);
    EXPECT_EQ(t.DmCodeLn(), schema >= 120 ? 16u : 0u);
    EXPECT_EQ(t.LayerNo(), schema >= 130 ? 17 : 0);
    EXPECT_TRUE(t.ArrowInfo().SameImage(schema >= 130 ? OddArrow() : ARROWINFO()));
  }
}

TEST(SvyFcZsk_Tiban, EqualityLeavesOutNameSwitchesAndDistance) {
  using Change = std::function<void(SvyFcZsk_Tiban&)>;
  struct Row {
    const char* what;
    Change change;
    bool equal;
  } rows[] = {
      {"DivisionName", [](SvyFcZsk_Tiban& t) { t.DivisionName("X"); }, true},
      {"TryMove", [](SvyFcZsk_Tiban& t) { t.SetTryMove(1); }, true},
      {"DistMax", [](SvyFcZsk_Tiban& t) { t.DistMax(9.0); }, true},
      {"TryPull", [](SvyFcZsk_Tiban& t) { t.TryPull(1); }, true},
      {"Tiban_Flg", [](SvyFcZsk_Tiban& t) { t.Tiban_Flg(0); }, false},
      {"Font", [](SvyFcZsk_Tiban& t) { t.Font(OddFont()); }, false},
      {"Draw_Type_Dist", [](SvyFcZsk_Tiban& t) { t.Draw_Type_Dist(2.5); }, false},
      {"HenMode", [](SvyFcZsk_Tiban& t) { t.HenMode(1); }, false},
      {"DmCodeLn", [](SvyFcZsk_Tiban& t) { t.DmCodeLn(1); }, false},
      {"LayerNo", [](SvyFcZsk_Tiban& t) { t.LayerNo(1); }, false},
      {"one arrow byte",
       [](SvyFcZsk_Tiban& t) {
         ARROWINFO a;
         a.Byte5 = 1;
         t.ArrowInfo(a);
       },
       false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // A new pair for each row keeps the changes from adding up; a stays at its defaults.
    SvyFcZsk_Tiban a, b;
    r.change(b);
    EXPECT_EQ(bool(a == b), r.equal);
    EXPECT_EQ(bool(a != b), !r.equal);
  }
  // The arrow compares as stored bytes, so a NaN there equals itself.
  SvyFcZsk_Tiban n;
  ARROWINFO a;
  a.ArrowSize = std::nan("");
  n.ArrowInfo(a);
  const SvyFcZsk_Tiban copy(n);
  EXPECT_TRUE(copy == n);
  EXPECT_EQ(copy.DivisionName(), n.DivisionName());
}

TEST(SvyFcZsk_Tiban, DivisionNameKeepsAtMost255Bytes) {
  SvyFcZsk_Tiban t;
  // Of 300 letters 255 stay, which leaves one byte of a 256-byte field for the terminator.
  t.DivisionName(std::string(300, 'a').c_str());
  EXPECT_EQ(t.DivisionName().GetLength(), 255);
  t.DivisionName(CString(kDiv.c_str()));
  EXPECT_EQ(t.DivisionName(), CString(kDiv.c_str()));
}

TEST(SvyFcZsk_Attr, DefaultAndOddStoreTheirLayout) {
  B def;
  def.i32(1).u8(0).u8(0).u32(1).zeros(256).u32(0).u8(0).raw(DefaultFont());
  // A default switch holds 0, 0 and its own index, so the last one is stored as 0, 0, 17.
  for (unsigned i = 0; i < 18; i++) def.u32(0).u32(0).u32(i);
  SvyFcZsk_Attr a;
  // Even at schema 100 the store yields the long name, the DM code, the layer and 18 switches. The
  // schema argument steers loading, not storing.
  EXPECT_EQ(Store([&](CArchive& ar) { a.Serialize(ar, 100); }), def.bytes());
  SvyFcZsk_Attr odd = OddAttr();
  EXPECT_EQ(Store([&](CArchive& ar) { odd.Serialize(ar, 189); }), AttrArchive(189, 18));
  SvyFcZsk_Attr back;
  ASSERT_EQ(Load(AttrArchive(189, 18), [&](CArchive& ar) { back.Serialize(ar, 189); }),
            (long)AttrArchive(189, 18).size());
  EXPECT_TRUE(back == odd);
  EXPECT_EQ(back.DivisionName(), odd.DivisionName());
}

TEST(SvyFcZsk_Attr, SchemaGatesAndSwitchCounts) {
  // The switch count steps up at 175 (12), 176 (13) and 180 (18); the rows 174 and 179 hold the
  // counts just below a step.
  struct Row {
    unsigned schema;
    int switches;
  } rows[] = {{110, 11}, {119, 11}, {120, 11}, {125, 11}, {129, 11}, {130, 11}, {174, 11},
              {175, 12}, {176, 13}, {179, 13}, {180, 18}, {199, 18}, {200, 18}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.schema);
    const Bytes in = AttrArchive(r.schema, r.switches);
    SvyFcZsk_Attr a = OddAttr();
    // These replace the 24, 25 and 21 of OddAttr, so a value that was read can be told from one
    // that was kept.
    a.DmCode(900);
    a.LayerNo(90);
    a.Color(99);
    ASSERT_EQ(Load(in, [&](CArchive& ar) { a.Serialize(ar, r.schema); }), (long)in.size());
    EXPECT_EQ(a.Font(), OddFont());
    if (r.schema >= 200) {
      EXPECT_EQ(a.Color(), 99);
      EXPECT_EQ(a.DmCode(), 900u);
      EXPECT_EQ(a.LayerNo(), 90);
    } else {
      EXPECT_EQ(a.Color(), 21);
      EXPECT_EQ(a.DivisionName(), CString(kDiv.c_str()));
      EXPECT_EQ(a.DmCode(), r.schema >= 120 ? 24u : 0u);
      EXPECT_EQ(a.LayerNo(), r.schema >= 130 ? 25 : 0);
    }
    // Switches not in the archive go back to their defaults, whatever they held.
    for (int i = 0; i < 18; i++) {
      const FACEZSK_ATTR_SW& sw = a.GetKaZokSw(i);
      if (i < r.switches) {
        EXPECT_EQ(sw.Value1, DWORD(100 + i));
        EXPECT_EQ(sw.Value3, DWORD(300 + i));
      } else {
        // At schema 174 this covers switches 11 to 17: switch 11 held 111, 211 and 311 and must
        // come back as 0, 0, 11.
        EXPECT_EQ(sw.Value1, 0u) << i;
        EXPECT_EQ(sw.Value2, 0u) << i;
        EXPECT_EQ(sw.Value3, DWORD(i)) << i;
      }
    }
  }
}

TEST(SvyFcZsk_Attr, EqualityAndSwitchIndexes) {
  SvyFcZsk_Attr a, b;
  b.DivisionName("X");
  EXPECT_TRUE(a == b);
  FACEZSK_ATTR_SW sw;
  sw.Value2 = 1;
  b.SetKaZokSw(17, sw);
  EXPECT_TRUE(a != b);
  // Assigning a again drops the previous change, so the next comparison sees one difference.
  b = a;
  b.DmCode(1);
  EXPECT_TRUE(a != b);
  b = a;
  b.LayerNo(1);
  EXPECT_TRUE(a != b);
  EXPECT_EQ(a.GetKaZokSw(17).Value3, 17u);
  // Valid indexes run from 0 to 17; the neighbours on both sides must throw from getter and setter
  // alike.
  for (int bad : {-1, 18}) {
    SCOPED_TRACE(bad);
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.GetKaZokSw(bad); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetKaZokSw(bad, sw); }));
  }
}

TEST(FaceFlagRecords, SwitchAndLandNumberFlagBytes) {
  FACEZSK_ATTR_SW sw;
  EXPECT_EQ(Store([&](CArchive& ar) { sw.Serialize(ar); }), B().u32(0).u32(0).u32(0).bytes());
  // Four different bytes in one value make a wrong byte order visible.
  sw.Value1 = 0x01020304;
  sw.Value2 = 5;
  sw.Value3 = 6;
  const Bytes swBytes = B().u32(0x01020304).u32(5).u32(6);
  EXPECT_EQ(Store([&](CArchive& ar) { sw.Serialize(ar); }), swBytes);
  FACEZSK_ATTR_SW swBack;
  ASSERT_EQ(Load(swBytes, [&](CArchive& ar) { swBack.Serialize(ar); }), 12);
  EXPECT_TRUE(swBack == sw);

  FACEZSK_TIBAN_FLAG f;
  EXPECT_EQ(Store([&](CArchive& ar) { f.Serialize(ar); }), B().u32(1).u8(0).u32(0).u32(1).bytes());
  f.Value1 = 7;
  f.Value2 = 8;
  f.Value3 = 9;
  f.Value4 = 10;
  const Bytes fBytes = B().u32(7).u8(8).u32(9).u32(10);
  EXPECT_EQ(Store([&](CArchive& ar) { f.Serialize(ar); }), fBytes);
  FACEZSK_TIBAN_FLAG fBack;
  ASSERT_EQ(Load(fBytes, [&](CArchive& ar) { fBack.Serialize(ar); }), 13);
  EXPECT_TRUE(fBack == f);
  // Nine of the 13 bytes are there, so Value4 can't be read and Load gives -1.
  EXPECT_EQ(Load(B().u32(7).u8(8).u32(9), [&](CArchive& ar) { fBack.Serialize(ar); }), -1);
}
