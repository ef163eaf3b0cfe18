/*
 * Keeps one GDI bitmap for the button and paints it over the client area. LoadBitmapFile replaces
 * the handle, SetOnState changes only a flag and asks for a repaint, and OnPaint then picks the
 * picture, its inverse or the plain face. The handle goes through Forget both when the window is
 * destroyed and in the destructor, whichever comes first.
 */
#include "launcher/XBmpButton.h"

#include <cstring>

#include "gdi/CDC.h"
#include "mfc/CFile.h"
#include "suite/TrelkIni.h"

IMPLEMENT_DYNAMIC(XBmpButton, CButton)

BEGIN_MESSAGE_MAP(XBmpButton, CButton)
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

XBmpButton::~XBmpButton() { Forget(m_hBitmap); }

// Clears the caller's handle through the reference, so a second call on the same member does
// nothing.
void XBmpButton::Forget(HBITMAP& h) {
  if (h) ::DeleteObject(h);
  h = nullptr;
}

CString XBmpButton::PicturePath(LPCTSTR lpszName) {
  // Separators, the drive colon and the two dot names are refused, so the joined path stays
  // directly inside the bitmap folder.
  if (!lpszName || !*lpszName || std::strpbrk(lpszName, "\\/:") || std::strcmp(lpszName, "..") == 0 ||
      std::strcmp(lpszName, ".") == 0)
    return CString();
  return TrelkIni().GetTrelkPath(TRELKPATH_BITMAP) + "\\" + lpszName;
}

HBITMAP XBmpButton::LoadStretched(LPCTSTR lpszPath, const RECT& rc) {
  CFileStatus st;
  if (!lpszPath || !*lpszPath || !CFile::GetStatus(lpszPath, st) || (st.m_attribute & CFile::directory)) return nullptr;
  // The scaling happens here, once. A zero width and height, as before the window exists, make
  // LoadImage keep the file's own size.
  return (HBITMAP)::LoadImage(nullptr, lpszPath, IMAGE_BITMAP, rc.right - rc.left, rc.bottom - rc.top, LR_LOADFROMFILE);
}

void XBmpButton::LoadBitmapFile(LPCTSTR lpszPath) {
  Forget(m_hBitmap);
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  m_hBitmap = LoadStretched(lpszPath, rc);
}

void XBmpButton::SetOnState(BOOL bOn) {
  if (bOn == m_bOn) return;
  m_bOn = bOn;
  if (m_hWnd) Invalidate(TRUE);
}

void XBmpButton::DrawBitmap(CDC& dc, const RECT& rc, HBITMAP hBitmap, bool bInvert) {
  CDC mem;
  if (!mem.CreateCompatibleDC(&dc)) return;
  HGDIOBJ old = mem.SelectObject(hBitmap);
  // Copies pixel for pixel, because the bitmap was already stretched when it was loaded.
  dc.BitBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, &mem, 0, 0, bInvert ? NOTSRCCOPY : SRCCOPY);
  // The old bitmap must go back first: GDI cannot delete a bitmap that is still selected into a
  // device context.
  mem.SelectObject(old);
}

void XBmpButton::DrawPlainFace(CDC& dc, const RECT& rc) {
  dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
  dc.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));
}

void XBmpButton::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.IntersectClipRect(&rc);
  if (m_hBitmap) DrawBitmap(dc, rc, m_hBitmap, m_bOn != FALSE);
  else DrawPlainFace(dc, rc);
}

void XBmpButton::OnDestroy() {
  CButton::OnDestroy();
  Forget(m_hBitmap);
}
