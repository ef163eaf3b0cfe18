// The classic survey settings bar "クラシック測量設定": seven fixed large buttons with texts and
// tips of a title and a description (bar 4114, bitmap 4362, state section
// "VSvyClassicBar"). Two buttons show a mode by their image: the No/name mode (33569,
// images 0-2) and the part-zoom switch (33570, image 4 off, 5 on). The frame and the
// binder's survey database set them; every command-update pass shows them again,
// unchecked.
#pragma once
#include "frame/CSvyClassicBarBase.h"

class CVSvyClassicBar : public CSvyClassicBarBase {
  DECLARE_SERIAL(CVSvyClassicBar)

 public:
  CVSvyClassicBar() : CSvyClassicBarBase(4114, 4362, "VSvyClassicBar") {}
  ~CVSvyClassicBar() override = default;

  // The seven buttons with their base images and texts, and the bitmap in the bar's own
  // list; 0 when the bitmap cannot be loaded.
  BOOL Setup(UINT nResID) override;
  // A button's tip: its title and description from the bar's table (both empty for a
  // command outside it).
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

  // The No/name selector 0..2 (another value, or the one shown, changes nothing).
  void SetNoNameImage(int nImage);
  // The part-zoom switch: any value, 0 off; only a change shows again.
  void SetPartZoomOnOffImage(int bOn);

  // The base image, button text (also the tip's title) and tip description of a command
  // (image 0 and empty texts outside the bar's seven).
  static int GetBaseImage(UINT nID);
  static const char* GetTipTitle(UINT nID);
  static const char* GetTipDescription(UINT nID);

 private:
  void UpdateNoNameImage();
  void UpdatePartZoomOnOffImage();
  void UpdateModeImage(UINT nID, int nWanted);

  int m_nNoNameImage = 0;
  int m_bPartZoom = 0;
};
