/*
 * Ties a palette button to a command group and to at most one tool window for it. The open calls
 * check the group and end in CreateToolWnd; the close calls destroy the window, and
 * OnToolWndClosed drops the pointer when the window goes by itself. The pointer m_pToolWnd is the
 * shared state: non-null blocks a second window, and OnPaint reads it to decide on inversion.
 * Since the window deletes itself, the pointer must be cleared before or during its destruction.
 */
#include "launcher/XGrpButton.h"

#include "framelib/CVApp.h"
#include "framelib/VCmdManager.h"
#include "gdi/CDC.h"
#include "launcher/CWinsCadCmdGroup.h"
#include "launcher/WinsCmdToolWnd.h"

IMPLEMENT_DYNAMIC(XGrpButton, XBmpButton)

BEGIN_MESSAGE_MAP(XGrpButton, XBmpButton)
ON_WM_PAINT()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

XGrpButton::XGrpButton() {
  // Without an application or its command manager 4 the image size keeps its 48 by 48 default.
  CVApp* app = TlkGetApp();
  if (VCmdManager* mgr = app ? app->GetCmdManager(4, true) : nullptr) m_szImage = mgr->GetImageSizeL();
}

XGrpButton::~XGrpButton() {
  // A tool window outliving its button must not call back into it.
  if (m_pToolWnd) m_pToolWnd->ForgetOwner();
}

bool XGrpButton::GroupFloats() const { return m_pGroup && m_pGroup->m_dwFloat != 0; }

void XGrpButton::SetCmdGroup(CWinsCadCmdGroup* pGroup, CWinsCadCmdNote* pNote) {
  // Closed first, because the open window was made while the button was still bound to the
  // previous group.
  CloseToolWnd();
  m_pGroup = pGroup;
  m_pNote = pNote;
  UpdateBitmap();
}

void XGrpButton::UpdateBitmap() {
  if (!m_pGroup) Forget(m_hBitmap);
  else LoadBitmapFile(PicturePath(m_pGroup->m_strBitmap));
}

void XGrpButton::SetImageSize(int cx, int cy, BOOL bReopen) {
  const bool reopen = bReopen && m_pToolWnd && m_pToolWnd->GetSafeHwnd();
  if (reopen) {
    // The placement has to be stored while the window still exists, and the new size is set before
    // the next window is made.
    m_pToolWnd->StorePlacement();
    CloseToolWnd();
  }
  m_szImage = CSize(cx, cy);
  if (reopen) OpenToolWnd();
}

void XGrpButton::CreateToolWnd() {
  m_pToolWnd = new WinsCmdToolWnd(this);
  // A window that cannot be made deletes nothing by itself.
  if (!m_pToolWnd->Create(kToolWndTemplate, this)) {
    // The member is cleared before the failed window is released, so the button is never left with
    // a dangling pointer and a later open can try again.
    WinsCmdToolWnd* failed = m_pToolWnd;
    m_pToolWnd = nullptr;
    failed->ForgetOwner();
    delete failed;
    return;
  }
  m_pToolWnd->ShowWindow(SW_SHOW);
  Invalidate(TRUE);
}

void XGrpButton::OpenToolWnd() {
  if (!m_hBitmap || !m_pGroup || m_pToolWnd) return;
  // An empty group opens only when it floats; a group that does not float needs at least one slot.
  if (!GroupFloats() && m_pGroup->GetRecCount() == 0) return;
  CreateToolWnd();
}

void XGrpButton::OpenFloatingToolWnd() {
  if (GroupFloats()) OpenToolWnd();
}

void XGrpButton::CloseToolWnd() {
  // The pointer is taken aside and cleared before DestroyWindow, so a call to OnToolWndClosed
  // during the destruction finds null and returns at once.
  WinsCmdToolWnd* wnd = m_pToolWnd;
  m_pToolWnd = nullptr;
  if (wnd && wnd->GetSafeHwnd()) wnd->DestroyWindow();
}

void XGrpButton::CloseFloatingToolWnd() {
  if (GroupFloats()) CloseToolWnd();
}

void XGrpButton::ShowToolWnd(BOOL bShow) {
  if (m_pToolWnd && m_pToolWnd->GetSafeHwnd()) m_pToolWnd->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void XGrpButton::OnToolWndClosed() {
  if (!m_pToolWnd) return;
  m_pToolWnd = nullptr;
  if (m_hWnd) Invalidate(TRUE);
}

void XGrpButton::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.IntersectClipRect(&rc);
  // A group without slots gets the plain face even when its bitmap is loaded.
  if (m_hBitmap && m_pGroup && m_pGroup->GetRecCount() > 0) {
    const bool shown = m_pToolWnd && m_pToolWnd->GetSafeHwnd() && m_pToolWnd->IsWindowVisible();
    DrawBitmap(dc, rc, m_hBitmap, shown);
  } else {
    DrawPlainFace(dc, rc);
  }
}

void XGrpButton::OnLButtonDblClk(UINT nFlags, CPoint point) {
  XBmpButton::OnLButtonDblClk(nFlags, point);
  // Only an empty group without an open window goes on; a group with slots is left to OpenToolWnd.
  if (!m_hBitmap || !m_pGroup || m_pToolWnd || m_pGroup->GetRecCount() != 0) return;
  // An empty group gets a floating window beside the button, to which commands can be added.
  CRect rc;
  GetWindowRect(&rc);
  // The group is made floating and placed before the window is created. The position is in screen
  // coordinates: a button with right edge 140 and top 60 gives left 140, top 60.
  m_pGroup->m_dwFloat = 1;
  m_pGroup->m_nLeft = rc.right;
  m_pGroup->m_nTop = rc.top;
  CreateToolWnd();
}
