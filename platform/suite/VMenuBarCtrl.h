// The menu-bar control library, reached by name: "VMenuBarCtrl_FileSetting" runs the
// editor of the menu condition file whose module path it is handed (VMenuBarFileDlg)
// and answers 1 when the user saved it, else 0. What it was handed is kept for tests,
// which may set an answer of their own instead of the editor.
#pragma once
#include <vector>

#define VMENUBARCTRL_LIBRARY "VMenuBarCtrl.dll"
#define VMENUBARCTRL_FILESETTING "VMenuBarCtrl_FileSetting"

namespace svy {

struct MenuBarCtrlState {
  int fileSettingAnswer = -1;          // what the entry answers; -1: the editor runs
  std::vector<void*> fileSettingArgs;  // each call's pointer, in order
};
MenuBarCtrlState& MenuBarCtrl();

}  // namespace svy
