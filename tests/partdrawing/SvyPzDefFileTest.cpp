#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "partdrawing/SvyPzDefFile.h"
#include "tests/partdrawing/PzTestUtil.h"

namespace {

using pztest::Sjis;

// One line of a definition file (UTF-8 here) and what it gives.
struct HeaderCase {
  const char* line;
  bool header;
  const char* text;  // the header, blanks removed
  const char* key;
  bool found;
  const char* value;
  int number;
};

class HeaderLines : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderLines, ReadAsTheDefinitionFileSyntaxSays) {
  const HeaderCase& c = GetParam();
  CString h;
  CString line = SvyPzDefFile::RemoveBlanks(Sjis(c.line).c_str());
  ASSERT_EQ(SvyPzDefFile::GetHeader(line, h) != FALSE, c.header) << c.line;
  if (!c.header) return;
  EXPECT_EQ(pztest::Utf8(h.str()), c.text);
  CString v;
  EXPECT_EQ(SvyPzDefFile::GetValue(h, Sjis(c.key).c_str(), v) != FALSE, c.found) << c.line;
  EXPECT_EQ(pztest::Utf8(v.str()), c.value) << c.line;
  EXPECT_EQ(SvyPzDefFile::GetInt(h, Sjis(c.key).c_str()), c.number) << c.line;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderLines,
    ::testing::Values(
        // blanks go, even inside keys and values
        HeaderCase{"[REC CODE 3, DATANAME my name, COL 2]", true, "[RECCODE3,DATANAMEmyname,COL2]", "DATANAME", true,
                   "myname", 0},
        HeaderCase{"\t[INF DATANAME my set,\tDEFATTR table 1]", true, "[INFDATANAMEmyset,DEFATTRtable1]", "DEFATTR",
                   true, "table1", 0},
        HeaderCase{"[REC CODE 3, DATANAME my name, COL 2]", true, "[RECCODE3,DATANAMEmyname,COL2]", "CODE", true, "3",
                   3},
        // the first occurrence of a key counts: TCOL before COL gives COL its value
        HeaderCase{"[REC CODE 1, TCOL 9, COL 2]", true, "[RECCODE1,TCOL9,COL2]", "COL", true, "9", 9},
        // a missing key: empty and 0; digits stop at the first other character
        HeaderCase{"[REC CODE 1]", true, "[RECCODE1]", "PTN", false, "", 0},
        HeaderCase{"[REC PTN 12ab, COL x]", true, "[RECPTN12ab,COLx]", "PTN", true, "12ab", 12},
        HeaderCase{"[REC PTN 12ab, COL x]", true, "[RECPTN12ab,COLx]", "COL", true, "x", 0},
        HeaderCase{"[LBLK ZCODE -1]", true, "[LBLKZCODE-1]", "ZCODE", true, "-1", -1},
        // the rest of the line after the header is not read
        HeaderCase{"[REC CODE 5] CODE 6", true, "[RECCODE5]", "CODE", true, "5", 5},
        // a value runs to the next "," or "]"
        HeaderCase{"[INF DATANAME a,b]", true, "[INFDATANAMEa,b]", "DATANAME", true, "a", 0},
        // full-width blanks are characters, not blanks
        HeaderCase{"[INF DATANAME 境界　線]", true, "[INFDATANAME境界　線]", "DATANAME", true, "境界　線", 0},
        // "ー" ends in the byte of "[", "表" and "ソ" in that of "\\", "‐" in that of
        // "]": none of them is syntax
        HeaderCase{"[INF DATANAME データ表ソ‐名, DEFATTR x]", true, "[INFDATANAMEデータ表ソ‐名,DEFATTRx]", "DATANAME",
                   true, "データ表ソ‐名", 0},
        HeaderCase{"[INF DATANAME ‐]", true, "[INFDATANAME‐]", "DATANAME", true, "‐", 0},
        // not header lines
        HeaderCase{"// [REC CODE 1]", false, "", "", false, "", 0}, HeaderCase{"", false, "", "", false, "", 0},
        HeaderCase{"[REC CODE 1", false, "", "", false, "", 0},
        HeaderCase{"[INF DATANAME ‐", false, "", "", false, "", 0},
        HeaderCase{"x[REC CODE 1]", false, "", "", false, "", 0}));

