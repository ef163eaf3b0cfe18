// The survey settings bar "測量設定": the survey input and display modes at a glance. Three
// of its buttons show the mode in force by their image: the No/name mode (33539), the
// part-drawing display mode (33550) and the edit mode (33126). The frame's mode
// notifications set the selectors; every command-update pass shows them again, so a
// click that left a mode button checked is undone at once. The bar handles none of its
// commands itself.
#pragma once
#include "framelib/CVStdToolBar.h"

class CVSvyBar : public CVStdToolBar {
  DECLARE_SERIAL(CVSvyBar)

 public:
  // The bar keeps its images in a list of its own, so that a mode's image is found by its
  // place in the bar's bitmap strip.
  CVSvyBar();
  ~CVSvyBar() override = default;
  BOOL IsCustomizable() const override { return FALSE; }
  BOOL IsDuplicatable() const override { return TRUE; }

  // The selectors: No/name 0..2, part drawing 0..2, edit mode 0..1. A value out of range,
  // or the one already shown, changes nothing.
  void SetNoNameImage(int nImage);
  void SetPartzuImage(int nImage);
  void SetSelmodeImage(int nImage);

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  // Takes the mode items' buttons away (their images stay for the mode buttons), puts the
  // two drop-downs in place and labels the buttons.
  void OnReset() override;
  // State section "VSvyBar" (frame/SvyBarState.h).
  BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;

  // The image of a command's button before any mode is shown.
  static int GetBaseImage(UINT nID);

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void UpdateNoNameImage();
  void UpdatePartzuImage();
  void UpdateSelmodeImage();
  // Shows base image + 1 + selector on the command's button, unchecked.
  void UpdateModeImage(UINT nID, int nSelector);

  // -1: no mode shown yet
  int m_nNoNameImage = -1;
  int m_nPartzuImage = -1;
  int m_nSelmodeImage = -1;

  DECLARE_MESSAGE_MAP()
};
