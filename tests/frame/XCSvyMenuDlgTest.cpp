// The classic command menu bar: its tabs and buttons from the menu trees of the active
// document's kind, what a button launches, the menu box it fills first, and how it draws.
#include "frame/XCSvyMenuDlg.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/CVSvyMenuBar.h"
#include "framelib/Tlk.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "gdi/RecordingBackend.h"
#include "mfc/CWinThread.h"
#include "suite/SuiteLibraries.h"
#include "tests/documents/SubDataTestUtil.h"
#include "tests/frame/ModuleResourceScope.h"
#include "tests/frame/WindowPicture.h"
#include "tests/platform/win32/Win32TestUtil.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "win32/Responder.h"

namespace {

// Shared by both document classes below. SetUp and the launch test set it back to 0, so a count of
// 1 after a command means exactly one switch.
int g_demModes = 0;

// The survey documents, counting their switches into element mode.
class DemCad : public CVSvyCadDocument {
  DECLARE_DYNCREATE(DemCad)
 public:
  // Counts first, then lets the base class make the switch and give the result, so the document
  // behaves as it would without the counter.
  int ToDemMode() override {
    ++g_demModes;
    return CVSvyCadDocument::ToDemMode();
  }
};
IMPLEMENT_DYNCREATE(DemCad, CVSvyCadDocument)

class DemPart : public CVSvyPartDocument {
  DECLARE_DYNCREATE(DemPart)
 public:
  int ToDemMode() override {
    ++g_demModes;
    return CVSvyPartDocument::ToDemMode();
  }
};
IMPLEMENT_DYNCREATE(DemPart, CVSvyPartDocument)

// A survey frame without bars that keeps the commands it gets.
class CommandFrame : public subdatatest::CountingFrame {
 public:
  // Returns TRUE without calling the base class, so a command ends here and no real handler runs,
  // opens a dialog or changes a document during a test.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    got.push_back((UINT)wParam);
    return TRUE;
  }
  // In order of arrival. Tests clear it before the action they look at, since earlier commands
  // would otherwise stay in the list.
  std::vector<UINT> got;
};

// What the menu-box library was handed.
struct MenuBoxCall {
  std::vector<DWORD> items;
  RECT rect{};
};
// Global because the library entries are plain functions with no object to write to. SetUp empties
// it, and the button test empties it again before each click.
std::vector<MenuBoxCall> g_boxCalls;
// Answers 7 where BoxList answers 8, so the result alone tells which entry was reached. A null
// rectangle is recorded as an empty one.
int BoxValue(UINT v, const RECT* r) {
  g_boxCalls.push_back({{v}, r ? *r : RECT{}});
  return 7;
}
int BoxList(const CDWordArray& a, const RECT* r) {
  MenuBoxCall c;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) c.items.push_back(a[i]);
  c.rect = r ? *r : RECT{};
  g_boxCalls.push_back(c);
  return 8;
}

