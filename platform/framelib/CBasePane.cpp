#include "framelib/CBasePane.h"

#include "framelib/CFrameWnd.h"

IMPLEMENT_DYNAMIC(CBasePane, CWnd)

namespace {
const char kPaneClass[] = "SvyPane";

void RegisterPaneClass() {
  static bool done = false;
  if (done) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = DefWindowProc;
  wc.lpszClassName = kPaneClass;
  RegisterClass(&wc);
  done = true;
}
}  // namespace

CBasePane::CBasePane() = default;

CBasePane::~CBasePane() = default;

BOOL CBasePane::CreatePane(LPCTSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle) {
  RegisterPaneClass();
  return CWnd::CreateEx(0, kPaneClass, lpszCaption ? lpszCaption : "", dwStyle & ~WS_VISIBLE, rect.left, rect.top,
                        rect.right - rect.left, rect.bottom - rect.top,
                        pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, (HMENU)(UINT_PTR)nID, nullptr);
}

void CBasePane::ShowPane(BOOL bShow, BOOL bDelay, BOOL bActivate) {
  if (!GetSafeHwnd()) return;
  ShowWindow(bShow ? (bActivate ? SW_SHOW : SW_SHOWNOACTIVATE) : SW_HIDE);
  if (bDelay) return;
  if (CWnd* parent = GetParent())
    if (CFrameWnd* frame = dynamic_cast<CFrameWnd*>(parent)) frame->SendMessage(WM_SIZE, 0, 0);
}

BOOL CBasePane::LoadState(LPCTSTR, int, UINT) { return TRUE; }

BOOL CBasePane::SaveState(LPCTSTR, int, UINT) { return TRUE; }

void CBasePane::PostNcDestroy() {
  if (m_bAutoDestroy) delete this;
}
