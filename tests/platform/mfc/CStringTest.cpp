#include <gtest/gtest.h>

#include <cstring>

#include "mfc/CString.h"

namespace {

TEST(Cp932, LiteralsConvertToShiftJisBytes) {
  struct Case { const char* sjis; std::string bytes; } cases[] = {
      {SJIS("表"), "\x95\x5C"},
      {SJIS("ア"), "\x83\x41"},
      {SJIS("ー"), "\x81\x5B"},
      {SJIS("座標"), "\x8D\xC0\x95\x57"},
      {SJIS("ＭＳ ゴシック"), "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(c.sjis), c.bytes);
    EXPECT_EQ(svy::Utf8ToCp932(svy::Cp932ToUtf8(c.sjis)), c.bytes);
  }
}

TEST(Cp932, FoldingNeverTouchesATrailByte) {
  // 表 ends in 0x5C ('\\'), ア in 0x41 ('A'), ー in 0x5B ('[')
  CString s = CString(SJIS("表ア")) + "ab" + SJIS("ー");
  CString up = s;
  up.MakeUpper();
  EXPECT_EQ(up.str(), std::string("\x95\x5C\x83\x41" "AB" "\x81\x5B"));
  CString low = CString(SJIS("ア")) + "AB";
  low.MakeLower();
  EXPECT_EQ(low.str(), std::string("\x83\x41" "ab"));
  // ア (83 41) must not equal ア with its trail folded (83 61)
  EXPECT_NE(CString("\x83\x41").CompareNoCase("\x83\x61"), 0);
  EXPECT_EQ(CString(SJIS("表abc")).CompareNoCase(SJIS("表ABC")), 0);
}

TEST(Cp932, SearchesSkipTrailBytes) {
  CString path = CString("C:") + SJIS("\\表\\ア");
  // the '\\' inside 表 is not a separator
  EXPECT_EQ(path.ReverseFind('\\'), 5);
  EXPECT_EQ(path.Find('\\', 3), 5);
  EXPECT_EQ(CString(SJIS("表")).Find('\\'), -1);
  EXPECT_EQ(CString(SJIS("アA")).Find('A'), 2);
  EXPECT_EQ(CString(SJIS("アA")).Find("A"), 2);
  CString r = SJIS("表\\表");
  EXPECT_EQ(r.Replace('\\', '/'), 1);
  EXPECT_EQ(r, CString(SJIS("表/表")));
  CString t = CString(SJIS("  表 "));
  t.Trim();
  EXPECT_EQ(t, CString(SJIS("表")));
  CString tr = SJIS("表");
  tr.TrimRight('\\');
  EXPECT_EQ(tr.GetLength(), 2);
}

TEST(CStringBasics, FormatAndBuffers) {
  CString s;
  s.Format("%s-%03d", "T", 7);
  EXPECT_EQ(s, "T-007");
  s.AppendFormat("/%.2f", 1.5);
  EXPECT_EQ(s, "T-007/1.50");
  EXPECT_EQ(s.Left(3), "T-0");
  EXPECT_EQ(s.Mid(2, 3), "007");
  EXPECT_EQ(s.Right(4), "1.50");
  EXPECT_EQ(s.Mid(100), "");
  char* b = s.GetBuffer(64);
  std::strcpy(b, "abc");
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 3);
  int pos = 0;
  CString list = "a,,b,c";
  EXPECT_EQ(list.Tokenize(",", pos), "a");
  EXPECT_EQ(list.Tokenize(",", pos), "b");
  EXPECT_EQ(list.Tokenize(",", pos), "c");
  EXPECT_EQ(list.Tokenize(",", pos), "");
  EXPECT_EQ(pos, -1);
}

TEST(Cp932, LstrcpynNeverSplitsACharacter) {
  char buf[4];
  lstrcpyn(buf, SJIS("表ア"), sizeof buf);  // room for 3 bytes: one character fits
  EXPECT_EQ(std::string(buf), std::string("\x95\x5C"));
}

}  // namespace
