// The part grid over a test binder: its texts and colours, the part program started on the
// selected parts, deletion, sorting and the context menu, driven by the user's hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "frame/CVSvyFrameWnd.h"
#include "framelib/CTabbedPane.h"
#include "framelib/CVApp.h"
#include "framelib/CVCadDocument.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/CVPartPane.h"
#include "framelib/CVPartDocument.h"
#include "framelib/Tlk.h"
#include "framelib/TrelkSysData.h"
#include "launcher/CVSvyWinsDlg.h"
#include "mfc/CSettingsStore.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/WinsGrid2.h"
#include "launcher/WinsStartup.h"
#include "partdb/CPartDB.h"
#include "partdb/CPartList.h"
#include "partdb/PartData.h"
#include "partdb/PartDbDef.h"
#include "partdb/PartDbMng.h"
#include "platform/framelib/FrameTestUtil.h"
#include "platform/mfc/DialogTestSupport.h"
#include "suite/VUtility.h"
#include "suite/BcxGridHand.h"
#include "win32/Mbcs.h"
#include "win32/Responder.h"

namespace {

// Template 7302 carries the grid control, whose id must equal WINSGRID2_ID for the subclassing in
// SetUp. Template 240 is the dialog that the sheet test looks for in the log. It needs no more
// than its two standard buttons, 1 for OK and 2 for Cancel.
const char* kResources = R"(
DIALOG 7302, 0, 0, 460, 250
STYLE WS_CHILD | WS_VISIBLE
FONT 9, "ＭＳ Ｐゴシック"
BEGIN
  CONTROL "", 604, "BcxGridView", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 450, 240
END
DIALOG 240, 0, 0, 100, 60
STYLE WS_POPUP | WS_CAPTION
FONT 9, "ＭＳ Ｐゴシック"
BEGIN
  CONTROL "OK", 1, "Button", WS_CHILD | WS_VISIBLE, 5, 40, 40, 14
  CONTROL "Cancel", 2, "Button", WS_CHILD | WS_VISIBLE, 50, 40, 40, 14
END
)";

// The launcher dialog as the part grid sees it: it keeps the parts it is given to show,
// and its preview shows while `preview` is set.
class PreviewDlg : public CVSvyWinsDlg {
 public:
  BOOL IsPartPreviewVisible() override { return preview; }
  BOOL preview = FALSE;
  // The numbers are copied out, one list per call, so a test can tell how often the grid drew and
  // with which parts.
  void DrawPartPreview(const CDWordArray& parts) override {
    std::vector<DWORD> v;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) v.push_back(parts[i]);
    drawn.push_back(v);
  }
  std::vector<std::vector<DWORD>> drawn;
};

class PartGridDoc : public CVCadDocument {
  DECLARE_DYNCREATE(PartGridDoc)
};
IMPLEMENT_DYNCREATE(PartGridDoc, CVCadDocument)

// A part document that keeps the undo steps recorded on it.
class StepPartDoc : public CVPartDocument {
 public:
  // The step is not passed on to the base class. The list shows how many steps an operation made
  // as well as their names.
  int UndoStep(LPCTSTR lpszName) override {
    steps.push_back(lpszName);
    return 0;
  }
  std::vector<std::string> steps;
};

// A main frame that keeps the part-processing requests it gets.
class ProcessFrame : public CVFrameWnd {
 public:
  // The request is answered here and never reaches the base, so no part program starts. Each entry
  // holds the two message parameters, of which the second is the mode.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_TRELK_PARTPROCESS) {
      got.push_back({(int)wParam, (int)lParam});
      return 0;
    }
    return CVFrameWnd::WindowProc(message, wParam, lParam);
  }
  std::vector<std::pair<int, int>> got;
};

// Answers message boxes with a button and popup menus with a command.
class Answers : public svy::Responder {
 public:
  // Both answers are read at the time of the call, so a test can change them between two commands
  // under the same scope.
  int OnMessageBox(const svy::UiMessageBox&) override { return button; }
  UINT OnPopupMenu(const svy::UiPopupMenu&) override { return command; }
  int button = IDOK;
  UINT command = 0;
};

