// The class library's MDI child frame: the frame of one view of a document inside
// the main MDI frame.
#pragma once
#include "framelib/CFrameWnd.h"

class CMDIFrameWnd;

class CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)

 public:
  CMDIChildWnd();
  ~CMDIChildWnd() override;

  // Made as a child of the main MDI frame's client (the application's main window when
  // pParentWnd is null).
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
  CMDIFrameWnd* GetMDIFrame() const { return m_pMDIFrame; }
  void MDIActivate();
  void MDIDestroy() { DestroyWindow(); }
  void ActivateFrame(int nCmdShow = -1) override;
  // Told by the MDI frame when this child becomes active or stops being so.
  virtual void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
  BOOL IsActiveChild() const { return m_bActive; }

 protected:
  afx_msg void OnDestroy();

  CMDIFrameWnd* m_pMDIFrame = nullptr;
  BOOL m_bActive = FALSE;

  DECLARE_MESSAGE_MAP()
};
