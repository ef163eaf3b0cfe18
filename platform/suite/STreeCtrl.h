// The extended-control library's tree: the class library's tree, kept as its base for the
// dialogs that name it.
#pragma once
#include "mfc/CTreeCtrl.h"

class STreeCtrl : public CTreeCtrl {
  DECLARE_DYNAMIC(STreeCtrl)
 public:
  STreeCtrl() = default;
};
