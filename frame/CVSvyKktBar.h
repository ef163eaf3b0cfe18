// The parcel list pane "画地一覧": the parcel tool bar at the top, the parcel list in the
// middle and an empty status bar at the bottom. The pane routes the bar's commands to the
// list, picks parcels from the screen (6255) and selects the parts a query put on a
// document's board (the frame library's VMSG_DOCBOARDUPDATE).
#pragma once
#include "framelib/CVBasePane.h"
#include "partdb/PartDbDef.h"

class CCmdUI;
class CStatusBar;
class CVSvyKktListCtrl;
class CVSvyKktToolBar;
class TrelkSysData;

class CVSvyKktBar : public CVBasePane {
 public:
  static constexpr UINT kPaneID = 4096;
  static constexpr UINT kListID = 100;
  static constexpr UINT ID_PICK = 6255;        // "画面から選択"
  static constexpr UINT ID_HOST_PICK = 33260;  // the host's own pick, posted to the main window

  CVSvyKktBar();
  ~CVSvyKktBar() override;

  using CVBasePane::Create;
  // The pane in the frame with its three children; FALSE when any of them cannot be made.
  BOOL Create(CWnd* pFrame);
  // Part-database events and the binder's part system data (null: none) go to the list.
  void OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long record, PARTDB_BLKTYPE block,
                     unsigned short n);
  void SetPartSysData(TrelkSysData* pData);
  TrelkSysData* GetPartSysData() const { return m_pPartSysData; }
  // The list has the first say on every command and its update.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // A wheel turned with the cursor outside the pane scrolls the active view.
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // The bar across the top (as many rows as its width needs), the status bar across the
  // bottom, the list between them.
  void LayoutChildren();

  CVSvyKktToolBar* GetToolBar() const { return m_pToolBar; }
  CStatusBar* GetStatusBar() const { return m_pStatusBar; }
  CVSvyKktListCtrl* GetListCtrl() const { return m_pListCtrl; }

 protected:
  // the binder data last given (the list has it too)
  TrelkSysData* m_pPartSysData = nullptr;
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnPaint();
  afx_msg void OnSvykktbarKkPick();
  afx_msg void OnUpdateSvykktbarKkPick(CCmdUI* pCmdUI);
  afx_msg LRESULT OnVmsgDocBoardUpdate(WPARAM wParam, LPARAM lParam);

  CVSvyKktToolBar* m_pToolBar = nullptr;
  CStatusBar* m_pStatusBar = nullptr;
  CVSvyKktListCtrl* m_pListCtrl = nullptr;

  DECLARE_MESSAGE_MAP()
};
