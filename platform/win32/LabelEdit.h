// The in-place editor of an item's label in a list view or tree: an edit control over the
// label, holding its text all selected. Enter or the loss of the focus ends it with the new
// text, Escape without; the control is told once, then the editor is gone.
#pragma once
#include <functional>
#include <string>

#include "win32/WinUser.h"

namespace svy {

// The text typed, or null when the edit was cancelled.
using LabelEditEnd = std::function<void(const std::string* text)>;
// The editor over `rc` (the control's client coordinates); null when it cannot be made.
HWND BeginLabelEdit(HWND hCtl, const RECT& rc, const std::string& text, LabelEditEnd onEnd);
// Ends the control's editor, if it has one, as Escape (cancel) or Enter would.
void EndLabelEdit(HWND hCtl, bool cancel);
// The control's editor, null when none is open.
HWND LabelEditOf(HWND hCtl);

}  // namespace svy
