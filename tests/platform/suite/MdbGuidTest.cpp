// The GUID library: new identifiers, their text, parsing and order.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "suite/MdbGuid.h"

namespace {

TEST(MdbGuid, ANewGuidIsRandomVersion4InItsTextForm) {
  // The fixed 4 that opens the third group is the version, and 8, 9, A or B at the start of the
  // fourth holds the variant bits 10. With 32 digits, 4 hyphens and 2 braces the text is 38
  // characters long.
  const std::regex form("^\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}$");
  std::set<std::string> seen;
  for (int i = 0; i < 2000; ++i) {
    // A null text asks for a new identifier instead of being read as a bad one.
    MDB_GUIDVARIANT v(nullptr);
    ASSERT_TRUE(v.IsValid());
    ASSERT_EQ(v.vt, VT_BSTR);
    MDB_GUIDSTR s(v);
    ASSERT_TRUE(std::regex_match(s.str(), form)) << s.str();
    EXPECT_EQ(s.GetLength(), 38);
    seen.insert(s.str());
  }
  EXPECT_EQ(seen.size(), 2000u);
  EXPECT_TRUE(MDB_GUIDVARIANT("").IsValid());  // an empty text makes a new one too
}

TEST(MdbGuid, TextIsReadInEitherCaseWithOrWithoutBraces) {
  const std::string canonical = "{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9}";
  // The inputs differ in case and braces, and the last one mixes both cases, yet the text that
  // comes out is upper case with braces.
  for (const char* in : {"{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9}", "{0f1e2d3c-4b5a-4978-8695-a4b3c2d1e0f9}",
                         "0f1e2d3c-4b5a-4978-8695-A4B3C2D1E0F9"}) {
    EXPECT_EQ(MDB_GUIDSTR(in).str(), canonical) << in;
    MDB_GUIDVARIANT v(in);
    EXPECT_EQ(v.GetString().str(), canonical) << in;
  }
  GUID g;
  ASSERT_TRUE(MDB_GUIDSTR::Parse(canonical.c_str(), g));
  // The first three groups are read as numbers; the last two fill Data4 byte by byte in text
  // order, so 86 lands in Data4[0] and the closing F9 in Data4[7].
  EXPECT_EQ(g.Data1, 0x0F1E2D3Cu);
  EXPECT_EQ(g.Data2, 0x4B5A);
  EXPECT_EQ(g.Data3, 0x4978);
  EXPECT_EQ(g.Data4[0], 0x86);
  EXPECT_EQ(g.Data4[7], 0xF9);
  EXPECT_EQ(MDB_GUIDSTR(g).str(), canonical);
  EXPECT_EQ(MDB_GUIDSTR::ToString(g).str(), canonical);
}

TEST(MdbGuid, TextThatNamesNoGuidGivesNone) {
  // In turn: a digit short, a digit too many, a plus for a hyphen, a G among the hex digits, round
  // brackets, no hyphens, and far too short.
  for (const char* bad : {"{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F}", "{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F99}",
                          "{0F1E2D3C+4B5A-4978-8695-A4B3C2D1E0F9}", "{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0FG}",
                          "(0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9)", "0F1E2D3C4B5A49788695A4B3C2D1E0F9", "x"}) {
    GUID g;
    EXPECT_FALSE(MDB_GUIDSTR::Parse(bad, g)) << bad;
    EXPECT_TRUE(MDB_GUIDSTR(bad).IsEmpty()) << bad;
    MDB_GUIDVARIANT v(bad);
    // A variant made from bad text is VT_NULL, and a string made from that variant is empty, so
    // the failure carries through both types.
    EXPECT_EQ(v.vt, VT_NULL) << bad;
    EXPECT_TRUE(MDB_GUIDSTR(v).IsEmpty()) << bad;
  }
  EXPECT_TRUE(MDB_GUIDSTR(COleVariant(5L)).IsEmpty());
  EXPECT_TRUE(MDB_GUIDSTR(SJIS("｛全角の文字列です｝全角の文字列です全角")).IsEmpty());
}

TEST(MdbGuid, GuidsOrderFieldByField) {
  GUID a, b;
  // Data1 decides here, 2 against 1, although every later field of b is greater. Further down only
  // the last byte differs, so the comparison has to reach the end.
  ASSERT_TRUE(MDB_GUIDSTR::Parse("{00000002-0000-0000-0000-000000000000}", a));
  ASSERT_TRUE(MDB_GUIDSTR::Parse("{00000001-FFFF-FFFF-FFFF-FFFFFFFFFFFF}", b));
  EXPECT_GT(MDB_GUIDSTR::Compare(a, b), 0);
  EXPECT_LT(MDB_GUIDSTR::Compare(b, a), 0);
  EXPECT_EQ(MDB_GUIDSTR::Compare(a, a), 0);
  ASSERT_TRUE(MDB_GUIDSTR::Parse("{00000002-0000-0000-0000-000000000001}", b));
  EXPECT_LT(MDB_GUIDSTR::Compare(a, b), 0);
  EXPECT_TRUE(IsEqualGUID(a, a));
  EXPECT_FALSE(IsEqualGUID(a, b));
}

TEST(MdbGuid, TheOleTextFunctionsNeedRoomForTheWholeText) {
  GUID g;
  ASSERT_EQ(CoCreateGuid(&g), S_OK);
  // The 38 characters need a 39th place for the terminator. StringFromGUID2 counts the terminator
  // in its result and returns 0 when the buffer is too small.
  OLECHAR buf[39];
  EXPECT_EQ(StringFromGUID2(g, buf, 38), 0);
  ASSERT_EQ(StringFromGUID2(g, buf, 39), 39);
  EXPECT_EQ(buf[38], 0);
  GUID back;
  ASSERT_EQ(CLSIDFromString(buf, &back), S_OK);
  EXPECT_TRUE(IsEqualGUID(g, back));
  EXPECT_EQ(CLSIDFromString(u"{0F1E2D3C-4B5A-4978-8695-A4B3C2D1E0F9}x", &back), E_INVALIDARG);
  EXPECT_EQ(CLSIDFromString(u"{0F1E2D3C", &back), E_INVALIDARG);
}

}  // namespace
