/*
 * Hosts the 3D-view dialog in a docking pane. Creating the pane's window also creates the dialog
 * as its child, resizing the pane fits the dialog to the free client area, and the view calls are
 * passed on to it. Without a dialog those calls do nothing.
 */
#include "frame/CVSvy3DViewBar.h"

#include "frame/GlViewDlg.h"
#include "framelib/CV3DViewFrame.h"
#include "framelib/Tlk.h"
#include "gdi/CGdiObject.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVSvy3DViewBar, CVBasePane)

BEGIN_MESSAGE_MAP(CVSvy3DViewBar, CVBasePane)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CVSvy3DViewBar::CVSvy3DViewBar() = default;

CVSvy3DViewBar::~CVSvy3DViewBar() {
  // The pointer is null before the window goes, so the OnDestroy that follows skips its dialog
  // step.
  m_pDlg.reset();
  if (GetSafeHwnd()) DestroyWindow();
}

int CVSvy3DViewBar::CreateBar(CWnd* pFrame) {
  if (GetSafeHwnd()) return 1;
  return CDockablePane::Create(SJIS("3Dビュー"), pFrame, CSize(300, 300), TRUE, 4126, 0x56002848, 32, 15) ? 1 : 0;
}

int CVSvy3DViewBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CVBasePane::OnCreate(lpCreateStruct) == -1) return -1;
  auto dlg = std::make_unique<GlViewDlg>(this);
  // a child of the pane, which deletes it
  if (!dlg->Create(1, 1)) {
    DestroyWindow();
    return -1;
  }
  dlg->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  dlg->ShowWindow(SW_SHOW);
  // The member is set only once the dialog's window exists, so a failed creation leaves it null.
  m_pDlg = std::move(dlg);
  if (CFont* font = TlkGetDefaultGUIFont()) SetFont(font);
  return 0;
}

void CVSvy3DViewBar::OnSize(UINT nType, int cx, int cy) {
  CVBasePane::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED) return;
  CRect rc;
  // The query only measures what control bars with ids 0xE800 to 0xE8FF leave free; the second
  // call below moves them.
  RepositionBars(0xE800, 0xE8FF, 0, reposQuery, &rc);
  m_rcClient = rc;
  if (m_pDlg && m_pDlg->GetSafeHwnd()) m_pDlg->MoveWindow(rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
  RepositionBars(0xE800, 0xE8FF, 0);
}

void CVSvy3DViewBar::OnDestroy() {
  if (m_pDlg && m_pDlg->GetSafeHwnd()) m_pDlg->DestroyWindow();
  CVBasePane::OnDestroy();
}

CV3DViewFrame* CVSvy3DViewBar::GetViewFrame() const { return m_pDlg ? m_pDlg->GetViewFrame() : nullptr; }

void CVSvy3DViewBar::ResetView() {
  if (m_pDlg) m_pDlg->ResetView();
}

void CVSvy3DViewBar::UpdateGraphicData() {
  if (m_pDlg) m_pDlg->UpdateGraphicData();
}

void CVSvy3DViewBar::UpdateView() {
  if (m_pDlg) m_pDlg->UpdateView();
}
