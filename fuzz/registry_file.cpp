// The registry file's reader on arbitrary bytes: damaged lines are skipped, sizes are
// told and data copied only within the caller's buffer.
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "framelib/PaneState.h"
#include "fuzz/FuzzScratch.h"
#include "mfc/CSettingsStore.h"
#include "win32/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string folder = fuzz::ScratchFolder("svyfuzzreg", "SVY_SETTINGS_DIR");
  if (!fuzz::WriteInput(folder + "/registry.dat", data, size)) return 0;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "S", 0, KEY_READ, &key) == ERROR_SUCCESS) {
    BYTE buf[8];
    for (const char* name : {"", "a", "WindowName"}) {
      DWORD type = 0, n = 0;
      RegQueryValueEx(key, name, nullptr, &type, nullptr, &n);
      n = sizeof buf;
      RegQueryValueEx(key, name, nullptr, &type, buf, &n);
    }
    char name[16];
    for (DWORD i = 0; i < 64; ++i) {
      DWORD cch = sizeof name, type = 0, n = sizeof buf;
      LONG a = RegEnumKeyEx(key, i, name, &cch, nullptr, nullptr, nullptr, nullptr);
      LONG b = RegEnumValue(key, i, name, &(cch = sizeof name), nullptr, &type, buf, &n);
      if (a == ERROR_NO_MORE_ITEMS && b == ERROR_NO_MORE_ITEMS) break;
    }
    RegCloseKey(key);
  }
  {
    // a pane's saved place, as the frame reads it back and cleans it
    CSettingsStore store(FALSE, TRUE);
    PaneState state;
    if (store.Open("Software\\S") && ReadPaneState(store, state)) SanitizePaneState(state);
  }
  if (RegOpenKeyEx(HKEY_CURRENT_USER, "S", 0, KEY_ALL_ACCESS, &key) == ERROR_SUCCESS) {
    RegDeleteKey(key, "T");
    RegCloseKey(key);
  }
  if (RegCreateKeyEx(HKEY_CURRENT_USER, "S\\T", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) ==
      ERROR_SUCCESS) {
    DWORD v = 1;
    RegSetValueEx(key, "a", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&v), sizeof v);
    RegCloseKey(key);
  }
  return 0;
}
