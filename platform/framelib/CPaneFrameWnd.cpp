/*
 * Implements the popup window that holds one floating pane below a caption strip it paints itself.
 * CreateFor makes the window and moves the pane into it, OnSize keeps the pane fitted below the
 * strip, and DrawFrame serves both WM_PAINT and WM_PRINTCLIENT. The object deletes itself once its
 * window is destroyed, so it has to be created with new.
 */
#include "framelib/CPaneFrameWnd.h"

#include "framelib/CBasePane.h"
#include "gdi/CDC.h"

IMPLEMENT_DYNAMIC(CPaneFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CPaneFrameWnd, CWnd)
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(WM_PRINTCLIENT, &CPaneFrameWnd::OnPrintClient)
END_MESSAGE_MAP()

namespace {
const char kMiniFrameClass[] = "SvyMiniFrame";

void RegisterMiniFrameClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kMiniFrameClass;
  RegisterClass(&wc);
  done = true;
}
}  // namespace

CPaneFrameWnd::CPaneFrameWnd() = default;

CPaneFrameWnd::~CPaneFrameWnd() = default;

BOOL CPaneFrameWnd::CreateFor(CBasePane* pPane, CWnd* pOwner, const RECT& rect) {
  RegisterMiniFrameClass();
  CString caption;
  if (pPane) pPane->GetWindowText(caption);
  if (!CWnd::CreateEx(WS_EX_TOOLWINDOW, kMiniFrameClass, caption, WS_POPUP | WS_CLIPCHILDREN, rect.left, rect.top,
                      rect.right - rect.left, rect.bottom - rect.top, pOwner ? pOwner->GetSafeHwnd() : nullptr, nullptr,
                      nullptr))
    return FALSE;
  // Set only after creation, so size messages sent during CreateEx find no pane to move; the
  // explicit OnSize below then does the first layout.
  m_pPane = pPane;
  if (pPane) {
    pPane->SetParent(this);
    CRect rc;
    GetClientRect(&rc);
    OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
  }
  return TRUE;
}

void CPaneFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A window shorter than the caption strip gives the pane height 0, not a negative one.
  if (m_pPane && m_pPane->GetSafeHwnd())
    m_pPane->MoveWindow(0, AFX_PANE_CAPTION_HEIGHT, cx, cy > AFX_PANE_CAPTION_HEIGHT ? cy - AFX_PANE_CAPTION_HEIGHT : 0,
                        FALSE);
}

void CPaneFrameWnd::DrawFrame(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  CRect cap(0, 0, rc.Width(), AFX_PANE_CAPTION_HEIGHT);
  pDC->FillSolidRect(&cap, RGB(153, 180, 209));
  CString text;
  if (m_pPane) m_pPane->GetWindowText(text);
  pDC->SetBkMode(TRANSPARENT);
  CRect t = cap;
  t.DeflateRect(4, 0);
  pDC->DrawText(text, &t, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
  // With the null brush, Rectangle draws just the outline and leaves the caption intact.
  CBrush* old = (CBrush*)pDC->SelectStockObject(NULL_BRUSH);
  CPen pen(PS_SOLID, 1, RGB(100, 100, 100));
  CPen* oldPen = pDC->SelectObject(&pen);
  pDC->Rectangle(&rc);
  // The pen must leave the device context before its destructor deletes it.
  pDC->SelectObject(oldPen);
  pDC->SelectObject(old);
}

void CPaneFrameWnd::OnPaint() {
  CPaintDC dc(this);
  DrawFrame(&dc);
}

LRESULT CPaneFrameWnd::OnPrintClient(WPARAM wParam, LPARAM) {
  if (CDC* dc = CDC::FromHandle((HDC)wParam)) DrawFrame(dc);
  return 0;
}
