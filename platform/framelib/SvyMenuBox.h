// The menu-box library's two dialogs of the CAD palette's tool windows: choosing commands
// to add to a group, and a group's name and picture.
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CWnd;

// The message the command dialog sends its parent for each command chosen.
inline constexpr UINT WM_SVYMENUBOX_CMDSELECT = 0x840C;

// Lists the commands of the host's command manager (kind 4) of a category (their group
// name is the category's number; all commands when none has it). Each command the user
// adds is written to *pdwCmd and WM_SVYMENUBOX_CMDSELECT is sent to the parent, while the
// dialog stays open. The dialog lies at the rectangle (screen). Answers IDCANCEL when
// closed.
int SvyMenuBox_CmdSelectDlg(CWnd* pParent, LPCRECT lpRect, DWORD* pdwCmd, DWORD dwCategory);
// Edits a group's name and picture file name; non-zero when the user confirmed a change.
int SvyMenuBox_GrupDlg(CWnd* pParent, LPCRECT lpRect, CString& strName, CString& strBitmap);
