/*
 * Checks how a line attribute set and a table attribute set are stored, loaded, compared and
 * copied. Odd objects are filled through setters, while separate builders spell out the same
 * values as bytes in stored order. A store must give exactly those bytes, and a load of them must
 * give an equal object. The two sides are written independently, so a change to a layout needs
 * both the setters and the byte builder changed together. The loading test uses the same builders
 * to show which schema numbers let the content through.
 */
#include <gtest/gtest.h>

#include <functional>

#include "attributes/SvySnkHyoZsk.h"
#include "attributes/SvySnkLnZsk.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

// The fields before the name take 4 + 4 x 1 + 4 + 8 + 4 + 8 + 4 = 36 bytes. The 256-byte name and
// three 4-byte codes bring the attribute to 304, the size checked after the 2-byte schema word.
Bytes DefaultSnkLnAttr() {
  return B()
      .i32(1)
      .u8(0)
      .u8(0)
      .u8(0)
      .u8(0)
      .i32(0)
      .f64(20.0)
      .i32(-1)
      .f64(ArwRatioToSize(-1, 1.0))
      .u32(1)
      .zeros(256)
      .u32(0)
      .u32(0)
      .u32(0);
}

// No two numbers here are equal, so two swapped fields change the bytes. The leading 0 also
// differs from the default draw flag of 1.
Bytes OddSnkLnAttr() {
  return B()
      .i32(0)
      .u8(1)
      .u8(2)
      .u8(3)
      .u8(4)
      .i32(5)
      .f64(6.5)
      .i32(7)
      .f64(8.5)
      .u32(9)
      .text(SJIS("線"), 256)
      .u32(10)
      .u32(11)
      .u32(12);
}

SvyCadJkn_SnkLnAttr OddAttr() {
  SvyCadJkn_SnkLnAttr a;
  a.Draw_Flg(0), a.LayerNo(1), a.Color(2), a.LineWidth(3), a.LineType(4), a.LnType(SVYCAD_SNKLN_TYPE(5));
  a.Hige_Size(6.5);
  ARROWLNINFO arrow;
  arrow.ArrowKind = 7;
  arrow.ArrowSize = 8.5;
  a.ArrowLnInfo(arrow);
  a.DivisionID(9), a.DivisionName(SJIS("線")), a.DmCodeLn(10), a.DmCodeCrv(11), a.DmCodeClo(12);
  return a;
}

// The 60 zero bytes are two empty format names of 30 bytes. Each group adds 4 + 256 + 3 + 4 = 267
// bytes, giving 60 + 4 x 267 = 1128.
Bytes DefaultHyo() {
  B b;
  b.zeros(60);
  for (int g = 0; g < 4; g++) b.u32(1).zeros(256).u8(0).u8(0).u8(0).u32(0);
  return b;
}

// Group g: division 10g+1 named "D<g>", layer 10g+2, colour 10g+3, width 10g+4, code 10g+5.
SvySnkZsk_Hyo OddHyo() {
  SvySnkZsk_Hyo h;
  h.HyoFmtNm("FMT"), h.HyoCloFmtNm("CLO");
  h.StrDivisionID(1), h.StrDivisionName("D0"), h.StrLayerNo(2), h.StrColor(3), h.StrWidth(4), h.StrDmCode(5);
  h.CelDivisionID(11), h.CelDivisionName("D1"), h.CelLayerNo(12), h.CelColor(13), h.CelWidth(14), h.CelDmCode(15);
  h.LnInDivisionID(21), h.LnInDivisionName("D2"), h.LnInLayerNo(22), h.LnInColor(23), h.LnInWidth(24);
  h.LnInDmCode(25);
  h.LnOutDivisionID(31), h.LnOutDivisionName(CString("D3")), h.LnOutLayerNo(32), h.LnOutColor(33);
  h.LnOutWidth(34), h.LnOutDmCode(35);
  return h;
}

Bytes OddHyoBytes() {
  B b;
  b.text("FMT", 30).text("CLO", 30);
  for (unsigned g = 0; g < 4; g++)
    b.u32(10 * g + 1).text("D" + std::to_string(g), 256).u8(10 * g + 2).u8(10 * g + 3).u8(10 * g + 4).u32(10 * g + 5);
  return b;
}

}  // namespace

TEST(SvySnkLnZsk, StoredLayouts) {
  SvySnkLnZsk l;
  const Bytes got = Store([&](CArchive& ar) { l.Serialize(ar, 189); });
  EXPECT_EQ(got, B().u16(189).raw(DefaultSnkLnAttr()).bytes());
  EXPECT_EQ(got.size(), 2u + 304);
  l.Set_Attr(OddAttr());
  EXPECT_EQ(Store([&](CArchive& ar) { l.Serialize(ar, 189); }), B().u16(189).raw(OddSnkLnAttr()).bytes());

  SvySnkHyoZsk h;
  const Bytes hyo = Store([&](CArchive& ar) { h.Serialize(ar, 189); });
  EXPECT_EQ(hyo, B().u16(189).raw(DefaultHyo()).bytes());
  EXPECT_EQ(hyo.size(), 2u + 1128);
  h.Set_SvySnkZsk_Hyo(OddHyo());
  EXPECT_EQ(Store([&](CArchive& ar) { h.Serialize(ar, 189); }), B().u16(189).raw(OddHyoBytes()).bytes());
}

