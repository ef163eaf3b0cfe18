/*
 * Checks that CString treats Shift-JIS text as characters and not as bytes. In that encoding the
 * second byte of a character can equal an ASCII letter or a backslash, so a bytewise search, case
 * change, trim or split would hit the middle of a character. Most cases place such a character
 * beside the real ASCII one and expect only the latter to match. Indexes and lengths are still
 * counted in bytes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mfc/CString.h"

namespace {

TEST(Cp932, LiteralsConvertToShiftJisBytes) {
  struct Case {
    const char* sjis;
    std::string bytes;
  } cases[] = {
      {SJIS("表"), "\x95\x5C"},
      {SJIS("ア"), "\x83\x41"},
      {SJIS("ー"), "\x81\x5B"},
      {SJIS("座標"), "\x8D\xC0\x95\x57"},
      {SJIS("ＭＳ ゴシック"), "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(std::string(c.sjis), c.bytes);
    // Going to UTF-8 and back must give the same bytes.
    EXPECT_EQ(svy::Utf8ToCp932(svy::Cp932ToUtf8(c.sjis)), c.bytes);
  }
}

TEST(Cp932, FoldingNeverTouchesATrailByte) {
  // 表 ends in 0x5C ('\\'), ア in 0x41 ('A'), ー in 0x5B ('[')
  CString s = CString(SJIS("表ア")) + "ab" + SJIS("ー");
  CString up = s;
  up.MakeUpper();
  EXPECT_EQ(up.str(), std::string("\x95\x5C\x83\x41"
                                  "AB"
                                  "\x81\x5B"));
  // Lowering is where a bytewise fold would do harm: it would turn 83 41 into 83 61, a different
  // character.
  CString low = CString(SJIS("ア")) + "AB";
  low.MakeLower();
  EXPECT_EQ(low.str(), std::string("\x83\x41"
                                   "ab"));
  // ア (83 41) must not equal ア with its trail folded (83 61)
  EXPECT_NE(CString("\x83\x41").CompareNoCase("\x83\x61"), 0);
  EXPECT_EQ(CString(SJIS("表abc")).CompareNoCase(SJIS("表ABC")), 0);
}

TEST(Cp932, SearchesSkipTrailBytes) {
  CString path = CString("C:") + SJIS("\\表\\ア");
  // the '\\' inside 表 is not a separator
  EXPECT_EQ(path.ReverseFind('\\'), 5);
  // The bytes are C, colon and backslash at 0 to 2, 表 at 3 and 4, and the separator at 5. Starting
  // at 3, the search has to step over the 5C at 4.
  EXPECT_EQ(path.Find('\\', 3), 5);
  EXPECT_EQ(CString(SJIS("表")).Find('\\'), -1);
  EXPECT_EQ(CString(SJIS("アA")).Find('A'), 2);
  EXPECT_EQ(CString(SJIS("アA")).Find("A"), 2);
  CString r = SJIS("表\\表");
  // The string holds three 5C bytes, but only the middle one is a character of its own, hence one
  // replacement.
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
  // ReleaseBuffer without a length measures the text up to its terminator, so the length drops
  // from 10 to 3. It must follow direct writes to the buffer.
  s.ReleaseBuffer();
  EXPECT_EQ(s.GetLength(), 3);
  int pos = 0;
  CString list = "a,,b,c";
  EXPECT_EQ(list.Tokenize(",", pos), "a");
  // A run of delimiters counts as one, so the empty field between the two commas is skipped.
  EXPECT_EQ(list.Tokenize(",", pos), "b");
  EXPECT_EQ(list.Tokenize(",", pos), "c");
  EXPECT_EQ(list.Tokenize(",", pos), "");
  EXPECT_EQ(pos, -1);
}

// Every token up to the end, each call starting where the last one left off.
std::vector<std::string> Tokens(const CString& text, const char* delims) {
  std::vector<std::string> out;
  for (int pos = 0;;) {
    CString tok = text.Tokenize(delims, pos);
    // The end is known from pos and not from an empty token. The last token comes back with pos
    // still valid, and the next call sets it to -1, so the test must come after the call and
    // before the push.
    if (pos == -1) break;
    out.push_back(tok.str());
  }
  return out;
}

TEST(Cp932, TokenizeStepsOverWholeDelimiters) {
  using V = std::vector<std::string>;
  // Delimiters are whole characters too. A delimiter A doesn't split x、y, although 、 contains the
  // byte 41, and text made of delimiters alone gives no tokens.
  struct Case {
    std::string text, delims;
    V tokens;
  } cases[] = {
      {"a,,b,c", ",", {"a", "b", "c"}},
      {SJIS("A、B、C"), SJIS("、"), {"A", "B", "C"}},
      {SJIS("表、、ア"), SJIS("、"), {SJIS("表"), SJIS("ア")}},
      {SJIS("a, b、c"), SJIS(", 、"), {"a", "b", "c"}},
      {SJIS("、x、"), SJIS("、"), {"x"}},
      // 、 is 81 41 and 表 is 95 5C: their trail bytes are no delimiters
      {SJIS("x、y"), "A", {SJIS("x、y")}},
      {SJIS("表\\ア"), "\\", {SJIS("表"), SJIS("ア")}},
      {SJIS("、、"), SJIS("、"), {}},
      {"", ",", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Tokens(CString(c.text.c_str()), c.delims.c_str()), c.tokens) << c.text;
}

TEST(Cp932, SearchesWithDoubleByteCharactersMatchWholeCharacters) {
  // 、 is 81 41, so its trail byte reads as 'A'; 表 is 95 5C, its trail '\\'
  struct Find {
    std::string text;
    int oneOf, sub, trailAsChar;  // FindOneOf("、"), Find("、", 1), Find('A')
  } finds[] = {
      {SJIS("A、B"), 1, 1, 0},
      {SJIS("、A"), 0, -1, 2},
      {SJIS("表、"), 2, 2, -1},
      {SJIS("表"), -1, -1, -1},
  };
  for (const auto& c : finds) {
    CString s(c.text.c_str());
    EXPECT_EQ(s.FindOneOf(SJIS("、")), c.oneOf) << c.text;
    // In 、A the start index 1 is the second byte of 、, so the character at 0 is no longer found
    // and the result is -1.
    EXPECT_EQ(s.Find(SJIS("、"), 1), c.sub) << c.text;
    EXPECT_EQ(s.Find('A'), c.trailAsChar) << c.text;
  }
  // Each edit changes the string in place. The Span functions return a new string, so their
  // lambdas assign it back. The what field names the case when it fails.
  struct Edit {
    const char* what;
    std::string text;
    std::function<void(CString&)> edit;
    std::string after;
  } edits[] = {
      {"span including", SJIS("、、A、"), [](CString& s) { s = s.SpanIncluding(SJIS("、")); }, SJIS("、、")},
      {"span excluding", SJIS("AB、C"), [](CString& s) { s = s.SpanExcluding(SJIS("、")); }, "AB"},
      {"span excluding a trail", SJIS("、B"), [](CString& s) { s = s.SpanExcluding("A"); }, SJIS("、B")},
      {"replace text", SJIS("A、B、"), [](CString& s) { s.Replace(SJIS("、"), ","); }, "A,B,"},
      {"replace a trail byte", SJIS("表\\"), [](CString& s) { s.Replace("\\", "/"); }, SJIS("表/")},
      {"remove", SJIS("、A"), [](CString& s) { s.Remove('A'); }, SJIS("、")},
      {"trim a set", SJIS("、 表 、"), [](CString& s) { s.Trim(SJIS(" 、")); }, SJIS("表")},
      {"trim right a trail", SJIS("A、"), [](CString& s) { s.TrimRight('A'); }, SJIS("A、")},
      {"trim left a trail", SJIS("、A"), [](CString& s) { s.TrimLeft("A"); }, SJIS("、A")},
      {"reverse", SJIS("a、表"), [](CString& s) { s.MakeReverse(); }, SJIS("表、a")},
  };
  for (const auto& c : edits) {
    CString s(c.text.c_str());
    c.edit(s);
    EXPECT_EQ(s.str(), c.after) << c.what;
  }
  // The byte 41 also occurs at 2 and 5, as the second half of each 、, but the only real A is at 0.
  EXPECT_EQ(CString(SJIS("A、B、")).ReverseFind('A'), 0);
}

TEST(Cp932, LstrcpynNeverSplitsACharacter) {
  char buf[4];
  lstrcpyn(buf, SJIS("表ア"), sizeof buf);  // room for 3 bytes: one character fits
  // A third byte would have been 83, the first half of ア, so it is left out although there is
  // room.
  EXPECT_EQ(std::string(buf), std::string("\x95\x5C"));
}

}  // namespace
