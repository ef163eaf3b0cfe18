/*
 * Checks the sheet records byte by byte and through store and load. Expected bytes are built by
 * hand or by shared helpers, then compared with what a record stores, and the loaded copy is
 * compared with the original. The schema tests preset a field before loading, so a field that the
 * old data lacks can be seen to keep its value or to be derived from another. A schema reaches a
 * record through the word at the front of the data or, for the oldest layouts, through SetVer
 * before the load.
 */
#include <gtest/gtest.h>

#include <string>

#include "attributes/DesiZsk.h"
#include "attributes/HeimenZsk.h"
#include "attributes/JudanZsk.h"
#include "attributes/OudanZsk.h"
#include "attributes/SvyHoganZsk.h"
#include "attributes/SvyPlcZkk.h"
#include "attributes/SvySinseZsk.h"
#include "win32/Mbcs.h"
#include "SheetTestUtil.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

template <class T>
Bytes StoreRec(T& rec) {
  return Store([&](CArchive& ar) { rec.Serialize(ar); });
}
template <class T>
long LoadRec(const Bytes& in, T& rec) {
  return Load(in, [&](CArchive& ar) { rec.Serialize(ar); });
}

}  // namespace

TEST(SheetRecords, DefaultBytesFollowTheLayouts) {
  SvyPlcZkk plc;
  B plcWant;
  plcWant.u16(189);
  EXPECT_EQ(StoreRec(plc), PlcBody(plcWant, "", 189).bytes());
  SvyHoganZsk hogan;
  B hoganWant;
  hoganWant.u16(189);
  B hb;
  hb.u32(1).u32(0).u32(1).f64(20.0).f64(6.0).f64(5.0).u32(1).u32(5).u32(0).u32(0).u32(1).f64(3.0).f64(10.0);
  hb.raw(DefaultCadJknStr()).raw(DrawJkn()).raw(DrawJkn());
  EXPECT_EQ(StoreRec(hogan), hoganWant.raw(hb).bytes());
  SvySinseZsk sinse;
  EXPECT_EQ(StoreRec(sinse), DefaultSinse());
  HeimenZsk heimen;
  EXPECT_EQ(StoreRec(heimen), B().u16(189).raw(DefaultDivLn()).bytes());
  DesiZsk desi;
  EXPECT_EQ(StoreRec(desi), B().u16(189).i32(1).u32(0).u16(0).u16(0).bytes());
  JudanZsk judan;
  // Two part numbers of 0xFFFFFFFF and a block size of 0 make 2 + 4 + 4 + 4 = 14 bytes; the size
  // is written even when there is no block.
  const Bytes judanWant = B().u16(189).u32(0xFFFFFFFF).u32(0xFFFFFFFF).u32(0);
  EXPECT_EQ(StoreRec(judan), judanWant);
  EXPECT_EQ(judanWant.size(), 14u);
  OudanZsk oudan;
  EXPECT_EQ(StoreRec(oudan), judanWant);
}

