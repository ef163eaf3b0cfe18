// The classic survey settings bar of the main frame: the number/name mode and the
// part-zoom switch as buttons, as earlier versions of the system showed them.
#pragma once
#include "framelib/CVClassicToolBar.h"

class CVSvyClassicBar : public CVClassicToolBar {
  DECLARE_SERIAL(CVSvyClassicBar)

 public:
  CVSvyClassicBar() = default;
  ~CVSvyClassicBar() override = default;

  // Makes the bar (id 4114, resource 4362); 0 on failure.
  BOOL Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders);

  // The number/name button's image: 0 number entry, 1 name entry, 2 both.
  void SetNoNameImage(int nImage);
  int GetNoNameImage() const { return m_nNoNameImage; }
  // Stores the part-zoom switch and redraws its button when the value changed.
  void SetPartZoomOnOffImage(int bOn);
  int GetPartZoomOnOff() const { return m_bPartZoom; }
  // How often the part-zoom button was redrawn.
  int GetPartZoomRedrawCount() const { return m_nPartZoomRedraw; }

 private:
  int m_nNoNameImage = 2;
  int m_bPartZoom = 0;
  int m_nPartZoomRedraw = 0;
};
