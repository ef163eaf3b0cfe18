// The user's hand on a grid control: clicks on cells, editing a cell in place and choosing
// from a cell's drop-down list, done as the user does them (the cell is scrolled into view,
// the cursor moved onto it, the mouse and keys sent). False when the grid is missing, hidden
// or disabled, or the cell cannot be clicked, edited or chosen.
#pragma once
#include <string>

#include "win32/Controls.h"
#include "win32/WinUser.h"

namespace svy {

// keys: MK_CONTROL, MK_SHIFT.
bool UserClickGridCell(HWND hGrid, int row, int col, UINT keys, ListClick how);
// Opens the cell's editor (a double click), replaces its text and ends it with the key
// (VK_RETURN, VK_TAB, VK_ESCAPE; 0 leaves the editor open).
bool UserEditGridCell(HWND hGrid, int row, int col, const std::string& text, UINT key);
// Opens the cell's drop-down list and clicks its item.
bool UserChooseGridItem(HWND hGrid, int row, int col, int index);

}  // namespace svy
