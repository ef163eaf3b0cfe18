// The survey frame's command menus: the user menu files made from the standard ones, the
// menu chosen by type, groups without a real command dropped, the category bar reloaded,
// the popups the frame fills and the recent category.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/SvyModule.h"
#include "frame/CVSvyCategoryMenuToolBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyMenuObj.h"
#include "framelib/CDrawMap.h"
#include "framelib/CMFCPopupMenu.h"
#include "framelib/CVAllWinPane.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/Tlk.h"
#include "mfc/CMenu.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/TrelkIni.h"
#include "suite/VMenuBarCtrl.h"
#include "tests/frame/ModuleStart.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "win32/Resources.h"
#include "win32/ScriptedResponder.h"

namespace {

using svytest::ReadBytes;
using svytest::WriteBytes;

// A menu condition file of one group (its caption says which file it is) with one real
// command, and one group of standard entries only, which a survey menu drops.
std::string MenuFile(const std::string& group) {
  return "1,\"" + group + "\",0\r\n4,\"" + SJIS("座標入力") + "\",33001\r\n1,\"" + SJIS("標準") +
         "\",0\r\n4,\"A\",33698\r\n4,\"B\",33716\r\n";
}

// The top-level items as "caption" for groups and "kind" for the others.
std::vector<std::string> Groups(const CVMenuObj& menu) {
  std::vector<std::string> out;
  for (int i = 0; i < menu.GetCnt(); ++i) {
    const CVMenuObj* item = menu.GetData(i);
    out.push_back(item->GetKind() == VMENU_GROUP ? std::string(item->GetCaption()) : std::to_string(item->GetKind()));
  }
  return out;
}

class SvyMenuFiles : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    TrelkIni ini;
    stdFolder = svy::ToOsPath(ini.GetTrelkPath(TRELKPATH_STDJKN));
    userFolder = svy::ToOsPath(ini.GetTrelkPath(TRELKPATH_USERSETTING));
    WriteBytes(Std(TRUE), MenuFile("std-part"));
    WriteBytes(Std(FALSE), MenuFile("std-cad"));
  }
  std::string Std(BOOL part) const { return stdFolder + "/" + GetSvyMenuJknFileName(part, 0); }
  std::string User(BOOL part, int type) const { return userFolder + "/" + GetSvyMenuJknFileName(part, type); }
  static bool Exists(const std::string& os) { return std::filesystem::exists(os); }
  std::string stdFolder, userFolder;
};

TEST_F(SvyMenuFiles, MissingUserFilesAreCopiedByteForByteAndEditedOnesKept) {
  const std::string edited = "1,\"mine\",0\r\n4,\"x\",33002\r\n";
  WriteBytes(User(TRUE, 2), edited);
  CopyMissingMenuConditionFiles();
  EXPECT_EQ(ReadBytes(User(TRUE, 1)), MenuFile("std-part"));
  EXPECT_EQ(ReadBytes(User(TRUE, 2)), edited);
  EXPECT_EQ(ReadBytes(User(FALSE, 1)), MenuFile("std-cad"));
  EXPECT_EQ(ReadBytes(User(FALSE, 2)), MenuFile("std-cad"));
  // a changed standard file reaches no user file that exists
  WriteBytes(Std(TRUE), MenuFile("new-part"));
  CopyMissingMenuConditionFiles();
  EXPECT_EQ(ReadBytes(User(TRUE, 1)), MenuFile("std-part"));
  EXPECT_EQ(ReadBytes(User(TRUE, 2)), edited);
  // without its standard file a user file stays missing, the others are still made
  std::filesystem::remove(Std(FALSE));
  std::filesystem::remove(User(FALSE, 1));
  std::filesystem::remove(User(TRUE, 1));
  CopyMissingMenuConditionFiles();
  EXPECT_FALSE(Exists(User(FALSE, 1)));
  EXPECT_EQ(ReadBytes(User(TRUE, 1)), MenuFile("new-part"));
}

