// The launcher dialog made from the module's template over a test binder and cabinet: its
// first look, the group and existing buttons, the pages and the status line, the layout of
// the previews, the keys it keeps, its settings and the binder's events.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "documents/SvyModule.h"
#include "documents/TamrelBinderProfile.h"
#include "framelib/CVApp.h"
#include "framelib/TrelkSysData.h"
#include "launcher/CVSvyWinsDlg.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/CWinsCmdNote.h"
#include "partdb/CPartDB.h"
#include "partdb/CPartList.h"
#include "partdb/PartData.h"
#include "partdb/PartDbMng.h"
#include "platform/framelib/FrameTestUtil.h"
#include "platform/win32/Win32TestUtil.h"
#include "suite/PelorinDocExDLL.h"
#include "suite/TrelkIni.h"
#include "win32/CommCtrl.h"
#include "win32/InputState.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "win32/Responder.h"
#include "framelib/CVVisualManager.h"

namespace {

// Page 0 of the built-in table: 0, 1 commands; 2 to 12 part programs; 13 all parts;
// 14 cabinet documents (kind 3); 15 kind 4; 16 kind 8; 17 kind 9.
constexpr int kCommands = 0, kPartPrg = 3, kAllParts = 13, kDocs = 14;

class LauncherDialog : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    h = LoadLibrary(SVY_MODULE_FILENAME);
    ASSERT_EQ(DllMain((HINSTANCE)h, DLL_PROCESS_ATTACH, nullptr), 1);
    app = std::make_unique<CVApp>("svytest");
    app->SetCurCabinetNo(1);
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSysData));
    PelorinDocExDLL dll(1);
    ASSERT_FALSE(dll.IsError());
    for (const char* n : {"a.txt", "b.txt"}) {
      std::ofstream(tmp.Os(n)) << n;
      ASSERT_NE(dll.GetTable()->AddDoc(tmp.Mod(n).c_str(), n), 0u);
    }
    ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 900, nullptr, nullptr));
  }
  void TearDown() override {
    Close();
    host.DestroyWindow();
    app.reset();
    DllMain((HINSTANCE)h, DLL_PROCESS_DETACH, nullptr);
    FreeLibrary(h);
    FrameFolders::TearDown();
  }
  void Open() {
    dlg = std::make_unique<CVSvyWinsDlg>(&host);
    ASSERT_TRUE(dlg->Create());
    dlg->ShowWindow(SW_SHOW);
  }
  void Close() {
    if (!dlg) return;
    if (dlg->GetSafeHwnd()) dlg->DestroyWindow();
    dlg.reset();
  }
  void Click(UINT id) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), 0); }
  CWinsCmdGroup* Group(int i) { return dlg->GetCurrentNote()->GetGroup(i); }
  bool Shown(CWnd& w) { return w.GetSafeHwnd() && w.IsWindowVisible(); }
  std::string Status() {
    CString t;
    dlg->GetStatusLine()->GetWindowText(t);
    return std::string(t);
  }
  void SelectTab(int i) {
    dlg->m_wndTab.SetCurSel(i);
    NMHDR hdr{dlg->m_wndTab.GetSafeHwnd(), CVSvyWinsDlg::IDC_TAB, TCN_SELCHANGE};
    dlg->SendMessage(WM_NOTIFY, CVSvyWinsDlg::IDC_TAB, (LPARAM)&hdr);
  }
  std::string BinderProfile() { return svytest::ReadBytes(svy::ToOsPath((binder + "\\BinderProfile.ini").c_str())); }

  HMODULE h = nullptr;
  std::unique_ptr<CVApp> app;
  CWnd host;
  std::unique_ptr<CVSvyWinsDlg> dlg;
};