struct PartSpec {
  WORD prg;
  const char* utf8Name;
  bool edit, calc, print;
};

// Row n of the grid shows parts[n - 1], because the parts go into the group in the order they are
// appended and row 0 holds the titles. The tests lean on this when they turn selected rows into
// record numbers.
class PartGrid : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = new CVApp("svytest");
    frame = new ProcessFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
    app->m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    app->AddDocTemplate(
        new CVDocTemplate(129, 4, RUNTIME_CLASS(PartGridDoc), RUNTIME_CLASS(CVMDIChildWnd), RUNTIME_CLASS(CVDocView)));
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSysData));
    // The part list belongs to the opened binder, so it can be fetched only after OpenBinder. The
    // parts are then written through its handle.
    list = app->GetPartSysData(3)->GetPartList();
    ASSERT_NE(list, nullptr);
    void* h = list->GetHandle();
    ASSERT_EQ(PartDB_AddDB(h, 5, "grp", SJIS("地積"), 0), 0);
    ASSERT_EQ(PartDB_AddDB(h, 12, "grp", SJIS("筆界"), 0), 0);
    // The two programs alternate so that sorting by program has something to move. The second part
    // has calculation off and the third has editing off, which makes both red and the third
    // undeletable. The fourth has its switches on and is protected only by the reference made
    // below.
    const PartSpec specs[] = {
        {5, "乙", true, true, true},
        {12, "甲", true, false, true},
        {5, "丙", false, true, true},
        {12, "丁", true, true, true},
    };
    for (const PartSpec& s : specs) {
      PartData d(s.prg);
      d.SetName(svy::Utf8ToCp932(s.utf8Name).c_str());
      d.SetEditSw(s.edit);
      d.SetCalcSw(s.calc);
      d.SetPrintSw(s.print);
      // Append gives back the record number that identifies the part from here on, or PARTDB_NOREC
      // on failure.
      DWORD rec = CPartDB(h, s.prg).Append(d);
      ASSERT_NE(rec, (DWORD)PARTDB_NOREC);
      parts.push_back(rec);
      group.m_aPartNo.Add(rec);
    }
    // a part outside the group that uses the fourth, so that it is referred to
    PartData user(12);
    // The extra part gets a repeating record type with one four-byte field, and the field of its
    // single record holds the number of the fourth part.
    const PARTFIELDDEF f[] = {{PARTFC_SVYPART(0, 1), PARTFK_DWORD, 4}};
    int r = user.AddRecType(PARTRT_REP, f, 1);
    user.SetRepFieldData(r, user.AppendRep(r), PARTFC_SVYPART(0, 1), parts[3]);
    ASSERT_NE(CPartDB(h, 12).Append(user), (DWORD)PARTDB_NOREC);
    PartRecHeader head;
    ASSERT_TRUE(list->GetPartHeader(parts[3], head));
    // Checked here because the deletion test depends on it: without this count the fourth part
    // would be deleted like the second.
    ASSERT_EQ(head.GetRefCnt(), 1);
    // The module supplies the templates, so it has to exist before the dialog is created and is
    // released only after the windows are gone.
    module = std::make_unique<dlgtest::TestModule>("partgrid.dll", kResources);
    ASSERT_TRUE(host.CreateEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 700, 400, nullptr, nullptr));
    ASSERT_TRUE(dlg.Create(7302, &host));
    ASSERT_TRUE(grid.SubclassDlgItem(WINSGRID2_ID, &dlg));
    grid.SetupGrid();
    int n = 0;
    const GCOLINFO* table = GetWinsPartColumns(&n);
    std::vector<GCOLINFO> cols = MakeGridColumns(table, n, 6);
    grid.SetupColumns(cols.data(), n);
    grid.LoadColumnLayout(WINSGRID2_SECTION);
    // The group is handed over last, when it already holds its four parts and the grid has its
    // columns.
    grid.SetCmdGroup(&group);
  }
  void TearDown() override {
    dlg.DestroyWindow();
    host.DestroyWindow();
    module.reset();
    // Documents close first, then the frame's window goes and the app last, so the app and the
    // frame are still there while the documents close.
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    app->SetCurPartDocument(nullptr);
    app->m_pMainWnd = frame;
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    app->m_pMainWnd = nullptr;
    delete app;
    FrameFolders::TearDown();
  }
  // Tests name columns by number. The position is looked up because a stored layout may have moved
  // them.
  std::string Text(int row, int colNo) { return (const char*)grid.GetDisplayText(row, grid.GetColumnPos(colNo)); }
  // Column 2, the part name, stands for the whole row.
  COLORREF Color(int row) {
    COLORREF c = 0;
    grid.GetDisplayText(row, grid.GetColumnPos(2), nullptr, &c);
    return c;
  }
  // The range starts at column 1, so the row number column is never part of the selection.
  void SelectRows(int first, int last) { grid.SetSelectingRange(CBgvRange(first, 1, last, grid.GetColumnCount() - 1)); }
  // Requests arrive through the message queue, so it is pumped first. Taking the list also empties
  // it, and the next call reports only what came after this one.
  std::vector<std::pair<int, int>> Posted() {
    AfxPumpWaitingMessages();
    auto got = frame->got;
    frame->got.clear();
    return got;
  }
  // Reads the group and not the grid, because deleting and sorting change the group itself.
  std::vector<DWORD> Order() {
    std::vector<DWORD> v;
    for (int i = 0; i < group.GetPartCount(); ++i) v.push_back(group.GetPartNo(i));
    return v;
  }

  CVApp* app = nullptr;
  ProcessFrame* frame = nullptr;
  CPartList* list = nullptr;
  std::vector<DWORD> parts;
  std::unique_ptr<dlgtest::TestModule> module;
  CWnd host;
  PreviewDlg dlg;
  WinsGrid2 grid;
  CWinsCmdGroup group{"g", 0, WINSGROUP_ALLPARTS};
};

