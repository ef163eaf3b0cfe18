// The launcher dialog made from the module's template over a test binder and cabinet: its
// first look, the group and existing buttons, the pages and the status line, the layout of
// the previews, the keys it keeps, its settings and the binder's events.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <fstream>
#include <memory>
#include <string>

#include "documents/SvyModule.h"
#include "documents/TamrelBinderProfile.h"
#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVApp.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaRec.h"
#include "framelib/CVCadDocument.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/Tlk.h"
#include "suite/CDib.h"
#include "framelib/TrelkSysData.h"
#include "launcher/CCabinetMsgLink.h"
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
#include "win32/FileApi.h"
#include "win32/Registry.h"
#include "win32/Responder.h"
#include "launcher/LauncherPictures.h"
#include "platform/gdi/WindowPicture.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMPAGE.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "ole/COleDateTime.h"
#include "ole/Storage.h"
#include "svyhost/CabinetProgram.h"
#include <filesystem>
#include <sys/stat.h>
#include "framelib/CVVisualManager.h"
#include "gdi/RecordingBackend.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "dem/DemAttr.h"
#include "tests/platform/dem/DemTestUtil.h"
#include "tests/frame/ModuleFrame.h"

namespace {

// Page 0 of the built-in table: 0, 1 commands; 2 to 12 part programs; 13 all parts;
// 14 cabinet documents (kind 3); 15 kind 4; 16 kind 8; 17 kind 9.
constexpr int kCommands = 0, kPartPrg = 3, kAllParts = 13, kDocs = 14;

// Fixture with the binder open in the application and cabinet 1 holding two documents. SetUp
// leaves the dialog out: a test calls Open itself, so it can first write profile values or change
// the binder and have the dialog start from them. The button ids follow the rows: 701 + i is the
// group button of row i and 751 + i its existing button.
class LauncherDialog : public svytest::FrameFolders {
 protected:
  // The base runs first because the paths in binder and tmp come from it. The module and the
  // application have to stand before the cabinet is filled.
  void SetUp() override {
    FrameFolders::SetUp();
    module = std::make_unique<svytest::ModuleStart>();
    ASSERT_TRUE(module->Attached());
    app = std::make_unique<CVApp>("svytest");
    app->SetCurCabinetNo(1);
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSysData));
    // A local object, so this hold on cabinet 1 ends with SetUp, before a test opens the dialog.
    PelorinDocExDLL dll(1);
    ASSERT_FALSE(dll.IsError());
    // These two records are the count of 2 that the document tests start from. AddDoc gives the
    // new record's number, with 0 standing for failure.
    for (const char* n : {"a.txt", "b.txt"}) {
      std::ofstream(tmp.Os(n)) << n;
      ASSERT_NE(dll.GetTable()->AddDoc(tmp.Mod(n).c_str(), n), 0u);
    }
    // The dialog's parent has to be visible itself, since IsWindowVisible reports a child as
    // hidden while its parent is. At 1200 x 900 there is room for the layouts under test.
    ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 900, nullptr, nullptr));
  }
  // Undone in the reverse order of SetUp: the dialog before its parent window, and both while the
  // application and the module still exist.
  void TearDown() override {
    Close();
    host.DestroyWindow();
    app.reset();
    module.reset();
    FrameFolders::TearDown();
  }
  void Open() {
    dlg = std::make_unique<CVSvyWinsDlg>(&host);
    ASSERT_TRUE(dlg->Create());
    dlg->ShowWindow(SW_SHOW);
  }
  // Closing is also the moment the dialog stores its settings, which the restart test relies on. A
  // second call does nothing, and a dialog whose window has already been destroyed loses just its
  // object, so TearDown may call this after a test has closed the dialog.
  void Close() {
    if (!dlg) return;
    if (dlg->GetSafeHwnd()) dlg->DestroyWindow();
    dlg.reset();
  }
  // The id goes in the low word and the notification code in the high word, as a static control
  // reports a click. SendMessage returns after the handler has run, so a test can check the result
  // on the next line.
  void Click(UINT id) { dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, STN_CLICKED), 0); }
  CWinsCmdGroup* Group(int i) { return dlg->GetCurrentNote()->GetGroup(i); }
  // The handle is checked first because a view may not have a window yet. IsWindowVisible then
  // takes the parents into account too.
  bool Shown(CWnd& w) { return w.GetSafeHwnd() && w.IsWindowVisible(); }
  std::string Status() {
    CString t;
    dlg->GetStatusLine()->GetWindowText(t);
    return std::string(t);
  }
  // SetCurSel moves the selection without sending TCN_SELCHANGE, so the notification a user's
  // click would cause is sent by hand. Without it the dialog would keep the groups of the old tab.
  void SelectTab(int i) {
    dlg->m_wndTab.SetCurSel(i);
    NMHDR hdr{dlg->m_wndTab.GetSafeHwnd(), CVSvyWinsDlg::IDC_TAB, TCN_SELCHANGE};
    dlg->SendMessage(WM_NOTIFY, CVSvyWinsDlg::IDC_TAB, (LPARAM)&hdr);
  }
  // Read as raw bytes, so a comparison also covers the order of the keys and the line ends.
  std::string BinderProfile() { return svytest::ReadBytes(svy::ToOsPath((binder + "\\BinderProfile.ini").c_str())); }

  // Declared in the order they are set up. Should TearDown not get to them, they are destroyed in
  // reverse: dialog, host, application, module.
  std::unique_ptr<svytest::ModuleStart> module;
  std::unique_ptr<CVApp> app;
  CWnd host;
  std::unique_ptr<CVSvyWinsDlg> dlg;
};

TEST_F(LauncherDialog, FirstStartShowsTheFirstTabsCommandsWithTheFirstButtonSelected) {
  Open();
  // DoModal is called on the dialog that Create has already made. It is expected to give 3 and to
  // leave the window up, since the checks below still read its controls.
  EXPECT_EQ(dlg->DoModal(), 3);
  EXPECT_EQ(dlg->m_wndTab.GetItemCount(), 3);
  EXPECT_EQ(dlg->m_wndTab.GetCurSel(), 0);
  // 701 is the group button of row 0, the selection when no profile value has been stored.
  EXPECT_EQ(dlg->GetCurrentButton(), 701u);
  EXPECT_TRUE(Shown(dlg->m_wndGrid1));
  EXPECT_FALSE(Shown(dlg->m_wndGrid2));
  EXPECT_FALSE(Shown(dlg->m_wndGrid3));
  EXPECT_FALSE(Shown(dlg->m_wndDocList));
  EXPECT_EQ(dlg->m_wndGrid1.GetCmdGroup(), Group(0));
  XSColorStatic* first = dlg->GetGroupButton(0);
  // The selected button is drawn white on black in place of its group's colour. That is why the
  // tests of button colours look at row 1.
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
  // Rows count from 0, so the 18 groups fill rows 0 to 17 and row 18 is the first without a group.
  EXPECT_FALSE(dlg->GetGroupButton(18)->IsWindowVisible());
  EXPECT_FALSE(dlg->GetExistButton(19)->IsWindowVisible());
}

TEST_F(LauncherDialog, ExistingButtonsByGroupKind) {
  Open();
  // commands and all parts have none; a part-program group without parts shows it grey
  EXPECT_FALSE(dlg->GetExistButton(kCommands)->IsWindowVisible());
  EXPECT_FALSE(dlg->GetExistButton(kAllParts)->IsWindowVisible());
  // A precondition for the grey button: with a part in the group, the click on it below would not
  // be ignored.
  ASSERT_EQ(Group(kPartPrg)->GetPartCount(), 0);
  EXPECT_TRUE(dlg->GetExistButton(kPartPrg)->IsWindowVisible());
  EXPECT_EQ(dlg->GetExistButton(kPartPrg)->GetTextColor(), RGB(0xC0, 0xC0, 0xC0));
  Click(751 + kPartPrg);
  EXPECT_EQ(dlg->GetCurrentButton(), 701u);  // ignored
  // the all-parts group opens the part page and stays drawn selected under its lower id
  Click(701 + kAllParts);
  // The click sent 714 (701 + 13), but the current button becomes 764 (751 + 13). Code that
  // compares the current id with the clicked one has to allow for this group.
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
  // White text marks the existing button as the selected one of its row, as it does for a group
  // button.
  EXPECT_EQ(dlg->GetExistButton(kDocs)->GetTextColor(), RGB(255, 255, 255));
  // in the picture modes the document list shows them
  dlg->m_nDocViewMode = 1;
  // The mode was changed in the member alone, which does not switch the views. The repeated click
  // sets the page up again with the new mode.
  Click(751 + kDocs);
  EXPECT_TRUE(Shown(dlg->m_wndDocList));
  EXPECT_FALSE(Shown(dlg->m_wndGrid3));
  EXPECT_EQ(dlg->m_wndDocList.GetItemCount(), 2);
}

// The test starts from the document page so that both things a tab change resets can be seen: the
// view goes back to the command grid and the current button from 765 to 701.
TEST_F(LauncherDialog, ATabChangeReturnsToTheCommandPageOfTheFirstGroup) {
  Open();
  Click(751 + kDocs);
  SelectTab(1);
  EXPECT_EQ(dlg->GetCurrentButton(), 701u);
  EXPECT_EQ(dlg->m_nTabIndex, 1);
  EXPECT_TRUE(Shown(dlg->m_wndGrid1));
  EXPECT_FALSE(Shown(dlg->m_wndGrid3));
  // The same object is expected, not an equal one: the current note is a pointer into the command
  // table.
  EXPECT_EQ(dlg->GetCurrentNote(), dlg->GetCmdTbl()->GetNote(1));
  CString text;
  dlg->GetGroupButton(0)->GetWindowText(text);
  EXPECT_EQ(std::string(text), std::string(dlg->GetCmdTbl()->GetNote(1)->GetGroup(0)->m_strName));
}

