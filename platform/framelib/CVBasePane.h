// The frame library's pane base: a dockable pane of the main frame with its saved
// state under a section of the application's settings.
#pragma once
#include "framelib/CDockablePane.h"
#include "mfc/CString.h"

class CVBasePane : public CDockablePane {
  DECLARE_DYNAMIC(CVBasePane)

 public:
  CVBasePane();
  ~CVBasePane() override;

  // Visible; with bTabGroup a tabbed pane counts as visible only while its tab is the
  // group's active one.
  BOOL IsVisibleEx(BOOL bTabGroup) const;
  // Shows or hides the pane as ShowPane does; bSave keeps the change for the next start.
  void ShowPaneEx(BOOL bShow, BOOL bDelay, BOOL bActivate, BOOL bSave);
  // The pane exists (has its window) and its window shows.
  BOOL IsActive() const { return GetSafeHwnd() && IsWindowVisible(); }
  // Grows the pane to at least its minimum size.
  void ExpandByMinSize();
  // The section of the application's settings where a pane keeps its state, made from
  // the profile name, index and id the frame library passes and a key of the class.
  static CString GetProfileSection(LPCTSTR lpszProfileName, int nIndex, UINT uiID, LPCTSTR lpszKey) {
    return MakeProfileSection(lpszProfileName, nIndex, uiID, lpszKey);
  }
  static CString GetProfileSectionA(LPCTSTR lpszProfileName, int nIndex, UINT uiID, LPCTSTR lpszKey) {
    return GetProfileSection(lpszProfileName, nIndex, uiID, lpszKey);
  }
};