// Builds the application, its main frame, one template for each document kind, an open binder and
// a menu-box library made of the two recording functions. A test writes its menu files, calls
// Make(), opens documents with New() and then calls ResetMenuTab() on the bar, which brings the
// tabs and buttons in line with the active document.
class MenuBar : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    resources = std::make_unique<svytest::ModuleResourceScope>();
    app = new CVApp("svytest");
    frame = new CommandFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
    app->m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);
    // The second argument is the number New() asks for: 4 gives a DemCad with the tree of
    // MenuJknCad.dat, and 3, registered next, a DemPart with that of MenuJknPart.dat.
    app->AddDocTemplate(
        new CVDocTemplate(129, 4, RUNTIME_CLASS(DemCad), RUNTIME_CLASS(CVMDIChildWnd), RUNTIME_CLASS(CVDocView)));
    app->AddDocTemplate(
        new CVDocTemplate(130, 3, RUNTIME_CLASS(DemPart), RUNTIME_CLASS(CVMDIChildWnd), RUNTIME_CLASS(CVDocView)));
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSvySysData));
    // Calls to the library by name end in BoxValue and BoxList. The tests also rely on this for a
    // load count of 0, as nothing has to be loaded.
    svy::RegisterNamedLibrary(SVYMENUBOX_LIBNAME, {{"SetMenuBoxParam", &BoxValue}, {"SetMenuBoxParamMulti", &BoxList}});
    g_boxCalls.clear();
    g_demModes = 0;
    svy::ClearShownLog();
  }
  // Takes things down from the inside out: the bar goes before the frame it was created on, the
  // documents close while the application still exists, and the main window pointer is cleared
  // before the application is deleted. The resource scope is released only after that.
  void TearDown() override {
    svy::UnregisterNamedLibrary(SVYMENUBOX_LIBNAME);
    bar.reset();
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    if (frame->GetSafeHwnd()) frame->DestroyWindow();
    app->m_pMainWnd = nullptr;
    delete app;
    resources.reset();
    FrameFolders::TearDown();
  }
  // Takes UTF-8 and stores code page 932. Call it before Make(), because a file written later is
  // not in the trees the bar has already read.
  void WriteMenu(const char* name, const std::string& utf8) {
    svytest::WriteBytes(svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_STDJKN) + "\\" + name), svy::Utf8ToCp932(utf8));
  }
  // The bar as the frame makes it, its trees read from the files as they are now.
  XCSvyMenuDlg& Make() {
    // Replaces any earlier bar. The reference returned belongs to the bar, so it is valid only
    // until the next Make() or the end of the test.
    bar = std::make_unique<CVSvyMenuBar>();
    bar->m_bFitDialog = 0;
    EXPECT_EQ(bar->CreateBar(frame), 1);
    EXPECT_NE(bar->GetMenuDlg(), nullptr);
    return *bar->GetMenuDlg();
  }
  CVDocument* New(UINT sysNo) {
    CVDocument* d = app->NewDocument(sysNo);
    // Lets messages posted while the document opens be handled before the test goes on.
    AfxPumpWaitingMessages();
    return d;
  }
  void Activate(CVDocument* d) {
    // MDIActivate needs the MDI child window, which is the parent of the document's view. The
    // assertion below makes sure the switch really happened, but a failure there leaves only this
    // helper, not the calling test.
    POSITION p = d->GetFirstViewPosition();
    CView* v = d->GetNextView(p);
    frame->MDIActivate(v->GetParent());
    AfxPumpWaitingMessages();
    ASSERT_EQ(TlkGetActiveDocument(nullptr), d);
  }
  // The captions of the shown menu buttons, in order of their ids.
  std::vector<std::string> Shown(XCSvyMenuDlg& d) {
    std::vector<std::string> out;
    for (int i = 0; i < XCSvyMenuDlg::kMenuButtons; ++i) {
      CWnd* b = d.GetDlgItem(XCSvyMenuDlg::IDC_MENU_FIRST + i);
      // Missing and hidden buttons are both skipped, so a position in the result equals the
      // button's number only while no button before it is hidden.
      if (!b || !b->IsWindowVisible()) continue;
      CString t;
      b->GetWindowText(t);
      out.push_back(svy::Cp932ToUtf8((LPCSTR)t));
    }
    return out;
  }
  svy::UserHand Hand(XCSvyMenuDlg& d) {
    return svy::UserHand(d.GetSafeHwnd(), [] { AfxPumpWaitingMessages(); });
  }
  // Texts of the message boxes since the log was last cleared, which SetUp does as its last step.
  std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const svy::UiShown& s : svy::ShownLog())
      if (s.kind == svy::UiShown::MessageBox) out.push_back(s.text);
    return out;
  }

  std::unique_ptr<svytest::ModuleResourceScope> resources;
  CVApp* app = nullptr;
  CommandFrame* frame = nullptr;
  std::unique_ptr<CVSvyMenuBar> bar;
};

