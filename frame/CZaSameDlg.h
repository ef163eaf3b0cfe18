// The choice among the coordinate points that carry one name: the points with their number
// and creation and update times, sortable by column, and (when offered) a new point of
// that name through the coordinate entry dialog. IDOK means the result holds the chosen
// or new point's address.
#pragma once
#include "mfc/CListCtrl.h"
#include "mfc/CString.h"
#include "suite/CVfxDialog.h"

class CSvyZaDB;
class TrelkSvySysData;

class CZaSameDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CZaSameDlg)
 public:
  enum { IDD = 10067 };
  // bNew: the button for a new point is offered.
  CZaSameDlg(CWnd* pParent, TrelkSvySysData* pSysData, CSvyZaDB* pZaDB, const char* pszName, DWORD* pResult,
             DWORD bNew);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnNewPoint();
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()

 private:
  BOOL Choose();
  static int Compare(LPARAM a, LPARAM b, LPARAM self);

  CListCtrl m_list;
  TrelkSvySysData* m_pSysData;
  CString m_name;
  CSvyZaDB* m_pZaDB;
  DWORD* m_pResult;
  int m_lastSort = -1;
  DWORD m_bNew;
  int m_sortColumn = 0;  // the column of the sort under way
  BOOL m_sortDescending = FALSE;
};
