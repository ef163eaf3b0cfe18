// The survey frame's 3D-view pane: it holds the 3D-view library's view frame, which shows
// the active document through the module's 3D-view callbacks.
#pragma once
#include <memory>

#include "framelib/CVBasePane.h"

class CV3DViewFrame;

class CVSvy3DViewBar : public CVBasePane {
  DECLARE_DYNAMIC(CVSvy3DViewBar)

 public:
  CVSvy3DViewBar();
  ~CVSvy3DViewBar() override;

  // The pane and its view, which takes the callbacks Setsw, Getsw, DrawEx, GetPng and AnyPtr.
  int CreateBar(CWnd* pFrame);
  BOOL Create(CWnd* pFrame) { return CreateBar(pFrame) != 0; }
  // the view frame; null before the pane made it
  CV3DViewFrame* GetViewFrame() const { return m_pView.get(); }
  // The document or the binder data goes away.
  void ResetView();
  // The active document's drawing changed.
  void UpdateView();

 private:
  std::unique_ptr<CV3DViewFrame> m_pView;
};
