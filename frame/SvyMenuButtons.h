// The drop-down buttons of the survey main bars: the import and export buttons list a
// sub-menu of the host's "ファイル" menu (their path is set by the default constructor, so
// copies made through the class record keep it); the two align buttons list the first
// sub-menu of this module's menus 4384 and 4385. The two mode buttons of the survey
// settings bar list the No/name modes (menu 10060) and the part-drawing display modes
// (menu 10061) and keep one width whatever mode label they show.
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

// A mode drop-down of the survey settings bar: lists the first sub-menu of a module menu
// and is measured with the longest item text of that menu (in bytes; the first of equally
// long ones), so that its width stays when its label changes. A button made through its
// class record (as the bar's copy of it is) reads the menu; one made with a command, image
// and text leaves the longest text empty.
class CSvyModeMenuButton : public CVDynamicMenuToolBarButton {
 public:
  explicit CSvyModeMenuButton(UINT nMenuID);
  CSvyModeMenuButton(UINT nMenuID, UINT uiID, int iImage, LPCTSTR lpszText, BOOL bUserButton)
      : CVDynamicMenuToolBarButton(uiID, iImage, lpszText, bUserButton), m_nMenuID(nMenuID) {}
  SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
  // The menu's items (none when the menu is missing); always TRUE.
  BOOL SetupCommandLists() override;
  const CString& GetLongestText() const { return m_strLongest; }

 private:
  UINT m_nMenuID;
  CString m_strLongest;
};

#define SVY_DECLARE_MODE_MENU_BUTTON(class_name, menu_id)                                   \
  class class_name : public CSvyModeMenuButton {                                            \
    DECLARE_SERIAL(class_name)                                                              \
                                                                                            \
   public:                                                                                  \
    class_name() : CSvyModeMenuButton(menu_id) {}                                           \
    class_name(UINT uiID, int iImage, LPCTSTR lpszText = nullptr, BOOL bUserButton = FALSE) \
        : CSvyModeMenuButton(menu_id, uiID, iImage, lpszText, bUserButton) {}               \
    ~class_name() override = default;                                                       \
  };

SVY_DECLARE_MODE_MENU_BUTTON(CNoNameModeMenuButton, 10060)      // No, 名称, No/名称
SVY_DECLARE_MODE_MENU_BUTTON(CPartzuDispModeMenuButton, 10061)  // 通常, 非表示, 背景
