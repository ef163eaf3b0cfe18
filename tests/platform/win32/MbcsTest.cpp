// The one test of whole CP932 characters that the databases and system tables share.
#include <gtest/gtest.h>

#include <string>

#include "win32/Mbcs.h"

namespace {

// Both forms of the call are checked for each row. Without the second argument a control byte
// makes the text fail; with it set to true, tab, line break and DEL pass, but NUL and broken
// double-byte characters still fail.
TEST(Mbcs, IsCp932TextTakesWholeCharactersOnly) {
  struct Case {
    const char* what;
    // A std::string carries its own length, so the NUL row arrives as three bytes. Built from the
    // bare literal it would end at the NUL, be plain "A" and pass.
    std::string bytes;
    bool text, withControls;
  } cases[] = {
      {"empty", "", true, true},
      {"ASCII", "P-12 a~", true, true},
      {"half-width katakana", "\xB1\xDF", true, true},
      {"double-byte, both lead ranges", std::string(SJIS("座標")) + "\xE0\x40\xFC\xFC", true, true},
      {"trail 0x80", "\x81\x80", true, true},
      {"lead at the end", "A\x93", false, false},
      {"trail 0x7F", "\x81\x7F", false, false},
      {"trail below 0x40", "\x81\x39", false, false},
      {"trail 0xFD", "\x81\xFD", false, false},
      {"lone 0x80", "\x80", false, false},
      {"lone 0xA0", "\xA0", false, false},
      {"lone 0xFD", "\xFD", false, false},
      {"NUL", std::string("A\0B", 3), false, false},
      {"tab and line break", "a\tb\r\n", false, true},
      {"DEL", "\x7F", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(svy::IsCp932Text(c.bytes), c.text) << c.what;
    EXPECT_EQ(svy::IsCp932Text(c.bytes, true), c.withControls) << c.what;
  }
}

TEST(Mbcs, MbsstrFindsTextAtCharacterBoundariesOnly) {
  // Turns the returned pointer into a byte offset, with -1 for null, so that a failed check prints
  // a readable number.
  auto find = [](const char* s, const char* sub) {
    const unsigned char* p = _mbsstr((const unsigned char*)s, (const unsigned char*)sub);
    return p ? (int)(p - (const unsigned char*)s) : -1;
  };
  std::string east_west = SJIS("東西");                // 93 8C 90 BC
  EXPECT_EQ(find(east_west.c_str(), SJIS("倹")), -1);  // 8C 90 stands across the two
  EXPECT_EQ(find(east_west.c_str(), SJIS("西")), 2);
  EXPECT_EQ(find(east_west.c_str(), ""), 0);
  EXPECT_EQ(find("", ""), 0);
  EXPECT_EQ(find("", "a"), -1);
  std::string mixed = std::string("a") + SJIS("ア") + "A";  // 61 83 41 41
  // A search by bytes would stop at offset 2, the trail byte of ア; the real "A" is at 3.
  EXPECT_EQ(find(mixed.c_str(), "A"), 3);
  EXPECT_EQ(find(mixed.c_str(), "aa"), -1);
}

TEST(Mbcs, MbsstrFindsOnlyWholeCharacters) {
  struct Case {
    const char* text;  // UTF-8
    const char* find;
    int at;  // byte offset, -1: none
  } cases[] = {
      {"東西", "倹", -1},  // 倹 is the trail byte of 東 and the lead byte of 西
      {"東西", "西", 2},  {"XABCY", "ABC", 1}, {"ソA", "\\A", -1}, {"aソ\\", "\\", 3},
      {"abc", "", 0},     {"", "a", -1},       {"abab", "ab", 0},
  };
  for (const Case& c : cases) {
    // Offsets in the table count CP932 bytes, so both strings are converted before the search. ソ
    // is 83 5C: in "aソ\" the backslash at 2 is a trail byte and the one at 3 is the match. The
    // strings are kept in locals because base and got point into t.
    const std::string t = svy::Utf8ToCp932(c.text), f = svy::Utf8ToCp932(c.find);
    const unsigned char* base = (const unsigned char*)t.c_str();
    const unsigned char* got = _mbsstr(base, (const unsigned char*)f.c_str());
    EXPECT_EQ(got ? (int)(got - base) : -1, c.at) << c.text << " / " << c.find;
  }
}

}  // namespace