TEST(SheetRecords, OffDefaultBytesAndRoundTrip) {
  SvyPlcZkk plc;
  PAPER_STRUCT paper;
  paper.PaperName = "A3";
  paper.Width = 420.0;
  paper.Height = 297.0;
  paper.Value = 7;
  plc.SetPaperData(paper);
  plc.SetSpacing_L(1.0);
  plc.SetSpacing_R(2.0);
  plc.SetSpacing_T(3.0);
  plc.SetSpacing_B(4.0);
  plc.SetZuwakuSw(0);
  plc.SetFZuwakuSw(2);
  plc.SetFZuwakuFnm(SJIS("図郭.frm"));
  SvyCadDrawJkn cell;
  cell.Color(9);
  plc.SetFZuwakuCellJkn(cell);
  B want;
  // The paper name is stored as a length byte and its characters, while the frame file name
  // further on goes into a field of 260.
  want.u16(189).u8(2).u8('A').u8('3').f64(420.0).f64(297.0).u32(7);
  want.f64(1.0).f64(2.0).f64(3.0).f64(4.0).f64(5.0).u32(1).u32(0);
  want.f64(15.0).f64(15.0).f64(15.0).f64(15.0).u32(2).text(SJIS("図郭.frm"), 260);
  want.raw(DrawJkn()).raw(DrawJkn()).raw(DrawJkn()).raw(DrawJkn()).raw(DrawJknAt(189, 9));
  EXPECT_EQ(StoreRec(plc), want.bytes());
  SvyPlcZkk back;
  ASSERT_EQ(LoadRec(want, back), (long)want.size());
  EXPECT_TRUE(back == plc);
  EXPECT_EQ(back.GetFZuwakuCellJkn().Color(), 9);
  // The y axis runs up from the bottom edge: y1 is the bottom spacing 4, y2 is 297 - 3 = 294, and
  // x2 is 420 - 2 = 418.
  const RECTX r = back.GetZukakuRect();
  EXPECT_EQ(r.x1, 1.0);
  EXPECT_EQ(r.y1, 4.0);
  EXPECT_EQ(r.x2, 418.0);
  EXPECT_EQ(r.y2, 294.0);

  SvyHoganZsk hogan;
  hogan.SetHouganKind(SVYPLACE_HOUGANKIND(2));
  hogan.SetPlace(SVYPLACE_HOUGANZA(1));
  hogan.SetMargin(7.5);
  SvyCadDrawJkn tombo;
  tombo.Color(4);
  hogan.SetTomboJkn(tombo);
  B hw;
  hw.u16(189).u32(1).u32(2).u32(1).f64(20.0).f64(6.0).f64(5.0).u32(1).u32(1).u32(0).u32(0).u32(1).f64(3.0);
  hw.f64(7.5).raw(DefaultCadJknStr()).raw(DrawJknAt(189, 4)).raw(DrawJkn());
  EXPECT_EQ(StoreRec(hogan), hw.bytes());
  SvyHoganZsk hback;
  ASSERT_EQ(LoadRec(hw, hback), (long)hw.size());
  EXPECT_TRUE(hback == hogan);

  SvySinseZsk sinse;
  SvyZwkStr cells;
  SvyCellData c;
  c.SetCellId(3);
  c.SetContents(SJIS("測量"));
  cells.AddCell(c);
  sinse.SetSvyZwkStr(cells);
  SvyHouiZsk houi;
  houi.SetFileName("h.dat");
  houi.SetScale(0.5);
  sinse.SetSvyHouiZsk(houi);
  const Bytes sb = StoreRec(sinse);
  Bytes tail = B().u16(189)
                   .u32(1)
                   .i32(1)
                   .u16(3)
                   .u8(4)
                   .raw(B().text(SJIS("測量"), 4))
                   .raw(DrawJkn())
                   .raw(DrawJkn())
                   .raw(DrawJkn())
                   .raw(DrawJkn());
  // The cells are stored last, so comparing the tail is enough to check them: one cell, identifier
  // 3, a length of 4 because the two characters take two bytes each, then four line conditions.
  // Without this check a short result would put the start of the range before the beginning of the
  // buffer.
  ASSERT_GT(sb.size(), tail.size());
  EXPECT_EQ(Bytes(sb.end() - (long)tail.size(), sb.end()), tail);
  SvySinseZsk sback;
  ASSERT_EQ(LoadRec(sb, sback), (long)sb.size());
  EXPECT_TRUE(sback == sinse);
  EXPECT_EQ(sback.GetSvyHouiZsk().GetFileName(), CString("h.dat"));

  DesiZsk desi;
  desi.SetDesiFlg(0);
  desi.SetDocCode(0x01020304);
  desi.SetCode1(5);
  desi.SetCode2(6);
  const Bytes dw = B().u16(189).i32(0).u32(0x01020304).u16(5).u16(6);
  EXPECT_EQ(StoreRec(desi), dw);
  DesiZsk dback;
  ASSERT_EQ(LoadRec(dw, dback), (long)dw.size());
  EXPECT_TRUE(dback == desi);
}

