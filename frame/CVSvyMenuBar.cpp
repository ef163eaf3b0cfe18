#include "frame/CVSvyMenuBar.h"

IMPLEMENT_DYNAMIC(CVSvyMenuBar, CVClassicDialogBar)

int CVSvyMenuBar::CreateBar(CWnd* pFrame) { return CVClassicDialogBar::Create(pFrame, 4099, 10131) ? 1 : 0; }