TEST_F(LauncherDialog, FirstStartShowsTheFirstTabsCommandsWithTheFirstButtonSelected) {
  Open();
  EXPECT_EQ(dlg->DoModal(), 3);
  EXPECT_EQ(dlg->m_wndTab.GetItemCount(), 3);
  EXPECT_EQ(dlg->m_wndTab.GetCurSel(), 0);
  EXPECT_EQ(dlg->GetCurrentButton(), 701u);
  EXPECT_TRUE(Shown(dlg->m_wndGrid1));
  EXPECT_FALSE(Shown(dlg->m_wndGrid2));
  EXPECT_FALSE(Shown(dlg->m_wndGrid3));
  EXPECT_FALSE(Shown(dlg->m_wndDocList));
  EXPECT_EQ(dlg->m_wndGrid1.GetCmdGroup(), Group(0));
  XSColorStatic* first = dlg->GetGroupButton(0);
  EXPECT_EQ(first->GetBkColor(), RGB(0, 0, 0));
  EXPECT_EQ(first->GetTextColor(), RGB(255, 255, 255));
  CString text;
  first->GetWindowText(text);
  EXPECT_EQ(std::string(text), SJIS("条件設定"));
  EXPECT_EQ(dlg->GetGroupButton(1)->GetBkColor(), Group(1)->m_dwColor);
  EXPECT_EQ(dlg->GetGroupButton(1)->GetTextColor(), RGB(0, 0, 0));
  EXPECT_EQ(Status(), "");
  // the rows past the page's 18 groups are hidden
  EXPECT_TRUE(dlg->GetGroupButton(17)->IsWindowVisible());
  EXPECT_FALSE(dlg->GetGroupButton(18)->IsWindowVisible());
  EXPECT_FALSE(dlg->GetExistButton(19)->IsWindowVisible());
}

TEST_F(LauncherDialog, ExistingButtonsByGroupKind) {
  Open();
  // commands and all parts have none; a part-program group without parts shows it grey
  EXPECT_FALSE(dlg->GetExistButton(kCommands)->IsWindowVisible());
  EXPECT_FALSE(dlg->GetExistButton(kAllParts)->IsWindowVisible());
  ASSERT_EQ(Group(kPartPrg)->GetPartCount(), 0);
  EXPECT_TRUE(dlg->GetExistButton(kPartPrg)->IsWindowVisible());
  EXPECT_EQ(dlg->GetExistButton(kPartPrg)->GetTextColor(), RGB(0xC0, 0xC0, 0xC0));
  Click(751 + kPartPrg);
  EXPECT_EQ(dlg->GetCurrentButton(), 701u);  // ignored
  // the all-parts group opens the part page and stays drawn selected under its lower id
  Click(701 + kAllParts);
  EXPECT_EQ(dlg->GetCurrentButton(), 751u + kAllParts);
  EXPECT_TRUE(Shown(dlg->m_wndGrid2));
  EXPECT_FALSE(Shown(dlg->m_wndGrid1));
  EXPECT_EQ(dlg->GetGroupButton(kAllParts)->GetBkColor(), RGB(0, 0, 0));
  EXPECT_EQ(Status(), SJIS("パート数：0"));
  // a part-program group's own button shows its commands
  Click(701 + kPartPrg);
  EXPECT_TRUE(Shown(dlg->m_wndGrid1));
  EXPECT_EQ(Status(), "");
  // a document group's existing button lists the cabinet's documents
  Click(751 + kDocs);
  EXPECT_TRUE(Shown(dlg->m_wndGrid3));
  EXPECT_FALSE(Shown(dlg->m_wndGrid1));
  EXPECT_EQ(Status(), SJIS("ファイル数：2"));
  EXPECT_EQ(dlg->GetExistButton(kDocs)->GetTextColor(), RGB(255, 255, 255));
  // in the picture modes the document list shows them
  dlg->m_nDocViewMode = 1;
  Click(751 + kDocs);
  EXPECT_TRUE(Shown(dlg->m_wndDocList));
  EXPECT_FALSE(Shown(dlg->m_wndGrid3));
  EXPECT_EQ(dlg->m_wndDocList.GetItemCount(), 2);
}

TEST_F(LauncherDialog, ATabChangeReturnsToTheCommandPageOfTheFirstGroup) {
  Open();
  Click(751 + kDocs);
  SelectTab(1);
  EXPECT_EQ(dlg->GetCurrentButton(), 701u);
  EXPECT_EQ(dlg->m_nTabIndex, 1);
  EXPECT_TRUE(Shown(dlg->m_wndGrid1));
  EXPECT_FALSE(Shown(dlg->m_wndGrid3));
  EXPECT_EQ(dlg->GetCurrentNote(), dlg->GetCmdTbl()->GetNote(1));
  CString text;
  dlg->GetGroupButton(0)->GetWindowText(text);
  EXPECT_EQ(std::string(text), std::string(dlg->GetCmdTbl()->GetNote(1)->GetGroup(0)->m_strName));
}

