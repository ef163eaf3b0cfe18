// The point selection dialog: the user looks up points of the binder's coordinate-point
// database by a number pattern and a name pattern and chooses one point or one unused
// number. The search runs on a worker (CZaSelSearch); hits are listed as they come, the
// item data being the point's address, or the unused number with bit 31 set.
#pragma once
#include "frame/CZaSelSearch.h"
#include "mfc/CListCtrl.h"
#include "gdi/CImageList.h"
#include "mfc/CMap.h"
#include "suite/CVfxDialog.h"

class CDC;
class CSvyZaDB;
class CVDocView;
class CVDocument;
class CZaSelStatusBar;
class CZaSelToolBar;
class SvyZaRec;
class SvyZaSelInfo;
class TrelkSvySysData;

// Options of SvyZaSelInfo::dwFlag.
#define ZASEL_AUTOSTART 0x1
#define ZASEL_NOSEARCH 0x2
#define ZASEL_NONO 0x4
#define ZASEL_NONAME 0x8
#define ZASEL_NOUNUSED 0x10
#define ZASEL_SHOWEDIT 0x20
#define ZASEL_SHOWCALC 0x40
#define ZASEL_SHOWPRINT 0x80
#define ZASEL_REFUSEUNUSED 0x100
#define ZASEL_REFUSEEDIT 0x200
#define ZASEL_REFUSECALC 0x400
#define ZASEL_REFUSEPRINT 0x800
#define ZASEL_INPUTNAME 0x1000
#define ZASEL_BROWSE 0x2000

// Bit 31 of an item's data marks an unused number.
#define ZASEL_UNUSEDBIT 0x80000000UL

class CZaSelDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CZaSelDlg)
 public:
  enum { IDD = 10047 };
  CZaSelDlg(TrelkSvySysData* pSysData, SvyZaSelInfo* pInfo, CWnd* pParent = nullptr);
  ~CZaSelDlg() override;

  virtual BOOL ShouldShowAddr(DWORD addr);
  virtual BOOL CanAcceptAddr(DWORD addr);

  BOOL DestroyWindow() override;
  BOOL ContinueModal() override;
  CListCtrl& List() { return m_list; }
  // The display text of an item's column, as the list asks for it.
  CString ItemText(DWORD data, int column) const;
  BOOL IsSearching() const { return m_search.IsRunning(); }
  CZaSelToolBar* ToolBar() const { return m_pToolBar; }
  CZaSelStatusBar* StatusBar() const { return m_pStatusBar; }
  DWORD MarkedAddr() const { return m_dwMarkAddr; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  afx_msg void OnStart();
  afx_msg void OnPause();
  afx_msg LRESULT OnSearch(WPARAM code, LPARAM value);
  afx_msg LRESULT OnSlots(WPARAM, LPARAM);
  afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDblClk(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDeleteAllItems(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnPrevPoint();
  afx_msg void OnNextPoint();
  afx_msg void OnPrevUnused();
  afx_msg void OnNextUnused();
  afx_msg void OnShowUnused();
  afx_msg void OnUpdateMovePoint(CCmdUI* pCmdUI);
  afx_msg void OnUpdateMoveUnused(CCmdUI* pCmdUI);
  afx_msg void OnUpdateShowUnused(CCmdUI* pCmdUI);
  afx_msg BOOL OnToolTipText(UINT id, NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDestroy();
  afx_msg LRESULT OnViewPainted(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  void StartSearch();
  void StopSearch();
  void EmptyList();
  void Append(DWORD data);
  BOOL Choose();
  // Selects the next item (forwards or backwards) of the kind asked for; beeps at none.
  void MoveTo(bool forward, bool unused);
  void ShowMessage(const char* text);
  void CreateBars();
  void SetStateText(const char* text);
  // The count panes show the counts; once per turn of the message loop while hits come.
  void UpdateCountPanes();
  // Draws the point's circle in XOR into the view's device context (a second drawing
  // erases it); into every view of the observed document without a view.
  void DrawMarker(DWORD addr, CVDocView* pView, CDC* pDC);
  void DrawMarkerInViews(DWORD addr);
  static int Compare(LPARAM a, LPARAM b, LPARAM self);

  CListCtrl m_list;
  CImageList m_toolImages;
  CMap<WORD, WORD, CString, const CString&> m_tenNames{10};
  CMap<WORD, WORD, CString, const CString&> m_genNames{10};
  TrelkSvySysData* m_pSysData;
  SvyZaSelInfo* m_pInfo;
  CSvyZaDB* m_pDB;
  CZaSelToolBar* m_pToolBar = nullptr;
  CZaSelStatusBar* m_pStatusBar = nullptr;
  CZaSelSearch m_search;
  int m_sortColumn = -1;
  DWORD m_sortDescending = 0;
  DWORD m_dwFlag;
  DWORD m_dwSelAddr;
  DWORD m_dwPoints = 0;
  DWORD m_dwUnused = 0;
  DWORD m_bShowUnused = 1;
  DWORD m_dwMarkAddr = 0xFFFFFFFF;
  // the document the dialog observes, so that it leaves the one it joined
  CVDocument* m_pObserved = nullptr;
};
