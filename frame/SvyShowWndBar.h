// Hides every control bar of the host's main window for a while and brings the user's
// layout back afterwards. Before hiding, the frame's layout goes to a temporary file and
// the three frame features that would change it are switched off; ending switches them
// back on and reloads the layout. Used by the host and sibling programs.
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CVFrameWnd;

class SvyShowWndBar {
 public:
  SvyShowWndBar() = default;
  SvyShowWndBar(const SvyShowWndBar& other);
  SvyShowWndBar& operator=(const SvyShowWndBar& other);
  // Destroyed while showing, it leaves the bars hidden.
  virtual ~SvyShowWndBar();

  // Saves the layout and hides the bars; nothing while this object shows. While another
  // object shows, the bars are only hidden: the layout it saved stays the one to restore.
  void ShowBegin();
  // Restores the saved layout; nothing unless this object shows.
  void ShowEnd();

  // The temporary layout file: the application data folder, "\TempLayout.ba_".
  static CString LayoutFilePath();

  int m_bShowing = 0;
  int m_bSelectTabs = 1;
  int m_bKeyCodeEdit = 1;
  int m_bLayoutMenu = 1;

 protected:
  // Hides the control bars of the main window without saving anything.
  void HideBar();
  // Saves (bRestore FALSE) or restores the layout of the main window.
  void BarSerialize(BOOL bRestore);

 private:
  // The host's main window when it is the frame library's frame.
  static CVFrameWnd* MainFrame();
};
