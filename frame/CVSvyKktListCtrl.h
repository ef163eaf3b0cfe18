// The parcel list: one row per parcel part of the binder's parcel group block, in the
// block's order, kept current by the part-database events the pane forwards. A row
// holds only its part until one of its cells is shown; the header and the parcel record
// are then read once and kept until an event names the part again. The commands act on
// the selected rows in row order.
#pragma once
#include <set>
#include <vector>

#include "frame/SVYKKTEXTJKN.h"
#include "mfc/CListCtrl.h"
#include "mfc/CPtrArray.h"
#include "mfc/CStringArray.h"
#include "mfc/CTypedPtrArray.h"
#include "suite/SysDBLoader.h"

class CCmdUI;
class CDC;
class CPartList;
class CSvyKkDB;
class CSvyZaDB;
class CVDocument;
class SvyKkData;
class TrelkSysData;

// Content and load flags of a row.
#define SVYKKT_FLG_KK 0x0001      // boundary points
#define SVYKKT_FLG_T3 0x0002      // three-point triangles
#define SVYKKT_FLG_L3 0x0004      // three-side triangles
#define SVYKKT_FLG_BH 0x0008      // base-and-height triangles
#define SVYKKT_FLG_ZOKU 0x0010    // owners, taxpayers or attributes
#define SVYKKT_FLG_OPEN 0x0100    // an open outline
#define SVYKKT_FLG_ARC 0x0200     // arcs
#define SVYKKT_FLG_HEAD 0x1000    // name and parcel No loaded
#define SVYKKT_FLG_RECORD 0x2000  // record flags and land kind loaded
#define SVYKKT_FLG_KEEP 0xC000    // kept through every reset

struct SVYKKTLISTDATA {
  DWORD dwPart = 0;
  WORD wFlag = 0;
  CString strName;
  DWORD dwNo = 0;
  WORD wTK = 0;
};

// The search condition; its history lives as long as the list.
struct SVYKKTSRCHJKN {
  CStringArray history;
  BYTE bTarget = 0;     // 0 name column, 1 parcel No column
  BYTE bDirection = 0;  // 0 downwards, 1 upwards
  BYTE bExact = 0;
  BYTE bNoCase = 0;
};

struct SVYKKTSORTJKN {
  DWORD dwKey = 0;  // 0 name, 1 parcel No, 2 land kind
  BYTE bDescend = 0;
};

class CVSvyKktListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(CVSvyKktListCtrl)

 public:
  CVSvyKktListCtrl();
  ~CVSvyKktListCtrl() override;

  // Part of a row; a row outside the list raises the invalid-argument exception.
  DWORD GetItemPartNo(int nItem);
  void SetPartSysData(TrelkSysData* pData);
  void OnPartDbEvent(int nType, int nMode, DWORD dwPart, int nBlkType, WORD wBlkNo);
  CString GetPartString(int nItem, int nCol);
  int SetInsertMark(int nItem, int bAfter);
  int SetInsertMarkColor(COLORREF color);
  // Accepted; the focus cell stays in column 3.
  int SetFocusColumn(int nCol);

  SysDBBase* GetTotiKindDB() const { return m_dbTotiKind.DBPtr(); }
  SysDBBase* GetTimokuDB() const { return m_dbTimoku.DBPtr(); }
  SysDBBase* GetMeiboDB() const { return m_dbMeibo.DBPtr(); }
  SysDBBase* GetTikuDB() const { return m_dbTiku.DBPtr(); }
  SysDBBase* GetAzaDB() const { return m_dbAza.DBPtr(); }
  SysDBBase* GetHmkDB() const { return m_dbHmk.DBPtr(); }
  CSvyKkDB* GetKkDB() const { return m_pKkDB; }
  CPartList* GetPartList() const { return m_pPartList; }
  WORD GetGrpBlkNo() const { return m_wGrpBlkNo; }
  SVYKKTEXTJKN* GetExtJkn() const { return m_pExtJkn; }
  SVYKKTSRCHJKN* GetSrchJkn() const { return m_pSrchJkn; }
  SVYKKTSORTJKN* GetSortJkn() const { return m_pSortJkn; }
  int IsExtract() const { return m_bExtract; }
  int GetInsertMarkItem() const { return m_nInsMarkItem; }
  int GetInsertMarkAfter() const { return m_nInsMarkAfter; }
  COLORREF GetInsertMarkColor() const { return m_clrInsMark; }
  int GetRowCount() const { return (int)m_rows.GetSize(); }

  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- used by the commands and dialogs
  void LoadAllPart();
  void Extract();
  // The row's data with what `nNeed` asks loaded (1 header, 2 record, 3 both).
  SVYKKTLISTDATA* GetMyData(int nItem, int nNeed);
  // The selected rows in row order, and their parts.
  std::vector<int> GetSelectedRows() const;
  std::vector<DWORD> GetSelectedParts();
  void SelectAllRows(BOOL bSelect);
  // The direction of a parcel's boundary: 0 counter-clockwise, 1 clockwise, -1 when it
  // cannot be told (fewer than three points, a point without coordinates, a repeated point).
  static int GetKkTurnDirection(const SvyKkData& kk, const CSvyZaDB& za);
  // The parcel with its boundary turned: the points reversed, the arc of side i on side
  // n - 2 - i (the closing side stays), each radius negated. FALSE, leaving `kk` as it was,
  // when a point or an arc cannot be read.
  static BOOL TurnKkBoundary(SvyKkData& kk);
  // Whether a record passes the extraction condition; the code sets must be made first.
  BOOL IsExtractPart(DWORD dwPart);
  void MakeExtractCodeSets();
  // The codes of a table whose names hold the text (whole characters; an empty text
  // matches every code).
  static void MakeCodeSet(SysDBBase* pDB, const CString& text, std::set<DWORD>& codes);
  static int IsSameDay(DWORD a, DWORD b);
  // The host application's part document (null without one): the flush and undo steps of
  // the commands that change parcels are its.
  static CVDocument* GetHostPartDocument();
  // The part-database handle the property dialog writes switches through: the host part
  // document's binder's, else the list's own.
  void* GetSwitchDBHandle() const;

  // the commands
  void PartProc(int nMode);
  void JiSanProc(int nMode);
  afx_msg void OnKkProperty();
  afx_msg void OnKkNew();
  afx_msg void OnKkEdit();
  afx_msg void OnKkCalc();
  afx_msg void OnKkPrint();
  afx_msg void OnKkDelete();
  afx_msg void OnKkArrange();
  afx_msg void OnKkSort();
  afx_msg void OnKkSearch();
  afx_msg void OnKkJiSanKk();
  afx_msg void OnKkJiSan3p();
  afx_msg void OnKkNothing();
  afx_msg void OnKkRenumber();
  afx_msg void OnKkExtract();
  afx_msg void OnKkExtractSet();
  afx_msg void OnKkExtractOff();
  afx_msg void OnKkTurn();
  afx_msg void OnKkTeiClear();
  afx_msg void OnKkPartExtractOn();
  afx_msg void OnKkPartExtractOff();
  afx_msg void OnKkSearchList();
  afx_msg void OnKkMakeZumen();

 protected:
  int _InsPart(DWORD dwPart, DWORD dwBefore);
  int _FindPartItem(DWORD dwPart, int nFirst, int nCount);
  int IsKakutiPart(DWORD dwPart) const;
  DWORD GetNextKakutiPartNo(DWORD dwPart);
  int IsTargetPartDbEvent(DWORD dwPart, int nBlkType, WORD wBlkNo);
  void OnAppendPart(DWORD dwPart);
  void OnInsertPart(DWORD dwPart);
  void OnMovePart(DWORD dwPart);
  void OnRemovePart(DWORD dwPart);
  void OnChangePart(DWORD dwPart, int bHeaderOnly);
  void OnChangeAll();
  void UpdateExtractBitmap();
  int RedrawInsertMark();
  void DrawInsertMark(CDC* pDC);
  void DrawStateImages(CDC* pDC, const RECT& rcCell, DWORD dwPart);
  void LoadHeaderData(SVYKKTLISTDATA* p);
  void LoadRecordData(SVYKKTLISTDATA* p);
  void DeleteAllRows();
  void FreeRows();
  BOOL SetExtJkn();
  void RenumberParts();
  void DeleteParts(const std::vector<int>& sel);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDeleteAllItems(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnUpdateSelected(CCmdUI* pCmdUI);
  afx_msg void OnUpdateBound(CCmdUI* pCmdUI);
  afx_msg void OnUpdateArrange(CCmdUI* pCmdUI);
  afx_msg void OnUpdateSort(CCmdUI* pCmdUI);
  afx_msg void OnUpdateExtractSet(CCmdUI* pCmdUI);
  afx_msg void OnUpdateExtractOff(CCmdUI* pCmdUI);
  afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);

  CTypedPtrArray<CPtrArray, SVYKKTLISTDATA*> m_rows;
  TrelkSysData* m_pPartSysData = nullptr;
  CPartList* m_pPartList = nullptr;
  CSvyKkDB* m_pKkDB = nullptr;
  CSysDBLoader m_dbTotiKind;
  CSysDBLoader m_dbTimoku;
  CSysDBLoader m_dbMeibo;
  CSysDBLoader m_dbTiku;
  CSysDBLoader m_dbAza;
  CSysDBLoader m_dbHmk;
  WORD m_wGrpBlkNo = 0xFFFF;
  DWORD m_dwFocusColumn = 3;
  BYTE m_bExtract = 0;
  int m_nInsMarkItem = -1;
  int m_nInsMarkAfter = 0;
  COLORREF m_clrInsMark = 0;
  SVYKKTEXTJKN* m_pExtJkn = nullptr;
  SVYKKTSRCHJKN* m_pSrchJkn = nullptr;
  SVYKKTSORTJKN* m_pSortJkn = nullptr;
  // the code sets of one extraction
  std::set<DWORD> m_setOaza, m_setKoaza, m_setGenkyo, m_setKobo, m_setSyoyu, m_setNozei, m_setHoumu;

  DECLARE_MESSAGE_MAP()
};
