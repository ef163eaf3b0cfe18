// The extraction drop-down of the parcel tool bar: its commands and their updates go to
// the bar's owner (the parcel list pane), which hands them to the list.
#pragma once
#include "framelib/CMFCPopupMenu.h"

class CExtractPopupMenu : public CMFCPopupMenu {
 public:
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
};
