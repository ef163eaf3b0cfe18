/*
 * Checks the menu functions of the Windows API, the CMenu wrapper over them, and the menus and
 * pictures that modules carry as resources. The first fixture builds a small menu bar and tracks
 * its popup from a frame or a plain window, with a scripted responder in the user's place; the
 * tests then compare what the responder was shown with what the windows logged. A count of live
 * menus taken in SetUp shows whether a test left one behind. The resource tests load by id and
 * compare order, text and size.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framelib/CFrameWnd.h"
#include "framelib/Tlk.h"
#include "gdi/CImageList.h"
#include "mfc/AfxWin.h"
#include "mfc/CMenu.h"
#include "win32/Mbcs.h"
#include "win32/Resources.h"
#include "win32/Responder.h"

namespace {

// Neither window class below handles ID_NOBODY, ID_RECENT or ID_HELP, so the frame's command
// update greys them where it meets them.
enum { ID_OPEN = 101, ID_SAVE = 102, ID_NOBODY = 103, ID_RECENT = 201, ID_HELP = 301 };

// Points to the running fixture's log. It is null between tests, and Log then drops the entry.
std::vector<std::string>* g_log = nullptr;
void Log(const std::string& s) {
  if (g_log) g_log->push_back(s);
}

// A frame that handles "open", marks "save" checked and has no handler for the rest.
class CRulesFrame : public CFrameWnd {
 public:
  afx_msg void OnOpen() { Log("open"); }
  afx_msg void OnSave() { Log("save"); }
  afx_msg void OnUpdateSave(CCmdUI* ui) { ui->SetCheck(1); }
  // Logs before the base runs, so the entry shows the popup as it arrived. The base call must
  // stay: it runs the command update that checks "save" and greys items without a handler.
  afx_msg void OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSys) {
    Log("init " + std::to_string(pMenu->GetMenuItemCount()) + " at " + std::to_string(nIndex));
    CFrameWnd::OnInitMenuPopup(pMenu, nIndex, bSys);
  }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CRulesFrame, CFrameWnd)
ON_COMMAND(ID_OPEN, &CRulesFrame::OnOpen)
ON_COMMAND(ID_SAVE, &CRulesFrame::OnSave)
ON_UPDATE_COMMAND_UI(ID_SAVE, &CRulesFrame::OnUpdateSave)
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

// A plain window: handles "open" but runs no command-state update over menus.
class CPlainWnd : public CWnd {
 public:
  afx_msg void OnOpen() { Log("plain open"); }
  DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CPlainWnd, CWnd)
ON_COMMAND(ID_OPEN, &CPlainWnd::OnOpen)
END_MESSAGE_MAP()

// Chooses one command and keeps what it was shown.
class Chooser : public svy::Responder {
 public:
  // 0 means the user dismisses the menu without choosing.
  UINT choose = 0;
  svy::UiPopupMenu seen;
  UINT OnPopupMenu(const svy::UiPopupMenu& m) override {
    Log("responder");
    // Kept as a copy, because Track destroys the menu before the rules look at it.
    seen = m;
    return choose;
  }
};

// Searches depth first and returns null if the id is not there. Separators and items with children
// do not match, so only a real command is found. The pointer leads into the given list and is good
// only until that list changes, for seen.items until the next Track.
const svy::UiMenuItem* FindItem(const std::vector<svy::UiMenuItem>& items, UINT id) {
  for (const auto& it : items) {
    if (!it.separator && it.children.empty() && it.id == id) return &it;
    if (const auto* c = FindItem(it.children, id)) return c;
  }
  return nullptr;
}

class MenuRules : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the windows are made, so that their handlers can already log.
    g_log = &log;
    svy::ClearShownLog();
    frame = new CRulesFrame;  // a frame deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    ASSERT_TRUE(plain.CreateEx(0, nullptr, "plain", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    AfxPumpWaitingMessages();
    // Counted after the windows exist and their messages are handled, so that menus made along the
    // way belong to the starting count.
    liveBefore = svy::LiveMenuCount();
  }
  void TearDown() override {
    svy::SetResponder(nullptr);
    if (::IsWindow(frame->m_hWnd)) frame->DestroyWindow();
    plain.DestroyWindow();
    AfxPumpWaitingMessages();
    CWnd::DeleteTempMap();
    // Cleared last, because destroying the windows and pumping messages can still reach Log.
    g_log = nullptr;
  }
  // bar: [0] popup "File" { open, separator, save, nobody, popup "Recent" { recent } }, [1] help
  HMENU MakeBar() {
    // Each call overwrites file and recent with new handles. The bar owns both popups, so
    // destroying the bar destroys them too, unless a test has removed "File" first. The positions
    // in file are open 0, separator 1, save 2, nobody 3 and Recent 4.
    file = ::CreatePopupMenu();
    recent = ::CreatePopupMenu();
    ::AppendMenu(recent, MF_STRING, ID_RECENT, "recent");
    ::AppendMenu(file, MF_STRING, ID_OPEN, "open");
    ::AppendMenu(file, MF_SEPARATOR, 0, nullptr);
    ::AppendMenu(file, MF_STRING, ID_SAVE, "save");
    ::AppendMenu(file, MF_STRING, ID_NOBODY, "nobody");
    ::AppendMenu(file, MF_POPUP, (UINT_PTR)recent, "Recent");
    HMENU bar = ::CreateMenu();
    ::AppendMenu(bar, MF_POPUP, (UINT_PTR)file, "File");
    ::AppendMenu(bar, MF_STRING, ID_HELP, "help");
    return bar;
  }
  // Tracks the "File" popup from the frame (or the plain window).
  UINT Track(UINT flags, UINT choose, bool plainOwner = false) {
    // The responder is declared before the scope that installs it, so the scope ends first and no
    // call can reach a responder that is gone.
    Chooser user;
    user.choose = choose;
    svy::ResponderScope scope(&user);
    HMENU bar = MakeBar();
    // Tracks the popup and not the bar. The result is the chosen id with TPM_RETURNCMD and TRUE or
    // FALSE without it. Position 5, 6 is what the last rule expects to see.
    UINT r = (UINT)::TrackPopupMenu(file, flags, 5, 6, 0, plainOwner ? plain.m_hWnd : frame->m_hWnd, nullptr);
    seen = user.seen;
    ::DestroyMenu(bar);
    return r;
  }
  void Pump() { AfxPumpWaitingMessages(); }

  std::vector<std::string> log;
  CRulesFrame* frame = nullptr;
  CPlainWnd plain;
  HMENU file = nullptr, recent = nullptr;
  svy::UiPopupMenu seen;
  size_t liveBefore = 0;
};

TEST_F(MenuRules, EachRuleHolds) {
  struct Rule {
    const char* rule;
    std::function<bool()> holds;
  };
  // The rules run in this order on one fixture. Each must destroy the menus it makes, or the count
  // after the loop no longer matches.
  std::vector<Rule> rules = {
      {"MF_BYCOMMAND finds an item inside a sub-menu",
       [&] {
         HMENU bar = MakeBar();
         // The call goes through the bar, and the mark is then read through the sub-menu's own
         // handle, which shows that the nested item itself was changed.
         bool ok = ::CheckMenuItem(bar, ID_RECENT, MF_BYCOMMAND | MF_CHECKED) == MF_UNCHECKED &&
                   (::GetMenuState(recent, 0, MF_BYPOSITION) & MF_CHECKED);
         ::DestroyMenu(bar);
         return ok;
       }},
      {"MF_BYPOSITION does not descend",
       [&] {
         HMENU bar = MakeBar();
         // The bar has only positions 0 and 1, so 2 and 3 are out of range even though file has
         // items there. The last test confirms that item 3 of file was not marked by mistake.
         bool ok = ::GetMenuState(bar, 2, MF_BYPOSITION) == 0xFFFFFFFF &&
                   ::CheckMenuItem(bar, 3, MF_BYPOSITION | MF_CHECKED) == 0xFFFFFFFF &&
                   !(::GetMenuState(file, 3, MF_BYPOSITION) & MF_CHECKED);
         ::DestroyMenu(bar);
         return ok;
       }},
      {"RemoveMenu leaves a popup's handle valid",
       [&] {
         HMENU bar = MakeBar();
         bool ok = ::RemoveMenu(bar, 0, MF_BYPOSITION) && ::IsMenu(file) && ::GetMenuItemCount(bar) == 1;
         ::DestroyMenu(bar);
         // Once removed, the popup no longer goes with the bar, so it must be destroyed by itself,
         // which also frees recent.
         ok = ok && ::IsMenu(file);
         ::DestroyMenu(file);
         return ok;
       }},
      {"DeleteMenu destroys a popup and its sub-menus",
       [&] {
         HMENU bar = MakeBar();
         bool ok = ::DeleteMenu(bar, 0, MF_BYPOSITION) && !::IsMenu(file) && !::IsMenu(recent);
         ::DestroyMenu(bar);
         return ok;
       }},
      {"GetMenuItemID of a popup item is 0xFFFFFFFF, of a separator 0",
       [&] {
         HMENU bar = MakeBar();
         // An answer of 0xFFFFFFFF is ambiguous: the popup at 0 gives it, and so does position 9,
         // which does not exist.
         bool ok = ::GetMenuItemID(bar, 0) == 0xFFFFFFFF && ::GetMenuItemID(file, 1) == 0 &&
                   ::GetMenuItemID(file, 2) == ID_SAVE && ::GetMenuItemID(file, 9) == 0xFFFFFFFF;
         ::DestroyMenu(bar);
         return ok;
       }},
      {"CheckMenuItem answers the previous state",
       [&] {
         HMENU bar = MakeBar();
         // Each call returns what the one before it left: unchecked, then checked, then checked
         // again although this call clears it. An unknown id gives 0xFFFFFFFF. MF_BYCOMMAND is 0,
         // so leaving it out still means by id.
         bool ok = ::CheckMenuItem(bar, ID_SAVE, MF_CHECKED) == MF_UNCHECKED &&
                   ::CheckMenuItem(bar, ID_SAVE, MF_CHECKED) == MF_CHECKED &&
                   ::CheckMenuItem(bar, ID_SAVE, MF_UNCHECKED) == MF_CHECKED &&
                   ::CheckMenuItem(bar, 999, MF_CHECKED) == 0xFFFFFFFF;
         ::DestroyMenu(bar);
         return ok;
       }},
      {"EnableMenuItem answers the previous state",
       [&] {
         HMENU bar = MakeBar();
         // The answers are the state before the call, so graying returns enabled and enabling
         // returns grayed. An unknown id gives -1.
         bool ok = ::EnableMenuItem(bar, ID_OPEN, MF_GRAYED) == MF_ENABLED &&
                   ::EnableMenuItem(bar, ID_OPEN, MF_ENABLED) == MF_GRAYED && ::EnableMenuItem(bar, 999, 0) == -1;
         ::DestroyMenu(bar);
         return ok;
       }},
      {"a popup item's state holds its item count in the high byte",
       [&] {
         HMENU bar = MakeBar();
         // File has five items, so the state is 0x500 with MF_POPUP (0x10) added, that is 0x510.
         bool ok = ::GetMenuState(bar, 0, MF_BYPOSITION) == ((5u << 8) | MF_POPUP);
         ::DestroyMenu(bar);
         return ok;
       }},
      {"InsertMenu by command puts the item before it, in the sub-menu that holds it",
       [&] {
         HMENU bar = MakeBar();
         // The new item takes position 2 in file and pushes save to 3. With an id that is nowhere
         // in the bar, nothing is inserted.
         bool ok = ::InsertMenu(bar, ID_SAVE, MF_BYCOMMAND | MF_STRING, 150, "new") &&
                   ::GetMenuItemID(file, 2) == 150 && ::GetMenuItemID(file, 3) == ID_SAVE &&
                   !::InsertMenu(bar, 999, MF_BYCOMMAND | MF_STRING, 151, "x");
         ::DestroyMenu(bar);
         return ok;
       }},
      {"ModifyMenu that replaces a popup destroys the popup",
       [&] {
         HMENU bar = MakeBar();
         // Position 4 held the Recent popup. Its menu is gone afterwards, and the plain item 160
         // stands in the same place.
         bool ok = ::ModifyMenu(file, 4, MF_BYPOSITION | MF_STRING, 160, "flat") && !::IsMenu(recent) &&
                   ::GetMenuItemID(file, 4) == 160;
         char text[16];
         // The lookup by id starts at the bar and goes down into file; the result 4 is the length
         // of "flat".
         ok = ok && ::GetMenuString(bar, 160, text, sizeof text, MF_BYCOMMAND) == 4 && std::string(text) == "flat";
         ::DestroyMenu(bar);
         return ok;
       }},
      {"DestroyMenu frees every sub-menu",
       [&] {
         ::DestroyMenu(MakeBar());
         // Destroying the bar returns the count to its starting value, and a second destroy of a
         // handle that went with it fails.
         return svy::LiveMenuCount() == liveBefore && !::IsMenu(file) && !::DestroyMenu(file);
       }},
      {"TPM_RETURNCMD returns the id and posts nothing",
       [&] {
         log.clear();
         UINT r = Track(TPM_RETURNCMD, ID_OPEN);
         Pump();
         // The log is not empty, since the popup's init entries and the responder are in it; only
         // "open" must be missing.
         return r == ID_OPEN && std::find(log.begin(), log.end(), "open") == log.end();
       }},
      {"without TPM_RETURNCMD the choice is posted as WM_COMMAND",
       [&] {
         log.clear();
         UINT r = Track(0, ID_OPEN);
         // Looked up before pumping: the command is posted, so the handler cannot have run yet.
         bool before = std::find(log.begin(), log.end(), "open") == log.end();
         Pump();
         return r == TRUE && before && log.back() == "open";
       }},
      {"WM_INITMENUPOPUP reaches the owner for the popup and each sub-menu before the responder",
       [&] {
         log.clear();
         Track(TPM_RETURNCMD, 0);
         // File has five items and is reported at 0; Recent has one item and is reported at 4, its
         // position in file. Both entries come before the responder's, so the owner can still
         // change the items before they are shown.
         return log == std::vector<std::string>{"init 5 at 0", "init 1 at 4", "responder"};
       }},
      {"the frame's command-state marks are what the responder sees",
       [&] {
         Track(TPM_RETURNCMD, 0);
         const auto* open = FindItem(seen.items, ID_OPEN);
         const auto* save = FindItem(seen.items, ID_SAVE);
         const auto* nobody = FindItem(seen.items, ID_NOBODY);
         const auto* rec = FindItem(seen.items, ID_RECENT);
         // Open and save have handlers and stay enabled, and save also carries the check from
         // OnUpdateSave. Nobody and the nested recent item have no handler, so they are greyed.
         return open && !open->grayed && save && save->checked && !save->grayed && nobody && nobody->grayed && rec &&
                rec->grayed;
       }},
      {"without automatic enabling an item without a handler stays enabled",
       [&] {
         // Switches off only the greying; the update handlers still run, so save is checked all
         // the same. The flag is set back for the rules that follow.
         frame->m_bAutoMenuEnable = FALSE;
         Track(TPM_RETURNCMD, 0);
         frame->m_bAutoMenuEnable = TRUE;
         const auto* nobody = FindItem(seen.items, ID_NOBODY);
         return nobody && !nobody->grayed && FindItem(seen.items, ID_SAVE)->checked;
       }},
      {"a plain window's popup is shown as it is",
       [&] {
         log.clear();
         UINT r = Track(0, ID_OPEN, true);
         const auto* nobody = FindItem(seen.items, ID_NOBODY);
         Pump();
         // No command update runs for this owner, so nobody stays enabled and save unchecked. The
         // choice is posted to the plain window, whose own handler logs it.
         return r == TRUE && nobody && !nobody->grayed && !FindItem(seen.items, ID_SAVE)->checked &&
                log.back() == "plain open";
       }},
      {"a greyed item cannot be chosen",
       [&] {
         log.clear();
         UINT r = Track(TPM_RETURNCMD, ID_NOBODY);
         Pump();
         // The responder does ask for ID_NOBODY, but the frame has greyed it, so the result is 0,
         // just as when the menu is dismissed.
         return r == 0 && svy::ShownLog().back().result == 0;
       }},
      {"other flags are kept and recorded",
       [&] {
         Track(TPM_RIGHTBUTTON | TPM_VERTICAL | TPM_RETURNCMD, 0);
         return seen.flags == (UINT)(TPM_RIGHTBUTTON | TPM_VERTICAL | TPM_RETURNCMD) &&
                svy::ShownLog().back().type == seen.flags && seen.owner == frame->m_hWnd && seen.at.x == 5 &&
                seen.at.y == 6;
       }},
  };
  // Uses EXPECT, so one broken rule does not hide the others, and prints the rule's text.
  for (const Rule& r : rules) EXPECT_TRUE(r.holds()) << r.rule;
  EXPECT_EQ(svy::LiveMenuCount(), liveBefore);
}

TEST_F(MenuRules, ACMenuWrapsTheHandleItMadeOrWasGiven) {
  {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    ASSERT_TRUE(menu.AppendMenu(MF_STRING, ID_OPEN, SJIS("開く(&O)")));
    // The handle leads back to this very object, not to a temporary wrapper.
    EXPECT_EQ(CMenu::FromHandle(menu.m_hMenu), &menu);
    CString text;
    // The length counts bytes in code page 932: two kanji and kana characters of two bytes each,
    // plus the four bytes of "(&O)", make 8.
    EXPECT_EQ(menu.GetMenuString(ID_OPEN, text, MF_BYCOMMAND), 8);
    EXPECT_EQ(std::string(text), SJIS("開く(&O)"));
    EXPECT_EQ(menu.TrackPopupMenu(TPM_RETURNCMD, 0, 0, frame), 0);  // nobody answers: dismissed
  }
  EXPECT_EQ(svy::LiveMenuCount(), liveBefore);  // destroyed with the object
  HMENU bar = MakeBar();
  CMenu* temp = CMenu::FromHandle(bar);
  ASSERT_TRUE(temp);
  CMenu* sub = temp->GetSubMenu(0);
  ASSERT_TRUE(sub);
  EXPECT_EQ(sub->m_hMenu, file);
  EXPECT_EQ(sub->GetMenuItemCount(), 5u);
  EXPECT_EQ(temp->GetSubMenu(1), nullptr);  // an item without a sub-menu
  ::DestroyMenu(bar);                       // the temporary wrappers go with their menus
  EXPECT_EQ(CMenu::FromHandle(bar), nullptr);
  CMenu owner;
  // Attach hands the menu to owner. Detach takes it back, so from there the test must destroy the
  // handle itself.
  EXPECT_TRUE(owner.Attach(MakeBar()));
  EXPECT_TRUE(frame->SetMenu(&owner));
  EXPECT_EQ(frame->GetMenu(), &owner);
  HMENU h = owner.Detach();
  EXPECT_FALSE(owner.DestroyMenu());  // nothing left to destroy
  EXPECT_TRUE(::DestroyMenu(h));
  EXPECT_EQ(svy::LiveMenuCount(), liveBefore);
}

// The module's own menus, as the resource chain gives them.
class ModuleMenus : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string err;
    hInst = svy::LoadResourceModule("tamrel-menus-test.dll", svy::DefaultResourceFolder(), &err);
    ASSERT_TRUE(hInst) << err;
    AfxInitExtensionModule(ext, hInst);
    new CDynLinkLibrary(ext);  // the chain keeps it until AfxTermExtensionModule
  }
  void TearDown() override { AfxTermExtensionModule(ext); }
  HINSTANCE hInst = nullptr;
  AFX_EXTENSION_MODULE ext;
};

TEST_F(ModuleMenus, TheFirstSubMenusHoldTheirItemsInOrder) {
  struct Case {
    UINT menu;
    // Texts are compared by position in the first sub-menu. A separator is expected to have id 0
    // and an empty text.
    std::vector<std::pair<UINT, const char*>> items;  // id 0: a separator
  } cases[] = {
      {4384, {{33183, "上寄せ"}, {33184, "中央寄せ"}, {33185, "下寄せ"}, {0, ""}, {33187, "上下均等"}}},
      {4385, {{33180, "左寄せ"}, {33181, "中央寄せ"}, {33182, "右寄せ"}, {0, ""}, {33186, "左右均等"}}},
      {4386,
       {{33135, "任意点（フリー）は取得しない"},
        {33134, "文字矩形をピック対象外にする"},
        {33118, "選択対象外図形をピックしない"},
        {33117, "線上スナップを他のモードと併用する"}}},
      {10004, {{6250, "抽出..."}, {6251, "抽出解除"}}},
      {10060, {{33579, "No"}, {33580, "名称"}, {33581, "No/名称"}}},
      {10061, {{33582, "通常"}, {33584, "非表示"}, {33583, "背景"}}},
  };
  for (const Case& c : cases) {
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(c.menu)) << c.menu;
    CMenu* sub = menu.GetSubMenu(0);
    ASSERT_TRUE(sub) << c.menu;
    // An ASSERT, because the loop below indexes the menu by the expected list.
    ASSERT_EQ(sub->GetMenuItemCount(), c.items.size()) << c.menu;
    for (size_t i = 0; i < c.items.size(); ++i) {
      EXPECT_EQ(sub->GetMenuItemID((int)i), c.items[i].first) << c.menu << " item " << i;
      CString text;
      sub->GetMenuString((UINT)i, text, MF_BYPOSITION);
      EXPECT_EQ(std::string(text), svy::Utf8ToCp932(c.items[i].second)) << c.menu << " item " << i;
    }
  }
}

TEST_F(ModuleMenus, TheParcelListMenuListsItsCommandsWithTheirSeparators) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(10006));
  CMenu* sub = menu.GetSubMenu(0);
  ASSERT_TRUE(sub);
  std::vector<UINT> ids;
  for (UINT i = 0; i < sub->GetMenuItemCount(); ++i) ids.push_back(sub->GetMenuItemID((int)i));
  const UINT P = 0xFFFFFFFF;  // the "自動三斜(&A)" sub-menu
  EXPECT_EQ(ids, (std::vector<UINT>{6237, 0, 6238, 0,    6239, 6240, 0,    36892, 0,    6241, 6242, 6248, 0, P,   6253,
                                    6255, 0, 6244, 6243, 6249, 0,    6254, 0,     6258, 0,    6256, 6257, 0, 6236}));
  // The sub-menu sits at position 13, where the list above has P; counting starts at 0 and
  // includes the separators.
  CMenu* tri = sub->GetSubMenu(13);
  ASSERT_TRUE(tri);
  CString text;
  sub->GetMenuString(13, text, MF_BYPOSITION);
  EXPECT_EQ(std::string(text), SJIS("自動三斜(&A)"));
  EXPECT_EQ(tri->GetMenuItemID(0), 6245u);
  EXPECT_EQ(tri->GetMenuItemID(1), 6246u);
  EXPECT_FALSE(menu.LoadMenu(10006));  // a CMenu holds one menu
  CMenu missing;
  EXPECT_FALSE(missing.LoadMenu(4383));
}

TEST(HostMenus, TheHostModuleHasItsStringAndTheFileMenuPaths) {
  HINSTANCE host = TlkInstanceHandle();
  ASSERT_TRUE(host);
  // Asking again must give the same handle, not load the module a second time.
  EXPECT_EQ(TlkInstanceHandle(), host);
  char text[128];
  ASSERT_GT(::LoadString(host, 32787, text, sizeof text), 0);
  EXPECT_NE(std::string(text).find('\n'), std::string::npos);  // status text, then the short text
  HMENU bar = ::LoadMenu(host, MAKEINTRESOURCE(128));
  ASSERT_TRUE(bar);
  CString name;
  CMenu::FromHandle(bar)->GetMenuString(0, name, MF_BYPOSITION);
  EXPECT_EQ(std::string(name), SJIS("ファイル"));
  HMENU file = ::GetSubMenu(bar, 0);
  std::vector<std::string> popups;
  // Only items that open a sub-menu are collected; plain commands and separators are passed over.
  for (int i = 0; i < ::GetMenuItemCount(file); ++i)
    if (::GetSubMenu(file, i)) {
      ::GetMenuString(file, (UINT)i, text, sizeof text, MF_BYPOSITION);
      popups.push_back(text);
    }
  EXPECT_EQ(popups, (std::vector<std::string>{SJIS("測量データの インポート"), SJIS("測量データの エクスポート"),
                                              SJIS("CADデータの インポート"), SJIS("CADデータの エクスポート")}));
  ::DestroyMenu(bar);
}

// The module's pictures load at the sizes their users ask for.
TEST_F(ModuleMenus, TheModulesPicturesLoadAtTheirSizes) {
  struct Case {
    UINT id;
    int cx, cy;
  } bitmaps[] = {{514, 144, 16}, {3051, 10, 10}, {3056, 10, 10}, {10079, 22, 22}, {10138, 56, 16}, {10149, 80, 16}};
  for (const Case& c : bitmaps) {
    CBitmap b;
    ASSERT_TRUE(b.LoadBitmap(c.id)) << c.id;
    BITMAP bm{};
    b.GetBitmap(&bm);
    EXPECT_EQ(bm.bmWidth, c.cx) << c.id;
    EXPECT_EQ(bm.bmHeight, c.cy) << c.id;
  }
  for (UINT id : {501u, 502u, 503u, 504u, 10137u}) {
    // With LR_SHARED the system keeps the icon, so the test must not destroy it.
    HICON icon = (HICON)LoadImage(hInst, MAKEINTRESOURCE(id), IMAGE_ICON, 16, 16, LR_SHARED);
    ASSERT_TRUE(icon) << id;
    EXPECT_EQ(svy::gdi::IconSize(icon).cx, 16) << id;
  }
  // the switch icons as the layer filter builds them: 10 x 10, green transparent
  CImageList list;
  ASSERT_TRUE(list.Create(10, 10, ILC_COLOR24 | ILC_MASK, 6, 0));
  int index = 0;
  // The order of the ids sets the image indexes: Add returns the index of the new image, so 3052
  // gets 0, 3051 gets 1 and 3055 gets 5. Changing the order here would change which picture an
  // index shows.
  for (UINT id : {3052u, 3051u, 3054u, 3053u, 3056u, 3055u}) {
    CBitmap b;
    ASSERT_TRUE(b.LoadBitmap(id));
    EXPECT_EQ(list.Add(&b, RGB(0, 255, 0)), index++) << id;
  }
  EXPECT_EQ(list.GetImageCount(), 6);
}

}  // namespace
