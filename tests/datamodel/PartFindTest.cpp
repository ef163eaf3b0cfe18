// The part search's text match and its dialog.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/SvyPartFindData.h"
#include "datamodel/TrelkSvySysData.h"
#include "documents/SvyModule.h"
#include "documents/SubDataTestUtil.h"
#include "frame/CPartFindDlg.h"
#include "partdb/CPartList.h"
#include "partdb/PartData.h"
#include "svyhost/SampleBinder.h"
#include "svyhost/SampleParts.h"
#include "platform/framelib/FrameTestUtil.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/ScriptedResponder.h"

namespace {

// The matcher is given CP932 bytes while the literals are UTF-8; the character-boundary cases
// depend on the two-byte codes this makes.
std::string S(const char* utf8) { return svy::Utf8ToCp932(utf8); }

// A plain pattern may fit inside the text, but one with wildcards has to cover all of it: T-? does
// not fit T-10 even with whole off. The boundary cases use CP932 codes that collide bytewise: ア is
// 83 41 and ヂ is 83 61, whose second bytes differ like A and a, and 東西 is 93 8C 90 BC, whose
// middle two bytes are 倹.
TEST(PartFindText, CaseWholeWildcardAndCharacterBoundaries) {
  struct Case {
    const char* pattern;  // UTF-8
    const char* text;
    int ignoreCase, whole;
    bool fits;
  } cases[] = {
      {"ABC", "XABCY", 1, 0, true},
      {"ABC", "XABCY", 1, 1, false},
      {"abc", "XABCY", 1, 0, true},
      {"abc", "XABCY", 0, 0, false},
      {"ABC", "ABC", 0, 1, true},
      {"T-*", "T-1", 1, 0, true},
      {"T-???", "T-1", 1, 0, false},
      {"T-???", "T-100", 1, 0, true},
      {"T-?", "T-10", 1, 0, false},
      // a trail byte is neither lowered nor the start of a character
      {"ア", "ヂ", 1, 0, false},
      {"ヂ", "ア", 1, 0, false},
      {"倹", "東西", 1, 0, false},
      {"東", "東西", 1, 0, true},
      {"西", "東西", 0, 0, true},
      {"ＡＢ", "ａｂ", 1, 0, false},
      {"", "any", 1, 0, true},
      {"A", "", 1, 0, false},
  };
  for (const Case& c : cases) {
    SVY_PART_FINDDATA d;
    d.strPattern = S(c.pattern).c_str();
    d.bIgnoreCase = (DWORD)c.ignoreCase;
    d.bWhole = (DWORD)c.whole;
    EXPECT_EQ(TrelkSvySysData::IsFindText(d, S(c.text).c_str()) != 0, c.fits)
        << c.pattern << " / " << c.text << " case " << c.ignoreCase << " whole " << c.whole;
  }
}

// The module is started inside the temporary folders, so it is made after them and released before
// them.
class PartFindDlg : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
  }
  void TearDown() override {
    module.reset();
    FrameFolders::TearDown();
  }
  std::unique_ptr<svytest::ModuleStart> module;
};

// One find-data record goes through three confirmed dialogs, so settings and history carry over
// from pass to pass; the third pass repeats the first text, and three confirmations must leave two
// entries.
TEST_F(PartFindDlg, ShowsTheSettingsKeepsOneHistoryEntryPerTextAndRefusesNothing) {
  SVY_PART_FINDDATA d;
  d.bPartName = 0;
  d.bZaRef = 1;
  d.bIgnoreCase = 0;
  svy::UiDialog first;
  bool emptyStayed = false;
  for (const char* text : {"K-1", "T-*", "K-1"}) {
    svy::ScriptedResponder user;
    user.Dialog(CPartFindDlg::IDD).Do([&](svy::UserHand& h, const svy::UiDialog& look) {
      // The variable first has no controls until the first dialog is copied into it, so this block
      // runs in the first pass only. It presses OK on an empty text, which has to leave the dialog
      // open, and then changes two boxes.
      if (first.controls.empty()) {
        first = look;
        h.SetText(10007, "");
        h.Click(IDOK);
        emptyStayed = h.IsOpen();
        EXPECT_TRUE(h.Check(10005, false));  // letter case no longer told apart
        EXPECT_TRUE(h.Check(10093, true));
      }
      return h.SetText(10007, text);
    });
    user.Dialog(CPartFindDlg::IDD).Click(IDOK);
    svy::ResponderScope scope(&user);
    CPartFindDlg dlg(nullptr, &d);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // The streamed text is evaluated only when the expectation fails, so element 0 exists when it
    // is read.
    EXPECT_TRUE(user.Problems().empty()) << user.Problems()[0];
    EXPECT_EQ(std::string(d.strPattern), text);
  }
  // The look was copied before the script touched a box, so it shows the record's starting values.
  // Box 10005 is the inverse of bIgnoreCase: 0 shows as checked, and clearing the box stores 1.
  EXPECT_EQ(first.Find(10001)->check, BST_UNCHECKED);
  EXPECT_EQ(first.Find(10003)->check, BST_CHECKED);
  EXPECT_EQ(first.Find(10005)->check, BST_CHECKED);  // case told apart
  EXPECT_TRUE(emptyStayed);
  ASSERT_EQ(d.history.GetSize(), 2);
  EXPECT_EQ(std::string(d.history[0]), "K-1");
  EXPECT_EQ(std::string(d.history[1]), "T-*");
  EXPECT_EQ(d.bIgnoreCase, 1u);
  EXPECT_EQ(d.bWhole, 1u);
  EXPECT_EQ(d.bZaRef, 1u);
  // the earlier texts are offered in their order
  svy::UiDialog again;
  svy::ScriptedResponder user;
  user.Dialog(CPartFindDlg::IDD).Do([&](svy::UserHand&, const svy::UiDialog& look) {
    again = look;
    return true;
  });
  user.Dialog(CPartFindDlg::IDD).Click(IDCANCEL);
  svy::ResponderScope scope(&user);
  CPartFindDlg dlg(nullptr, &d);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(again.Find(10007)->items, (std::vector<std::string>{"K-1", "T-*"}));
}

