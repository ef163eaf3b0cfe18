// Resources of a module (dialog templates, menus, the string table, tool-bar tables) as
// data: text files in code page 932 under resources/, parsed at start-up. The format is
// described in resources/README.md.
#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "win32/WinUser.h"

namespace svy {

struct DialogItemTemplate {
  int id = 0;
  std::string className;
  std::string text;
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  DWORD style = 0;
  DWORD exStyle = 0;
};

struct DialogTemplate {
  UINT id = 0;
  std::string caption;
  std::string className;  // empty: the dialog class
  DWORD style = 0;
  DWORD exStyle = 0;
  short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  int pointSize = 0;
  std::string faceName;
  std::vector<DialogItemTemplate> items;
};

struct MenuTemplateItem {
  UINT id = 0;
  std::string text;
  UINT flags = 0;  // MF_POPUP, MF_SEPARATOR, MF_GRAYED, MF_CHECKED, ...
  std::vector<MenuTemplateItem> children;
};

struct MenuTemplate {
  UINT id = 0;
  std::vector<MenuTemplateItem> items;
};

struct ToolBarTemplate {
  UINT id = 0;
  int width = 16, height = 15;  // of a button image
  std::vector<UINT> buttons;    // 0 is a separator
};

class ResourceSet {
 public:
  // Adds the resources of one text; false with "name:line: reason" on the first fault,
  // in which case nothing of that text is kept.
  // Picture files that BITMAP and ICON name are read from `folder`.
  bool Parse(std::string_view text, const std::string& sourceName, std::string* error, const std::string& folder = "");
  // Every *.txt file of a folder (an operating-system path), in name order.
  bool LoadFolder(const std::string& folder, std::string* error);
  bool LoadFile(const std::string& path, std::string* error);

  const DialogTemplate* FindDialog(UINT id) const;
  const std::string* FindString(UINT id) const;
  const MenuTemplate* FindMenu(UINT id) const;
  const ToolBarTemplate* FindToolBar(UINT id) const;
  const std::string* FindBitmap(UINT id) const;  // the bytes of the .bmp file
  const std::string* FindIcon(UINT id) const;    // the bytes of the .ico file
  bool HasStringBlock(UINT block) const;         // block n holds the ids (n - 1) * 16 to n * 16 - 1

  std::map<UINT, DialogTemplate> dialogs;
  std::map<UINT, std::string> strings;
  std::map<UINT, MenuTemplate> menus;
  std::map<UINT, ToolBarTemplate> toolBars;
  std::map<UINT, std::string> bitmaps;
  std::map<UINT, std::string> icons;
};

// A module: an instance handle and its resources. Registering a name twice gives the
// same handle.
HINSTANCE RegisterModule(const std::string& name);
HINSTANCE FindModule(const std::string& name);
std::string ModuleName(HINSTANCE hInstance);
ResourceSet* ModuleResources(HINSTANCE hInstance);
// Registers a module and loads the resource folder into it; null (with the reason) when
// a file of the folder is malformed.
HINSTANCE LoadResourceModule(const std::string& name, const std::string& folder, std::string* error);
// The folder of the module's resource files: $SVY_RESOURCES, else resources/ of the source tree.
std::string DefaultResourceFolder();
// The folder of the host program's resource files: $SVY_HOST_RESOURCES, else app/svyhost/resources
// of the product data.
std::string DefaultHostResourceFolder();

// The resource id of a name given as MAKEINTRESOURCE(id) or "#id"; 0 for other names.
UINT ResourceId(LPCSTR name);

}  // namespace svy
