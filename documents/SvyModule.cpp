/*
 * Starts and stops the module and serves its help contexts, folder replacement and menu-bar
 * settings. DllMain keeps the instance handle, maps the resources under it and registers the bar
 * classes; detaching undoes the registrations and clears the handle. The help functions read one
 * constant table, and the menu-bar types go straight to the property file on each call. A static
 * initialiser at the end registers the entries by name.
 */
#include "documents/SvyModule.h"

#include <new>

#include "frame/SvyBarClasses.h"
#include "framelib/CVFolderItem.h"
#include "mfc/CDynLinkLibrary.h"
#include "suite/TrelkIni.h"
#include "suite/VMenuBarCtrl.h"
#include "suite/VUtility.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/Profile.h"
#include "win32/Resources.h"

namespace {

HINSTANCE s_hInstance = nullptr;
AFX_EXTENSION_MODULE s_svyModule;

const TTrelkHelpContext s_helpContexts[] = {
    TTrelkHelpContext(3, SVY_MODULE_FILENAME, 0, SJIS("Tamrel(ｼｽﾃﾑ)-ﾒｲﾝﾍﾙﾌﾟ")),
    TTrelkHelpContext(3, SVY_MODULE_FILENAME, 1, SJIS("Tamrel(ｼｽﾃﾑ)-No名称ディフォルト設定")),
};
constexpr unsigned kHelpCount = sizeof s_helpContexts / sizeof s_helpContexts[0];

// The resources travel with the library: they are its resource files, read into the
// module that has the library's own handle.
bool MapModuleResources(HINSTANCE h) {
  // The name under which the library was registered is preferred, and the module name of the
  // handle is the fallback. Loading must give back the same handle h, or the attach fails.
  std::string name = svy::NamedLibraryFileName((HMODULE)h);
  if (name.empty()) name = svy::ModuleName(h);
  if (name.empty()) return false;
  std::string err;
  return svy::LoadResourceModule(name, svy::DefaultResourceFolder(), &err) == h;
}

const char* MenuBarKey(int part) { return part ? "TYPE1" : "TYPE2"; }

}  // namespace

extern "C" int DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID) {
  if (dwReason == DLL_PROCESS_ATTACH) {
    s_hInstance = hInstance;
    // Returning 0 on attach makes the load of the library fail, so the bar classes are registered
    // only once the resources and the extension module are in place.
    if (!MapModuleResources(hInstance) || !AfxInitExtensionModule(s_svyModule, hInstance)) return 0;
    new (std::nothrow) CDynLinkLibrary(s_svyModule, FALSE);  // the chain keeps it until detach
    RegisterSvyBarClasses();
    return 1;
  }
  if (dwReason == DLL_PROCESS_DETACH) {
    // The bar classes go before the extension module is ended, the reverse of the attach order.
    UnregisterSvyBarClasses();
    AfxTermExtensionModule(s_svyModule, FALSE);
    s_hInstance = nullptr;
  }
  return 1;
}

HINSTANCE GetSvyModuleInstance() { return s_hInstance; }

extern "C" int __TRELKHELP_NUM() { return (int)kHelpCount; }

extern "C" void __TRELKHELP_CONTEXT(unsigned n, TTrelkHelpContext& out) {
  if (n < kHelpCount) out = s_helpContexts[n];
}

bool MakeSvyHelpContext(void* out, unsigned n) {
  if (!out || n >= kHelpCount) return false;
  // Placement new, because the storage holds no object yet that could be assigned to.
  new (out) TTrelkHelpContext(s_helpContexts[n]);
  return true;
}

extern "C" UINT TAMREL_GOUSEI(void*, void* target, void* source) {
  auto* t = static_cast<CVFolderItem*>(target);
  auto* s = static_cast<CVFolderItem*>(source);
  if (!t || !s) return 0;
  CString to = t->GetFolderPath(), from = s->GetFolderPath();
  if (to.IsEmpty() || from.IsEmpty()) return 0;
  // copied beside the target first, so that a copy that fails half way leaves it whole
  CString fresh = to + "~new", old = to + "~old";
  // Both sibling names must be free: files left in the first would mix with the copy, and MoveFile
  // fails when its destination exists.
  V_RemoveFolder(fresh, "*.*", TRUE);
  V_RemoveFolder(old, "*.*", TRUE);
  if (!V_CopyFolder(from, fresh, "*.*", TRUE)) {
    V_RemoveFolder(fresh, "*.*", TRUE);
    return 0;
  }
  // Without an existing target folder there is nothing to set aside or bring back, and the copy
  // simply moves into place.
  bool had = GetFileAttributes(to) != INVALID_FILE_ATTRIBUTES;
  if (had && !MoveFile(to, old)) {
    V_RemoveFolder(fresh, "*.*", TRUE);
    return 0;
  }
  if (!MoveFile(fresh, to)) {
    // The old folder returns to its name when the new one cannot take it.
    if (had) MoveFile(old, to);
    V_RemoveFolder(fresh, "*.*", TRUE);
    return 0;
  }
  if (had) V_RemoveFolder(old, "*.*", TRUE);
  return 1;
}

CString GetSvyPropertyIniPath() { return TrelkIni().GetTrelkPath(TRELKPATH_SETTING) + "\\PROPERTY.INI"; }

int GetSvyMenuBarType(int part) { return V_GetProfileInt(GetSvyPropertyIniPath(), "SVYMENUBAR", MenuBarKey(part), 0); }

void SetSvyMenuBarType(int part, int value) {
  CString v;
  v.Format("%d", value);
  WritePrivateProfileString("SVYMENUBAR", MenuBarKey(part), v, GetSvyPropertyIniPath());
}

// A 0 may also be the entry's own answer, so it does not by itself mean that the library is
// missing.
int RunMenuBarFileSetting(void* pointer) {
  HMODULE h = LoadLibrary(VMENUBARCTRL_LIBRARY);
  if (!h) return 0;
  int result = 0;
  if (auto entry = reinterpret_cast<int (*)(void*)>(GetProcAddress(h, VMENUBARCTRL_FILESETTING)))
    result = entry(pointer);
  FreeLibrary(h);
  return result;
}

namespace {

// The initialiser runs for its effect during static initialisation. An entry to be found by name
// needs its own pair in this list.
const bool s_registered = svy::RegisterNamedLibrary(SVY_MODULE_FILENAME, {{SVY_MODULE_ENTRY, &DllMain},
                                                                          {"__TRELKHELP_NUM", &__TRELKHELP_NUM},
                                                                          {"__TRELKHELP_CONTEXT", &__TRELKHELP_CONTEXT},
                                                                          {"TAMREL_GOUSEI", &TAMREL_GOUSEI}});

}  // namespace