TEST_F(PartGrid, RowsShowTheirPartsAndPartsWithASwitchOffAreRed) {
  PartRecHeader head;
  ASSERT_TRUE(list->GetPartHeader(parts[0], head));
  EXPECT_EQ(Text(0, 2), SJIS("パート名"));
  EXPECT_EQ(Text(1, 0), " 1");
  EXPECT_EQ(Text(1, 1), std::to_string(head.GetNo()));
  EXPECT_EQ(Text(1, 2), SJIS("乙"));
  EXPECT_EQ(Text(1, 3), SJIS("地積"));
  EXPECT_EQ(Text(2, 3), SJIS("筆界"));
  EXPECT_FALSE(Text(1, 4).empty());
  EXPECT_EQ(Text(5, 2), "");  // past the parts
  // This is CLR_DEFAULT, so a part with its switches on has no colour of its own.
  EXPECT_EQ(Color(1), 0xFF000000u);
  EXPECT_EQ(Color(2), RGB(255, 0, 0));  // calculation off
  EXPECT_EQ(Color(3), RGB(255, 0, 0));  // editing off
  EXPECT_EQ(Color(4), 0xFF000000u);
  // The red is dropped for a selected row. The same row 2 was red a few lines above.
  SelectRows(2, 2);
  EXPECT_EQ(Color(2), 0xFFFFFFFFu);  // selected: the grid's own colour
}

