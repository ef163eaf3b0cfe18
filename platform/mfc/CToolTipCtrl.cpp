/*
 * Each call fills a TOOLINFO and sends it to the native tool tip control in a TTM_ message. The
 * control knows a tool by the pair of hwnd and uId, which FillInToolInfo derives from pWnd and
 * nIDTool, so a tool must be addressed later with the same two arguments it was added with. The
 * texts and rectangles are held by the control, not by this class.
 */
#include "mfc/CToolTipCtrl.h"

#include "mfc/CDynLinkLibrary.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) { return CreateEx(pParentWnd, dwStyle, 0); }

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx) {
  return CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASS, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

// Clears the whole structure first, so callers set the rectangle, text and module only after this
// call.
void CToolTipCtrl::FillInToolInfo(TOOLINFO& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
  ti = TOOLINFO{};
  ti.cbSize = sizeof(TOOLINFO);
  HWND h = pWnd ? pWnd->GetSafeHwnd() : nullptr;
  if (nIDTool == 0) {
    // The parent is looked up on each call, so a window given a new parent after AddTool no longer
    // yields the same pair.
    ti.hwnd = ::GetParent(h);
    ti.uFlags = TTF_IDISHWND;
    ti.uId = (UINT_PTR)h;
  } else {
    ti.hwnd = h;
    ti.uId = nIDTool;
  }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  if (lpRectTool) ti.rect = *lpRectTool;
  // String resources lie in blocks of 16, numbered from 1: id 100 is in block (100 >> 4) + 1 = 7.
  // The module holding that block goes in hinst, from which the control loads the id packed into
  // lpszText.
  ti.hinst = AfxFindResourceHandle(MAKEINTRESOURCE((nIDText >> 4) + 1), RT_STRING);
  ti.lpszText = MAKEINTRESOURCE(nIDText);
  return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  if (lpRectTool) ti.rect = *lpRectTool;
  ti.lpszText = (LPSTR)lpszText;
  return (BOOL)SendMessage(TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  SendMessage(TTM_DELTOOLA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  ti.lpszText = (LPSTR)lpszText;
  SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  ti.hinst = AfxFindResourceHandle(MAKEINTRESOURCE((nIDText >> 4) + 1), RT_STRING);
  ti.lpszText = MAKEINTRESOURCE(nIDText);
  SendMessage(TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  if (lpRect) ti.rect = *lpRect;
  SendMessage(TTM_NEWTOOLRECTA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::GetToolInfo(CToolInfo& info, CWnd* pWnd, UINT_PTR nIDTool) const {
  FillInToolInfo(info, pWnd, nIDTool);
  // FillInToolInfo has just cleared the pointer set by the constructor of CToolInfo, so it must be
  // aimed at szText again before the control writes there.
  info.lpszText = info.szText;
  return (BOOL)SendMessage(TTM_GETTOOLINFOA, 0, (LPARAM)(TOOLINFO*)&info);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  TOOLINFO ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // Zero-filled, so str becomes empty when the control writes nothing.
  char buf[256]{};
  ti.lpszText = buf;
  SendMessage(TTM_GETTEXTA, 0, (LPARAM)&ti);
  str = buf;
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, LPTOOLINFO lpToolInfo) const {
  TTHITTESTINFO hi{};
  hi.hwnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
  hi.pt = pt;
  hi.ti.cbSize = sizeof(TOOLINFO);
  BOOL ok = (BOOL)SendMessage(TTM_HITTESTA, 0, (LPARAM)&hi);
  // The caller's structure is left as it was when no tool is hit.
  if (ok && lpToolInfo) *lpToolInfo = hi.ti;
  return ok;
}
