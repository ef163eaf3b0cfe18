// The class library's tool-tip manager: the texts a tip shows for a tool, a title and a
// description. SetTooltipText keeps them for the tool of a hit test's record (its window
// and id) and makes the record ask its window for the text (TTN_NEEDTEXT), which the
// class library's bars answer from here; the thread's tip control shows the title.
#pragma once
#include "mfc/CString.h"
#include "win32/CommCtrl.h"

class CToolTipCtrl;

// Kinds of tips.
#define AFX_TOOLTIP_TYPE_DEFAULT 0x0001
#define AFX_TOOLTIP_TYPE_TOOLBAR 0x0002
#define AFX_TOOLTIP_TYPE_TAB 0x0004

class CTooltipManager {
 public:
  // The tip of the record's tool: its title and its description (null: none). A null
  // record takes nothing.
  static void SetTooltipText(TOOLINFO* pTI, CToolTipCtrl* pToolTip, UINT nType, const CString& strText,
                             LPCTSTR lpszDescr = nullptr);
  // What was last set for a tool; FALSE when nothing was.
  static BOOL GetTooltipText(HWND hWnd, UINT_PTR uId, CString& strText, CString& strDescr);
  // Forgets the tools of a window that goes.
  static void RemoveTools(HWND hWnd);
};
