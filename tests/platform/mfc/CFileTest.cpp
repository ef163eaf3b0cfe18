/*
 * Checks reading, writing, seeking, renaming and error reporting on real files in a temporary
 * directory, then the same kind of access on memory buffers and line-based text. The disk tests go
 * through CFile paths and then look at the directory with plain OS reads, so a result is judged by
 * the bytes left behind and not by what CFile says. The central rule is that a file opened with
 * modeCreate collects its output in a temporary file and takes the target's place on a successful
 * close. Write failures come from a process-wide hook, which the fixture clears after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "MfcTestUtil.h"
#include "mfc/CFile.h"
#include "mfc/CMemFile.h"
#include "mfc/CStdioFile.h"
#include "mfc/WriteFailureHook.h"

namespace {

using svytest::ReadAll;
using svytest::TempDir;
using svytest::WriteAll;

// The cause of the CFileException a call throws; -1 when it throws nothing.
template <class F>
int FileCause(F f) {
  // Only CFileException is caught, so an exception of another type goes on to the test and fails
  // it.
  try {
    f();
  } catch (CFileException* e) {
    // The cause is copied first because Delete may free the exception object.
    int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

// GoogleTest builds a new fixture for each test, so each starts with its own directory and can
// compare the complete entry list.
class CFileTest : public ::testing::Test {
 protected:
  // TearDown runs even after a failed ASSERT, so a hook set in one test can't make writes fail in
  // the next.
  void TearDown() override { svy::SetFileWriteFailureHook(0); }
  TempDir dir;
};

TEST_F(CFileTest, WritesReadsAndSeeksAFileWithAJapaneseName) {
  CString path = dir.Module(SJIS("座標表.dat"));  // 表 ends in the byte of a backslash
  {
    CFile f;
    ASSERT_TRUE(f.Open(path, CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
    f.Write("0123456789", 10);
    EXPECT_EQ(f.GetPosition(), 10u);
    EXPECT_EQ(f.Seek(-4, CFile::current), 6u);
    char buf[8] = {};
    // From offset 6 only four bytes remain, so the read is short. The zeroed buffer supplies the
    // terminator that the string comparison needs.
    EXPECT_EQ(f.Read(buf, 8), 4u);
    EXPECT_STREQ(buf, "6789");
    f.SeekToBegin();
    f.Write("ab", 2);
    // Overwriting the start gives ab23456789, and cutting that to 5 bytes leaves ab234, the
    // content checked after the close.
    f.SetLength(5);
    EXPECT_EQ(f.GetLength(), 5u);
    EXPECT_EQ(f.SeekToEnd(), 5u);
    EXPECT_EQ(f.Read(buf, 8), 0u);
    // Six bytes back from the end of a 5-byte file would be offset -1.
    EXPECT_EQ(FileCause([&] { f.Seek(-6, CFile::end); }), CFileException::badSeek);
    EXPECT_EQ(f.GetFileName(), CString(SJIS("座標表.dat")));
    EXPECT_EQ(f.GetFileTitle(), CString(SJIS("座標表")));
    EXPECT_EQ(f.GetFilePath(), path);
    f.Close();
    f.Close();  // closing twice is harmless
  }
  EXPECT_EQ(ReadAll(dir.Os(SJIS("座標表.dat"))), "ab234");

  CFileStatus st;
  ASSERT_TRUE(CFile::GetStatus(path, st));
  EXPECT_EQ(st.m_size, 5u);
  EXPECT_FALSE(st.m_attribute & CFile::directory);
  EXPECT_FALSE(CFile::GetStatus(dir.Module("none"), st));
}

// Open reports failure through its return value and the exception object passed in, while the
// constructor throws. A missing file in an existing folder is told apart from a missing folder,
// even when creating. The empty name stands for the directory itself, which can't be opened for
// writing.
TEST_F(CFileTest, OpenFailuresFillTheCallersException) {
  struct Case {
    CString path;
    UINT flags;
    int cause;
  } cases[] = {
      {dir.Module("missing.dat"), CFile::modeRead, CFileException::fileNotFound},
      {dir.Module("no\\such\\folder.dat"), CFile::modeRead, CFileException::badPath},
      {dir.Module("no\\such\\folder.dat"), CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
      {dir.Module(""), CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied},
  };
  for (const auto& c : cases) {
    CFile f;
    CFileException e;
    EXPECT_FALSE(f.Open(c.path, c.flags, &e)) << c.path;
    EXPECT_EQ(e.m_cause, c.cause) << c.path;
    EXPECT_EQ(e.m_strFileName, c.path);
    EXPECT_FALSE(f.IsOpen());
  }
  EXPECT_EQ(FileCause([&] { CFile f(dir.Module("missing.dat"), CFile::modeRead); }), CFileException::fileNotFound);
  // The failed creates must not leave a temporary file behind either.
  EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(CFileTest, ACreatedFileReplacesItsTargetOnlyOnClose) {
  WriteAll(dir.Os("doc.dat"), "OLD CONTENT");
  CFile f;
  ASSERT_TRUE(f.Open(dir.Module("doc.dat"), CFile::modeCreate | CFile::modeWrite));
  f.Write("NEW", 3);
  EXPECT_EQ(ReadAll(dir.Os("doc.dat")), "OLD CONTENT");
  EXPECT_EQ(dir.Entries().size(), 2u);  // the target and the temporary file beside it
  f.Close();
  EXPECT_EQ(ReadAll(dir.Os("doc.dat")), "NEW");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.dat"});

  ASSERT_TRUE(f.Open(dir.Module("doc.dat"), CFile::modeCreate | CFile::modeWrite));
  f.Write("ABANDONED", 9);
  // Abort drops the temporary file, where Close would have put it in place of the target.
  f.Abort();
  EXPECT_EQ(ReadAll(dir.Os("doc.dat")), "NEW");
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.dat"});

  // modeNoTruncate writes in place.
  ASSERT_TRUE(f.Open(dir.Module("doc.dat"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite));
  // Moving to the end first makes the byte extend the three that were kept, so NEW becomes NEW+.
  f.Seek(0, CFile::end);
  f.Write("+", 1);
  f.Close();
  EXPECT_EQ(ReadAll(dir.Os("doc.dat")), "NEW+");
}

TEST_F(CFileTest, AWriterThatFailsHalfwayLeavesTheOldFile) {
  // The length is given because the first byte is zero, and a plain C string would end there: 4
  // escaped bytes and 10 of text make 14.
  const std::string old = std::string("\x00\x01\x95\x5C old bytes", 14);
  WriteAll(dir.Os("doc.dat"), old);
  svy::SetFileWriteFailureHook(3);
  CFile f;
  ASSERT_TRUE(f.Open(dir.Module("doc.dat"), CFile::modeCreate | CFile::modeWrite));
  int cause = FileCause([&] {
    for (int i = 0; i < 10; ++i) f.Write("chunk", 5);
  });
  EXPECT_EQ(cause, CFileException::diskFull);
  f.Close();  // the failure was reported; nothing replaces the old file
  EXPECT_EQ(ReadAll(dir.Os("doc.dat")), old);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.dat"});

  // A file destroyed by an exception unwinding its scope is abandoned too.
  try {
    CFile g(dir.Module("doc.dat"), CFile::modeCreate | CFile::modeWrite);
    g.Write("x", 1);
    // Unwinding destroys g before the handler body runs, so the file is already abandoned when the
    // checks below look at the directory.
    AfxThrowInvalidArgException();
  } catch (CException* e) {
    e->Delete();
  }
  EXPECT_EQ(ReadAll(dir.Os("doc.dat")), old);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"doc.dat"});
}

TEST_F(CFileTest, RenameRefusesAnExistingTargetAndRemoveReportsMissingFiles) {
  WriteAll(dir.Os("a"), "A");
  WriteAll(dir.Os("b"), "B");
  // A refused rename leaves both files alone, which the later rename of a and removal of b rely
  // on.
  EXPECT_EQ(FileCause([&] { CFile::Rename(dir.Module("a"), dir.Module("b")); }), CFileException::accessDenied);
  EXPECT_EQ(FileCause([&] { CFile::Rename(dir.Module("a"), dir.Module(SJIS("表"))); }), -1);
  EXPECT_EQ(ReadAll(dir.Os(SJIS("表"))), "A");
  EXPECT_EQ(FileCause([&] { CFile::Remove(dir.Module("a")); }), CFileException::fileNotFound);
  EXPECT_EQ(FileCause([&] { CFile::Remove(dir.Module("b")); }), -1);
  EXPECT_EQ(dir.Entries(), std::vector<std::string>{"表"});
}

// The write at offset 20 leaves a gap after the first 10 bytes. The gap reads as zeros, and the
// length becomes 21, more than one growth step of 16.
TEST(CMemFile, GrowsByItsStepAndDetachesItsBuffer) {
  CMemFile m(16);
  m.Write("0123456789", 10);
  m.Seek(20, CFile::begin);
  m.Write("x", 1);
  EXPECT_EQ(m.GetLength(), 21u);
  m.SeekToBegin();
  char buf[32];
  ASSERT_EQ(m.Read(buf, sizeof buf), 21u);
  EXPECT_EQ(std::string(buf, 21), std::string("0123456789") + std::string(10, '\0') + "x");
  // Shrinking pulls the position back from 21 to the new end at 4.
  m.SetLength(4);
  EXPECT_EQ(m.GetPosition(), 4u);
  // Detach hands the buffer to the caller, who must release it with free, and leaves the file
  // empty.
  BYTE* p = m.Detach();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::memcmp(p, "0123", 4), 0);
  std::free(p);
  EXPECT_EQ(m.GetLength(), 0u);
}

TEST(CMemFile, AnAttachedBufferWithoutGrowthIsFixed) {
  BYTE fixed[4] = {1, 2, 3, 4};
  CMemFile m(fixed, sizeof fixed);
  EXPECT_EQ(m.GetLength(), 4u);
  m.Write("ab", 2);
  bool threw = false;
  try {
    // The position is 2, so three more bytes would need 5 in a buffer of 4. The write throws
    // without storing a part that fits: the last byte is still 4 below.
    m.Write("cde", 3);
  } catch (CException* e) {
    threw = e->IsKindOf(RUNTIME_CLASS(CMemoryException));
    e->Delete();
  }
  EXPECT_TRUE(threw);
  EXPECT_EQ(fixed[0], 'a');
  EXPECT_EQ(fixed[3], 4);
  EXPECT_EQ(m.Detach(), fixed);
}

TEST_F(CFileTest, StdioTextModeWritesCrLfAndReadsEitherLineEnd) {
  {
    CStdioFile f(dir.Module("t.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
    f.WriteString(SJIS("表示\n"));
    // No Close is needed here: leaving the scope normally commits the file, unlike the unwinding
    // case above.
    f.WriteString("two\n\nlast");
  }
  EXPECT_EQ(ReadAll(dir.Os("t.txt")), std::string(SJIS("表示")) + "\r\ntwo\r\n\r\nlast");

  WriteAll(dir.Os("mixed.txt"), "a\r\nb\nc\rd\r\n\r\nend");
  CStdioFile f;
  ASSERT_TRUE(f.Open(dir.Module("mixed.txt"), CFile::modeRead));
  CString line;
  std::vector<std::string> lines;
  while (f.ReadString(line)) lines.push_back(line.str());
  // a lone CR ends a line as CRLF and LF do
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c", "d", "", "end"}));
  f.SeekToBegin();
  char buf[4];
  // This overload keeps the line end and gives it as a single \n, whichever form the file has,
  // while the CString overload strips it.
  EXPECT_STREQ(f.ReadString(buf, sizeof buf), "a\n");
  EXPECT_STREQ(f.ReadString(buf, sizeof buf), "b\n");
  EXPECT_STREQ(f.ReadString(buf, sizeof buf), "c\n");
  // The position counts bytes in the file, not characters returned: 3 for a and CRLF, 2 for b and
  // LF, 2 for c and CR.
  EXPECT_EQ(f.GetPosition(), 7u);
  EXPECT_STREQ(f.ReadString(buf, sizeof buf), "d\n");
  EXPECT_STREQ(f.ReadString(buf, sizeof buf), "\n");
  EXPECT_STREQ(f.ReadString(buf, sizeof buf), "end");
  EXPECT_EQ(f.ReadString(buf, sizeof buf), nullptr);
  f.Close();

  CStdioFile b(dir.Module("mixed.txt"), CFile::modeRead | CFile::typeBinary);
  ASSERT_TRUE(b.ReadString(line));
  // In binary mode only LF ends a line, so the CR stays in the text.
  EXPECT_EQ(line, "a\r");
}

// The 3000 lines come to 25890 bytes, each with a double-byte character and a CRLF, so that
// characters and line ends fall at many different offsets. Neither open names a type, which shows
// that text translation is the default for CStdioFile.
TEST_F(CFileTest, StdioLongTextCrossesItsBufferIntact) {
  std::string expected;
  {
    CStdioFile f(dir.Module("long.txt"), CFile::modeCreate | CFile::modeWrite);
    for (int i = 0; i < 3000; ++i) {
      CString s;
      s.Format("%d %s\n", i, SJIS("行"));
      f.WriteString(s);
      // The last character of s is its \n, dropped here because the file should hold CRLF instead.
      expected += std::string(s.GetString(), s.GetLength() - 1) + "\r\n";
    }
    f.Close();
  }
  EXPECT_EQ(ReadAll(dir.Os("long.txt")), expected);
  CStdioFile f(dir.Module("long.txt"), CFile::modeRead);
  CString line;
  int n = 0;
  while (f.ReadString(line)) {
    CString want;
    want.Format("%d %s", n, SJIS("行"));
    ASSERT_EQ(line, want);
    ++n;
  }
  EXPECT_EQ(n, 3000);
}

}  // namespace
