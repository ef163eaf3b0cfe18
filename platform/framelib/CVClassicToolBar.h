// The classic bar library's tool bar: large buttons (48 x 48 images in the bar's own
// list) with their texts under the images, as earlier versions of the system showed
// them. Its base state is the frame library bar's.
#pragma once
#include "framelib/CVBaseToolBar.h"

class CVClassicToolBar : public CVBaseToolBar {
  DECLARE_SERIAL(CVClassicToolBar)

 public:
  CVClassicToolBar();
  ~CVClassicToolBar() override;

  // The buttons and images of a resource in the bar's own list.
  BOOL Setup(UINT nResID) override;
  CSize GetButtonImageSize() const override { return CSize(48, 48); }
  CSize GetButtonImageOffsetSize() const override { return CSize(8, 8); }
  void DrawPane(CDC* pDC) override;

  // 1: every button has a raised face, as classic bars had; 0: flat faces.
  int m_bRaisedButtons = 1;
  // 1: a button's tip has a title (its text) and a description (the command's status
  // text); 0: the command's tip text only.
  int m_bTitledTips = 1;

  void GetButtonTip(int iIndex, CString& strTip, CString& strDescr) const override;
};
