// The frame library's pane base: a dockable pane of the main frame with its saved
// state under a section of the application's profile.
#pragma once
#include "framelib/CBasePane.h"
#include "mfc/CString.h"

class CVBasePane : public CBasePane {
  DECLARE_DYNAMIC(CVBasePane)

 public:
  CVBasePane();
  ~CVBasePane() override;

  // Visible; with bTabGroup a pane that shares a tab group counts as visible only while
  // its tab is the group's active one.
  BOOL IsVisibleEx(BOOL bTabGroup) const;
  // Shows or hides the pane as ShowPane does; bSave keeps the change for the next start.
  void ShowPaneEx(BOOL bShow, BOOL bDelay, BOOL bActivate, BOOL bSave);
  // The pane exists (has its window) and is shown.
  BOOL IsActive() const { return GetSafeHwnd() && IsWindowVisible(); }
  // Grows the pane to at least its minimum size.
  void ExpandByMinSize();
  // The section of the application's profile where a pane keeps its state, made from
  // the profile name, index and id the frame library passes and a key of the class.
  static CString GetProfileSection(LPCTSTR lpszProfileName, int nIndex, UINT uiID, LPCTSTR lpszKey);
  static CString GetProfileSectionA(LPCTSTR lpszProfileName, int nIndex, UINT uiID, LPCTSTR lpszKey) {
    return GetProfileSection(lpszProfileName, nIndex, uiID, lpszKey);
  }
  // Panes sharing one tab group: the others are hidden behind the active one.
  void SetTabGroup(int nGroup) { m_nTabGroup = nGroup; }
  int GetTabGroup() const { return m_nTabGroup; }

 protected:
  int m_nTabGroup = 0;  // 0: in no tab group
};
