/*
 * Opens the numbered code tables through a loader and checks what they return for codes, names and
 * display texts. A loader finds the table's text, has a table object parse it and lends that
 * object out through DBPtr() until its last opening is closed. The tests cover the shipped tables,
 * those keyed by a parent code, malformed text given straight to a table object, and the order in
 * which user, product and shipped copies are tried. That last part depends on the SVY_PRODUCT_ROOT
 * environment variable, which the test sets and removes again.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "suite/CUDB00101.h"
#include "suite/CUDB00113.h"
#include "suite/CUDB00115.h"
#include "suite/SysDBLoader.h"
#include "win32/Mbcs.h"

namespace {

// The tables hold their text in code page 932, while the expected strings in this file are UTF-8.
std::string U8(const CString& s) { return svy::Cp932ToUtf8(s.str()); }

TEST(SysDB, ShippedKindTablesOpen) {
  CSysDBLoader ten, gen;
  ASSERT_TRUE(ten.Open(101, 1));
  ASSERT_TRUE(gen.Open(102, 1));
  ASSERT_NE(dynamic_cast<CUDB00101*>(ten.DBPtr()), nullptr);
  EXPECT_EQ(U8(ten.DBPtr()->GetTitle()), "点種別");
  std::vector<DWORD> codes;
  // GetCodeArray returns the number of codes as well as filling the array.
  ASSERT_GT(ten.DBPtr()->GetCodeArray(codes), 10);
  EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
  EXPECT_EQ(codes.front(), 1u);
  CString name;
  ASSERT_TRUE(ten.DBPtr()->GetName(9, name));
  EXPECT_EQ(U8(name), "境界点");
  EXPECT_EQ(U8(ten.DBPtr()->GetDispString(8)), "引照点");
  EXPECT_EQ(U8(ten.DBPtr()->GetDispString(16)), "交点（IP）") << "a display text of its own";
  // Code 0 is no valid code; the malformed cases below refuse it in a table too. An unknown code
  // gives an empty display text and no error.
  EXPECT_FALSE(ten.DBPtr()->GetName(0, name));
  EXPECT_TRUE(ten.DBPtr()->GetDispString(5000).IsEmpty());
  EXPECT_EQ(U8(gen.DBPtr()->GetDispString(1)), "コンクリート杭");
  ten.Close();
  EXPECT_EQ(ten.DBPtr(), nullptr);
}

TEST(SysDB, ParcelListTablesOpenByTheirNumbers) {
  struct Case {
    DWORD no;
    DWORD code;
    const char* disp;
  } cases[] = {
      {18088037, 1, "民有地"},   {35913834, 3, "宅地"},       {35913842, 1, "山田　太郎"},
      {35913833, 5, "大字東山"}, {35913839, 1, "東京法務局"},
  };
  for (const Case& c : cases) {
    CSysDBLoader l;
    // The second argument is the user flag taken from the number itself, so it is non-zero just
    // for numbers that carry that bit.
    ASSERT_TRUE(l.Open(c.no, c.no & SYSDB_USERFLAG)) << c.no;
    EXPECT_EQ(U8(l.DBPtr()->GetDispString(c.code)), c.disp) << c.no;
  }
  CSysDBLoader none;
  EXPECT_FALSE(none.Open(424242, 0));
  EXPECT_EQ(none.DBPtr(), nullptr);
}

TEST(SysDB, SubDistrictsBelongToTheirDistrict) {
  CSysDBLoader l;
  ASSERT_TRUE(l.Open(35913841, SYSDB_USERFLAG));
  auto* aza = dynamic_cast<CUDB00113*>(l.DBPtr());
  ASSERT_NE(aza, nullptr);
  std::vector<DWORD> codes;
  EXPECT_EQ(aza->GetCodeArray(codes), 0) << "no district chosen";
  // Codes are unique within a parent and not across the table: code 2 has one text under parent 5
  // and another under parent 1. A parent must be chosen before the lookups that take a code alone.
  aza->SetOyaCode(5);
  ASSERT_EQ(aza->GetCodeArray(codes), 3);
  CDWordArray arr;
  ASSERT_EQ(aza->GetCodeArray(arr), 3) << "the class library's array too";
  EXPECT_EQ(arr[2], 3u);
  EXPECT_EQ(U8(aza->GetDispString(2)), "向田");
  aza->SetOyaCode(1);
  EXPECT_EQ(U8(aza->GetDispString(2)), "二丁目");
  // At takes the parent first and then the code, and does not depend on the chosen parent, which
  // is 1 at this point.
  ASSERT_NE(aza->At(2, 1), nullptr);
  EXPECT_EQ(U8(aza->At(2, 1)->disp), "北原");
  EXPECT_EQ(aza->At(2, 9), nullptr);
  EXPECT_EQ(aza->At(99, 1), nullptr);
  // The parent goes into the upper 16 bits and the code into the lower. Higher bits are cut off:
  // 0x12345 keeps 2345 and 0x6789A keeps 789A.
  EXPECT_EQ(U113CODEMIX(5, 2), 0x00050002u);
  EXPECT_EQ(U113CODEMIX(0x12345, 0x6789A), 0x2345789Au) << "16 bits each";
}

TEST(SysDB, OwnerAddressesByOwner) {
  CSysDBLoader l;
  ASSERT_TRUE(l.Open(35913843, SYSDB_USERFLAG));
  auto* adr = dynamic_cast<CUDB00115*>(l.DBPtr());
  ASSERT_NE(adr, nullptr);
  EXPECT_EQ(U8(adr->GetDispString(2, 3)), "東京都千代田区丸の内一丁目１番１号");
  // An address that is not there gives four dashes, not an empty text.
  EXPECT_EQ(U8(adr->GetDispString(2, 1)), "----");
  EXPECT_EQ(U8(adr->GetDispString(1, 99)), "----");
}

TEST(SysDB, MalformedTablesAreRefusedWhole) {
  // A good header for table 101, so that in the cases built on it the row is what is wrong.
  const std::string head = "SYSDB\t101\tT\r\n";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"no header", "1\tA\r\n"},
      {"wrong number", "SYSDB\t102\tT\r\n1\tA\r\n"},
      {"empty", ""},
      {"code 0", head + "0\tA\r\n"},
      {"code too big", head + "65536\tA\r\n"},
      {"code not decimal", head + "1a\tA\r\n"},
      {"duplicate", head + "1\tA\r\n1\tB\r\n"},
      {"no name", head + "1\t\r\n"},
      {"too many fields", head + "1\tA\tB\tC\r\n"},
      {"one field", head + "1\r\n"},
      {"broken double-byte", head + "1\tA\x82\r\n"},
      {"control byte", head + "1\tA\x01\r\n"},
      {"name too long", head + "1\t" + std::string(256, 'x') + "\r\n"},
  };
  for (const Case& c : cases) {
    CUDB00101 t;
    std::string why;
    EXPECT_FALSE(t.LoadText(101, c.text, why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
    // Nothing of a refused table is kept. The duplicate case starts with a good row, and even that
    // one must not remain.
    EXPECT_EQ(t.GetCount(), 0) << c.what;
  }
  CUDB00101 t;
  std::string why;
  // A line that starts with a semicolon and an empty line are passed over. The third field is the
  // display text, so code 1 shows "AA" and not its name "A".
  ASSERT_TRUE(t.LoadText(101, "; note\nSYSDB\t101\tT\n\n2\tB\n1\tA\tAA\n", why)) << why;
  std::vector<DWORD> codes;
  t.GetCodeArray(codes);
  EXPECT_EQ(codes, (std::vector<DWORD>{1, 2})) << "LF lines, codes sorted";
  EXPECT_EQ(t.GetDispString(1).str(), "AA");
  CUDB00113 k;
  EXPECT_FALSE(k.LoadText(101, head + "1\tA\r\n", why)) << "a keyed table needs its parent";
  // Keyed rows are unique by both numbers together: 1,1 and 2,1 may stand side by side, while 1,1
  // twice is a duplicate.
  EXPECT_TRUE(k.LoadText(101, head + "1\t1\tA\r\n2\t1\tB\r\n", why)) << why;
  EXPECT_FALSE(k.LoadText(101, head + "1\t1\tA\r\n1\t1\tB\r\n", why));
}

TEST(SysDB, ProductAndUserCopiesComeFirst) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "sysdbXXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer.
  fs::path root = mkdtemp(tmpl.data());
  fs::create_directories(root / "SysDB");
  fs::create_directories(root / "UserData" / "SysDB");
  // The two copies of table 102 differ in their text, which tells the test which one was opened.
  std::ofstream(root / "SysDB" / "102.txt", std::ios::binary) << "SYSDB\t102\tP\r\n1\tproduct\r\n";
  std::ofstream(root / "UserData" / "SysDB" / "102.txt", std::ios::binary) << "SYSDB\t102\tU\r\n1\tuser\r\n";
  setenv("SVY_PRODUCT_ROOT", root.c_str(), 1);
  CSysDBLoader l;
  ASSERT_TRUE(l.Open(102, 1));
  EXPECT_EQ(l.DBPtr()->GetDispString(1).str(), "user");
  // The same loader moves from the user's copy to the product's when the flag changes, although it
  // was not closed in between.
  ASSERT_TRUE(l.Open(102, 0));
  EXPECT_EQ(l.DBPtr()->GetDispString(1).str(), "product");
  ASSERT_TRUE(l.Open(101, 1)) << "the shipped table when the product has none";
  // a damaged copy is not passed over for an older one: the open fails
  std::ofstream(root / "UserData" / "SysDB" / "102.txt", std::ios::binary) << "garbage";
  // Falling back to the product's copy would hide the damage and quietly show other data.
  EXPECT_FALSE(l.Open(102, 1));
  unsetenv("SVY_PRODUCT_ROOT");
  fs::remove_all(root);
}

}  // namespace

namespace {

// Openings of the same table are counted, and the table object lives until the count returns to 0.
// Pointers taken from DBPtr() are valid no longer than that.
TEST(SysDB, ALoaderKeepsItsTableUntilItsLastOpeningCloses) {
  CSysDBLoader shared;
  ASSERT_TRUE(shared.Open(101, 1));
  SysDBBase* table = shared.DBPtr();
  ASSERT_TRUE(shared.Open(101, 1));
  EXPECT_EQ(shared.DBPtr(), table) << "opened again: the same table";
  EXPECT_EQ(shared.GetOpenCount(), 2);
  shared.Close();
  EXPECT_EQ(shared.DBPtr(), table) << "one opening still holds it";
  shared.Close();
  EXPECT_EQ(shared.DBPtr(), nullptr);
  // The surplus close must leave the count at 0; a count of -1 would make the next opening look
  // like none.
  shared.Close();  // more closes than openings
  EXPECT_EQ(shared.GetOpenCount(), 0);
  EXPECT_FALSE(shared.Open(424242, 0));
  EXPECT_EQ(shared.GetOpenCount(), 0) << "a failed opening is not counted";
}

}  // namespace