// The search on the sample binder's parts: parcels, a traverse and a road that refers to
// the parcels.
class PartFindSample : public subdatatest::SubDataTest {
 protected:
  void BeforeOpen() override {
    ASSERT_GT(svyhost::FillSampleZaDB(binder.c_str()), 0);
    ASSERT_GT(svyhost::FillSampleParts(binder.c_str()), 0);
  }
  void SetUp() override {
    SubDataTest::SetUp();
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
    // The cast is unchecked: system number 3 has to be the one whose data is a TrelkSvySysData.
    sys = static_cast<TrelkSvySysData*>(app->GetPartSysData(3));
    ASSERT_NE(NewPart(), nullptr);
  }
  void TearDown() override {
    // The base goes down first, while the module still exists.
    SubDataTest::TearDown();
    module.reset();
  }
  // the names of search block 2's parts, in order
  std::vector<std::string> Block2() {
    std::vector<std::string> out;
    CPartList* list = sys->GetPartList();
    const int n = list->EnumDataStat(2, 0);
    for (int i = 0; i < n; ++i) {
      PartData rec;
      // A record that cannot be read is left out, so it shows up as a shorter list in the
      // comparison.
      if (list->GetPartData(list->EnumData(2, 0, i), rec)) out.push_back(svy::Cp932ToUtf8((const char*)rec.GetName()));
    }
    list->EnumDataEnd(2, 0);
    return out;
  }
  std::unique_ptr<svytest::ModuleStart> module;
  TrelkSvySysData* sys = nullptr;
};

// K-15 is found with only box 10003 ticked; the same text with all four boxes clear gives an empty
// block. The last case also sets what the cancel check at the end expects, so a case added after
// it changes that value.
TEST_F(PartFindSample, TheMatchesGoToSearchBlockTwoInListOrder) {
  struct Case {
    const char* text;  // UTF-8
    bool name, kaku, za, bikou;
    std::vector<std::string> want;
  } cases[] = {
      {"K-15", false, false, true, false, {"1番", "2番"}},
      {"1番", true, true, false, false, {"1番", "道路中心線1"}},
      {"多角", true, false, false, false, {"閉合多角1"}},
      {"*番", true, false, false, false, {"1番", "2番", "3番", "4番", "5番", "6番"}},
      {"K-15", false, false, false, false, {}},
      {"1", false, false, true, false, {"閉合多角1"}},  // point number 1: KJ-101
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    svy::ScriptedResponder user;
    user.Dialog(CPartFindDlg::IDD).Do([&](svy::UserHand& h, const svy::UiDialog&) {
      return h.SetText(10007, svy::Utf8ToCp932(c.text)) && h.Check(10001, c.name) && h.Check(10002, c.kaku) &&
             h.Check(10003, c.za) && h.Check(10004, c.bikou);
    });
    user.Dialog(CPartFindDlg::IDD).Click(IDOK);
    svy::ResponderScope scope(&user);
    // 1 means confirmed, not found: the case with no match returns it too.
    EXPECT_EQ(sys->PartFind(), 1);
    EXPECT_TRUE(user.Problems().empty()) << user.Problems()[0];
    EXPECT_EQ(Block2(), c.want);
  }
  // cancelled: the block stays as it was
  svy::ScriptedResponder user;
  user.Dialog(CPartFindDlg::IDD).Click(IDCANCEL);
  svy::ResponderScope scope(&user);
  EXPECT_EQ(sys->PartFind(), 0);
  EXPECT_EQ(Block2(), (std::vector<std::string>{"閉合多角1"}));
}

}  // namespace
