// The dialog-control library's free helpers: monitors and work areas, the system's DPI and
// fonts, list-view column widths and combo-box histories kept between runs, and the routing
// of a popup menu's command updates.
#pragma once
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "win32/WinUser.h"

class CCmdTarget;
class CComboBox;
class CListCtrl;
class CMenu;
class CWnd;

// The work area of the monitor that holds (most of) a rectangle or a window; nFlag 2 takes
// the nearest monitor when none holds it (1 the primary, 0 fails). FALSE when none is found.
BOOL VfxGetWorkArea(LPCRECT lpRect, LPRECT lpWorkArea, int nFlag = 2);
BOOL VfxGetWorkArea(HWND hWnd, LPRECT lpWorkArea, int nFlag = 2);
// Moves a rectangle (keeping its size where it fits) into the work area of its monitor;
// a rectangle larger than the work area is cut to it. FALSE when no monitor is found.
BOOL VfxClipRectToMonitorWorkArea(LPRECT lpRect);

// 96 pixels per inch is the normal DPI. The scaling factors are 1.0 unless a test sets them.
BOOL VfxIsNormalSystemDpi();
void VfxGetSystemDpiScalingFactor(double* pfX, double* pfY);
namespace svy {
void SetVfxDpiScalingForTest(double fX, double fY);
}

// The system's user-interface font and the library's dialog font; the caller deletes the
// handle (DeleteObject). Null when the font cannot be made.
HFONT VfxCreateSystemUIFont();
HFONT VfxCreateDialogFont();

// The column widths of a list view, kept in the application profile under the key (a
// section, "SvyFrame\SvyKktListCtrl"): "ColumnCount" and "Column%d" in pixels. A saved
// width that is negative or beyond kVfxMaxColumnWidth, or a count that differs from the
// list's columns, leaves the list's own widths.
constexpr int kVfxMaxColumnWidth = 4096;
BOOL VfxLoadListViewColumnProfile(CListCtrl* pList, LPCTSTR lpszKey);
BOOL VfxSaveListViewColumnProfile(CListCtrl* pList, LPCTSTR lpszKey);

// The history of a combo box: the texts, the newest first, at most kVfxMaxComboMRU.
constexpr int kVfxMaxComboMRU = 20;
void VfxSetComboBoxMRU(CComboBox* pCombo, const CStringArray& history);
void VfxGetComboBoxMRU(CComboBox* pCombo, CStringArray& history);
// Puts the combo box's text (or lpszText) at the head of its history, removing an equal text
// (bNoCase: without regard to ASCII case) further down, and keeps at most nMax entries
// (kVfxMaxComboMRU when nMax < 1). Empty texts are not kept. The combo box keeps showing the text.
void VfxUpdateComboBoxMRU(CComboBox* pCombo, BOOL bNoCase, int nMax, LPCTSTR lpszText = nullptr);

// Asks the target for the state of every command of a popup menu and its sub-menus
// (their ON_UPDATE_COMMAND_UI handlers), before the menu is tracked; a command without
// either handler keeps its state.
void VfxCmdRouteMenu(CCmdTarget* pTarget, CMenu* pMenu);
namespace svy {
// The same, with a rule for the commands that the target has no state handler for: greyed
// without a command handler when disableIfNoHandler answers TRUE, enabled when it answers FALSE.
void VfxRouteMenuUpdates(CCmdTarget* pTarget, CMenu* pMenu, BOOL (*disableIfNoHandler)(UINT nID, void* ctx), void* ctx);
}  // namespace svy
