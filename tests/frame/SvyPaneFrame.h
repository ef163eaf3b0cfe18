// A survey frame with recording panes and bars, made without the module's own creation
// steps, over an application with the survey document templates and a binder.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEMDIVISION.h"
#include "frame/CVDmFilterBar.h"
#include "frame/CVSvy3DViewBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "framelib/CVAttrToolBar.h"
#include "framelib/CVCadAttrBar.h"
#include "framelib/CVCadPositionBar.h"
#include "framelib/CVCmdPane.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/CVMiniCmdPane.h"
#include "framelib/CVPartPane.h"
#include "framelib/CVSvyFlowBar.h"
#include "framelib/CVSvyRoadBar.h"
#include "launcher/CVSvyWinsBar.h"
#include "launcher/CVSvyWinsCadBar.h"
#include "platform/framelib/FrameTestUtil.h"

namespace svytest {

// What the recording panes, bars and the frame were asked, in order.
inline std::vector<std::string>& PaneLog() {
  // A static inside an inline function is one object for the whole program, built on the first
  // call. Panes, bars and frame append to the same log, so the order of calls across them is kept;
  // PaneFrameTest empties it around each test.
  static std::vector<std::string> log;
  return log;
}

// A pane that records its showing and hiding and its enabling.
template <class Base>
class RecPane : public Base {
 public:
  explicit RecPane(const char* tag) : m_tag(tag) {}
  void ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate) override {
    // Logged before the base runs, so lines caused by the base's own work follow the call that
    // caused them. ShowPane(FALSE, FALSE, TRUE) on the pane tagged "cad" gives "cad hide
    // activate"; bDelay is passed on but leaves no trace.
    PaneLog().push_back(m_tag + (bShow ? " show" : " hide") + (bActivate ? " activate" : ""));
    Base::ShowPane(bShow, bDelay, bActivate);
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Taken from the message rather than from a call, so it does not matter which code enabled or
    // disabled the pane.
    if (message == WM_ENABLE) PaneLog().push_back(m_tag + (wParam ? " enable" : " disable"));
    return Base::WindowProc(message, wParam, lParam);
  }
  std::string m_tag;
};

// The comma operator in each Setup override puts the note before the real work. Nothing is
// filtered here: a Setup method whose base calls Select would leave both lines, unlike in
// RecCadAttrBar.
class RecAttrBar : public CVAttrToolBar {
 public:
  void SetupLayer(DEM* d) override { Note("SetupLayer"), CVAttrToolBar::SetupLayer(d); }
  void SetupColor(DEM* d) override { Note("SetupColor"), CVAttrToolBar::SetupColor(d); }
  void SetupLnStyle(DEM* d) override { Note("SetupLnStyle"), CVAttrToolBar::SetupLnStyle(d); }
  void SetupLnWidth(DEM* d) override { Note("SetupLnWidth"), CVAttrToolBar::SetupLnWidth(d); }
  void SetupOrder(DEM* d) override { Note("SetupOrder"), CVAttrToolBar::SetupOrder(d); }
  void SetupDivision(DEMPAGE* p) override { Note("SetupDivision"), CVAttrToolBar::SetupDivision(p); }

 private:
  static void Note(const char* what) { PaneLog().push_back(std::string("attr ") + what); }

 protected:
  BOOL Select(List l, int n) override {
    // Indexed by the value of l, so the names must stay in the order of the List enumerators. With
    // l equal to 2 and n equal to 5 the line is "attr SelectColor 5"; a value above 5 would read
    // past the array.
    static const char* kNames[] = {"Division", "Layer", "Color", "LnStyle", "LnWidth", "Order"};
    PaneLog().push_back(std::string("attr Select") + kNames[l] + " " + std::to_string(n));
    return CVAttrToolBar::Select(l, n);
  }
};

// Records the frame's calls, not the bar's calls of its own.
class RecCadAttrBar : public CVCadAttrBar {
 public:
  void UpdateDemAttr() override {
    Call("UpdateDemAttr", [this] { CVCadAttrBar::UpdateDemAttr(); });
  }
  void UpdateDemAttrSelect() override {
    Call("UpdateDemAttrSelect", [this] { CVCadAttrBar::UpdateDemAttrSelect(); });
  }

