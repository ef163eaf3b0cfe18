/*
 * Runs the Win32 file calls against a real temporary folder and checks results, files on disk and
 * GetLastError codes. Paths for the calls come from M in the module's form, with backslashes and
 * code page 932 names, while tmp.Os gives the system's own path for preparing and inspecting
 * files. An error code is read directly after the call that failed, since a later call may
 * overwrite it. Within a test the steps build on each other: files left by one check are the
 * starting point of the next.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/Win32TestUtil.h"
#include "win32/AtomicFile.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"

namespace {

using svytest::ReadBytes;
using svytest::WriteBytes;

// Google Test builds a new fixture for each test, so every test starts with its own temporary
// folder.
class FileApi : public ::testing::Test {
 protected:
  svytest::TempFolder tmp;
  std::string M(const std::string& rel) { return tmp.Mod(rel); }

  // Returns the matches in the order the search gives them, or an empty list when the search
  // cannot start. FindFirstFile already delivers the first entry, hence the do loop. The error
  // code is read before FindClose, which might change it.
  std::vector<std::string> Find(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATA fd;
    HANDLE h = FindFirstFile(M(pattern).c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) return names;
    do names.push_back(fd.cFileName);
    while (FindNextFile(h, &fd));
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_NO_MORE_FILES);
    FindClose(h);
    return names;
  }
};

TEST_F(FileApi, FindFirstFileMatchesWildcardsAsWindows) {
  std::vector<std::string> files = {"a.txt", "B.TXT", "ab.txt", "abc.dat", "noext", "x.txt.bak"};
  files.push_back(svy::Cp932ToUtf8(SJIS("表示.txt")));
  files.push_back(svy::Cp932ToUtf8(SJIS("表.txt")));
  for (const std::string& f : files) WriteBytes(tmp.Os(f), "x");
  std::filesystem::create_directory(tmp.Os("sub.txt"));
  using V = std::vector<std::string>;
  // The order ignores case, which puts B.TXT between ab.txt and sub.txt. Folders match as files
  // do, while x.txt.bak stays out because the pattern must reach the end of the name.
  EXPECT_EQ(Find("*.txt"), (V{"a.txt", "ab.txt", "B.TXT", "sub.txt", SJIS("表.txt"), SJIS("表示.txt")}));
  EXPECT_EQ(Find("?.txt"), (V{"a.txt", "B.TXT", SJIS("表.txt")}));  // one double-byte character is one '?'
  EXPECT_EQ(Find("??.txt"), (V{"ab.txt", SJIS("表示.txt")}));
  EXPECT_EQ(Find("A*"), (V{"a.txt", "ab.txt", "abc.dat"}));
  // Eight files, the folder sub.txt and the two dot entries make 11. The name noext is among them:
  // *.* does not ask for a dot.
  EXPECT_EQ(Find("*.*").size(), files.size() + 3);  // and ".", ".."
  EXPECT_EQ(Find("*.*")[0], ".");
  EXPECT_EQ(Find("*.*")[1], "..");
  EXPECT_EQ(Find("NOEXT"), (V{"noext"}));
  EXPECT_EQ(Find("*.bak"), (V{"x.txt.bak"}));
  WIN32_FIND_DATA fd;
  HANDLE h = FindFirstFile(M("sub.txt").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
  h = FindFirstFile(M("abc.dat").c_str(), &fd);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(fd.nFileSizeLow, 1u);
  EXPECT_FALSE(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
  FindClose(h);
  EXPECT_EQ(FindFirstFile(M("*.none").c_str(), &fd), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  // A missing folder is told apart from a folder without a match, which gave ERROR_FILE_NOT_FOUND
  // above.
  EXPECT_EQ(FindFirstFile(M("nodir\\*.txt").c_str(), &fd), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
}

TEST_F(FileApi, AttributesAndFolders) {
  EXPECT_EQ(GetFileAttributes(M("none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(GetFileAttributes(M("no\\none").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
  std::string dir = M(svy::Cp932ToUtf8(SJIS("表")));  // a name ending in a 0x5C trail byte
  EXPECT_TRUE(CreateDirectory(dir.c_str(), nullptr));
  EXPECT_TRUE(GetFileAttributes(dir.c_str()) & FILE_ATTRIBUTE_DIRECTORY);
  EXPECT_FALSE(CreateDirectory(dir.c_str(), nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  // CreateDirectory makes one level only; the parent a does not exist.
  EXPECT_FALSE(CreateDirectory(M("a\\b").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
  std::string file = dir + "\\f.txt";
  // WriteBytes needs the system's path, so the module path, with its 0x5C trail byte before the
  // real separator, is converted first.
  WriteBytes(svy::ToOsPath(file.c_str()), "data");
  EXPECT_EQ(GetFileAttributes(file.c_str()) & FILE_ATTRIBUTE_DIRECTORY, 0u);
  EXPECT_EQ(_access(file.c_str(), 0), 0);
  // Mode 6 asks for reading and writing, mode 0 only whether the file exists.
  EXPECT_EQ(_access(file.c_str(), 6), 0);
  EXPECT_EQ(_access((dir + "\\g").c_str(), 0), -1);
  // The folder still holds f.txt. It can go only after DeleteFile has removed that file, as the
  // last lines show.
  EXPECT_FALSE(RemoveDirectory(dir.c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_DIR_NOT_EMPTY);
  EXPECT_FALSE(DeleteFile(dir.c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ACCESS_DENIED);
  EXPECT_TRUE(DeleteFile(file.c_str()));
  EXPECT_FALSE(DeleteFile(file.c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  EXPECT_TRUE(RemoveDirectory(dir.c_str()));
}

TEST_F(FileApi, CopyAndMove) {
  WriteBytes(tmp.Os("src"), "source");
  WriteBytes(tmp.Os("dst"), "old");
  // TRUE forbids replacing an existing target.
  EXPECT_FALSE(CopyFile(M("src").c_str(), M("dst").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_EXISTS);
  EXPECT_EQ(ReadBytes(tmp.Os("dst")), "old");
  EXPECT_TRUE(CopyFile(M("src").c_str(), M("dst").c_str(), FALSE));
  EXPECT_EQ(ReadBytes(tmp.Os("dst")), "source");
  EXPECT_FALSE(CopyFile(M("missing").c_str(), M("x").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  // a copy that fails halfway keeps the old target
  std::string big(200000, 'b');
  WriteBytes(tmp.Os("big"), big);
  // The second write is made to fail, so the content has to be too long for a single write; hence
  // the 200000 bytes.
  svy::SetAtomicWriteFailure(2);
  EXPECT_FALSE(CopyFile(M("big").c_str(), M("dst").c_str(), FALSE));
  svy::SetAtomicWriteFailure(0);
  EXPECT_EQ(ReadBytes(tmp.Os("dst")), "source");
  // Only src, dst and big remain, so the failed copy left nothing of its own in the folder.
  EXPECT_EQ(svytest::CountEntries(tmp.Os()), 3);

  // For a target that exists, MoveFile reports ERROR_ALREADY_EXISTS where CopyFile reports
  // ERROR_FILE_EXISTS.
  EXPECT_FALSE(MoveFile(M("src").c_str(), M("dst").c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_ALREADY_EXISTS);
  EXPECT_TRUE(MoveFileEx(M("big").c_str(), M("dst").c_str(), MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(ReadBytes(tmp.Os("dst")), big);
  EXPECT_TRUE(MoveFile(M("src").c_str(), M("moved").c_str()));
  EXPECT_EQ(GetFileAttributes(M("src").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadBytes(tmp.Os("moved")), "source");
  std::filesystem::create_directory(tmp.Os("d1"));
  EXPECT_TRUE(MoveFile(M("d1").c_str(), M("d2").c_str()));
  EXPECT_TRUE(GetFileAttributes(M("d2").c_str()) & FILE_ATTRIBUTE_DIRECTORY);
}

TEST_F(FileApi, TempNamesAndModulePath) {
  char buf[MAX_PATH];
  DWORD n = GetTempPath(sizeof buf, buf);
  ASSERT_GT(n, 0u);
  EXPECT_EQ(buf[n - 1], '\\');
  // On success the length leaves out the terminator; when the buffer is too small the result
  // includes it, hence n + 1.
  EXPECT_EQ(GetTempPath(2, buf), n + 1);  // too small: the size needed
  // Number 0 asks for a free name and creates the file. Only three characters of the prefix are
  // used, so "svyX" gives "svy".
  UINT u = GetTempFileName(M("").c_str(), "svyX", 0, buf);
  ASSERT_NE(u, 0u);
  std::string name = svy::ModulePathFileName(buf);
  EXPECT_EQ(name.substr(0, 3), "svy");
  EXPECT_EQ(name.substr(name.size() - 4), ".TMP");
  EXPECT_EQ(_access(buf, 0), 0);  // made
  // A number other than 0 goes into the name in hexadecimal as given, and no file is made.
  EXPECT_EQ(GetTempFileName(M("").c_str(), "ab", 0x1234, buf), 0x1234u);
  EXPECT_EQ(svy::ModulePathFileName(buf), "ab1234.TMP");
  EXPECT_NE(_access(buf, 0), 0);  // only named
  n = GetModuleFileName(nullptr, buf, sizeof buf);
  ASSERT_GT(n, 0u);
  // The expected name is that of the test program itself and must follow if the program is
  // renamed.
  EXPECT_EQ(svy::ModulePathFileName(buf), "svytests");
  char small[4];
  // A path cut short returns the buffer's size, 4, though only 3 characters and the terminator
  // were stored.
  EXPECT_EQ(GetModuleFileName(nullptr, small, sizeof small), 4u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INSUFFICIENT_BUFFER);
  EXPECT_EQ(strlen(small), 3u);
}

}  // namespace
