#include "suite/VMenuBarCtrl.h"

#include "win32/Module.h"

namespace svy {

MenuBarCtrlState& MenuBarCtrl() {
  static MenuBarCtrlState s;
  return s;
}

}  // namespace svy

namespace {

int VMenuBarCtrl_FileSetting(void* p) {
  svy::MenuBarCtrl().fileSettingArgs.push_back(p);
  return svy::MenuBarCtrl().fileSettingAnswer;
}

const bool s_reg =
    svy::RegisterNamedLibrary(VMENUBARCTRL_LIBRARY, {{VMENUBARCTRL_FILESETTING, &VMenuBarCtrl_FileSetting}});

}  // namespace
