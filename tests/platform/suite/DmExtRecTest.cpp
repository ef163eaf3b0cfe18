// The DM-extension records: their bytes as laid out, and a reader that stays inside its block.
#include <gtest/gtest.h>

#include <vector>

#include "suite/DmExtRec.h"

namespace {

using Bytes = std::vector<BYTE>;

// Builds the expected bytes by chained calls, low byte first: u16(0x1234) appends 34 12, and u32
// appends its low word before its high word.
struct B {
  Bytes v;
  B& u8(BYTE b) {
    v.push_back(b);
    return *this;
  }
  B& u16(WORD w) { return u8((BYTE)w).u8((BYTE)(w >> 8)); }
  B& u32(DWORD d) { return u16((WORD)d).u16((WORD)(d >> 16)); }
  // Writes a 16-bit length and then exactly n bytes, with no terminating zero, so an empty string
  // takes two bytes.
  B& str(const char* s, WORD n) {
    u16(n);
    v.insert(v.end(), s, s + n);
    return *this;
  }
};

TEST(DmExtRec, RecordsHaveTheirLaidOutBytesAndReadBack) {
  CDMElementRec e;
  e.wDmCode = 0x1234;
  e.bSubNo = 5;
  e.bTypeClass = 6;
  e.wLevel = 0x0708;
  e.wFlags = 0x0900;
  e.dwDataNo = 0xA1B2C3D4;
  Bytes got;
  e.ToBytes(got);
  // The leading 1 marks an element record and the 2 further down a group record. With the marker
  // an element takes 13 bytes and a group 10.
  EXPECT_EQ(got, B().u8(1).u16(0x1234).u8(5).u8(6).u16(0x0708).u16(0x0900).u32(0xA1B2C3D4).v);
  CDMElementRec e2;
  ASSERT_TRUE(e2.FromBytes(got.data(), got.size()));
  EXPECT_EQ(e2, e);

  CDMGrupRec g;
  g.wDmCode = 0x2222;
  g.bSubNo = 3;
  g.wGrupKind = 0x0102;
  g.dwCount = 7;
  // The same vector is used again without clearing; the comparison holds only if ToBytes replaces
  // the old content instead of appending to it.
  g.ToBytes(got);
  EXPECT_EQ(got, B().u8(2).u16(0x2222).u8(3).u16(0x0102).u32(7).v);
  CDMGrupRec g2;
  ASSERT_TRUE(g2.FromBytes(got.data(), got.size()));
  EXPECT_EQ(g2, g);

  CDMAttrRecTbl t;
  t.entries = {{1, "\x93\x79\x92\x6E"}, {0x0203, ""}};  // CP932 "土地"
  t.ToBytes(got);
  // The table has no marker byte: it starts with the entry count, and each entry is its code, its
  // value's length and the value.
  EXPECT_EQ(got, B().u16(2).u16(1).str("\x93\x79\x92\x6E", 4).u16(0x0203).str("", 0).v);
  CDMAttrRecTbl t2;
  ASSERT_TRUE(t2.FromBytes(got.data(), got.size()));
  EXPECT_EQ(t2, t);
}

TEST(DmExtRec, BadBlocksAreRefusedAndChangeNothing) {
  const Bytes elm = B().u8(1).u16(1).u8(2).u8(3).u16(4).u16(5).u32(6).v;
  const Bytes grp = B().u8(2).u16(1).u8(2).u16(3).u32(4).v;
  struct Case {
    const char* what;
    Bytes bytes;
    int kind;  // 0 element, 1 group, 2 attribute table
  } cases[] = {
      {"empty element block", {}, 0},
      {"short element record", Bytes(elm.begin(), elm.end() - 1), 0},
      {"element record with a byte left over", B{elm}.u8(0).v, 0},
      {"group record read as an element record", grp, 0},
      {"element record read as a group record", elm, 1},
      {"short group record", Bytes(grp.begin(), grp.end() - 2), 1},
      {"table without its count", B().u8(1).v, 2},
      {"entry value past the block", B().u16(1).u16(9).u16(5).u8('a').v, 2},
      {"more entries than a table holds", B().u16(DMATTR_MAX + 1).v, 2},
      {"table with bytes left over", B().u16(0).u8(0).v, 2},
  };
  // Each target starts with values that do not occur in the blocks (99 and 98, where the blocks
  // carry code 1), so a reader that stored a field before refusing the block would be noticed.
  for (const Case& c : cases) {
    CDMElementRec e;
    e.wDmCode = 99;
    CDMGrupRec g;
    g.wDmCode = 98;
    CDMAttrRecTbl t;
    t.entries = {{7, "x"}};
    // An empty block is passed as a null pointer with size 0, so the reader must check the size
    // before it reads.
    const BYTE* p = c.bytes.empty() ? nullptr : c.bytes.data();
    switch (c.kind) {
      case 0: EXPECT_FALSE(e.FromBytes(p, c.bytes.size())) << c.what; break;
      case 1: EXPECT_FALSE(g.FromBytes(p, c.bytes.size())) << c.what; break;
      default: EXPECT_FALSE(t.FromBytes(p, c.bytes.size())) << c.what; break;
    }
    EXPECT_EQ(e.wDmCode, 99) << c.what;
    EXPECT_EQ(g.wDmCode, 98) << c.what;
    ASSERT_EQ(t.entries.size(), 1u) << c.what;
  }
}

}  // namespace
