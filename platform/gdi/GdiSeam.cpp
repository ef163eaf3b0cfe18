// Where the windows meet the drawing layer: the device contexts of paints, the fonts of
// dialog templates, and the class library's wrappers of device contexts and fonts.
#include <map>
#include <mutex>
#include <string>

#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "gdi/GdiDevice.h"
#include "gdi/PaintRecording.h"
#include "mfc/CWnd.h"
#include "win32/CommCtrl.h"
#include "win32/Dialogs.h"
#include "win32/WindowObject.h"

namespace {

struct Paints {
  std::mutex mutex;
  std::map<HWND, std::shared_ptr<svy::gdi::Recording>> last;
  std::map<std::pair<std::string, int>, HFONT> fonts;  // dialog fonts, made once and kept
};
Paints& P() {
  static Paints* p = new Paints;
  return *p;
}

// A paint's device context is the drawing layer's (a recording unless the host says
// otherwise); what it recorded is kept as the window's last paint.
void PaintEnded(HWND h, HDC dc) {
  auto rec = svy::GetRecording(dc);
  std::lock_guard<std::mutex> lk(P().mutex);
  if (rec) P().last[h] = rec;
}

HFONT DialogFont(const std::string& face, int pt) {
  std::lock_guard<std::mutex> lk(P().mutex);
  auto key = std::make_pair(face, pt);
  auto it = P().fonts.find(key);
  if (it != P().fonts.end()) return it->second;
  // points at 96 dots per inch, as a Japanese desktop shows dialogs
  HFONT f = ::CreateFont(-(pt * 96 + 36) / 72, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, 0, 0,
                         DEFAULT_QUALITY, 0, face.c_str());
  P().fonts[key] = f;
  return f;
}

// A cell of a list control: background, text, grid frame.
void PaintListCell(HDC dc, const RECT& cell, const char* text, COLORREF fg, COLORREF back, COLORREF grid) {
  if (back != CLR_NONE) {
    HBRUSH b = ::CreateSolidBrush(back);
    ::FillRect(dc, &cell, b);
    ::DeleteObject(b);
  }
  if (text && *text) {
    int mode = ::SetBkMode(dc, TRANSPARENT);
    COLORREF old = ::SetTextColor(dc, fg);
    RECT r{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
    ::DrawText(dc, text, -1, &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    ::SetTextColor(dc, old);
    ::SetBkMode(dc, mode);
  }
  if (grid != CLR_NONE) {
    HBRUSH b = ::CreateSolidBrush(grid);
    RECT r{cell.left - 1, cell.top - 1, cell.right, cell.bottom};
    ::FrameRect(dc, &r, b);
    ::DeleteObject(b);
  }
}

const bool g_wired = [] {
  svy::SetPaintObserver(&PaintEnded);
  svy::SetCellPainter(&PaintListCell);
  svy::SetDialogFontProvider(&DialogFont);
  svy::AddWindowGoneListener(&svy::ForgetPaintOf);
  svy::SetDcWrapper([](HDC h) { return CDC::FromHandle(h); });
  return true;
}();

}  // namespace

std::shared_ptr<svy::gdi::Recording> svy::LastPaintOf(HWND h) {
  (void)g_wired;
  std::lock_guard<std::mutex> lk(P().mutex);
  auto it = P().last.find(h);
  return it == P().last.end() ? nullptr : it->second;
}

void svy::ForgetPaintOf(HWND h) {
  std::lock_guard<std::mutex> lk(P().mutex);
  P().last.erase(h);
}

HFONT svy::FontHandleOf(const CFont* f) { return f ? (HFONT)f->GetSafeHandle() : nullptr; }
CFont* svy::FontFromHandle(HFONT h) { return h ? CFont::FromHandle(h) : nullptr; }

void CWnd::SetFont(CFont* pFont, BOOL bRedraw) {
  ::SendMessage(m_hWnd, WM_SETFONT, (WPARAM)svy::FontHandleOf(pFont), bRedraw);
}
CFont* CWnd::GetFont() const { return svy::FontFromHandle((HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0)); }
