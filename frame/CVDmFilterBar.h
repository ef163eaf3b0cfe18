// The DM filter pane "ＤＭフィルタ": a dockable pane holding the DM code filter dialog,
// and the one place that says whether an element of a DM layer division of the bound survey
// CAD document may be drawn, selected or exported. Every other document's elements pass.
// Its layout state lives under the section "VDmFilterBar".
#pragma once
#include <memory>

#include "framelib/CVBasePane.h"
#include "win32/WinTypes.h"

class CVDmFilterDlg;
class CVDocument;
class DEMELM;

class CVDmFilterBar : public CVBasePane {
  DECLARE_SERIAL(CVDmFilterBar)

 public:
  static constexpr UINT kPaneID = 4101;

  CVDmFilterBar();
  ~CVDmFilterBar() override;

  // The pane and its dialog; 1 on success, 0 (nothing left open) on failure.
  int CreateDmFilterBar(CWnd* pParent);
  CVDmFilterDlg* GetDlg() const { return m_pDlg.get(); }

  // Binds the pane to a survey CAD document; null or any other document unbinds it.
  void SetDocument(CVDocument* pDoc);
  // The bound document (null when unbound or without dialog).
  const CVDocument* GetDocument() const;
  // 1 when the element passes: always for a document other than the bound one.
  int IsFilterCheck(CVDocument* pDoc, DEMELM* pElm, int bDraw, int bSelect, int bExport) const;
  int IsFilterCheck(DEMELM* pElm, int bDraw, int bSelect, int bExport) const;
  // The draw switch of the base kind a DM draw command (33588-33593) names.
  int GetBaseDrawFilter(UINT nID) const;
  int SetBaseDrawFilter(UINT nID, int bOn);
  // 1 while the filter is paused.
  int GetStopFilter() const;
  // The DM code records changed.
  void OnChangeDmCodeRec();
  int OnChangeDmSelector(const CString& strName);

  BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  void GetMinSize(CSize& size) const override;
  BOOL OnBeforeFloat(CRect& rectFloat, AFX_DOCK_METHOD dockMethod) override;
  BOOL AllowShowOnPaneMenu() const;

  CSize GetFloatSize() const { return m_szFloat; }
  CSize GetDlgSize() const { return m_szDlg; }

 protected:
  void PlaceDlg();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  std::unique_ptr<CVDmFilterDlg> m_pDlg;
  CSize m_szFloat{0, 0};
  CSize m_szDlg{0, 0};
};
