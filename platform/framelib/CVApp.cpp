#include "framelib/CVApp.h"

IMPLEMENT_DYNAMIC(CVApp, CWinApp)

CVApp* TlkGetApp() { return dynamic_cast<CVApp*>(AfxGetApp()); }