TEST_F(PartGrid, TheSelectedPartsGoToTheHostInTheChosenMode) {
  SelectRows(1, 2);
  // The selection is valid and the mode too, so the silence can come only from the missing
  // document.
  grid.RunPartProcess(1);
  EXPECT_TRUE(Posted().empty());  // no document
  ASSERT_NE(app->NewDocument(4), nullptr);
  AfxPumpWaitingMessages();
  TrelkSysData* data = app->GetPartSysData(3);
  // The menu commands 611, 612, 613 and 622 stand for the modes 1, 2, 3 and 5. The first number of
  // the posted pair is 3 in each case, the same number that OpenBinder and GetPartSysData are
  // given.
  struct Case {
    UINT cmd;
    int mode;
  } cases[] = {{611, 1}, {612, 2}, {613, 3}, {622, 5}};
  for (const Case& c : cases) {
    // Rows 2 and 3 are parts[1] and parts[2]. The message carries only the mode, and the parts
    // travel in the shared system data: it must count two and give parts[1] first.
    SelectRows(2, 3);
    grid.SendMessage(WM_COMMAND, c.cmd, 0);
    EXPECT_EQ(Posted(), (std::vector<std::pair<int, int>>{{3, c.mode}})) << c.cmd;
    ASSERT_EQ(data->GetCalcPartNum(), 2);
    ULONG p = 0;
    ASSERT_TRUE(data->GetNextCalcPart(p));
    EXPECT_EQ(p, parts[1]);
  }
  // properties of the selected parts
  SelectRows(1, 2);
  // Properties are shown directly, so the list is read back at once without pumping.
  grid.SendMessage(WM_COMMAND, 621, 0);
  EXPECT_EQ(TlkGetShownPartProperty(), (std::vector<DWORD>{parts[0], parts[1]}));
  // rows past the parts are left out; with none left nothing is posted
  SelectRows(10, 20);
  grid.SendMessage(WM_COMMAND, 611, 0);
  EXPECT_TRUE(Posted().empty());
  // a double-click edits that one part
  EXPECT_TRUE(svy::UserClickGridCell(grid.GetSafeHwnd(), 3, 2, 0, svy::ListClick::Double));
  // Mode 1 is what command 611 posts as well. The part count then drops from two to one, since the
  // double-click replaces the earlier selection.
  EXPECT_EQ(Posted(), (std::vector<std::pair<int, int>>{{3, 1}}));
  ASSERT_EQ(data->GetCalcPartNum(), 1);
  EXPECT_TRUE(svy::UserClickGridCell(grid.GetSafeHwnd(), 0, 2, 0, svy::ListClick::Double));
  EXPECT_TRUE(Posted().empty());  // the title row
}

TEST_F(PartGrid, DeletingRemovesOnlyEditablePartsNoOneRefersTo) {
  ASSERT_NE(app->NewDocument(4), nullptr);
  StepPartDoc partDoc;
  app->SetCurPartDocument(&partDoc);
  Answers answers;
  svy::ResponderScope scope(&answers);
  // One part for each outcome: row 2 is editable and unreferenced although its calculation is off,
  // row 3 has editing off, and row 4 is referred to by the extra part.
  SelectRows(2, 4);
  answers.button = IDCANCEL;
  svy::ClearShownLog();
  // After Cancel the group still holds its four parts. The check of the undo steps further down
  // covers this run too, because the step list is not cleared between the two.
  grid.SendMessage(WM_COMMAND, 614, 0);
  EXPECT_EQ(Order().size(), 4u);
  answers.button = IDOK;
  svy::ClearShownLog();
  grid.SendMessage(WM_COMMAND, 614, 0);
  PartData d;
  // A deleted part may either fail to load or load as inactive, and both count as gone. The parts
  // that stay must load and be active.
  EXPECT_FALSE(CPartDB(list->GetHandle(), 12).Get(parts[1], d) && d.IsActive());
  EXPECT_TRUE(CPartDB(list->GetHandle(), 5).Get(parts[2], d) && d.IsActive());
  EXPECT_TRUE(CPartDB(list->GetHandle(), 12).Get(parts[3], d) && d.IsActive());
  // One step covers the whole command, and the refused parts add none.
  EXPECT_EQ(partDoc.steps, std::vector<std::string>{SJIS("パートの削除")});
  EXPECT_TRUE(partDoc.IsModified());
  auto shown = svy::ShownLog();
  // The log was cleared after the cancelled run, so it holds the question and the report of the
  // second run only. The question counts the three selected parts. The report counts the two that
  // stayed and splits them by reason, one for each.
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, SJIS("3個のパートを削除します\nよろしいですか？"));
  EXPECT_EQ(shown[0].type, (UINT)(MB_OKCANCEL | MB_ICONQUESTION));
  EXPECT_EQ(shown[1].text, SJIS("2個のパートを削除することが出来ませんでした。\n\n・編集が許可されていません。(1個)"
                                "\n・他のパートから参照されています。(1個)"));
  EXPECT_EQ(shown[1].type & MB_ICONMASK, (UINT)MB_ICONSTOP);
}

