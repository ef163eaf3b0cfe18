// The class library's visual manager: the colours the bars paint with. One manager is
// current at a time; GetInstance makes the default one when there is none.
#pragma once
#include "gdi/WinGdi.h"
#include "mfc/CObject.h"

class CMFCVisualManager : public CObject {
  DECLARE_DYNCREATE(CMFCVisualManager)

 public:
  CMFCVisualManager();
  ~CMFCVisualManager() override;

  static CMFCVisualManager* GetInstance();
  // Makes a manager of a class current (null: the default); FALSE for a class that is
  // not a manager.
  static BOOL SetDefaultManager(CRuntimeClass* pRTI);
  // The face of bars, the fill of a hovered or checked button and its border.
  virtual COLORREF GetToolbarFaceColor() const { return GetSysColor(COLOR_BTNFACE); }
  virtual COLORREF GetHighlightColor() const { return RGB(232, 240, 252); }
  virtual COLORREF GetCheckedColor() const { return RGB(224, 232, 246); }
  virtual COLORREF GetButtonBorderColor() const { return RGB(51, 94, 168); }

 protected:
  static CMFCVisualManager* s_pInstance;
};