// Pins the borders of the launch rule. Numbers 1 and 23000 are moved up by 34304, giving 34305 and
// 57304, while 23001 and above keep their value. Element mode is entered for 1 to 23000 and for
// 32768 to 57343, as the cases on both sides of each border show. 98304 is posted as 98304 - 65536
// = 32768 but does not switch the mode, so the whole number decides that and not its low 16 bits.
TEST_F(MenuBar, CommandNumbersArePostedByTheLaunchRule) {
  struct Case {
    DWORD number;
    UINT posted;  // 0: nothing
    bool demMode;
  } cases[] = {
      {0, 0, false},        {1, 34305, true},     {23000, 57304, true},  {23001, 23001, false}, {32767, 32767, false},
      {32768, 32768, true}, {57343, 57343, true}, {57344, 57344, false}, {98304, 32768, false},  // the low 16 bits
  };
  XCSvyMenuDlg& d = Make();
  // The second pass closes the documents and expects no command and no switch for the same
  // numbers.
  for (bool active : {true, false}) {
    if (active) New(4);
    else
      for (CVDocument* doc : app->GetAllDocuments()) doc->OnCloseDocument();
    AfxPumpWaitingMessages();
    for (const Case& c : cases) {
      frame->got.clear();
      g_demModes = 0;
      d.RunCommand(c.number);
      EXPECT_TRUE(frame->got.empty()) << "posted, not sent: " << c.number;
      // The command reaches the frame only when its message is taken from the queue, hence the
      // check for an empty list before pumping and the comparison after it.
      AfxPumpWaitingMessages();
      std::vector<UINT> want;
      if (active && c.posted) want.push_back(c.posted);
      EXPECT_EQ(frame->got, want) << "active " << active << " number " << c.number;
      EXPECT_EQ(g_demModes, active && c.demMode ? 1 : 0) << "active " << active << " number " << c.number;
    }
  }
}

// The first field of a menu line gives its kind: 1 a tab, 4 a plain command, 2 a list whose
// entries follow as 101 lines, 3 a single box value. A list hands over its numbers and then posts
// 33276, a box value posts 33274. "Shifted" shows the launch rule at work: 7 + 34304 = 34311.
TEST_F(MenuBar, AButtonRunsItsCommandOrFillsTheMenuBoxFirst) {
  WriteMenu("MenuJknCad.dat",
            "1,T,0\r\n4,Run,33542\r\n2,List,0\r\n101,a,33183\r\n101,b,5\r\n3,Box,12\r\n4,Shifted,7\r\n2,Empty,0\r\n");
  XCSvyMenuDlg& d = Make();
  // Put straight into the first tab's tree after the files are read. It carries the same number as
  // "Run", yet its button posts nothing, so the kind decides and not the number.
  d.GetCadMenu()->GetAt(0)->AddChild(9, "Other", 33542);  // a kind no file gives
  New(4);
  // Needed after both the added child and the new document, as the captions compared next depend
  // on them.
  bar->ResetMenuTab();
  ASSERT_EQ(Shown(d), (std::vector<std::string>{"Run", "List", "Box", "Shifted", "Empty", "Other"}));
  CRect r;
  d.GetDlgItem(10142)->GetWindowRect(&r);
  struct Case {
    UINT id;
    std::vector<UINT> posted;
    std::vector<DWORD> box;  // what the menu box was given; none when empty
  } cases[] = {
      {10141, {33542}, {}}, {10142, {33276}, {33183, 5}}, {10143, {33274}, {12}},
      {10144, {34311}, {}}, {10145, {33276}, {}},         {10146, {}, {}},
  };
  for (const Case& c : cases) {
    frame->got.clear();
    g_boxCalls.clear();
    ASSERT_TRUE(Hand(d).Click((int)c.id)) << c.id;
    AfxPumpWaitingMessages();
    EXPECT_EQ(frame->got, c.posted) << c.id;
    const bool boxed = c.id == 10142 || c.id == 10143 || c.id == 10145;
    // Exactly one call for a list or box button, even for the list without entries, which hands
    // over an empty list. Plain commands and the unknown kind make none.
    ASSERT_EQ(g_boxCalls.size(), boxed ? 1u : 0u) << c.id;
    if (!boxed) continue;
    EXPECT_EQ(g_boxCalls[0].items, c.box) << c.id;
    CRect br;
    d.GetDlgItem((int)c.id)->GetWindowRect(&br);
    EXPECT_EQ(CRect(g_boxCalls[0].rect), br) << "the button's screen rectangle " << c.id;
  }
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(svy::NamedLibraryLoadCount(SVYMENUBOX_LIBNAME), 0);

  // without an active document a button does nothing
  for (CVDocument* doc : app->GetAllDocuments()) doc->OnCloseDocument();
  // Handles what closing the documents left in the queue, so the list cleared next can only
  // receive something from the click.
  AfxPumpWaitingMessages();
  frame->got.clear();
  Hand(d).Click(10141);
  AfxPumpWaitingMessages();
  EXPECT_TRUE(frame->got.empty());
}