 private:
  template <class F>
  void Call(const char* what, F f) {
    // Only the outermost call is noted. If the base's UpdateDemAttr goes on to call
    // UpdateDemAttrSelect, that one finds m_bIn set and the log holds just "cadattr
    // UpdateDemAttr".
    if (!m_bIn) PaneLog().push_back(std::string("cadattr ") + what);
    const bool was = m_bIn;
    m_bIn = true;
    f();
    // Puts back the earlier value, not false: when a nested call returns, the outer one is still
    // running and its next nested call has to stay silent too.
    m_bIn = was;
  }
  bool m_bIn = false;
};

class RecPositionBar : public CVCadPositionBar {
 public:
  void SetXY(const PT& pt) override { PaneLog().push_back("position SetXY"), CVCadPositionBar::SetXY(pt); }
  void SetDivision(DEMDIVISION* d) override {
    // A null division is written as 0, so the log shows "position SetDivision 0" when none is
    // passed.
    PaneLog().push_back("position SetDivision " + std::to_string(d ? d->GetNo() : 0));
    CVCadPositionBar::SetDivision(d);
  }
};

// These overrides stop at the log and skip the base class, so the calls can be checked without any
// 3D view being updated.
class Rec3DViewBar : public CVSvy3DViewBar {
 public:
  void ResetView() override { PaneLog().push_back("3d ResetView"); }
  void UpdateGraphicData() override { PaneLog().push_back("3d UpdateGraphicData"); }
  void UpdateView() override { PaneLog().push_back("3d UpdateView"); }
};

// The survey frame with the panes the layout hooks and the notifications work on. Only
// the panes are windows; the bars are kept without windows (their lists need none).
class PaneFrame : public CVSvyFrameWnd {
 public:
  // MakeFrame calls this before LoadFrame, so the name is in place when the frame is loaded.
  void SetProfile(const char* name) { m_strProfile = name; }
  void SetSnapSwPane(CVSnapSwPane* p) { m_pSnapSwPane = p; }
  BOOL CreateToolBars() override { return TRUE; }
  BOOL CreatePanes() override {
    survey = Make(new RecPane<CVSvyWinsBar>("survey"), "survey", 4121);
    cad = Make(new RecPane<CVSvyWinsCadBar>("cad"), "cad", 4122);
    dm = Make(new RecPane<CVDmFilterBar>("dm"), "dm", 4123);
    part = Make(new RecPane<CVPartPane>("part"), "part", 4142);
    flow = Make(new RecPane<CVSvyFlowBar>("flow"), "flow", 4124);
    mini = Make(new RecPane<CVMiniCmdPane>("mini"), "mini", 4125);
    cmd = Make(new RecPane<CVCmdPane>("cmd"), "cmd", 4126);
    road = Make(new RecPane<CVSvyRoadBar>("road"), "road", 4135);
    // The setters hand the new panes to the base frame. The bars after them are passed by address
    // and stay members of this object, which is why OnDestroy takes them back.
    SetSvyWinsBar(survey);
    SetSvyWinsCadBar(cad);
    SetDmFilterBar(dm);
    SetPartPane(part);
    SetSvyFlowBar(flow);
    SetMiniCmdPane(mini);
    SetCmdPane(cmd);
    SetRoadBar(road);
    SetAttrBar(&attr);
    m_pCadAttrBar = &cadAttr;
    m_pCadPositionBar = &position;
    m_p3DViewBar = &view3d;
    return TRUE;
  }
  void DockToolBars() override {}
  void DockPanes() override {
    // The casts give the list one element type; pointers to different RecPane classes would not
    // form an initializer list.
    for (CBasePane* p : {(CBasePane*)survey, (CBasePane*)cad, (CBasePane*)dm, (CBasePane*)part, (CBasePane*)flow,
                         (CBasePane*)mini, (CBasePane*)cmd, (CBasePane*)road})
      DockingPane(AFX_IDW_DOCKBAR_LEFT, p);
  }
  void OnDestroy() {
    // the bars are the test's: the frame must not reach them while it goes
    SetAttrBar(nullptr);
    m_pCadAttrBar = nullptr;
    m_pCadPositionBar = nullptr;
    m_p3DViewBar = nullptr;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ENABLE) PaneLog().push_back(wParam ? "frame enable" : "frame disable");
    // Must come before the base handles the message, so that the bar pointers are already null
    // when the base frame starts its own teardown.
    if (message == WM_DESTROY) OnDestroy();
    return CVSvyFrameWnd::WindowProc(message, wParam, lParam);
  }
  template <class P>
  P* Make(P* p, const char* caption, UINT id) {
    // The qualified name runs CDockablePane's Create even where a pane class has a version of its
    // own.
    EXPECT_TRUE(p->CDockablePane::Create(caption, this, CSize(200, 240), TRUE, id, WS_CHILD | WS_VISIBLE,
                                         AFX_CBRS_REGULAR_TABS, AFX_DEFAULT_DOCKING_PANE_STYLE));
    AppendPane(p);
    return p;
  }

  RecPane<CVSvyWinsBar>* survey = nullptr;
  RecPane<CVSvyWinsCadBar>* cad = nullptr;
  RecPane<CVDmFilterBar>* dm = nullptr;
  RecPane<CVPartPane>* part = nullptr;
  RecPane<CVSvyFlowBar>* flow = nullptr;
  RecPane<CVMiniCmdPane>* mini = nullptr;
  RecPane<CVCmdPane>* cmd = nullptr;
  RecPane<CVSvyRoadBar>* road = nullptr;
  RecAttrBar attr;
  RecCadAttrBar cadAttr;
  RecPositionBar position;
  Rec3DViewBar view3d;
};

