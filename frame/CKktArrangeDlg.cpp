/*
 * Turns scroll bar and key input into an insertion position and shows it as a mark in the list.
 * MoveTo is the one place that changes the position and decides whether it is allowed. m_nLow,
 * m_nHigh and m_nPos must be set before the dialog opens; m_nCur holds the working position, and
 * m_nPos takes it over only on OK.
 */
#include "frame/CKktArrangeDlg.h"

#include <algorithm>

#include "frame/CVSvyKktListCtrl.h"
#include "suite/VfxUtil.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CKktArrangeDlg, CVfxDialog)

BEGIN_MESSAGE_MAP(CKktArrangeDlg, CVfxDialog)
ON_WM_HSCROLL()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {
constexpr int kScrollBar = 239;
constexpr COLORREF kInvalidMark = RGB(0x80, 0x80, 0x80);
}  // namespace

CKktArrangeDlg::CKktArrangeDlg(CVSvyKktListCtrl* pList) : CVfxDialog(IDD, pList), m_pList(pList) {}

BOOL CKktArrangeDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  AddCtxHelp(kScrollBar, SJIS("選択パートの移動先を指定します。"));
  AddCtxHelp(IDOK, SJIS("選択パートを指定した移動先に移動します。"));
  AddCtxHelp(IDCANCEL, SJIS("並び替えを中止します。"));
  m_scroll.SubclassDlgItem(kScrollBar, this);
  PlaceBesideList();
  m_scroll.SetScrollRange(m_nLow, m_nHigh);
  m_scroll.SetScrollPos(m_nPos);
  m_nCur = -1;  // so that the first move always takes effect
  MoveTo(m_nPos);
  return TRUE;
}

void CKktArrangeDlg::PlaceBesideList() {
  if (!m_pList || !m_pList->GetSafeHwnd()) return;
  CRect list, me, work;
  m_pList->GetWindowRect(&list);
  GetWindowRect(&me);
  if (!VfxGetWorkArea(&list, &work, 2)) return;
  // Right of the list, else left of it, else at the work area's right edge. With a list from 100
  // to 900, a width of 300 and a work area of 0 to 1000, x goes 900, -200, 700.
  int x = list.right;
  if (x + me.Width() > work.right) x = list.left - me.Width();
  if (x < work.left) x = work.right - me.Width();
  int y = list.top;
  if (y + me.Height() > work.bottom) y = work.bottom - me.Height();
  // Applied last, so a dialog taller than the work area keeps its top edge in view.
  y = std::max(y, (int)work.top);
  SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKktArrangeDlg::MoveTo(int nPos) {
  // std::clamp needs low <= high, hence the raised upper bound for an empty range.
  nPos = std::clamp(nPos, m_nLow, std::max(m_nLow, m_nHigh));
  if (nPos == m_nCur) return;
  m_nCur = nPos;
  auto selected = [&](int row) {
    // Rows outside the list count as unselected, which lets position 0 ask about row -1.
    return row >= 0 && row < m_pList->GetItemCount() && (m_pList->GetItemState(row, LVIS_SELECTED) & LVIS_SELECTED);
  };
  int row = nPos;
  // The end position has no row of its own: with m_nHigh = 10 the mark goes behind row 9 and only
  // that row is tested. Position 4 tests rows 4 and 3.
  if (nPos == m_nHigh) {
    row = m_nHigh - 1;
    m_bValid = !selected(row);
    m_pList->SetInsertMark(row, 1);
  } else {
    m_bValid = !selected(nPos) && !selected(nPos - 1);
    m_pList->SetInsertMark(nPos, 0);
  }
  m_pList->SetInsertMarkColor(m_bValid ? RGB(0, 0, 0) : kInvalidMark);
  if (row >= 0) m_pList->EnsureVisible(row, FALSE);
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(m_bValid);
  if (m_scroll.GetSafeHwnd()) m_scroll.SetScrollPos(nPos);
}

void CKktArrangeDlg::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  switch (nSBCode) {
    case SB_LINEUP: MoveTo(m_nCur - 1); break;
    case SB_LINEDOWN: MoveTo(m_nCur + 1); break;
    case SB_PAGEUP: MoveTo(m_nCur - m_pList->GetCountPerPage()); break;
    case SB_PAGEDOWN: MoveTo(m_nCur + m_pList->GetCountPerPage()); break;
    case SB_THUMBTRACK: MoveTo((int)nPos); break;
    default: break;
  }
}

BOOL CKktArrangeDlg::PreTranslateMessage(MSG* pMsg) {
  // OnHScroll has no case for the ends of the bar, so Home and End are handled here.
  if (pMsg->message == WM_KEYDOWN && m_scroll.GetSafeHwnd() && ::GetFocus() == m_scroll.GetSafeHwnd()) {
    if (pMsg->wParam == VK_HOME) {
      MoveTo(m_nLow);
      return TRUE;
    }
    if (pMsg->wParam == VK_END) {
      MoveTo(m_nHigh);
      return TRUE;
    }
  }
  return CVfxDialog::PreTranslateMessage(pMsg);
}

void CKktArrangeDlg::OnOK() {
  if (!m_bValid) return;
  m_nPos = m_nCur;
  CVfxDialog::OnOK();
}

void CKktArrangeDlg::OnDestroy() {
  // Row -1 removes the mark, which would otherwise stay in the list after the dialog.
  if (m_pList) m_pList->SetInsertMark(-1, 1);
  CVfxDialog::OnDestroy();
}
