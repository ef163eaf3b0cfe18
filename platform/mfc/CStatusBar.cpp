/*
 * Keeps the panes in m_panes and sends them to the window as a whole: changes of style, text or
 * bar size lead to UpdateAllPanes, which works out the edges and sends the texts again. Panes may
 * be set up before the window exists; nothing is sent until then. During OnUpdateCmdUI a
 * CStatusCmdUI walks the panes by index and turns the handlers' calls into style and text changes.
 */
#include "mfc/CStatusBar.h"

#include <algorithm>

#include "win32/CommCtrl.h"
#include "win32/ControlPaint.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {
constexpr int kPaneMargin = 6;  // the space around a pane's text
constexpr int kPaneGap = 2;     // between two panes
}  // namespace

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) { return CreateEx(pParentWnd, 0, dwStyle, nID); }

BOOL CStatusBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
  return CreateBar(STATUSCLASSNAME, dwCtrlStyle, dwStyle, pParentWnd, nID);
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount) {
  // The old panes are replaced altogether; a negative count gives none, and a null array leaves
  // blank panes.
  m_panes.assign(std::max(nIDCount, 0), Pane{});
  BOOL ok = TRUE;
  HFONT font = m_hWnd ? (HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0) : nullptr;
  for (int i = 0; i < nIDCount && lpIDArray; ++i) {
    Pane& p = m_panes[i];
    p.nID = lpIDArray[i];
    if (p.nID != ID_SEPARATOR) {
      // A string that fails to load only turns the result to FALSE; the remaining panes are still
      // set up.
      if (!p.strText.LoadString(p.nID)) ok = FALSE;
      p.cxText = svy::TextExtent(font, p.strText, p.strText.GetLength()).cx;
    } else if (i == 0) {
      p.nStyle |= SBPS_STRETCH | SBPS_NOBORDERS;
    }
  }
  UpdateAllPanes();
  return ok;
}

int CStatusBar::CommandToIndex(UINT nIDFind) const {
  // With duplicate ids the first pane wins.
  for (int i = 0; i < (int)m_panes.size(); ++i)
    if (m_panes[i].nID == nIDFind) return i;
  return -1;
}

UINT CStatusBar::GetItemID(int i) const { return i >= 0 && i < GetCount() ? m_panes[i].nID : 0; }

void CStatusBar::GetItemRect(int i, LPRECT lpRect) const {
  if (!lpRect) return;
  *lpRect = RECT{};
  if (m_hWnd && i >= 0 && i < GetCount()) ::SendMessage(m_hWnd, SB_GETRECT, (WPARAM)i, (LPARAM)lpRect);
}

void CStatusBar::GetPaneInfo(int i, UINT& nID, UINT& nStyle, int& cxWidth) const {
  // A bad index leaves the caller's three variables unchanged.
  if (i < 0 || i >= GetCount()) return;
  nID = m_panes[i].nID;
  nStyle = m_panes[i].nStyle;
  cxWidth = m_panes[i].cxText;
}

void CStatusBar::SetPaneInfo(int i, UINT nID, UINT nStyle, int cxWidth) {
  if (i < 0 || i >= GetCount()) return;
  m_panes[i].nID = nID;
  m_panes[i].nStyle = nStyle;
  // This is the width of the text alone; margin and gap are added at layout.
  m_panes[i].cxText = cxWidth;
  UpdateAllPanes();
}

UINT CStatusBar::GetPaneStyle(int i) const { return i >= 0 && i < GetCount() ? m_panes[i].nStyle : 0; }

void CStatusBar::SetPaneStyle(int i, UINT nStyle) {
  // An unchanged style stops here, because UpdateAllPanes sends every pane again and update
  // handlers tend to repeat the same state.
  if (i < 0 || i >= GetCount() || m_panes[i].nStyle == nStyle) return;
  m_panes[i].nStyle = nStyle;
  UpdateAllPanes();
}

CString CStatusBar::GetPaneText(int i) const { return i >= 0 && i < GetCount() ? m_panes[i].strText : CString(); }
void CStatusBar::GetPaneText(int i, CString& s) const { s = GetPaneText(i); }

BOOL CStatusBar::SetPaneText(int i, LPCTSTR lpszNewText, BOOL bUpdate) {
  if (i < 0 || i >= GetCount()) return FALSE;
  CString text = lpszNewText ? lpszNewText : "";
  if (m_panes[i].strText == text) return TRUE;
  m_panes[i].strText = text;
  // Without bUpdate the text is stored but shows only at the next UpdateAllPanes.
  if (bUpdate) UpdateAllPanes();
  return TRUE;
}

