// The class library's tool bar: a pane with a row of buttons (CMFCToolBarButton and
// derived ones) that it owns, laid out along its side, drawn through the drawing layer
// and clicked by the user. A bar loads its buttons from a tool-bar resource with the
// bitmap strip of the same id (LoadToolBar); it keeps that list, so that a reset
// (RestoreOriginalState) brings the resource's buttons back. OnReset comes after the
// bar has taken the resource's buttons: when LoadToolBar has loaded them and after each
// reset. Images live in the list of every bar (m_Images, one image per command) or, for
// a locked bar, in the bar's own list.
#pragma once
#include <map>
#include <memory>
#include <vector>

#include "framelib/CMFCToolBarButton.h"
#include "framelib/CMFCToolBarImages.h"
#include "framelib/CPane.h"
#include "win32/CommCtrl.h"

class CCmdUI;
class CFrameWnd;

class CMFCToolBar : public CPane {
  DECLARE_DYNAMIC(CMFCToolBar)

 public:
  CMFCToolBar();
  ~CMFCToolBar() override;

  // Makes the bar's window (hidden until shown; WS_VISIBLE shows it).
  virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                        UINT nID = AFX_IDW_TOOLBAR);
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP,
                      UINT nID = AFX_IDW_TOOLBAR) {
    return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
  }
  // The buttons of a tool-bar resource with the images of the bitmap of the same id
  // (from the resource chain); FALSE when the resource is not there.
  virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                           UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
  // Only the images of a bitmap resource (the bar's own list when locked).
  virtual BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                          UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0);
  // Buttons for the commands (0: a separator); with bRemapImages each takes the image
  // that follows the previous one's (the order of the bitmap strip). A null array empties
  // the bar.
  virtual BOOL SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages = TRUE);

  // ---- buttons
  int GetCount() const { return (int)m_buttons.size(); }
  // The first button of a command at or after iIndexFirst; -1 when there is none.
  int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
  CMFCToolBarButton* GetButton(int iIndex) const;
  // A copy of the button at a place (-1: the end); its index, -1 on failure.
  virtual int InsertButton(const CMFCToolBarButton& button, INT_PTR iInsertAt = -1);
  virtual int InsertSeparator(INT_PTR iInsertAt = -1);
  virtual BOOL RemoveButton(int iIndex);
  virtual void RemoveAllButtons();
  // Puts a copy of the button in place of the first button of the command (every one with
  // bAll); the number replaced.
  int ReplaceButton(UINT uiCmd, const CMFCToolBarButton& button, BOOL bAll = FALSE);
  void GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const;
  void SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage);
  UINT GetButtonStyle(int nIndex) const;
  void SetButtonStyle(int nIndex, UINT nStyle);
  BOOL SetButtonText(int nIndex, LPCTSTR lpszText);
  CString GetButtonText(int nIndex) const;
  // Text labels under the images of every button.
  void EnableTextLabels(BOOL bEnable = TRUE);
  BOOL AreTextLabels() const { return m_bTextLabels; }

  // ---- images and sizes
  // The bar's own image list: its images do not mix with the shared list.
  BOOL IsLocked() const { return m_bLocked; }
  void SetLocked(BOOL bLocked) { m_bLocked = bLocked; }
  void SetLockedSizes(SIZE sizeButton, SIZE sizeImage, BOOL bDontScale = FALSE);
  static void SetSizes(SIZE sizeButton, SIZE sizeImage);
  CSize GetButtonSize() const { return m_bLocked ? m_sizeButtonLocked : s_sizeButton; }
  CSize GetImageSize() const { return m_bLocked ? m_sizeImageLocked : s_sizeImage; }
  CMFCToolBarImages* GetImages() { return m_bLocked ? &m_ImagesLocked : &m_Images; }
  CMFCToolBarImages* GetLockedImages() { return &m_ImagesLocked; }
  // The image of a command in the shared list (-1: none).
  static int GetDefaultImage(UINT uiID);
  static void SetDefaultImage(UINT uiID, int iImage);
  // The images of a bitmap resource in the shared list, taken once: the index of its
  // first image (-1 when it cannot be loaded); the commands of the tool-bar resource of
  // the same id, when there is one, get their images.
  static int LoadSharedImages(UINT uiResID, HINSTANCE hInst);
  // Empties the list of every bar and forgets the commands' images and the strips taken,
  // as the application does at its end; the sizes go back to their defaults.
  static void CleanUpImages();
  // The list of every bar, and whether bars show tool tips.
  static CMFCToolBarImages m_Images;
  static BOOL m_bShowTooltips;

  // ---- layout
  // The size the bar needs for its visible buttons in one line along its side.
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  virtual CSize CalcSize(BOOL bVertDock);
  // The size for a length along the bar (-1: its own). A wrapping bar (TBSTYLE_WRAPABLE)
  // laid out horizontally starts a new row of buttons where the next would pass the length.
  virtual CSize CalcLayout(DWORD dwMode, int nLength = -1);
  virtual CSize CalcDynamicLayout(int nLength, DWORD dwMode) { return CalcLayout(dwMode, nLength); }
  // The gripper and tips follow the bar styles.
  void SetPaneStyle(DWORD dwNewStyle) override;
  // Places the buttons and takes the bar's length in its row.
  virtual void AdjustLayout();
  virtual void AdjustLocations();
  BOOL IsHorizontal() const;
  // The button under a client point (-1: none; hidden buttons are never hit).
  virtual int HitTest(CPoint point);
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  // The tool of the button under a point: its command, with the record filled (its tip
  // texts kept by CTooltipManager); -1 for a point off every button, and while tips are
  // switched off (m_bShowTooltips).
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
  // A button's tip (the part of its command's string after the line break, else its
  // text) and description (the part before).
  virtual void GetButtonTip(int iIndex, CString& strTip, CString& strDescr) const;

  // ---- commands
  // Asks the frame (or the bar's owner) for the state of every button's command.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
  // Commands go to the frame that holds the bar, not the bar's parent.
  void SetRouteCommandsViaFrame(BOOL bValue) { m_bRouteCommandsViaFrame = bValue; }
  BOOL GetRouteCommandsViaFrame() const { return m_bRouteCommandsViaFrame; }
  // Clicks the button: a drop-down opens its list, any other sends its command. FALSE
  // for a separator, a hidden or a disabled button.
  virtual BOOL ClickButton(int iIndex);
  // The window commands of the bar go to.
  CWnd* GetCommandTarget() const;

  // ---- reset and customisation
  // The resource's buttons again, then OnReset.
  virtual BOOL RestoreOriginalState();
  virtual void OnReset() {}
  virtual BOOL IsCustomizable() const { return TRUE; }
  virtual BOOL IsDuplicatable() const { return FALSE; }
  virtual BOOL AllowShowOnList() const { return TRUE; }
  virtual BOOL AllowShowOnPaneMenu() const { return TRUE; }
  // A menu of the bar's own at a screen point on a right click; FALSE (the base) lets the
  // frame show its menu of the bars and panes.
  virtual BOOL ShowContextMenu(CPoint) { return FALSE; }
  // The resource the bar was loaded from (0: none).
  UINT GetResourceID() const { return m_uiOriginalResID; }
  const std::vector<UINT>& GetOriginalButtons() const { return m_origButtons; }

  void DrawPane(CDC* pDC) override;
  // Paints over the face colour before the gripper and the buttons (the base: nothing).
  virtual void OnFillBackground(CDC*) {}
  // Every bar that exists, in the order they were made.
  static const std::vector<CMFCToolBar*>& GetAllToolBars();
  // The font the bar's texts are measured and drawn in.
  static CFont* GetBarFont();

 protected:
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  // A right click: the bar's own menu, else the frame's menu of the bars and panes.
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  // Docked on another side (the frame's docking manager moved it there), the buttons
  // line up the other way.
  afx_msg void OnSize(UINT nType, int cx, int cy);
  // The tip control asks for a button's tip.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // A bar's copy of a button, made through its run-time class.
  static std::unique_ptr<CMFCToolBarButton> CopyButton(const CMFCToolBarButton& src);
  // The module that holds a resource: the bar's own resource module when it has the
  // resource, else the resource chain's.
  HINSTANCE FindResourceModule(UINT uiResID, LPCSTR lpszType) const;
  // The space around the buttons: the gripper's and the borders.
  CRect GetInnerBorders() const;
  // Whether the buttons wrap into rows of the bar's width.
  BOOL IsWrapping() const;
  // Lines the buttons up in rows of nWidth (placing them with bPlace); the size taken.
  CSize WrapButtons(int nWidth, BOOL bPlace);

  std::vector<std::unique_ptr<CMFCToolBarButton>> m_buttons;
  std::vector<UINT> m_origButtons;  // the resource's commands
  std::vector<int> m_origImages;    // and their images
  UINT m_uiOriginalResID = 0;
  HINSTANCE m_hInstRes = nullptr;  // the bar's resource module (null: the chain)
  DWORD m_dwCtrlStyle = 0;
  CRect m_rcBorders;
  BOOL m_bLocked = FALSE;
  BOOL m_bTextLabels = FALSE;
  BOOL m_bRouteCommandsViaFrame = TRUE;
  int m_iHighlighted = -1;
  BOOL m_bLaidOutHorz = TRUE;  // the way the buttons were last lined up
  CMFCToolBarImages m_ImagesLocked;
  CSize m_sizeButtonLocked = CSize(23, 22);
  CSize m_sizeImageLocked = CSize(16, 15);
  static CSize s_sizeButton;
  static CSize s_sizeImage;
  static std::map<UINT, int> s_defaultImages;
  static std::map<std::pair<UINT, HINSTANCE>, int> s_sharedStrips;  // first image of each strip taken

  DECLARE_MESSAGE_MAP()
};
