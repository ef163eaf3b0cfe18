#include "frame/CVSvy3DViewBar.h"

#include "documents/TamrelApi.h"
#include "framelib/CV3DViewFrame.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVSvy3DViewBar, CVBasePane)

CVSvy3DViewBar::CVSvy3DViewBar() = default;

CVSvy3DViewBar::~CVSvy3DViewBar() {
  m_pView.reset();
  if (GetSafeHwnd()) DestroyWindow();
}

int CVSvy3DViewBar::CreateBar(CWnd* pFrame) {
  if (GetSafeHwnd()) return TRUE;
  RECT rect = {0, 0, 300, 300};
  if (!CDockablePane::Create(SJIS("3Dビュー"), pFrame, CSize(300, 300), TRUE, 4126, 0x56002848, 32, 15)) return FALSE;
  auto view = std::make_unique<CV3DViewFrame>();
  if (!view->CreateView(this, rect, TamrelApi_V3DView_Setsw_Proc, TamrelApi_V3DView_Getsw_Proc,
                        TamrelApi_V3DView_DrawEx_Proc, TamrelApi_V3DView_GetPng_Proc, TamrelApi_V3DView_AnyPtr_Proc))
    return FALSE;
  m_pView = std::move(view);
  return TRUE;
}

void CVSvy3DViewBar::ResetView() {
  if (m_pView) m_pView->ResetView();
}

void CVSvy3DViewBar::UpdateView() {
  if (m_pView) m_pView->UpdateView();
}
