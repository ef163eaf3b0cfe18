// Where this installation keeps the user's settings (profile files, registry file) and
// data. Both come from the environment so that tests and the host point them anywhere.
#pragma once
#include <string>

namespace svy {
// The settings folder (an operating-system path, UTF-8): SVY_SETTINGS_DIR, else
// $XDG_CONFIG_HOME/svydoc, else ~/.config/svydoc. Created on demand by writers.
std::string GetSettingsDir();
// The user's data folder: $XDG_DATA_HOME/svydoc, else ~/.local/share/svydoc.
std::string GetUserDataDir();
// The folder that holds the data the product ships (resources/ with its system/ and sysdb/
// tables, app/sample/), found from where the platform's library lies, never from a path
// built in: SVY_PRODUCT_DATA when set; else, in a build tree, the folder that the build's
// marker file "svy-product-data" beside the library names; else, installed, the folder
// share/svydoc beside the library's lib folder; else SVY_PRODUCT_ROOT when it holds a
// resources folder. Empty when none is there.
std::string GetProductDataDir();
// The file or folder `rel` ("resources/sysdb") of the product data; `rel` itself (from the
// current folder) when there is no product data folder.
std::string GetProductDataPath(const std::string& rel);
// Creates an operating-system folder with every missing parent; true when it exists.
bool MakeOsDirs(const std::string& osPath);
}  // namespace svy

// The shell's special folders; only the user's documents (CSIDL_PERSONAL) is known: the folder
// of SVY_DOCUMENTS_DIR, else $XDG_DOCUMENTS_DIR, else ~/Documents, as a module path without
// a trailing separator. With fCreate the folder is made when missing.
#include "win32/WinTypes.h"
#define CSIDL_PERSONAL 0x0005
#define CSIDL_MYDOCUMENTS CSIDL_PERSONAL
BOOL SHGetSpecialFolderPath(HWND hwnd, LPSTR pszPath, int csidl, BOOL fCreate);
#define SHGetSpecialFolderPathA SHGetSpecialFolderPath