TEST_F(LauncherDialog, ThePreviewGoesBelowUpToAContentWidthOf800AndBesideFrom801) {
  Open();
  dlg->m_nPreviewMode = 1;
  Click(751 + kDocs);
  ASSERT_TRUE(dlg->IsDocPreviewVisible());
  for (int width : {800, 801}) {
    CRect tab;
    dlg->m_wndTab.GetWindowRect(&tab);
    dlg->ScreenToClient(&tab);
    dlg->m_wndTab.MoveWindow(tab.left, tab.top, width + 24, 700);
    ASSERT_EQ(dlg->GetContentRect().Width(), width);
    dlg->LayoutViews();
    const CRect content = dlg->GetContentRect();
    CRect grid, psw;
    dlg->m_wndGrid3.GetWindowRect(&grid);
    dlg->m_wndDocPsw.GetWindowRect(&psw);
    dlg->ScreenToClient(&grid);
    dlg->ScreenToClient(&psw);
    if (width == 800) {
      EXPECT_EQ(grid, CRect(content.left, content.top, content.right, content.top + 276));
      EXPECT_EQ(psw, CRect(content.left, content.top + 288, content.right, content.bottom));
    } else {
      const int side = 474 + GetSystemMetrics(SM_CXVSCROLL);
      EXPECT_EQ(grid, CRect(content.left, content.top, content.left + side, content.bottom));
      EXPECT_EQ(psw, CRect(content.left + side + 12, content.top, content.right, content.bottom));
    }
  }
  // without the switch the grid fills the content
  dlg->m_nPreviewMode = 0;
  dlg->LayoutViews();
  CRect grid;
  dlg->m_wndGrid3.GetWindowRect(&grid);
  dlg->ScreenToClient(&grid);
  EXPECT_EQ(grid, dlg->GetContentRect());
}

TEST_F(LauncherDialog, EscapeIsSwallowed) {
  Open();
  MSG msg{};
  msg.hwnd = dlg->GetSafeHwnd();
  msg.message = WM_KEYDOWN;
  msg.wParam = VK_ESCAPE;
  svy::SetKeyDown(VK_ESCAPE, true);
  EXPECT_TRUE(dlg->PreTranslateMessage(&msg));
  svy::SetKeyDown(VK_ESCAPE, false);
  EXPECT_TRUE(dlg->GetSafeHwnd() && dlg->IsWindowVisible());
}

TEST_F(LauncherDialog, SettingsSurviveARestartAndOutOfRangeValuesFallBack) {
  Open();
  SelectTab(1);
  Click(702);
  dlg->m_nDocViewMode = 2;
  dlg->m_nPreviewMode = 1;
  dlg->m_clrBack = RGB(1, 2, 3);
  dlg->m_nButtonMode = 1;
  dlg->m_bPartShowSelect = TRUE;
  dlg->m_bPartShowCenter = TRUE;
  dlg->m_nCellHeight = 30;
  Close();
  // the binder's section, in the order it is written
  EXPECT_EQ(BinderProfile(), "[CVSvyWinsDlg]\r\nCurretnID=702\r\nTabIndex=1\r\nActiveListCtrl=2\r\n");
  dlg = std::make_unique<CVSvyWinsDlg>(&host);
  EXPECT_EQ(dlg->m_nDocViewMode, 2);
  EXPECT_EQ(dlg->m_nPreviewMode, 1);
  EXPECT_EQ(dlg->m_clrBack, RGB(1, 2, 3));
  EXPECT_EQ(dlg->m_nButtonMode, 1);
  EXPECT_TRUE(dlg->m_bPartShowSelect);
  EXPECT_TRUE(dlg->m_bPartShowCenter);
  EXPECT_EQ(dlg->m_nCellHeight, 30);
  ASSERT_TRUE(dlg->Create());
  EXPECT_EQ(dlg->m_wndTab.GetCurSel(), 1);
  dlg->RestoreCurrentButton();
  EXPECT_EQ(dlg->GetCurrentButton(), 702u);
  Close();

  struct Case {
    int cellHeight, wantHeight;
    int tab, wantTab;
    int viewMode, wantMode;
  } cases[] = {{0, 24, 9, 0, 5, 0}, {97, 24, -1, 0, -1, 0}, {16, 16, 2, 2, 1, 1}, {96, 96, 3, 0, 3, 0}};
  for (const Case& c : cases) {
    app->WriteProfileInt(WINSDLG_SECTION, "CellHeight", c.cellHeight);
    app->WriteProfileInt(WINSDLG_SECTION, "ActiveListCtrl", 0);
    Tamrel_WriteBinderProfileInt(WINSDLG_BINDER_SECTION, "TabIndex", (unsigned)c.tab);
    Tamrel_WriteBinderProfileInt(WINSDLG_BINDER_SECTION, "ActiveListCtrl", (unsigned)c.viewMode);
    Open();
    EXPECT_EQ(dlg->m_nCellHeight, c.wantHeight) << c.cellHeight;
    EXPECT_EQ(dlg->m_wndTab.GetCurSel(), c.wantTab) << c.tab;
    EXPECT_EQ(dlg->m_nDocViewMode, c.wantMode) << c.viewMode;
    Close();
  }
  // a button mode outside 0-2 draws the coloured buttons
  app->WriteProfileInt(WINSDLG_SECTION, "ButtonMode", 7);
  Open();
  EXPECT_EQ(dlg->GetGroupButton(1)->GetBkColor(), Group(1)->m_dwColor);
}