TEST(SvySnkLnZsk, SchemaGates) {
  // The schema passed in decides first: 149 reads nothing and resets to defaults, and 200 reads
  // nothing but leaves the content alone. In between, the set's own word is read and decides
  // again, so 199 with a stored word of 140 consumes two bytes and ends in defaults.
  struct Row {
    unsigned schema;
    int word;  // the set's own word, or -1
    bool content;
    WORD schemaAfter;
    bool kept;  // the content as it was before loading
  } rows[] = {
      {149, -1, false, 149, false},  {150, 150, true, 150, false}, {160, 160, true, 160, false},
      {199, 140, false, 140, false}, {200, -1, false, 200, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.schema);
    B line, table;
    if (r.word >= 0) line.u16(r.word), table.u16(r.word);
    if (r.content) line.raw(OddSnkLnAttr()), table.raw(OddHyoBytes());
    SvySnkLnZsk l;
    // The marker 99 is neither the default 0 nor the stored 2, so the colour afterwards tells a
    // reset, a load and an untouched object apart.
    l.Get_pAttr()->Color(99);
    // Comparing with the full input size proves that the gate consumed its bytes exactly,
    // including none at all for 149 and 200.
    ASSERT_EQ(Load(line, [&](CArchive& ar) { l.Serialize(ar, r.schema); }), (long)line.size());
    EXPECT_EQ(l.GetSchema(), r.schemaAfter);
    EXPECT_EQ(l.Get_Attr().Color(), r.content ? 2 : r.kept ? 99 : 0);
    EXPECT_EQ(bool(l.Get_Attr() == OddAttr()), r.content);

    SvySnkHyoZsk h;
    h.Get_pSvySnkZsk_Hyo()->CelWidth(99);
    ASSERT_EQ(Load(table, [&](CArchive& ar) { h.Serialize(ar, r.schema); }), (long)table.size());
    EXPECT_EQ(h.GetSchema(), r.schemaAfter);
    EXPECT_EQ(h.Get_SvySnkZsk_Hyo().CelWidth(), r.content ? 14 : r.kept ? 99 : 0);
    EXPECT_EQ(bool(h.Get_SvySnkZsk_Hyo() == OddHyo()), r.content);
  }
}

TEST(SvySnkLnZsk, EqualityCopyAndNoFiles) {
  using Change = std::function<void(SvySnkZsk_Hyo&)>;
  struct Row {
    const char* what;
    Change change;
    bool equal;
  } rows[] = {
      {"close format case", [](SvySnkZsk_Hyo& h) { h.HyoCloFmtNm("clo"); }, true},
      {"division case", [](SvySnkZsk_Hyo& h) { h.LnOutDivisionName("d3"); }, true},
      {"CelWidth", [](SvySnkZsk_Hyo& h) { h.CelWidth(0); }, false},
      {"format", [](SvySnkZsk_Hyo& h) { h.HyoFmtNm("FMU"); }, false},
      {"StrDmCode", [](SvySnkZsk_Hyo& h) { h.StrDmCode(0); }, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    // Both sides start equal and only the copy is changed, so each row tests one member by itself.
    const SvySnkZsk_Hyo a = OddHyo();
    SvySnkZsk_Hyo b(a);
    r.change(b);
    EXPECT_EQ(bool(a == b), r.equal);
  }
  SvyCadJkn_SnkLnAttr a = OddAttr(), b = OddAttr();
  b.DivisionName(SJIS("線"));
  EXPECT_TRUE(a == b);
  ARROWLNINFO arrow = b.ArrowLnInfo();
  arrow.ArrowSize = 0.0;
  b.ArrowLnInfo(arrow);
  EXPECT_TRUE(a != b);

  // An old word is not stored again; the line set's copy keeps it, the table's does not.
  SvySnkLnZsk l;
  const Bytes in = B().u16(150).raw(OddSnkLnAttr());
  ASSERT_EQ(Load(in, [&](CArchive& ar) { l.Serialize(ar, 170); }), (long)in.size());
  // The low byte of the schema word comes first, so element 0 is enough to see 189 instead of the
  // loaded 150.
  EXPECT_EQ(Store([&](CArchive& ar) { l.Serialize(ar, 170); })[0], 189);
  EXPECT_EQ(SvySnkLnZsk(l).GetSchema(), 150);
  SvySnkHyoZsk h;
  ASSERT_EQ(Load(Bytes(), [&](CArchive& ar) { h.Serialize(ar, 120); }), 0);
  EXPECT_EQ(SvySnkHyoZsk(h).GetSchema(), 189);
  SvySnkLnZsk fresh;
  // Assignment brings the attributes over but not the schema word. The two sets still compare
  // equal with words 189 and 150, so equality leaves the word out.
  fresh = l;
  EXPECT_EQ(fresh.GetSchema(), 189);
  EXPECT_TRUE(fresh == l);

  // Neither set has a file of its own: the name is empty for either folder number, and reading or
  // writing reports 0.
  EXPECT_EQ(SvySnkLnZsk::MakeFileName("A", 0), CString());
  EXPECT_EQ(SvySnkHyoZsk::MakeFileName("A", 3), CString());
  EXPECT_EQ(l.Read("/nonexistent"), 0);
  EXPECT_EQ(h.Write("/nonexistent"), 0);
}
