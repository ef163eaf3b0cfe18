// The frame library's part manager bar inside the part pane: one view per view type (the
// part list, the tree, ...), one of them active. The part lists of the module draw each
// part's state through it.
#pragma once
#include <map>
#include <memory>

#include "mfc/CWnd.h"

class CDC;

// A view of the part manager bar; its deletion switch says whether deleting a part here
// deletes what is linked to it.
class CVPartMngView : public CWnd {
 public:
  BOOL m_bLinkDelete = FALSE;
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
  // Draws a part's state images into a cell of a list (a mark in each state's colour).
  void DrawPartState(CDC* pDC, const RECT& rcCell, DWORD dwPartAddr);
  // The part whose state was drawn last (the lists' tests read it).
  DWORD GetLastDrawnPart() const { return m_dwLastDrawn; }

 private:
  std::map<int, std::unique_ptr<CVPartMngView>> m_views;
  int m_nActiveType = 0;
  DWORD m_dwLastDrawn = 0;
};
