// The launcher dialog that fills the launcher pane: a tab per page of the command table,
// a column of up to 20 group buttons with their "既存" buttons beside them, and on the left
// the view of the current group: its commands, its parts or its cabinet documents. It owns
// the launcher's command table, which every construction builds afresh from the built-in
// pages, keeps its settings in memory and writes them when it is destroyed.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "launcher/CWinsCmdTbl.h"
#include "launcher/WinsDocList.h"
#include "launcher/WinsGrid1.h"
#include "launcher/WinsGrid2.h"
#include "launcher/WinsGrid3.h"
#include "launcher/XSColorStatic.h"
#include "dem/CDocStorageLoader.h"
#include "gdi/CImageList.h"
#include "mfc/CDWordArray.h"
#include "mfc/CDialogTemplate.h"
#include "mfc/CString.h"
#include "ole/COleVariant.h"
#include "suite/CVfxDialog.h"
#include "suite/CXPsw.h"
#include "suite/SColorStatic.h"
#include "win32/WinTypes.h"

class CPartList;
class CVDocView;
struct PT;
struct RECTX;
class DEM;
class PelorinDocTable;
class CWinsCmdGroup;
class DocInfoEx;
class CWinsCmdNote;
class VCmdManager;

// One built-in row: a command or program number (0 an empty cell), whether it goes into
// the group's first list, and its own name (UTF-8, made CP932 when the table is built;
// null: the command manager's name of the number).
struct WINSDEFCMD {
  DWORD dwID;
  DWORD bList1;
  const char* pszName;
};

// Settings: section "SvyWinsDlg" of the application profile, and "CVSvyWinsDlg" of the
// binder's profile.
#define WINSDLG_SECTION "SvyWinsDlg"
#define WINSDLG_BINDER_SECTION "CVSvyWinsDlg"

class CVSvyWinsDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CVSvyWinsDlg)
 public:
  enum { IDD = 601 };
  enum : UINT {
    IDC_TAB = 602,
    IDC_STATUS = 607,
    IDC_DOCLIST = 608,
    IDC_DOCPSW = 552,
    IDC_PARTPSW = 553,
    IDC_GROUP_FIRST = 701,
    IDC_EXIST_FIRST = 751,
  };
  static constexpr int kButtons = 20;
  // Row heights the grids may take from the profile; others fall back to the default.
  static constexpr int kMinCellHeight = 16, kMaxCellHeight = 96, kDefCellHeight = 24;

  explicit CVSvyWinsDlg(CWnd* pParent = nullptr);
  ~CVSvyWinsDlg() override;

  CWinsCmdTbl* GetCmdTbl() const { return m_pCmdTbl.get(); }

  // Replaces the table's content with the three built-in pages.
  void MakeDefaultCmdTbl();
  void MakeTochiTokiGroups(VCmdManager* pMgr, CWinsCmdNote* pNote);
  void MakeFutsuTatemonoGroups(VCmdManager* pMgr, CWinsCmdNote* pNote);
  void MakeKubunTatemonoGroups(VCmdManager* pMgr, CWinsCmdNote* pNote);
  void AddDefaultGroup(VCmdManager* pMgr, CWinsCmdNote* pNote, LPCTSTR lpszName, COLORREF color, DWORD dwKind,
                       const WINSDEFCMD* pRows, int nRows);

  // ---- window
  using CVfxDialog::Create;
  // The window from the template copy, as a child of the pane, in the system's
  // interface font on a screen tall enough; non-zero on success.
  int Create();
  // The launcher is never shown modally.
  INT_PTR DoModal() override { return 3; }
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- pages and groups
  CWinsCmdNote* GetCurrentNote();
  CWinsCmdGroup* GetCurrentGroup();
  // 0 commands, 1 parts, 2 documents of the current group.
  void ShowPage(int nPage);
  void UpdateGroupButtons(BOOL bText);
  void UpdateStatusText();
  void LayoutViews();
  void OnGroupButton(UINT nID);
  void OnExistingButton(UINT nID);
  UINT GetCurrentButton() const { return m_nCurrentID; }
  XSColorStatic* GetGroupButton(int i) const { return i >= 0 && i < kButtons ? m_pGrpButton[i].get() : nullptr; }
  XSColorStatic* GetExistButton(int i) const { return i >= 0 && i < kButtons ? m_pExistButton[i].get() : nullptr; }
  SColorStatic* GetStatusLine() const { return m_pStatus.get(); }
  // The content rectangle of the views (the tab control's page less the margins).
  CRect GetContentRect();

  // ---- binder and events
  // Binds the dialog to the binder's part list and rebuilds every group.
  void SetupData();
  // Reselects the button stored for the binder.
  void RestoreCurrentButton();
  void OnPartDbEvent(int nType, int nMode, DWORD dwRecNo, int nBlkType, WORD wArea);
  void ShowPartGroup(DWORD dwRecNo);
  void OnDocTblEvent(int nKind, const COleVariant& varKey);

  // ---- the previews the views drive
  // The preview switch is on, the preview window exists and the current group is a part
  // group (kinds 0 and 2) / a document group of kind 3 or 4.
  virtual BOOL IsPartPreviewVisible();
  virtual BOOL IsDocPreviewVisible();
  // Shows, highlights or centres the parts, as the switches say.
  virtual void DrawPartPreview(const CDWordArray& parts);
  virtual void DrawDocPreview(const DocInfoEx* pDoc);
  void ClosePreviewDocument();
  // Copies the document's file (a base name in its cabinet's folder) into the preview's
  // own temporary folder and opens the copy; 1 on success.
  int OpenPreviewDocument(const DocInfoEx* pDoc);
  const CDocStorageLoader& GetPreviewLoader() const { return m_loader; }
  // The preview's own folders (made at the first preview, removed with the dialog).
  const std::string& GetPreviewDocFolder() const { return m_strTmpDoc; }
  const std::string& GetPreviewWorkFolder() const { return m_strTmpDir; }
  // The preview's tool-bar commands 36875 to 36881.
  void OnPreviewCommand(UINT nID);
  void TogglePreviewSize();
  // The document before / after the previewed one in the group, wrapping round.
  DocInfoEx* GetPrevDoc();
  DocInfoEx* GetNextDoc();
  void SelectDoc(const COleVariant& varDocNo);
  // Has the cabinet program show a wait message while the cabinet rebuilds its list.
  void RebuildCabinetList(int nCabinetNo);

  // ---- the part preview and the marking of the selected parts
  BOOL GetPartRect(DWORD dwPart, RECTX& rect);
  void CollectPartPoints(const CDWordArray& parts, CDWordArray& points);
  void AddPointsExtent(const CDWordArray& points, RECTX& rect, BOOL& bEmpty);
  void ShowRectInView(CVDocView* pView, PT pt1, PT pt2, BOOL bTransform);
  // Erases (off) or draws (on) the marks of the preview parts in the active part
  // document's views.
  void DrawMarking(BOOL bOn);
  void PaintPartPreview(CDC* pDC, int left, int top, int right, int bottom);
  // The previewed document's first page: its bottom divisions, then the others, pass by pass.
  void PaintDocPreview(CDC* pDC, int left, int top, int right, int bottom);

  // ---- the document page
  // Lays the document list out for the present picture mode.
  void SetupDocList();
  BOOL GetSelectedDocs(std::vector<DWORD>& docNos);
  BOOL RotateSelectedImages(int nDirection);
  BOOL RefreshDocImage(PelorinDocTable* pTable, DWORD dwDocNo);
  static BOOL IsImageFile(LPCTSTR lpszFileName);
  // The document list's context menu as it would be shown now (empty without a page or a
  // document group).
  std::vector<WinsMenuItem> GetDocMenuItems();
  void OnDocCommand(UINT nID);
  // 1 while a rotation runs: one started from inside its message pump is refused.
  BOOL IsRotating() const { return m_bRotating; }

  // ---- colour schemes, row heights and the dialog's menu
  enum : UINT {
    ID_WINSDLG_BKCOLOR = 617,
    ID_WINSDLG_SCHEME_FIRST = 625,  // 625 to 631 the fixed schemes
    ID_WINSDLG_ROW_NARROW = 632,
    ID_WINSDLG_ROW_STANDARD = 633,
    ID_WINSDLG_ROW_WIDE = 634,
    ID_WINSDLG_SCHEME_FRAME = 635,
  };
  void ApplyBkColor();
  // Plain buttons over the colour of the frame's look (white without the frame
  // library's visual manager).
  void ApplyFrameLook();
  // Takes effect at the next start; says so every time.
  void SetCellHeight(int nHeight);
  // The dialog's context menu as it would be shown now.
  std::vector<WinsMenuItem> GetMenuItems() const;

  // ---- settings (read at construction, written by the destructor)
  int m_nDocViewMode = 0;              // "ActiveListCtrl": 0 grid, 1 thumbnails, 2 cards
  int m_nPreviewMode = 0;              // "PreviewMode"
  COLORREF m_clrBack = 0x80FFFF;       // "BkColor"; 0xFFFFFFFF none
  int m_nButtonMode = 0;               // "ButtonMode"; outside 0-2 drawn as 0
  BOOL m_bPartShowSelect = FALSE;      // "PartShowSelect"
  BOOL m_bPartShowCenter = FALSE;      // "PartShowCenter"
  int m_nCellHeight = kDefCellHeight;  // "CellHeight"
  int m_nTabIndex = 0;                 // binder "TabIndex"

  WinsGrid1 m_wndGrid1;
  WinsGrid2 m_wndGrid2;
  WinsGrid3 m_wndGrid3;
  WinsDocList m_wndDocList;
  XSTabCtrl m_wndTab;
  CXPsw m_wndDocPsw;
  CXPsw m_wndPartPsw;
  CDWordArray m_aPreviewParts;
  CDWordArray m_aPreviewPoints;
  COleVariant m_varPreviewDoc{(LONG)0};

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  afx_msg void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnGroupButtonClicked(UINT nID);
  afx_msg void OnExistButtonClicked(UINT nID);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  afx_msg void OnBkColor();
  afx_msg void OnScheme(UINT nID);
  afx_msg void OnDocListDblClk(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDocListRClick(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnDocListItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
  void RotateImages(int nDirection);
  CImageList m_DocImages;
  BOOL m_bRotating = FALSE;
  void SetupGrid(WinsGridBase& grid, const GCOLINFO* pTable, int nCount, LPCTSTR lpszSection, int nCharWidth);
  // The button colour of a group by the button mode.
  COLORREF ButtonColor(COLORREF c) const;
  void SaveSettings();
  CWinsCmdGroup* GroupOfButton(UINT nID);

  void SetupDocPreview();
  void SetupPartPreview();
  void DrawMarkingInView(DEM* pDem, CVDocView* pView, CDC* pDC, BOOL bOn);
  // Empties one of the preview's folders (made when missing); links are removed, never
  // followed. FALSE when it cannot be had.
  BOOL ResetPreviewFolder(std::string& folder, const char* prefix);

  CDialogTemplate m_template;
  CDocStorageLoader m_loader;
  std::string m_strTmpDoc, m_strTmpDir;
  std::unique_ptr<SColorStatic> m_pStatus;
  std::unique_ptr<XSColorStatic> m_pGrpButton[kButtons];
  std::unique_ptr<XSColorStatic> m_pExistButton[kButtons];
  std::unique_ptr<CWinsCmdTbl> m_pCmdTbl;
  UINT m_nCurrentID = IDC_GROUP_FIRST;
  CPartList* m_pPartList = nullptr;
  CBrush m_brBack;
  WORD m_wLastPrgNo = 0;
  DECLARE_MESSAGE_MAP()
};

// Copies a file; when that fails and bRetry is set, a read-only target is made writable and
// the copy tried once more. The copy is left writable. *pError: the system's last error.
int CopyFileResetReadOnly(LPCTSTR lpszSource, LPCTSTR lpszTarget, BOOL bFailIfExists, BOOL bRetry, DWORD* pError);

// Adds one record to the group's first (bList1) or second list, named by its preset name
// or else by the command manager.
void AddDefaultCmdRec(VCmdManager* pMgr, CWinsCmdGroup* pGroup, DWORD dwID, DWORD bList1, const CString& strPreset);