// The tab control is resized to put the content width on either side of the limit. The rectangles
// are then compared in the dialog's client coordinates, the ones GetContentRect uses.
TEST_F(LauncherDialog, ThePreviewGoesBelowUpToAContentWidthOf800AndBesideFrom801) {
  Open();
  // Set before the click, so that the document page opens with its preview.
  dlg->m_nPreviewMode = 1;
  Click(751 + kDocs);
  ASSERT_TRUE(dlg->IsDocPreviewVisible());
  for (int width : {800, 801}) {
    CRect tab;
    dlg->m_wndTab.GetWindowRect(&tab);
    // GetWindowRect gives screen coordinates while MoveWindow takes the parent's client
    // coordinates. Without the conversion the tab control would shift by the dialog's position.
    dlg->ScreenToClient(&tab);
    // The content is 24 narrower than the tab control: 824 gives 800 and 825 gives 801. The
    // assertion below guards that relation, as the two cases would otherwise miss the limit.
    dlg->m_wndTab.MoveWindow(tab.left, tab.top, width + 24, 700);
    ASSERT_EQ(dlg->GetContentRect().Width(), width);
    // Moving the tab control is no resize of the dialog, so the layout is asked for directly.
    dlg->LayoutViews();
    const CRect content = dlg->GetContentRect();
    CRect grid, psw;
    dlg->m_wndGrid3.GetWindowRect(&grid);
    dlg->m_wndDocPsw.GetWindowRect(&psw);
    dlg->ScreenToClient(&grid);
    dlg->ScreenToClient(&psw);
    if (width == 800) {
      // The grid takes the upper 276 and a gap of 12 follows, so the preview starts at 288 and
      // gets the rest of the height.
      EXPECT_EQ(grid, CRect(content.left, content.top, content.right, content.top + 276));
      EXPECT_EQ(psw, CRect(content.left, content.top + 288, content.right, content.bottom));
    } else {
      // Beside each other, the grid has a fixed width of 474 plus a vertical scroll bar. The
      // preview starts 12 further right and takes what is left, so a wider dialog widens the
      // preview and not the grid.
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
  // The message alone does not change the key state, so the key is held down for the call and
  // released afterwards. Left down, it would still count as pressed in later tests of the same
  // process.
  svy::SetKeyDown(VK_ESCAPE, true);
  // TRUE means the message was consumed, so it is not dispatched and cannot reach the default
  // handling in which Escape cancels a dialog.
  EXPECT_TRUE(dlg->PreTranslateMessage(&msg));
  svy::SetKeyDown(VK_ESCAPE, false);
  EXPECT_TRUE(dlg->GetSafeHwnd() && dlg->IsWindowVisible());
}

// The first part changes the settings from their defaults, closes and reads them back in a new
// dialog. The second part writes values at and beyond the limits straight into the profiles.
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
  // No window exists yet: the constructor alone is expected to have read these settings.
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
  // Create restores the tab. The button is checked after this separate call, which needs the tab's
  // groups to be in place.
  dlg->RestoreCurrentButton();
  EXPECT_EQ(dlg->GetCurrentButton(), 702u);
  // Closing writes the dialog's settings, so it has to happen before the cases below put their own
  // values into the profiles.
  Close();

  // Pairs of a stored value and the value expected after the start.
  struct Case {
    int cellHeight, wantHeight;
    int tab, wantTab;
    int viewMode, wantMode;
  } cases[] = {{0, 24, 9, 0, 5, 0}, {97, 24, -1, 0, -1, 0}, {16, 16, 2, 2, 1, 1}, {96, 96, 3, 0, 3, 0}};
  for (const Case& c : cases) {
    app->WriteProfileInt(WINSDLG_SECTION, "CellHeight", c.cellHeight);
    // The application's own section holds 0 for the view mode in each case. The third case still
    // expects mode 1, which shows that the binder's value wins.
    app->WriteProfileInt(WINSDLG_SECTION, "ActiveListCtrl", 0);
    // The profile call takes unsigned numbers, so -1 is stored as 4294967295 and has to be
    // recognised as out of range when it is read back.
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
  // Colour mode is recognised by row 1 having its group's colour; row 0 is selected and black in
  // any case.
  EXPECT_EQ(dlg->GetGroupButton(1)->GetBkColor(), Group(1)->m_dwColor);
}

// An event reaches its group if its block type and its record pass the filter. The group then
// takes the part in and the launcher moves to the group's existing page, here button 754 (751 +
// 3).
TEST_F(LauncherDialog, PartEventsPassTheFilterAndBringTheLauncherToTheirGroup) {
  Open();
  CPartList* list = app->GetPartSysData(3)->GetPartList();
  void* ph = list->GetHandle();
  // the program of the "画地" group
  CWinsCmdGroup* kakuti = Group(kPartPrg);
  // The group's first command record gives the part program's number, so the database added below
  // is the one this group looks for.
  const WORD prg = (WORD)kakuti->GetRec1(0)->m_dwID;
  ASSERT_EQ(PartDB_AddDB(ph, prg, "grp", SJIS("画地"), 0), 0);
  // Run again because the program's database was added after the dialog had set up its groups.
  dlg->SetupData();
  const DWORD rec = CPartDB(ph, prg).Append(PartData(prg));
  ASSERT_NE(rec, (DWORD)PARTDB_NOREC);
  // Block types 3 and 8 pass and 5 does not. A record number that is not in the database is
  // refused even with a type that passes.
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
    // The group is emptied and the launcher sent back to 701, so a count of 1 and button 754 can
    // only come from this event.
    kakuti->m_aPartNo.RemoveAll();
    Click(701);
    dlg->OnPartDbEvent(101, 0, c.rec, c.blkType, 0);
    EXPECT_EQ(kakuti->GetPartCount() == 1, c.reaches) << c.blkType << " " << c.rec;
    EXPECT_EQ(dlg->GetCurrentButton(), c.reaches ? 751u + kPartPrg : 701u) << c.blkType;
  }
  // a second part of the same program only refreshes the grid
  Click(701);
  // The part is in the group since the last case, but the launcher still moves to the group: the
  // click on 701 came in between.
  dlg->OnPartDbEvent(101, 0, rec, 3, 0);
  EXPECT_EQ(dlg->GetCurrentButton(), 751u + kPartPrg);
  dlg->m_nTabIndex = 0;
  Click(702);
  const DWORD second = CPartDB(ph, prg).Append(PartData(prg));
  dlg->OnPartDbEvent(101, 0, second, 3, 0);
  EXPECT_EQ(dlg->GetCurrentButton(), 751u + kPartPrg);  // a click resets the last program
  Click(702);
  // Event 103 does not move the launcher, although the same record with event 101 did just before.
  dlg->OnPartDbEvent(103, 0, second, 3, 0);
  EXPECT_EQ(dlg->GetCurrentButton(), 702u);
  // 0xFFFFFFFF passes without a lookup; a full reset rebuilds the groups
  Group(kAllParts)->m_aPartNo.RemoveAll();
  dlg->OnPartDbEvent(2, 0, 0xFFFFFFFF, 3, 0);
  // The two are rec and second, the parts appended above. They return to the emptied group because
  // the reset reads the database again.
  EXPECT_EQ(Group(kAllParts)->GetPartCount(), 2);
}

// The same added record is announced twice, first to the hidden dialog and then to the visible
// one, so visibility is the difference between being ignored and being taken in.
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
  // The cabinet has three records by now, yet the hidden dialog keeps its list of two.
  EXPECT_EQ(Group(kDocs)->GetDocCount(), 2);
  dlg->ShowWindow(SW_SHOW);
  dlg->OnDocTblEvent(1, COleVariant((LONG)no));
  EXPECT_EQ(Group(kDocs)->GetDocCount(), 3);
  EXPECT_EQ(Status(), SJIS("ファイル数：3"));
  // Kind 3 takes the record out of the group's list although it is still in the cabinet: the event
  // alone decides, without a new read.
  dlg->OnDocTblEvent(3, COleVariant((LONG)no));
  EXPECT_EQ(Group(kDocs)->GetDocCount(), 2);
  dlg->OnDocTblEvent(7, COleVariant((LONG)no));  // another kind
  EXPECT_EQ(Status(), SJIS("ファイル数：2"));
}

// Answers the colour dialog with a colour (or cancels it) and menus with a command.
struct ColourUser : svy::Responder {
  // Keeps the colour the dialog was opened with, so a test can check what was offered. Returning
  // false is the cancel, and then d.color stays as it was.
  bool OnColorDialog(svy::UiColorDialog& d) override {
    shown = d.color;
    if (!ok) return false;
    d.color = chosen;
    return true;
  }
  // A command of 0 stands for a menu closed without a choice.
  UINT OnPopupMenu(const svy::UiPopupMenu&) override { return command; }
  int OnMessageBox(const svy::UiMessageBox&) override { return IDOK; }
  bool ok = true;
  COLORREF chosen = RGB(10, 20, 30), shown = 0;
  UINT command = 0;
};

