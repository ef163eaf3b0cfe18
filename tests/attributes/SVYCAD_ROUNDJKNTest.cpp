#include <gtest/gtest.h>

#include <filesystem>

#include "attributes/SVYCAD_ROUNDJKN.h"
#include "attributes/ZskArchive.h"
#include "ZskTestUtil.h"

using namespace zsktest;

namespace {
// The items of a default record in declared order, as (first, second).
B& DefaultItems(B& b, int from, int to) {
  const unsigned items[13][2] = {{3, 5}, {3, 5}, {3, 5}, {2, 5}, {2, 0}, {2, 0}, {3, 5},
                                 {7, 5}, {7, 5}, {7, 5}, {7, 5}, {3, 5}, {3, 5}};
  for (int i = from; i < to; i++) b.u16(items[i][0]).u16(items[i][1]);
  return b;
}

SVYCAD_ROUNDJKN Changed() {
  SVYCAD_ROUNDJKN r;
  r.Value1 = 0x01020304;
  r.Value2 = 99;
  r.Switch1 = 1;
  r.Item5 = {0x1234, 0x5678};
  r.Value3 = 7;
  r.Item13 = {9, 8};
  r.Switch2 = 2;
  return r;
}
}  // namespace

TEST(SVYCAD_ROUNDJKN, DefaultArchiveBytes) {
  SVYCAD_ROUNDJKN r;
  B want;
  want.u16(189).u32(1).u32(16).u8(0).u32(1).u8(0);
  DefaultItems(want, 0, 13);
  const Bytes got = Store([&](CArchive& ar) { r.Serialize(ar); });
  EXPECT_EQ(got, want.bytes());
  EXPECT_EQ(got.size(), 68u);
  // The spelled-out form of the first items.
  EXPECT_EQ(Bytes(got.begin() + 16, got.begin() + 24), (Bytes{3, 0, 5, 0, 3, 0, 5, 0}));
}

TEST(SVYCAD_ROUNDJKN, ArchiveLoadReadsSchemaAndEveryField) {
  SVYCAD_ROUNDJKN src = Changed();
  Bytes bytes = Store([&](CArchive& ar) { src.Serialize(ar); });
  bytes[0] = 120;  // no gates: an old schema reads the same layout
  SVYCAD_ROUNDJKN r;
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { r.Serialize(ar); }), 68);
  EXPECT_TRUE(r == src);
  EXPECT_EQ(r.m_wSchema, 120);
  // A short archive fails.
  bytes.resize(40);
  EXPECT_EQ(Load(bytes, [&](CArchive& ar) { r.Serialize(ar); }), -1);
}

TEST(SVYCAD_ROUNDJKN, EqualityLeavesSchemaOutAndCopyTakesIt) {
  SVYCAD_ROUNDJKN a, b;
  b.m_wSchema = 150;
  EXPECT_TRUE(a == b);
  a.Copy(b);
  EXPECT_EQ(a.m_wSchema, 150);
  b.Item7.Second = 6;
  EXPECT_TRUE(a != b);
  a = b;
  EXPECT_TRUE(a == b);
}

class RoundFile : public ::testing::Test {
 protected:
  TempDir dir;
};

TEST_F(RoundFile, RawFileIsTheImageInDeclaredOrder) {
  SVYCAD_ROUNDJKN r;
  const std::string path = dir.File("round.jkn");
  ASSERT_EQ(r.Write(path.c_str()), 1);
  B want;
  want.u32(1).u32(16).u8(0);
  DefaultItems(want, 0, 6).u32(1);
  DefaultItems(want, 6, 13).u8(0).u16(189);
  const Bytes got = ReadAll(path);
  EXPECT_EQ(got, want.bytes());
  EXPECT_EQ(Bytes(got.begin(), got.begin() + 13), (Bytes{1, 0, 0, 0, 0x10, 0, 0, 0, 0, 3, 0, 5, 0}));
  // No temporary file is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);

  SVYCAD_ROUNDJKN back;
  back.Value1 = 5;
  SVYCAD_ROUNDJKN src = Changed();
  ASSERT_EQ(src.Write(path.c_str()), 1);
  EXPECT_EQ(back.Read(path.c_str()), 1);
  EXPECT_TRUE(back == src);
}

TEST_F(RoundFile, MissingEmptyAndShortFilesFail) {
  const SVYCAD_ROUNDJKN before = Changed();
  SVYCAD_ROUNDJKN r = before;
  EXPECT_EQ(r.Read(dir.File("none.jkn").c_str()), 0);
  EXPECT_TRUE(r == before);

  WriteAll(dir.File("empty.jkn"), {});
  EXPECT_EQ(r.Read(dir.File("empty.jkn").c_str()), 0);
  EXPECT_TRUE(r == before);

  // Ten bytes hold Value1, Value2 and Switch1 whole and one byte of Item1: the whole
  // fields are taken, the cut item is not, and the read fails.
  WriteAll(dir.File("short.jkn"), {0x11, 0, 0, 0, 0x22, 0, 0, 0, 0x33, 0x44});
  EXPECT_EQ(r.Read(dir.File("short.jkn").c_str()), 0);
  EXPECT_EQ(r.Value1, 0x11u);
  EXPECT_EQ(r.Value2, 0x22u);
  EXPECT_EQ(r.Switch1, 0x33);
  EXPECT_TRUE(r.Item1 == before.Item1);
  EXPECT_EQ(r.Value3, before.Value3);
}

TEST_F(RoundFile, WriteIntoMissingFolderFailsAndLeavesNothing) {
  SVYCAD_ROUNDJKN r;
  EXPECT_EQ(r.Write(dir.File("no/such/round.jkn").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(dir.File("no")));
}
