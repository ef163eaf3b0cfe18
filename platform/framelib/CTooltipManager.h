// The class library's tool-tip manager: the texts a tip shows for a tool, a title and a
// description, kept on the tool's record for the tip window (the common controls' tip
// control, which may be absent) to show.
#pragma once
#include "framelib/CMFCToolBar.h"

class CToolTipCtrl;

// Kinds of tips.
#define AFX_TOOLTIP_TYPE_DEFAULT 0x0001
#define AFX_TOOLTIP_TYPE_TOOLBAR 0x0002
#define AFX_TOOLTIP_TYPE_TAB 0x0004

class CTooltipManager {
 public:
  // The tip of a tool: its title and its description (null: none). A record that is
  // null takes nothing.
  static void SetTooltipText(SVY_TOOLHIT* pTI, CToolTipCtrl* pToolTip, UINT nType, const CString& strText,
                             LPCTSTR lpszDescr = nullptr);
};
