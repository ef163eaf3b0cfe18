/*
 * Checks the paint settings and their item list in three stored forms: inside a style archive, in
 * a versioned item file and in a legacy item file without a version. ItemRecord builds the
 * expected bytes of an item for a given version and Truncated gives the item that should come back
 * from them, so the two must change together when the layout does. OddItem supplies items whose
 * fields are off their defaults. The file tests prepare a temporary folder, call the static read
 * and write functions, and then check the result code, the items and the trailing byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "attributes/SvyFcZsk_Paint.h"
#include "geometry/GeoFunc.h"
#include "mfc/CException.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {

// An item with every field off its default; k varies it.
FACEZSK_PAINT_ITEM OddItem(WORD code, int k = 0) {
  FACEZSK_PAINT_ITEM it;
  it.Code = code;
  it.Color = BYTE(10 + k);
  it.Pattern = BYTE(20 + k);
  it.Paint.Value = DWORD(30 + k);
  it.Paint.Rate = 40.5 + k;
  it.Hatch.Value = WORD(50 + k);
  // The count is 3 although four line slots are filled, so the fourth slot shows that unused slots
  // are stored and compared too.
  it.Hatch.LineCount = 3;
  for (int f = 0; f < 4; f++) {
    it.Hatch.BasePoint[f].x = 1.25 * (f + 1) + k;
    it.Hatch.BasePoint[f].y = -2.5 * (f + 1);
    it.Hatch.Pitch[f] = 6.0 + f;
    it.Hatch.Angle[f] = 0.5 * f;
    it.Hatch.LineColor[f] = BYTE(60 + f);
    it.Hatch.Extra1[f] = BYTE(70 + f);
    it.Hatch.Extra2[f] = BYTE(80 + f);
  }
  // The two bytes of the layer number differ, so swapped or dropped bytes would be noticed.
  it.LayerNo = WORD(0x0102 + k);
  return it;
}

// The item record as the layout lays it out, cut to the form of the version.
Bytes ItemRecord(const FACEZSK_PAINT_ITEM& it, unsigned version = 189) {
  B b;
  b.u16(it.Code).u8(it.Color).u8(it.Pattern);
  // An item takes 4 bytes before version 130, 162 from 130 (18 for paint and hatch heads, 4 x 35
  // for the lines) and 164 from 140, where the layer number is added.
  if (version < 130) return b;
  b.u32(it.Paint.Value).f64(it.Paint.Rate).u16(it.Hatch.Value).u32(it.Hatch.LineCount);
  for (int f = 0; f < 4; f++)
    b.f64(it.Hatch.BasePoint[f].x)
        .f64(it.Hatch.BasePoint[f].y)
        .f64(it.Hatch.Pitch[f])
        .f64(it.Hatch.Angle[f])
        .u8(it.Hatch.LineColor[f])
        .u8(it.Hatch.Extra1[f])
        .u8(it.Hatch.Extra2[f]);
  if (version < 140) return b;
  return b.u16(it.LayerNo);
}

// What an item of an old form reads as: its first fields, the rest the defaults.
FACEZSK_PAINT_ITEM Truncated(const FACEZSK_PAINT_ITEM& it, unsigned version) {
  // Starts from a default item, so fields that the version lacks keep their defaults instead of
  // becoming zero.
  FACEZSK_PAINT_ITEM want;
  want.Code = it.Code;
  want.Color = it.Color;
  want.Pattern = it.Pattern;
  if (version >= 130) {
    want.Paint = it.Paint;
    want.Hatch = it.Hatch;
  }
  if (version >= 140) want.LayerNo = it.LayerNo;
  return want;
}

void SetItems(SvyFcZsk_Paint::ItemArray& a, std::initializer_list<FACEZSK_PAINT_ITEM> list) {
  // Clears first, so the array holds exactly the list whatever it held before.
  a.RemoveAll();
  for (const FACEZSK_PAINT_ITEM& it : list) a.Add(it);
}

void ExpectItems(const SvyFcZsk_Paint::ItemArray& got, const std::vector<FACEZSK_PAINT_ITEM>& want) {
  // A wrong size ends this helper before the loop can index past the array; the calling test still
  // goes on.
  ASSERT_EQ(got.GetSize(), (INT_PTR)want.size());
  for (size_t i = 0; i < want.size(); i++) EXPECT_TRUE(got[(INT_PTR)i] == want[i]) << "item " << i;
}

}  // namespace

TEST(SvyFcZsk_Paint, DefaultsAndStoredLayout) {
  SvyFcZsk_Paint p;
  EXPECT_EQ(p.Draw_Flg(), 0);
  EXPECT_EQ(p.DoKyuseki(), 1);
  EXPECT_EQ(p.Paint_Type(), SVYCAD_FCPAINT_TMK_K);
  EXPECT_EQ(p.Timoku_Num(), 0);
  // An empty paint is 17 bytes: the draw flag, the area flag, the paint type, a count of 0 and the
  // layer byte.
  EXPECT_EQ(Store([&](CArchive& ar) { p.Serialize(ar, 189); }), B().u32(0).u32(1).u32(1).u32(0).u8(0).bytes());

  p.Draw_Flg(1);
  p.DoKyuseki(0);
  p.Paint_Type(SVYCAD_FCPAINT_AZA);
  p.AddItem(OddItem(7));
  p.AddItem(OddItem(8, 1));
  p.LayerNo(9);
  const Bytes want = B().u32(1).u32(0).u32(5).u32(2).raw(ItemRecord(OddItem(7))).raw(ItemRecord(OddItem(8, 1))).u8(9);
  // Schema 150 gives the same item form as 189, because the last change to the item record came at
  // 140.
  const Bytes got = Store([&](CArchive& ar) { p.Serialize(ar, 150); });
  EXPECT_EQ(got, want);
  EXPECT_EQ(ItemRecord(OddItem(7)).size(), 164u);

  SvyFcZsk_Paint back;
  // The item added beforehand must vanish, since loading replaces the list rather than appending
  // to it.
  back.AddItem(OddItem(1));
  ASSERT_EQ(Load(got, [&](CArchive& ar) { back.Serialize(ar, 189); }), (long)got.size());
  EXPECT_TRUE(back == p);
}

TEST(SvyFcZsk_Paint, StyleArchiveShortForms) {
  // The versions cover the three item forms: 129 has 4-byte items and no layer byte at the end,
  // 135 has 162-byte items, and 140 and 200 have the full 164 bytes.
  for (unsigned schema : {129u, 135u, 140u, 200u}) {
    SCOPED_TRACE(schema);
    FACEZSK_PAINT_ITEM odd = OddItem(3);
    odd.Pattern = 6;  // an old pattern keeps no hatch in a style
    B in;
    in.u32(1).u32(1).u32(2).u32(1).raw(ItemRecord(odd, schema));
    if (schema >= 130) in.u8(4);
    SvyFcZsk_Paint p;
    // The 99 must not survive: a schema without the layer byte sets it to 0 rather than leaving
    // the old value.
    p.LayerNo(99);
    ASSERT_EQ(Load(in, [&](CArchive& ar) { p.Serialize(ar, schema); }), (long)in.size());
    // For schema 129 the expected hatch is the default one, whereas the item file reader turns the
    // same pattern 6 into two lines at 0 and 90 degrees.
    ExpectItems(p.GetPaintItemArray(), {Truncated(odd, schema)});
    EXPECT_EQ(p.LayerNo(), schema >= 130 ? 4 : 0);
    EXPECT_EQ(p.Paint_Type(), SVYCAD_FCPAINT_TMK_G);
  }
  // A count of 0 or less reads no item; a huge count ends with the archive.
  SvyFcZsk_Paint p;
  p.AddItem(OddItem(1));
  // The layer byte still follows a negative count, so the load must go on after skipping the items
  // and use up the whole input.
  const Bytes none = B().u32(0).u32(1).u32(1).i32(-5).u8(0);
  ASSERT_EQ(Load(none, [&](CArchive& ar) { p.Serialize(ar, 189); }), (long)none.size());
  EXPECT_EQ(p.Timoku_Num(), 0);
  // Only one record follows a count of 2147483647, so the load has to stop at the end of the data;
  // the -1 reports that failure.
  const Bytes huge = B().u32(0).u32(1).u32(1).i32(0x7FFFFFFF).raw(ItemRecord(OddItem(1)));
  EXPECT_EQ(Load(huge, [&](CArchive& ar) { p.Serialize(ar, 189); }), -1);
}

TEST(SvyFcZsk_Paint, EqualityCoversEveryItemField) {
  using Change = void (*)(FACEZSK_PAINT_ITEM&);
  // The changes reach into the nested paint and hatch data, including BasePoint[3], which lies
  // beyond the line count of 3.
  const Change changes[] = {
      [](FACEZSK_PAINT_ITEM& i) { i.Code++; },
      [](FACEZSK_PAINT_ITEM& i) { i.Paint.Rate = 1.0; },
      [](FACEZSK_PAINT_ITEM& i) { i.Hatch.Value++; },
      [](FACEZSK_PAINT_ITEM& i) { i.Hatch.BasePoint[3].y = 0.0; },
      [](FACEZSK_PAINT_ITEM& i) { i.Hatch.Angle[2] = 9.0; },
      [](FACEZSK_PAINT_ITEM& i) { i.Hatch.Extra2[1] = 0; },
      [](FACEZSK_PAINT_ITEM& i) { i.LayerNo = 0; },
  };
  SvyFcZsk_Paint a;
  a.AddItem(OddItem(1));
  for (size_t c = 0; c < std::size(changes); c++) {
    SCOPED_TRACE(c);
    FACEZSK_PAINT_ITEM it = OddItem(1);
    changes[c](it);
    SvyFcZsk_Paint b;
    b.AddItem(it);
    EXPECT_TRUE(a != b);
  }
  // Equality also covers the number of items and the layer of the paint itself, not just items at
  // matching positions.
  SvyFcZsk_Paint longer(a);
  EXPECT_TRUE(longer == a);
  longer.AddItem(OddItem(2));
  EXPECT_TRUE(longer != a);
  longer = a;
  longer.LayerNo(1);
  EXPECT_TRUE(longer != a);
  // This empties the item list but leaves the paint's own layer number at 1.
  longer.InitTimokuColor();
  EXPECT_EQ(longer.Timoku_Num(), 0);
  EXPECT_EQ(longer.LayerNo(), 1);
}

TEST(SvyFcZsk_Paint, LookupsByCodeAndIndex) {
  SvyFcZsk_Paint p;
  // With no matching item the lookups answer from a default item, so the rate is 100 and the pitch
  // 5 instead of zero.
  EXPECT_EQ(p.GetTimokuPaint_Code(3).Rate, 100.0);
  EXPECT_EQ(p.GetTimokuHatch_Code(3).Pitch[3], 5.0);
  // Both items have code 3, and the lookups by code must answer from the one added first. The
  // second stays reachable by its index.
  FACEZSK_PAINT_ITEM first = OddItem(3), second = OddItem(3, 4);
  first.Color = 5;
  second.Color = 9;
  p.AddItem(first);
  p.AddItem(second);
  EXPECT_EQ(p.Timoku_Num(), 2);
  EXPECT_EQ(p.GetTimokuColer_Code(3), 5);
  EXPECT_EQ(p.GetTimokuPattern_Code(3), first.Pattern);
  EXPECT_EQ(p.GetTimokuLayerNo_Code(3), first.LayerNo);
  EXPECT_EQ(p.GetTimokuPaint_Code(3).Value, first.Paint.Value);
  EXPECT_EQ(p.GetTimokuHatch_Code(3).Value, first.Hatch.Value);
  // A code beyond 16 bits is no code at all, not its low half.
  for (int code : {65539, -65533, 4}) {
    SCOPED_TRACE(code);
    // 65539 is 65536 + 3 and -65533 is -65536 + 3, so cutting either to 16 bits would wrongly find
    // the items with code 3. The 4 is simply an absent code.
    EXPECT_EQ(p.GetTimokuColer_Code(code), 0);
    EXPECT_EQ(p.GetTimokuLayerNo_Code(code), 0);
    EXPECT_EQ(p.GetTimokuHatch_Code(code).LineCount, 0u);
  }
  EXPECT_EQ(p.TimokuColor(1).Color, 9);
  p.TimokuColor(1, OddItem(6));
  EXPECT_EQ(p.TimokuColor(1).Code, 6);
  // With two items the valid indexes are 0 and 1, and both the reading and the replacing form
  // throw outside them.
  EXPECT_TRUE(ThrowsInvalidArg([&] { p.TimokuColor(2); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { p.TimokuColor(-1); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { p.TimokuColor(2, first); }));
}

namespace {

FACEZSK_PAINT_ITEM WithPattern(BYTE pattern) {
  FACEZSK_PAINT_ITEM it;
  it.Code = WORD(100 + pattern);
  it.Color = BYTE(30 + pattern);
  it.Pattern = pattern;
  return it;
}

// The old pattern's hatch, laid over the default hatch of the item.
FACEZSK_PAINT_ITEM WithHatch(BYTE pattern, std::initializer_list<double> degrees) {
  // Slots beyond the given angles keep their default values, which matters because comparison
  // covers all four.
  FACEZSK_PAINT_ITEM it = WithPattern(pattern);
  it.Hatch.LineCount = DWORD(degrees.size());
  int k = 0;
  for (double d : degrees) {
    // Angles are given in degrees here but kept in radians, and each line takes the colour of its
    // item.
    it.Hatch.Angle[k] = DegToRad(d);
    it.Hatch.Pitch[k] = 5.0;
    it.Hatch.LineColor[k] = it.Color;
    k++;
  }
  return it;
}

}  // namespace

TEST(SvyFcZsk_Paint, PaintItemFiles) {
  std::vector<FACEZSK_PAINT_ITEM> patterns;
  for (BYTE p = 0; p < 9; p++) patterns.push_back(WithPattern(p));
  B v129;
  v129.u32(129).u32(9);
  for (const FACEZSK_PAINT_ITEM& it : patterns) v129.raw(ItemRecord(it, 129));
  // Patterns 2 to 7 gain a hatch of one or two lines while 0, 1 and 8 stay as they are. The
  // pattern number itself is kept in each case.
  const std::vector<FACEZSK_PAINT_ITEM> converted = {WithPattern(0),        WithPattern(1),          WithHatch(2, {0}),
                                                     WithHatch(3, {90}),    WithHatch(4, {135}),     WithHatch(5, {45}),
                                                     WithHatch(6, {0, 90}), WithHatch(7, {45, 135}), WithPattern(8)};

  const FACEZSK_PAINT_ITEM a = OddItem(1), b = OddItem(2, 1);
  const Bytes v135 = B().u32(135).u32(2).raw(ItemRecord(a, 135)).raw(ItemRecord(b, 135)).u8(7);
  const Bytes v189 = B().u32(189).u32(2).raw(ItemRecord(a)).raw(ItemRecord(b)).u8(8);
  // The legacy form starts straight with the count: no version word, 4-byte items and no byte at
  // the end.
  const Bytes legacy = B().u32(2).raw(ItemRecord(a, 0)).raw(ItemRecord(b, 0));
  Bytes cut = v189;
  // Keeps the 8-byte header, the whole first item and 100 bytes of the second, so one item has
  // been read successfully before the failure.
  cut.resize(8 + 164 + 100);

  struct Row {
    const char* what;
    std::optional<Bytes> file, legacyFile;
    int result;
    std::vector<FACEZSK_PAINT_ITEM> items;  // when read
    // The caller's byte starts as 0x55. Version 129 has no such byte and leaves it alone, whereas
    // a legacy file sets it to 0.
    BYTE byte;
  } rows[] = {
      {"version 129 converts patterns", v129.bytes(), legacy, 1, converted, 0x55},
      {"version 135", v135, std::nullopt, 1, {Truncated(a, 135), Truncated(b, 135)}, 7},
      {"version 189", v189, legacy, 1, {a, b}, 8},
      {"only the legacy file", std::nullopt, legacy, 1, {Truncated(a, 0), Truncated(b, 0)}, 0},
      {"neither file", std::nullopt, std::nullopt, 0, {}, 0x55},
      {"shorter than its header", B().u32(189).u16(1).bytes(), legacy, 0, {}, 0x55},
      {"cut inside an item", cut, legacy, 0, {}, 0x55},
      {"no item", B().u32(189).i32(-1).u8(3).bytes(), std::nullopt, 1, {}, 3},
  };
  // The legacy file counts only when the newer one is absent. A newer file that is present but
  // damaged gives 0 even with a good legacy file beside it.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    TempDir dir;
    if (r.file) WriteAll(dir.File("FCP2OWNER.JKN"), *r.file);
    if (r.legacyFile) WriteAll(dir.File("FCP_OWNER.JKN"), *r.legacyFile);
    SvyFcZsk_Paint::ItemArray items;
    SetItems(items, {OddItem(9)});
    BYTE byte = 0x55;
    // The folder is passed with its closing slash, as in the other calls of these functions here.
    const std::string folder = dir.Path() + "/";
    ASSERT_EQ(SvyFcZsk_Paint::ReadPaintItemArray(folder.c_str(), SVYCAD_FCPAINT_OWNER, items, byte), r.result);
    EXPECT_EQ(byte, r.byte);
    if (r.result) ExpectItems(items, r.items);
    else ExpectItems(items, {OddItem(9)});  // a failed read leaves the caller's array
  }
}

TEST(SvyFcZsk_Paint, WritingAPaintItemFile) {
  TempDir dir;
  const std::string folder = dir.Path() + "/";
  SvyFcZsk_Paint::ItemArray items;
  // Two items share code 1, so the round trip also shows that duplicates and their order are kept.
  SetItems(items, {OddItem(1), OddItem(2, 1), OddItem(1, 2)});
  ASSERT_EQ(SvyFcZsk_Paint::WritePaintItemArray(folder.c_str(), SVYCAD_FCPAINT_TMK_G, items, 0xA5), 1);
  const Bytes want = B().u32(189)
                         .u32(3)
                         .raw(ItemRecord(OddItem(1)))
                         .raw(ItemRecord(OddItem(2, 1)))
                         .raw(ItemRecord(OddItem(1, 2)))
                         .u8(0xA5);
  const Bytes got = ReadAll(dir.File("FCP2TMK_G.JKN"));
  // 4 bytes of version, 4 of count, 3 x 164 for the items and 1 trailing byte make 501.
  EXPECT_EQ(got.size(), 501u);
  EXPECT_EQ(got, want);
  EXPECT_FALSE(std::filesystem::exists(dir.File("FCP_TMK_G.JKN")));

  SvyFcZsk_Paint::ItemArray back;
  BYTE byte = 0;
  ASSERT_EQ(SvyFcZsk_Paint::ReadPaintItemArray(folder.c_str(), SVYCAD_FCPAINT_TMK_G, back, byte), 1);
  ExpectItems(back, {OddItem(1), OddItem(2, 1), OddItem(1, 2)});
  EXPECT_EQ(byte, 0xA5);

  // A type outside the six names no file: nothing is read or written.
  for (int bad : {-1, 6}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(SvyFcZsk_Paint::WritePaintItemArray(folder.c_str(), SVYCAD_FCPAINT_TYPE(bad), items, 0), 0);
    EXPECT_EQ(SvyFcZsk_Paint::ReadPaintItemArray(folder.c_str(), SVYCAD_FCPAINT_TYPE(bad), back, byte), 0);
    // The three items from the successful read must remain, as a refused type may not touch the
    // caller's array.
    EXPECT_EQ(back.GetSize(), 3);
  }
  // One entry in the folder means that the refused types created no file under some other name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  // A write that cannot be made leaves nothing behind and reports it.
  EXPECT_EQ(SvyFcZsk_Paint::WritePaintItemArray((folder + "missing/").c_str(), SVYCAD_FCPAINT_COL, items, 0), 0);
  EXPECT_EQ(ReadAll(dir.File("FCP2TMK_G.JKN")), want);
}
