// The scroll bar control, as far as the scroll messages' handlers hand it on.
#pragma once
#include "mfc/CWnd.h"

class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
 public:
  CScrollBar() = default;
};
