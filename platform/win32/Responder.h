// The user's hand. Every modal dialog, message box, popup menu, colour or file dialog is
// put before the responder that the host or a test installs, with its full content; the
// responder answers as a user would. With none installed a message box takes its
// default button, a popup menu is dismissed and a dialog is cancelled. Everything shown
// is recorded, texts as CP932 bytes.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "win32/Controls.h"
#include "win32/WinUser.h"

namespace svy {

// What the user sees of one control.
struct UiControl {
  HWND hwnd = nullptr;
  int id = 0;
  std::string className;
  ControlKind kind = ControlKind::Other;
  std::string text;
  DWORD style = 0;
  bool visible = false;
  bool enabled = false;
  bool focused = false;
  int check = 0;                               // buttons: BST_*
  std::vector<std::string> items;              // combo and list boxes
  int curSel = -1;                             // combo and single-selection list boxes
  std::vector<std::vector<std::string>> rows;  // list views, grids: each row's cells
  std::string state;                           // what else a control shows (a grid's focus and selection)
  // the state of the other controls, a line each: a tree's shown items with their
  // expansion and state images, tabs, panes, tool-bar buttons, positions, dates
  std::vector<std::string> lines;
};

struct UiDialog {
  HWND hwnd = nullptr;
  UINT templateId = 0;
  std::string caption;
  std::vector<UiControl> controls;  // the dialog's own children, in tab order
  const UiControl* Find(int id) const;
};

struct UiMessageBox {
  HWND owner = nullptr;
  std::string text;
  std::string caption;
  UINT type = 0;             // the MB_* flags as given
  std::vector<int> buttons;  // IDOK, IDCANCEL, ... in the order shown
  int defaultButton = IDOK;
  UINT Icon() const { return type & MB_ICONMASK; }
};

struct UiMenuItem {
  UINT id = 0;
  std::string text;
  bool separator = false;
  bool checked = false;
  bool grayed = false;
  std::vector<UiMenuItem> children;  // a popup's items
};

struct UiPopupMenu {
  HWND owner = nullptr;
  POINT at{};
  UINT flags = 0;  // the TPM_* flags as given
  std::vector<UiMenuItem> items;
};

struct UiColorDialog {
  HWND owner = nullptr;
  COLORREF color = 0;  // in: the colour shown; out: the colour chosen
  UINT flags = 0;      // the CC_* flags as given
};

struct UiFileDialog {
  HWND owner = nullptr;
  bool open = true;  // false: a save dialog
  std::string title;
  std::string folder;
  std::string fileName;  // in: the name proposed; out: the name chosen (a module path)
  std::string filter;
  UINT flags = 0;
};

// Message box buttons as a Japanese Windows labels them.
std::vector<int> MessageBoxButtons(UINT type);
const char* MessageBoxButtonText(int id);
int MessageBoxDefaultButton(UINT type);

// The user's hand on one modal dialog (or any other window the user works in). Each action is done as the user would do
// it (clicks, keystrokes, choices, with the notifications they give) and the queue is pumped after it; an action on a
// control that is missing, hidden or disabled is refused and returns false.
class UserHand {
 public:
  UserHand(HWND dialog, std::function<void()> pump);
  HWND Dialog() const { return dialog_; }
  bool IsOpen() const;
  UiDialog Look() const;

  bool SetText(int id, const std::string& text);  // select all, type the text
  bool Type(int id, const std::string& text);     // type at the caret
  bool Click(int id);
  bool Check(int id, bool checked);  // clicks a check box (or radio button) only when needed
  bool Select(int id, int index);    // a combo box's choice, a list box's click
  bool Select(int id, const std::string& itemText);
  bool DoubleClick(int id, int index);
  // A list view's cell clicked (keys MK_CONTROL, MK_SHIFT), a column's header, a tab, a
  // tree item by its path ("a/b").
  bool ClickCell(int id, int row, int col, UINT keys, ListClick how);
  bool ClickHeader(int id, int col);
  bool ClickTab(int id, int index);
  bool ClickTreeItem(int id, const std::string& path, TreeSpot spot, ListClick how);
  bool Spin(int id, bool up, int times);
  bool Slide(int id, int pos);
  bool Scroll(int id, UINT code, int pos);
  bool SetDate(int id, const SYSTEMTIME& when, bool keepTime = false);
  bool ClickToolBar(int id, UINT command);
  // The mouse rests on a control (0: the window itself) at a point of its client area.
  bool Hover(int id, const POINT* at = nullptr);
  // The right button pressed and released over a control (0: the window itself) at a point
  // of its client area (its centre when none is given); the window system then sends
  // WM_CONTEXTMENU.
  bool RightClick(int id, const POINT* at = nullptr);
  // A key pressed and released with the focus where it is, through the message loop.
  bool Key(int vk, bool shift = false, bool ctrl = false);
  bool Focus(int id);
  bool Close();  // the close box of the dialog
  // The dialog's sizing frame dragged to this window size, bounded as WM_GETMINMAXINFO
  // answers; refused for a window without a sizing frame.
  bool Resize(int width, int height);
  void Wait(DWORD hostMilliseconds);  // time passes on the host's clock
  // Keeps pumping (waiting for other threads' messages) until the condition holds or the
  // real time runs out; false on a timeout.
  bool WaitUntil(const std::function<bool()>& done, DWORD realMilliseconds);
  void Pump() const;

