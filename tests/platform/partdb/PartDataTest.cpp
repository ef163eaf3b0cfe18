/*
 * Checks the byte image of a part record, the parcel record built on it, and the bit patterns of
 * the field codes. A small record with known bytes is written out and compared offset by offset,
 * then read back, damaged and cut short to see that the reader refuses it. The parcel tests send
 * their data through an image and a plain record before reading it again. The field codes are held
 * against predicates defined here, over ranges of indexes. The tests share helper functions but no
 * state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "partdb/PartData.h"
#include "partdb/SvyKkData.h"
#include "win32/Mbcs.h"

namespace {

// Puts four bytes together, lowest first: D4 C3 B2 A1 gives 0xA1B2C3D4. Without the unsigned char
// cast a byte such as D4 could be sign-extended and set all the bits above it.
uint32_t U32(const std::string& b, size_t ofs) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= (uint32_t)(unsigned char)b[ofs + i] << (8 * i);
  return v;
}
// Same order in two bytes: 06 05 gives 0x0506.
uint16_t U16(const std::string& b, size_t ofs) {
  return (uint16_t)((unsigned char)b[ofs] | ((unsigned char)b[ofs + 1] << 8));
}

// A small record whose every byte the test knows.
PartData Small() {
  PartData d(201);
  // The four bytes differ, so a wrong byte order shows up in the image.
  d.Header().SetRecNo(0x01020304);
  d.Header().SetStatus(PARTST_USED);
  d.Header().SetTimes(0x11111111, 0x22222222);
  d.Header().SetCalcTime(0x33333333);
  d.SetName(SJIS("多角１"));
  d.SetBikou(SJIS("備考"));
  d.SetCode(77);
  d.SetTei(1);
  // One row of these fields takes 4 + 2 = 6 bytes, stored in the order declared.
  const PARTFIELDDEF defs[] = {{PARTFC_ZA1(1), PARTFK_DWORD, 4}, {PARTFC_VAL(5), PARTFK_WORD, 2}};
  int r = d.AddRecType(PARTRT_REP, defs, 2);
  // AppendRep adds the row and returns its index, 0 for the first, which the next line uses
  // directly.
  d.SetRepFieldData(r, d.AppendRep(r), PARTFC_ZA1(1), (DWORD)0xA1B2C3D4);
  d.SetRepFieldData(r, 0, PARTFC_VAL(5), (DWORD)0x0506);
  return d;
}

TEST(PartData, ImageHasEveryFieldAtItsOffset) {
  PartData d = Small();
  std::string b = d.GetImage();
  // A fixed head of 196 bytes, 8 for the record type (type, field count, row count), two field
  // descriptions of 8 and one row of 6: 226 in all.
  ASSERT_EQ(b.size(), 196u + 8 + 16 + 6);
  EXPECT_EQ(b.substr(0, 4), "PDAT");
  EXPECT_EQ(U32(b, 4), b.size());
  EXPECT_EQ(U16(b, 8), 1);
  EXPECT_EQ(U16(b, 10), 201);
  EXPECT_EQ(U32(b, 12), 0x01020304u);
  EXPECT_EQ(U16(b, 16), 1);
  EXPECT_EQ(U16(b, 18), 0);
  // The size of what follows the head, here 226 - 196 = 30.
  EXPECT_EQ(U32(b, 20), b.size() - 196);
  EXPECT_EQ(b.substr(24, 12), std::string(12, '\0'));
  // the header from 36: status, name at 38, remarks at 103, number, switch word at 172
  EXPECT_EQ(U16(b, 36), PARTST_USED);
  // The name field is 65 bytes, from 38 up to the remarks at 103. This name takes 6 bytes in CP932
  // and the other 59 must be zero.
  std::string name = SJIS("多角１");
  EXPECT_EQ(b.substr(38, name.size()), name);
  EXPECT_EQ(b.substr(38 + name.size(), 65 - name.size()), std::string(65 - name.size(), '\0'));
  std::string bikou = SJIS("備考");
  EXPECT_EQ(b.substr(103, bikou.size()), bikou);
  EXPECT_EQ(U32(b, 168), 77u);
  EXPECT_EQ(U32(b, 172), PARTSW_DEFAULT | PARTSW_TEI);
  EXPECT_EQ(U32(b, 172) & 0x4000u, 0x4000u) << "drawing target at bit 14";
  EXPECT_EQ(U32(b, 176), 0x11111111u);
  EXPECT_EQ(U32(b, 180), 0x22222222u);
  EXPECT_EQ(U32(b, 184), 0x33333333u);
  // The record number and the program stand twice, at 12 and 10 and again at 188 and 192; the
  // reader refuses an image in which they disagree.
  EXPECT_EQ(U32(b, 188), 0x01020304u);
  EXPECT_EQ(U16(b, 192), 201);
  EXPECT_EQ(U16(b, 194), 0);
  // the record type: type, field count, row count, fields, the row
  const unsigned char sec[] = {
      2, 0,    2,    0,    1,    0,           0, 0, 0x10, 0x03, 0x46, 0x02, PARTFK_DWORD, 0,    4,
      0, 0x05, 0x00, 0x10, 0x00, PARTFK_WORD, 0, 2, 0,    0xD4, 0xC3, 0xB2, 0xA1,         0x06, 0x05};
  // Each field description is a 4-byte code, a kind byte, a zero byte and a 2-byte width. The
  // first code reads 0x02460310 and the second 0x00100005, and the row's values follow without
  // padding.
  EXPECT_EQ(b.substr(196), std::string(reinterpret_cast<const char*>(sec), sizeof sec));
}

TEST(PartData, ImageReadsBackAsTheSameRecord) {
  PartData d = Small();
  const PARTFIELDDEF fix[] = {
      {PARTFC_VAL(1), PARTFK_DOUBLE, 8}, {PARTFC_VAL(2), PARTFK_TEXT, 9}, {PARTFC_VAL(3), PARTFK_BYTE, 1}};
  // Small already has type 0, so this one becomes type 1; its single row is 8 + 9 + 1 = 18 bytes.
  int r = d.AddRecType(PARTRT_FIX, fix, 3);
  d.SetFixFieldData(r, PARTFC_VAL(1), -12.5);
  d.SetFixFieldData(r, PARTFC_VAL(2), SJIS("座標"));
  d.SetFixFieldData(r, PARTFC_VAL(3), (DWORD)255);
  std::string img = d.GetImage();
  PartData e;
  ASSERT_TRUE(e.SetImage(img.data(), img.size()));
  // Equality compares the records as objects; the image check after it shows that a second writing
  // gives the same bytes.
  EXPECT_TRUE(e == d);
  EXPECT_EQ(e.GetImage(), img);
  double v = 0;
  CString t;
  DWORD w = 0;
  EXPECT_TRUE(e.GetFixFieldData(r, PARTFC_VAL(1), v));
  EXPECT_EQ(v, -12.5);
  EXPECT_TRUE(e.GetFixFieldData(r, PARTFC_VAL(2), t));
  EXPECT_EQ(t, SJIS("座標"));
  EXPECT_TRUE(e.GetFixFieldData(r, PARTFC_VAL(3), w));
  EXPECT_EQ(w, 255u);
  EXPECT_EQ(e.GetName(), SJIS("多角１"));
  EXPECT_EQ(e.GetBikou(), SJIS("備考"));
}

TEST(PartData, VisitorTellsFixedFromRepeatedTypes) {
  PartData d = Small();
  const PARTFIELDDEF fix[] = {{PARTFC_VAL(9), PARTFK_DWORD, 4}};
  int f = d.AddRecType(PARTRT_FIX, fix, 1);
  d.SetFixFieldData(f, PARTFC_VAL(9), (DWORD)9);
  ASSERT_EQ(d.GetRecTypeNum(), 2);
  EXPECT_EQ(d.GetRecType(0), PARTRT_REP);
  EXPECT_EQ(d.GetRecType(1), PARTRT_FIX);
  EXPECT_EQ(d.GetFieldNum(0), 2);
  EXPECT_EQ(d.GetFieldCode(0, 0), PARTFC_ZA1(1));
  EXPECT_EQ(d.GetRepCnt(0), 1);
  // A fixed type counts as one row although none was appended.
  EXPECT_EQ(d.GetRepCnt(1), 1);
  DWORD v = 0;
  EXPECT_TRUE(d.GetRepFieldData(0, 0, PARTFC_ZA1(1), v));
  EXPECT_EQ(v, 0xA1B2C3D4u);
  EXPECT_TRUE(d.GetFixFieldData(1, PARTFC_VAL(9), v));
  EXPECT_EQ(v, 9u);
  // a fixed read of a repeated type, a row past the end, a foreign code, another kind
  EXPECT_FALSE(d.GetFixFieldData(0, PARTFC_ZA1(1), v));
  // The reverse fails as well: type 1 is fixed, so a repeated read is refused even though row 0
  // exists.
  EXPECT_FALSE(d.GetRepFieldData(1, 0, PARTFC_VAL(9), v));
  EXPECT_FALSE(d.GetRepFieldData(0, 1, PARTFC_ZA1(1), v));
  EXPECT_FALSE(d.GetRepFieldData(0, 0, PARTFC_VAL(9), v));
  double x;
  // The field holds a DWORD and is not converted when a double is asked for.
  EXPECT_FALSE(d.GetRepFieldData(0, 0, PARTFC_ZA1(1), x));
  // A type index outside the record, negative ones included, gives 0, so callers can probe without
  // checking the count first.
  EXPECT_EQ(d.GetFieldCode(5, 0), 0u);
  EXPECT_EQ(d.GetRecType(-1), 0);
  EXPECT_EQ(d.GetFieldNum(9), 0);
}

TEST(PartData, SettersKeepValuesInsideTheirFields) {
  PartData d(201);
  const PARTFIELDDEF defs[] = {{PARTFC_VAL(1), PARTFK_WORD, 2}, {PARTFC_VAL(2), PARTFK_TEXT, 5}};
  int r = d.AddRecType(PARTRT_FIX, defs, 2);
  // 0x10000 needs 17 bits. A number that does not fit is refused, not cut to its low word.
  EXPECT_FALSE(d.SetFixFieldData(r, PARTFC_VAL(1), (DWORD)0x10000)) << "wider than the field";
  EXPECT_TRUE(d.SetFixFieldData(r, PARTFC_VAL(1), (DWORD)0xFFFF));
  // 4 bytes of text fit: "aあb" would split the second character of "aあい"
  EXPECT_TRUE(d.SetFixFieldData(r, PARTFC_VAL(2), SJIS("aあい")));
  CString t;
  d.GetFixFieldData(r, PARTFC_VAL(2), t);
  // The field of 5 holds 4 bytes and a terminator. The text has 1 + 2 + 2 = 5 bytes, and the
  // fourth is only half a character, so 3 remain.
  EXPECT_EQ(t, SJIS("aあ"));
  // names and remarks hold 64 bytes, cut at a character boundary
  std::string longName = std::string(63, 'x') + SJIS("あ");
  d.SetName(longName.c_str());
  EXPECT_EQ(d.GetName().str(), std::string(63, 'x'));
  d.SetBikou(std::string(80, 'y').c_str());
  EXPECT_EQ(d.GetBikou().GetLength(), 64);
}

TEST(PartData, DeclarationsThatCannotBeStoredAreRefused) {
  PartData d(1);
  // Values are looked up by code, so a code may occur once in a type, even if the kinds differ.
  const PARTFIELDDEF twice[] = {{5, PARTFK_DWORD, 4}, {5, PARTFK_WORD, 2}};
  const PARTFIELDDEF badKind[] = {{5, 9, 4}};
  // A width of 1 would be used up by the terminator.
  const PARTFIELDDEF narrowText[] = {{5, PARTFK_TEXT, 1}};
  const PARTFIELDDEF wideText[] = {{5, PARTFK_TEXT, 5000}};
  EXPECT_EQ(d.AddRecType(PARTRT_REP, twice, 2), -1);
  EXPECT_EQ(d.AddRecType(PARTRT_REP, badKind, 1), -1);
  EXPECT_EQ(d.AddRecType(PARTRT_REP, narrowText, 1), -1);
  EXPECT_EQ(d.AddRecType(PARTRT_REP, wideText, 1), -1);
  EXPECT_EQ(d.AddRecType(3, badKind, 0), -1);
  // A refused declaration leaves no half-made type behind.
  EXPECT_EQ(d.GetRecTypeNum(), 0);
  const PARTFIELDDEF ok[] = {{5, PARTFK_DWORD, 4}};
  int r = d.AddRecType(PARTRT_FIX, ok, 1);
  EXPECT_FALSE(d.SetRepCnt(r, 3)) << "a fixed type has one row";
}

// Damaged images: each is refused whole, and the record reads as empty.
TEST(PartData, DamagedImagesAreRefused) {
  // Each case changes a single byte of this good image, so only the rule named in the row can be
  // the cause of the refusal.
  const std::string good = Small().GetImage();
  struct Case {
    const char* what;
    size_t ofs;
    unsigned char value;
  };
  // The counts are tested against the bytes really there: 200 fields of 8 bytes would need 1600,
  // while 22 follow the type's own 8. The broken name loses the second byte of its last character,
  // which leaves a lead byte followed by zero.
  const Case cases[] = {
      {"magic", 0, 'X'},
      {"size", 4, 0xFF},
      {"version", 8, 2},
      {"program differs from the header", 10, 7},
      {"record number differs", 12, 9},
      {"type count", 16, 2},
      {"reserved word", 18, 1},
      {"section size", 20, 1},
      {"reserved bytes", 30, 1},
      {"name without terminator", 38 + 64, 'z'},
      {"bytes after the name", 38 + 60, 'z'},
      {"broken double-byte name", 38 + 5, 0},
      {"header reserved word", 194, 1},
      {"record type 3", 196, 3},
      {"no fields", 198, 0},
      {"more fields than bytes", 198, 200},
      {"more rows than bytes", 200, 9},
      {"unknown kind", 196 + 8 + 4, 9},
      {"width not the kind's", 196 + 8 + 6, 3},
      {"field reserved byte", 196 + 8 + 5, 1},
  };
  for (const Case& c : cases) {
    std::string b = good;
    b[c.ofs] = (char)c.value;
    PartData d;
    EXPECT_FALSE(d.SetImage(b.data(), b.size())) << c.what;
    // After a refusal nothing read before the fault may remain, neither types nor name.
    EXPECT_EQ(d.GetRecTypeNum(), 0) << c.what;
    EXPECT_EQ(d.GetName(), "") << c.what;
  }
  // every cut short, and trailing bytes
  for (size_t n = 0; n < good.size(); ++n) {
    // The lengths run from 0 up to one byte less than the full image, so the cut falls inside each
    // part of the layout in turn.
    PartData d;
    EXPECT_FALSE(d.SetImage(good.data(), n)) << n;
  }
  std::string longer = good + "x";
  PartData d;
  EXPECT_FALSE(d.SetImage(longer.data(), longer.size()));
  // The undamaged image is accepted by the very record that has just refused one, so a failed load
  // does not spoil it for later use.
  EXPECT_TRUE(d.SetImage(good.data(), good.size()));
}

TEST(PartData, TextCellsMustBeTerminatedWholeCharacters) {
  PartData d(1);
  const PARTFIELDDEF defs[] = {{PARTFC_VAL(1), PARTFK_TEXT, 4}};
  int r = d.AddRecType(PARTRT_FIX, defs, 1);
  d.SetFixFieldData(r, PARTFC_VAL(1), "ab");
  std::string b = d.GetImage();
  // The only row comes last in the image and this text is its only field, so the cell is the final
  // 4 bytes.
  size_t cell = b.size() - 4;
  // In turn: no terminator within the 4 bytes, a byte other than zero after the terminator, and a
  // lead byte whose second half is missing.
  for (const char* bad : {"abcd", "ab\0c", "\x82\0\0\0"}) {
    std::string c = b;
    // Copied by count, because two of the cells contain zeros at which a string copy would stop.
    std::memcpy(&c[cell], bad, 4);
    PartData e;
    EXPECT_FALSE(e.SetImage(c.data(), c.size())) << bad;
  }
}

TEST(PartRecHeader, ReportNameAndSwitchWord) {
  PartRecHeader h;
  h.SetNo(12);
  h.SetReportName("T-1");
  // 1 asks for the number, 2 for the name and 3 for both with a colon between; 0 gives the same as
  // 3.
  EXPECT_EQ(h.GetReportNoName(1), "12");
  EXPECT_EQ(h.GetReportNoName(2), "T-1");
  EXPECT_EQ(h.GetReportNoName(3), "12:T-1");
  EXPECT_EQ(h.GetReportNoName(0), "12:T-1");
  h.SetReportName("");
  // With no name the number stands in for it, and the combined form drops its colon.
  EXPECT_EQ(h.GetReportNoName(2), "12");
  EXPECT_EQ(h.GetReportNoName(3), "12");
  h.SetRefCnt(3);
  h.SetSwBit(PARTSW_EDIT, 0);
  // The count sits in the upper 16 bits and the switches below: 3 becomes 0x30000, and clearing
  // one switch leaves the other defaults and the count alone.
  EXPECT_EQ(h.GetSwFlag(), (3u << 16) | (PARTSW_DEFAULT & ~PARTSW_EDIT));
  EXPECT_EQ(h.GetRefCnt(), 3);
  EXPECT_EQ(h.GetEditSw(), 0);
  EXPECT_EQ(h.GetCalcSw(), 1);
  h.SetSwBit(0x10000, 1);
  EXPECT_EQ(h.GetRefCnt(), 3) << "a switch never reaches the count";
}

// The callers classify fields by these tests; the codes of this library must meet them.
bool IsSvyZaCode(DWORD c) {
  // Bits 20 to 23 must be 4, and then one of two patterns must be fully set. 0x02460310 passes by
  // the second, since masking it with 0x2460300 gives the mask back.
  return (c & 0xF00000) == 0x400000 && ((c & 0x460301) == 0x460301 || (c & 0x2460300) == 0x2460300);
}
bool IsSvyZaCodeSp(DWORD c, int kind) {
  if (kind == 1) return (c & 0x2460300) == 0x2460300;
  // The first condition shuts out codes that have the whole 0x2460309 pattern. 0x02460310 already
  // fails the second one, because bit 0 is clear, so it is of kind 1 only.
  if (kind == 2) return (c & 0x2460309) != 0x2460309 && (c & 0x460301) == 0x460301;
  return false;
}
// Looks at bits 16 to 19 alone and rejects the values D and F there; the two part tests below rely
// on it.
bool NotDF(DWORD c) { return (c & 0xF0000) != 0xD0000 && (c & 0xF0000) != 0xF0000; }
bool IsSvyPartCode(DWORD c) { return NotDF(c) && (c & 0x8000000); }
bool IsMapPartField(DWORD c) { return NotDF(c) && (c & 0xF00000) == 0x300000; }
// The top four bits are masked off, so they may differ between mixed codes.
bool IsMixed(DWORD c) { return (c & 0x0FFFFFFF) == 0xE60000; }
// The low 16 bits carry the program number: 0 and 101 count as parcel references, 201 does not.
bool IsParcelRef(DWORD c) { return IsMapPartField(c) && ((c & 0xFFFF) == 0 || (c & 0xFFFF) == 101); }

TEST(PartFieldCodes, MeetTheCallersTests) {
  // The whole index range is tried because index bits share the word with the class bits, and one
  // that spilled over would turn a code into another class.
  for (DWORD idx = 0; idx < 256; ++idx) {
    DWORD z1 = PARTFC_ZA1(idx), z2 = PARTFC_ZA2(idx);
    EXPECT_TRUE(IsSvyZaCode(z1) && IsSvyZaCodeSp(z1, 1) && !IsSvyZaCodeSp(z1, 2)) << idx;
    EXPECT_TRUE(IsSvyZaCode(z2) && IsSvyZaCodeSp(z2, 2) && !IsSvyZaCodeSp(z2, 1)) << idx;
    EXPECT_FALSE(IsMapPartField(z1) || IsSvyPartCode(z1) || IsMixed(z1)) << idx;
  }
  for (DWORD idx = 0; idx < 128; ++idx) {
    DWORD p = PARTFC_PART(0, idx), sp = PARTFC_SVYPART(0, idx), kp = PARTFC_PART(101, idx);
    EXPECT_TRUE(IsMapPartField(p) && !IsSvyPartCode(p) && !IsSvyZaCode(p)) << idx;
    EXPECT_TRUE(IsMapPartField(sp) && IsSvyPartCode(sp)) << idx;
    EXPECT_TRUE(IsParcelRef(kp) && IsParcelRef(p)) << idx;
    EXPECT_FALSE(IsParcelRef(PARTFC_PART(201, idx))) << idx;
    EXPECT_TRUE(PartDB_IsFieldCodePartAddr(p) && PartDB_IsFieldCodePartAddr(sp)) << idx;
  }
  for (DWORD idx = 0; idx < 16; ++idx) {
    DWORD m = PARTFC_MIX(idx);
    EXPECT_TRUE(IsMixed(m) && PartDB_IsFieldCodeMix(m)) << idx;
    EXPECT_FALSE(IsSvyZaCode(m) || IsMapPartField(m) || IsSvyPartCode(m)) << idx;
  }
  // 0xFFFF fills the low word, which shows that even a large index leaves the class bits as they
  // are.
  for (DWORD idx : {0u, 1u, 0x101u, 0xFFFFu}) {
    DWORD v = PARTFC_VAL(idx);
    EXPECT_FALSE(IsSvyZaCode(v) || IsMapPartField(v) || IsSvyPartCode(v) || IsMixed(v)) << idx;
  }
  // In a mixed list the top bit marks a point, which has no part number; without that bit the
  // value is the part number itself.
  EXPECT_EQ(PartDB_MixToPart(0x80000005), PARTDB_NOREC);
  EXPECT_EQ(PartDB_MixToPart(5), 5u);
}

TEST(SvyKkData, ParcelRecordKeepsBoundaryArcsTrianglesAndAttributes) {
  SvyKkData k;
  EXPECT_EQ(k.GetPrgNo(), PARTDB_PRG_KAKUTI);
  for (DWORD a : {11u, 12u, 13u, 14u}) k.AppendKk(a);
  k.Set_Cls0Opn1(1);
  // The arc belongs to boundary point 2, so that point has to be appended first.
  ASSERT_TRUE(k.SetKkArc(2, CSvyKkArc(-25.5, 1)));
  k.AppendT3(11, 12, 13);
  k.AppendT3(11, 13, 14);
  k.AppendL3(11, 12, 14);
  k.AppendBH(12, 13, 14);
  k.AppendShoyusha({7, 8});
  k.AppendNozeisha({9, 10});
  k.Put_TK({3});
  SVY_KKDB_ZOKUSEI z{};
  z.wKyoyuCnt = 2;
  z.wSyoyuken = 1;
  z.dwTatiaiDate = 1700000000;
  z.dwTokiDate = 1600000000;
  z.dKoboMen = 123.45;
  z.wOaza = 5;
  z.wKoaza = 6;
  z.wGenkyoTimoku = 7;
  z.wKoboTimoku = 8;
  z.wHoumukyoku = 9;
  std::strcpy(z.szFudosanNo, "1234567890123");
  ASSERT_TRUE(k.SetZoku(z));

  // The parcel passes through its bytes and a plain PartData, as it would when stored; Assign
  // takes it back only if the layout is a parcel's.
  std::string img = k.GetImage();
  PartData d;
  ASSERT_TRUE(d.SetImage(img.data(), img.size()));
  SvyKkData r;
  ASSERT_TRUE(r.Assign(d));
  ASSERT_EQ(r.GetKkCnt(), 4);
  DWORD a = 0, b = 0, c = 0;
  EXPECT_TRUE(r.GetKk(3, a));
  EXPECT_EQ(a, 14u);
  EXPECT_EQ(r.Get_Cls0Opn1(), 1);
  EXPECT_EQ(r.FindKkArc(1), -1);
  // Only point 2 has an arc: asking at 1 gives -1 and asking at 2 gives that index.
  EXPECT_EQ(r.FindKkArc(2), 2);
  EXPECT_EQ(r.GetKkArcCnt(), 1);
  CSvyKkArc arc;
  EXPECT_TRUE(r.GetKkArc(2, arc));
  EXPECT_EQ(arc.m_r, -25.5);
  EXPECT_EQ(arc.m_dir, 1);
  EXPECT_FALSE(r.GetKkArc(1, arc));
  EXPECT_EQ(r.GetT3Cnt(), 2);
  EXPECT_TRUE(r.GetT3(1, a, b, c));
  // The weights pack the three corners into one number, 11 + 1300 + 140000 = 141311, so corners in
  // the wrong order would not pass.
  EXPECT_EQ(a + b * 100 + c * 10000, 11u + 1300 + 140000);
  EXPECT_EQ(r.GetL3Cnt(), 1);
  EXPECT_EQ(r.GetBHCnt(), 1);
  SVY_KKDB_SYOYUSYA_VER2 o{};
  EXPECT_TRUE(r.GetShoyusha(0, o));
  EXPECT_EQ(o.wCode, 7);
  EXPECT_EQ(o.wAddrCode, 8);
  EXPECT_FALSE(r.GetShoyusha(1, o));
  EXPECT_TRUE(r.GetNozeisha(0, o));
  EXPECT_EQ(o.wCode, 9);
  SVY_KKDB_TK tk{};
  EXPECT_TRUE(r.Get_TK(tk));
  EXPECT_EQ(tk.wCode, 3);
  SVY_KKDB_ZOKUSEI y{};
  ASSERT_TRUE(r.GetZoku(y));
  EXPECT_EQ(y.wKyoyuCnt, 2);
  EXPECT_EQ(y.dwTatiaiDate, 1700000000u);
  EXPECT_EQ(y.dKoboMen, 123.45);
  EXPECT_EQ(y.wHoumukyoku, 9);
  EXPECT_STREQ(y.szFudosanNo, "1234567890123");

  // the Clear* and arc setters
  r.ClearKkArc();
  // Clearing the arcs works on values kept with the boundary points and removes no rows, whereas
  // ClearKk below removes the points too.
  EXPECT_EQ(r.GetKkArcCnt(), 0);
  EXPECT_EQ(r.GetKkCnt(), 4) << "the points stay";
  r.ClearT3();
  r.ClearL3();
  r.ClearBH();
  r.Clear_TK();
  r.ClearZoku();
  EXPECT_EQ(r.GetT3Cnt() + r.GetL3Cnt() + r.GetBHCnt(), 0);
  // With their rows cleared, the single-valued readers return false.
  EXPECT_FALSE(r.Get_TK(tk));
  EXPECT_FALSE(r.GetZoku(y));
  r.ClearKk();
  EXPECT_EQ(r.GetKkCnt(), 0);
}

TEST(SvyKkData, ParcelPointsArePointFieldsOfKindOne) {
  SvyKkData k;
  int points = 0;
  for (int r = 0; r < k.GetRecTypeNum(); ++r)
    for (int f = 0; f < k.GetFieldNum(r); ++f)
      if (IsSvyZaCode(k.GetFieldCode(r, f))) {
        // Kind 1 is the pattern of points a part uses, as opposed to those it makes.
        EXPECT_TRUE(IsSvyZaCodeSp(k.GetFieldCode(r, f), 1));
        ++points;
      }
  // One boundary field and three corners in each of three triangle types make 10.
  EXPECT_EQ(points, 1 + 3 * 3) << "boundary and the three kinds of triangle";
}

TEST(SvyKkData, OtherLayoutsAreNoParcel) {
  SvyKkData k;
  PartData other(PARTDB_PRG_KAKUTI);
  const PARTFIELDDEF f[] = {{SVY_KKDB_FC_KK, PARTFK_DWORD, 4}};
  // The program number is right but there is a single record type, so the number alone does not
  // make a parcel.
  other.AddRecType(PARTRT_REP, f, 1);
  EXPECT_FALSE(SvyKkData::IsKkLayout(other));
  EXPECT_FALSE(k.Assign(other));
  // The refused Assign leaves all record types declared, so k can still be filled as a new parcel.
  EXPECT_EQ(k.GetRecTypeNum(), (int)SvyKkData::RT_COUNT) << "an empty parcel is left";
  // two land kinds are no parcel either
  SvyKkData twice;
  // The record types are untouched here; the layout test looks at row counts as well.
  twice.SetRepCnt(SvyKkData::RT_TK, 2);
  EXPECT_FALSE(SvyKkData::IsKkLayout(twice));
}

}  // namespace
