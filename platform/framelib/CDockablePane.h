// The class library's dockable pane: a pane with a caption (close and pin buttons) that
// shares its row with other panes, tabs with them, and hides at the frame's edge in
// auto-hide mode, sliding out over the frame when asked.
#pragma once
#include "framelib/CPane.h"

class CDockablePane : public CPane {
  DECLARE_DYNAMIC(CDockablePane)

 public:
  CDockablePane();
  ~CDockablePane() override;

  using CPane::Create;  // the window forms stay reachable beside the pane's own
  // Creates the pane's window (hidden until shown) of a size, with its caption, id,
  // window style, tab style and pane style (AFX_CBRS_*); FALSE when it cannot be made.
  virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                      DWORD dwStyle, DWORD dwTabbedStyle = AFX_CBRS_REGULAR_TABS,
                      DWORD dwControlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE);
  virtual BOOL Create(LPCTSTR lpszCaption, CWnd* pParentWnd, CSize sizeDefault, BOOL bHasGripper, UINT nID,
                      DWORD dwStyle, DWORD dwTabbedStyle = AFX_CBRS_REGULAR_TABS,
                      DWORD dwControlBarStyle = AFX_DEFAULT_DOCKING_PANE_STYLE);

  virtual BOOL CanBeClosed() const { return (m_dwControlBarStyle & AFX_CBRS_CLOSE) != 0; }
  virtual BOOL CanBeResized() const { return (m_dwControlBarStyle & AFX_CBRS_RESIZE) != 0; }
  virtual BOOL CanAutoHide() const { return (m_dwControlBarStyle & AFX_CBRS_AUTOHIDE) != 0; }
  // The close button: hides the pane (when it may be closed).
  virtual void OnPressCloseButton();
  // Into or out of the auto-hide bar of its side (a tabbed pane takes its group along).
  virtual void ToggleAutoHide();
  // Slides an auto-hidden pane out over the frame (bSlideOut) or back out of view.
  virtual void Slide(BOOL bSlideOut, BOOL bUseTimer = TRUE);
  // Tabs the pane with another (its group, or a new one); the pane becomes active when asked.
  BOOL AttachToTabWnd(CDockablePane* pTabControlBarAttachTo, AFX_DOCK_METHOD dockMethod, BOOL bSetActive = TRUE);
  BOOL HasGripper() const { return m_bHasGripper; }
  DWORD GetTabbedStyle() const { return m_dwTabbedStyle; }
  BOOL IsStretchedInRow() const override { return TRUE; }
  void DrawPane(CDC* pDC) override;

  // The pane slides without animation (kept for callers; sliding is never animated here).
  BOOL m_bDisableAnimation = FALSE;

 protected:
  DWORD m_dwTabbedStyle = AFX_CBRS_REGULAR_TABS;
};
