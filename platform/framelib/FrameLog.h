// The lines of the frame's creation record (CVFrameWnd::GetCreationLog), one per call:
//   toolbar <class> id <id> res <resource|-> style <hex> "<caption>"   a bar appended
//   pane <class> id <id> style <hex> "<caption>"                     a pane appended
//   dock-toolbar <side> <id> after <id|->      dock-pane <side> <id>
//   attach <anchor id> <id> <dock method>      dock-under <anchor id> <id> <alignment hex>
//   float <id> <l>,<t>,<r>,<b> <dock method> <shown>
//   show <id> <show> <delay> <activate>        (the frame's ShowPane)
//   pane-show <id> <show> <delay> <activate>   (the pane's own)
//   show-ex <id> <show> <delay> <activate> <save>
// Sides are top, bottom, left, right, or 0 for none.
#pragma once
#include <initializer_list>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CBasePane;
class CVFrameWnd;
struct tagRECT;

void LogAppend(CVFrameWnd* pFrame, const char* pszWhat, CBasePane* pPane);
void LogDock(CVFrameWnd* pFrame, const char* pszWhat, UINT nDockBarID, CBasePane* pPane, CBasePane* pPrev);
void LogPair(CVFrameWnd* pFrame, const char* pszWhat, CBasePane* pAnchor, CBasePane* pPane, DWORD dwArg);
void LogShow(CVFrameWnd* pFrame, const char* pszWhat, CBasePane* pPane, std::initializer_list<BOOL> args);
void LogFloat(CBasePane* pPane, const RECT& r, int nDockMethod, BOOL bShow);
// The frame a pane is docked in, while it records its creation (null otherwise).
CVFrameWnd* LoggingFrameOf(CBasePane* pPane);

// Stops the record for the calls that one recorded call makes.
class FrameLogPause {
 public:
  explicit FrameLogPause(CVFrameWnd* pFrame);
  ~FrameLogPause();

 private:
  CVFrameWnd* m_pFrame;
  BOOL m_bWas;
};
