// The survey frame's menus of its bars and panes: an item a bar or pane that exists and
// lets itself be listed, its caption with an access key, its show/hide command.
#include "frame/CVSvyBar.h"
#include "frame/CVSvyClassicBar.h"
#include "frame/CVSvyDrawSwBar.h"
#include "frame/CVSvy3DViewBar.h"
#include "frame/CVSvyAskBar.h"
#include "frame/CVSvyDBSheetBar.h"
#include "frame/CVSvyDataBar.h"
#include "frame/CVSvyDbBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyMainBar.h"
#include "frame/CVSvyMenuBar.h"
#include "frame/CVSvyMenuObj.h"
#include "framelib/CVCategoryMenuToolBar.h"
#include "framelib/CVLinkMenuToolBar.h"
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
  void Add(T* pBar, LPCTSTR pszSuffix, UINT nID) {
    // Both refusals come before the separator is written, so a group in which nothing can be
    // listed leaves no trace in the menu.
    if (!pBar) return;
    // Decided at compile time for each bar type: one without AllowShowOnPaneMenu is listed
    // whenever it exists.
    if constexpr (requires { pBar->AllowShowOnPaneMenu(); }) {
      if (!pBar->AllowShowOnPaneMenu()) return;
    }
    if (!m_bOpened) m_menu.AppendMenu(MF_SEPARATOR);
    m_bOpened = true;
    CString text;
    pBar->GetWindowText(text);
    // The caption is the bar's current window text, so a renamed bar shows its new name the next
    // time the menu is built.
    m_menu.AppendMenu(MF_STRING, nID, text + pszSuffix);
  }

 private:
  CMenu& m_menu;
  bool m_bOpened = false;
};

}  // namespace

// The ids given here are the ones GetCtrlBarOfCommand turns back into bars, so a bar added to this
// list needs its row in that table too.
BOOL CVSvyFrameWnd::BuildToolBarsMenu(CMenu& menu) {
  MenuGroup first(menu);
  // the survey menu only as the pair of its two bars
  auto* cat = dynamic_cast<CVBaseToolBar*>(m_pCategoryBar);
  auto* link = dynamic_cast<CVBaseToolBar*>(m_pLinkBar);
  // One item stands for both bars, with the category bar's caption; OnCommand shows or hides the
  // two together. If either is missing or refuses, the item is left out.
  if (cat && link && cat->AllowShowOnPaneMenu() && link->AllowShowOnPaneMenu()) first.Add(cat, "(&C)", 33603);
  // The active document decides which main bar this is, so one id serves both of them.
  first.Add(PSvyMainBar(), "(&M)", 33602);
  first.Add(m_pSvyBar, "(&S)", 33537);
  first.Add(m_pAskBar, "(&Q)", 33548);
  first.Add(m_pDBSheetBar, "(&D)", 33617);
  first.Add(m_pAttrBar, "(&A)", 33604);
  first.Add(m_pDspSwBar, "(&F)", 33605);
  first.Add(m_pSnapBar, "(&P)", 33606);
  first.Add(m_pAlignBar, "(&G)", 33634);
  MenuGroup classic(menu);
  classic.Add(m_pSvyMenuBar, "(&N)", 33560);
  classic.Add(m_pSvyDataBar, "(&T)", 33562);
  classic.Add(m_pSvyClassicBar, "(&K)", 33561);
  classic.Add(m_pSvyDbBar, "(&R)", 33563);
  classic.Add(m_pCadAttrBar, "(&B)", 33618);
  classic.Add(m_pCadPositionBar, "(&X)", 33619);
  classic.Add(m_pCadViewBar, "(&V)", 33620);
  // the user's own bars, numbered from 1 in listing order ("(&10)" for a tenth)
  MenuGroup user(menu);
  int n = 0;
  for (CBasePane* p : EnumToolBars()) {
    auto* bar = dynamic_cast<CVBaseToolBar*>(p);
    // A bar that refuses is skipped before the counter moves. If the second of three user bars
    // refuses, the other two are numbered 1 and 2 without a gap.
    if (!bar || !bar->IsUserDefined() || !bar->AllowShowOnPaneMenu()) continue;
    CString suffix;
    suffix.Format("(&%i)", ++n);
    // A user bar has no fixed command; its own control id serves as one, and GetCtrlBarOfCommand
    // looks for the same id.
    user.Add(bar, suffix, (UINT)bar->GetDlgCtrlID());
  }
  // Written without a MenuGroup, so this entry has its own separator even when no user bar was
  // listed.
  if (CanCustomizeToolBar()) {
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, 32787, LoadHostStringTip(32787));
  }
  return TRUE;
}

