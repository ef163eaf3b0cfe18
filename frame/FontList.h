// The names of the font families that can draw the drawings' Japanese texts: TrueType
// families of the Shift-JIS character set, in the reverse order of the system's
// enumeration. Filled once when constructed; the view dialog of the display filter pane
// fills its font choice from it.
#pragma once
#include "mfc/CStringList.h"

class FontList {
 public:
  FontList();
  virtual ~FontList() = default;

  CStringList m_FontList{10};
};
