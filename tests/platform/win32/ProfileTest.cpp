/*
 * Checks the ini-file calls by comparing exact bytes on both sides. Reading tests write a file
 * directly and ask the API for values, lists and numbers; writing tests call the API and read the
 * file back raw. Both sides work on one file in a temporary folder, which the fixture makes anew
 * for each test. Shift-JIS text, cut-off buffers and injected write failures get their own cases,
 * because a careless byte-wise or in-place implementation would go wrong there.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/win32/Win32TestUtil.h"
#include "win32/AtomicFile.h"
#include "win32/Mbcs.h"
#include "win32/Profile.h"

namespace {

using svytest::ReadBytes;
using svytest::WriteBytes;

class Profile : public ::testing::Test {
 protected:
  // Has to stay the first member: the two paths below are built from it, and members are
  // initialised in the order they are declared.
  svytest::TempFolder tmp;
  // One file in two spellings: this path is for direct byte access, the module path below it is
  // for the profile calls.
  std::string os = tmp.Os("a.ini");
  std::string ini = tmp.Mod("a.ini");

  // The buffer is four '#' longer than the size passed on, so a result without its terminator
  // would show up as extra '#' in the comparison.
  std::string Get(const char* sec, const char* key, const char* def, DWORD size = 256, DWORD* ret = nullptr) {
    std::string buf(size + 4, '#');
    DWORD r = GetPrivateProfileString(sec, key, def, buf.data(), size, ini.c_str());
    if (ret) *ret = r;
    return std::string(buf.c_str());
  }
  // The whole buffer, for the zero-separated lists.
  std::string Raw(const char* sec, const char* key, DWORD size, DWORD* ret) {
    // Filled with '#', so zeros seen in the result were put there by the call.
    std::string buf(size, '#');
    *ret = GetPrivateProfileString(sec, key, "", buf.data(), size, ini.c_str());
    return buf;
  }
};

TEST_F(Profile, ReadsAsWindowsDoes) {
  WriteBytes(os,
             "; a comment=1\r\n"
             "stray line before any section\r\n"
             "[Main]\r\n"
             "  Key  =  spaced value  \r\n"
             "Quoted=\"in quotes\"\r\n"
             "Single='x'\r\n"
             "Half=\"open\r\n"
             "Empty=\r\n"
             "this line has no equals sign\r\n"
             ";Hidden=1\r\n"
             "Dup=first\r\n"
             "Dup=second\r\n"
             "[ Spaced ]\r\n"
             "k=s\n"  // LF alone ends a line too
             "[Other]\n"
             "Key=other\n");
  struct Case {
    const char* sec;
    const char* key;
    const char* def;
    const char* want;
  } cases[] = {
      {"Main", "Key", "d", "spaced value"},
      {"MAIN", "key", "d", "spaced value"},      // names match without regard to case
      {" main ", " KEY ", "d", "spaced value"},  // and without the blanks around them
      {"Main", "Quoted", "d", "in quotes"},      // matching quotes are dropped
      {"Main", "Single", "d", "x"},
      {"Main", "Half", "d", "\"open"},  // a lone quote stays
      {"Main", "Empty", "d", ""},       // present but empty: not the default
      {"Main", "this line has no equals sign", "d", "d"},
      {"Main", ";Hidden", "d", "d"},  // comments are not keys
      {"Main", "Dup", "d", "first"},
      {"Main", "Missing", "dflt", "dflt"},
      {"Main", "Missing", "trailing   ", "trailing"},  // trailing blanks of a default go
      {"Main", "Missing", nullptr, ""},
      {"Nowhere", "Key", "d", "d"},
      {"Spaced", "k", "d", "s"},
      {"Other", "Key", "d", "other"},
  };
  for (const Case& c : cases) {
    DWORD ret = 0;
    std::string got = Get(c.sec, c.key, c.def, 256, &ret);
    EXPECT_EQ(got, c.want) << c.sec << "/" << c.key;
    // The return value counts the text without its terminator, so an empty value gives 0 even
    // though the key exists.
    EXPECT_EQ(ret, strlen(c.want)) << c.sec << "/" << c.key;
  }
}

TEST_F(Profile, MissingFileGivesDefaultAndFileNotFound) {
  // Cleared first, so the code checked below must come from this read.
  SetLastError(0);
  DWORD ret = 0;
  EXPECT_EQ(Get("S", "K", "def", 256, &ret), "def");
  EXPECT_EQ(ret, 3u);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_FILE_NOT_FOUND);
  // The default is signed but the result is a UINT, so -7 comes back as its unsigned wrap.
  EXPECT_EQ(GetPrivateProfileInt("S", "K", -7, ini.c_str()), (UINT)-7);
}

TEST_F(Profile, TruncatesAtSizeMinusOneWithoutSplittingACharacter) {
  WriteBytes(os, std::string("[S]\r\nA=abcdef\r\nJ=") + SJIS("表示") + "\r\n");
  DWORD ret = 0;
  // A size of 4 leaves room for three characters and the terminator; size 7 is the smallest that
  // holds all of abcdef.
  EXPECT_EQ(Get("S", "A", "", 4, &ret), "abc");
  EXPECT_EQ(ret, 3u);
  EXPECT_EQ(Get("S", "A", "", 7, &ret), "abcdef");
  EXPECT_EQ(ret, 6u);
  EXPECT_EQ(Get("S", "A", "", 1, &ret), "");
  EXPECT_EQ(ret, 0u);
  // 表示 is 95 5C 8E A6: three bytes of room keep 表 only, never a lone lead byte
  EXPECT_EQ(Get("S", "J", "", 4, &ret), SJIS("表"));
  // The return value is still size minus one, 3, although the text kept is only the two bytes of
  // one character.
  EXPECT_EQ(ret, 3u);
  EXPECT_EQ(Get("S", "Nope", "longdefault", 5, &ret), "long");
  EXPECT_EQ(ret, 4u);
  char buf[4] = "xyz";
  EXPECT_EQ(GetPrivateProfileString("S", "A", "", buf, 0, ini.c_str()), 0u);
  EXPECT_STREQ(buf, "xyz");  // nSize 0 writes nothing
}

TEST_F(Profile, ListsNamesWithWindowsTruncation) {
  // The section with an empty name and the line with nothing before its equals sign must both be
  // missing from the lists below.
  WriteBytes(os, "[Alpha]\r\nk1=1\r\n;c=2\r\nstray\r\n=nameless\r\nkey2=2\r\n[B]\r\n[]\r\n[Gamma]\r\n");
  DWORD ret = 0;
  std::string all = Raw(nullptr, nullptr, 64, &ret);
  // Each name brings its own zero, 6 + 2 + 6 = 14, which is the return value; one more zero closes
  // the list. The explicit length 15 keeps the literal from ending at its first zero.
  EXPECT_EQ(all.substr(0, ret + 1), std::string("Alpha\0B\0Gamma\0\0", 15));
  EXPECT_EQ(ret, 14u);
  struct Case {
    DWORD size;
    DWORD ret;
    std::string bytes;
  } cut[] = {
      {15, 13, std::string("Alpha\0B\0Gamma\0\0", 15)},  // an exact fit still counts as cut
      {16, 14, std::string("Alpha\0B\0Gamma\0\0", 15)},
      {9, 7, std::string("Alpha\0B\0\0", 9)},
      {4, 2, std::string("Al\0\0", 4)},
      {2, 0, std::string("\0\0", 2)},
  };
  // A cut list returns size minus two and ends in two zeros: size 9 gives 7, with Alpha and B
  // whole, and size 4 gives 2, with only "Al". Size 16 is the first to return the full 14.
  for (const Case& c : cut) {
    std::string got = Raw(nullptr, nullptr, c.size, &ret);
    EXPECT_EQ(ret, c.ret) << c.size;
    EXPECT_EQ(got.substr(0, c.bytes.size()), c.bytes) << c.size;
  }
  // keys of a section: comments and stray lines are not listed
  std::string keys = Raw("alpha", nullptr, 64, &ret);
  EXPECT_EQ(keys.substr(0, ret + 1), std::string("k1\0key2\0\0", 9));
  EXPECT_EQ(ret, 8u);
  // The section's keys follow the same rule: size 6 returns 4, which is k1, its zero and the first
  // letter of key2, then the two closing zeros.
  keys = Raw("alpha", nullptr, 6, &ret);
  EXPECT_EQ(ret, 4u);
  EXPECT_EQ(keys.substr(0, 6), std::string("k1\0k\0\0", 6));
  keys = Raw("none", nullptr, 64, &ret);
  EXPECT_EQ(ret, 0u);
  EXPECT_EQ(keys[0], '\0');
  char names[64];
  EXPECT_EQ(GetPrivateProfileSectionNames(names, sizeof names, ini.c_str()), 14u);
}

TEST_F(Profile, SectionListsKeyValueLines) {
  WriteBytes(os, "[S]\r\n a = 1 \r\n;x=y\r\nb=\"q\"\r\n[T]\r\nc=3\r\n");
  char buf[64];
  DWORD n = GetPrivateProfileSection("s", buf, sizeof buf, ini.c_str());
  // Blanks around name and value go, but the quotes stay, unlike when a single value is read. The
  // comment line is left out.
  EXPECT_EQ(std::string(buf, n + 1), std::string("a=1\0b=\"q\"\0\0", 11));
  n = GetPrivateProfileSection("S", buf, 7, ini.c_str());
  EXPECT_EQ(n, 5u);
  EXPECT_EQ(std::string(buf, 7), std::string("a=1\0b\0\0", 7));
}

TEST_F(Profile, IntegersParseAsWindows) {
  // An empty value falls back to the default 99, as a missing key does, but text without digits
  // gives 0. Digits count up to the first other character, so 12abc is 12; 0x and 0b prefixes are
  // understood, and -1 wraps to 0xFFFFFFFF.
  WriteBytes(os, "[N]\r\na=12\r\nb=-1\r\nc=0x1F\r\nd=abc\r\ne=\r\nf=12abc\r\ng= +7\r\nh=0b101\r\n");
  struct Case {
    const char* key;
    UINT want;
  } cases[] = {
      {"a", 12}, {"b", 0xFFFFFFFFu}, {"c", 31}, {"d", 0}, {"e", 99}, {"f", 12}, {"g", 7}, {"h", 5}, {"zz", 99},
  };
  for (const Case& c : cases) EXPECT_EQ(GetPrivateProfileInt("N", c.key, 99, ini.c_str()), c.want) << c.key;
}

TEST_F(Profile, FirstWriteCreatesTheFileWithCrlf) {
  EXPECT_TRUE(WritePrivateProfileString("Sec", "Key", "v1", ini.c_str()));
  EXPECT_EQ(ReadBytes(os), "[Sec]\r\nKey=v1\r\n");
  // Section and key are found without regard to case, and the spelling already in the file is
  // kept: KEY replaces the value of Key in place, and no second section appears.
  EXPECT_TRUE(WritePrivateProfileString("SEC", "Other", "v2", ini.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("sec", "KEY", "v3", ini.c_str()));
  EXPECT_TRUE(WritePrivateProfileString("Next", "k", "x", ini.c_str()));
  EXPECT_EQ(ReadBytes(os), "[Sec]\r\nKey=v3\r\nOther=v2\r\n[Next]\r\nk=x\r\n");
}

TEST_F(Profile, WritesKeepTheRestOfTheFile) {
  WriteBytes(os, "; settings\n[A]\nx=1\n\n[B]\ny = 2\n");
  EXPECT_TRUE(WritePrivateProfileString("A", "z", "3", ini.c_str()));
  // A rewrite turns every line end into CRLF. The new key goes after the section's last filled
  // line, so the blank line before [B] still separates the two.
  EXPECT_EQ(ReadBytes(os), "; settings\r\n[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny = 2\r\n");
  // rewriting the same value leaves the file alone
  EXPECT_TRUE(WritePrivateProfileString("B", "Y", "2", ini.c_str()));
  EXPECT_EQ(ReadBytes(os), "; settings\r\n[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny = 2\r\n");
  // A changed value rewrites its line as name=value: the blanks around the sign go, while the
  // file's own lower-case y stays.
  EXPECT_TRUE(WritePrivateProfileString("B", "Y", "20", ini.c_str()));
  EXPECT_EQ(ReadBytes(os), "; settings\r\n[A]\r\nx=1\r\nz=3\r\n\r\n[B]\r\ny=20\r\n");
}

TEST_F(Profile, NullValueDeletesKeyAndNullKeyDeletesSection) {
  WriteBytes(os, "[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
  EXPECT_TRUE(WritePrivateProfileString("a", "X", nullptr, ini.c_str()));
  EXPECT_EQ(ReadBytes(os), "[A]\r\ny=2\r\n[B]\r\nz=3\r\n");
  EXPECT_TRUE(WritePrivateProfileString("A", nullptr, nullptr, ini.c_str()));
  EXPECT_EQ(ReadBytes(os), "[B]\r\nz=3\r\n");
  // Deleting from a section that does not exist counts as success and changes nothing.
  EXPECT_TRUE(WritePrivateProfileString("Gone", "k", nullptr, ini.c_str()));
  EXPECT_EQ(ReadBytes(os), "[B]\r\nz=3\r\n");
  // deleting from a file that is not there makes none
  std::string other = tmp.Mod("none.ini");
  EXPECT_TRUE(WritePrivateProfileString("S", nullptr, nullptr, other.c_str()));
  EXPECT_FALSE(std::filesystem::exists(tmp.Os("none.ini")));
  EXPECT_FALSE(WritePrivateProfileString(nullptr, "k", "v", ini.c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_INVALID_PARAMETER);
}

TEST_F(Profile, ShiftJisPassesThroughByteForByte) {
  // 表 = 95 5C and ソ = 83 5C end in '\\'; ゾ = 83 5D ends in ']'
  std::string sec = std::string("vframe\\") + SJIS("表ゾ");
  std::string key = SJIS("座標ア");
  std::string val = std::string(SJIS("ソフト表")) + " [x]";
  EXPECT_TRUE(WritePrivateProfileString(sec.c_str(), key.c_str(), val.c_str(), ini.c_str()));
  EXPECT_EQ(ReadBytes(os), "[" + sec + "]\r\n" + key + "=" + val + "\r\n");
  EXPECT_EQ(Get(sec.c_str(), key.c_str(), ""), val);
  // ASCII folds, a trail byte never does: ア is 83 41, 83 61 is another character
  std::string folded = SJIS("座標");
  folded += "\x83\x61";
  EXPECT_EQ(Get(sec.c_str(), folded.c_str(), "none"), "none");
  std::string upperSec = std::string("VFRAME\\") + SJIS("表ゾ");
  EXPECT_EQ(Get(upperSec.c_str(), key.c_str(), ""), val);
}

TEST_F(Profile, SectionWriteReplacesTheBody) {
  WriteBytes(os, "[A]\r\nold=1\r\n;note\r\n\r\n[B]\r\nb=2\r\n");
  // The literal's own final zero follows the written one and forms the double zero that ends the
  // list. The entry without an equals sign is dropped, and the blanks around the first one are
  // trimmed.
  const char list[] = "n1 = v1\0junk\0n2=v2\0";
  EXPECT_TRUE(WritePrivateProfileSection("a", list, ini.c_str()));
  // The old body goes, comment included, but the blank line before [B] survives.
  EXPECT_EQ(ReadBytes(os), "[A]\r\nn1=v1\r\nn2=v2\r\n\r\n[B]\r\nb=2\r\n");
  EXPECT_TRUE(WritePrivateProfileSection("C", "c=3\0", ini.c_str()));
  // A null list removes the section with its header, leaving [C], which had been added after it.
  EXPECT_TRUE(WritePrivateProfileSection("B", nullptr, ini.c_str()));
  EXPECT_EQ(ReadBytes(os), "[A]\r\nn1=v1\r\nn2=v2\r\n\r\n[C]\r\nc=3\r\n");
}

TEST_F(Profile, LineBreaksInAValueCannotAddKeys) {
  // The value is cut at its first line break; written whole, it would have opened a new section in
  // the file.
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "v\r\n[Evil]\r\nx=1", ini.c_str()));
  EXPECT_EQ(ReadBytes(os), "[S]\r\nk=v\r\n");
}

TEST_F(Profile, AFailedWriteLeavesTheOldFile) {
  const std::string old = "[A]\r\nx=1\r\ny=2\r\nz=3\r\n";
  WriteBytes(os, old);
  svy::SetAtomicWriteFailure(3);  // the third line of the rewrite fails
  EXPECT_FALSE(WritePrivateProfileString("A", "y", "changed", ini.c_str()));
  // Switched off before the error is checked, so this hook must leave the last error as it was. It
  // also has to be off for the retry at the end to succeed.
  svy::SetAtomicWriteFailure(0);
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_WRITE_FAULT);
  EXPECT_EQ(ReadBytes(os), old);
  EXPECT_EQ(svytest::CountEntries(tmp.Os()), 1);  // no temporary file left behind
  EXPECT_TRUE(WritePrivateProfileString("A", "y", "changed", ini.c_str()));
  EXPECT_EQ(Get("A", "y", ""), "changed");
}

TEST_F(Profile, SeveralKeysInOneRewriteGiveTheBytesOfSingleWrites) {
  // The keys mix other-case names, a name with blanks around it and a value with a line break, so
  // the batch call has to match, trim and cut just as single writes do.
  const svy::ProfileKeys keys = {{"b", "2"}, {"New", "x y"}, {"A", "1"}, {" c ", "3\r\nd=4"}};
  // The starts cover an empty file, a section that already holds two of the keys in other case,
  // and a file where the section still has to be added.
  for (const char* start : {"", "; top\n[S]\na=0\nB=2\n\n[T]\nb=9\n", "[T]\nq=1\n"}) {
    WriteBytes(os, start);
    for (const auto& [k, v] : keys) ASSERT_TRUE(WritePrivateProfileString("S", k.c_str(), v.c_str(), ini.c_str()));
    const std::string single = ReadBytes(os);
    // Puts the starting bytes back, so the batch write does not build on the result of the single
    // ones.
    WriteBytes(os, start);
    ASSERT_TRUE(svy::WritePrivateProfileKeys("S", keys, ini.c_str()));
    EXPECT_EQ(ReadBytes(os), single) << start;
  }
  // all or nothing
  const std::string old = ReadBytes(os);
  // Failing on the second line means the rewrite has already begun, so the check shows that a
  // partly written result never replaces the file.
  svy::SetAtomicWriteFailure(2);
  EXPECT_FALSE(svy::WritePrivateProfileKeys("S", {{"a", "new"}, {"zz", "new"}}, ini.c_str()));
  svy::SetAtomicWriteFailure(0);
  EXPECT_EQ(ReadBytes(os), old);
}

TEST_F(Profile, MissingFolderFailsWithPathNotFound) {
  // A write creates the file when needed but not the folders above it.
  std::string inMissing = tmp.Mod("no\\such\\f.ini");
  EXPECT_FALSE(WritePrivateProfileString("A", "k", "v", inMissing.c_str()));
  EXPECT_EQ(GetLastError(), (DWORD)ERROR_PATH_NOT_FOUND);
}

TEST_F(Profile, BareFileNameLivesInTheSettingsFolder) {
  // A name without a folder resolves to settings below the temporary folder. The test makes that
  // folder first, since a write into a missing one fails.
  std::filesystem::create_directories(tmp.Os("settings"));
  EXPECT_TRUE(WritePrivateProfileString("A", "k", "v", "bare.ini"));
  EXPECT_EQ(ReadBytes(tmp.Os("settings/bare.ini")), "[A]\r\nk=v\r\n");
}

}  // namespace
