/*
 * Checks how a comma-separated file is split into lines and fields, first from bytes in memory and
 * then from files on disk. The in-memory cases go through one table: ReadAll drains a reader
 * limited to 32 fields and 1024 bytes a line, and the result is compared whole, so a skipped line
 * shows up as missing. The limits act differently: a line over the field or byte limit is dropped,
 * while a field over 255 bytes is cut without splitting a double-byte character.
 */
#include "suite/CSVCLASS.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {

// Fields are numbered from 1 to GetCount(), and each is copied into a std::string before the next
// ReadLine.
std::vector<std::vector<std::string>> ReadAll(const std::string& bytes) {
  CSVCLASS csv = CSVCLASS::FromBytes(bytes, 32, 1024, ',');
  std::vector<std::vector<std::string>> lines;
  while (csv.ReadLine()) {
    std::vector<std::string> f;
    for (int i = 1; i <= csv.GetCount(); ++i) f.push_back((const char*)csv.GetData(i));
    lines.push_back(f);
  }
  return lines;
}

std::string Fields(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += (i ? "," : "") + std::to_string(i);
  return s;
}

using Lines = std::vector<std::vector<std::string>>;

TEST(CSVCLASS, LinesToFields) {
  const std::string kanji = SJIS("境");                     // lead 0x8B
  // 254 + 2 bytes: a cut at 255 would leave only the lead byte, so the whole character goes.
  const std::string at255 = std::string(254, 'a') + kanji;  // the character would straddle 255
  // 253 + 2 bytes end exactly at 255, so only the "z" is lost.
  const std::string at256 = std::string(253, 'a') + kanji + "z";
  struct Case {
    const char* what;
    std::string in;
    Lines out;
  } cases[] = {
      {"plain", "1,abc,33\r\n", {{"1", "abc", "33"}}},
      {"quotes stay", "1,\"tab\",3\n", {{"1", "\"tab\"", "3"}}},
      {"comma in quotes", "\"a,b\",c\n", {{"\"a,b\"", "c"}}},
      {"LF only and no last ending", "a\nb,c", {{"a"}, {"b", "c"}}},
      {"lone CR stays in field", "a\rb\n", {{"a\rb"}}},
      {"empty line has no fields", "\r\n\nx\n", {{}, {}, {"x"}}},
      {"empty fields", ",,\n", {{"", "", ""}}},
      {"32 fields", Fields(32) + "\n", {[] {
         std::vector<std::string> v;
         for (int i = 0; i < 32; ++i) v.push_back(std::to_string(i));
         return v;
       }()}},
      {"33 fields skipped", Fields(33) + "\nok\n", {{"ok"}}},
      {"1024 bytes", std::string(1024, 'x') + "\n", {{std::string(255, 'x')}}},
      {"1025 bytes skipped", std::string(1025, 'x') + "\r\nok\n", {{"ok"}}},
      {"CR not counted in the limit", std::string(1024, 'x') + "\r\n", {{std::string(255, 'x')}}},
      {"lead byte at 255 is cut", at255 + ",x\n", {{std::string(254, 'a'), "x"}}},
      {"character ending at 255 kept", at256 + "\n", {{std::string(253, 'a') + kanji}}},
      {"trail byte 0x5C is no separator", std::string(SJIS("表")) + ",b\n", {{SJIS("表"), "b"}}},
      {"line ending in a lead byte skipped", "a,\x8B\nok\n", {{"ok"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadAll(c.in), c.out) << c.what;
}

TEST(CSVCLASS, FieldIntoBufferAndMissingFile) {
  CSVCLASS csv = CSVCLASS::FromBytes(std::string(SJIS("座標")) + ",b\n");
  ASSERT_TRUE(csv.ReadLine());
  char buf[4];
  EXPECT_TRUE(csv.GetData(1, buf, sizeof buf));
  EXPECT_STREQ(buf, SJIS("座"));  // three bytes fit, the second character does not
  // An index past the last field fails and also empties the buffer, so the text of the earlier
  // call does not linger.
  EXPECT_FALSE(csv.GetData(3, buf, sizeof buf));
  EXPECT_STREQ(buf, "");
  EXPECT_FALSE(csv.GetData(0, buf, sizeof buf));

  svytest::ScratchFolder dir("csvclass");
  CSVCLASS none(svy::FromOsPath(dir.File("none.dat")).c_str(), 32, 1024, ',');
  EXPECT_FALSE(none.IsOpen());
  EXPECT_FALSE(none.ReadLine());

  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // reader opens the file. The 2000-byte middle line exceeds 1024 and becomes the one skipped line
  // counted below.
  std::ofstream(dir.File("menu.dat"), std::ios::binary) << "1,a\r\n" << std::string(2000, 'x') << "\r\n2,b";
  CSVCLASS file(svy::FromOsPath(dir.File("menu.dat")).c_str(), 32, 1024, ',');
  ASSERT_TRUE(file.IsOpen());
  ASSERT_TRUE(file.ReadLine());
  EXPECT_STREQ(file.GetData(2), "a");
  ASSERT_TRUE(file.ReadLine());
  EXPECT_STREQ(file.GetData(1), "2");
  EXPECT_FALSE(file.ReadLine());
  EXPECT_EQ(file.GetSkipped(), 1);
}

}  // namespace