// The commands are sent one after another to the same dialog, so each case starts from the scheme
// of the one before. The status line is checked as well because it has to follow the background.
TEST_F(LauncherDialog, ColourSchemesSetTheButtonModeAndTheBackground) {
  Open();
  // Colours are written as 0xBBGGRR: 0x80FFFF is red 255, green 255, blue 128, a light yellow, and
  // 0x504000 is a dark blue. The last row goes back to the light yellow the dialog starts with.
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
    // Mode 0 uses the group's colour, mode 1 the same colour shifted by -30 in brightness and mode
    // 2 the system's button face, whatever the group.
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
  // The default manager is shared by the process, so it is cleared again for the tests that
  // follow.
  CMFCVisualManager::SetDefaultManager(nullptr);
}

TEST_F(LauncherDialog, TheBackgroundColourDialogAndTheRowHeights) {
  Open();
  ColourUser user;
  // The scope makes this user answer the dialogs and menus from here to the end of the test.
  svy::ResponderScope scope(&user);
  user.ok = false;
  dlg->SendMessage(WM_COMMAND, 617, 0);
  // The dialog opens on the current background, still the one from the first start.
  EXPECT_EQ(user.shown, 0x80FFFFu);
  EXPECT_EQ(dlg->m_clrBack, 0x80FFFFu);  // cancelled: unchanged
  user.ok = true;
  dlg->SendMessage(WM_COMMAND, 617, 0);
  EXPECT_EQ(dlg->m_clrBack, RGB(10, 20, 30));
  // A background of the user's own choice leaves the button mode alone, unlike the colour schemes.
  EXPECT_EQ(dlg->m_nButtonMode, 0);
  // a row height says it waits for the next start, every time
  svy::ClearShownLog();
  dlg->SendMessage(WM_COMMAND, 633, 0);
  // The second command chooses the height that is already set, and the message is still expected.
  dlg->SendMessage(WM_COMMAND, 633, 0);
  auto shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[1].text, SJIS("行高の設定が変更されました。\n変更された設定は再起動後に有効になります。"));
  EXPECT_EQ(shown[1].type & MB_ICONMASK, (UINT)MB_ICONINFORMATION);
  EXPECT_EQ(dlg->m_nCellHeight, 29);
  // The new height is kept in the member, while the grid that is already open stays at 24.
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
  // Separators are turned into 0, so the groups of the menu are compared along with its order.
  for (const svy::UiMenuItem& m : shown[0].menu) ids.push_back(m.separator ? 0 : m.id);
  EXPECT_EQ(ids, (std::vector<UINT>{635, 625, 0, 626, 628, 630, 0, 627, 629, 631, 0, 617, 0, 632, 633, 634}));
  // The queue is emptied before the check so that a choice posted by the menu has been carried
  // out.
  AfxPumpWaitingMessages();
  EXPECT_EQ(dlg->m_clrBack, 0x504000u);
}

// A survey document file of one page of the given paper.
void WriteDocFile(const std::string& modulePath, double w, double h) {
  DEM dem;
  DemInitData d;
  d.dPaperWidth = w;
  d.dPaperHeight = h;
  ASSERT_TRUE(dem.Init(d));
  DEMPAGE page(&dem);
  page.SetPageArea(w, h);
  ASSERT_TRUE(page.Append());
  demtest::SaveFile(dem, modulePath);
}

class LauncherPreview : public LauncherDialog {
 protected:
  // A record of cabinet 1 whose data file is `name` (written there when `write`).
  DocInfoEx Record(const char* name, LONG no) {
    DocInfoEx d;
    d.varCabinetNo = COleVariant((LONG)1);
    d.strFileName = name;
    d.varDocNo = COleVariant(no);
    return d;
  }
  // The data folder of cabinet 1 in this binder, turned into a path the standard library can open.
  std::string CabinetFolder() { return svy::ToOsPath(TrelkIni().GetDocFilePath(binder.c_str(), 1)); }
};

// A record's file name counts only if it is a plain name inside the cabinet's folder. Names with
// either kind of slash, a drive letter or ".." have to be refused, even where a file such as
// doc.cdoc exists under the last part.
TEST_F(LauncherPreview, OnlyBaseNamesAreCopiedIntoThePreviewsOwnFolder) {
  Open();
  const std::string cab = CabinetFolder();
  std::filesystem::create_directories(cab);
  WriteDocFile(svy::FromOsPath(cab + "/doc.cdoc"), 400, 300);
  std::ofstream(cab + "/note.txt") << "not a document";
  std::ofstream(tmp.Os("outside.cdoc")) << "outside";
  // The first case opens, so the ones after it also check that a refused file clears the document
  // shown before.
  struct Case {
    const char* name;
    int opened;
  } cases[] = {
      {"doc.cdoc", 1},      {"note.txt", 0},  // the loader refuses it: the preview stays empty
      {"missing.cdoc", 0},  {"..\\..\\outside.cdoc", 0},
      {"sub\\doc.cdoc", 0}, {"a/doc.cdoc", 0},
      {"c:doc.cdoc", 0},    {"..", 0},
  };
  for (const Case& c : cases) {
    DocInfoEx d = Record(c.name, 7);
    EXPECT_EQ(dlg->OpenPreviewDocument(&d), c.opened) << c.name;
    // The records all carry number 7. After a refusal the kept number must no longer be 7, or the
    // preview would claim to show a document it has not loaded.
    EXPECT_EQ(dlg->m_varPreviewDoc == COleVariant((LONG)7), c.opened == 1) << c.name;
    EXPECT_EQ(dlg->GetPreviewLoader().GetDem() != nullptr, c.opened == 1) << c.name;
  }
  // the folders: this user's and this process's alone, mode 0700
  for (const std::string& f : {dlg->GetPreviewDocFolder(), dlg->GetPreviewWorkFolder()}) {
    ASSERT_FALSE(f.empty());
    const std::string os = svy::ToOsPath(f.c_str());
    struct stat st {};
    ASSERT_EQ(stat(os.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << f;
  }
  // rfind with start 0 can match at the beginning only, so a result of 0 means the name starts
  // with the prefix. What follows the prefix is left open.
  EXPECT_EQ(std::filesystem::path(svy::ToOsPath(dlg->GetPreviewDocFolder().c_str()))
                .filename()
                .string()
                .rfind("$WinsBar_TmpDoc", 0),
            0u);
  EXPECT_EQ(std::filesystem::path(svy::ToOsPath(dlg->GetPreviewWorkFolder().c_str()))
                .filename()
                .string()
                .rfind("$WinsBar_TmpDir", 0),
            0u);
  // nothing outside was touched
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("outside.cdoc")), "outside");
}

// Opening a document empties the preview's folder first. The first opening makes the folder, links
// are then planted in it, and the second opening has to remove them while the files they point to
// stay.
TEST_F(LauncherPreview, EmptyingTheFolderRemovesLinksWithoutFollowingThem) {
  Open();
  const std::string cab = CabinetFolder();
  std::filesystem::create_directories(cab);
  WriteDocFile(svy::FromOsPath(cab + "/doc.cdoc"), 400, 300);
  DocInfoEx d = Record("doc.cdoc", 7);
  ASSERT_EQ(dlg->OpenPreviewDocument(&d), 1);
  const std::string folder = svy::ToOsPath(dlg->GetPreviewDocFolder().c_str());
  std::filesystem::create_directories(tmp.Os("keep"));
  std::ofstream(tmp.Os("keep/precious.txt")) << "mine";
  std::filesystem::create_directory_symlink(tmp.Os("keep"), folder + "/link");
  std::filesystem::create_symlink(tmp.Os("keep/precious.txt"), folder + "/file-link");
  ASSERT_EQ(dlg->OpenPreviewDocument(&d), 1);
  // symlink_status looks at the link itself. A plain exists would follow it and report a link with
  // a missing target as gone.
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder + "/link")));
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(folder + "/file-link")));
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("keep/precious.txt")), "mine");
  // the folders go with the dialog
  const std::string work = svy::ToOsPath(dlg->GetPreviewWorkFolder().c_str());
  Close();
  EXPECT_FALSE(std::filesystem::exists(folder));
  EXPECT_FALSE(std::filesystem::exists(work));
}

