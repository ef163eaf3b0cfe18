/*
 * Hosts a 3D view frame in a resizable dialog, placed where a static control marks the spot. The
 * frame exists only after OnInitDialog has created it, so the later calls check the pointer first.
 */
#include "frame/GlViewDlg.h"

#include "documents/SvyModule.h"
#include "documents/TamrelApi.h"
#include "framelib/CV3DViewFrame.h"
#include "mfc/CDataExchange.h"
#include "suite/VCmdIni.h"
#include "suite/iSizControl.h"

IMPLEMENT_DYNAMIC(GlViewDlg, CVfxDialog)

GlViewDlg::GlViewDlg(CWnd* pParent) : CVfxDialog(556, pParent, GetSvyModuleInstance()) {
  VCmdIni ini(0, 1, 556);
  CreateSizeChange(ini.GetFileName(), SVY_MODULE_FILENAME, ini.GetKeyNo());
}

GlViewDlg::~GlViewDlg() {
  // The window is destroyed while its C++ object still exists; only then is the object released.
  if (m_pViewFrame && m_pViewFrame->GetSafeHwnd()) m_pViewFrame->DestroyWindow();
  m_pViewFrame.reset();
}

void GlViewDlg::DoDataExchange(CDataExchange* pDX) {
  CVfxDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 557, m_stPlace);
}

BOOL GlViewDlg::OnInitDialog() {
  CVfxDialog::OnInitDialog();
  CRect place;
  m_stPlace.GetWindowRect(&place);
  // GetWindowRect gives screen coordinates, but the child view is placed in the dialog's client
  // area.
  ScreenToClient(&place);
  auto view = std::make_unique<CV3DViewFrame>();
  if (!view->CreateView(this, place, TamrelApi_V3DView_Setsw_Proc, TamrelApi_V3DView_Getsw_Proc,
                        TamrelApi_V3DView_DrawEx_Proc, TamrelApi_V3DView_GetPng_Proc, TamrelApi_V3DView_AnyPtr_Proc))
    return TRUE;
  // Ownership moves to the member only after success; on failure the member stays null and the
  // dialog opens without a view.
  m_pViewFrame = std::move(view);
  if (iSizControl* siz = GetSizControl()) {
    siz->SetHVMax(0, 0);
    siz->SetParent(this);
    siz->SetChild(m_pViewFrame.get(), kSizGrowX | kSizGrowY, 1, 1);
    siz->SetChild(&m_stPlace, kSizGrowX | kSizGrowY, 1, 1);
    CRect stored;
    if (siz->GetDefault(&stored)) MoveWindow(stored.left, stored.top, stored.Width(), stored.Height());
    else MoveWin();
  }
  return TRUE;
}

BOOL GlViewDlg::PreTranslateMessage(MSG* pMsg) {
  // Swallows each key press while Escape is down, Escape itself included, so that key does not
  // close the dialog.
  if (pMsg->message == WM_KEYDOWN && ::GetKeyState(VK_ESCAPE) < 0) return TRUE;
  return CVfxDialog::PreTranslateMessage(pMsg);
}

void GlViewDlg::ResetView() {
  if (m_pViewFrame) m_pViewFrame->ResetView();
}

void GlViewDlg::UpdateGraphicData() {}

void GlViewDlg::UpdateView() {
  if (m_pViewFrame) m_pViewFrame->UpdateView();
}
