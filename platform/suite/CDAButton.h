// The attribute-button library's pickers: a numbered list of colours, layers, pen widths
// or pen patterns, a selected number, and a drop-down list drawn at a screen rectangle.
// The drop-down runs as a modal popup before the responder (a list box of the item texts,
// id kListID); a pick selects the number and sends WM_COMMAND with code kPickCode and the
// picker's id to the parent, from a hidden child window of that id.
#pragma once
#include <algorithm>
#include <vector>

#include "gdi/WinGdi.h"
#include "mfc/AtlTypes.h"
#include "mfc/CString.h"
#include "mfc/CWnd.h"
#include "win32/WinTypes.h"

class CDC;

class CDAButton : public CWnd {
 public:
  static constexpr UINT kPickCode = 100;
  static constexpr int kListID = 100;
  static constexpr int kItemHeight = 18;
  static constexpr int kListWidth = 160;

  CDAButton() = default;

  // Makes the picker ready under its control id (the id its picks are sent with).
  BOOL CreateToolBarHelper(UINT nID);
  UINT GetID() const { return m_nID; }

  virtual void SetSelectNo(int nNo) { m_nSel = nNo; }
  virtual int GetSelectNo() const { return m_nSel; }
  // Drops the list down at the rectangle (screen); a pick is sent to pParent (bNotify).
  // TRUE when the user picked.
  virtual BOOL DropDown(LPCRECT lpRect, CWnd* pParent, CWnd* pOwner, int bNotify);

  int GetItemCount() const { return (int)m_items.size(); }
  int GetItemNo(int nIndex) const { return m_items[(size_t)nIndex].no; }
  CString GetItemText(int nIndex) const { return ItemText(m_items[(size_t)nIndex]); }
  // The drop-down's picture: every item a row, the selected one marked.
  void PaintList(CDC* pDC, const RECT& rc) const;
  CSize GetListSize() const { return CSize(kListWidth, std::max(1, GetItemCount()) * kItemHeight); }

 protected:
  struct Item {
    int no = 0;
    CString text;
    COLORREF color = 0;
    double width = 0;
    BYTE code = 0;
  };
  virtual CString ItemText(const Item& it) const { return it.text; }
  // One row: by default its text.
  virtual void PaintItem(CDC* pDC, const Item& it, const RECT& rc) const;
  void Clear() { m_items.clear(); }
  void Append(const Item& it) { m_items.push_back(it); }

  std::vector<Item> m_items;
  int m_nSel = 0;
  UINT m_nID = 0;
};