// The source is read-only in both cases, so a plain copy would carry the attribute over. The
// result has to be writable, whether the target is new or is itself read-only.
TEST_F(LauncherPreview, CopiesAreWritableAndReplaceAReadOnlyCopy) {
  std::ofstream(tmp.Os("src.txt")) << "new";
  std::ofstream(tmp.Os("old.txt")) << "old";
  ASSERT_TRUE(SetFileAttributes(tmp.Mod("src.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  ASSERT_TRUE(SetFileAttributes(tmp.Mod("old.txt").c_str(), FILE_ATTRIBUTE_READONLY));
  struct Case {
    const char* target;
    BOOL retry;
    int ok;
  } cases[] = {{"copy.txt", FALSE, 1}, {"old.txt", TRUE, 1}};
  for (const Case& c : cases) {
    DWORD error = 0;
    EXPECT_EQ(CopyFileResetReadOnly(tmp.Mod("src.txt").c_str(), tmp.Mod(c.target).c_str(), FALSE, c.retry, &error),
              c.ok)
        << c.target;
    EXPECT_EQ(svytest::ReadBytes(tmp.Os(c.target)), "new") << c.target;
    EXPECT_FALSE(GetFileAttributes(tmp.Mod(c.target).c_str()) & FILE_ATTRIBUTE_READONLY) << c.target;
  }
  DWORD error = 0;
  // A missing source fails even with the retry allowed, and the reason comes back through the last
  // argument.
  EXPECT_EQ(CopyFileResetReadOnly(tmp.Mod("none.txt").c_str(), tmp.Mod("x.txt").c_str(), FALSE, TRUE, &error), 0);
  EXPECT_NE(error, 0u);
}

// The first part checks when the preview is visible. The second goes through three documents to
// see when the section the user has zoomed to is kept.
TEST_F(LauncherPreview, ShownForKinds3And4WithTheSwitchAndKeepingTheZoomOnEqualPaper) {
  Open();
  struct Case {
    int group;
    int sw;
    bool shown;
  } cases[] = {{kDocs, 1, true}, {kDocs + 1, 1, true}, {kDocs + 2, 1, false}, {kDocs + 3, 1, false}, {kDocs, 0, false}};
  for (const Case& c : cases) {
    dlg->m_nPreviewMode = c.sw;
    Click(751 + c.group);
    EXPECT_EQ(dlg->IsDocPreviewVisible() != FALSE, c.shown) << c.group << " " << c.sw;
    EXPECT_EQ(Shown(dlg->m_wndDocPsw), c.shown) << c.group << " " << c.sw;
  }
  dlg->m_nPreviewMode = 1;
  Click(751 + kDocs);
  const std::string cab = CabinetFolder();
  WriteDocFile(svy::FromOsPath(cab + "/p1.cdoc"), 400, 300);
  WriteDocFile(svy::FromOsPath(cab + "/p2.cdoc"), 400, 300);
  WriteDocFile(svy::FromOsPath(cab + "/p3.cdoc"), 200, 100);
  DocInfoEx p1 = Record("p1.cdoc", 11), p2 = Record("p2.cdoc", 12), p3 = Record("p3.cdoc", 13);
  dlg->DrawDocPreview(&p1);
  EXPECT_EQ(dlg->m_varPreviewDoc, COleVariant((LONG)11));
  double x1, y1, x2, y2;
  dlg->m_wndDocPsw.GetPAreaMax(x1, y1, x2, y2);
  const double wideFirst = x2 - x1;
  EXPECT_GE(wideFirst, 400);  // the paper and the palette's margin
  // Stands for a zoom by the user: a section of 100 x 75 on paper of 400 x 300.
  dlg->m_wndDocPsw.SetPAreaNow(10, 10, 110, 85, FALSE);
  dlg->DrawDocPreview(&p2);
  dlg->m_wndDocPsw.GetPAreaNow(x1, y1, x2, y2);
  // p2 has the same paper size as p1, so the zoomed section carries over to it.
  EXPECT_EQ(CRect((int)x1, (int)y1, (int)x2, (int)y2), CRect(10, 10, 110, 85));
  dlg->DrawDocPreview(&p3);
  double m1, n1, m2, n2;
  dlg->m_wndDocPsw.GetPAreaMax(m1, n1, m2, n2);
  dlg->m_wndDocPsw.GetPAreaNow(x1, y1, x2, y2);
  EXPECT_LT(m2 - m1, wideFirst);
  // p3 is 200 x 100, so the old section no longer fits the paper and the view goes back to the
  // whole area.
  EXPECT_EQ(CRect((int)x1, (int)y1, (int)x2, (int)y2), CRect((int)m1, (int)n1, (int)m2, (int)n2));
}

// A document file of one 200 x 100 page: a line at height y in a bottom division and one
// in a division over it, each drawn on screen.
void WriteTwoDivisionDoc(const std::string& modulePath, double yBottom, double yTop) {
  DEM dem;
  DemInitData d;
  d.dPaperWidth = 200;
  d.dPaperHeight = 100;
  ASSERT_TRUE(dem.Init(d));
  DEMPAGE page(&dem);
  page.SetPageArea(200, 100);
  ASSERT_TRUE(page.Append());
  // The upper division is stored first on purpose. Drawing in file order would put its line first,
  // so the expected order can only come from the bottom switch.
  for (double y : {yTop, yBottom}) {
    DEMDIVISION div(&dem, DEM_NONE, DEM_NONE, &page);
    div.SetDrawSw(0xFF);
    if (y == yBottom) div.BtmSw(1);
    ASSERT_TRUE(div.Append());
    // The line is tied to its division by number, so it is made after the division has been
    // appended and has one.
    DELM_LN ln(&dem, DEM_NONE, div.GetNo(), &div);
    ln.SetLn(LN(PT(10, y), PT(190, y)));
    ASSERT_TRUE(ln.Append());
  }
  demtest::SaveFile(dem, modulePath);
}

TEST_F(LauncherPreview, ThePreviewDrawsTheFirstPagesBottomDivisionFirstAndTheOthersOverIt) {
  Open();
  dlg->m_nPreviewMode = 1;
  Click(751 + kDocs);
  const std::string cab = CabinetFolder();
  WriteTwoDivisionDoc(svy::FromOsPath(cab + "/two.cdoc"), 20, 80);
  DocInfoEx two = Record("two.cdoc", 21);
  dlg->DrawDocPreview(&two);
  ASSERT_EQ(dlg->m_varPreviewDoc, COleVariant((LONG)21));
  HDC hdc = svy::CreateRecordingDC(400, 300);
  dlg->PaintDocPreview(CDC::FromHandle(hdc), 0, 0, 400, 300);
  // each line once, the bottom division's first; on the device the paper's y runs down
  std::vector<const svy::gdi::Record*> lines;
  // Records with fewer than two points cannot be lines and are passed over, so state changes or
  // other calls do not upset the count.
  for (const auto& r : svy::GetRecording(hdc)->Records())
    if (r.pts.size() >= 2) lines.push_back(&r);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]->pts[0].y, lines[0]->pts[1].y);
  EXPECT_NE(lines[0]->pts[0].y, lines[1]->pts[0].y);
  // Finds the direction of the view's y axis instead of assuming it. If paper height 20 lies
  // further down the device than 80, then the bottom division's line, drawn at 20, must have the
  // larger device y.
  const bool yDown = dlg->m_wndDocPsw.GetViewMtrx().XY(PT(0, 20)).y > dlg->m_wndDocPsw.GetViewMtrx().XY(PT(0, 80)).y;
  EXPECT_EQ(lines[0]->pts[0].y > lines[1]->pts[0].y, yDown) << "the bottom division's line comes first";
  ::DeleteDC(hdc);
  // the copy is only read: the preview leaves its model's flushing as it was
  EXPECT_EQ(dlg->GetPreviewLoader().GetDem()->GetDemMapFlushSw(), 1);
  // without a document nothing is drawn
  dlg->ClosePreviewDocument();
  hdc = svy::CreateRecordingDC(400, 300);
  dlg->PaintDocPreview(CDC::FromHandle(hdc), 0, 0, 400, 300);
  EXPECT_TRUE(svy::GetRecording(hdc)->Records().empty());
  ::DeleteDC(hdc);
}

// The neighbours are found from the previewed number and not from a selected row. With two
// documents, previous and next of the first are both the second, which covers the wrap in each
// direction.
TEST_F(LauncherPreview, PreviousAndNextWrapRoundTheGroup) {
  Open();
  Click(751 + kDocs);
  CWinsCmdGroup* g = Group(kDocs);
  ASSERT_EQ(g->GetDocCount(), 2);
  const COleVariant first = g->GetDocInfo(0)->varDocNo, second = g->GetDocInfo(1)->varDocNo;
  // nothing previewed: previous gives the last, next the first
  EXPECT_EQ(dlg->GetPrevDoc()->varDocNo, second);
  EXPECT_EQ(dlg->GetNextDoc()->varDocNo, first);
  dlg->m_varPreviewDoc = first;
  EXPECT_EQ(dlg->GetPrevDoc()->varDocNo, second);
  EXPECT_EQ(dlg->GetNextDoc()->varDocNo, second);
  dlg->m_varPreviewDoc = second;
  EXPECT_EQ(dlg->GetNextDoc()->varDocNo, first);
  // the preview's commands that need a document do nothing without one
  dlg->m_varPreviewDoc = COleVariant((LONG)0);
  svy::ClearShownLog();
  // Nothing is previewed at this point, so the four commands have to return without a message box
  // or a menu.
  for (UINT id : {36875u, 36876u, 36877u, 36878u}) dlg->OnPreviewCommand(id);
  EXPECT_TRUE(svy::ShownLog().empty());
}

TEST_F(LauncherPreview, ACalculationReportGroupHasTheCabinetProgramShowAWaitWhileItsListIsRebuilt) {
  Open();
  {
    svyhost::CabinetProgram prog;
    ASSERT_TRUE(prog.Create(svyhost::CABINET_WINDOWNAME));
    Click(751 + kDocs + 2);  // "計算書", kind 8
    std::vector<WPARAM> codes;
    std::vector<std::string> texts;
    for (const auto& m : prog.Messages()) {
      codes.push_back(m.code);
      // Most messages carry a code alone. Texts are collected separately, so the two lists are
      // compared independently.
      if (!m.atomText.empty()) texts.push_back(m.atomText);
    }
    // 103 comes first and 104 last, with a count from 4 down to 0 between them. A rebuild that
    // left without the 104 would fail here.
    EXPECT_EQ(codes, (std::vector<WPARAM>{103, 4, 3, 2, 1, 0, 104}));
    EXPECT_EQ(texts, (std::vector<std::string>{SJIS("しばらくお待ちください！"), SJIS("リストの更新中・・")}));
    EXPECT_EQ(Status(), SJIS("ファイル数：0"));
  }
  // without the program's window the rebuild runs all the same
  Click(751 + kDocs + 2);
  EXPECT_EQ(dlg->GetCurrentButton(), 751u + kDocs + 2);
}

// The cabinet rebuilds the list of the binder the host names; another binder's records stay.
TEST_F(LauncherPreview, TheCalculationReportListIsRebuiltForTheHostsCurrentBinder) {
  std::vector<DWORD> nos;
  {
    // Cabinet 999 is the one the rebuild works on. The scope ends before the dialog opens, so this
    // hold on the cabinet is given up first.
    PelorinDocExDLL dll(999);
    ASSERT_FALSE(dll.IsError());
    for (const char* n : {"r1.txt", "r2.txt", "r3.txt"}) {
      std::ofstream(tmp.Os(n)) << n;
      nos.push_back(dll.GetTable()->AddDoc(tmp.Mod(n).c_str(), n));
      ASSERT_NE(nos.back(), 0u);
    }
    // the binder numbers the records carry: 5, 8 and 5
    for (size_t i = 0; i < nos.size(); ++i) {
      VDocTable::INFO info;
      ASSERT_TRUE(dll.GetTable()->ReadDocInfo(COleVariant((LONG)nos[i]), info));
      // Record 1 gets binder 8 and its neighbours binder 5, so a rebuild that ran over the whole
      // table would be noticed in the middle.
      info.varBinderNo = COleVariant((LONG)(i == 1 ? 8 : 5));
      ASSERT_TRUE(dll.GetTable()->WriteDocInfo(COleVariant((LONG)nos[i]), info));
      CString path;
      ASSERT_TRUE(dll.GetTable()->GetDataFilePath(COleVariant((LONG)nos[i]), path));
      // The data files grow after their records were made, so the recorded sizes are out of date
      // until the list is rebuilt.
      std::ofstream(svy::ToOsPath(path), std::ios::app) << "grown";
    }
  }
  // Set before the click, which rebuilds the list for the binder that is current at that moment.
  app->SetCurBinderNo(5);
  Open();
  Click(751 + kDocs + 2);  // "計算書", kind 8: the cabinet 999 rebuilt
  PelorinDocExDLL dll(999);
  for (size_t i = 0; i < nos.size(); ++i) {
    VDocTable::INFO info;
    ASSERT_TRUE(dll.GetTable()->ReadDocInfo(COleVariant((LONG)nos[i]), info));
    // "r1.txt" is 6 bytes of content, its own name. With the 5 bytes of "grown" a rebuilt record
    // says 11, while the record of binder 8 still says 6.
    const double size = 6.0 + (i == 1 ? 0 : 5);  // "rN.txt", grown by "grown" when rebuilt
    EXPECT_EQ(info.varFileSize, COleVariant(size)) << i;
  }
}

// Each case writes the registry value with its exact bytes and reads it back through
// ReadWindowName. A value that is no proper string gives an empty name, not a shortened one.
TEST(CabinetWindowName, OnlyWholeStringValuesOfAtMost260BytesNameTheWindow) {
  struct Case {
    DWORD type;
    // Built with explicit lengths, because a std::string made from a plain literal would stop at
    // the first zero and lose the terminators that matter here.
    std::string data;
    const char* name;
  } cases[] = {
      {REG_SZ, std::string("PELORIN2\0", 9), "PELORIN2"},
      {REG_EXPAND_SZ, std::string("W\0", 2), "W"},
      {REG_MULTI_SZ, std::string("W\0\0", 3), "W"},
      {REG_MULTI_SZ, std::string("W\0", 2), ""},  // the list's end is missing
      {REG_SZ, std::string("W", 1), ""},          // no terminating zero
      {REG_DWORD, std::string("\1\0\0\0", 4), ""},
      {REG_SZ, std::string(259, 'x') + std::string(1, '\0'), nullptr},  // 260 bytes: taken
      {REG_SZ, std::string(260, 'x') + std::string(1, '\0'), ""},       // 261 bytes
  };
  for (const Case& c : cases) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKey(HKEY_CURRENT_USER, WINS_CABINET_REGKEY, &key), ERROR_SUCCESS);
    // The length is passed as it is, so the value is stored without a terminator where the case
    // has none.
    RegSetValueEx(key, "WindowName", 0, c.type, (const BYTE*)c.data.data(), (DWORD)c.data.size());
    RegCloseKey(key);
    const std::string want = c.name ? c.name : std::string(259, 'x');
    EXPECT_EQ(std::string(CCabinetMsgLink::ReadWindowName()), want) << c.type << " " << c.data.size();
  }
}

