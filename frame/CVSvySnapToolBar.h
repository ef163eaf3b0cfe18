// The survey pick and snap bar ("ピック"): the frame library's snap bar over this
// module's tool-bar resource 4360, whose last button, "...", drops down the pick options.
#pragma once
#include "framelib/CVSnapToolBar.h"

class CVSvySnapToolBar : public CVSnapToolBar {
  DECLARE_SERIAL(CVSvySnapToolBar)

 public:
  CVSvySnapToolBar() = default;
  ~CVSvySnapToolBar() override = default;

  // State section "SvySnapToolBar" (frame/SvyBarState.h).
  BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  void OnReset() override;
};
