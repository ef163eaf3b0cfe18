/*
 * Checks how messages reach a window object's handlers, and how window handles, focus, coordinates
 * and object lifetime behave around it. The main window's handlers append strings to a log, which
 * the fixture clears after creation so that a test sees just what it causes itself. Sent messages
 * are logged before the call returns, while posted ones wait for AfxPumpWaitingMessages; timer
 * tests advance the host clock first and then pump. Tests that destroy the main window leave its
 * handle null, which the teardown checks.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "gdi/CDC.h"
#include "gdi/PaintRecording.h"
#include "win32/HostClock.h"

namespace {

// The show ids form one inclusive range of ten, 33010 to 33019, so 33020 is the first id past it
// and has no handler.
enum { ID_OPEN = 33001, ID_SAVE = 33002, ID_SHOW_FIRST = 33010, ID_SHOW_LAST = 33019, ID_LOCKED = 33030 };
const UINT WM_PROGRESS = WM_APP + 5;
// The number of a registered message is known only at run time, so the message map refers to this
// variable and not to a constant.
UINT g_searchMessage = RegisterWindowMessage("SvyWndTestSearch");

class CMainWnd : public CWnd {
 public:
  std::vector<std::string> log;
  int createCount = 0;
  bool lockCommand = true;

  afx_msg int OnCreate(LPCREATESTRUCT cs) {
    ++createCount;
    log.push_back(std::string("create ") + cs->lpszName);
    // The base result decides whether creation goes on: -1 from this handler would make CreateEx
    // fail.
    return CWnd::OnCreate(cs);
  }
  afx_msg void OnOpen() { log.push_back("open"); }
  afx_msg void OnSave() { log.push_back("save"); }
  afx_msg void OnShow(UINT id) { log.push_back("show " + std::to_string(id - ID_SHOW_FIRST)); }
  afx_msg void OnLocked() { log.push_back("locked ran"); }
  // Asked before the command runs as well as for display, so lockCommand both greys the command
  // and keeps OnLocked from running.
  afx_msg void OnUpdateLocked(CCmdUI* ui) { ui->Enable(!lockCommand); }
  afx_msg LRESULT OnProgress(WPARAM wp, LPARAM) {
    log.push_back("progress " + std::to_string(wp));
    // An arbitrary value that must come back unchanged as the result of SendMessage.
    return 77;
  }
  afx_msg LRESULT OnSearch(WPARAM wp, LPARAM) {
    log.push_back("search " + std::to_string(wp));
    return 1;
  }
  afx_msg void OnTimer(UINT_PTR id) { log.push_back("timer " + std::to_string(id)); }
  afx_msg void OnSize(UINT, int cx, int cy) { log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
  afx_msg void OnPaint() {
    // Constructing the paint DC validates the update region. Without it the window would stay
    // invalid and go on asking to be painted.
    CPaintDC dc(this);
    dc.MoveTo(1, 2);
    dc.LineTo(30, 40);
    log.push_back("paint");
  }
  afx_msg void OnDestroy() {
    log.push_back("destroy");
    CWnd::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMainWnd, CWnd)
ON_WM_CREATE()
ON_COMMAND(ID_OPEN, &CMainWnd::OnOpen)
ON_COMMAND(ID_SAVE, &CMainWnd::OnSave)
ON_COMMAND_RANGE(ID_SHOW_FIRST, ID_SHOW_LAST, &CMainWnd::OnShow)
ON_COMMAND(ID_LOCKED, &CMainWnd::OnLocked)
ON_UPDATE_COMMAND_UI(ID_LOCKED, &CMainWnd::OnUpdateLocked)
ON_MESSAGE(WM_PROGRESS, &CMainWnd::OnProgress)
ON_REGISTERED_MESSAGE(g_searchMessage, &CMainWnd::OnSearch)
ON_WM_TIMER()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

class WndCommand : public dlgtest::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(main.CreateEx(0, nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480, nullptr, nullptr));
    // Delivers what creation left in the queue before the log is cleared, so no late entry turns
    // up in the middle of a test.
    AfxPumpWaitingMessages();
    main.log.clear();
  }
  void TearDown() override {
    if (main.m_hWnd) main.DestroyWindow();
    WindowTest::TearDown();
  }
  CMainWnd main;
};

TEST_F(WndCommand, CreationRunsOnCreateBeforeCreateExReturns) {
  CMainWnd w;
  ASSERT_TRUE(w.CreateEx(0, nullptr, "second", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
  ASSERT_EQ(w.createCount, 1);
  EXPECT_EQ(w.log.front(), "create second");
  EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
  // DestroyWindow sets m_hWnd to null, so the handle is kept aside to check that both the window
  // and its map entry are gone.
  HWND h = w.m_hWnd;
  w.DestroyWindow();
  EXPECT_EQ(w.m_hWnd, nullptr);
  EXPECT_FALSE(::IsWindow(h));
  EXPECT_EQ(CWnd::FromHandlePermanent(h), nullptr);
}

TEST_F(WndCommand, APostedCommandWaitsForThePumpASentOneRunsAtOnce) {
  main.PostMessage(WM_COMMAND, ID_OPEN);
  EXPECT_TRUE(main.log.empty());
  main.SendMessage(WM_COMMAND, ID_SAVE);
  EXPECT_EQ(main.log, (std::vector<std::string>{"save"}));
  AfxPumpWaitingMessages();
  EXPECT_EQ(main.log, (std::vector<std::string>{"save", "open"}));
}

TEST_F(WndCommand, RangesMessagesAndRegisteredMessagesReachTheirHandlers) {
  main.SendMessage(WM_COMMAND, ID_SHOW_FIRST + 3);
  EXPECT_EQ(main.SendMessage(WM_PROGRESS, 9), 77);
  main.SendMessage(g_searchMessage, 2);
  EXPECT_EQ(main.SendMessage(WM_COMMAND, ID_SHOW_LAST + 1), 0);  // no handler: not handled
  EXPECT_EQ(main.log, (std::vector<std::string>{"show 3", "progress 9", "search 2"}));
}

TEST_F(WndCommand, ADisabledCommandDoesNotRun) {
  // While lockCommand is true the state handler disables the command, so sending it leaves the log
  // empty. The same message runs OnLocked once the flag is cleared.
  main.SendMessage(WM_COMMAND, ID_LOCKED);
  EXPECT_TRUE(main.log.empty());
  main.lockCommand = false;
  main.SendMessage(WM_COMMAND, ID_LOCKED);
  EXPECT_EQ(main.log, (std::vector<std::string>{"locked ran"}));
}

TEST_F(WndCommand, CommandStateIsAskedOfTheHandlers) {
  CTestCmdUI ui;
  ui.m_nID = ID_LOCKED;
  // The result says that a state handler answered. The TRUE argument asks for the command to be
  // disabled if it has no command handler, which decides the case of id 40000 below.
  EXPECT_TRUE(ui.DoUpdate(&main, TRUE));
  EXPECT_FALSE(ui.m_bEnabled);
  // without a state handler a command is enabled when it has a handler, else disabled
  CTestCmdUI open;
  open.m_nID = ID_OPEN;
  open.DoUpdate(&main, TRUE);
  EXPECT_TRUE(open.m_bEnabled);
  CTestCmdUI none;
  none.m_nID = 40000;
  none.DoUpdate(&main, TRUE);
  EXPECT_FALSE(none.m_bEnabled);
}

TEST_F(WndCommand, CommandStateShowsOnAControl) {
  CButton check;
  ASSERT_TRUE(check.Create("x", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 0, 50, 20), &main, 900));
  CCmdUI ui;
  ui.m_nID = ID_LOCKED;
  // With m_pOther set, the state goes to this control itself, where CTestCmdUI merely records it
  // in m_bEnabled. Later SetCheck and SetText calls act on the same control, even though it is
  // disabled by then.
  ui.m_pOther = &check;
  ui.DoUpdate(&main, TRUE);
  EXPECT_FALSE(check.IsWindowEnabled());
  ui.SetCheck(1);
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  ui.SetText("y");
  CString t;
  check.GetWindowText(t);
  EXPECT_EQ(t, "y");
}

TEST_F(WndCommand, TimersTickOnTheHostClock) {
  // With a period of 1000 the steps end at 1000, 1500 and 2000, so the first and third give a tick
  // and the second none. After KillTimer another 5000 bring nothing.
  main.SetTimer(5, 1000, nullptr);
  svy::AdvanceHostClock(1000);
  AfxPumpWaitingMessages();
  svy::AdvanceHostClock(500);
  AfxPumpWaitingMessages();
  svy::AdvanceHostClock(500);
  AfxPumpWaitingMessages();
  main.KillTimer(5);
  svy::AdvanceHostClock(5000);
  AfxPumpWaitingMessages();
  EXPECT_EQ(main.log, (std::vector<std::string>{"timer 5", "timer 5"}));
}

TEST_F(WndCommand, SizingAndPaintingGoThroughTheMessageMap) {
  main.MoveWindow(0, 0, 408, 331);
  ASSERT_FALSE(main.log.empty());
  // The frame takes 4 pixels on each side and the caption 23 more: 408 - 8 = 400 wide, 331 - 8 -
  // 23 = 300 high.
  EXPECT_EQ(main.log.front(), "size 400x300");
  main.log.clear();
  main.Invalidate();
  // Paints at once, without the pump, because the window has an invalid region.
  main.UpdateWindow();
  EXPECT_EQ(main.log, (std::vector<std::string>{"paint"}));
  auto rec = svy::LastPaintOf(main.m_hWnd);
  ASSERT_TRUE(rec);
  auto lines = rec->OfCall("LineTo");
  ASSERT_EQ(lines.size(), 1u);
  // The recorded line holds two points, and index 1 is its end, the (30, 40) given in OnPaint.
  ASSERT_EQ(lines[0].pts.size(), 2u);
  EXPECT_EQ(lines[0].pts[1].x, 30);
  EXPECT_EQ(lines[0].pts[1].y, 40);
  main.log.clear();
  main.UpdateWindow();  // validated: nothing more to paint
  EXPECT_TRUE(main.log.empty());
}

TEST_F(WndCommand, FromHandleGivesTheAttachedObjectOrATemporaryOne) {
  HWND plain = ::CreateWindowEx(0, "Static", "plain", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main.m_hWnd, (HMENU)7,
                                nullptr, nullptr);
  // No object is attached to this handle, so a temporary wrapper is made. Repeated lookups give
  // the same wrapper until the temporary map is emptied, but the permanent map does not know it.
  CWnd* t = CWnd::FromHandle(plain);
  ASSERT_TRUE(t);
  EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
  EXPECT_EQ(t->GetDlgCtrlID(), 7);
  EXPECT_EQ(CWnd::FromHandle(plain), t);
  EXPECT_EQ(main.GetDlgItem(7), t);
  EXPECT_EQ(t->GetParent(), &main);
  // Deletes the temporary wrappers, so t must not be used from here on.
  CWnd::DeleteTempMap();
  EXPECT_TRUE(::IsWindow(plain));  // the wrapper went, the window stays
  CStatic attached;
  // Attaching puts the object into the permanent map, which FromHandle prefers to making a
  // temporary one.
  ASSERT_TRUE(attached.SubclassDlgItem(7, &main));
  EXPECT_EQ(CWnd::FromHandle(plain), &attached);
  attached.DestroyWindow();
  EXPECT_FALSE(::IsWindow(plain));
}

TEST_F(WndCommand, AWindowThatDeletesItselfInPostNcDestroy) {
  struct CSelfDeleting : public CWnd {
    bool* deleted;
    explicit CSelfDeleting(bool* d) : deleted(d) {}
    ~CSelfDeleting() override { *deleted = true; }
    // This is the last call the window makes on its object, so the object may delete itself here.
    // It must have been made with new, and no member may be touched afterwards.
    void PostNcDestroy() override { delete this; }
  };
  bool deleted = false;
  auto* w = new CSelfDeleting(&deleted);
  ASSERT_TRUE(w->CreateEx(0, nullptr, "tmp", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, main.m_hWnd, (HMENU)8));
  // Once the parent is destroyed w points to a deleted object, so the handle is read now. The flag
  // lives outside the object for the same reason.
  HWND h = w->m_hWnd;
  main.DestroyWindow();  // children go with their parent
  EXPECT_TRUE(deleted);
  EXPECT_FALSE(::IsWindow(h));
}

TEST_F(WndCommand, GeometryAndScreenConversions) {
  CStatic label;
  ASSERT_TRUE(label.Create("a", WS_CHILD | WS_VISIBLE, CRect(10, 20, 110, 40), &main, 901));
  CRect wr;
  label.GetWindowRect(&wr);
  main.ScreenToClient(&wr);
  EXPECT_EQ(wr, CRect(10, 20, 110, 40));
  CPoint p(0, 0);
  label.ClientToScreen(&p);
  // The main window's client area starts at screen (4, 27), below a border of 4 and a caption of
  // 23. The label's own (10, 20) makes that (14, 47).
  EXPECT_EQ(p, CPoint(4 + 10, 4 + 23 + 20));
  EXPECT_EQ(CWnd::WindowFromPoint(p), &label);
  label.ShowWindow(SW_HIDE);
  EXPECT_FALSE(label.IsWindowVisible());
  // A hidden window is passed over, so the same point now finds the parent.
  EXPECT_EQ(CWnd::WindowFromPoint(p), &main);
}

TEST_F(WndCommand, FocusAndCaptureThroughTheClassLibrary) {
  CEdit a, b;
  ASSERT_TRUE(a.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 20), &main, 1));
  ASSERT_TRUE(b.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 50, 50), &main, 2));
  a.SetFocus();
  EXPECT_EQ(CWnd::GetFocus(), &a);
  // SetFocus returns the window that had the focus before, here a.
  EXPECT_EQ(b.SetFocus(), &a);
  EXPECT_EQ(CWnd::GetFocus(), &b);
  b.SetCapture();
  EXPECT_EQ(CWnd::GetCapture(), &b);
  ::ReleaseCapture();
  EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(WndCommand, DestroyingTheMainWindowEndsTheApplicationsLoop) {
  CWinApp app("WndCommandTest");
  app.m_pMainWnd = &main;
  EXPECT_EQ(AfxGetMainWnd(), &main);
  main.DestroyWindow();
  EXPECT_EQ(app.m_pMainWnd, nullptr);
  MSG m;
  // The filter picks out the quit message alone, and PM_REMOVE takes it off so that it cannot end
  // a later loop.
  ASSERT_TRUE(::PeekMessage(&m, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(m.message, (UINT)WM_QUIT);
}

}  // namespace
