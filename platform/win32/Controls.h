// The window procedures of the built-in control classes, and what a user's hand does to
// each control: the same state changes and notifications that Windows gives for a real
// click, keystroke or choice.
#pragma once
#include <string>
#include <vector>

#include "win32/WinUser.h"

namespace svy {

LRESULT StaticWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ButtonWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT EditWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ComboBoxWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListBoxWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ListViewWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT HeaderWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TreeViewWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TabControlWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT UpDownWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ToolTipWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT StatusBarWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ToolBarWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT TrackBarWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT ScrollBarWndProc(HWND, UINT, WPARAM, LPARAM);
LRESULT DateTimeWndProc(HWND, UINT, WPARAM, LPARAM);

// The kind of a control, from its class and style.
enum class ControlKind {
  Other,
  Static,
  PushButton,
  CheckBox,
  RadioButton,
  GroupBox,
  Edit,
  ComboBox,
  ListBox,
  ListView,
  TreeView,
  Tab,
  UpDown,
  ToolTip,
  StatusBar,
  ToolBar,
  TrackBar,
  ScrollBar,
  DateTime
};
ControlKind KindOf(HWND hCtl);

// A click of the left button on a button (push, check, radio): refused on a hidden or
// disabled one. A check box or radio button that is not automatic changes nothing
// itself; the owner reacts to BN_CLICKED.
bool UserClickButton(HWND hCtl);
// A click of the left button on a static control that reports clicks (SS_NOTIFY): the
// cursor moves to its middle, the press and release go to it; refused on any other.
bool UserClickStatic(HWND hCtl);
// The user puts the focus in an edit (or the edit of a combo box), selects all its text
// and types the new one character by character: each character is a WM_CHAR posted to
// the edit, so the message loop's filters see it and EN_UPDATE/EN_CHANGE, the text
// limit, ES_NUMBER and the case styles act as they would. Pump the queue afterwards.
bool UserReplaceText(HWND hCtl, const std::string& text);
// Types characters at the caret (without selecting all first).
bool UserTypeText(HWND hCtl, const std::string& text);
// The user picks an item from a combo box's list (drop-down, choice, close-up).
bool UserSelectComboItem(HWND hCtl, int index);
// The user clicks (or double-clicks) an item of a list box.
bool UserClickListItem(HWND hCtl, int index, bool doubleClick);
// The user clicks a cell of a list view (row, column; keys MK_CONTROL and MK_SHIFT held),
// once, twice or with the right button: the cursor moves to the cell first, the row is
// scrolled into view.
enum class ListClick { Single, Double, Right };
bool UserClickListViewItem(HWND hCtl, int row, int col, UINT keys, ListClick how);
// The user clicks a column's header of a list view in report view (on its header
// window; refused while the header is hidden or its items are no buttons).
bool UserClickListHeader(HWND hCtl, int col);
// The user clicks an item of a header control.
bool UserClickHeaderItem(HWND hHeader, int item);
// The columns of a header that show a sort arrow, a line each ("column 2 "名称" sorted up").
std::vector<std::string> HeaderItemLines(HWND hHeader);
// A list view's texts, row by row (asking the owner for callback texts), and its columns.
std::vector<std::vector<std::string>> ListViewRows(HWND hCtl);
std::vector<std::string> ListViewColumns(HWND hCtl);
// The user clicks a tree item found by its path (texts from the root joined by "/") on
// its label, button or state icon; the cursor moves there first.
enum class TreeSpot { Label, Button, StateIcon };
bool UserClickTreeItem(HWND hCtl, const std::string& path, TreeSpot spot, ListClick how);
// The user clicks a tab (the cursor moves to it first).
bool UserClickTab(HWND hCtl, int index);
// The user presses an up-down control's up or down arrow, `times` times.
bool UserSpin(HWND hCtl, bool up, int times);
// The user rests the mouse on a window at a point of its client area (its centre when
// null): the cursor moves there and WM_MOUSEMOVE enters the input queue, so that the
// message loop's filters and the tool tips see it. Pump the queue afterwards.
bool UserHover(HWND hWnd, const POINT* at);
// The text of the tool tip shown now, empty when none is.
std::string ShownToolTip();
// The user clicks a tool-bar button by its command: refused when it is hidden or
// disabled; the cursor moves to the button first.
bool UserClickToolBarButton(HWND hCtl, UINT command);
struct ToolBarButtonState {
  UINT command;
  bool enabled, checked, visible;
};
std::vector<ToolBarButtonState> ToolBarButtons(HWND hCtl);
// A status bar's part texts (the one text in simple mode).
std::vector<std::string> StatusBarTexts(HWND hCtl);
// The user drags a trackbar's thumb to a position, one position at a time.
bool UserSlide(HWND hCtl, int pos);
// The user presses a scroll bar's arrow or page area (SB_LINEUP ... SB_BOTTOM) or drags
// its thumb to a position (SB_THUMBTRACK, SB_THUMBPOSITION).
bool UserScroll(HWND hCtl, UINT code, int pos);
// The user picks a date and time in a date-time picker (from its calendar unless it is
// an up-down or time picker); refused outside its range. With keepTime only the day
// changes.
bool UserSetDateTime(HWND hCtl, const SYSTEMTIME& when, bool keepTime = false);
// What the user sees of a tree, tab, status bar, tool bar, trackbar, scroll bar, up-down
// control or date-time picker, a line each (empty for other controls).
std::vector<std::string> ControlStateLines(HWND hCtl);
// Every item's text of a list box or combo box.
std::vector<std::string> ControlItems(HWND hCtl);

// Windows' case-insensitive text order for sorted lists and string searches.
int ListCompare(const std::string& a, const std::string& b);
// The index of the first item whose text starts with (prefix) or equals (exact) s,
// searching after `after` and wrapping around; -1 when none.
int FindItem(const std::vector<std::string>& items, int after, const char* s, bool exact);
// An item of a list box or combo box as the box hands it out: its text with the nul
// where the box keeps strings, else its item data; the length handed out.
LRESULT CopyItem(const std::string& text, ULONG_PTR data, bool hasStrings, LPARAM lp);
LRESULT ItemLength(const std::string& text, bool hasStrings);

}  // namespace svy
