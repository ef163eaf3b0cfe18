// The dialog of the 3D-view pane (template 556): it holds the 3D-view library's view frame
// over its placeholder (static 557), with the module's five 3D-view callbacks, and keeps
// its size and place through its size control.
#pragma once
#include <memory>

#include "mfc/CStatic.h"
#include "suite/CVfxDialog.h"

class CV3DViewFrame;

class GlViewDlg : public CVfxDialog {
  DECLARE_DYNAMIC(GlViewDlg)

 public:
  explicit GlViewDlg(CWnd* pParent = nullptr);
  ~GlViewDlg() override;

  // the view frame; null until the dialog opened and made it
  CV3DViewFrame* GetViewFrame() const { return m_pViewFrame.get(); }
  // The document or the binder data goes away; the active document's data changed; a
  // refresh is asked for. The view frame hears of the first and the last.
  void ResetView();
  void UpdateGraphicData();
  void UpdateView();

  BOOL OnInitDialog() override;
  // A key pressed while Escape is down is swallowed: Escape does not close the pane's dialog.
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;

  std::unique_ptr<CV3DViewFrame> m_pViewFrame;
  CStatic m_stPlace;
};
