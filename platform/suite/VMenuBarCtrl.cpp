/*
 * Makes the menu file editor callable by library and entry name: a static initialiser registers
 * the entry, and each call is recorded before a preset answer or the dialog decides the result.
 */
#include "suite/VMenuBarCtrl.h"

#include "suite/VMenuBarFileDlg.h"
#include "win32/Module.h"

namespace svy {

MenuBarCtrlState& MenuBarCtrl() {
  // Built on first use, so it is ready whatever the order of static initialisation.
  static MenuBarCtrlState s;
  return s;
}

}  // namespace svy

namespace {

int VMenuBarCtrl_FileSetting(void* p) {
  svy::MenuBarCtrl().fileSettingArgs.push_back(p);
  // An answer of 0 or more is given even for a null pointer, as this test comes first.
  if (svy::MenuBarCtrl().fileSettingAnswer >= 0) return svy::MenuBarCtrl().fileSettingAnswer;
  if (!p) return 0;
  VMenuBarFileDlg dlg((LPCTSTR)p, AfxGetMainWnd());
  return dlg.Run();
}

const bool s_reg =
    svy::RegisterNamedLibrary(VMENUBARCTRL_LIBRARY, {{VMENUBARCTRL_FILESETTING, &VMenuBarCtrl_FileSetting}});

}  // namespace
