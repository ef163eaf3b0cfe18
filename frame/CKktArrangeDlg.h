// Moves an insertion point through the parcel list with a scroll bar, shown as the list's
// insert mark; OK gives the position the selected parts go in front of (the row count:
// behind the last row). A position next to a selected row changes nothing and is refused.
#pragma once
#include "mfc/CScrollBar.h"
#include "suite/CVfxDialog.h"

class CVSvyKktListCtrl;

class CKktArrangeDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CKktArrangeDlg)
 public:
  enum { IDD = 10018 };
  explicit CKktArrangeDlg(CVSvyKktListCtrl* pList);
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Moves the insertion point (clamped to the range).
  void MoveTo(int nPos);
  int IsValidPos() const { return m_bValid; }

  int m_nPos = -1;
  int m_nLow = -1;
  int m_nHigh = -1;

 private:
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnDestroy();
  void PlaceBesideList();
  CVSvyKktListCtrl* m_pList;
  CScrollBar m_scroll;
  int m_nCur = -1;
  int m_bValid = 0;
  DECLARE_MESSAGE_MAP()
};