 private:
  HWND Control(int id) const;
  HWND dialog_;
  std::function<void()> pump_;
};

class Responder {
 public:
  virtual ~Responder() = default;
  // A modal dialog waits for the user: act through the hand. Return false when there is
  // nothing (more) to do: the dialog is then cancelled as with Esc.
  virtual bool OnDialog(const UiDialog& dialog, UserHand& hand);
  // The button the user presses; 0 (or a button the box lacks) presses the default.
  virtual int OnMessageBox(const UiMessageBox& box);
  // The command chosen; 0 dismisses the menu.
  virtual UINT OnPopupMenu(const UiPopupMenu& menu);
  // true: OK with dialog.color (or dialog.fileName) as chosen.
  virtual bool OnColorDialog(UiColorDialog& dialog);
  virtual bool OnFileDialog(UiFileDialog& dialog);
};

void SetResponder(Responder* responder);
Responder* GetResponder();
// Installs a responder for a scope and puts the previous one back after it.
class ResponderScope {
 public:
  explicit ResponderScope(Responder* r) : previous_(GetResponder()) { SetResponder(r); }
  ~ResponderScope() { SetResponder(previous_); }
  ResponderScope(const ResponderScope&) = delete;
  ResponderScope& operator=(const ResponderScope&) = delete;

 private:
  Responder* previous_;
};

// The record of what was shown.
struct UiShown {
  enum Kind { MessageBox, Dialog, PopupMenu, ColorDialog, FileDialog, Help } kind = MessageBox;
  std::string caption;
  std::string text;                  // a message box's text; a help popup's text
  UINT type = 0;                     // a message box's MB_* flags; a dialog's template id; a menu's TPM_*;
                                     // the control id of a help popup
  std::vector<std::string> buttons;  // a message box's button texts; a menu's item texts
  UiDialog dialog;                   // a dialog as first shown
  std::vector<UiMenuItem> menu;      // a popup menu's items with their sub-menus and marks
  int result = 0;                    // the button, command or dialog result
};
std::vector<UiShown> ShownLog();
void ClearShownLog();

// The user's turns of a modal dialog until it ends (by default: when EndDialog was called
// or the window is gone): the responder acts, the queue is pumped; a responder with
// nothing more to do cancels it. Used by the modal loops.
void RunModalTurns(HWND dialog, const std::function<void()>& pump, const std::function<bool()>& ended = {});
// Records the end of a dialog shown by RunModalTurns.
void RecordDialogResult(HWND dialog, int result);

// Message boxes, popup menus and the common dialogs go through these.
int ShowMessageBox(HWND owner, const char* text, const char* caption, UINT type);
UINT ShowPopupMenu(const UiPopupMenu& menu);
bool ShowColorDialog(UiColorDialog& dialog);
bool ShowFileDialog(UiFileDialog& dialog);
// A context-help popup over a control of a window (the text a dialog keeps for it); only
// recorded, the user reads it and goes on.
void ShowHelpText(HWND owner, int ctrlId, const std::string& text);

// What the user sees of a menu now (its sub-menus in the items' children).
std::vector<UiMenuItem> LookAtMenu(HMENU hMenu);
// A library's own control class tells what the user sees of it (its cells, its state).
using ControlLook = void (*)(HWND hCtl, UiControl& control);
void SetControlLook(const char* className, ControlLook look);
// What the user sees of a window's children now.
UiControl LookAtControl(HWND hCtl);
UiDialog LookAtDialog(HWND hDlg);

}  // namespace svy
