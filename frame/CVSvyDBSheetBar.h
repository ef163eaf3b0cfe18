// The DB-sheet bar ("ＤＢシート"): the coordinate, field-book and parcel-attribute
// database sheets and the parcel list, from this module's tool-bar resource 4361; a reset
// labels its four buttons with their texts beside the images.
#pragma once
#include "framelib/CVStdToolBar.h"

class CVSvyDBSheetBar : public CVStdToolBar {
  DECLARE_SERIAL(CVSvyDBSheetBar)

 public:
  CVSvyDBSheetBar() = default;
  ~CVSvyDBSheetBar() override = default;

  // State section "VSvyDBSheetBar" (frame/SvyBarState.h).
  BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  void OnReset() override;
  BOOL IsCustomizable() const override { return FALSE; }
  BOOL IsDuplicatable() const override { return TRUE; }
};