// The document template makes its documents from a runtime class, which this otherwise empty
// document class provides.
class PageDoc : public CVCadDocument {
  DECLARE_DYNCREATE(PageDoc)
};
IMPLEMENT_DYNCREATE(PageDoc, CVCadDocument)

// The launcher dialog that closes itself when it gets WM_APP + 77 (as if the user closed the
// frame while a command pumped the queue).
class ClosingDlg : public CVSvyWinsDlg {
 public:
  using CVSvyWinsDlg::CVSvyWinsDlg;
  // The window goes while the C++ object stays in the test's dlg, so the test can still ask it for
  // its handle. The base is not called for this message, as its window no longer exists.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_APP + 77) {
      DestroyWindow();
      return 0;
    }
    return CVSvyWinsDlg::WindowProc(message, wParam, lParam);
  }
};

// The document page with an active document in a main frame, and file documents (cabinet
// 998) of which one is a picture.
class LauncherDocPage : public LauncherDialog {
 protected:
  // The frame and the template are in place before NewDocument, which gets 4, the same number the
  // template is registered with.
  void SetUp() override {
    LauncherDialog::SetUp();
    frame = new CVFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(128));
    app->m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    app->AddDocTemplate(
        new CVDocTemplate(129, 4, RUNTIME_CLASS(PageDoc), RUNTIME_CLASS(CVMDIChildWnd), RUNTIME_CLASS(CVDocView)));
    doc = app->NewDocument(4);
    ASSERT_NE(doc, nullptr);
    AfxPumpWaitingMessages();
    PelorinDocExDLL dll(998);
    ASSERT_FALSE(dll.IsError());
    // A picture of 4 x 2 pixels in one colour. The sides differ so that it is not a square.
    std::vector<DWORD> px(4 * 2, 0x102030);
    HGLOBAL dib = CDib::MakePackedDib(4, 2, px.data());
    const SIZE_T n = GlobalSize(dib);
    std::string bmp = "BM";
    // Appends a number with its lowest byte first, as the bitmap file header stores it: 54 becomes
    // 36 00 00 00 in hexadecimal.
    auto u32 = [&](DWORD v) {
      for (int i = 0; i < 4; ++i) bmp += char((v >> (8 * i)) & 0xFF);
    };
    // The file header is 14 bytes: the two letters, the file size, four reserved bytes and the
    // offset of the pixels. The size is therefore 14 plus the packed bitmap.
    u32((DWORD)(14 + n));
    u32(0);
    // 14 bytes of file header and 40 of bitmap header. This holds as long as the packed bitmap has
    // no colour table between its header and the pixels.
    u32(54);
    bmp.append(static_cast<const char*>(GlobalLock(dib)), n);
    GlobalUnlock(dib);
    GlobalFree(dib);
    svytest::WriteBytes(tmp.Os("pic.bmp"), bmp);
    std::ofstream(tmp.Os("memo.txt")) << "memo";
    for (const char* f : {"pic.bmp", "memo.txt"}) ASSERT_NE(dll.GetTable()->AddDoc(tmp.Mod(f).c_str(), f), 0u);
  }
  // The dialog goes first, then the documents, then the frame that shows them. The main window
  // pointer is cleared before the base destroys the application, so that it is not left pointing
  // at the destroyed frame.
  void TearDown() override {
    Close();
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    app->m_pMainWnd = nullptr;
    LauncherDialog::TearDown();
  }
  // Selects the document list's items of these titles only.
  void SelectTitles(std::vector<std::string> titles) {
    for (int i = 0; i < dlg->m_wndDocList.GetItemCount(); ++i) {
      const std::string t(dlg->m_wndDocList.GetItemRecord(i)->strTitle);
      const bool on = std::find(titles.begin(), titles.end(), t) != titles.end();
      dlg->m_wndDocList.SetItemState(i, on ? LVIS_SELECTED : 0, LVIS_SELECTED);
    }
  }
  CVFrameWnd* frame = nullptr;
  CVDocument* doc = nullptr;
};

TEST_F(LauncherDocPage, MenusByKindAndViewMode) {
  Open();
  struct Case {
    int group;
    int mode;
    std::vector<UINT> ids;
    std::vector<UINT> checked;
  } cases[] = {
      {kDocs, 0, {611, 0, 612, 613, 0, 614, 0, 615, 0, 616, 0, 618, 0, 621, 622, 623, 0, 624}, {621}},
      {kDocs + 1, 1, {611, 0, 612, 613, 0, 615, 0, 616, 0, 618, 0, 621, 622, 623, 0, 624}, {622}},
      {kDocs + 2, 2, {611, 0, 612, 613, 0, 615, 0, 616, 0, 618, 0, 621, 622, 623}, {623}},
      {kDocs + 3, 1, {611, 0, 612, 0, 615, 0, 616, 0, 618, 0, 619, 620, 0, 621, 622, 623}, {622}},
  };
  for (const Case& c : cases) {
    dlg->m_nDocViewMode = c.mode;
    Click(751 + c.group);
    std::vector<UINT> ids, checked;
    for (const WinsMenuItem& m : dlg->GetDocMenuItems()) {
      ids.push_back(m.nID);
      if (m.bChecked) checked.push_back(m.nID);
    }
    EXPECT_EQ(ids, c.ids) << c.group;
    EXPECT_EQ(checked, c.checked) << c.group;
  }
  dlg->m_nPreviewMode = 1;
  Click(751 + kDocs);
  // The last entry is 624, which the first case listed unchecked while the preview was off.
  EXPECT_TRUE(dlg->GetDocMenuItems().back().bChecked);
  Click(701);  // a command group: no menu
  EXPECT_TRUE(dlg->GetDocMenuItems().empty());
}

