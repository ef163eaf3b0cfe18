/*
 * Keeps six lists of attribute numbers, each with one selected value, and paints the selections as
 * boxes after the toolbar's buttons. The Setup methods rebuild a list, and Select takes only a
 * value the list holds, so a list must be filled before its value can be chosen. A selection of -1
 * means no choice and is painted as a dash.
 */
#include "framelib/CVAttrToolBar.h"

#include <algorithm>

#include "dem/DEMPAGE.h"
#include "gdi/CDC.h"
#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CVAttrToolBar, CVStdToolBar, 1)

namespace {
// The ranges of the attribute numbers of the element model.
const int kLayers = 256, kColors = 256, kLnStyles = 16, kLnWidths = 16, kOrders = 16;
// The width a choice takes after the buttons.
const int kChoiceWidth = 52;
// Indexed by the List enum, so the order must match it: index 3 is kLnStyle and shows "S".
const char* const kLabels[] = {"D", "L", "C", "S", "W", "O"};
}  // namespace

void CVAttrToolBar::Fill(List l, int first, int last) {
  m_lists[l].clear();
  for (int i = first; i <= last; ++i) m_lists[l].push_back(i);
  // A choice that the new list still contains survives the refill.
  if (std::find(m_lists[l].begin(), m_lists[l].end(), m_selected[l]) == m_lists[l].end()) m_selected[l] = -1;
  if (GetSafeHwnd()) Invalidate();
}

// Without a model the range 0 to -1 runs no pass of the loop, which empties the list and resets
// its choice to -1.
void CVAttrToolBar::SetupLayer(DEM* pDem) { pDem ? Fill(kLayer, 0, kLayers - 1) : Fill(kLayer, 0, -1); }
void CVAttrToolBar::SetupColor(DEM* pDem) { pDem ? Fill(kColor, 0, kColors - 1) : Fill(kColor, 0, -1); }
void CVAttrToolBar::SetupLnStyle(DEM* pDem) { pDem ? Fill(kLnStyle, 0, kLnStyles - 1) : Fill(kLnStyle, 0, -1); }
void CVAttrToolBar::SetupLnWidth(DEM* pDem) { pDem ? Fill(kLnWidth, 0, kLnWidths - 1) : Fill(kLnWidth, 0, -1); }
void CVAttrToolBar::SetupOrder(DEM* pDem) { pDem ? Fill(kOrder, 0, kOrders - 1) : Fill(kOrder, 0, -1); }

void CVAttrToolBar::SetupDivision(DEMPAGE* pPage) {
  m_lists[kDivision].clear();
  if (pPage) {
    ULONG cur = pPage->GetCurrentDivisionNo();
    m_lists[kDivision].push_back((int)cur);
  }
  if (std::find(m_lists[kDivision].begin(), m_lists[kDivision].end(), m_selected[kDivision]) ==
      m_lists[kDivision].end())
    m_selected[kDivision] = -1;
  if (GetSafeHwnd()) Invalidate();
}

BOOL CVAttrToolBar::Select(List l, int n) {
  if (std::find(m_lists[l].begin(), m_lists[l].end(), n) == m_lists[l].end()) return FALSE;
  // Tested before the assignment, so choosing the same value again causes no repaint.
  if (m_selected[l] != n && GetSafeHwnd()) Invalidate();
  m_selected[l] = n;
  return TRUE;
}

CSize CVAttrToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CSize s = CVStdToolBar::CalcFixedLayout(bStretch, bHorz);
  // For a horizontal bar the six boxes add 6 * 52 = 312 pixels.
  if (bHorz) s.cx += kChoiceWidth * kListCount;
  else s.cy += GetButtonSize().cy * kListCount;
  return s;
}

void CVAttrToolBar::DrawPane(CDC* pDC) {
  CVStdToolBar::DrawPane(pDC);
  CRect rc;
  GetClientRect(&rc);
  int x = 0;
  // Ends with the right edge of the rightmost visible button, or 0 when none is visible.
  for (int i = 0; i < GetCount(); ++i)
    if (GetButton(i)->IsVisible()) x = std::max<int>(x, GetButton(i)->Rect().right);
  CFont* old = pDC->SelectObject(GetBarFont());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  for (int l = 0; l < kListCount; ++l) {
    // With x at 100 the first box runs from 102 to 152 and the second from 154 to 204, which
    // leaves a gap of 2 pixels.
    CRect box(x + 2 + l * kChoiceWidth, rc.top + 3, x + (l + 1) * kChoiceWidth, rc.bottom - 3);
    pDC->FillSolidRect(&box, RGB(255, 255, 255));
    CString t;
    if (m_selected[l] >= 0) t.Format("%s:%d", kLabels[l], m_selected[l]);
    else t.Format("%s:-", kLabels[l]);
    CRect tr = box;
    tr.DeflateRect(3, 0);
    pDC->DrawText(t, &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
  }
  pDC->SelectObject(old);
}
