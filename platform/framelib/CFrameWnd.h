// The class library's frame window: a window with a view (made from the creation
// context), the active view, and the closing of its documents.
#pragma once
#include "framelib/CView.h"
#include "mfc/CWnd.h"

class CBasePane;
class CDockingManager;
class CDocument;
class CMFCPopupMenu;

// Frame styles.
#define FWS_ADDTOTITLE 0x00008000L

class CFrameWnd : public CWnd {
  DECLARE_DYNCREATE(CFrameWnd)

 public:
  CFrameWnd();
  ~CFrameWnd() override;

  // Creates the frame window (title from the template's resource when it has one) and
  // its view; FALSE when either cannot be made.
  virtual BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                         CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);
  BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd = nullptr, UINT nID = 0, void* pContext = nullptr) override;

  CView* GetActiveView() const { return m_pViewActive; }
  virtual void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
  virtual CDocument* GetActiveDocument();
  // The frame whose view is active: this one (an MDI frame: its active child).
  virtual CFrameWnd* GetActiveFrame() { return this; }
  // Sends the views their first update, makes the first view active and shows the frame.
  virtual void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
  virtual void ActivateFrame(int nCmdShow = -1);
  virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
  // Makes the view of the creation context in this frame.
  CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);
  // The manager of the frame's docked, tabbed and floating panes (none for a plain frame).
  virtual CDockingManager* GetDockingManager() { return nullptr; }
  // Docks a bar on the side of a dock bar id in a new row; with id 0, back where it was.
  void DockControlBar(CBasePane* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
  // Asked before a popup menu of the frame's bars shows; it may change its items, and
  // FALSE keeps it from showing.
  virtual BOOL OnShowPopupMenu(CMFCPopupMenu*) { return TRUE; }
  // Routes a command to the active view, then to this frame, then to the application.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // Menu items of commands that nobody handles are greyed when a popup opens.
  BOOL m_bAutoMenuEnable = TRUE;

 protected:
  virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
  afx_msg int OnCreate(LPCREATESTRUCT lpcs);
  afx_msg void OnClose();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  // Asks the command routing for the state of each item of a popup that opens.
  afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  void PostNcDestroy() override;  // the frame deletes itself with its window
  // Lays the view over the client area.
  virtual void RecalcLayout(BOOL bNotify = TRUE);

  CView* m_pViewActive = nullptr;
  UINT m_nIDHelp = 0;

  DECLARE_MESSAGE_MAP()
};