// Data of schema 104 has no word in front, so the number must be set before the load; from 105 the
// word is in the data. The fixed mark's condition is in the data from 107 on. Below that the
// record keeps what it had, here colour 8.
TEST(SvyPlcZkk, SchemaGates) {
  struct Case {
    unsigned schema;  // of the data
    bool viaSetVer;   // an old kind hands its number down; the data then has no word
  };
  for (Case c : {Case{104, true}, Case{105, false}, Case{106, false}, Case{107, false}}) {
    SCOPED_TRACE(c.schema);
    B in;
    if (!c.viaSetVer) in.u16(c.schema);
    PlcBody(in, "B4", c.schema);
    SvyPlcZkk p;
    SvyCadDrawJkn mark;
    mark.Color(8);
    p.SetFZuwakuFixJkn(mark);
    if (c.viaSetVer) p.SetVer((WORD)c.schema);
    ASSERT_EQ(LoadRec(in, p), (long)in.size());
    EXPECT_EQ(p.GetVer(), c.schema);
    EXPECT_EQ(p.GetPaperData().PaperName, CString("B4"));
    EXPECT_EQ(p.GetFZuwakuFixJkn().Color(), c.schema >= 107 ? 0 : 8);
    // Storing afterwards writes the current schema and all five conditions.
    B again;
    again.u16(189);
    PlcBody(again, "B4", 189);
    Bytes stored = StoreRec(p);
    // Below 107 the kept colour 8 is written out as well, so the bytes differ from the default
    // ones and just the length can be compared.
    if (c.schema < 107) {
      EXPECT_EQ(stored.size(), again.size());
    } else {
      EXPECT_EQ(stored, again.bytes());
    }
  }
}

// Equality skips the schema and the fixed and cell conditions, and ignores case in the frame path,
// but not in the paper name. Assignment leaves the target's schema alone, so b stays at 105 and
// fresh at 189, while the copy constructor takes it over.
TEST(SvyPlcZkk, EqualityCopyAndTextLimits) {
  SvyPlcZkk a, b;
  SvyCadDrawJkn d;
  d.Color(3);
  b.SetFZuwakuFixJkn(d);
  b.SetFZuwakuCellJkn(d);
  b.SetVer(105);
  EXPECT_TRUE(a == b);
  a.SetFZuwakuFnm("c:\\Frame\\a.frm");
  b.SetFZuwakuFnm("C:\\FRAME\\A.FRM");
  EXPECT_TRUE(a == b);
  PAPER_STRUCT p = a.GetPaperData();
  p.PaperName = "a4";
  a.SetPaperData(p);
  p.PaperName = "A4";
  b.SetPaperData(p);
  EXPECT_TRUE(a != b);
  b = a;
  EXPECT_EQ(b.GetVer(), 105);
  EXPECT_TRUE(a == b);
  SvyPlcZkk c(b);
  EXPECT_EQ(c.GetVer(), 105);
  SvyPlcZkk fresh;
  fresh = b;
  EXPECT_EQ(fresh.GetVer(), 189);
  b.SetSpacing_B(20.5);
  EXPECT_TRUE(a != b);

  const std::string longPath(300, 'p');
  a.SetFZuwakuFnm(longPath.c_str());
  // The 260-wide field leaves room for 259 characters and the closing zero, so the rest of a
  // longer path is dropped.
  EXPECT_EQ(std::string(a.GetFZuwakuFnm().GetString()), longPath.substr(0, 259));
  SvyPlcZkk def;
  const RECTX r = def.GetZukakuRect();
  EXPECT_EQ(r.x1, 20.0);
  EXPECT_EQ(r.y1, 20.0);
  EXPECT_EQ(r.x2, 980.0);
  EXPECT_EQ(r.y2, 980.0);
}

