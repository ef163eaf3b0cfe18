// The class library's MDI frame: a main window whose client window holds the child
// frames of the documents, one of which is active. The frame keeps the children in
// activation order and tells each when it becomes active or stops being so.
#pragma once
#include <vector>

#include "framelib/CFrameWnd.h"

class CMDIChildWnd;

class CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNAMIC(CMDIFrameWnd)

 public:
  CMDIFrameWnd();
  ~CMDIFrameWnd() override;

  // The window that holds the child frames.
  HWND m_hWndMDIClient = nullptr;

  // The active child frame; null when there is none.
  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
  // Makes a child active (the previous one is told first).
  void MDIActivate(CWnd* pWndActivate);
  // Activates the child after (or before) the active one.
  void MDINext();
  void MDIPrev();
  // The children, the active one first.
  const std::vector<CMDIChildWnd*>& GetMDIChildren() const { return m_children; }
  CFrameWnd* GetActiveFrame() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // ---- kept by the children
  void _AddChild(CMDIChildWnd* pChild);
  void _RemoveChild(CMDIChildWnd* pChild);

 protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  void RecalcLayout(BOOL bNotify = TRUE) override;
  afx_msg void OnClose();
  // The client rectangle left to the MDI client (docked bars take the rest).
  virtual void GetMDIClientRect(RECT& r);

  std::vector<CMDIChildWnd*> m_children;  // activation order, the active one first
  CMDIChildWnd* m_pActive = nullptr;

  DECLARE_MESSAGE_MAP()
};
