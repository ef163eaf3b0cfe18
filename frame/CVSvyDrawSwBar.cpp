#include "frame/CVSvyDrawSwBar.h"

#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVSvyDrawSwBar, CVBasePane)

int CVSvyDrawSwBar::CreateBar(CWnd* pParent) {
  return CDockablePane::Create(SJIS("表示フィルタ"), pParent, CSize(220, 300), TRUE, 4149,
                               WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | CBRS_ALIGN_LEFT)
             ? 1
             : 0;
}
