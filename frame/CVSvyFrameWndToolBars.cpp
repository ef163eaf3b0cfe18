// The survey frame's tool bars per system: the part system (3) starts with the survey
// bars, the CAD system (4) with the drawing bars; the two main bars take each other's
// place, and the menu bars keep one visibility in both systems. Also what the
// customisation dialog lists and the mode images of the survey bar.
#include <cstring>

#include "frame/CVSvyBar.h"
#include "frame/CVSvyClassicBar.h"
#include "frame/CVSvyDBSheetBar.h"
#include "frame/CVSvyDataBar.h"
#include "frame/CVSvyDbBar.h"
#include "frame/CVSvyAskBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyMainBar.h"
#include "frame/CVSvyMenuBar.h"
#include "framelib/CDockingPanesRow.h"
#include "framelib/CVDocument.h"
#include "framelib/CVAlignToolBar.h"
#include "framelib/CVAttrToolBar.h"
#include "framelib/CVCadAttrBar.h"
#include "framelib/CVCadPositionBar.h"
#include "framelib/CVCadViewBar.h"
#include "framelib/CVCategoryMenuToolBar.h"
#include "framelib/CVDspSwToolBar.h"
#include "framelib/CVLinkMenuToolBar.h"
#include "framelib/CVSnapToolBar.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/Tlk.h"
#include "mfc/CWinApp.h"
#include "win32/Mbcs.h"

namespace {
// The visibility switches are kept per system under this control ID.
UINT BarId(const CWnd* bar) { return (UINT)bar->GetDlgCtrlID(); }
}  // namespace

void CVSvyFrameWnd::InitToolBarVisibleSw() {
  // The base class sets its defaults first, so that the values below replace them for the survey
  // frame's bars.
  CVFrameWnd::InitToolBarVisibleSw();
  const struct {
    CVBaseToolBar* bar;
    BOOL bPart, bCad;
  } defaults[] = {
      {m_pAttrBar, FALSE, TRUE},
      {m_pDspSwBar, FALSE, TRUE},
      {(CVBaseToolBar*)m_pSvyBar, TRUE, FALSE},
      {(CVBaseToolBar*)m_pDBSheetBar, TRUE, FALSE},
      {(CVBaseToolBar*)m_pAskBar, TRUE, FALSE},
  };
  if (m_pRoadBar) {
    // The road bar starts hidden in both systems.
    SetToolBarVisibleSw(3, BarId(m_pRoadBar), FALSE);
    SetToolBarVisibleSw(4, BarId(m_pRoadBar), FALSE);
  }
  for (const auto& d : defaults) {
    // Bars that were not created are skipped, as their ID could not be read.
    if (!d.bar) continue;
    SetToolBarVisibleSw(3, BarId(d.bar), d.bPart);
    SetToolBarVisibleSw(4, BarId(d.bar), d.bCad);
  }
}

void CVSvyFrameWnd::SaveToolBarVisibleSw(UINT nSysNo) {
  // While a road sheet is in the making the bars' state is not recorded, so the stored switches
  // stay as they were.
  if (m_pRoadBar && m_pRoadBar->IsActive()) return;
  CVFrameWnd::SaveToolBarVisibleSw(nSysNo);
  if (nSysNo == 0) {
    CVDocument* doc = TlkGetActiveDocument();
    if (!doc) return;
    nSysNo = doc->GetSysNo();
  }
  // Any number other than 4 is treated as the part system here.
  CVSvyMainBar* cur = nSysNo == 4 ? m_pCadMainBar : m_pPartMainBar;
  CVSvyMainBar* other = nSysNo == 4 ? m_pPartMainBar : m_pCadMainBar;
  const UINT otherSys = nSysNo == 4 ? 3 : 4;
  // the menu bars look the same in both systems while the profile says so
  if (AfxGetApp() && AfxGetApp()->GetProfileInt("SvyFrame\\VisibleSw", "_sw_CategoryBar", 1) == 1 && m_pCategoryBar &&
      m_pLinkBar) {
    for (CVBaseToolBar* bar : {(CVBaseToolBar*)m_pCategoryBar, (CVBaseToolBar*)m_pLinkBar})
      SetToolBarVisibleSw(otherSys, BarId(bar), GetToolBarVisibleSw(nSysNo, BarId(bar), bar->IsActive()));
  }
  if (cur && other) {
    // The two main bars stand for one another: if the part main bar is visible when system 3 is
    // saved, the CAD main bar is stored as visible for system 4. The text label setting is carried
    // over as well.
    SetToolBarVisibleSw(otherSys, BarId(other), GetToolBarVisibleSw(nSysNo, BarId(cur), cur->IsActive()));
    if (cur->AreTextLabels() != other->AreTextLabels()) other->EnableTextLabels(cur->AreTextLabels());
  }
}

