// What both survey documents do to the survey frame when they become active.
#pragma once
#include "win32/WinTypes.h"

class CVDocument;
class CVSvyFrameWnd;
class CVSvyMenuObj;

// The survey bar's edit-mode and part-drawing images follow the document, and the command
// menu's tabs are rebuilt for its kind.
void SvyActivateBars(CVSvyFrameWnd* pFrame, CVDocument* pDoc);
// The category bar set up on the document kind's menu (with the kind's menu-bar type) when it
// shows another menu.
void SvyActivateCategoryBar(CVSvyFrameWnd* pFrame, CVSvyMenuObj* pMenu, int nMenuBarType);
// The binder's coordinate system told to the frame, when the activation changed the state.
void SvyActivateZKEI(CVDocument* pDoc, BOOL bWasActive, BOOL bActive);
