// Sequence labels of triangles and the way back from a label to its kind and place.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "partdrawing/TamrelFugo.h"
#include "win32/Mbcs.h"

namespace {

// Labels come back as CP932 bytes, so they are turned into UTF-8 to compare with the UTF-8
// literals of this source.
std::string U(const CString& s) { return svy::Cp932ToUtf8(std::string(s)); }

// A number splits into a letter (n modulo the alphabet's length) and a round that picks the mark.
// For kind 0 with 47 letters, 141 = 3 * 47 is letter 0 in round 3, where the marks start over at a
// single quote. Kind 2 turns to lower case from round 3 (78 = 3 * 26). The numeric kinds print n +
// 1, so INT_MAX must be widened before the addition. Negative numbers give an empty label.
TEST(TamrelFugo, NumberToLabel) {
  struct Case {
    int n, kind;
    const char* want;  // UTF-8
  } cases[] = {
      {0, 0, "い"},    {46, 0, "す"},   {47, 0, "い'"},
      {94, 0, "い\""}, {141, 0, "い'"}, {1, 1, "ロ"},
      {48, 1, "ロ'"},  {25, 2, "Z"},    {26, 2, "A'"},
      {52, 2, "A\""},  {78, 2, "a"},    {104, 2, "a'"},
      {155, 2, "z\""}, {156, 2, "a"},   {0, 3, "ｱ"},
      {45, 3, "ﾝ"},    {46, 3, "ｱ'"},   {92, 3, "ｱ\""},
      {0, 4, "1"},     {9, 7, "10"},    {INT_MAX, 9, "2147483648"},
      {-1, 0, ""},     {-5, 4, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(U(Tamrel_No2Fugo(c.n, (unsigned char)c.kind)), c.want) << c.n << "/" << c.kind;
}

// The mark does not count towards the place. Digits are read as a number less one; values out of
// range are clamped, and the lowest stays at INT_MIN instead of wrapping.
TEST(TamrelFugo, LabelToKindAndPlace) {
  struct Case {
    const char* label;  // UTF-8; null for a null text
    int kind, pos;
  } cases[] = {
      {"ろ", 0, 1},
      {"ロ", 1, 1},
      {"C", 2, 2},
      {"c", 4, -1},
      {"12", 4, 11},
      {"い'", 0, 0},
      {"す\"", 0, 46},
      {"ｲ", 3, 1},
      {"ﾝ'", 3, 45},
      {"", 4, -1},
      {nullptr, 4, -1},
      {"\x82", 4, -1},  // a lone lead byte (read as CP932 below)
      {"99999999999999999999", 4, INT_MAX - 1},
      {"-99999999999999999999", 4, INT_MIN},
  };
  for (const Case& c : cases) {
    // The lone lead byte is no valid UTF-8, so it skips the conversion and goes in raw.
    std::string cp = c.label ? (c.label[0] == '\x82' ? std::string(c.label) : svy::Utf8ToCp932(c.label)) : "";
    int pos = 12345;
    unsigned char kind = Tamrel_Str2Fugo(c.label ? cp.c_str() : nullptr, &pos);
    EXPECT_EQ(kind, c.kind) << (c.label ? c.label : "(null)");
    EXPECT_EQ(pos, c.pos) << (c.label ? c.label : "(null)");
  }
  EXPECT_EQ(Tamrel_Str2Fugo(svy::Utf8ToCp932("は").c_str(), nullptr), 0);
}

TEST(TamrelFugo, LabelsReadBackToTheirPlaceWithinTheCycle) {
  for (int kind = 0; kind <= 3; ++kind)
    for (int n = 0; n < 200; ++n) {
      int pos = -1;
      CString s = Tamrel_No2Fugo(n, (unsigned char)kind);
      unsigned char k = Tamrel_Str2Fugo(s, &pos);
      const int letters = kind <= 1 ? 47 : kind == 2 ? 26 : 46;
      // From n = 78 on, kind 2 labels are lower case and read back as kind 4.
      if (kind == 2 && n / 26 >= 3) {
        EXPECT_EQ(k, 4) << n;  // lower case is no letter of kind 2
        continue;
      }
      EXPECT_EQ(k, kind) << n;
      EXPECT_EQ(pos, n % letters) << n;
    }
}

}  // namespace
