// The frame library's free functions: what the host has active now. Each asks the
// application (the one given, or the process's when null) anew.
#pragma once
#include <vector>

#include "win32/WinTypes.h"

class CDWordArray;
class CFont;
class CVApp;
class CVDocView;
class CVDocument;
class CVMDIChildWnd;
class CWnd;
class DEM;

// The host application object; NULL while none exists.
CVApp* TlkGetApp();
// The main frame; null without one.
CWnd* TlkGetMainWnd(CVApp* pApp = nullptr);
// The active child frame of the main frame, its view and its document; null when none.
CVMDIChildWnd* TlkGetActiveChildWnd(CVApp* pApp = nullptr);
CVDocView* TlkGetActiveView(CVApp* pApp = nullptr);
CVDocument* TlkGetActiveDocument(CVApp* pApp = nullptr);
// The open document whose model is that one; null when none is.
CVDocument* TlkSrchDocFromDem(const DEM* pDem, CVApp* pApp = nullptr);
// The host program's own module, whose resources hold the host's strings and main menu
// (loaded from the host's resource folder on first use); null when they cannot be read.
HINSTANCE TlkInstanceHandle();
// The font of the host's windows (panes, bars, dialogs).
CFont* TlkGetDefaultGUIFont();
// Shows the host's property window for parts (their addresses); FALSE for an empty list.
BOOL TlkShowPartProperty(const CDWordArray* pPartAddrs, CWnd* pParent = nullptr);
// The parts the property window shows now (empty before the first call).
const std::vector<DWORD>& TlkGetShownPartProperty();
