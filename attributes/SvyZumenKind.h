// The drawing kind of a survey CAD document: where its files lie.
#pragma once
#include "mfc/CString.h"

class SvyZumenKind {
 public:
  // The folder of drawing-kind files for a mode (0 system, 1 system with the second
  // switch, 2 the drawing-kind path, 3 the binder), made when missing; "" for any
  // other mode. Modes 0, 1 and 3 end with a backslash.
  static CString MakeFolderName(int mode);
};
