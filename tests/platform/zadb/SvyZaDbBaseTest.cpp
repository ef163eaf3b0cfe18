/*
 * Checks how typed point input is accepted, split and refused, without opening a database.
 * CheckInputNoName judges the text and shows a message box for a refusal; SplitInputNoName reaches
 * the same verdict silently and hands out address, number and name. IsAddr reads the form with a
 * leading # and MakeReportName brings names into their report spelling. The boxes land in one
 * shared log that Told empties, so each case must collect its own before the next one runs.
 */
#include "zadb/SvyZaDbBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "win32/Mbcs.h"
#include "win32/Responder.h"
#include "zadb/SvyZaDbDef.h"

namespace {

// The message boxes shown since the last call.
std::vector<svy::UiShown> Told() {
  // The log is copied before it is cleared, so a box is counted once and not again in the next
  // case.
  std::vector<svy::UiShown> shown = svy::ShownLog();
  svy::ClearShownLog();
  return shown;
}

class ZaInputTest : public ::testing::Test {
 protected:
  void SetUp() override { svy::ClearShownLog(); }
};

// SVYZA_NOADDR and number 0 stand for parts the text did not give. The mode decides how digits are
// read: "12" is a number in modes 1 and 3 but a name in mode 2.
struct Accepted {
  WORD mode;
  const char* text;
  DWORD addr, no;
  const char* name;
};

TEST_F(ZaInputTest, AcceptedInputSplitsIntoAddressNumberAndName) {
  const Accepted cases[] = {
      {1, "12", SVYZA_NOADDR, 12, ""},
      {1, SJIS("１２"), SVYZA_NOADDR, 12, ""},  // typed with the input method on
      {1, " 7\t", SVYZA_NOADDR, 7, ""},
      {1, "2147483647", SVYZA_NOADDR, 2147483647, ""},
      {1, "#5", 5, 0, ""},
      {2, "T-1", SVYZA_NOADDR, 0, "T-1"},
      {2, "12", SVYZA_NOADDR, 0, "12"},  // a name of digits
      {2, SJIS("　引1　"), SVYZA_NOADDR, 0, SJIS("引1")},
      {2, SJIS("表"), SVYZA_NOADDR, 0, SJIS("表")},  // trail byte 0x5C is no sign
      {2, "#4294967294", 4294967294u, 0, ""},
      {3, "12", SVYZA_NOADDR, 12, ""},
      {3, "12:T-1", SVYZA_NOADDR, 12, "T-1"},
      {3, "12(T-1)", SVYZA_NOADDR, 12, "T-1"},
      {3, "12: K-5 ", SVYZA_NOADDR, 12, "K-5"},
      {3, "12:", SVYZA_NOADDR, 12, ""},
      {3, "12A", SVYZA_NOADDR, 0, "12A"},
      {3, "T-1", SVYZA_NOADDR, 0, "T-1"},
      {3, SJIS("境界1"), SVYZA_NOADDR, 0, SJIS("境界1")},
      {0, "12:T-1", SVYZA_NOADDR, 12, "T-1"},  // mode 0 reads as mode 3
      {3, "", SVYZA_NOADDR, 0, ""},
      {3, "   ", SVYZA_NOADDR, 0, ""},
  };
  for (const Accepted& c : cases) {
    EXPECT_TRUE(SvyZaDbBase::CheckInputNoName(c.mode, c.text, nullptr)) << c.mode << " " << c.text;
    // The outputs start with values that no case expects together, so a part the text does not
    // give must still be overwritten.
    DWORD addr = 0, no = 99;
    CString name("old");
    ASSERT_TRUE(SvyZaDbBase::SplitInputNoName(c.mode, c.text, addr, no, name)) << c.text;
    EXPECT_EQ(addr, c.addr) << c.text;
    EXPECT_EQ(no, c.no) << c.text;
    EXPECT_EQ(name.str(), std::string(c.name)) << c.text;
  }
  EXPECT_TRUE(Told().empty());
}

struct Refused {
  WORD mode;
  // The text holding \x01 is written as two literals because a hex escape takes in every hex digit
  // that follows: "\x01B" would be the single character 0x1B. The name from A to Q has 17 bytes,
  // one over the limit of 16.
  std::string text;
  const char* message;
};

TEST_F(ZaInputTest, RefusedInputIsToldInTheSystemsWords) {
  const Refused cases[] = {
      {1, "T-1", SJIS("点Noは数字で入力してください。")},
      {1, "12a", SJIS("点Noは数字で入力してください。")},
      {1, "-3", SJIS("点Noは数字で入力してください。")},
      {1, "0", SJIS("点Noに 0 は許されません。")},
      {1, "2147483648", SJIS("点Noが大きすぎます。")},
      {1, "99999999999999999999999", SJIS("点Noが大きすぎます。")},
      {2, "A#1", SJIS("点名に#は使用できません")},
      {2, "ABCDEFGHIJKLMNOPQ", SJIS("点名は16バイト以内で入力してください。")},
      {2,
       std::string("A\x01"
                   "B"),
       SJIS("点名に使用できない文字が含まれています。")},
      {2, std::string("A\x82"), SJIS("点名に使用できない文字が含まれています。")},
      {2, std::string("A\xFF"), SJIS("点名に使用できない文字が含まれています。")},
      {3, "12(T-1", SJIS("点No名称の書式が正しくありません。")},
      {3, "0:T-1", SJIS("点Noに 0 は許されません。")},
      {3, "12:A#", SJIS("点名に#は使用できません")},
      {3, "#0", SJIS("座標アドレスの書式が正しくありません。")},
      {3, "#", SJIS("座標アドレスの書式が正しくありません。")},
      {2, "#12x", SJIS("座標アドレスの書式が正しくありません。")},
      {1, "#4294967295", SJIS("座標アドレスの書式が正しくありません。")},
  };
  for (const Refused& c : cases) {
    EXPECT_FALSE(SvyZaDbBase::CheckInputNoName(c.mode, c.text.c_str(), nullptr)) << c.text;
    // Collecting the box here also empties the log, which the check for a silent split at the end
    // of the loop depends on.
    std::vector<svy::UiShown> told = Told();
    ASSERT_EQ(told.size(), 1u) << c.text;
    EXPECT_EQ(told[0].kind, svy::UiShown::MessageBox);
    // Both sides are converted to UTF-8 so that a mismatch prints readable text.
    EXPECT_EQ(svy::Cp932ToUtf8(told[0].text), svy::Cp932ToUtf8(c.message)) << c.text;
    EXPECT_EQ(told[0].type, (UINT)(MB_OK | MB_ICONEXCLAMATION));
    EXPECT_EQ(told[0].caption, std::string(SJIS("エラー"))) << "no caption of our own";
    DWORD addr = 0, no = 0;
    CString name;
    EXPECT_FALSE(SvyZaDbBase::SplitInputNoName(c.mode, c.text.c_str(), addr, no, name)) << c.text;
    // A refused split still sets its outputs to "nothing given", so addr changes from 0 to
    // SVYZA_NOADDR.
    EXPECT_EQ(addr, SVYZA_NOADDR);
    EXPECT_EQ(no, 0u);
    EXPECT_TRUE(Told().empty()) << "splitting tells nobody";
  }
}

// The form is strict: # and then digits alone, with no spaces or sign. Leading zeros are fine, so
// "#0012" is 12, and the value must lie between 1 and 4294967294.
TEST(ZaInput, AddressForm) {
  struct Case {
    const char* text;
    BOOL ok;
    DWORD addr;
  } cases[] = {
      {"#1", TRUE, 1},   {"#0012", TRUE, 12},       {"#4294967294", TRUE, 4294967294u},
      {"#0", FALSE, 0},  {"#4294967295", FALSE, 0}, {"#", FALSE, 0},
      {"12", FALSE, 0},  {" #1", FALSE, 0},         {"#1 ", FALSE, 0},
      {"#+1", FALSE, 0}, {nullptr, FALSE, 0},
  };
  for (const Case& c : cases) {
    DWORD addr = 0;
    EXPECT_EQ(SvyZaDbBase::IsAddr(c.text, addr), c.ok) << (c.text ? c.text : "null");
    // The address is compared only after success; what a refusal leaves in it is not laid down
    // here.
    if (c.ok) {
      EXPECT_EQ(addr, c.addr);
    }
  }
}

// Full-width letters, digits and signs become their ASCII forms and outer spaces go, while kanji
// stay. Characters with the trail byte 0x5C must be handled as pairs, since that byte alone is a
// backslash. Null gives an empty name.
TEST(ZaInput, ReportNames) {
  struct Case {
    const char* name;
    const char* report;
  } cases[] = {
      {"T-1", "T-1"},
      {SJIS("Ｔ－１"), "T-1"},
      {SJIS("ｋ１２３"), "k123"},
      {SJIS("　Ａ（２）　"), "A(2)"},
      {SJIS("境界点１"), SJIS("境界点1")},
      {SJIS("表"), SJIS("表")},  // 0x95 0x5C stays whole
      {SJIS("ソ"), SJIS("ソ")},  // 0x83 0x5C
      {"", ""},
      {nullptr, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(svy::Cp932ToUtf8(SvyZaDbBase::MakeReportName(c.name).str()), svy::Cp932ToUtf8(c.report));
}

}  // namespace
