/*
 * Checks a set that joins a line attribute and a route name record, both in memory and through its
 * own file. Byte streams are built by hand for older schemas and for the default file, then loaded
 * or compared. The tests also fix what a failed read leaves behind: parts read before the cut keep
 * their new values.
 */
#include <gtest/gtest.h>

#include "attributes/SvyTraversZsk.h"
#include "ZskTestUtil.h"

using namespace zsktest;

TEST(SvyTraversZsk, DefaultFileBytes) {
  TempDir dir;
  SvyTraversZsk t;
  const std::string path = dir.File("T.jkn");
  ASSERT_EQ(t.Write(path.c_str()), 1);
  const Bytes want = B().u16(189).raw(DefaultLnAttr()).raw(DefaultArrge(0)).zeros(8);
  EXPECT_EQ(ReadAll(path), want);
}

TEST(SvyRsnNmZsk, DisplayTypeArrivedAtSchema120) {
  for (unsigned schema : {110u, 120u}) {
    SCOPED_TRACE(schema);
    B in;
    in.i32(1).u8(0).u8(0).f64(0.1).u8(0).u8(0).u8(4).u8(0).f64(2.0).u32(1).zeros(31);
    in.i32(0).i32(0).f64(3.0).i32(0);
    Reserved11(in);
    Reserved3(in);
    // Schema 120 adds two 4-byte values before the font and the display type at the very end, so
    // both insertions have to follow the same condition.
    if (schema >= 120) in.u32(0).u32(0);
    in.raw(DefaultFont()).i32(4);
    if (schema >= 120) in.i32(6);
    // 31-byte names below 130 and no layer or arrow.
    SvyRsnNmZsk r;
    // The seed 9 must not survive at schema 110: a stream without a display type sets it to 0.
    r.SetDispType(SVYCAD_RSNNM_DSP(9));
    ASSERT_EQ(Load(in, [&](CArchive& ar) { r.Serialize(ar, schema); }), (long)in.size());
    EXPECT_EQ(r.RsnNmPlc(), SVYCAD_RSNNM_PLS(4));
    EXPECT_EQ(r.GetDispType(), SVYCAD_RSNNM_DSP(schema >= 120 ? 6 : 0));
  }
}

TEST(SvyRsnNmZsk, EqualityCoversTheArrangementAndBothAddedMembers) {
  SvyRsnNmZsk a, b;
  EXPECT_TRUE(a == b);
  b.RsnNmPlc(SVYCAD_RSNNM_PLS(1));
  EXPECT_TRUE(a != b);
  // Assigning from the untouched object undoes the previous change, so each following check sees a
  // single difference.
  b = a;
  b.SetDispType(SVYCAD_RSNNM_DSP(1));
  EXPECT_TRUE(a != b);
  b = a;
  b.DmCodeLn(3);
  EXPECT_TRUE(a != b);
  b.Init();
  EXPECT_TRUE(a == b);
}

TEST(SvyTraversZsk, SchemaWordTakesNoPartButTheCopyConstructorKeepsIt) {
  Bytes in = B().u16(150).raw(DefaultLnAttr()).raw(DefaultArrge(0)).zeros(8);
  SvyTraversZsk loaded;
  ASSERT_EQ(Load(in, [&](CArchive& ar) { loaded.Serialize(ar); }), (long)in.size());
  EXPECT_EQ(loaded.GetSchema(), 150);
  SvyTraversZsk fresh;
  EXPECT_TRUE(fresh == loaded);
  const SvyTraversZsk copy(loaded);
  EXPECT_EQ(copy.GetSchema(), 150);
  // After assignment the word is still 189, unlike the copy constructed above, which took 150 from
  // its source.
  fresh = loaded;
  EXPECT_EQ(fresh.GetSchema(), 189);
  fresh.Get_pRsnNm()->RsnNmPlc(SVYCAD_RSNNM_PLS(2));
  EXPECT_TRUE(fresh != loaded);
}

TEST(SvyTraversZsk, SetFileRoundTripAndShortFile) {
  TempDir dir;
  SvyTraversZsk src;
  src.Get_pBkTkLn()->Color(3);
  src.Get_pRsnNm()->SetDispType(SVYCAD_RSNNM_DSP(2));
  src.Get_pRsnNm()->DivisionName(SJIS("路線名"));
  const std::string path = dir.File("T.jkn");
  ASSERT_EQ(src.Write(path.c_str()), 1);
  SvyTraversZsk back;
  ASSERT_EQ(back.Read(path.c_str()), 1);
  EXPECT_TRUE(back == src);
  EXPECT_EQ(back.Get_RsnNm().DivisionName(), CString(SJIS("路線名")));

  // Cut inside the route name: the line was read, the display type was not.
  Bytes b = ReadAll(path);
  // The record ends with the placement and the display type, 4 bytes each. Removing 6 bytes drops
  // the whole display type and half of the placement.
  b.resize(b.size() - 6);
  WriteAll(path, b);
  SvyTraversZsk part;
  EXPECT_EQ(part.Read(path.c_str()), 0);
  EXPECT_EQ(part.Get_BkTkLn().Color(), 3);
  EXPECT_EQ(part.Get_RsnNm().GetDispType(), SVYCAD_RSNNM_DSP(0));
}
