// The extended-control library's list: the base of the list-control library's sorting and
// dragging lists, over the class library's list view.
#pragma once
#include "mfc/CListCtrl.h"

class SMFCListCtrl : public CListCtrl {
  DECLARE_DYNAMIC(SMFCListCtrl)
 public:
  SMFCListCtrl() = default;
  // The columns of the report view.
  int GetColumnCount() const;
};
