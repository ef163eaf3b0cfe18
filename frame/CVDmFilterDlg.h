// The DM code filter dialog, the child of the DM filter pane: the base kinds and the DM codes
// of the bound survey CAD document, each row with its draw, select and export switches, the
// pause and refresh controls and the selector list. It holds the filter state the pane's rule
// reads: the bound document, its filter manager (the document's, or one of its own), the
// code-record tree and the two row arrays. Use-code-only and always-refresh are kept in the
// product settings' "dmfilterbar.jkn".
#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "gdi/CImageList.h"
#include "mfc/CDialogTemplate.h"
#include "mfc/CListCtrl.h"
#include "mfc/CString.h"
#include "suite/CVfxDialog.h"
#include "win32/WinTypes.h"

class CDMCodeRec;
class CVDocument;
class CVSvyCadDocument;
class DEMELM;
class DmFilterManager;

// One row of the code list: code number, sub-number and element type class. The row
// 0xFFFF, 0xFF, 0xFF is "その他", the switches of every code without a row of its own.
struct DM_RECORD {
  WORD wCode = 0;
  BYTE bSubNo = 0;
  BYTE bTypeClass = 0;
  friend bool operator==(const DM_RECORD&, const DM_RECORD&) = default;
};

struct DMFILTER_SETTING {
  BOOL bUseCodeOnly = FALSE;    // the code list shows the codes the document uses
  BOOL bAlwaysRefresh = FALSE;  // draw-switch changes redraw the views at once
  BOOL bPause = FALSE;          // the filter lets everything pass
};

// The base kinds: their names and the DM draw commands that name them (0: none).
struct DMBASE_KIND {
  int nKind;
  const char* pszName;  // UTF-8
  UINT nCmd;
};
extern const DMBASE_KIND g_DmBaseKinds[7];
// The element type class of a DM element type (1-7), 0xFF for any other.
BYTE DmFilterTypeClass(const DEMELM* pElm);

class CVDmFilterDlg : public CVfxDialog {
  DECLARE_DYNAMIC(CVDmFilterDlg)

 public:
  static constexpr UINT IDD = 395;
  static constexpr UINT IDC_BASELIST = 409;
  static constexpr UINT IDC_CODELIST = 367;
  static constexpr UINT IDC_PAUSE = 383;
  static constexpr UINT IDC_REALTIME = 381;
  static constexpr UINT IDC_REFRESH = 382;
  static constexpr UINT IDC_EXPAND = 374;
  static constexpr UINT IDC_USECODE = 373;
  static constexpr UINT IDC_RELOAD = 402;
  static constexpr UINT IDC_USESELECTOR = 377;
  static constexpr UINT IDC_SELECTORNAME = 379;
  static constexpr UINT IDC_SELECTOR = 380;
  // the DM draw commands of the base kinds 0, 1, 3, 4, 5, 6
  static constexpr UINT ID_DMDRAW_FIRST = 33588;
  static constexpr UINT ID_DMDRAW_LAST = 33593;

  explicit CVDmFilterDlg(CWnd* pParent = nullptr);
  ~CVDmFilterDlg() override;

  // Modeless only.
  INT_PTR DoModal() override { return 3; }
  // The window, a child of the parent given at construction, in the system's font.
  BOOL CreateFilterDlg();

  // ---- the filter state
  // Binds a survey CAD document (anything else, or null, unbinds).
  void SetDocument(CVDocument* pDoc);
  // The bound document while it is still open; a document that went away unbinds.
  const CVDocument* GetDocument();
  // 1: the element passes.
  int IsFilterCheck(const CVDocument* pDoc, const DEMELM* pElm, int bDraw, int bSelect, int bExport) const;
  int GetBaseDrawFilter(UINT nID) const;
  int SetBaseDrawFilter(UINT nID, int bOn);
  int GetStopFilter() const { return m_setting.bPause; }
  // Rereads the code-record file; the expanded list is refilled, the other only repainted.
  void OnChangeDmCodeRec();
  // Redraws the active document's views after a draw-switch change; without force only
  // while always-refresh is ticked, never while paused.
  void RefreshViews(BOOL bForce);

  DmFilterManager* GetManager() const { return m_pMgr; }
  BOOL IsManagerOwned() const { return m_bOwned; }
  const DMFILTER_SETTING& GetSetting() const { return m_setting; }
  const std::vector<int>& GetBaseKinds() const { return m_base; }
  const std::vector<DM_RECORD>& GetCodeList() const { return m_codes; }
  CDMCodeRec* GetCodeRec() const { return m_pCodeRec.get(); }
  CListCtrl& BaseList() { return m_lstBase; }
  CListCtrl& CodeList() { return m_lstCode; }
  // The text of column 3 of a row.
  CString GetBaseRowText(int nRow) const;
  CString GetCodeRowText(int nRow) const;
  // "dmfilterbar.jkn" of the product settings.
  static CString SettingFilePath();

  void FillBaseList();
  void FillCodeListFromTree();
  void FillCodeListFromDoc(BOOL bScroll = TRUE);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnInitDialog() override;

  void ReadSetting();
  void WriteSetting() const;
  void Unbind();
  void ShowSelector();
  void SetCodes(std::vector<DM_RECORD> codes, BOOL bScroll);
  void WidenLastColumn(CListCtrl& list);
  void DrawRow(LPDRAWITEMSTRUCT p, BOOL bBase);
  void ToggleSwitch(BOOL bBase, int nRow, int nCol);
  void SetSelectedSwitches(BOOL bBase, int nBit, BOOL bOn);
  void PopupMenuAtCursor(BOOL bBase);
  BOOL StillBound() const;

  afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();
  afx_msg void OnClickBase(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnClickCode(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnRClickBase(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnRClickCode(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnKeyDownBase(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnKeyDownCode(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnEndScrollBase(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnEndScrollCode(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnGetDispInfo(NMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnUseCode();
  afx_msg void OnExpand();
  afx_msg void OnReload();
  afx_msg void OnUseSelector();
  afx_msg void OnSelector();
  afx_msg void OnPause();
  afx_msg void OnRefresh();
  afx_msg void OnMenuCommand(UINT nID);
  DECLARE_MESSAGE_MAP()

  CListCtrl m_lstBase;
  CListCtrl m_lstCode;
  CDialogTemplate m_template;
  CImageList m_imgSw;
  CImageList m_imgType;
  DMFILTER_SETTING m_setting;
  CVSvyCadDocument* m_pDoc = nullptr;
  DWORD m_dwDocRegNo = 0;
  std::vector<int> m_base;
  std::vector<DM_RECORD> m_codes;
  // code, sub-number and class (one word) to the first row that has them, an open table
  // (first row + 1 in the upper half, 0 for a free slot): the rule looks an element's code
  // up here instead of walking the list
  std::vector<unsigned long long> m_index;
  size_t m_indexMask = 0;
  int FindRow(DWORD key) const;
  BOOL m_bOwned = TRUE;
  DmFilterManager* m_pMgr = nullptr;
  std::unique_ptr<CDMCodeRec> m_pCodeRec;
};
