// The host's commands behind the menu-box dialog library: 33274 (one value kept by
// SetMenuBoxParam) and 33276 (a command list kept by SetMenuBoxParamMulti) pop the kept
// items up as a menu under the rectangle the library was given; the command chosen runs
// as the launchers run theirs.
#pragma once
#include "mfc/CWnd.h"

namespace svyhost {

constexpr UINT kCmdMenuBoxValue = 33274;
constexpr UINT kCmdMenuBoxList = 33276;

// The pop-up for one of the two commands; FALSE for any other command (nothing done).
// The chosen command, 0 when the menu was dismissed or there was nothing to show.
BOOL PopUpMenuBox(CWnd* pOwner, UINT nCmd, UINT* pChosen = nullptr);

}  // namespace svyhost
