// The class library's pane: a bar or dockable window of the main frame (a tool bar, a
// pane with a caption). The frame lays the docked ones along its edges; a pane that the
// frame was handed is deleted with its window.
#pragma once
#include "mfc/CWnd.h"

// Dock sides of panes.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
// Dock bars of the frame's sides.
#define AFX_IDW_DOCKBAR_TOP 0xE81B
#define AFX_IDW_DOCKBAR_LEFT 0xE81C
#define AFX_IDW_DOCKBAR_RIGHT 0xE81D
#define AFX_IDW_DOCKBAR_BOTTOM 0xE81E
#define AFX_IDW_DOCKBAR_FLOAT 0xE81F

class CBasePane : public CWnd {
  DECLARE_DYNAMIC(CBasePane)

 public:
  CBasePane();
  ~CBasePane() override;

  // Creates the pane's window as a child of the frame (hidden until shown).
  virtual BOOL CreatePane(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID,
                          DWORD dwStyle = WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
  virtual BOOL IsVisible() const { return GetSafeHwnd() && IsWindowVisible(); }
  // Shows or hides the pane; bDelay leaves the frame's layout for later.
  virtual void ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate);
  virtual void GetMinSize(CSize& size) const { size = m_sizeMin; }
  void SetMinSize(const CSize& size) { m_sizeMin = size; }
  virtual BOOL LoadState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
  virtual BOOL SaveState(LPCTSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);

  // ---- docking
  void EnableDocking(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment; }
  DWORD GetEnabledAlignment() const { return m_dwEnabledAlignment; }
  // The side it is docked on (0: floating or not docked).
  DWORD GetCurrentAlignment() const { return m_dwAlignment; }
  void SetCurrentAlignment(DWORD dw) { m_dwAlignment = dw; }
  BOOL IsDocked() const { return m_dwAlignment != 0; }
  BOOL IsFloating() const { return m_dwAlignment == 0; }
  // The size it takes on its side (the width for left and right, the height above and below).
  int GetDockSize() const { return m_nDockSize; }
  void SetDockSize(int n) { m_nDockSize = n; }

  // Set by the frame that was handed the pane: the pane is deleted with its window.
  BOOL m_bAutoDestroy = FALSE;

 protected:
  void PostNcDestroy() override;

  DWORD m_dwEnabledAlignment = 0;
  DWORD m_dwAlignment = 0;
  int m_nDockSize = 200;
  CSize m_sizeMin;
};