// The margin is in the data from 106; before that the preset 2.5 stays. From 120 the coordinate
// line has its own condition with colour 0; in older data it comes out with colour 4, the same as
// the tombo condition.
TEST(SvyHoganZsk, SchemaGates) {
  for (unsigned schema : {104u, 105u, 106u, 119u, 120u}) {
    SCOPED_TRACE(schema);
    B in;
    if (schema >= 105) in.u16(schema);
    HoganBody(in, schema);
    SvyHoganZsk h;
    h.SetMargin(2.5);
    if (schema < 105) h.SetVer((WORD)schema);
    ASSERT_EQ(LoadRec(in, h), (long)in.size());
    EXPECT_EQ(h.GetMargin(), schema >= 106 ? 10.0 : 2.5);
    EXPECT_EQ(h.GetTomboJkn().Color(), 4);
    EXPECT_EQ(h.GetZahyouLnJkn().Color(), schema >= 120 ? 0 : 4);
    const Bytes again = StoreRec(h);
    SvyHoganZsk back;
    ASSERT_EQ(LoadRec(again, back), (long)again.size());
    EXPECT_TRUE(back == h);
  }
  SvyHoganZsk a, b;
  b.SetVer(110);
  EXPECT_TRUE(a == b);
  b.SetZahyouTanni(SVYPLACE_HOUGANZAHYOUTANNI(1));
  EXPECT_TRUE(a != b);
}

// The inner sets carry their own schema words even at 102 and 103, where the outer record has none
// and gets its number through SetVer. The circle value 257 is read back as 1. Without the frame
// part, below 103, there are no cells and the frame file name is empty.
TEST(SvySinseZsk, FrameArrivedAtSchema103AndLabelCircleAt130) {
  for (unsigned schema : {102u, 103u, 129u, 130u}) {
    SCOPED_TRACE(schema);
    B in;
    if (schema >= 105) in.u16(schema);
    in.u16(schema).u8(1);
    if (schema >= 130) in.u32(257);
    in.text("ZZ", 64).raw(CadJknStrAt(schema)).raw(CadJknStrAt(schema));
    in.u16(schema).u8(2).f64(5.0).f64(2.0);
    // The line condition of an old schema: no codes, short name, no arrow.
    in.i32(1).i32(0).f64(20.0).f64(5.0).f64(3.0).f64(20.0).u8(0).u8(0).u8(0).u32(1).zeros(NameLen(schema)).i32(0).u8(0);
    Reserved3(in);
    if (schema >= 120) in.u32(0);
    if (schema >= 130) in.u8(0).i32(-1).f64(ArwRatioToSize(-1, 1.0));
    in.raw(CadJknStrAt(schema));
    in.u32(1).u8(0).u32(0).u32(1).u8(0).f64(2.0).raw(DrawJknAt(schema));
    if (schema >= 103)
      in.text("F", 260)
          .raw(DrawJknAt(schema))
          .raw(DrawJknAt(schema))
          .raw(DrawJknAt(schema))
          .raw(ZwkStrBytes(schema, {{1, "x"}}));
    SvySinseZsk s;
    if (schema < 105) s.SetVer((WORD)schema);
    ASSERT_EQ(LoadRec(in, s), (long)in.size());
    EXPECT_EQ(s.GetSvyZenzZsk().GetDibNoStrCrcl(), schema >= 130 ? 1 : 0);
    EXPECT_EQ(s.GetSvyDivLnZsk().GetDispType(), 2);
    EXPECT_EQ(s.GetSvyHouiZsk().GetScale(), 2.0);
    EXPECT_EQ(s.GetSvyZwkStr().GetCellDataCnt(), schema >= 103 ? 1 : 0);
    EXPECT_EQ(s.GetSvySinseZwkZsk().GetFZuwakuFnm(), CString(schema >= 103 ? "F" : ""));
  }
}

TEST(SvyZenzZsk, NameLimitsCaseAndCircleByte) {
  SvyZenzZsk z;
  EXPECT_EQ(z.ZenzName(), CString(SJIS("全 図")));
  const std::string hundred(100, 'n');
  z.ZenzName(hundred.c_str());
  EXPECT_EQ(std::string(z.ZenzName().GetString()), hundred.substr(0, 63));
  // 257 is 0x101, and the getter returns its low byte, 1.
  z.SetDibNoStrCrcl(257);
  EXPECT_EQ(z.GetDibNoStrCrcl(), 1);
  SvyZenzZsk y;
  y.SetDibNoStrCrcl(1);
  EXPECT_TRUE(y != z);  // all 32 bits compare
  y.SetDibNoStrCrcl(257);
  y.ZenzName(std::string(63, 'N').c_str());
  EXPECT_TRUE(y == z);
}