TEST_F(LauncherDialog, PartEventsPassTheFilterAndBringTheLauncherToTheirGroup) {
  Open();
  CPartList* list = app->GetPartSysData(3)->GetPartList();
  void* ph = list->GetHandle();
  // the program of the "画地" group
  CWinsCmdGroup* kakuti = Group(kPartPrg);
  const WORD prg = (WORD)kakuti->GetRec1(0)->m_dwID;
  ASSERT_EQ(PartDB_AddDB(ph, prg, "grp", SJIS("画地"), 0), 0);
  dlg->SetupData();
  const DWORD rec = CPartDB(ph, prg).Append(PartData(prg));
  ASSERT_NE(rec, (DWORD)PARTDB_NOREC);
  struct Case {
    int blkType;
    DWORD rec;
    bool reaches;
  } cases[] = {
      {5, rec, false},
      {3, 123456, false},
      {8, rec, true},
      {3, rec, true},
  };
  for (const Case& c : cases) {
    kakuti->m_aPartNo.RemoveAll();
    Click(701);
    dlg->OnPartDbEvent(101, 0, c.rec, c.blkType, 0);
    EXPECT_EQ(kakuti->GetPartCount() == 1, c.reaches) << c.blkType << " " << c.rec;
    EXPECT_EQ(dlg->GetCurrentButton(), c.reaches ? 751u + kPartPrg : 701u) << c.blkType;
  }
  // a second part of the same program only refreshes the grid
  Click(701);
  dlg->OnPartDbEvent(101, 0, rec, 3, 0);
  EXPECT_EQ(dlg->GetCurrentButton(), 751u + kPartPrg);
  dlg->m_nTabIndex = 0;
  Click(702);
  const DWORD second = CPartDB(ph, prg).Append(PartData(prg));
  dlg->OnPartDbEvent(101, 0, second, 3, 0);
  EXPECT_EQ(dlg->GetCurrentButton(), 751u + kPartPrg);  // a click resets the last program
  Click(702);
  dlg->OnPartDbEvent(103, 0, second, 3, 0);
  EXPECT_EQ(dlg->GetCurrentButton(), 702u);
  // 0xFFFFFFFF passes without a lookup; a full reset rebuilds the groups
  Group(kAllParts)->m_aPartNo.RemoveAll();
  dlg->OnPartDbEvent(2, 0, 0xFFFFFFFF, 3, 0);
  EXPECT_EQ(Group(kAllParts)->GetPartCount(), 2);
}

TEST_F(LauncherDialog, DocumentEventsFollowTheCabinetOnlyWhileShown) {
  Open();
  Click(751 + kDocs);
  ASSERT_EQ(Group(kDocs)->GetDocCount(), 2);
  std::ofstream(tmp.Os("c.txt")) << "c";
  DWORD no = 0;
  {
    PelorinDocExDLL dll(1);
    no = dll.GetTable()->AddDoc(tmp.Mod("c.txt").c_str(), "c.txt");
  }
  dlg->ShowWindow(SW_HIDE);
  dlg->OnDocTblEvent(1, COleVariant((LONG)no));
  EXPECT_EQ(Group(kDocs)->GetDocCount(), 2);
  dlg->ShowWindow(SW_SHOW);
  dlg->OnDocTblEvent(1, COleVariant((LONG)no));
  EXPECT_EQ(Group(kDocs)->GetDocCount(), 3);
  EXPECT_EQ(Status(), SJIS("ファイル数：3"));
  dlg->OnDocTblEvent(3, COleVariant((LONG)no));
  EXPECT_EQ(Group(kDocs)->GetDocCount(), 2);
  dlg->OnDocTblEvent(7, COleVariant((LONG)no));  // another kind
  EXPECT_EQ(Status(), SJIS("ファイル数：2"));
}

// Answers the colour dialog with a colour (or cancels it) and menus with a command.
struct ColourUser : svy::Responder {
  bool OnColorDialog(svy::UiColorDialog& d) override {
    shown = d.color;
    if (!ok) return false;
    d.color = chosen;
    return true;
  }
  UINT OnPopupMenu(const svy::UiPopupMenu&) override { return command; }
  int OnMessageBox(const svy::UiMessageBox&) override { return IDOK; }
  bool ok = true;
  COLORREF chosen = RGB(10, 20, 30), shown = 0;
  UINT command = 0;
};