TEST_F(PartGrid, SortingOrdersByTextsAndStoresTheStateInTheGroup) {
  // report names: 乙 甲 丙 丁; descending by name, equal texts keep their order
  grid.SortByColumn(2, TRUE);
  std::vector<DWORD> asc = Order();
  std::vector<std::string> names;
  for (int row = 1; row <= 4; ++row) names.push_back(Text(row, 2));
  // The texts are compared with the same function for the expected order as the program column
  // below, not byte by byte, so the check follows the language's order.
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return V_CompareString(a.c_str(), b.c_str()) < 0;
  }));
  // The group keeps the column number and the direction, so the sort state stays with the group
  // when the grid is given another.
  EXPECT_EQ(group.m_nSortCol, 2);
  EXPECT_EQ(group.m_dwSortAsc, 1u);
  grid.SortByColumn(2, FALSE);
  // The four names differ, so descending is the exact reverse of ascending.
  EXPECT_EQ(Order(), std::vector<DWORD>(asc.rbegin(), asc.rend()));
  // The grid reports the sorted column by position, while the group stores its number.
  EXPECT_EQ(grid.GetSortColumn(), grid.GetColumnPos(2));
  EXPECT_FALSE(grid.IsSortAscending());
  // the program column has two equal pairs: a stable sort keeps each pair's order
  std::vector<DWORD> before = Order();
  grid.SortByColumn(3, TRUE);
  std::vector<DWORD> byPrg = Order();
  std::vector<DWORD> prg5, prg12;
  // Splitting the previous order by program keeps the sequence inside each pair, which is what a
  // stable sort has to leave behind.
  for (DWORD p : before) (list->GetDBNoFromRecNo(p) == 5 ? prg5 : prg12).push_back(p);
  // Which program comes first is decided by comparing their names at run time, so the test fixes
  // no order of the two texts. The expected list is the first pair followed by the second.
  std::vector<DWORD> first = V_CompareString(SJIS("地積"), SJIS("筆界")) < 0 ? prg5 : prg12;
  std::vector<DWORD> second = first == prg5 ? prg12 : prg5;
  first.insert(first.end(), second.begin(), second.end());
  EXPECT_EQ(byPrg, first);
  // under two parts only the state is stored
  CWinsCmdGroup one("o", 0, WINSGROUP_ALLPARTS);
  // With a single part there is nothing to reorder, yet the group must still note column 4 and the
  // descending direction.
  one.m_aPartNo.Add(parts[0]);
  grid.SetCmdGroup(&one);
  grid.SortByColumn(4, FALSE);
  EXPECT_EQ(one.m_nSortCol, 4);
  EXPECT_EQ(one.m_dwSortAsc, 0u);
  // This group is local to the test and the grid lives on in the fixture, so the grid lets go of
  // it before it disappears.
  grid.SetCmdGroup(nullptr);
}