// Below 816 there is no room for two cards, so one takes the whole usable width. From 816 on the
// width is halved, giving two of 408.
TEST_F(LauncherDocPage, InformationCardsTakeTheUsableWidthBelow816) {
  Open();
  dlg->m_nDocViewMode = 2;
  Click(751 + kDocs);
  const int scroll = GetSystemMetrics(SM_CXVSCROLL);
  for (auto [usable, card] : std::vector<std::pair<int, int>>{{815, 815}, {816, 408}}) {
    // The list is wider than its usable part by the scroll bar and 8 more, so these are added back
    // to reach exactly 815 and 816.
    dlg->m_wndDocList.MoveWindow(0, 0, usable + scroll + 8, 400);
    dlg->SetupDocList();
    ASSERT_GT(dlg->m_wndDocList.GetItemCount(), 0);
    CRect item;
    dlg->m_wndDocList.GetItemRect(0, &item, LVIR_BOUNDS);
    EXPECT_EQ(item.Width(), card) << usable;
    EXPECT_FALSE(dlg->m_wndDocList.m_bThumbnailOnly);
  }
  // thumbnails are 154 wide; switching back to cards lays the list out again
  dlg->SendMessage(WM_COMMAND, 622, 0);
  EXPECT_TRUE(dlg->m_wndDocList.m_bThumbnailOnly);
  CRect item;
  dlg->m_wndDocList.GetItemRect(0, &item, LVIR_BOUNDS);
  EXPECT_EQ(item.Width(), 154);
  // 621 chooses mode 0, so the grid takes the place of the document list.
  dlg->SendMessage(WM_COMMAND, 621, 0);
  EXPECT_EQ(dlg->m_nDocViewMode, 0);
  EXPECT_TRUE(Shown(dlg->m_wndGrid3));
}

TEST_F(LauncherDocPage, RotatingNoImageSaysSoOnceAndLeavesTheDocument) {
  Open();
  dlg->m_nDocViewMode = 1;
  Click(751 + kDocs + 3);  // "ファイル", cabinet 998
  ASSERT_EQ(dlg->m_wndDocList.GetItemCount(), 2);
  // A selection without a picture brings the message, an empty one does nothing, and one picture
  // among other files is enough for the rotation to go ahead without a message.
  struct Case {
    std::vector<std::string> select;
    int messages;
    bool modified;
  } cases[] = {{{"memo.txt"}, 1, false}, {{}, 0, false}, {{"pic.bmp", "memo.txt"}, 0, true}};
  for (const Case& c : cases) {
    doc->SetModifiedFlag(FALSE);
    SelectTitles(c.select);
    svy::ClearShownLog();
    // a second rotation asked for while the first pumps the queue is refused
    dlg->PostMessage(WM_COMMAND, 619, 0);
    // The posted command is still in the queue when this one starts. If it were carried out as
    // well, the memo.txt case would show two messages instead of one.
    dlg->SendMessage(WM_COMMAND, 619, 0);
    // Runs whatever is still queued, so a late message counts for this case and not for the next.
    AfxPumpWaitingMessages();
    int boxes = 0;
    for (const auto& shown : svy::ShownLog()) {
      if (shown.kind != svy::UiShown::MessageBox) continue;
      ++boxes;
      EXPECT_EQ(shown.text, SJIS("イメージファイル（BMP/JPG/JPEG）を選択して下さい。"));
    }
    EXPECT_EQ(boxes, c.messages) << c.select.size();
    EXPECT_EQ(doc->IsModified() != FALSE, c.modified) << c.select.size();
  }
}

TEST_F(LauncherDocPage, ARotationStopsWhenThePumpClosesTheDialog) {
  dlg = std::make_unique<ClosingDlg>(&host);
  ASSERT_TRUE(dlg->Create());
  dlg->ShowWindow(SW_SHOW);
  dlg->m_nDocViewMode = 1;
  Click(751 + kDocs + 3);
  SelectTitles({"pic.bmp"});
  doc->SetModifiedFlag(FALSE);
  // Posted before the command is sent: it waits in the queue until the rotation pumps messages,
  // and the dialog is then destroyed in the middle of the work.
  dlg->PostMessage(WM_APP + 77, 0, 0);
  dlg->SendMessage(WM_COMMAND, 620, 0);
  EXPECT_FALSE(dlg->GetSafeHwnd() && ::IsWindow(dlg->GetSafeHwnd()));
  // The rotation has to notice that the dialog is gone and stop before it changes the document.
  EXPECT_FALSE(doc->IsModified());
}

// The binder's survey data with part rectangles given by the test; the other parts have the
// rectangles of their part drawings.
class RectSysData : public TrelkSvySysData {
 public:
  // Returns 1 for a part that has a rectangle in the map, with the flag cleared. A part without an
  // entry gets the base's answer, so real drawings work beside the given ones.
  int GetPartPRect(CVDocument* doc, ULONG ulPart, WORD& wFlag, RECTX& rect) override {
    auto it = rects.find(ulPart);
    if (it == rects.end()) return TrelkSvySysData::GetPartPRect(doc, ulPart, wFlag, rect);
    wFlag = 0;
    rect = it->second;
    return 1;
  }
  std::map<ULONG, RECTX> rects;
};

// An active survey part document in a main frame over a binder with survey data.
class LauncherPartPreview : public svytest::ModuleFrame<CVFrameWnd> {
 protected:
  void SetUp() override {
    ModuleFrame::SetUp();
    // A failed assertion in the base's SetUp returns from that function alone. Without this check
    // the lines below would run without a frame.
    if (HasFatalFailure()) return;
    frame->ShowWindow(SW_SHOW);
    app->AddDocTemplate(new CVDocTemplate(129, 3, RUNTIME_CLASS(CVSvyPartDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                          RUNTIME_CLASS(CVDocView)));
    // The binder gets the object, as it does in the other fixture, and the pointer is kept so that
    // tests can add rectangles. It is not deleted here.
    data = new RectSysData;
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, data));
    doc = dynamic_cast<CVSvyPartDocument*>(app->NewDocument(3));
    ASSERT_NE(doc, nullptr);
    AfxPumpWaitingMessages();
    // The tests rely on the new document being the active one. The queue is pumped first so that
    // its activation has been handled.
    ASSERT_EQ(TlkGetActiveDocument(), doc);
    ASSERT_NE(doc->GetDem(), nullptr);
    MTRX m;
    // The matrix is not used here. The call makes sure the document can give one before the tests
    // build their expected values on it.
    ASSERT_TRUE(Tamrel_GetPartzuUPMtrx(doc, 0, m));
    ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 1200, 900, nullptr, nullptr));
    dlg = std::make_unique<CVSvyWinsDlg>(&host);
    ASSERT_TRUE(dlg->Create());
    dlg->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    if (dlg && dlg->GetSafeHwnd()) dlg->DestroyWindow();
    dlg.reset();
    host.DestroyWindow();
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    ModuleFrame::TearDown();
  }
  RectSysData* data = nullptr;
  CVSvyPartDocument* doc = nullptr;
  CWnd host;
  std::unique_ptr<CVSvyWinsDlg> dlg;
};

// The paper is the extent of the parts with a tenth of its width and height added on each side.
TEST_F(LauncherPartPreview, OnePartOf100By50ShowsAPaperOf120By60) {
  dlg->m_nPreviewMode = 1;
  dlg->OnGroupButton(701 + kAllParts);
  ASSERT_TRUE(dlg->IsPartPreviewVisible());
  // 100 wide and 50 high. The margins are 10 and 5, so the paper runs from 0 to 120 across and
  // from 15 to 75 upwards.
  data->rects[77] = RECTX(10, 20, 110, 70);
  CDWordArray parts;
  parts.Add(0xFFFFFFFF);  // left out
  parts.Add(77);
  parts.Add(78);  // no drawing: listed, no extent
  dlg->DrawPartPreview(parts);
  // Part 78 stays in the list without adding to the extent, while 0xFFFFFFFF is dropped from the
  // list itself.
  ASSERT_EQ(dlg->m_aPreviewParts.GetSize(), 2);
  EXPECT_EQ(dlg->m_aPreviewParts[0], 77u);
  const RECTX paper = dlg->m_wndPartPsw.GetPaperRect();
  EXPECT_DOUBLE_EQ(paper.Width(), 120);
  EXPECT_DOUBLE_EQ(paper.Height(), 60);
  EXPECT_DOUBLE_EQ(paper.x1, 0);
  EXPECT_DOUBLE_EQ(paper.y1, 15);
  // nothing with a drawing or a point: the lists are emptied
  CDWordArray none;
  none.Add(78);
  dlg->DrawPartPreview(none);
  EXPECT_EQ(dlg->m_aPreviewParts.GetSize(), 0);
  // a page change empties them too
  dlg->DrawPartPreview(parts);
  // The parts were listed again just before, so the empty list comes from leaving the page.
  dlg->OnGroupButton(701);
  EXPECT_EQ(dlg->m_aPreviewParts.GetSize(), 0);
}

