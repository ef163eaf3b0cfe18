// Dialog boxes from templates, the message pump that modal loops share, and the filter
// through which the class library sees each message before it is dispatched.
#pragma once
#include <string>

#include "win32/Resources.h"
#include "win32/WinUser.h"

namespace svy {

// Creates a dialog from a template: the window (client size from the template's dialog
// units), every control, WM_SETFONT, then WM_INITDIALOG; the focus goes to the first tab
// stop when WM_INITDIALOG answers TRUE. Null when a control cannot be made (an unknown
// class) and the template lacks DS_NOFAILCREATE, or when the dialog destroys itself.
HWND CreateDialogFromTemplate(HINSTANCE hInstance, const DialogTemplate& tmpl, HWND hWndOwner, DLGPROC proc,
                              LPARAM initParam);

// Runs a modal dialog from a template made in code (a library's own small dialogs), as
// DialogBoxParam runs one of the resources; its result, or -1 when it cannot be made.
INT_PTR DialogBoxFromTemplate(HINSTANCE hInstance, const DialogTemplate& tmpl, HWND hWndOwner, DLGPROC proc,
                              LPARAM initParam);

// The template of a dialog resource of a module; null when the module has none.
const DialogTemplate* FindDialogTemplate(HINSTANCE hInstance, LPCSTR name);

// Dispatches every message waiting for this thread (sent ones, posted ones, paints and
// due timers) until none is left. Each goes first to the installed filter, then (when a
// dialog is given) to IsDialogMessage, and is translated and dispatched otherwise.
void PumpPending(HWND hDialog = nullptr);
// The filter that sees each message first (the class library's PreTranslateMessage);
// answering true means it was handled.
using MessageFilter = bool (*)(MSG* msg);
void SetMessageFilter(MessageFilter filter);
MessageFilter GetMessageFilter();

// The modal state of a dialog: ended by EndDialog, with its result.
bool DialogEnded(HWND hDlg);
INT_PTR DialogResult(HWND hDlg);
void SetDialogModal(HWND hDlg, bool modal);

// The drawing layer makes the font of a dialog template (face, size in points); without
// it dialogs have no font handle.
using DialogFontProvider = HFONT (*)(const std::string& faceName, int pointSize);
void SetDialogFontProvider(DialogFontProvider provider);

// Sets the focus the way the dialog manager does: an edit's text is selected.
void DialogSetFocus(HWND hCtl);

}  // namespace svy
