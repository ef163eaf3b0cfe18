// The class library's pane: a bar or dockable window of the main frame (a tool bar, a
// pane with a caption). The frame's docking manager keeps it in a row along one of the
// frame's sides, in a tab group, in an auto-hide bar or floating in a mini frame; a pane
// that the frame was handed is deleted with its window.
#pragma once
#include "framelib/PaneState.h"
#include "mfc/CWnd.h"

class CDC;
class CDockingManager;
class CDockingPanesRow;
class CPaneFrameWnd;
class CTabbedPane;

// Dock sides of panes.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_GRIPPER 0x00400000L
// Dock bars of the frame's sides.
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F

// What a pane may do (its control-bar style).
#define AFX_CBRS_FLOAT 0x1
#define AFX_CBRS_AUTOHIDE 0x2
#define AFX_CBRS_RESIZE 0x4
#define AFX_CBRS_CLOSE 0x8
#define AFX_CBRS_REGULAR_TABS 0x20
#define AFX_DEFAULT_PANE_STYLE (AFX_CBRS_FLOAT | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE)
#define AFX_DEFAULT_DOCKING_PANE_STYLE (AFX_CBRS_FLOAT | AFX_CBRS_AUTOHIDE | AFX_CBRS_RESIZE | AFX_CBRS_CLOSE)

// How a docking or floating was asked for.
enum AFX_DOCK_METHOD { DM_UNKNOWN, DM_MOUSE, DM_DBL_CLICK, DM_SHOW, DM_RECT, DM_STANDARD };

// The height of a pane's caption bar and of a tab strip's tabs.
#define AFX_PANE_CAPTION_HEIGHT 18
#define AFX_TAB_STRIP_HEIGHT 22
// The thickness of an auto-hide bar.
#define AFX_AUTOHIDE_BAR_SIZE 22

class CBasePane : public CWnd {
  DECLARE_DYNAMIC(CBasePane)
  friend class CDockingManager;
  friend class CDockingPanesRow;

 public:
  CBasePane();
  ~CBasePane() override;

  // Creates the pane's window as a child of the frame (hidden until shown).
  virtual BOOL CreatePane(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID,
                          DWORD dwStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  // Shown: its window, its tab in a tab group, its button in an auto-hide bar, its mini
  // frame while it floats.
  virtual BOOL IsVisible() const;
  // Shows or hides the pane; bDelay leaves the frame's layout for later.
  virtual void ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate);
  virtual void GetMinSize(CSize& size) const { size = m_sizeMin; }
  void SetMinSize(const CSize& size) { m_sizeMin = size; }
  // The pane's place in the layout under its section of the application's settings
  // (platform/framelib/README.md). Loading reads the values for the frame, which lays
  // out all panes at once afterwards; FALSE when the section is not there.
  virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
  virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
  // The settings section of a profile name, index, id and a key of the class.
  static CString MakeProfileSection(LPCTSTR lpszProfileName, int nIndex, UINT uiID, LPCTSTR lpszKey);

  // ---- docking
  void EnableDocking(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment; }
  DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
  // The side it is docked on (0: floating or not docked).
  DWORD GetCurrentAlignment() const { return m_dwAlignment; }
  void SetCurrentAlignment(DWORD dw) { m_dwAlignment = dw; }
  // On a side of the frame: in a row, a tab group there or its auto-hide bar.
  BOOL IsDocked() const { return m_dwAlignment != 0 && !m_pMiniFrame; }
  BOOL IsFloating() const { return m_pMiniFrame != nullptr; }
  BOOL IsAutoHideMode() const { return m_bAutoHide; }
  // The size it takes on its side (the width for left and right, the height above and below).
  int GetDockSize() const { return m_nDockSize; }
  void SetDockSize(int n) {
    m_nDockSize = n;
    m_bDockSizeSet = TRUE;
  }
  // The length it takes along a row of bars (tool bars keep theirs; panes share the row).
  int GetRowLength() const { return m_nRowLength; }
  void SetRowLength(int n) { m_nRowLength = n; }
  DWORD GetControlBarStyle() const { return m_dwControlBarStyle; }
  void SetControlBarStyle(DWORD dw) { m_dwControlBarStyle = dw; }
  // The bar styles (CBRS_*: side, borders, gripper, tips, sizing) a bar was made with.
  DWORD GetPaneStyle() const { return m_dwPaneStyle; }
  virtual void SetPaneStyle(DWORD dwNewStyle) { m_dwPaneStyle = dwNewStyle; }
  // The row it lies in (its tab group's when tabbed); null when floating or hidden away.
  CDockingPanesRow* GetPaneRow() const;
  CTabbedPane* GetParentTabbedPane() const { return m_pTabbedPane; }
  CPaneFrameWnd* GetParentMiniFrame() const { return m_pMiniFrame; }
  CDockingManager* GetDockingManager() const { return m_pDockManager; }
  // The values the last LoadState read, for the frame to lay out (once).
  BOOL TakeLoadedState(PaneState& state);
  // Stretches along its row (panes) rather than keeping its own length (bars).
  virtual BOOL IsStretchedInRow() const { return FALSE; }

  // Draws the pane's face (background, gripper or caption) on a device context in the
  // pane's client co-ordinates; the paint and the frame's pictures use it.
  virtual void DrawPane(CDC* pDC);

  // Set by the frame that was handed the pane: the pane is deleted with its window.
  BOOL m_bAutoDestroy = FALSE;

 protected:
  afx_msg void OnPaint();
  afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  afx_msg void OnDestroy();
  // A bar inside another window (not the frame's docking manager's) takes its strip of
  // the parent's RepositionBars.
  afx_msg LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
  void PostNcDestroy() override;
  // Draws the gripper at the start of a docked bar.
  void DrawGripper(CDC* pDC, const CRect& rc);
  // Draws the caption bar with the pane's text over the top of a rectangle.
  void DrawCaption(CDC* pDC, const RECT& rc, BOOL bClose, BOOL bPin);

  DWORD m_dwEnabledAlignment = 0;
  DWORD m_dwAlignment = 0;
  int m_nDockSize = 200;
  BOOL m_bDockSizeSet = FALSE;  // else the window's extent when it first docks
  int m_nRowLength = 0;
  DWORD m_dwControlBarStyle = AFX_DEFAULT_PANE_STYLE;
  DWORD m_dwPaneStyle = 0;
  CSize m_sizeMin;
  BOOL m_bHasGripper = FALSE;

  // kept by the docking manager
  CDockingManager* m_pDockManager = nullptr;
  CDockingPanesRow* m_pDockRow = nullptr;
  CTabbedPane* m_pTabbedPane = nullptr;
  CPaneFrameWnd* m_pMiniFrame = nullptr;
  BOOL m_bAutoHide = FALSE;
  BOOL m_bAutoHideShown = FALSE;    // its button shows in the auto-hide bar
  RECT m_rectFloat = {0, 0, 0, 0};  // the mini frame's place the last time it floated
  PaneState m_loaded;               // what LoadState read, until the frame takes it
  BOOL m_bLoaded = FALSE;
  // where it was docked before it floated or went to the auto-hide bar
  struct Recent {
    DWORD dwAlignment = 0;
    int nRow = -1;
    int nPos = -1;
    CDockingPanesRow* pRow = nullptr;  // compared with the live rows only
    CTabbedPane* pTabbed = nullptr;    // likewise with the live groups
  } m_recent;

  DECLARE_MESSAGE_MAP()
};
