// The frame library's tool-bar base: a class-library tool bar that takes its resources
// from a module of its own, hides buttons without removing them, and keeps its base state
// (its buttons, text labels and the user-bar mark) in a section of the application's
// settings beside its place in the layout (platform/framelib/README.md).
#pragma once
#include "framelib/CMFCToolBar.h"

// Styles the frame creates its bars with.
#define SVY_STANDARD_BAR_STYLE                                                                               \
  (WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_FLYBY | CBRS_TOOLTIPS | \
   CBRS_HIDE_INPLACE | CBRS_SIZE_DYNAMIC)
#define SVY_MENU_BAR_STYLE (SVY_STANDARD_BAR_STYLE & ~CBRS_HIDE_INPLACE)

class CVBaseToolBar : public CMFCToolBar {
  DECLARE_SERIAL(CVBaseToolBar)

 public:
  CVBaseToolBar();
  ~CVBaseToolBar() override;

  // Makes the bar and sets it up from a tool-bar resource (0: no buttons); FALSE when
  // the window cannot be made or Setup fails.
  virtual BOOL Create(CWnd* pParentWnd, UINT nID, UINT nResID, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                      DWORD dwStyle = SVY_STANDARD_BAR_STYLE, CRect rcBorders = CRect(0, 0, 0, 0));
  // The module the bar's resources come from (null: the resource chain).
  void SetResourceHandle(HINSTANCE hInst) { m_hInstRes = hInst; }
  HINSTANCE GetResourceHandle() const { return m_hInstRes; }
  // The buttons and images of a tool-bar resource, at the bar's image size; FALSE when
  // the resource is not there.
  virtual BOOL Setup(UINT nResID);
  BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                  UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0) override;
  // Shows or hides the first button of a command; a hidden button stays on the bar (and
  // in its saved state) and takes no room.
  BOOL SetButtonVisible(UINT nID, BOOL bShow);
  BOOL IsButtonVisible(UINT nID) const;
  // Takes the size the buttons need at once; bRecalcLayout lays the frame out too.
  void AdjustSizeImmediate(BOOL bRecalcLayout = TRUE);
  // Adds a bitmap's images to the list of every bar for the commands of the tool-bar
  // resource of the same id, so that buttons of those commands find them.
  static BOOL AddImageCollection(UINT nResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, UINT uiDisabledResID = 0,
                                 UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
  // The colour of the bitmaps' transparent pixels, the image size and what a button adds.
  virtual COLORREF GetTransparentColor() const { return RGB(0, 255, 0); }
  virtual CSize GetButtonImageSize() const { return CSize(16, 16); }
  virtual CSize GetButtonImageOffsetSize() const { return CSize(7, 6); }
  // The bar exists and shows.
  BOOL IsActive() const { return GetSafeHwnd() && IsVisible(); }
  BOOL AllowShowOnPaneMenu() const override { return GetSafeHwnd() != nullptr; }
  BOOL AllowShowOnList() const override { return GetSafeHwnd() != nullptr; }
  // The user made the bar (the frame lists such bars after its own).
  BOOL IsUserDefined() const { return m_bUserBar; }
  void SetUserDefined(BOOL b) { m_bUserBar = b ? TRUE : FALSE; }
  static CString GetProfileSection(LPCTSTR lpszProfileName, int nIndex, UINT uiID, LPCTSTR lpszKey) {
    return MakeProfileSection(lpszProfileName, nIndex, uiID, lpszKey);
  }
  // The place in the layout (CBasePane), then the base state; TRUE when either was read.
  BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  // Whether the base state keeps the buttons (bars that make theirs from elsewhere each
  // time, as the menu bars from their menu, keep only their text labels and mark).
  virtual BOOL KeepsButtons() const { return TRUE; }
  // The base state's section and its buttons.
  CString BaseStateSection(LPCTSTR lpszProfileName, int nIndex, UINT uiID) const;
  BOOL LoadButtons(LPCTSTR lpszProfileName, int nIndex, UINT uiID);
  BOOL SaveButtons(LPCTSTR lpszProfileName, int nIndex, UINT uiID);

  BOOL m_bUserBar = FALSE;

  DECLARE_MESSAGE_MAP()
};

// Makes a colour transparent in an image list.
void TlkSetImageTransparentColor(CMFCToolBarImages* pImages, COLORREF clr);
// Redraws every bar that draws from the list of every bar.
void InvalidateNolockedToolBars();
