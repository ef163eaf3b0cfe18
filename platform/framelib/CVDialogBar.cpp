/*
 * Hosts a dialog in a bar and takes the bar's size from it. Create makes the bar without buttons,
 * asks the virtual CreateChildDialog for the dialog, then calls RecalcSize to place it inside the
 * borders and adjust the bar. m_pChild is the hosted window whoever made it, while m_pOwnDialog is
 * set only by the base's CreateChildDialog and marks what the bar must destroy and delete.
 */
#include "framelib/CVDialogBar.h"

#include "framelib/CDockingManager.h"
#include "mfc/CArchive.h"
#include "mfc/CDialog.h"
#include "win32/Resources.h"

IMPLEMENT_SERIAL(CVDialogBar, CVBaseToolBar, 1)

BEGIN_MESSAGE_MAP(CVDialogBar, CVBaseToolBar)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CVDialogBar::CVDialogBar() = default;

CVDialogBar::~CVDialogBar() { delete m_pOwnDialog; }

BOOL CVDialogBar::Create(CWnd* pParentWnd, UINT nID, UINT nTemplateID, DWORD dwCtrlStyle, DWORD dwStyle,
                         CRect rcBorders) {
  if (!CVBaseToolBar::Create(pParentWnd, nID, 0, dwCtrlStyle, dwStyle, rcBorders)) return FALSE;
  // The result may be null, for no template or a dialog that could not be made; Create still
  // succeeds and the bar is laid out as a plain tool bar.
  m_pChild = CreateChildDialog(nTemplateID);
  RecalcSize();
  return TRUE;
}

CWnd* CVDialogBar::CreateChildDialog(UINT nTemplateID) {
  if (!nTemplateID) return nullptr;
  auto dlg = std::make_unique<CDialog>();
  // On failure the unique_ptr deletes the object; the bar takes ownership only once the dialog's
  // window exists.
  if (!dlg->Create(nTemplateID, this)) return nullptr;
  dlg->ShowWindow(SW_SHOW);
  m_pOwnDialog = dlg.release();
  return m_pOwnDialog;
}

CSize CVDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  if (!m_pChild || !m_pChild->GetSafeHwnd()) return CVBaseToolBar::CalcFixedLayout(bStretch, bHorz);
  CRect in = GetInnerBorders(), r;
  m_pChild->GetWindowRect(&r);
  // A 200 x 80 dialog inside borders of 2 on each side gives 204 x 84.
  return CSize(in.left + r.Width() + in.right, in.top + r.Height() + in.bottom);
}

void CVDialogBar::RecalcSize() {
  CRect in = GetInnerBorders();
  if (m_pChild && m_pChild->GetSafeHwnd())
    m_pChild->SetWindowPos(nullptr, in.left, in.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  AdjustSizeImmediate(TRUE);
}

void CVDialogBar::OnDestroy() {
  // Only the window goes here. The object lives until the destructor, so the GetSafeHwnd tests on
  // m_pChild still have an object to ask.
  if (m_pOwnDialog && m_pOwnDialog->GetSafeHwnd()) m_pOwnDialog->DestroyWindow();
  CVBaseToolBar::OnDestroy();
}