void CVSvyFrameWnd::UpdateToolBarVisibleSw(UINT nSysNo, BOOL bRecalc) {
  if (m_pRoadBar && m_pRoadBar->IsActive()) return;
  // The base class is told not to recalculate, so that the layout is done once, further down,
  // after the main bars have changed places.
  CVFrameWnd::UpdateToolBarVisibleSw(nSysNo, FALSE);
  if (nSysNo == 0) {
    CVDocument* doc = TlkGetActiveDocument();
    if (!doc) return;
    nSysNo = doc->GetSysNo();
  }
  CVSvyMainBar* hide = nSysNo == 4 ? m_pPartMainBar : m_pCadMainBar;
  CVSvyMainBar* keep = nSysNo == 4 ? m_pCadMainBar : m_pPartMainBar;
  if (hide && hide->IsActive()) {
    // The third argument puts the layout off; RecalcLayout below catches up when bRecalc is set.
    ShowPane(hide, FALSE, TRUE, FALSE);
    CDockingPanesRow* row = GetPaneRow(hide);
    if (keep && row && row == GetPaneRow(keep)) {
      // side by side in one row: the kept bar takes the hidden one's place
      const std::vector<CBasePane*>& panes = row->GetPanes();
      bool nextTo = false;
      // Finds whichever of the two bars comes first and looks only at its right-hand neighbour. In
      // a row A, hide, keep, B they are next to each other; in hide, A, keep they are not, and the
      // kept bar is not moved.
      for (size_t i = 0; i < panes.size(); ++i) {
        if (panes[i] != hide && panes[i] != keep) continue;
        CBasePane* second = panes[i] == hide ? keep : hide;
        nextTo = i + 1 < panes.size() && panes[i + 1] == second;
        break;
      }
      if (nextTo) {
        CRect rc;
        hide->GetWindowRect(&rc);
        // SetWindowPos takes a child's position in its parent's client coordinates, so the screen
        // rectangle is converted for the kept bar's parent, or for the dock site if it has none.
        CWnd* site = GetDockingManager() ? GetDockingManager()->GetDockSite() : this;
        if (CWnd* parent = keep->GetParent()) site = parent;
        site->ScreenToClient(&rc);
        // Only the position is set: SWP_NOSIZE makes the two zeros count for nothing.
        keep->SetWindowPos(nullptr, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
    }
  }
  if (bRecalc) RecalcLayout(TRUE);
  if (ReadArrangeToolBarMode()) ArrangeToolBars();
  if (CDockingPanesRow* row = m_pCadViewBar ? GetPaneRow(m_pCadViewBar) : nullptr) {
    for (CBasePane* p : row->GetPanes()) {
      if (p == m_pCadViewBar) break;
      // Only the bars listed before the CAD view bar are resized. FALSE asks for no layout per
      // bar, as the row is arranged once after the loop.
      if (auto* bar = dynamic_cast<CVBaseToolBar*>(p)) bar->AdjustSizeImmediate(FALSE);
    }
    row->ArrangePanes(0, 0);
  }
}

void CVSvyFrameWnd::GetToolBarsInCustomize(std::vector<CVBaseToolBar*>& list) {
  // Drops bars that do not exist or may not appear on the pane menu. The list keeps the order of
  // these calls.
  auto add = [&](CVBaseToolBar* bar) {
    if (bar && bar->AllowShowOnPaneMenu()) list.push_back(bar);
  };
  // the link bar goes with the category bar and is not listed itself
  if (m_pCategoryBar && m_pLinkBar && m_pLinkBar->AllowShowOnPaneMenu()) add(m_pCategoryBar);
  add(PSvyMainBar());
  for (CVBaseToolBar* bar :
       {(CVBaseToolBar*)m_pSvyBar, (CVBaseToolBar*)m_pAskBar, (CVBaseToolBar*)m_pDBSheetBar, (CVBaseToolBar*)m_pAttrBar,
        (CVBaseToolBar*)m_pDspSwBar, (CVBaseToolBar*)m_pSnapBar, (CVBaseToolBar*)m_pAlignBar,
        (CVBaseToolBar*)m_pSvyMenuBar, (CVBaseToolBar*)m_pSvyDataBar, (CVBaseToolBar*)m_pSvyClassicBar,
        (CVBaseToolBar*)m_pSvyDbBar, (CVBaseToolBar*)m_pCadAttrBar, (CVBaseToolBar*)m_pCadPositionBar,
        (CVBaseToolBar*)m_pCadViewBar})
    add(bar);
  // Bars made by the user come last; the test keeps the built-in ones from being listed a second
  // time.
  for (CBasePane* p : EnumToolBars())
    if (auto* bar = dynamic_cast<CVBaseToolBar*>(p); bar && bar->IsUserDefined()) add(bar);
}

BOOL CVSvyFrameWnd::IsAvailableCmdInCustomize(UINT nID, LPCTSTR lpszName) {
  // Only popups, which have the ID -1, can be refused; ordinary commands are accepted whatever
  // their name.
  if (nID != (UINT)-1) return TRUE;
  // popups of the host's menus that the bars cannot hold
  const char* hidden[] = {SJIS("コマンド("),
                          SJIS("ＤＭオプション("),
                          SJIS("測量データの インポート("),
                          SJIS("測量データの エクスポート("),
                          SJIS("CADデータの インポート("),
                          SJIS("CADデータの エクスポート(")};
  const char* name = lpszName ? lpszName : "";
  // Each text ends with the opening bracket, so "コマンド(C)" is refused whatever letter follows,
  // while "コマンド一覧" is not. A null name counts as empty and matches none.
  for (const char* prefix : hidden)
    if (std::strncmp(name, prefix, std::strlen(prefix)) == 0) return FALSE;
  return TRUE;
}

BOOL CVSvyFrameWnd::IsUnavailableCommand(CWnd* pWnd, UINT nID) {
  switch (nID) {
    // These commands are reported as available without asking the base class. Two of them, 33126
    // and 33550, are the buttons whose images are changed below.
    case 32858:
    case 32859:
    case 32860:
    case 32861:
    case 33126:
    case 33178:
    case 33179:
    case 33538:
    case 33539:
    case 33550: return FALSE;
    default: return CVFrameWnd::IsUnavailableCommand(pWnd, nID);
  }
}

void CVSvyFrameWnd::OnChangePartCadSelMode(BOOL bOn) {
  if (m_pSvyBar) m_pSvyBar->SetSelmodeImage(bOn ? 1 : 0);
  // The button keeps its command 33126 and only borrows the image of 33124 or 33125.
  SetButtonImageWithAnotherCommandId(33126, bOn ? 33124 : 33125);
}

void CVSvyFrameWnd::OnChangePartzuDispMode(BYTE bMode) {
  static const struct {
    int image;
    UINT other;
  } kModes[] = {{1, 33584}, {0, 33582}, {2, 33583}};  // hidden, normal, background
  // The mode is an index into the three rows above and a byte can reach 255, so larger values are
  // dropped first. Mode 0 takes image 1 and the button image of 33584.
  if (bMode >= 3) return;
  if (m_pSvyBar) m_pSvyBar->SetPartzuImage(kModes[bMode].image);
  SetButtonImageWithAnotherCommandId(33550, kModes[bMode].other);
}
