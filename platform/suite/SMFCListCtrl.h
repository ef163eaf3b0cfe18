// The extended-control library's list: the base of the list-control library's sorting and
// dragging lists, over the class library's extended list.
#pragma once
#include "mfc/CMFCListCtrl.h"

class SMFCListCtrl : public CMFCListCtrl {
  DECLARE_DYNAMIC(SMFCListCtrl)
 public:
  SMFCListCtrl() = default;
  // The columns of the report view.
  int GetColumnCount() const;
};