// A single point has no size, so the first one opens a square reaching 1 to each side. Later
// points extend the rectangle without such a margin.
TEST_F(LauncherPartPreview, PointsAloneStartAsASquareOfTwo) {
  CSvyZaDB z(data->GetZaDBHandle());
  SvyZaRec r;
  r.No(1);
  r.XY(5, 7);
  const DWORD a = z.Append(r);
  r.No(2);
  r.XY(9, 8);
  const DWORD b = z.Append(r);
  MTRX m;
  ASSERT_TRUE(Tamrel_GetPartzuUPMtrx(doc, 0, m));
  // The points are compared in paper coordinates, so they go through the same matrix as the
  // drawing.
  const PT pa = m.XY(PT(5, 7)), pb = m.XY(PT(9, 8));
  CDWordArray one;
  one.Add(a);
  RECTX ext;
  BOOL empty = TRUE;
  dlg->AddPointsExtent(one, ext, empty);
  EXPECT_FALSE(empty);
  EXPECT_DOUBLE_EQ(ext.Width(), 2.0);
  EXPECT_DOUBLE_EQ(ext.Height(), 2.0);
  EXPECT_DOUBLE_EQ(ext.x1, pa.x - 1);
  one.Add(b);
  one.Add(123456);  // not in the database
  // Reset so that the second call starts a new rectangle instead of extending the one from the
  // first.
  empty = TRUE;
  dlg->AddPointsExtent(one, ext, empty);
  // If the matrix left the numbers unchanged, the first point would give 4 to 6 and the second
  // would stretch the right edge to 9, not 10. The unknown record adds nothing.
  EXPECT_DOUBLE_EQ(ext.x2, std::max(pa.x + 1, pb.x));
}

// Every context a window is given recorded, and the lines in it.
struct RecordedWindows : svytest::RecordedWindows {
  RecordedWindows() : svytest::RecordedWindows(1200, 900) {}
  // the pen colours and points of the lines drawn into the window's last context (all of
  // its contexts with `all`)
  std::vector<std::pair<COLORREF, std::vector<POINT>>> Lines(HWND w, bool all = false) {
    std::vector<std::pair<COLORREF, std::vector<POINT>>> out;
    auto& drawn = recs[w];
    // Starts at the last context unless all are wanted. The test for an empty list is needed
    // because size() - 1 would wrap round to a huge number there.
    for (size_t i = all || drawn.empty() ? 0 : drawn.size() - 1; i < drawn.size(); ++i)
      for (const svy::gdi::Record& r : drawn[i]->Records())
        if (r.call == "Polyline" || r.call == "LineTo") out.emplace_back(r.pen.lopnColor, r.pts);
    return out;
  }
};

bool HasColor(const std::vector<std::pair<COLORREF, std::vector<POINT>>>& lines, COLORREF c) {
  return std::any_of(lines.begin(), lines.end(), [&](const auto& l) { return l.first == c; });
}

// 101 in the high word and 7 in the low one, 6619143 as a single number.
constexpr DWORD kDrawnPart = (101u << 16) | 7;
// The colour number the test lines are drawn with, looked up in the document's colour table.
constexpr WORD kOwnColor = 3;

// A part with a real part drawing selected in the part grid: with the highlight switch on
// its marks go into the part document's view in the colour nearest the monitor colour (not
// the attribute record's own mark colour, which comes back afterwards); a page change then
// asks the whole view to repaint, which erases them.
TEST_F(LauncherPartPreview, MarksTakeTheColourNearestTheMonitorAndAPageChangeErasesThem) {
  // An entry of the colour table that the test sets next to the monitor colour: (12, 200, 34)
  // against (10, 201, 33), a difference of 2, 1 and 1.
  constexpr WORD kNear = 37;
  constexpr COLORREF kNearRgb = RGB(12, 200, 34);
  TSvyPartzuDB* db = data->GetPartzuDB();
  ASSERT_NE(db, nullptr);
  db->AppendLn(kDrawnPart, 0, LN(0, 10, 40, 10), 1, 0, kOwnColor);
  DemAttr& attr = doc->GetDem()->Attr();
  attr.Color()[kNear].rgb = kNearRgb;
  attr.Record().crMonitor = RGB(10, 201, 33);
  const WORD ownMark = attr.Record().wMarkColorNo;
  // The colour that marks are recognised by must not be the record's mark colour or the line's
  // own, or a line drawn without marking would pass as a mark.
  ASSERT_NE(attr.GetColor(ownMark), kNearRgb);
  ASSERT_NE(attr.GetColor(kOwnColor), kNearRgb);
  POSITION pos = nullptr;
  CVDocView* view = doc->_GetFirstView(pos);
  ASSERT_NE(view, nullptr);
  MTRX area;
  ASSERT_TRUE(Tamrel_GetPartzuUPMtrx(doc, 0, area));
  // The line's ends as they should appear in the view: first through the drawing's matrix, then
  // through the view's.
  const PT from = (area * view->GetMtrx()).XY(PT(0, 10)), to = (area * view->GetMtrx()).XY(PT(40, 10));
  // GetUpdateRect gives FALSE when nothing waits to be painted. A part of the view is not enough
  // either: the rectangle has to be the whole client area.
  auto wholeViewToRepaint = [&]() {
    CRect client, update;
    view->GetClientRect(&client);
    return view->GetUpdateRect(&update) && update == client;
  };

  RecordedWindows rec;
  struct Case {
    BOOL highlight;
    bool marked;  // the part's line drawn in the colour nearest the monitor colour
  } cases[] = {{TRUE, true}, {FALSE, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "highlight " << c.highlight);
    dlg->OnGroupButton(701 + kAllParts);
    dlg->m_bPartShowSelect = c.highlight;
    AfxPumpWaitingMessages();
    // Drops what was drawn while the page opened, so the lines found later belong to
    // DrawPartPreview.
    rec.recs.clear();
    CDWordArray parts;
    parts.Add(kDrawnPart);
    dlg->DrawPartPreview(parts);
    const auto lines = rec.Lines(view->GetSafeHwnd());
    // Colour and position are both compared, with the expected ends rounded to pixels, so another
    // line in the same colour does not count.
    const bool marked = std::any_of(lines.begin(), lines.end(), [&](const auto& l) {
      return l.first == kNearRgb && l.second.size() == 2 && l.second.front().x == std::lround(from.x) &&
             l.second.back().x == std::lround(to.x) && l.second.front().y == std::lround(from.y);
    });
    EXPECT_EQ(marked, c.marked);
    EXPECT_FALSE(HasColor(lines, attr.GetColor(ownMark))) << "the record's own mark colour";
    // The mark colour is changed in the shared attribute record for the drawing, so it has to be
    // put back or later marks in the document would use the wrong one.
    EXPECT_EQ(attr.Record().wMarkColorNo, ownMark);
    // a page change: the whole view repaints only while the switch is on
    AfxPumpWaitingMessages();
    // Clears requests that are still open, so a repaint found afterwards was asked for by the page
    // change.
    view->ValidateRect(nullptr);
    dlg->OnGroupButton(701);
    EXPECT_EQ(wholeViewToRepaint(), c.highlight != FALSE);
  }
}

// The preview shows the selected part in its own colour on the part document's paper colour.
TEST_F(LauncherPartPreview, ThePreviewDrawsThePartInItsOwnColourOnTheDocumentsPaper) {
  constexpr COLORREF kPaper = RGB(250, 240, 200);
  data->GetPartzuDB()->AppendLn(kDrawnPart, 0, LN(0, 10, 40, 10), 1, 0, kOwnColor);
  DemAttr& attr = doc->GetDem()->Attr();
  // Set before the part is drawn, as the preview takes its colours from the document at that time.
  attr.Record().crPaper = kPaper;
  dlg->m_nPreviewMode = 1;
  dlg->OnGroupButton(701 + kAllParts);
  ASSERT_TRUE(dlg->IsPartPreviewVisible());
  CDWordArray parts;
  parts.Add(kDrawnPart);
  dlg->DrawPartPreview(parts);
  CXPswView* view = dlg->m_wndPartPsw.GetView();
  ASSERT_TRUE(view && view->GetSafeHwnd());
  EXPECT_EQ(view->GetBkgndColor(), kPaper);
  EXPECT_EQ(view->GetPaperColor(), kPaper);
  // Made after the preview has been set up. UpdateWindow then paints at once, so the recording
  // holds this repaint.
  RecordedWindows rec;
  view->Invalidate();
  view->UpdateWindow();
  // The lines are looked for in all the contexts, since the last one the window was given need not
  // be the one the part was drawn into.
  const auto lines = rec.Lines(view->GetSafeHwnd(), true);
  EXPECT_TRUE(HasColor(lines, attr.GetColor(kOwnColor)));
}

TEST_F(LauncherDialog, ThePreviewsToolBarPicturesAreShipped) {
  Open();
  int ours = 0;
  for (const auto& b : dlg->m_wndDocPsw.GetButtons()) {
    // Buttons without a picture name have no file to look for.
    if (b.bitmap.IsEmpty()) continue;
    ++ours;
    const std::string shipped = std::string(SVY_SOURCE_DIR "/resources/system/Bitmap/PswIcon/") + b.bitmap.GetString();
    EXPECT_TRUE(std::filesystem::is_regular_file(shipped)) << shipped;
  }
  // The count keeps the loop from passing with nothing checked, for instance if no button had a
  // picture name.
  EXPECT_EQ(ours, 7);
}