TEST(SvyZwkStr, CellsAddSearchLoadAndCompare) {
  SvyZwkStr z;
  EXPECT_EQ(z.SearchCell(1), -1);
  SvyCellData c;
  c.SetCellId(1);
  c.SetContents("a");
  z.AddCell(c);
  c.SetCellId(2);
  c.SetContents("b");
  z.AddCell(c);
  c.SetCellId(1);
  c.SetContents("c");
  // Adding a cell whose identifier exists replaces that cell in place and returns its index, so
  // the count stays at 2.
  EXPECT_EQ(z.AddCell(c), 0);
  EXPECT_EQ(z.GetCellDataCnt(), 2);
  EXPECT_EQ(z.GetCell(0).GetContents(), CString("c"));
  EXPECT_EQ(z.SearchCell(2), 1);
  EXPECT_TRUE(ThrowsInvalidArg([&] { z.GetCell(2); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { z.GetCell(-1); }));

  // Two cells of one identifier stay as they came; an old layout copies the inner line.
  const Bytes in = ZwkStrBytes(119, {{5, "p"}, {5, "q"}});
  SvyZwkStr l;
  ASSERT_EQ(LoadRec(in, l), (long)in.size());
  EXPECT_EQ(l.GetCellDataCnt(), 2);
  EXPECT_EQ(l.GetCell(1).GetContents(), CString("q"));
  EXPECT_EQ(l.GetOutLn().Color(), 3);
  const Bytes again = StoreRec(l);
  SvyZwkStr back;
  ASSERT_EQ(LoadRec(again, back), (long)again.size());
  EXPECT_TRUE(back == l);

  SvyZwkStr ab, ba;
  SvyCellData x, y;
  x.SetCellId(1);
  y.SetCellId(2);
  ab.AddCell(x);
  ab.AddCell(y);
  ba.AddCell(y);
  ba.AddCell(x);
  // The same two cells in another order make unequal records.
  EXPECT_TRUE(ab != ba);

  // A count that the bytes cannot hold fails before any cell is made.
  B bad;
  bad.u16(189).u32(1).i32(0x7FFFFFFF).u16(1).u8(0);
  SvyZwkStr f;
  EXPECT_EQ(LoadRec(bad, f), -1);
  EXPECT_EQ(f.GetCellDataCnt(), 0);
}

TEST(JudanZsk, BlocksSchemasAndComparison) {
  JudanZsk j;
  BYTE* p = j.CreateData(5);
  for (int i = 0; i < 5; i++) p[i] = BYTE(i + 1);
  j.SetPartNo(7);
  j.SetVer(170);
  const Bytes want = B().u16(170).u32(7).u32(0xFFFFFFFF).u32(5).u8(1).u8(2).u8(3).u8(4).u8(5);
  EXPECT_EQ(StoreRec(j), want);
  JudanZsk back;
  ASSERT_EQ(LoadRec(want, back), (long)want.size());
  EXPECT_EQ(back.GetVer(), 170);
  EXPECT_TRUE(back == j);
  EXPECT_EQ(back.GetDataSize(), 5u);

  // Schema 150 data: ten bytes, the block stays.
  const Bytes old = B().u16(150).u32(1).u32(2).u8(0xEE);
  // Data of schema 150 ends after the two part numbers, 2 + 4 + 4 bytes, so the byte 0xEE is left
  // unread.
  ASSERT_EQ(LoadRec(old, back), 10);
  EXPECT_EQ(back.GetPartNo(), 1u);
  EXPECT_EQ(back.GetDataSize(), 5u);
  // Holding a block under a schema below 160, it still writes one its reader takes back.
  const Bytes stored = StoreRec(back);
  // Schema 150 has no room for a block, so the record is written under 189 with its five bytes.
  // Schema 170 above could hold one and was kept.
  EXPECT_EQ(stored, B().u16(189).u32(1).u32(2).u32(5).u8(1).u8(2).u8(3).u8(4).u8(5).bytes());
  JudanZsk again;
  ASSERT_EQ(LoadRec(stored, again), (long)stored.size());
  EXPECT_TRUE(again == back);

  JudanZsk below;
  below.SetVer(109);
  below.SetPartNo(3);
  // The number set before the load decides whether anything is read. With 109 the load takes no
  // bytes, not even the schema word, and the part number stays 3.
  EXPECT_EQ(LoadRec(want, below), 0);
  EXPECT_EQ(below.GetPartNo(), 3u);

  JudanZsk x, y;
  x.CreateData(2)[0] = 1;
  x.GetData()[1] = 2;
  y.CreateData(2)[0] = 1;
  y.GetData()[1] = 3;
  EXPECT_TRUE(x != y);
  y.GetData()[1] = 2;
  EXPECT_TRUE(x == y);
  EXPECT_NE(x.GetData(), nullptr);
  EXPECT_NE(y.GetData(), nullptr);
  JudanZsk empty;
  // Assigning an empty record drops the old block, leaving a null pointer and size 0; releasing
  // once more changes nothing.
  x = empty;
  EXPECT_EQ(x.GetData(), nullptr);
  EXPECT_EQ(x.GetDataSize(), 0u);
  x.ReleaseData();
  EXPECT_EQ(x.GetDataSize(), 0u);
  const JudanZsk dup(y);
  EXPECT_NE(dup.GetData(), y.GetData());
  EXPECT_TRUE(dup == y);

  // A block size the bytes cannot hold fails before anything is allocated.
  JudanZsk f;
  // The size asks for far more than the one byte that follows, so the load fails and the data
  // pointer stays null.
  EXPECT_EQ(LoadRec(B().u16(189).u32(1).u32(1).u32(0xFFFFFFF0).u8(0).bytes(), f), -1);
  EXPECT_EQ(f.GetData(), nullptr);

  OudanZsk o;
  o.GetLayPartNo() = 9;
  EXPECT_EQ(o.GetLayPartNo(), 9u);
}

// For a HeimenZsk the schema is taken from the data, left out of equality and not passed on by
// assignment, so a remains at 189. A DesiZsk reads nothing when its number was set to 108
// beforehand, although the data itself says 189; at 109 it reads all 14 bytes.
TEST(SheetRecords, HeimenAndDesiSchemaRules) {
  HeimenZsk a, b;
  const Bytes in = B().u16(140).raw(DefaultDivLn());
  ASSERT_EQ(LoadRec(in, b), (long)in.size());
  EXPECT_EQ(b.GetVer(), 140);
  EXPECT_TRUE(a == b);
  a = b;
  EXPECT_EQ(a.GetVer(), 189);
  SvyDivLnZsk d;
  d.Dist(4.0);
  a.SetSvyDivLnZsk(d);
  EXPECT_TRUE(a != b);

  for (unsigned schema : {108u, 109u}) {
    SCOPED_TRACE(schema);
    DesiZsk desi;
    desi.SetVer((WORD)schema);
    const Bytes dw = B().u16(189).i32(0).u32(4).u16(5).u16(6);
    EXPECT_EQ(LoadRec(dw, desi), schema >= 109 ? 14 : 0);
    EXPECT_EQ(desi.GetDocCode(), schema >= 109 ? 4u : 0u);
  }
}

// Below 160 the load stops after 10 bytes and the one-byte block with 7 survives. At 160 the size
// and two bytes follow, 16 in total, and the new block replaces the old one.
TEST(JudanZsk, BlockArrivedAtSchema160) {
  for (unsigned schema : {110u, 159u, 160u}) {
    SCOPED_TRACE(schema);
    const Bytes in = B().u16(schema).u32(4).u32(5).u32(2).u8(8).u8(9);
    OudanZsk o;
    o.CreateData(1)[0] = 7;
    EXPECT_EQ(LoadRec(in, o), schema >= 160 ? 16 : 10);
    EXPECT_EQ(o.GetLayPartNo(), 5u);
    ASSERT_EQ(o.GetDataSize(), schema >= 160 ? 2u : 1u);
    EXPECT_EQ(o.GetData()[0], schema >= 160 ? 8 : 7);
  }
}
