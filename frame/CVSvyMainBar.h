// The survey main bar ("標準"): new, open, import and export, undo and redo and the
// drawing commands. The frame makes one for part documents (resource 4354) and one for
// CAD documents (4355, for-CAD flag 1) and shows the one of the active document's kind.
// Each reset labels the file and undo buttons and puts the drop-downs in place.
#pragma once
#include "framelib/CVStdToolBar.h"

class CVSvyMainBar : public CVStdToolBar {
  DECLARE_SERIAL(CVSvyMainBar)

 public:
  CVSvyMainBar() = default;
  ~CVSvyMainBar() override = default;

  int IsForCad() const { return m_bForCad; }
  void SetForCad(int bForCad) { m_bForCad = bForCad; }

  // State section "VSvyMainBar" (frame/SvyBarState.h).
  BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void OnReset() override;
  // Only the main bar of the active document's kind is offered in customisation lists.
  BOOL AllowShowOnList() const override;

 private:
  int m_bForCad = 0;
};