// The dialog's pages as drawn: the command page at the first start, the part page with its
// preview and the document page with information cards; the first tab selected in each.
TEST_F(LauncherDialog, PagesAsDrawn) {
  Open();
  CRect rc;
  dlg->GetClientRect(&rc);
  // Paints the dialog and its visible children into one picture, checks the tab colours in it and
  // compares it with the reference of that name. The result is false when there was nothing to
  // compare with.
  auto picture = [&](const char* name) {
    svytest::TestDC dc(svy::CreateRasterDC(rc.Width(), rc.Height()));
    {
      svytest::PictureHooks hooks(dc.GetSafeHdc(), dlg->GetSafeHwnd());
      // the tab control first (it stands first in the template), the views over its page
      ::InvalidateRect(dlg->GetSafeHwnd(), nullptr, TRUE);
      ::UpdateWindow(dlg->GetSafeHwnd());
      for (HWND c = ::GetWindow(dlg->GetSafeHwnd(), GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT))
        if (::IsWindowVisible(c)) svytest::PaintAll(c);
    }
    // the selected tab's gradient ends in 0xFFDCC0 at its bottom; the others are white
    CRect tab0, tab1;
    dlg->m_wndTab.GetItemRect(0, &tab0);
    dlg->m_wndTab.GetItemRect(1, &tab1);
    // Three pixels in from the tab's lower left corner, clear of the border and the text. The
    // points are then moved from the tab control's coordinates to the dialog's, as the picture
    // covers the dialog.
    CPoint at0(tab0.left + 3, tab0.bottom - 3), at1(tab1.left + 3, tab1.bottom - 3);
    dlg->m_wndTab.MapWindowPoints(dlg.get(), &at0, 1);
    dlg->m_wndTab.MapWindowPoints(dlg.get(), &at1, 1);
    EXPECT_NE(dc.GetPixel(at0.x, at0.y), RGB(255, 255, 255)) << name;
    EXPECT_EQ(dc.GetPixel(at1.x, at1.y), RGB(255, 255, 255)) << name;
    return launchertest::MatchesReference(dc, name, rc.Width(), rc.Height());
  };
  bool compared = picture("launcher-command-page");
  dlg->m_nPreviewMode = 1;
  Click(701 + kAllParts);
  // picture stands before the && so that it is called even when an earlier page had no reference.
  // The other way round, the later references would not be written in the same run.
  compared = picture("launcher-part-page") && compared;
  dlg->m_nPreviewMode = 0;
  dlg->m_nDocViewMode = 2;
  dlg->SetupDocList();
  Click(751 + kDocs);
  for (int i = 0; i < dlg->m_wndDocList.GetItemCount(); ++i) {  // dates that stay
    // The records carry the time the test ran, which would change the picture from run to run. The
    // dates are set after the click because the click fills the list.
    dlg->m_wndDocList.GetItemRecord(i)->varRegDate = COleDateTime(2026, 4, 1, 9, 0, 0);
    dlg->m_wndDocList.GetItemRecord(i)->varUpdDate = COleDateTime(2026, 12, 24, 18, 0, 0);
  }
  compared = picture("launcher-document-cards") && compared;
  // A run that only wrote references has compared nothing, so it is reported as skipped and not as
  // passed.
  if (!compared) GTEST_SKIP() << "references written";
}

// The events go to the dialog with the preview switch on. Checked are the group, the view of the
// current mode, the status line and whether the previewed number is kept.
TEST_F(LauncherDialog, DocumentEventsByKindAndViewModeWithThePreview) {
  struct Case {
    int kind;
    int mode;
    bool previewed;
    int docs;           // the group's documents after the event (2 before)
    bool previewStays;  // the previewed number afterwards
  } cases[] = {
      {1, 0, false, 3, true}, {1, 1, false, 3, true}, {1, 2, true, 3, true},  {2, 0, true, 2, false},
      {2, 1, false, 2, true}, {2, 2, true, 2, false}, {3, 0, true, 1, true},  {3, 1, true, 1, true},
      {3, 2, false, 1, true}, {4, 0, true, 1, false}, {4, 1, true, 1, false}, {4, 2, false, 1, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " mode " << c.mode << " previewed " << c.previewed);
    app->WriteProfileInt(WINSDLG_SECTION, "ActiveListCtrl", c.mode);
    // The mode goes into the binder's section too, because that value takes precedence when the
    // dialog starts.
    Tamrel_WriteBinderProfileInt(WINSDLG_BINDER_SECTION, "ActiveListCtrl", (unsigned)c.mode);
    app->WriteProfileInt(WINSDLG_SECTION, "PreviewMode", 1);
    Open();
    Click(751 + kDocs);
    CWinsCmdGroup* g = Group(kDocs);
    ASSERT_EQ(g->GetDocCount(), 2);
    PelorinDocExDLL dll(1);
    COleVariant key = g->GetDocInfo(0)->varDocNo;
    if (c.kind == 1) {
      // The counter gives each added file a new name, as the folder is shared by the cases.
      const std::string name = "new" + std::to_string(++n) + ".txt";
      std::ofstream(tmp.Os(name.c_str())) << name;
      key = COleVariant((LONG)dll.GetTable()->AddDoc(tmp.Mod(name.c_str()).c_str(), name.c_str()));
    } else if (c.kind == 2) {
      VDocTable::INFO info;
      ASSERT_TRUE(dll.GetTable()->ReadDocInfo(key, info));
      // The title is changed in the cabinet alone. The event carries just the number, so the
      // dialog has to read the record again to show the new title.
      info.strTitle = "renamed";
      ASSERT_TRUE(dll.GetTable()->WriteDocInfo(key, info));
    }
    if (c.previewed) dlg->m_varPreviewDoc = key;
    // Without a previewed record this is the number the dialog holds on its own, so the check
    // below works for both kinds of case.
    const COleVariant shown = dlg->m_varPreviewDoc;
    dlg->OnDocTblEvent(c.kind, key);
    EXPECT_EQ(g->GetDocCount(), c.docs);
    if (c.mode != 0) {
      EXPECT_EQ(dlg->m_wndDocList.GetItemCount(), c.docs);
    } else {
      // Mode 0 shows the grid and the other modes the document list, so the count is taken from
      // the view in use.
      EXPECT_EQ(dlg->m_wndGrid3.GetDataRowCount(), c.docs);
    }
    if (c.kind == 2) {
      EXPECT_EQ(std::string(g->GetDocInfo(0)->strTitle), "renamed");
      if (c.mode != 0) {
        EXPECT_EQ(std::string(dlg->m_wndDocList.GetItemRecord(0)->strTitle), "renamed");
      }
    }
    EXPECT_EQ(dlg->m_varPreviewDoc == shown, c.previewStays);
    EXPECT_EQ(Status(), std::string(SJIS("ファイル数：")) + std::to_string(c.docs));
    // put the cabinet back as it was
    if (c.kind == 1) dll.GetTable()->RemoveDoc(key);
    Close();  // a removed record stays in the cabinet: the next group refresh takes it again
  }
}

TEST_F(LauncherDocPage, TheWheelOutsideTheLauncherGoesToTheActiveView) {
  Open();
  CVDocView* view = TlkGetActiveView();
  ASSERT_NE(view, nullptr);
  CRect rc;
  dlg->GetWindowRect(&rc);
  struct Case {
    // Screen coordinates, which WM_MOUSEWHEEL uses: one point 50 to the right of the launcher and
    // one in its middle.
    CPoint at;
    bool passed;
  } cases[] = {{CPoint(rc.right + 50, rc.top + 5), true}, {rc.CenterPoint(), false}};
  for (const Case& c : cases) {
    // Empties the queue, so a wheel message found below was passed on in this case.
    AfxPumpWaitingMessages();
    MSG msg{};
    msg.hwnd = dlg->GetSafeHwnd();
    msg.message = WM_MOUSEWHEEL;
    // The high word carries the wheel movement: 120 is one notch.
    msg.wParam = MAKEWPARAM(0, 120);
    msg.lParam = MAKELPARAM(c.at.x, c.at.y);
    const BOOL done = dlg->PreTranslateMessage(&msg);
    if (c.passed) {
      EXPECT_TRUE(done);  // inside, the dialog base has its say
    }
    MSG got{};
    // Looks for a wheel message in the view's queue and takes it out, so it cannot be found again
    // in the next case.
    EXPECT_EQ(::PeekMessage(&got, view->GetSafeHwnd(), WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE) != FALSE, c.passed);
    if (c.passed) {
      EXPECT_EQ(got.lParam, msg.lParam);
    }
  }
}

TEST_F(LauncherPartPreview, MarkingStopsWhenThePumpClosesTheDialog) {
  // The dialog from SetUp is replaced, so its window is destroyed before the new one is made under
  // the same host.
  dlg->DestroyWindow();
  dlg = std::make_unique<ClosingDlg>(&host);
  ASSERT_TRUE(dlg->Create());
  dlg->ShowWindow(SW_SHOW);
  dlg->m_bPartShowSelect = TRUE;
  data->rects[77] = RECTX(10, 20, 110, 70);
  CDWordArray parts;
  parts.Add(77);
  // Waits in the queue until the marking pumps messages, so the dialog disappears while
  // DrawPartPreview is still running.
  dlg->PostMessage(WM_APP + 77, 0, 0);
  dlg->DrawPartPreview(parts);
  // Reaching this line is part of the test: DrawPartPreview has to come back without using the
  // windows that were destroyed under it.
  EXPECT_FALSE(dlg->GetSafeHwnd() && ::IsWindow(dlg->GetSafeHwnd()));
  // while the dialog stays the marks are drawn with the parts kept
  dlg = std::make_unique<CVSvyWinsDlg>(&host);
  ASSERT_TRUE(dlg->Create());
  dlg->ShowWindow(SW_SHOW);
  dlg->m_bPartShowSelect = TRUE;
  dlg->DrawPartPreview(parts);
  EXPECT_EQ(dlg->m_aPreviewParts.GetSize(), 0);  // no preview to keep them for
}

}  // namespace