TEST(HeaderWords, StartEndAndWordsAreFoundAsTheReadersTestThem) {
  EXPECT_TRUE(SvyPzDefFile::IsEnd("[END]"));
  EXPECT_TRUE(SvyPzDefFile::IsEnd("[ENDPOINTSET]"));
  EXPECT_FALSE(SvyPzDefFile::IsEnd("[XEND]"));
  EXPECT_FALSE(SvyPzDefFile::IsEnd("[end]"));
  EXPECT_TRUE(SvyPzDefFile::IsStart("[STARTPOINTSET]"));
  EXPECT_TRUE(SvyPzDefFile::IsStart("[STARTPOINTSET]", "POINTSET"));
  EXPECT_FALSE(SvyPzDefFile::IsStart("[STARTPOINTSETX]", "POINTSET"));
  EXPECT_FALSE(SvyPzDefFile::IsStart("[INFDATANAMEa]"));
  EXPECT_EQ(SvyPzDefFile::GetStartName("[STARTSECT2,X]"), CString("SECT2"));
  EXPECT_TRUE(SvyPzDefFile::HasWord("[INFDATANAMEa,MLTSEL]", "MLTSEL"));
  EXPECT_FALSE(SvyPzDefFile::HasWord("[INFDATANAMEa]", "REC"));
  // a key is never found in the second byte of a double-byte character ("チ" is 83 60,
  // "‘" 81 65): the bytes "`" and "e" here are no characters of their own
  EXPECT_FALSE(SvyPzDefFile::HasWord(Sjis("[INFDATANAMEチ‘]").c_str(), "`"));
  EXPECT_FALSE(SvyPzDefFile::HasWord(Sjis("[INFDATANAMEチ‘]").c_str(), "e"));
  EXPECT_TRUE(SvyPzDefFile::HasWord(Sjis("[INFDATANAMEチ‘`]").c_str(), "`"));
}

TEST(HeaderNumbers, ReadAsAtoiWithinTheRangeOfInt) {
  EXPECT_EQ(SvyPzDefFile::ToInt("  42x"), 42);
  EXPECT_EQ(SvyPzDefFile::ToInt("+7"), 7);
  EXPECT_EQ(SvyPzDefFile::ToInt("-"), 0);
  EXPECT_EQ(SvyPzDefFile::ToInt(""), 0);
  EXPECT_EQ(SvyPzDefFile::ToInt(nullptr), 0);
  EXPECT_EQ(SvyPzDefFile::ToInt("99999999999999999999"), 2147483647);
  EXPECT_EQ(SvyPzDefFile::ToInt("-99999999999999999999"), -2147483647 - 1);
}

using DefFileReading = pztest::PzHost;

TEST_F(DefFileReading, CommentsAndEmptyLinesAreSkippedAndADoubleByteLineEndsTheFile) {
  std::string path = File("a.def",
                          "// comment [REC CODE 9]\n"
                          "\n"
                          "[START SECT1]\n"
                          "   \t\n"
                          "text\n"
                          "  [END]  trailing\n"
                          "ｺﾒﾝﾄ（半角カナで始まる行は注釈）\n"
                          "[REC CODE 2]\n"
                          "   全角で始まる行\n"
                          "[REC CODE 3]\n");
  SvyPzDefFile f;
  ASSERT_TRUE(f.Open(path.c_str()));
  std::vector<std::string> got;
  CString h;
  while (f.ReadHeader(h)) got.push_back(h.str());
  std::vector<std::string> want = {"[STARTSECT1]", "[END]", "[RECCODE2]"};
  EXPECT_EQ(got, want);
  EXPECT_FALSE(f.ReadHeader(h));  // stays ended
  f.PutBack("[X]");
  EXPECT_TRUE(f.ReadHeader(h));
  EXPECT_EQ(h, CString("[X]"));
  EXPECT_FALSE(f.ReadHeader(h));
}

TEST_F(DefFileReading, AMissingFileDoesNotOpen) {
  SvyPzDefFile f;
  EXPECT_FALSE(f.Open(tmp.Mod("none.def").c_str()));
  EXPECT_FALSE(f.Open(""));
  CString h;
  EXPECT_FALSE(f.ReadHeader(h));
}

}  // namespace
