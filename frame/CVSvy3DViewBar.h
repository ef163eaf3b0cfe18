// The survey frame's 3D-view pane "3Dビュー": it hosts GlViewDlg, whose view frame shows the
// active document through the module's 3D-view callbacks. The pane owns the dialog.
#pragma once
#include <memory>

#include "framelib/CVBasePane.h"

class CV3DViewFrame;
class GlViewDlg;

class CVSvy3DViewBar : public CVBasePane {
  DECLARE_DYNAMIC(CVSvy3DViewBar)

 public:
  CVSvy3DViewBar();
  ~CVSvy3DViewBar() override;

  // Makes the pane (id 4126) and, with its window, the dialog and its view; 0 on failure.
  int CreateBar(CWnd* pFrame);
  BOOL Create(CWnd* pFrame) { return CreateBar(pFrame) != 0; }
  // the dialog's view frame; null before the pane made it
  CV3DViewFrame* GetViewFrame() const;
  GlViewDlg* GetDialog() const { return m_pDlg.get(); }
  // The document or the binder data goes away; the current document or its data changed; a
  // refresh is asked for. Nothing before the pane's window exists.
  virtual void ResetView();
  virtual void UpdateGraphicData();
  virtual void UpdateView();

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnDestroy();

  RECT m_rcClient{};
  std::unique_ptr<GlViewDlg> m_pDlg;

  DECLARE_MESSAGE_MAP()
};