void CStatusBar::UpdateAllPanes() {
  if (!m_hWnd || m_panes.empty()) return;
  RECT c;
  ::GetClientRect(m_hWnd, &c);
  int fixed = 0, stretch = -1;
  for (int i = 0; i < GetCount(); ++i) {
    // Only the first stretching pane stretches; a later one counts with its own width.
    if ((m_panes[i].nStyle & SBPS_STRETCH) && stretch < 0) stretch = i;
    else fixed += m_panes[i].cxText + kPaneMargin + kPaneGap;
  }
  std::vector<int> edges(m_panes.size());
  int x = 0;
  for (int i = 0; i < GetCount(); ++i) {
    // In a client width of 300, a stretching pane followed by widths 40 and 50 gives fixed = 48 +
    // 58 = 106, so the first takes 194 and the edges are 194, 242 and 300. In a bar too narrow it
    // shrinks to 0.
    int w = i == stretch ? std::max(0, (int)(c.right - c.left) - fixed) : m_panes[i].cxText + kPaneMargin + kPaneGap;
    x += w;
    edges[i] = x;
  }
  ::SendMessage(m_hWnd, SB_SETPARTS, edges.size(), (LPARAM)edges.data());
  for (int i = 0; i < GetCount(); ++i) {
    const Pane& p = m_panes[i];
    // The drawing type shares wParam with the pane index, which occupies the low byte.
    UINT type = (p.nStyle & SBPS_NOBORDERS ? SBT_NOBORDERS : 0) | (p.nStyle & SBPS_POPOUT ? SBT_POPOUT : 0);
    // a disabled pane shows no text
    LPCTSTR text = (p.nStyle & SBPS_DISABLED) ? "" : (LPCTSTR)p.strText;
    ::SendMessage(m_hWnd, SB_SETTEXTA, (WPARAM)i | type, (LPARAM)text);
  }
}

void CStatusBar::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  UpdateAllPanes();
}

CSize CStatusBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  HFONT font = m_hWnd ? (HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0) : nullptr;
  // The height follows the font and borders, not the panes, and replaces the base class's height
  // below.
  int height = svy::TextExtent(font, "Xg", 2).cy + m_cyTopBorder + m_cyBottomBorder + 4;
  CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
  if (!bStretch) {
    size.cx = 0;
    for (const Pane& p : m_panes) size.cx += p.cxText + kPaneMargin + kPaneGap;
  }
  size.cy = height;
  return size;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // The cast does not adjust the pointer, so it relies on CCmdTarget lying at the start of
  // CFrameWnd.
  auto* target = reinterpret_cast<CCmdTarget*>(pTarget);
  CStatusCmdUI state;
  state.m_pOther = this;
  state.m_nIndexMax = (UINT)GetCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
    state.m_nID = m_panes[state.m_nIndex].nID;
    // a pane follows its update handler only; without one it stays as it is
    state.DoUpdate(target, FALSE);
    // A handler may have destroyed the bar's window, so the walk ends.
    if (!m_hWnd) return;
  }
  (void)bDisableIfNoHndler;
}

void CStatusCmdUI::Enable(BOOL bOn) {
  m_bEnableChanged = TRUE;
  auto* bar = static_cast<CStatusBar*>(m_pOther);
  // The bit is cleared first and put back only when disabling, so the pane's other style bits
  // survive.
  UINT style = bar->GetPaneStyle((int)m_nIndex) & ~SBPS_DISABLED;
  bar->SetPaneStyle((int)m_nIndex, bOn ? style : style | SBPS_DISABLED);
}

void CStatusCmdUI::SetCheck(int nCheck) {
  auto* bar = static_cast<CStatusBar*>(m_pOther);
  // A checked pane is shown popped out.
  UINT style = bar->GetPaneStyle((int)m_nIndex) & ~SBPS_POPOUT;
  bar->SetPaneStyle((int)m_nIndex, nCheck ? style | SBPS_POPOUT : style);
}

void CStatusCmdUI::SetText(LPCTSTR lpszText) {
  // The pane keeps its width, however long the new text is.
  static_cast<CStatusBar*>(m_pOther)->SetPaneText((int)m_nIndex, lpszText);
}