TEST_F(LauncherDialog, ColourSchemesSetTheButtonModeAndTheBackground) {
  Open();
  struct Case {
    UINT cmd;
    int mode;
    COLORREF back;
  } cases[] = {{626, 1, 0x504000}, {627, 2, 0x504000}, {628, 0, 0xFFFFFF}, {629, 2, 0xFFFFFF},
               {630, 1, 0x3C3C3C}, {631, 2, 0x3C3C3C}, {625, 0, 0x80FFFF}};
  for (const Case& c : cases) {
    dlg->SendMessage(WM_COMMAND, c.cmd, 0);
    EXPECT_EQ(dlg->m_nButtonMode, c.mode) << c.cmd;
    EXPECT_EQ(dlg->m_clrBack, c.back) << c.cmd;
    EXPECT_EQ(dlg->GetStatusLine()->GetBkColor(), c.back) << c.cmd;
    const COLORREF want = c.mode == 0   ? Group(1)->m_dwColor
                          : c.mode == 1 ? ShiftColorBrightness(Group(1)->m_dwColor, -30)
                                        : GetSysColor(COLOR_BTNFACE);
    EXPECT_EQ(dlg->GetGroupButton(1)->GetBkColor(), want) << c.cmd;
  }
  // the frame's look: white without the frame library's visual manager, else its colour
  CMFCVisualManager::SetDefaultManager(nullptr);
  dlg->SendMessage(WM_COMMAND, 635, 0);
  EXPECT_EQ(dlg->m_nButtonMode, 2);
  EXPECT_EQ(dlg->m_clrBack, RGB(255, 255, 255));
  CVVisualManager::SetTo(VLOOK_BLACK);
  dlg->SendMessage(WM_COMMAND, 635, 0);
  EXPECT_EQ(dlg->m_clrBack, CVVisualManager::GetLookColor(VLOOK_BLACK));
  CMFCVisualManager::SetDefaultManager(nullptr);
}

TEST_F(LauncherDialog, TheBackgroundColourDialogAndTheRowHeights) {
  Open();
  ColourUser user;
  svy::ResponderScope scope(&user);
  user.ok = false;
  dlg->SendMessage(WM_COMMAND, 617, 0);
  EXPECT_EQ(user.shown, 0x80FFFFu);
  EXPECT_EQ(dlg->m_clrBack, 0x80FFFFu);  // cancelled: unchanged
  user.ok = true;
  dlg->SendMessage(WM_COMMAND, 617, 0);
  EXPECT_EQ(dlg->m_clrBack, RGB(10, 20, 30));
  EXPECT_EQ(dlg->m_nButtonMode, 0);
  // a row height says it waits for the next start, every time
  svy::ClearShownLog();
  dlg->SendMessage(WM_COMMAND, 633, 0);
  dlg->SendMessage(WM_COMMAND, 633, 0);
  auto shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, SJIS("行高の設定が変更されました。\n変更された設定は再起動後に有効になります。"));
  EXPECT_EQ(shown[1].type & MB_ICONMASK, (UINT)MB_ICONINFORMATION);
  EXPECT_EQ(dlg->m_nCellHeight, 29);
  EXPECT_EQ(dlg->m_wndGrid1.GetDefCellHeight(), 24);
  // the checked height: 24 narrow, 29 standard, anything else wide
  for (auto [height, id] : std::vector<std::pair<int, UINT>>{{24, 632}, {29, 633}, {25, 634}}) {
    dlg->m_nCellHeight = height;
    std::vector<UINT> checked;
    for (const WinsMenuItem& m : dlg->GetMenuItems())
      if (m.bChecked) checked.push_back(m.nID);
    EXPECT_EQ(checked, std::vector<UINT>{id}) << height;
  }
  // a right-click on the dialog shows the menu in its order and runs the choice
  svy::ClearShownLog();
  user.command = 626;
  dlg->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(2, 2));
  shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 1u);
  std::vector<UINT> ids;
  for (const svy::UiMenuItem& m : shown[0].menu) ids.push_back(m.separator ? 0 : m.id);
  EXPECT_EQ(ids, (std::vector<UINT>{635, 625, 0, 626, 628, 630, 0, 627, 629, 631, 0, 617, 0, 632, 633, 634}));
  AfxPumpWaitingMessages();
  EXPECT_EQ(dlg->m_clrBack, 0x504000u);
}

}  // namespace
