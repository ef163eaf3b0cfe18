/*
 * Runs a picker's drop-down as a modal popup and paints the same rows directly for PaintList.
 * DropDown lends the picker to the popup, waits for it to close and turns the clicked row into an
 * item number. It stores that number before it notifies the parent, so a handler can already read
 * the new selection. Rows are positions in m_items while the selection is an item number, and
 * GetItemNo links the two. Both the popup's texts and the painted rows go through virtual methods,
 * so a derived picker changes what they show.
 */
#include "suite/CDAButton.h"

#include <algorithm>

#include "gdi/CDC.h"
#include "mfc/CDialog.h"
#include "mfc/CListBox.h"
#include "win32/Resources.h"

namespace {

// The drop-down: a frameless popup at the rectangle's bottom-left, its list the picker's
// items; a click on one picks it and closes the popup.
class DropDownWnd : public CDialog {
 public:
  // Keeps a reference and a bare pointer, so the picker and the rectangle must outlive DoModal.
  DropDownWnd(const CDAButton& picker, LPCRECT lpRect, CWnd* pParent) : m_picker(picker), m_lpRect(lpRect) {
    m_tmpl.style = WS_POPUP | WS_BORDER | DS_SETFONT;
    m_tmpl.pointSize = 9;
    m_tmpl.faceName = "MS UI Gothic";
    svy::DialogItemTemplate list;
    list.id = CDAButton::kListID;
    list.className = "LISTBOX";
    list.style = WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS;
    m_tmpl.items.push_back(list);
    InitModalIndirect(&m_tmpl, pParent);
  }
  // A row position, not an item number; it stays -1 until a row is picked.
  int m_nPicked = -1;

 protected:
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    const CSize size = m_picker.GetListSize();
    const int x = m_lpRect ? m_lpRect->left : 0, y = m_lpRect ? m_lpRect->bottom : 0;
    SetWindowPos(nullptr, x, y, size.cx, size.cy, SWP_NOZORDER);
    m_list.SubclassDlgItem(CDAButton::kListID, this);
    m_list.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER);
    // The list style has no sorting, so row i stays item i and the picked row can index the
    // picker's items directly.
    for (int i = 0; i < m_picker.GetItemCount(); ++i) m_list.AddString(m_picker.GetItemText(i));
    for (int i = 0; i < m_picker.GetItemCount(); ++i)
      if (m_picker.GetItemNo(i) == m_picker.GetSelectNo()) m_list.SetCurSel(i);
    return TRUE;
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == CDAButton::kListID && HIWORD(wParam) == LBN_SELCHANGE) {
      m_nPicked = m_list.GetCurSel();
      EndDialog(IDOK);
      return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
  }

  svy::DialogTemplate m_tmpl;
  const CDAButton& m_picker;
  LPCRECT m_lpRect;
  CListBox m_list;
};

}  // namespace

BOOL CDAButton::CreateToolBarHelper(UINT nID) {
  m_nID = nID;
  return TRUE;
}

BOOL CDAButton::DropDown(LPCRECT lpRect, CWnd* pParent, CWnd*, int bNotify) {
  DropDownWnd popup(*this, lpRect, pParent);
  // The selection changes only after this check, so a popup closed without a pick leaves it as it
  // was.
  if (popup.DoModal() != IDOK || popup.m_nPicked < 0 || popup.m_nPicked >= GetItemCount()) return FALSE;
  SetSelectNo(GetItemNo(popup.m_nPicked));
  if (!bNotify || !pParent || !pParent->GetSafeHwnd()) return TRUE;
  // The pick comes from a control of the picker's id, as the parent expects of a notice.
  if (!m_hWnd &&
      !CreateEx(0, "STATIC", "", WS_CHILD, 0, 0, 0, 0, pParent->GetSafeHwnd(), (HMENU)(UINT_PTR)m_nID, nullptr))
    return TRUE;
  pParent->SendMessage(WM_COMMAND, MAKEWPARAM(m_nID, kPickCode), (LPARAM)m_hWnd);
  return TRUE;
}

void CDAButton::PaintItem(CDC* pDC, const Item& it, const RECT& rc) const {
  CRect text(rc);
  text.left += 4;
  pDC->DrawText(ItemText(it), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void CDAButton::PaintList(CDC* pDC, const RECT& rc) const {
  pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
  pDC->SetBkMode(TRANSPARENT);
  for (size_t i = 0; i < m_items.size(); ++i) {
    // Rows stack from rc.top: with rc.top 10, item 2 covers 46 to 64.
    CRect row(rc.left, rc.top + (int)i * kItemHeight, rc.right, rc.top + (int)(i + 1) * kItemHeight);
    const bool sel = m_items[i].no == m_nSel;
    if (sel) pDC->FillSolidRect(&row, ::GetSysColor(COLOR_HIGHLIGHT));
    pDC->SetTextColor(::GetSysColor(sel ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    PaintItem(pDC, m_items[i], row);
  }
}
