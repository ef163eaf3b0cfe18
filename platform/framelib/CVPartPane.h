// The frame library's part pane: the part manager bar with the parts of the binder and
// which part programs are shown in it.
#pragma once
#include <set>

#include "framelib/CVBasePane.h"
#include "framelib/CVPartMngBar.h"

class CVPartPane : public CVBasePane {
  DECLARE_DYNAMIC(CVPartPane)

 public:
  static const UINT kID = 4142;
  using CVBasePane::Create;  // the window forms stay reachable beside the pane's own
  BOOL Create(CWnd* pFrame);
  CVPartMngBar* GetPartMngBar() { return m_bar.GetSafeHwnd() ? &m_bar : nullptr; }
  // Whether the parts of a program are shown (all are, until one is hidden).
  BOOL IsPartVisible(UINT nPrgNo) const { return m_hidden.count(nPrgNo) == 0; }
  void SetPartVisible(UINT nPrgNo, BOOL bShow);

 protected:
  afx_msg void OnSize(UINT nType, int cx, int cy);

  CVPartMngBar m_bar;
  std::set<UINT> m_hidden;

  DECLARE_MESSAGE_MAP()
};
