// The launcher pane of the survey main frame: a dockable pane holding the launcher dialog,
// sized to it, through which the frame, the binder's survey data and the part document
// reach the launcher. Its layout state lives under the section "VSvyWinsBar".
#pragma once
#include <memory>

#include <vector>

#include "framelib/CVBasePane.h"
#include "partdb/PartDbDef.h"
#include "ole/COleVariant.h"
#include "suite/PelorinDocTable.h"
#include "win32/WinTypes.h"

class CVSvyWinsDlg;

// The group buttons of the launcher's two page groups.
#define SVYWINS_GROUP1_FIRST 701
#define SVYWINS_GROUP1_LAST 730
#define SVYWINS_GROUP2_FIRST 751
#define SVYWINS_GROUP2_LAST 780

class CVSvyWinsBar : public CVBasePane {
  DECLARE_DYNCREATE(CVSvyWinsBar)

 public:
  static constexpr UINT kPaneID = 4121;

  CVSvyWinsBar();
  ~CVSvyWinsBar() override;

  // The pane and its dialog; 1 on success, 0 (nothing left open) on failure.
  int CreateSvyWinsBar(CWnd* pParent);
  CVSvyWinsDlg* GetDlg() const { return m_pDlg; }
  CVSvyWinsDlg* GetWinsDlg() const { return m_pDlg; }
  // A dialog the pane does not own (one it made goes).
  void SetWinsDlg(CVSvyWinsDlg* pDlg);
  // The dialog's current group button (701 without a dialog).
  UINT GetCurrentID() const;

  // The binder's survey data was made: the dialog takes the binder and shows.
  void SetuptData();
  // The part document has loaded its data: the button stored for the binder again.
  void AfterLoadData();
  // A part-database event for the dialog: it acts on the blocks of types 3 and 8 only.
  void OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long record, PARTDB_BLKTYPE block,
                     unsigned short n);
  // The events passed on, in order.
  const std::vector<PARTDB_EVENT>& GetPartEvents() const { return m_events; }
  // The variant is the pane's own copy, cleared afterwards.
  void OnDocTblEvent(tagDOCTBLE_VENT_TYPE nKind, COleVariant varDocNo);
  void ChangeFrameLook();
  // Erases and draws again the marks of the selected parts.
  void DrawMarking();

  BOOL CanBeClosed() const override { return FALSE; }
  BOOL CanBeResized() const override { return FALSE; }
  BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  void GetMinSize(CSize& size) const override;
  // Offered on the frame's pane menu while a document other than a survey CAD one is active.
  int AllowShowOnPaneMenu() const;
  BOOL OnBeforeFloat(CRect& rectFloat, AFX_DOCK_METHOD dockMethod) override;

  CSize GetFloatSize() const { return m_szFloat; }
  CSize GetNeedSize() const { return m_szNeed; }

 protected:
  void PlaceDlg();

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
  DECLARE_MESSAGE_MAP()

  std::unique_ptr<CVSvyWinsDlg> m_pOwnDlg;  // the dialog the pane made
  CVSvyWinsDlg* m_pDlg = nullptr;
  std::vector<PARTDB_EVENT> m_events;
  CSize m_szFloat{0, 0};
  CSize m_szNeed{0, 0};
};
