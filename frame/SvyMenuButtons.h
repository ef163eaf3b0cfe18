// The drop-down buttons of the survey main bars: the import and export buttons list a
// sub-menu of the host's "ファイル" menu (their path is set by the default constructor, so
// copies made through the class record keep it); the two align buttons list the first
// sub-menu of this module's menus 4384 and 4385.
#pragma once
#include "framelib/CVDynamicMenuToolBarButton.h"

#define SVY_DECLARE_MENU_BUTTON(class_name)                                                  \
  class class_name : public CVDynamicMenuToolBarButton {                                     \
    DECLARE_SERIAL(class_name)                                                               \
                                                                                             \
   public:                                                                                   \
    class_name();                                                                            \
    class_name(UINT uiID, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE); \
    ~class_name() override = default;                                                        \
  };

SVY_DECLARE_MENU_BUTTON(CSvyImportMenuButton)
SVY_DECLARE_MENU_BUTTON(CSvyExportMenuButton)
SVY_DECLARE_MENU_BUTTON(CCadImportMenuButton)
SVY_DECLARE_MENU_BUTTON(CCadExportMenuButton)

// A button that lists the first sub-menu of a menu of this module's resources.
class CSvyModuleMenuButton : public CVDynamicMenuToolBarButton {
 public:
  using CVDynamicMenuToolBarButton::CVDynamicMenuToolBarButton;
  // FALSE, with no items, when the menu resource is missing.
  BOOL SetupModuleMenu(UINT nMenuID);
};

#define SVY_DECLARE_MODULE_MENU_BUTTON(class_name)                                          \
  class class_name : public CSvyModuleMenuButton {                                          \
    DECLARE_SERIAL(class_name)                                                              \
                                                                                            \
   public:                                                                                  \
    class_name() = default;                                                                 \
    class_name(UINT uiID, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE) \
        : CSvyModuleMenuButton(uiID, iImage, lpszText, bUserButton) {}                      \
    ~class_name() override = default;                                                       \
    BOOL SetupCommandLists() override;                                                      \
  };

SVY_DECLARE_MODULE_MENU_BUTTON(CVAlignMenuButton)   // menu 4384: vertical align
SVY_DECLARE_MODULE_MENU_BUTTON(CHAlignMenuButton)   // menu 4385: horizontal align
SVY_DECLARE_MODULE_MENU_BUTTON(CSnapSubMenuButton)  // menu 4386: pick options
