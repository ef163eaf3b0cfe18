// The menu-bar control library, reached by name: "VMenuBarCtrl_FileSetting" runs the
// settings of the menu-bar files for the caller's object. Its answer and the objects it
// was handed are kept for tests.
#pragma once
#include <vector>

#define VMENUBARCTRL_LIBRARY "VMenuBarCtrl.dll"
#define VMENUBARCTRL_FILESETTING "VMenuBarCtrl_FileSetting"

namespace svy {

struct MenuBarCtrlState {
  int fileSettingAnswer = 1;           // what the entry answers
  std::vector<void*> fileSettingArgs;  // each call's pointer, in order
};
MenuBarCtrlState& MenuBarCtrl();

}  // namespace svy
