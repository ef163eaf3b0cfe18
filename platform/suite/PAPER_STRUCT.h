// A paper of the paper-definition library: its name, its size in millimetres and the
// library's own 32-bit value (orientation and kind, which only the library reads).
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

struct PAPER_STRUCT {
  CString PaperName;
  double Width = 0.0;
  double Height = 0.0;
  DWORD Value = 0;
};