TEST_F(SvyMenuFiles, TheMenuTypeOfEachKindChoosesItsFile) {
  WriteBytes(User(TRUE, 1), MenuFile("user1-part"));
  WriteBytes(User(TRUE, 2), MenuFile("user2-part"));
  WriteBytes(User(FALSE, 1), MenuFile("user1-cad"));
  WriteBytes(User(FALSE, 2), MenuFile("user2-cad"));
  struct Case {
    BOOL part;
    int type;
    const char* group;  // null: nothing loaded
  } cases[] = {
      {TRUE, 0, "std-part"}, {TRUE, 1, "user1-part"}, {TRUE, 2, "user2-part"}, {TRUE, 3, nullptr},  {TRUE, -1, nullptr},
      {FALSE, 0, "std-cad"}, {FALSE, 1, "user1-cad"}, {FALSE, 2, "user2-cad"}, {FALSE, 7, nullptr},
  };
  CVSvyFrameWnd frame;
  for (const Case& c : cases) {
    SetSvyMenuBarType(c.part, c.type);
    SetSvyMenuBarType(!c.part, 9);  // the other kind's type never matters
    CVSvyMenuObj survey;
    survey.Add(VMENU_GROUP, "before", 0)->Add(VMENU_COMMAND, "x", 33001);
    CVMenuObj plain;
    int r = c.part ? frame.LaodPartMenuObj(&survey) : frame.LaodCadMenuObj(&survey);
    int rp = c.part ? frame.LaodPartMenuObj(&plain) : frame.LaodCadMenuObj(&plain);
    if (!c.group) {
      EXPECT_EQ(r, 0) << c.part << " " << c.type;
      EXPECT_EQ(rp, 0) << c.part << " " << c.type;
      EXPECT_EQ(Groups(survey), std::vector<std::string>{"before"}) << c.part << " " << c.type;
      continue;
    }
    EXPECT_NE(r, 0) << c.part << " " << c.type;
    EXPECT_NE(rp, 0) << c.part << " " << c.type;
    // a survey menu loses its group of standard entries, another menu keeps it
    EXPECT_EQ(Groups(survey), std::vector<std::string>{c.group}) << c.part << " " << c.type;
    EXPECT_EQ(Groups(plain), (std::vector<std::string>{c.group, SJIS("標準")})) << c.part << " " << c.type;
  }
  // a user file that is missing fails its type's load
  std::filesystem::remove(User(FALSE, 2));
  SetSvyMenuBarType(FALSE, 2);
  CVSvyMenuObj menu;
  EXPECT_EQ(frame.LaodCadMenuObj(&menu), 0);
}

TEST(SvyMenuPrune, GroupsWithoutARealCommandGoAndSubGroupsStay) {
  CVSvyMenuObj menu;
  auto group = [&](const char* name) { return menu.Add(VMENU_GROUP, name, 0); };
  group("std only")->Add(VMENU_COMMAND, "a", 33698);
  menu.GetData(0)->Add(VMENU_COMMAND, "b", 33716);
  group("33703")->Add(VMENU_COMMAND, "a", 33703);
  group("33707")->Add(VMENU_COMMAND, "a", 33707);
  menu.Add(VMENU_SEPARATOR, "", 0);
  group("empty");
  CVMenuObj* sub = group("real in sub")->Add(VMENU_SUBGROUP, "s", 0);
  sub->Add(VMENU_SUBCOMMAND, "c", 33001);
  group("std in sub")->Add(VMENU_SUBGROUP, "s", 0)->Add(VMENU_SUBCOMMAND, "c", 33710);
  CVMenuObj* mixed = group("std and sub");
  mixed->Add(VMENU_COMMAND, "a", 33700);
  mixed->Add(VMENU_SUBGROUP, "empty sub", 0);
  mixed->Add(VMENU_SUBGROUP, "s", 0)->Add(VMENU_SUBCOMMAND, "c", 33002);
  // a command kind inside a sub-group, or a sub-group's kind at the group's level, does not count
  group("misplaced")->Add(VMENU_SUBCOMMAND, "c", 33003);
  group("sub holds a group command")->Add(VMENU_SUBGROUP, "s", 0)->Add(VMENU_COMMAND, "c", 33004);
  menu.Add(VMENU_SEPARATOR, "", 0);
  PruneEmptyMenuGroups(&menu);
  EXPECT_EQ(Groups(menu), (std::vector<std::string>{"33703", "33707", "102", "real in sub", "std and sub", "102"}));
  // the kept group's sub-groups are all still there, the empty one too
  const CVMenuObj* kept = menu.GetData(4);
  ASSERT_EQ(kept->GetCnt(), 3);
  EXPECT_EQ(kept->GetData(1)->GetKind(), VMENU_SUBGROUP);
  EXPECT_EQ(kept->GetData(1)->GetCnt(), 0);
  PruneEmptyMenuGroups(nullptr);
}

TEST(SvyMenuPrune, StandardEntryCommands) {
  struct Case {
    UINT id;
    BOOL entry;
  } cases[] = {{33697, FALSE}, {33698, TRUE},  {33702, TRUE}, {33703, FALSE}, {33704, TRUE},
               {33706, TRUE},  {33707, FALSE}, {33708, TRUE}, {33716, TRUE},  {33717, FALSE}};
  for (const Case& c : cases) EXPECT_EQ(IsSvyStdEntryCommand(c.id), c.entry) << c.id;
}