TEST_F(PartGrid, TheContextMenuShowsBelowTheRowsButNotOnATitle) {
  Answers answers;
  svy::ResponderScope scope(&answers);
  svy::ClearShownLog();
  CRect title;
  // The click point comes from the cell's own rectangle, so it stays right when row heights or
  // widths change.
  ASSERT_TRUE(grid.GetCellRect(CBgvCell(0, 2), &title));
  POINT at = title.CenterPoint();
  svy::UserHand hand(dlg.GetSafeHwnd(), [] { AfxPumpWaitingMessages(); });
  EXPECT_TRUE(hand.RightClick(WINSGRID2_ID, &at));
  EXPECT_TRUE(svy::ShownLog().empty());
  CRect low;
  // Row 8 lies below the four parts and is still a grid row, so a menu is due there.
  ASSERT_TRUE(grid.GetCellRect(CBgvCell(8, 2), &low));
  at = low.CenterPoint();
  EXPECT_TRUE(hand.RightClick(WINSGRID2_ID, &at));
  auto shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_EQ(shown[0].kind, svy::UiShown::PopupMenu);
  std::vector<UINT> ids;
  // Separators are written as 0, which lets a single comparison check both the commands and their
  // grouping.
  for (const svy::UiMenuItem& m : shown[0].menu) ids.push_back(m.separator ? 0 : m.id);
  EXPECT_EQ(ids, (std::vector<UINT>{611, 0, 612, 613, 622, 0, 623, 0,   614, 0,   617,
                                    618, 0, 619, 0,   620, 0, 625, 626, 0,   621, 624}));
  EXPECT_EQ(shown[0].menu[0].text, SJIS("編集"));
  EXPECT_EQ(shown[0].menu.back().text, SJIS("プレビュー表示"));
}

TEST_F(PartGrid, MenuMarksFollowTheDialogsSwitches) {
  dlg.m_bPartShowCenter = TRUE;
  dlg.preview = TRUE;
  std::vector<UINT> checked;
  // Marks are collected in menu order, so 626 comes before 624, as in the full menu. 625 is
  // missing because its switch is still off.
  for (const WinsMenuItem& m : grid.GetMenuItems())
    if (m.bChecked) checked.push_back(m.nID);
  EXPECT_EQ(checked, (std::vector<UINT>{626, 624}));
  // Each command flips its own switch: 625 turns the selection switch on and 626 turns the centre
  // switch off. Neither changes the other.
  grid.SendMessage(WM_COMMAND, 625, 0);
  grid.SendMessage(WM_COMMAND, 626, 0);
  EXPECT_TRUE(dlg.m_bPartShowSelect);
  EXPECT_FALSE(dlg.m_bPartShowCenter);
}

TEST_F(PartGrid, OnePartSelectedTwiceReachesTheDialogOnce) {
  auto p = [&](int i) { return parts[i]; };
  // without the preview or a switch nothing goes to the dialog
  SelectRows(1, 1);
  // The preview is hidden and both switches are off, so the selected part has nowhere to be shown.
  grid.ShowSelectedParts();
  EXPECT_TRUE(dlg.drawn.empty());
  dlg.preview = TRUE;
  grid.ShowSelectedParts();
  grid.ShowSelectedParts();
  // The second call finds the same single part already shown and does not draw it again.
  EXPECT_EQ(dlg.drawn, (std::vector<std::vector<DWORD>>{{p(0)}}));
  EXPECT_EQ(grid.GetShownPart(), (int)p(0));
  SelectRows(1, 2);
  grid.ShowSelectedParts();
  grid.ShowSelectedParts();  // several parts are handed on every time
  // One list came from the single part and two from the pair, which makes three.
  EXPECT_EQ(dlg.drawn.size(), 3u);
  // -1 means that no single part is remembered. Selecting one part afterwards is then a change and
  // gets drawn.
  EXPECT_EQ(grid.GetShownPart(), -1);
  SelectRows(30, 40);  // no part: the display stays
  grid.ShowSelectedParts();
  EXPECT_EQ(dlg.drawn.size(), 3u);
  // a click selects through the grid's own notification
  EXPECT_TRUE(svy::UserClickGridCell(grid.GetSafeHwnd(), 4, 2, 0, svy::ListClick::Single));
  // Nothing in the test calls ShowSelectedParts here, so the drawing follows from the click
  // itself. Row 4 is the fourth part.
  EXPECT_EQ(dlg.drawn.back(), std::vector<DWORD>{p(3)});
}