// Covers a library that is gone as a whole and one that lacks a single entry. A failed call
// returns 0 and shows one message box, with different texts for the two cases.
TEST_F(MenuBar, AMissingMenuBoxLibraryOrEntryIsToldAndTheCommandPostedAllTheSame) {
  CDWordArray list;
  list.Add(33183);
  RECT r{1, 2, 3, 4};
  {
    svy::NamedLibraryMissing gone(SVYMENUBOX_LIBNAME);
    EXPECT_EQ(CallSetMenuBoxParam(5, &r), 0);
    EXPECT_EQ(CallSetMenuBoxParamMulti(list, &r), 0);
  }
  {
    // With a second argument only that entry is missing, so the other one still answers with its
    // own value, 8 here and 7 in the next block.
    svy::NamedLibraryMissing gone(SVYMENUBOX_LIBNAME, "SetMenuBoxParam");
    EXPECT_EQ(CallSetMenuBoxParam(5, &r), 0);
    EXPECT_EQ(svy::NamedLibraryLoadCount(SVYMENUBOX_LIBNAME), 0);
    EXPECT_EQ(CallSetMenuBoxParamMulti(list, &r), 8);  // the other entry is there
  }
  {
    svy::NamedLibraryMissing gone(SVYMENUBOX_LIBNAME, "SetMenuBoxParamMulti");
    EXPECT_EQ(CallSetMenuBoxParamMulti(list, &r), 0);
    EXPECT_EQ(svy::NamedLibraryLoadCount(SVYMENUBOX_LIBNAME), 0);
    EXPECT_EQ(CallSetMenuBoxParam(5, &r), 7);
  }
  // Two failed calls without the library, then one for each missing entry. The calls that
  // succeeded in between added no box.
  EXPECT_EQ(Boxes(), (std::vector<std::string>{"Dll not opensucsess", "Dll not opensucsess", "Event not opensucsess",
                                               "Event not opensucsess"}));

  WriteMenu("MenuJknCad.dat", "1,T,0\r\n3,Box,12\r\n");
  XCSvyMenuDlg& d = Make();
  New(4);
  bar->ResetMenuTab();
  // Stays in force to the end of the test, so the click below meets the missing library. The
  // command that follows the box value is still posted.
  svy::NamedLibraryMissing gone(SVYMENUBOX_LIBNAME);
  frame->got.clear();
  ASSERT_TRUE(Hand(d).Click(10141));
  AfxPumpWaitingMessages();
  EXPECT_EQ(frame->got, (std::vector<UINT>{33274}));
}