// The frame of the module with its bars, the binder open, documents of both kinds at hand.
class SvyFrameMenuObj : public SvyMenuFiles {
 protected:
  void SetUp() override {
    SvyMenuFiles::SetUp();
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
    app = std::make_unique<CVApp>("svytest");
    app->AddDocTemplate(new CVDocTemplate(129, 4, RUNTIME_CLASS(CVSvyCadDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                          RUNTIME_CLASS(CVDocView)));
    app->AddDocTemplate(new CVDocTemplate(130, 3, RUNTIME_CLASS(CVSvyPartDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                          RUNTIME_CLASS(CVDocView)));
    svy::MenuBarCtrl() = {};
    Make();
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSvySysData));
  }
  void TearDown() override {
    svy::MenuBarCtrl() = {};
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    if (frame) frame->DestroyWindow();
    app->m_pMainWnd = nullptr;
    app.reset();
    module.reset();
    SvyMenuFiles::TearDown();
  }
  void Make() {
    frame = new CVSvyFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(128));
    app->m_pMainWnd = frame;
    bar = dynamic_cast<CVSvyCategoryMenuToolBar*>(frame->PCategoryBar());
    ASSERT_NE(bar, nullptr);
  }
  std::unique_ptr<svytest::ModuleStart> module;
  std::unique_ptr<CVApp> app;
  CVSvyFrameWnd* frame = nullptr;
  CVSvyCategoryMenuToolBar* bar = nullptr;
};

TEST_F(SvyFrameMenuObj, TheFirstFrameMakesTheUserFilesAndAFailedReloadChangesNothing) {
  // the frame's creation made the user files from the fixture's standard ones
  EXPECT_EQ(ReadBytes(User(TRUE, 1)), MenuFile("std-part"));
  EXPECT_EQ(ReadBytes(User(FALSE, 2)), MenuFile("std-cad"));
  EXPECT_EQ(Groups(*frame->PPartMenuObj()), std::vector<std::string>{"std-part"});
  ASSERT_NE(app->NewDocument(3), nullptr);
  WriteBytes(User(TRUE, 2), MenuFile("user2-part"));
  std::filesystem::remove(User(TRUE, 1));
  struct Step {
    int type;
    bool changes;
    const char* group;  // of the bar's menu after the reload
  } steps[] = {
      {1, false, "std-part"},   // the user file is missing: bar and object stay
      {5, false, "std-part"},   // no file for this type
      {2, true, "user2-part"},  // loaded: the bar shows it, the frame keeps it
      {1, false, "user2-part"},
  };
  for (const Step& s : steps) {
    SetSvyMenuBarType(TRUE, s.type);
    CVSvyMenuObj* before = frame->PPartMenuObj();
    CVMenuObj* shown = bar->GetMenu();
    frame->ReLoadSvyCategoryMenuToolBar();
    if (s.changes) {
      EXPECT_NE(frame->PPartMenuObj(), before) << s.type;
    } else {
      EXPECT_EQ(frame->PPartMenuObj(), before) << s.type;
      EXPECT_EQ(bar->GetMenu(), shown) << s.type;
    }
    EXPECT_EQ(bar->GetMenu(), (CVMenuObj*)frame->PPartMenuObj()) << s.type;
    EXPECT_EQ(Groups(*bar->GetMenu()), std::vector<std::string>{s.group}) << s.type;
  }
  // a CAD document reloads the CAD menu only
  CVSvyMenuObj* part = frame->PPartMenuObj();
  CVSvyMenuObj* cad = frame->PCadMenuObj();
  ASSERT_NE(app->NewDocument(4), nullptr);
  SetSvyMenuBarType(FALSE, 1);
  WriteBytes(User(FALSE, 1), MenuFile("user1-cad"));
  frame->ReLoadSvyCategoryMenuToolBar();
  EXPECT_EQ(frame->PPartMenuObj(), part);
  EXPECT_NE(frame->PCadMenuObj(), cad);
  EXPECT_EQ(bar->GetMenu(), (CVMenuObj*)frame->PCadMenuObj());
  EXPECT_EQ(Groups(*frame->PCadMenuObj()), std::vector<std::string>{"user1-cad"});
}