// A survey frame whose part pane shares a tab group with another pane.
class TabbedPartFrame : public CVSvyFrameWnd {
 public:
  // Returning FALSE stops the frame from loading, so a pane that could not be made shows up as a
  // failed LoadFrame in the test.
  BOOL CreatePanes() override {
    // the frame deletes its panes
    part = new CVPartPane;
    other = new CVBasePane;
    if (!part->Create("part", this, CSize(150, 200), TRUE, 5100, WS_CHILD | WS_VISIBLE, AFX_CBRS_REGULAR_TABS,
                      AFX_DEFAULT_DOCKING_PANE_STYLE) ||
        !other->Create("other", this, CSize(150, 200), TRUE, 5101, WS_CHILD | WS_VISIBLE, AFX_CBRS_REGULAR_TABS,
                       AFX_DEFAULT_DOCKING_PANE_STYLE))
      return FALSE;
    AppendPane(part);
    AppendPane(other);
    // The frame is told which of the two is its part pane. The search list command has to find it
    // without knowing about this class.
    SetPartPane(part);
    return TRUE;
  }
  void DockPanes() override {
    DockingPane(AFX_IDW_DOCKBAR_LEFT, part);
    // The flag must be set before LoadFrame, which is when the panes are docked. If it is false,
    // the panes stand on opposite sides and have no tab group in common.
    if (tabbed) AttachToPane(part, other, DM_SHOW, 0);
    else DockingPane(AFX_IDW_DOCKBAR_RIGHT, other);
  }
  // To be called only while the part pane is tabbed, because otherwise it has no parent tabbed
  // pane to ask.
  CMFCBaseTabCtrl* Strip() { return part->GetParentTabbedPane()->GetUnderlyingWindow(); }
  bool tabbed = true;
  CVPartPane* part = nullptr;
  CVBasePane* other = nullptr;
};

TEST_F(PartGrid, ExtractionAsksThenClearsTheMarksAndRedrawsWhateverTheAnswer) {
  Answers answers;
  svy::ResponderScope scope(&answers);
  // without a document nothing happens
  SelectRows(1, 2);
  svy::ClearShownLog();
  grid.SendMessage(WM_COMMAND, 617, 0);
  EXPECT_TRUE(svy::ShownLog().empty());
  CVDocument* doc = app->NewDocument(4);
  ASSERT_NE(doc, nullptr);
  // The modified flag is the visible sign that marks were changed. No and Yes both lead to it for
  // 617, so the answer does not decide whether the command goes on. Without a selection, 617 and
  // 618 neither ask nor change anything, while 619 works without one and does not ask.
  struct Case {
    UINT cmd;
    bool select;
    int answer;
    const char* ask;  // the question, null for none
    bool modified;
  } cases[] = {
      {617, true, IDNO, "指定されたパートのみ描画されるように", true},
      {617, true, IDYES, "指定されたパートのみ描画されるように", true},
      {618, true, IDNO, "指定されたパートを非表示になるように", true},
      {617, false, IDYES, nullptr, false},  // no selection
      {618, false, IDYES, nullptr, false},
      {619, false, IDYES, nullptr, true},  // needs none
  };
  for (const Case& c : cases) {
    // Cleared for each case, since creating the document or the case before may have set it.
    doc->SetModifiedFlag(FALSE);
    if (c.select) SelectRows(1, 2);
    else grid.SetSelectingRange(CBgvRange());
    answers.button = c.answer;
    svy::ClearShownLog();
    grid.SendMessage(WM_COMMAND, c.cmd, 0);
    auto shown = svy::ShownLog();
    if (c.ask) {
      ASSERT_FALSE(shown.empty()) << c.cmd;
      // A search backwards from position 0 can match only at the start, so this tests the
      // beginning of the question and leaves its remaining text open.
      EXPECT_EQ(shown[0].text.rfind(svy::Utf8ToCp932(c.ask), 0), 0u) << c.cmd;
    } else {
      EXPECT_TRUE(shown.empty()) << c.cmd;
    }
    EXPECT_EQ(doc->IsModified() != FALSE, c.modified) << c.cmd << " " << c.select;
  }
}