// The first tab has ten items, of which i9 and i10 get no button. Tab numbers start at 0, so tab 2
// is "Two" and tab 1 the one without items, which must hide the buttons of the tab shown before.
TEST_F(MenuBar, TabsShowTheFirstEightItemsOfTheSelectedTab) {
  WriteMenu("MenuJknCad.dat",
            "1,Ten,0\r\n4,i1,1\r\n4,i2,1\r\n4,i3,1\r\n4,i4,1\r\n4,i5,1\r\n4,i6,1\r\n4,i7,1\r\n4,i8,1\r\n4,i9,1\r\n"
            "4,i10,1\r\n1,Empty,0\r\n1,Two,0\r\n4,a,1\r\n4,b,1\r\n");
  // A file holding only a comment line gives a tree without tabs.
  WriteMenu("MenuJknPart.dat", "// nothing\r\n");
  XCSvyMenuDlg& d = Make();
  New(4);
  bar->ResetMenuTab();
  EXPECT_EQ(d.GetTabCtrl().GetItemCount(), 3);
  EXPECT_EQ(Shown(d), (std::vector<std::string>{"i1", "i2", "i3", "i4", "i5", "i6", "i7", "i8"}));
  ASSERT_TRUE(Hand(d).ClickTab(XCSvyMenuDlg::IDC_TAB, 2));
  EXPECT_EQ(Shown(d), (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(Hand(d).ClickTab(XCSvyMenuDlg::IDC_TAB, 1));
  EXPECT_TRUE(Shown(d).empty());
  // a part document's tree has no tabs: no buttons either
  New(3);
  bar->ResetMenuTab();
  EXPECT_EQ(d.GetTabCtrl().GetItemCount(), 0);
  EXPECT_TRUE(Shown(d).empty());
}

// The part document is left on tab 2 and the survey document on tab 1. Going back and forth must
// bring back "p2" and then "c1", so the selection is kept for each kind apart. The survey tree has
// only two tabs, so one shared selection of 2 would not even fit it.
TEST_F(MenuBar, EachKindOfDocumentKeepsItsOwnTab) {
  WriteMenu("MenuJknPart.dat", "1,P0,0\r\n4,p0,1\r\n1,P1,0\r\n4,p1,1\r\n1,P2,0\r\n4,p2,1\r\n");
  WriteMenu("MenuJknCad.dat", "1,C0,0\r\n4,c0,1\r\n1,C1,0\r\n4,c1,1\r\n");
  XCSvyMenuDlg& d = Make();
  CVDocument* part = New(3);
  bar->ResetMenuTab();
  EXPECT_EQ(Shown(d), (std::vector<std::string>{"p0"}));
  ASSERT_TRUE(Hand(d).ClickTab(XCSvyMenuDlg::IDC_TAB, 2));
  EXPECT_EQ(Shown(d), (std::vector<std::string>{"p2"}));
  CVDocument* cad = New(4);
  bar->ResetMenuTab();
  EXPECT_EQ(d.GetTabCtrl().GetItemCount(), 2);
  EXPECT_EQ(Shown(d), (std::vector<std::string>{"c0"}));
  ASSERT_TRUE(Hand(d).ClickTab(XCSvyMenuDlg::IDC_TAB, 1));
  Activate(part);
  bar->ResetMenuTab();
  EXPECT_EQ(d.GetTabCtrl().GetCurSel(), 2);
  EXPECT_EQ(Shown(d), (std::vector<std::string>{"p2"}));
  Activate(cad);
  bar->ResetMenuTab();
  EXPECT_EQ(Shown(d), (std::vector<std::string>{"c1"}));
}

TEST_F(MenuBar, TheTabControlWidensToItsTabsAndNeverShrinks) {
  std::string many;
  // Each caption is quoted and each tab gets one button. Eight such captions are meant to need
  // more room than the control has at first.
  for (int i = 0; i < 8; ++i) many += "1,\"Tab with a long caption " + std::to_string(i) + "\",0\r\n4,x,1\r\n";
  WriteMenu("MenuJknCad.dat", many);
  WriteMenu("MenuJknPart.dat", "1,P,0\r\n4,p,1\r\n");
  XCSvyMenuDlg& d = Make();
  // Sizes before any document is open, the base for the comparisons that follow.
  CRect tab0, dlg0;
  d.GetTabCtrl().GetWindowRect(&tab0);
  d.GetWindowRect(&dlg0);
  // a part document's single tab fits: nothing grows
  CVDocument* part = New(3);
  bar->ResetMenuTab();
  CRect tab, dlg;
  d.GetTabCtrl().GetWindowRect(&tab);
  d.GetWindowRect(&dlg);
  EXPECT_EQ(tab, tab0);
  EXPECT_EQ(dlg, dlg0);
  // eight long tabs: the control ends 10 pixels after the last one, the dialog grows as much
  New(4);
  bar->ResetMenuTab();
  CRect last;
  // Item 7 is the last of the eight tabs. Its rectangle is relative to the control and is turned
  // into screen coordinates to compare with the window rectangles.
  d.GetTabCtrl().GetItemRect(7, &last);
  d.GetTabCtrl().ClientToScreen(&last);
  d.GetTabCtrl().GetWindowRect(&tab);
  d.GetWindowRect(&dlg);
  // Makes sure the tabs really run past the old right edge. Without that the control would have no
  // reason to grow and the checks below would prove nothing.
  ASSERT_GT(last.right + 10, tab0.right);
  EXPECT_EQ(tab.right, last.right + 10);
  EXPECT_EQ(tab.left, tab0.left);
  EXPECT_EQ(tab.Height(), tab0.Height());
  EXPECT_EQ(dlg.Width() - dlg0.Width(), tab.Width() - tab0.Width());
  EXPECT_EQ(dlg.Height(), dlg0.Height());
  const CRect wide = tab, wideDlg = dlg;
  // back to one tab: no shrinking; the same tabs again: no further growth
  Activate(part);
  bar->ResetMenuTab();
  New(4);
  bar->ResetMenuTab();
  d.GetTabCtrl().GetWindowRect(&tab);
  d.GetWindowRect(&dlg);
  EXPECT_EQ(tab, wide);
  EXPECT_EQ(dlg, wideDlg);
}

// An MFC dialog takes Escape as Cancel and would close, which would leave the bar empty. The focus
// is set inside the dialog first so that the key goes to it.
TEST_F(MenuBar, EscapeIsSwallowedAndTheDialogStays) {
  XCSvyMenuDlg& d = Make();
  New(4);
  bar->ResetMenuTab();
  svy::UserHand h = Hand(d);
  ASSERT_TRUE(h.Focus(XCSvyMenuDlg::IDC_TAB));
  ASSERT_TRUE(h.Key(VK_ESCAPE));
  EXPECT_TRUE(::IsWindow(d.GetSafeHwnd()));
  EXPECT_TRUE(d.IsWindowVisible());
}

// Writes no menu file, so the tree comes from the one already in the folder. The second tab is
// selected before drawing, and the picture covers the bar with its children.
TEST_F(MenuBar, TheShippedPartMenuMatchesTheReferenceImage) {
  Make();
  New(3);
  bar->ResetMenuTab();
  XCSvyMenuDlg& d = *bar->GetMenuDlg();
  ASSERT_TRUE(Hand(d).ClickTab(XCSvyMenuDlg::IDC_TAB, 1));
  svytest::CompareWindowPicture(*bar, tmp.Os("classic-menu-bar.png"), "classic-menu-bar.png");
}

// The rectangle is 100 wide and 40 high. A text of 30 by 12, for example, would be centred at x =
// 10 + 35 = 45 and y = 20 + 14 = 34. The expected places use the measured extent, so they hold for
// whatever font is selected.
TEST(DrawMenuText, ASingleLineIsPlacedByItsBitsAndOtherTextsDrawnInTheRectangle) {
  HDC rec = svy::CreateRecordingDC(200, 100);
  CDC dc;
  dc.Attach(rec);
  const CString text = "Menu";
  const CSize ext = dc.GetTextExtent(text);
  const CRect rc(10, 20, 110, 60);
  struct Case {
    UINT format;
    int x, y;
  } cases[] = {
      {0x8025, 10 + (100 - ext.cx) / 2, 20 + (40 - ext.cy) / 2},  // centred both ways, end ellipsis
      {DT_SINGLELINE | DT_RIGHT, 110 - ext.cx, 20},
      {DT_SINGLELINE | DT_BOTTOM, 10, 60 - ext.cy},
      {DT_SINGLELINE | DT_RIGHT | DT_BOTTOM, 110 - ext.cx, 60 - ext.cy},
      {DT_SINGLELINE, 10, 20},
  };
  // An alignment the function cannot draw with as it stands: it has to set left and top itself and
  // put this one back.
  dc.SetTextAlign(TA_BASELINE | TA_RIGHT);
  for (const Case& c : cases) {
    svy::GetRecording(rec)->Clear();
    DrawMenuText(&dc, text, &rc, c.format);
    std::vector<svy::gdi::Record> texts;
    for (const auto& r : svy::GetRecording(rec)->Records())
      if (!r.text.empty()) texts.push_back(r);
    ASSERT_EQ(texts.size(), 1u) << c.format;
    EXPECT_EQ(texts[0].text, "Menu");
    EXPECT_EQ(texts[0].textAlign, (UINT)(TA_LEFT | TA_TOP)) << c.format;
    EXPECT_EQ(texts[0].cell.left, c.x) << c.format;
    EXPECT_EQ(texts[0].cell.top, c.y) << c.format;
    // SetTextAlign returns the previous alignment, so one call checks that it was restored and
    // sets it again for the next case.
    EXPECT_EQ(dc.SetTextAlign(TA_BASELINE | TA_RIGHT), (UINT)(TA_BASELINE | TA_RIGHT)) << "restored " << c.format;
  }
  // without the single-line bit the rectangle text does the work
  svy::GetRecording(rec)->Clear();
  DrawMenuText(&dc, text, &rc, DT_CENTER | DT_WORDBREAK);
  bool drawText = false;
  for (const auto& r : svy::GetRecording(rec)->Records()) drawText |= r.call == "DrawText";
  EXPECT_TRUE(drawText);
  // A CDC deletes the handle it still holds when it is destroyed. Detaching leaves the deletion to
  // the call below, so it happens once.
  dc.Detach();
  ::DeleteDC(rec);
}

}  // namespace