TEST_F(SvyFrameMenuObj, TheEditorRunsOnTheUserFileInUseOnly) {
  svy::MenuBarCtrl().fileSettingAnswer = 1;
  EXPECT_EQ(frame->SettingSvyCategoryMenuToolBar(), 0) << "no document";
  ASSERT_NE(app->NewDocument(3), nullptr);
  std::filesystem::remove(User(TRUE, 1));
  struct Case {
    int partType, cadType;
    int result;
  } cases[] = {
      {0, 1, 0},  // the standard file is never edited; the CAD type does not count
      {1, 2, 0},  // the user file of type 1 is missing
      {2, 0, 1},  // the user file of type 2 is there
      {3, 2, 0},
  };
  for (const Case& c : cases) {
    SetSvyMenuBarType(TRUE, c.partType);
    SetSvyMenuBarType(FALSE, c.cadType);
    size_t calls = svy::MenuBarCtrl().fileSettingArgs.size();
    EXPECT_EQ(frame->SettingSvyCategoryMenuToolBar(), c.result) << c.partType;
    EXPECT_EQ(svy::MenuBarCtrl().fileSettingArgs.size() - calls, c.result ? 1u : 0u) << c.partType;
  }
}

TEST_F(SvyFrameMenuObj, TheRecentCategoryIsStoredAtCloseAndSelectedByName) {
  WriteBytes(Std(TRUE), std::string("1,\"A\",0\r\n4,\"a\",33001\r\n1,\"") + SJIS("座標") + "\",0\r\n4,\"b\",33002\r\n");
  frame->DestroyWindow();
  Make();
  ASSERT_EQ(bar->GetSelectedName(), CString("A"));
  frame->RestoreRecentCategory();  // nothing stored
  EXPECT_EQ(bar->GetSelectedName(), CString("A"));
  ASSERT_TRUE(bar->SelectByName(SJIS("座標")));
  frame->SendMessage(WM_CLOSE);
  frame = nullptr;
  // the profile's frame section holds the name as its CP932 bytes
  const std::string profile = ReadBytes(svy::ToOsPath(app->GetProfilePath()));
  const size_t section = profile.find("[vframe\\SvyFrameWnd]\r\n");
  ASSERT_NE(section, std::string::npos);
  const size_t key = profile.find("\r\n_RECENTCATEGORY=\x8d\xc0\x95\x57\r\n", section);
  ASSERT_NE(key, std::string::npos);
  EXPECT_EQ(profile.find("\r\n[", section + 1) > key, true) << "in the frame's section";
  Make();
  EXPECT_EQ(bar->GetSelectedName(), CString("A"));
  frame->RestoreRecentCategory();
  EXPECT_EQ(bar->GetSelectedName(), CString(SJIS("座標")));
  frame->WriteRecentCategory("gone");  // no category of that name: the selection stays
  frame->RestoreRecentCategory();
  EXPECT_EQ(bar->GetSelectedName(), CString(SJIS("座標")));
}

// The background map's kinds as a test gives them.
class KindsMap : public CDrawMap {
 public:
  const std::vector<int>& GetKindTbl() const override { return kinds; }
  CString GetKindName(int nKind) const override {
    if (nKind == unnamed) return CString();
    CString s;
    s.Format("k%d", nKind);
    return s;
  }
  std::vector<int> kinds;
  int unnamed = -1;
};

// A frame without bars and panes of its own, with a background map of the test's.
class PopupFrame : public CVSvyFrameWnd {
 public:
  BOOL CreateToolBars() override { return TRUE; }
  BOOL CreatePanes() override { return TRUE; }
  void DockToolBars() override {}
  void DockPanes() override {}
  CDrawMap* GetDrawMap() override { return map; }
  CDrawMap* map = nullptr;
};

class SvyFramePopups : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    frame = new PopupFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
  }
  void TearDown() override {
    frame->SetAllWinPane(nullptr);
    frame->DestroyWindow();
    FrameFolders::TearDown();
  }
  // The items the user is shown for a popup of these (id, text) items; empty when it did
  // not show. Each item as "id text", separators as "-".
  std::vector<std::string> Shown(const std::vector<std::pair<UINT, const char*>>& items, BOOL* pShown = nullptr) {
    CMenu menu;
    menu.CreatePopupMenu();
    for (const auto& [id, text] : items) menu.AppendMenu(MF_STRING, id, text);
    svy::ScriptedResponder user;
    svy::ResponderScope scope(&user);
    svy::ClearShownLog();
    auto* popup = new CMFCPopupMenu;
    BOOL shown = popup->Create(frame, 0, 0, menu.GetSafeHmenu());
    if (pShown) *pShown = shown;
    std::vector<std::string> out;
    for (const svy::UiShown& s : svy::ShownLog())
      for (const svy::UiMenuItem& m : s.menu) out.push_back(m.separator ? "-" : std::to_string(m.id) + " " + m.text);
    return out;
  }
  PopupFrame* frame = nullptr;
};

