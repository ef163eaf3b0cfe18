/*
 * Exercises the registry calls and the settings store built over them, both backed by one text
 * file, settings/registry.dat, in the fixture's temporary folder. Values are written through one
 * handle and read back through a fresh one, and two tests look at the file directly to fix its
 * format. Names match without regard to case but keep their first spelling. Sizes, error codes and
 * untouched buffers are checked closely, since callers depend on them to size their reads.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/win32/Win32TestUtil.h"
#include "win32/Mbcs.h"
#include "mfc/CSettingsStore.h"
#include "win32/Registry.h"

namespace {

class Registry : public ::testing::Test {
 protected:
  // A new folder for each test means the registry starts empty each time, which the checks for
  // newly created and missing keys rely on.
  svytest::TempFolder tmp;
};

TEST_F(Registry, ValuesOfEveryKindSurviveInTheSettingsFile) {
  HKEY key = nullptr;
  DWORD disp = 0;
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Trelk\\PELORIN2", 0, nullptr, REG_OPTION_NON_VOLATILE,
                           KEY_READ | KEY_WRITE, nullptr, &key, &disp),
            ERROR_SUCCESS);
  EXPECT_EQ(disp, (DWORD)REG_CREATED_NEW_KEY);
  DWORD five = 5;
  std::string name = SJIS("文書管理");  // 文 ends in no 0x5C, 管 neither; 表 would
  // The terminator is part of the stored data: eight bytes of text and one zero. The query below
  // must return the same nine bytes.
  std::string sz = name + '\0';
  // The literal's own final zero is the second one that ends the list, so sizeof, 9, covers the
  // whole value.
  const char multi[] = "one\0two\0";
  // Zero, 0x5C, CR and LF are bytes that would break a line of a text file if they were stored
  // raw.
  const BYTE bin[] = {0x00, 0xFF, 0x5C, 0x0D, 0x0A};
  ASSERT_EQ(RegSetValueEx(key, "reg_AppPreOpenDocNo", 0, REG_DWORD, (const BYTE*)&five, 4), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, "WindowName", 0, REG_SZ, (const BYTE*)sz.data(), (DWORD)sz.size()), ERROR_SUCCESS);
  ASSERT_EQ(RegSetValueEx(key, "List", 0, REG_MULTI_SZ, (const BYTE*)multi, sizeof multi), ERROR_SUCCESS);
  // A value name may contain a backslash; only in key paths does it separate levels.
  ASSERT_EQ(RegSetValueEx(key, SJIS("表\\データ"), 0, REG_BINARY, bin, sizeof bin), ERROR_SUCCESS);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);

  // a fresh open reads everything back from the file
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "software\\TRELK\\pelorin2", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD type = 0, v = 0, size = sizeof v;
  EXPECT_EQ(RegQueryValueEx(key, "REG_APPPREOPENDOCNO", nullptr, &type, (BYTE*)&v, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_DWORD);
  EXPECT_EQ(v, 5u);
  char buf[64];
  size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(key, "WindowName", nullptr, &type, (BYTE*)buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_SZ);
  EXPECT_EQ(std::string(buf, size), sz);
  size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(key, "List", nullptr, &type, (BYTE*)buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_MULTI_SZ);
  EXPECT_EQ(std::string(buf, size), std::string(multi, sizeof multi));
  size = sizeof buf;
  EXPECT_EQ(RegQueryValueEx(key, SJIS("表\\データ"), nullptr, &type, (BYTE*)buf, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, (DWORD)REG_BINARY);
  EXPECT_EQ(std::string(buf, size), std::string((const char*)bin, sizeof bin));
  // a key opened for reading cannot be written
  EXPECT_EQ(RegSetValueEx(key, "x", 0, REG_DWORD, (const BYTE*)&v, 4), ERROR_ACCESS_DENIED);
  EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // A closed handle is no longer known, so closing it twice is reported and not ignored.
  EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);

  // Creating a key that exists simply opens it, and the disposition tells the two cases apart.
  EXPECT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Trelk\\PELORIN2", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           &disp),
            ERROR_SUCCESS);
  EXPECT_EQ(disp, (DWORD)REG_OPENED_EXISTING_KEY);
  RegCloseKey(key);
}

TEST_F(Registry, QueryTellsTheSizeFirst) {
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, "Software\\Svy", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  const char text[] = "0123456789";
  // A null name and an empty one both mean the key's default value.
  ASSERT_EQ(RegSetValueEx(key, nullptr, 0, REG_SZ, (const BYTE*)text, sizeof text), ERROR_SUCCESS);
  DWORD size = 0, type = 0;
  EXPECT_EQ(RegQueryValueEx(key, "", nullptr, &type, nullptr, &size), ERROR_SUCCESS);  // default value
  EXPECT_EQ(size, 11u);
  char small[4] = {'#', '#', '#', '#'};
  size = sizeof small;
  EXPECT_EQ(RegQueryValueEx(key, nullptr, nullptr, &type, (BYTE*)small, &size), ERROR_MORE_DATA);
  // On a short buffer the size becomes the number of bytes needed, ten digits plus the terminator,
  // and the buffer is not partly filled.
  EXPECT_EQ(size, 11u);
  EXPECT_EQ(small[0], '#');
  char big[11];
  // Size still holds 11 from the failed call, which is exactly the capacity of this buffer.
  // Without that, it would have to be set again here.
  EXPECT_EQ(RegQueryValueEx(key, nullptr, nullptr, &type, (BYTE*)big, &size), ERROR_SUCCESS);
  EXPECT_STREQ(big, text);
  EXPECT_EQ(RegQueryValueEx(key, "absent", nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  // Asking for data without giving a capacity is refused.
  EXPECT_EQ(RegQueryValueEx(key, nullptr, nullptr, &type, (BYTE*)big, nullptr), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(RegDeleteValue(key, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValue(key, nullptr), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegQueryValueEx(key, nullptr, nullptr, &type, nullptr, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(Registry, MissingKeysAndRootsKeptApart) {
  HKEY key = nullptr;
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Nobody", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Only", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // The same path under the other root is a different key.
  EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, "Software\\Only", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  // a sub-key opened through a parent handle
  HKEY parent = nullptr, child = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &parent), ERROR_SUCCESS);
  EXPECT_EQ(RegOpenKeyEx(parent, "only", 0, KEY_READ, &child), ERROR_SUCCESS);
  RegCloseKey(child);
  RegCloseKey(parent);
  EXPECT_EQ(RegOpenKeyEx(HKEY_CLASSES_ROOT, "x", 0, KEY_READ, &key), ERROR_INVALID_HANDLE);
}

TEST_F(Registry, DamagedLinesAreSkipped) {
  std::filesystem::create_directories(tmp.Os("settings"));
  // After the header line, a key stands in brackets and a value is type:name=hex bytes, lowest
  // byte first, so type 4 with 07000000 is a DWORD of 7. The other lines are damaged in turn: an
  // odd number of hex digits, no structure at all, a type that is no number and a bad escape in a
  // name.
  svytest::WriteBytes(tmp.Os("settings/registry.dat"),
                      "SVYREG 1\r\n[HKEY_CURRENT_USER\\S]\r\n4:good=07000000\r\n4:odd=070\r\nnonsense\r\n"
                      "x:bad=00\r\n1:bad%zz=00\r\n");
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "S", 0, KEY_READ, &key), ERROR_SUCCESS);
  DWORD v = 0, size = 4;
  EXPECT_EQ(RegQueryValueEx(key, "good", nullptr, nullptr, (BYTE*)&v, &size), ERROR_SUCCESS);
  EXPECT_EQ(v, 7u);
  EXPECT_EQ(RegQueryValueEx(key, "odd", nullptr, nullptr, (BYTE*)&v, &size), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
}

TEST_F(Registry, SubKeysAndValuesAreWalkedInNameOrder) {
  HKEY key = nullptr;
  // Created out of order to show the sorting. Creating c\deep also makes c, and only c is listed
  // below, as the walk covers one level. Case is ignored, so A comes before b, and the Japanese
  // name sorts last because its lead byte lies above ASCII.
  for (const char* sub : {"Layout\\b", "Layout\\A", "Layout\\c\\deep", SJIS("Layout\\表")}) {
    ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, sub, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Layout", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  DWORD one = 1;
  for (const char* v : {"zeta", "Alpha", "mid"}) RegSetValueEx(key, v, 0, REG_DWORD, (const BYTE*)&one, 4);
  std::vector<std::string> subs, values;
  char name[64];
  DWORD i = 0, cch = sizeof name;
  LONG r;
  // The call replaces cch with the length of the name, so the capacity has to be set again before
  // each step.
  while ((r = RegEnumKeyEx(key, i++, name, &(cch = sizeof name), nullptr, nullptr, nullptr, nullptr)) ==
         ERROR_SUCCESS) {
    EXPECT_EQ(cch, strlen(name));
    subs.push_back(name);
  }
  EXPECT_EQ(r, ERROR_NO_MORE_ITEMS);
  std::vector<std::string> wantSubs = {"A", "b", "c", SJIS("表")};
  EXPECT_EQ(subs, wantSubs);
  DWORD type = 0, v = 0, size = 4;
  for (i = 0;
       (r = RegEnumValue(key, i, name, &(cch = sizeof name), nullptr, &type, (BYTE*)&v, &(size = 4))) == ERROR_SUCCESS;
       ++i)
    values.push_back(name);
  EXPECT_EQ(r, ERROR_NO_MORE_ITEMS);
  EXPECT_EQ(values, (std::vector<std::string>{"Alpha", "mid", "zeta"}));
  // a name buffer too small is told the size it needs and left alone
  char small[2] = {'x', 0};
  cch = sizeof small;
  EXPECT_EQ(RegEnumValue(key, 0, small, &cch, nullptr, nullptr, nullptr, nullptr), ERROR_MORE_DATA);
  // A failed call reports the room needed with the terminator, 6 for Alpha, whereas a successful
  // one reports the length without it.
  EXPECT_EQ(cch, 6u);
  EXPECT_EQ(small[0], 'x');
  RegCloseKey(key);
}

TEST_F(Registry, AKeyWithSubKeysIsNotDeleted) {
  HKEY key = nullptr;
  ASSERT_EQ(
      RegCreateKeyEx(HKEY_CURRENT_USER, "Del\\Parent\\Child", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
      ERROR_SUCCESS);
  RegCloseKey(key);
  ASSERT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Del", 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(key, "Parent"), ERROR_ACCESS_DENIED);
  // Children have to go first; once Child is gone, the same delete of Parent succeeds.
  EXPECT_EQ(RegDeleteKey(key, "Parent\\Child"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteKey(key, "Parent\\Child"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(RegDeleteKey(key, "PARENT"), ERROR_SUCCESS);
  // No sub-keys are left by now, so this refusal is not about children: an empty name does not
  // delete the open key itself.
  EXPECT_EQ(RegDeleteKey(key, ""), ERROR_ACCESS_DENIED);
  HKEY gone = nullptr;
  EXPECT_EQ(RegOpenKeyEx(key, "Parent", 0, KEY_READ, &gone), ERROR_FILE_NOT_FOUND);
  RegCloseKey(key);
  // the settings store deletes a whole tree
  ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Software\\Trelk\\T\\a\\b", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                           nullptr),
            ERROR_SUCCESS);
  RegCloseKey(key);
  // The second argument makes the store read-only, as the refused delete further down shows.
  CSettingsStore store(FALSE, FALSE);
  EXPECT_TRUE(store.DeleteKey("Software\\Trelk\\T"));
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, "Software\\Trelk\\T", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
  CSettingsStore readOnly(FALSE, TRUE);
  EXPECT_FALSE(readOnly.DeleteKey("Software\\Trelk"));
}

TEST_F(Registry, TheSettingsStoreKeepsNumbersTextsAndByteBlocks) {
  // the hidden-category block of the category menu bar: format 0, a count, archive strings
  std::string block = std::string("\0\0\0\0\x02\0\0\0", 8) + "\x03" + "ABC" + "\x04" + SJIS("測量");
  {
    // The holder owns the store, so the reference must not outlive it. The scope ends the writing
    // store before a second one reads the values back.
    CSettingsStoreSP sp;
    CSettingsStore& store = sp.Create(FALSE, FALSE);
    ASSERT_TRUE(store.CreateKey("Workspace\\Bar"));
    ASSERT_TRUE(store.Write("MenuSw", (const BYTE*)block.data(), (UINT)block.size()));
    ASSERT_TRUE(store.Write("Version", 1));
    ASSERT_TRUE(store.Write("Name", SJIS("測量メニュー")));
    ASSERT_TRUE(store.Write("Gone", 5));
    ASSERT_TRUE(store.DeleteValue("Gone"));
  }
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, TRUE);
  EXPECT_FALSE(store.CreateKey("Workspace\\Other"));  // read-only
  ASSERT_TRUE(store.Open("workspace\\bar"));
  BYTE* data = nullptr;
  UINT n = 0;
  ASSERT_TRUE(store.Read("MenuSw", &data, &n));
  EXPECT_EQ(std::string((const char*)data, n), block);
  // Read allocates the array and leaves it to the caller to free.
  delete[] data;
  int version = 0;
  EXPECT_TRUE(store.Read("Version", version));
  EXPECT_EQ(version, 1);
  CString name;
  EXPECT_TRUE(store.Read("Name", name));
  EXPECT_EQ(std::string(name), SJIS("測量メニュー"));
  EXPECT_FALSE(store.Read("Gone", version));
  EXPECT_FALSE(store.Read("Name", version));  // a text is not a number
  // A failed read leaves the variable as it was, so a caller can preset a default.
  EXPECT_EQ(version, 1);
  EXPECT_FALSE(store.Write("Version", 2));
  // under the application's own key
  HKEY key = nullptr;
  std::string full = std::string(CSettingsStore::FullPath("Workspace\\Bar"));
  // The prefix is 15 characters long, counting both backslashes.
  EXPECT_EQ(full.substr(0, 15), "Software\\Trelk\\");
  EXPECT_EQ(RegOpenKeyEx(HKEY_CURRENT_USER, full.c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
  RegCloseKey(key);
}

TEST_F(Registry, ABatchWritesTheFileOnceAtItsEnd) {
  std::string file = tmp.Os("settings/registry.dat");
  HKEY key = nullptr;
  DWORD v = 3, size = 4;
  {
    // Batches nest, and only the outermost one writes: leaving the inner scope must not touch the
    // file.
    svy::RegistryBatch outer;
    {
      svy::RegistryBatch inner;
      ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, "Batch", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr),
                ERROR_SUCCESS);
      ASSERT_EQ(RegSetValueEx(key, "v", 0, REG_DWORD, (const BYTE*)&v, 4), ERROR_SUCCESS);
    }
    EXPECT_FALSE(std::filesystem::exists(file));  // the inner end writes nothing
    v = 0;
    EXPECT_EQ(RegQueryValueEx(key, "v", nullptr, nullptr, (BYTE*)&v, &size), ERROR_SUCCESS);  // but reads see it
    EXPECT_EQ(v, 3u);
    // Commit writes at once, while the batch is still in scope, and returns the result of the
    // write.
    EXPECT_EQ(outer.Commit(), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::exists(file));
  }
  EXPECT_NE(svytest::ReadBytes(file).find("[HKEY_CURRENT_USER\\Batch]\r\n4:v=03000000\r\n"), std::string::npos);
  RegCloseKey(key);
}

}  // namespace
