/*
 * Implements the drop-down buttons, which get their items in two ways. The import and export
 * buttons only store a menu path in their constructors; the others load a menu resource of the
 * module and hand its first sub-menu to CreateFromMenu. The mode buttons also scan that menu once
 * at default construction, to find the text that later fixes their width.
 */
#include "frame/SvyMenuButtons.h"

#include "frame/SvyBarState.h"
#include "mfc/CDynLinkLibrary.h"
#include "mfc/CMenu.h"
#include "mfc/CStringArray.h"
#include "win32/Mbcs.h"

namespace {
// The path runs from the outside in: the top-level menu first, then the item below it.
void SetFileMenuPath(CVDynamicMenuToolBarButton* pButton, const char* pszItem) {
  CStringArray path;
  path.Add(SJIS("ファイル"));
  path.Add(pszItem);
  pButton->SetMenuTexts(path);
}
}  // namespace

// Both constructors set the path, so it is there however the button is made; the item text is all
// that differs between the four classes.
#define SVY_IMPLEMENT_MENU_BUTTON(class_name, item)                                 \
  SVY_IMPLEMENT_SERIAL(class_name, CVDynamicMenuToolBarButton, 1)                   \
  class_name::class_name() { SetFileMenuPath(this, item); }                         \
  class_name::class_name(UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton) \
      : CVDynamicMenuToolBarButton(uiID, iImage, lpszText, bUserButton) {           \
    SetFileMenuPath(this, item);                                                    \
  }

SVY_IMPLEMENT_MENU_BUTTON(CSvyImportMenuButton, SJIS("測量データの インポート"))
SVY_IMPLEMENT_MENU_BUTTON(CSvyExportMenuButton, SJIS("測量データの エクスポート"))
SVY_IMPLEMENT_MENU_BUTTON(CCadImportMenuButton, SJIS("CADデータの インポート"))
SVY_IMPLEMENT_MENU_BUTTON(CCadExportMenuButton, SJIS("CADデータの エクスポート"))

BOOL CSvyModuleMenuButton::SetupModuleMenu(UINT nMenuID) {
  CMenu menu;
  if (!AfxFindResourceHandle(MAKEINTRESOURCE(nMenuID), RT_MENU) || !menu.LoadMenu(nMenuID)) {
    // Drops the items of an earlier setup, so that a missing menu does not leave old commands in
    // the list.
    RemoveAllSubItems();
    return FALSE;
  }
  // the button copies the items; the menu goes at once
  CreateFromMenu(::GetSubMenu(menu, 0));
  menu.DestroyMenu();
  return TRUE;
}

// The base named here is the nearest one with a class record: CSvyModuleMenuButton declares none
// of its own.
SVY_IMPLEMENT_SERIAL(CVAlignMenuButton, CVDynamicMenuToolBarButton, 1)
SVY_IMPLEMENT_SERIAL(CHAlignMenuButton, CVDynamicMenuToolBarButton, 1)
SVY_IMPLEMENT_SERIAL(CSnapSubMenuButton, CVDynamicMenuToolBarButton, 1)

namespace {
// The module's menu of an id (null when it is missing), for the caller to destroy.
HMENU LoadModuleMenu(UINT nMenuID) {
  CMenu menu;
  if (!AfxFindResourceHandle(MAKEINTRESOURCE(nMenuID), RT_MENU) || !menu.LoadMenu(nMenuID)) return nullptr;
  // Detach takes the handle out of the CMenu, whose destructor would otherwise destroy the menu on
  // return.
  return menu.Detach();
}
}  // namespace

CSvyModeMenuButton::CSvyModeMenuButton(UINT nMenuID) : m_nMenuID(nMenuID) {
  HMENU menu = LoadModuleMenu(nMenuID);
  if (!menu) return;
  if (HMENU sub = ::GetSubMenu(menu, 0)) {
    int n = ::GetMenuItemCount(sub);
    for (int i = 0; i < n; ++i) {
      char text[512] = "";
      ::GetMenuString(sub, (UINT)i, text, sizeof text, MF_BYPOSITION);
      CString item(text);
      // Separators give an empty text and so never win. With lengths 4, 6 and 6 the second item is
      // kept.
      if (item.GetLength() > m_strLongest.GetLength()) m_strLongest = item;
    }
  }
  ::DestroyMenu(menu);
}

// Lends the longest text to m_strText while the base class measures, then puts the button's own
// label back; without that the button would go on showing the wrong mode.
SIZE CSvyModeMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
  if (m_strLongest.IsEmpty()) return CVDynamicMenuToolBarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
  CString own = m_strText;
  m_strText = m_strLongest;
  SIZE size = CMFCToolBarMenuButton::OnCalculateSize(pDC, sizeDefault, bHorz);
  m_strText = own;
  return size;
}

// The sub-menu belongs to the loaded menu, so the items must be taken over before DestroyMenu ends
// both.
BOOL CSvyModeMenuButton::SetupCommandLists() {
  HMENU menu = LoadModuleMenu(m_nMenuID);
  CreateFromMenu(menu ? ::GetSubMenu(menu, 0) : nullptr);
  if (menu) ::DestroyMenu(menu);
  return TRUE;
}

// SetupCommandLists is inherited from CSvyModeMenuButton, which uses the menu id its constructor
// was given.
SVY_IMPLEMENT_SERIAL(CNoNameModeMenuButton, CVDynamicMenuToolBarButton, 1)
SVY_IMPLEMENT_SERIAL(CPartzuDispModeMenuButton, CVDynamicMenuToolBarButton, 1)

BOOL CVAlignMenuButton::SetupCommandLists() { return SetupModuleMenu(4384); }
BOOL CHAlignMenuButton::SetupCommandLists() { return SetupModuleMenu(4385); }
BOOL CSnapSubMenuButton::SetupCommandLists() { return SetupModuleMenu(4386); }
