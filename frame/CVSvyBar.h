// The survey settings bar of the main frame: the buttons of the survey modes. The
// frame and the binder data set the images of its state buttons.
#pragma once
#include "framelib/CVStdToolBar.h"

class CVSvyBar : public CVStdToolBar {
  DECLARE_SERIAL(CVSvyBar)

 public:
  CVSvyBar() = default;
  ~CVSvyBar() override = default;
  BOOL IsCustomizable() const override { return FALSE; }
  BOOL IsDuplicatable() const override { return TRUE; }

  // The number/name button's image: 0 number entry, 1 name entry, 2 both.
  void SetNoNameImage(int nImage);
  int GetNoNameImage() const { return m_nNoNameImage; }

 private:
  int m_nNoNameImage = 2;
};