TEST_F(PartGrid, SearchListBringsThePartPaneForward) {
  Answers answers;
  svy::ResponderScope scope(&answers);
  // The pane can be out of sight in two ways, behind another tab or hidden, and each needs its own
  // handling to bring it forward. The two cases where it already shows check that the command does
  // not hide it. Without a selection a hidden pane stays hidden.
  struct Case {
    const char* what;
    bool tabbed, hidden, otherActive, select;
    bool partShown;  // the part pane shows (and, tabbed, is the active tab) after 620
  } cases[] = {
      {"tabbed behind another tab", true, false, true, true, true},
      {"tabbed and in front", true, false, false, true, true},
      {"hidden", false, true, false, true, true},
      {"shown", false, false, false, true, true},
      {"hidden, no selection", false, true, false, false, false},
  };
  for (const Case& c : cases) {
    {  // each frame as made, without the layout the one before saved
      // The store is opened for the user and writable. A saved layout would otherwise undo the
      // tabbing or hiding that the next case sets up.
      CSettingsStoreSP sp;
      sp.Create(FALSE, FALSE).DeleteKey(CSettingsStore::FullPath(""));
    }
    auto* svy = new TabbedPartFrame;
    svy->tabbed = c.tabbed;
    ASSERT_TRUE(svy->LoadFrame(128)) << c.what;
    svy->ShowWindow(SW_SHOW);
    // The new frame has to be the main window before the document is made, since the document must
    // belong to it.
    app->m_pMainWnd = svy;
    CVDocument* doc = app->NewDocument(4);  // active in this frame
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(svy->part->IsTabbed() != FALSE, c.tabbed) << c.what;
    if (c.tabbed) {
      CMFCBaseTabCtrl* strip = svy->Strip();
      // The tab is found through the pane's window, so the order of the tabs does not matter.
      strip->SetActiveTab(strip->GetTabFromHwnd(c.otherActive ? svy->other->GetSafeHwnd() : svy->part->GetSafeHwnd()));
      // A pane behind another tab counts as not visible in this call. Checking it here proves that
      // the starting point is right before the command runs.
      ASSERT_EQ(svy->part->IsVisibleEx(TRUE), !c.otherActive) << c.what;
    }
    // Hides the pane at once, without a delayed layout and without activating it.
    if (c.hidden) svy->ShowPane(svy->part, FALSE, FALSE, FALSE);
    if (c.select) SelectRows(1, 1);
    else grid.SetSelectingRange(CBgvRange());
    grid.SendMessage(WM_COMMAND, 620, 0);
    AfxPumpWaitingMessages();
    EXPECT_EQ(svy->part->IsVisibleEx(TRUE) != FALSE, c.partShown) << c.what;
    // The document closes before its frame is destroyed. The fixture's own frame then becomes the
    // main window again, so the next case and TearDown find it in place.
    doc->OnCloseDocument();
    svy->DestroyWindow();
    app->m_pMainWnd = frame;
  }
}

TEST_F(PartGrid, SheetMakingAsksTheSheetKindOnlyForASelection) {
  Answers answers;
  svy::ResponderScope scope(&answers);
  ASSERT_NE(app->NewDocument(4), nullptr);
  // Counts the dialogs with template 240 in the log, so other boxes or menus the command may show
  // do not disturb the result.
  auto asked = [] {
    int n = 0;
    for (const svy::UiShown& s : svy::ShownLog()) n += s.kind == svy::UiShown::Dialog && s.type == 240;
    return n;
  };
  // The command is sent in both halves with a document open, so the selection is the one thing
  // that differs between no dialog and one.
  grid.SetSelectingRange(CBgvRange());
  svy::ClearShownLog();
  grid.SendMessage(WM_COMMAND, 623, 0);
  EXPECT_EQ(asked(), 0);
  SelectRows(1, 2);
  svy::ClearShownLog();
  grid.SendMessage(WM_COMMAND, 623, 0);
  EXPECT_EQ(asked(), 1);
}

}  // namespace