class PaneFrameTest : public FrameFolders {
 public:
  void SetUp() override {
    FrameFolders::SetUp();
    app = new CVApp("svytest");
    app->AddDocTemplate(new CVDocTemplate(129, 4, RUNTIME_CLASS(CVSvyCadDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                          RUNTIME_CLASS(CVDocView)));
    app->AddDocTemplate(new CVDocTemplate(130, 3, RUNTIME_CLASS(CVSvyPartDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                          RUNTIME_CLASS(CVDocView)));
    MakeFrame();
    // Building and showing the frame can log lines; a test starts from an empty log.
    PaneLog().clear();
  }
  void TearDown() override {
    // Documents close while the frame and the application still exist, and the application goes
    // after DropFrame, which still writes to it.
    for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
    DropFrame();
    delete app;
    app = nullptr;
    PaneLog().clear();
    FrameFolders::TearDown();
  }
  // A frame whose layout lives under a profile name of its own.
  void MakeFrame(const char* profile = "Workspace") {
    // Overwrites the pointer to any earlier frame, so a test that wants another one calls
    // DropFrame first.
    frame = new PaneFrame;
    frame->SetProfile(profile);
    ASSERT_TRUE(frame->LoadFrame(128));
    app->m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOW);  // a pane's window shows only in a shown frame
  }
  void DropFrame() {
    // No delete here: an MFC frame window deletes itself once its window is destroyed, so the
    // pointer is dropped right afterwards.
    if (frame && frame->GetSafeHwnd()) frame->DestroyWindow();
    frame = nullptr;
    app->m_pMainWnd = nullptr;
  }
  void OpenBinder() { ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSvySysData)); }
  CVDocument* NewDoc(UINT sysNo) {
    CVDocument* d = app->NewDocument(sysNo);
    // EXPECT, because ASSERT cannot be used in a function that returns a value; after a failure
    // the caller receives null.
    EXPECT_NE(d, nullptr);
    return d;
  }
  // The log so far, taken; with a prefix, only its lines.
  std::vector<std::string> Take(const char* prefix = nullptr) {
    std::vector<std::string> out;
    // The exchange empties the log even of lines the prefix rejects, so a second Take cannot find
    // them. The prefix is matched as plain text: "cad" also takes in "cadattr UpdateDemAttr",
    // while "cad " with the blank keeps to the pane.
    for (std::string& l : std::exchange(PaneLog(), {}))
      if (!prefix || l.rfind(prefix, 0) == 0) out.push_back(l);
    return out;
  }

  CVApp* app = nullptr;
  PaneFrame* frame = nullptr;
};

}  // namespace svytest