// All panes form one group, so at most one separator is added. The ids must match the rows in
// GetCtrlBarOfCommand, as for the toolbars.
BOOL CVSvyFrameWnd::BuildPanesMenu(CMenu& menu) {
  MenuGroup panes(menu);
  panes.Add(m_pAllWinPane, "(&A)", 32790);
  panes.Add(m_pZoomWinPane, "(&Z)", 32791);
  panes.Add(m_pCmdPane, "(&C)", 32792);
  panes.Add(m_pPartPane, "(&P)", 32793);
  panes.Add(m_pOutputPane, "(&O)", 32794);
  panes.Add(m_pSelectSwPane, "(&T)", 32798);
  panes.Add(m_pSnapSwPane, "(&B)", 32799);
  // the parcel list pane ("(&K)", 33544) and the command launcher pane ("(&I)", 33636)
  // come between these once the frame makes them
  panes.Add(m_pDrawSwBar, "(&S)", 33596);
  panes.Add(m_pDmFilterBar, "(&D)", 33586);
  panes.Add(m_pWinsCadBar, "(&I)", 33637);
  panes.Add(m_pNaviBar, "(&N)", 33576);
  panes.Add(m_p3DViewBar, "(&M)", 33654);
  return TRUE;
}

BOOL CVSvyFrameWnd::BuildCtrlBarsMenu(CMenu& menu) {
  // While the road bar is active nothing is appended, yet the result is still TRUE, so a caller
  // can't tell an untouched menu from a filled one by it.
  if (m_pRoadBar && m_pRoadBar->IsActive()) return TRUE;
  BuildToolBarsMenu(menu);
  BuildPanesMenu(menu);
  return TRUE;
}

// The way back from a menu command to its bar. The table is built anew on each call because the
// main bar changes with the active document.
CBasePane* CVSvyFrameWnd::GetCtrlBarOfCommand(UINT nID) {
  const std::pair<UINT, CBasePane*> table[] = {
      {33603, m_pCategoryBar}, {33602, PSvyMainBar()},   {33537, m_pSvyBar},         {33548, m_pAskBar},
      {33617, m_pDBSheetBar},  {33604, m_pAttrBar},      {33605, m_pDspSwBar},       {33606, m_pSnapBar},
      {33634, m_pAlignBar},    {33560, m_pSvyMenuBar},   {33562, m_pSvyDataBar},     {33561, m_pSvyClassicBar},
      {33563, m_pSvyDbBar},    {33618, m_pCadAttrBar},   {33619, m_pCadPositionBar}, {33620, m_pCadViewBar},
      {32790, m_pAllWinPane},  {32791, m_pZoomWinPane},  {32792, m_pCmdPane},        {32793, m_pPartPane},
      {32794, m_pOutputPane},  {32798, m_pSelectSwPane}, {32799, m_pSnapSwPane},     {33596, m_pDrawSwBar},
      {33586, m_pDmFilterBar}, {33637, m_pWinsCadBar},   {33576, m_pNaviBar},        {33654, m_p3DViewBar},
  };
  // A fixed id ends the search even when its bar doesn't exist: the null is returned at once and
  // the user's bars are not tried.
  for (const auto& [id, pane] : table)
    if (id == nID) return pane;
  // the user's bars go by their own ids
  for (CBasePane* p : EnumToolBars())
    if (auto* bar = dynamic_cast<CVBaseToolBar*>(p); bar && bar->IsUserDefined() && (UINT)bar->GetDlgCtrlID() == nID)
      return bar;
  return nullptr;
}

BOOL CVSvyFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Only the pair is handled here; with either bar missing the command goes on to the base class.
  // LOWORD takes the command id without the notification code in the upper half.
  if (LOWORD(wParam) == 33603 && m_pCategoryBar && m_pLinkBar) {
    // Read once, before the first ShowPane changes it, and from the category bar alone. If that
    // bar is hidden while the link bar is shown, both end up shown.
    BOOL show = !m_pCategoryBar->IsVisible();
    // The first call delays the layout and the second does not, so the frame is laid out once for
    // both bars.
    ShowPane(m_pCategoryBar, show, TRUE, FALSE);
    ShowPane(m_pLinkBar, show, FALSE, FALSE);
    return TRUE;
  }
  return CVFrameWnd::OnCommand(wParam, lParam);
}
