/*
 * Checks streams opened with _tfopen in text and binary mode, then _trename and _tremove. The
 * calls under test get the tmp.Mod form of a name, while ReadBytes and WriteBytes use the tmp.Os
 * form and see the raw bytes, so line-end translation shows as a difference between the two.
 * Streams being written are closed before the file is looked at, because buffered output may not
 * have reached it earlier.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/Win32TestUtil.h"
#include "win32/AtomicFile.h"
#include "win32/CFileIo.h"
#include "win32/Mbcs.h"

namespace {

using svytest::ReadBytes;
using svytest::WriteBytes;

TEST(CFileIo, TextModeReadsEveryLineEndAsOneLineFeed) {
  svytest::TempFolder tmp;
  std::string text = std::string("first\r\n") + SJIS("表ソ") + "\r\nlf only\nlone\rcr\r\nlast";
  WriteBytes(tmp.Os("t.txt"), text +
                                  "\x1A"
                                  "after ctrl-z");
  FILE* f = _tfopen(tmp.Mod("t.txt").c_str(), "r");
  ASSERT_NE(f, nullptr);
  char line[255];
  std::string lines;
  while (fgets(line, sizeof line, f)) lines += std::string("<") + line + ">";
  fclose(f);
  // The brackets show where fgets cut the lines. A lone CR ends a line just as CR LF and LF do,
  // and 0x1A ends the text, so "last" has no line feed. Both 表 and ソ end in 0x5C and come through
  // whole.
  EXPECT_EQ(lines, std::string("<first\n><") + SJIS("表ソ") + "\n><lf only\n><lone\n><cr\n><last>");
  f = _tfopen(tmp.Mod("t.txt").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  std::string raw;
  int c;
  while ((c = fgetc(f)) != EOF) raw += (char)c;
  fclose(f);
  EXPECT_EQ(raw, text +
                     "\x1A"
                     "after ctrl-z");
}

TEST(CFileIo, CrLfSplitAcrossReadsStillJoins) {
  svytest::TempFolder tmp;
  // long enough that the stdio buffer ends between a CR and its LF somewhere
  std::string text, want;
  // The changing length, 0 to 6 letters before the number, keeps the CR LF pairs from falling into
  // step with the buffer size.
  for (int i = 0; i < 3000; ++i) {
    std::string l = std::string(i % 7, 'x') + std::to_string(i);
    text += l + "\r\n";
    want += l + "\n";
  }
  WriteBytes(tmp.Os("long.txt"), text);
  FILE* f = _tfopen(tmp.Mod("long.txt").c_str(), "rt");
  ASSERT_NE(f, nullptr);
  std::string got;
  char buf[300];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) got.append(buf, n);
  fclose(f);
  EXPECT_EQ(got, want);
}

TEST(CFileIo, TextModeWritesCrLfAndBinaryDoesNot) {
  svytest::TempFolder tmp;
  FILE* f = _tfopen(tmp.Mod("w.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  fputs("a\nb", f);
  fprintf(f, "%s\n", SJIS("座標"));
  EXPECT_EQ(fclose(f), 0);
  EXPECT_EQ(ReadBytes(tmp.Os("w.txt")), std::string("a\r\nb") + SJIS("座標") + "\r\n");
  f = _tfopen(tmp.Mod("w.txt").c_str(), "a");
  fputs("c\n", f);
  fclose(f);
  EXPECT_EQ(ReadBytes(tmp.Os("w.txt")), std::string("a\r\nb") + SJIS("座標") + "\r\nc\r\n");
  f = _tfopen(tmp.Mod("b.bin").c_str(), "wb");
  fputs("a\nb\r\n", f);
  fclose(f);
  EXPECT_EQ(ReadBytes(tmp.Os("b.bin")), "a\nb\r\n");
  EXPECT_EQ(_tfopen(tmp.Mod("missing.txt").c_str(), "r"), nullptr);
}

TEST(CFileIo, AFailedWriteLeavesTheOldFile) {
  svytest::TempFolder tmp;
  WriteBytes(tmp.Os("keep.txt"), "old\r\n");
  FILE* f = _tfopen(tmp.Mod("keep.txt").c_str(), "w");
  ASSERT_NE(f, nullptr);
  setvbuf(f, nullptr, _IONBF, 0);  // every fputs reaches the file
  svy::SetAtomicWriteFailure(2);
  EXPECT_GE(fputs("line 1\n", f), 0);
  EXPECT_EQ(fputs("line 2\n", f), EOF);
  // Cleared before fclose, so the EOF there reports the second write's remembered failure, not a
  // new one.
  svy::SetAtomicWriteFailure(0);
  EXPECT_EQ(fclose(f), EOF);
  EXPECT_EQ(ReadBytes(tmp.Os("keep.txt")), "old\r\n");
  EXPECT_EQ(svytest::CountEntries(tmp.Os()), 1);
}

TEST(CFileIo, RenameNeverReplaces) {
  svytest::TempFolder tmp;
  WriteBytes(tmp.Os("a"), "a");
  WriteBytes(tmp.Os("b"), "b");
  // A POSIX rename would replace b; this one must fail and leave it, as on Windows.
  EXPECT_NE(_trename(tmp.Mod("a").c_str(), tmp.Mod("b").c_str()), 0);
  EXPECT_EQ(ReadBytes(tmp.Os("b")), "b");
  EXPECT_EQ(_trename(tmp.Mod("a").c_str(), tmp.Mod("c").c_str()), 0);
  EXPECT_EQ(_tremove(tmp.Mod("c").c_str()), 0);
}

}  // namespace
