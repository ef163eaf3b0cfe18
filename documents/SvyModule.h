// The module's start-up entry and the small services it exports: its instance handle,
// the help-context table, the folder replacement of the host, the menu-bar types of the
// property file and the menu-bar file settings.
#pragma once
#include "mfc/CString.h"
#include "suite/TTrelkHelpContext.h"
#include "win32/WinTypes.h"

class CVDocument;

// The module's library as the host loads it, and its start-up entry.
#define SVY_MODULE_FILENAME "tamrel.dll"
#define SVY_MODULE_ENTRY "DllMain"

// Attach: keeps the handle, maps the module's resources under it, registers the module
// as an extension module and puts it on the resource chain; 0 when that fails. Detach:
// takes it off the chain. Thread notifications change nothing.
extern "C" int DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);
HINSTANCE GetSvyModuleInstance();

// The help topics of the module: 0 its main help, 1 the default-name settings.
extern "C" int __TRELKHELP_NUM();
// Assigns entry n; an n outside the table leaves `out` as it was.
extern "C" void __TRELKHELP_CONTEXT(unsigned n, TTrelkHelpContext& out);
// Makes a new context in `out` (raw storage for one) as a copy of entry n; false, and
// nothing made, for an n outside the table.
bool MakeSvyHelpContext(void* out, unsigned n);

// The host's two folder objects: the target's folder gets the source folder's contents
// in place of its own. Non-zero on success; on failure the target is as it was.
extern "C" UINT TAMREL_GOUSEI(void* reserved, void* target, void* source);

// The product's property file (PROPERTY.INI in the product settings folder).
CString GetSvyPropertyIniPath();
// The menu-bar type of the part document (part non-zero) or of the CAD document.
int GetSvyMenuBarType(int part);
void SetSvyMenuBarType(int part, int value);
// The menu-bar control library's file settings for the frame's object; 0 when the
// library or its entry is missing.
int RunMenuBarFileSetting(void* pointer);
