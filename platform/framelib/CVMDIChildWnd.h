// The frame library's child frame of a document view: tells its document and the main
// frame when it becomes active.
#pragma once
#include "framelib/CMDIChildWnd.h"

class CVDocView;

class CVMDIChildWnd : public CMDIChildWnd {
  DECLARE_DYNCREATE(CVMDIChildWnd)

 public:
  CVMDIChildWnd();
  ~CVMDIChildWnd() override;

  // The child's drawing view (null when it shows none).
  CVDocView* GetDocView() const;
  void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) override;
};
