#include "frame/SvyShowWndBar.h"

#include "framelib/CVFrameWnd.h"
#include "framelib/Tlk.h"
#include "suite/TrelkIni.h"

namespace {
// The bars ShowBegin hides: docked tool bars, docked panes and floating ones.
constexpr UINT kAllCtrlBars = SVY_CTRLBARS_TOOLBARS | SVY_CTRLBARS_PANES | SVY_CTRLBARS_FLOATING;
// Objects that saved the layout (copies of one included) and have not restored it: one
// that begins meanwhile must not export the hidden layout over the saved one.
int g_nShowing = 0;
// The layout as it was saved, for when the file was not written or cannot be read back
// (a file left from before must not stand in for it).
LayoutInfo& SavedLayout() {
  static LayoutInfo s;
  return s;
}
BOOL g_bExported = FALSE;
}  // namespace

SvyShowWndBar::SvyShowWndBar(const SvyShowWndBar& other)
    : m_bShowing(other.m_bShowing),
      m_bSelectTabs(other.m_bSelectTabs),
      m_bKeyCodeEdit(other.m_bKeyCodeEdit),
      m_bLayoutMenu(other.m_bLayoutMenu) {
  if (m_bShowing) ++g_nShowing;
}

SvyShowWndBar& SvyShowWndBar::operator=(const SvyShowWndBar& other) {
  if (this == &other) return *this;
  if (m_bShowing) --g_nShowing;
  m_bShowing = other.m_bShowing;
  m_bSelectTabs = other.m_bSelectTabs;
  m_bKeyCodeEdit = other.m_bKeyCodeEdit;
  m_bLayoutMenu = other.m_bLayoutMenu;
  if (m_bShowing) ++g_nShowing;
  return *this;
}

SvyShowWndBar::~SvyShowWndBar() {
  if (m_bShowing) --g_nShowing;
}

CString SvyShowWndBar::LayoutFilePath() { return TrelkIni().GetAppDataPath(0) + "\\TempLayout.ba_"; }

CVFrameWnd* SvyShowWndBar::MainFrame() {
  CWnd* wnd = TlkGetMainWnd();
  return wnd && wnd->IsKindOf(RUNTIME_CLASS(CVFrameWnd)) ? static_cast<CVFrameWnd*>(wnd) : nullptr;
}

void SvyShowWndBar::ShowBegin() {
  if (m_bShowing) return;
  if (g_nShowing > 0) {
    HideBar();
    return;
  }
  BarSerialize(FALSE);
  HideBar();
  m_bShowing = 1;
  ++g_nShowing;
}

void SvyShowWndBar::ShowEnd() {
  if (!m_bShowing) return;
  BarSerialize(TRUE);
  m_bShowing = 0;
  --g_nShowing;
}

void SvyShowWndBar::HideBar() {
  if (CVFrameWnd* frame = MainFrame()) frame->ShowCtrlBars(kAllCtrlBars, FALSE, TRUE);
}

void SvyShowWndBar::BarSerialize(BOOL bRestore) {
  CVFrameWnd* frame = MainFrame();
  if (!frame) return;
  CString path = LayoutFilePath();
  if (!bRestore) {
    m_bSelectTabs = frame->IsEnabledDocSelectTabs() ? 1 : 0;
    m_bKeyCodeEdit = frame->IsEnabledKeyCodeEdit() ? 1 : 0;
    m_bLayoutMenu = frame->IsEnabledLayoutMenu() ? 1 : 0;
    SavedLayout() = frame->GetLayoutInfo();
    TrelkIni::CreateDir(TrelkIni().GetAppDataPath(0));
    g_bExported = frame->ExportLayoutInfo(path);
    if (m_bLayoutMenu) frame->EnableLayoutMenu(FALSE);
    if (m_bKeyCodeEdit) frame->EnableKeyCodeEdit(FALSE);
    if (m_bSelectTabs) frame->SetSelectTabsMode(FALSE);
    return;
  }
  if (m_bSelectTabs) frame->SetSelectTabsMode(TRUE);
  if (m_bKeyCodeEdit) frame->EnableKeyCodeEdit(TRUE);
  if (m_bLayoutMenu) frame->EnableLayoutMenu(TRUE);
  // a layout that cannot be read back must not leave the user without bars
  if (!g_bExported || !frame->ImportLayoutInfo(path)) frame->ApplyLayoutInfo(SavedLayout());
}
