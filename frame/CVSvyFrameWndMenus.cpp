// The survey frame's menus of its bars and panes: an item a bar or pane that exists and
// lets itself be listed, its caption with an access key, its show/hide command.
#include "frame/CVSvyBar.h"
#include "frame/CVSvyClassicBar.h"
#include "frame/CVSvyDrawSwBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVAlignToolBar.h"
#include "framelib/CVAllWinPane.h"
#include "framelib/CVAttrToolBar.h"
#include "framelib/CVCadAttrBar.h"
#include "framelib/CVCadPositionBar.h"
#include "framelib/CVCadViewBar.h"
#include "framelib/CVCmdPane.h"
#include "frame/CVDmFilterBar.h"
#include "framelib/CVDspSwToolBar.h"
#include "framelib/CVOutputPane.h"
#include "framelib/CVPartPane.h"
#include "framelib/CVSelectSwPane.h"
#include "framelib/CVSnapSwPane.h"
#include "framelib/CVSnapToolBar.h"
#include "framelib/CVSvyNaviBar.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/CVZoomWinPane.h"
#include "launcher/CVSvyWinsCadBar.h"
#include "mfc/CMenu.h"

namespace {

// A group of items opened by one separator, appended just before its first item.
class MenuGroup {
 public:
  explicit MenuGroup(CMenu& menu) : m_menu(menu) {}
  template <class T>
  void Add(T* pBar, const char* pszSuffix, UINT nID) {
    if (!pBar) return;
    if constexpr (requires { pBar->AllowShowOnPaneMenu(); }) {
      if (!pBar->AllowShowOnPaneMenu()) return;
    }
    if (!m_bOpened) m_menu.AppendMenu(MF_SEPARATOR);
    m_bOpened = true;
    CString text;
    pBar->GetWindowText(text);
    m_menu.AppendMenu(MF_STRING, nID, text + pszSuffix);
  }

 private:
  CMenu& m_menu;
  bool m_bOpened = false;
};

}  // namespace

BOOL CVSvyFrameWnd::BuildToolBarsMenu(CMenu& menu) {
  // the category, main, inquiry and DB-sheet bars and the classic menu, DB and data bars
  // are not made by this frame yet
  MenuGroup first(menu);
  first.Add(m_pSvyBar, "(&S)", 33537);
  first.Add(m_pAttrBar, "(&A)", 33604);
  first.Add(m_pDspSwBar, "(&F)", 33605);
  first.Add(m_pSnapBar, "(&P)", 33606);
  first.Add(m_pAlignBar, "(&G)", 33634);
  MenuGroup classic(menu);
  classic.Add(m_pSvyClassicBar, "(&K)", 33561);
  classic.Add(m_pCadAttrBar, "(&B)", 33618);
  classic.Add(m_pCadPositionBar, "(&X)", 33619);
  classic.Add(m_pCadViewBar, "(&V)", 33620);
  return TRUE;
}

BOOL CVSvyFrameWnd::BuildPanesMenu(CMenu& menu) {
  MenuGroup panes(menu);
  panes.Add(m_pAllWinPane, "(&A)", 32790);
  panes.Add(m_pZoomWinPane, "(&Z)", 32791);
  panes.Add(m_pCmdPane, "(&C)", 32792);
  panes.Add(m_pPartPane, "(&P)", 32793);
  panes.Add(m_pOutputPane, "(&O)", 32794);
  panes.Add(m_pSelectSwPane, "(&T)", 32798);
  panes.Add(m_pSnapSwPane, "(&B)", 32799);
  panes.Add(m_pDrawSwBar, "(&S)", 33596);
  panes.Add(m_pDmFilterBar, "(&D)", 33586);
  panes.Add(m_pWinsCadBar, "(&I)", 33637);
  panes.Add(m_pNaviBar, "(&N)", 33576);
  return TRUE;
}

BOOL CVSvyFrameWnd::BuildCtrlBarsMenu(CMenu& menu) {
  if (m_pRoadBar && m_pRoadBar->IsActive()) return TRUE;
  BuildToolBarsMenu(menu);
  BuildPanesMenu(menu);
  return TRUE;
}