TEST_F(SvyFramePopups, TheBackgroundMapsKindsGetAccessKeysByTheirPlaceInTheList) {
  KindsMap map;
  frame->map = &map;
  struct Case {
    std::vector<int> kinds;
    int unnamed;
    std::vector<std::string> items;
  } cases[] = {
      {{0, 1, 2, 3, 4}, -1, {"33667 k0(&1)", "33668 k1(&2)", "33669 k2(&3)", "33670 k3(&4)", "33671 k4(&5)"}},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
       -1,
       {"33667 k0(&1)", "33668 k1(&2)", "33669 k2(&3)", "33670 k3(&4)", "33671 k4(&5)", "33672 k5(&6)", "33673 k6(&7)",
        "33674 k7(&8)", "33675 k8(&9)", "33676 k9(&A)", "33677 k10(&B)"}},
      // kinds of 20 and above, and a kind without a name, are left out but keep their place
      {{3, 20, 1, 25, 19}, -1, {"33670 k3(&1)", "33668 k1(&3)", "33686 k19(&5)"}},
      {{2, 5, 6}, 5, {"33669 k2(&1)", "33673 k6(&3)"}},
      // beyond F the keys take two digits, whose first repeats an earlier key
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2},
       -1,
       {"33667 k0(&1)", "33667 k0(&2)", "33667 k0(&3)", "33667 k0(&4)", "33667 k0(&5)", "33667 k0(&6)", "33667 k0(&7)",
        "33667 k0(&8)", "33667 k0(&9)", "33667 k0(&A)", "33667 k0(&B)", "33667 k0(&C)", "33667 k0(&D)", "33667 k0(&E)",
        "33667 k0(&F)", "33668 k1(&10)", "33669 k2(&11)"}},
  };
  for (const Case& c : cases) {
    map.kinds = c.kinds;
    map.unnamed = c.unnamed;
    EXPECT_EQ(Shown({{33000, "before"}, {32963, "kinds"}, {33001, "after"}}), c.items) << c.kinds.size();
  }
  // no kind, or no map: the popup has nothing left to show
  map.kinds.clear();
  BOOL shown = TRUE;
  EXPECT_TRUE(Shown({{32963, "kinds"}}, &shown).empty());
  EXPECT_FALSE(shown);
  frame->map = nullptr;
  EXPECT_TRUE(Shown({{32963, "kinds"}}, &shown).empty());
  EXPECT_FALSE(shown);
}

TEST_F(SvyFramePopups, TheBarAndPanePlaceHoldersTakeTheFramesMenusAndOthersStay) {
  auto* all = new CVAllWinPane;
  ASSERT_TRUE(all->Create(frame));
  frame->AppendPane(all);
  all->SetWindowText(SJIS("全体図"));
  frame->SetAllWinPane(all);
  EXPECT_EQ(Shown({{33000, "x"}, {33601, "bars"}}), (std::vector<std::string>{"-", SJIS("32787 ユーザー設定...")}));
  EXPECT_EQ(Shown({{33631, "panes"}, {33000, "x"}}), (std::vector<std::string>{"-", SJIS("32790 全体図(&A)")}));
  EXPECT_EQ(Shown({{33000, "x"}, {33002, "y"}}), (std::vector<std::string>{"33000 x", "33002 y"}));
}

// A string of the host's resources while the test runs.
class HostString {
 public:
  HostString(UINT id, const std::string* text) : m_id(id), m_set(svy::ModuleResources(TlkInstanceHandle())) {
    if (text) m_set->strings[id] = *text;
  }
  ~HostString() { m_set->strings.erase(m_id); }

 private:
  UINT m_id;
  svy::ResourceSet* m_set;
};

TEST(SvyHostStringTip, TheTextAfterTheFirstLineFeed) {
  ASSERT_NE(TlkInstanceHandle(), nullptr);
  EXPECT_EQ(LoadHostStringTip(32787), CString(SJIS("ユーザー設定...")));
  struct Case {
    const char* text;  // null: no such string
    const char* tip;
  } cases[] = {{"tip\ntext", "text"}, {"a\nb\nc", "b\nc"}, {"no feed", "no feed"}, {"\n", ""},
               {"end\n", ""},         {nullptr, ""}};
  const UINT id = 61999;  // none of the host's
  for (const Case& c : cases) {
    std::string text = c.text ? c.text : "";
    HostString s(id, c.text ? &text : nullptr);
    EXPECT_EQ(LoadHostStringTip(id), CString(c.tip)) << (c.text ? c.text : "(none)");
  }
}

}  // namespace
