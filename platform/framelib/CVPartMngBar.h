// The frame library's part manager bar inside the part pane: one view per view type (the
// part list, the tree, ...), one of them active. The part lists of the module draw each
// part's state through it.
#pragma once
#include <map>
#include <memory>

#include "mfc/CListCtrl.h"
#include "mfc/CWnd.h"

class CDC;
class CPartList;

// A view of the part manager bar; its deletion switch says whether deleting a part here
// deletes what is linked to it. A view bound to a block of the part list shows the block's
// parts in its list, one item each (the item's data is the part), and reads the block anew
// before it looks a part up.
class CVPartMngView : public CWnd {
 public:
  BOOL m_bLinkDelete = FALSE;

  // the view's list; null before the view has its window
  CListCtrl* GetListCtrl() { return m_list.GetSafeHwnd() ? &m_list : nullptr; }
  void SetBlock(CPartList* pList, int nType, WORD wBlk);
  // Fills the list with the block's parts; nothing for a view bound to no block.
  void Reload();
  // The item of the part; -1 when the view does not show it.
  int FindPartItem(DWORD dwPart);

 private:
  friend class CVPartMngBar;
  CListCtrl m_list;
  CPartList* m_pList = nullptr;
  int m_nType = 0;
  WORD m_wBlk = 0;
};

class CVPartMngBar : public CWnd {
  DECLARE_DYNAMIC(CVPartMngBar)

 public:
  // The view types the bar has.
  static const int kViewTypes = 4;
  CVPartMngBar();
  ~CVPartMngBar() override;

  // Makes the bar and its views in the part pane.
  using CWnd::Create;  // the window forms stay reachable beside the pane's own
  BOOL Create(CWnd* pParent, UINT nID);
  // The view of a type; null for a type the bar has not.
  CVPartMngView* GetView(int nType) const;
  int GetActiveViewType() const { return m_nActiveType; }
  // Makes a type's view the shown one; FALSE for a type without a view.
  BOOL SetActiveViewType(int nType);
  // The binder's part list the bar shows (null without a binder); the search-list view (3)
  // shows its search list.
  CPartList* GetPartList() const { return m_pPartList; }
  void SetPartList(CPartList* pList);
  // Draws a part's state images into a cell of a list (a mark in each state's colour).
  void DrawPartState(CDC* pDC, const RECT& rcCell, DWORD dwPartAddr);
  // The part whose state was drawn last (the lists' tests read it).
  DWORD GetLastDrawnPart() const { return m_dwLastDrawn; }

 private:
  std::map<int, std::unique_ptr<CVPartMngView>> m_views;
  int m_nActiveType = 0;
  CPartList* m_pPartList = nullptr;
  DWORD m_dwLastDrawn = 0;
};
