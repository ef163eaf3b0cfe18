// The class library's device context and its window forms. A CDC draws through the plain GDI
// functions' device context (DeviceContext.h); what it draws on (a recording, an image, a PDF
// page, a window) was chosen when the HDC was made (GdiDevice.h).
#pragma once
#include <utility>

#include "gdi/CGdiObject.h"
#include "gdi/WinGdi.h"
#include "mfc/AtlTypes.h"
#include "mfc/CString.h"

namespace svy::gdi {
class DeviceContext;
}

// Copying is deleted, so a CDC is handed round by pointer or reference and two objects never come
// to share a handle through a copy.
class CDC {
 public:
  CDC() = default;
  // Virtual because the window forms below have their own destructors, which must run when one of
  // them is deleted through a CDC pointer.
  virtual ~CDC();
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Null until a handle is put in. The inline members that call plain GDI functions, such as
  // DrawIcon, pass it on without testing it.
  HDC m_hDC = nullptr;
  // Kept apart from m_hDC. The conversion operator, GetSafeHdc and DrawIcon use m_hDC alone, so
  // setting this field does not change what they return or draw on.
  HDC m_hAttribDC = nullptr;
  BOOL m_bPrinting = FALSE;

  // Lets a CDC stand where an HDC is expected. The handle is only lent: m_hDC keeps its value, and
  // Detach is the call for taking it away.
  operator HDC() const { return m_hDC; }
  // Reads the member directly, so it needs a real object: a CDC with no device gives null, but a
  // null CDC pointer may not be used for the call.
  HDC GetSafeHdc() const { return m_hDC; }
  static CDC* FromHandle(HDC h);
  // Does nothing, so calling it frees no wrapper and leaves pointers obtained from FromHandle as
  // they were.
  static void DeleteTempMap() {}
  BOOL Attach(HDC h);
  HDC Detach();
  BOOL CreateDC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init);
  BOOL CreateIC(LPCSTR driver, LPCSTR device, LPCSTR output, const void* init);
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL DeleteDC();
  int SaveDC();
  BOOL RestoreDC(int saved);
  int GetDeviceCaps(int index) const;
  BOOL IsPrinting() const { return m_bPrinting; }

  // ---- objects
  CPen* GetCurrentPen() const;
  CBrush* GetCurrentBrush() const;
  CFont* GetCurrentFont() const;
  CBitmap* GetCurrentBitmap() const;
  CGdiObject* SelectStockObject(int index);
  // The static type of the argument picks the overload and with it the type of the result. A pen,
  // brush, font or bitmap gives a pointer of its own class, a region gives an int, and a raw
  // handle gives a raw handle. A bare nullptr fits several overloads and does not compile.
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  int SelectObject(CRgn* rgn);
  CGdiObject* SelectObject(CGdiObject* obj);
  HGDIOBJ SelectObject(HGDIOBJ h);

  // ---- colours and modes
  COLORREF GetBkColor() const;
  COLORREF SetBkColor(COLORREF c);
  int GetBkMode() const;
  int SetBkMode(int mode);
  int GetPolyFillMode() const;
  int SetPolyFillMode(int mode);
  int GetROP2() const;
  int SetROP2(int rop);
  int GetStretchBltMode() const;
  int SetStretchBltMode(int mode);
  COLORREF GetTextColor() const;
  COLORREF SetTextColor(COLORREF c);
  CPoint GetBrushOrg() const;
  CPoint SetBrushOrg(int x, int y);
  // The POINT, SIZE and rectangle forms in this class unpack their argument and call the form with
  // separate numbers, so a change made there reaches both.
  CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }

  // ---- mapping
  int GetMapMode() const;
  int SetMapMode(int mode);
  CPoint GetViewportOrg() const;
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint OffsetViewportOrg(int dx, int dy);
  CSize GetViewportExt() const;
  CSize SetViewportExt(int x, int y);
  CSize SetViewportExt(SIZE s) { return SetViewportExt(s.cx, s.cy); }
  CSize ScaleViewportExt(int xNum, int xDenom, int yNum, int yDenom);
  CPoint GetWindowOrg() const;
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
  CPoint OffsetWindowOrg(int dx, int dy);
  CSize GetWindowExt() const;
  CSize SetWindowExt(int x, int y);
  CSize SetWindowExt(SIZE s) { return SetWindowExt(s.cx, s.cy); }
  CSize ScaleWindowExt(int xNum, int xDenom, int yNum, int yDenom);
  // Converts in place, overwriting the caller's points. It can still be const because the device
  // context itself does not change. The default count of 1 lets the address of a single POINT be
  // passed.
  void DPtoLP(LPPOINT pts, int count = 1) const;
  void DPtoLP(LPRECT rc) const;
  void DPtoLP(LPSIZE size) const;
  void LPtoDP(LPPOINT pts, int count = 1) const;
  void LPtoDP(LPRECT rc) const;
  void LPtoDP(LPSIZE size) const;

  // ---- clip
  int GetClipBox(LPRECT rc) const;
  BOOL PtVisible(int x, int y) const;
  BOOL PtVisible(POINT p) const { return PtVisible(p.x, p.y); }
  BOOL RectVisible(LPCRECT rc) const;
  int SelectClipRgn(CRgn* rgn);
  int SelectClipRgn(CRgn* rgn, int mode);
  int ExcludeClipRect(int l, int t, int r, int b);
  // Reads the four edges through rc, so rc must not be null. They are passed as edges, not as a
  // size: {10, 20, 50, 60} becomes ExcludeClipRect(10, 20, 50, 60).
  int ExcludeClipRect(LPCRECT rc) { return ExcludeClipRect(rc->left, rc->top, rc->right, rc->bottom); }
  int IntersectClipRect(int l, int t, int r, int b);
  int IntersectClipRect(LPCRECT rc) { return IntersectClipRect(rc->left, rc->top, rc->right, rc->bottom); }
  int OffsetClipRgn(int dx, int dy);
  int OffsetClipRgn(SIZE s) { return OffsetClipRgn(s.cx, s.cy); }

  // ---- lines
  CPoint GetCurrentPosition() const;
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  BOOL LineTo(int x, int y);
  BOOL LineTo(POINT p) { return LineTo(p.x, p.y); }
  BOOL Arc(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  BOOL Arc(LPCRECT rc, POINT start, POINT end);
  BOOL ArcTo(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  BOOL ArcTo(LPCRECT rc, POINT start, POINT end);
  BOOL Polyline(const POINT* pts, int count);
  BOOL PolylineTo(const POINT* pts, int count);
  BOOL PolyPolyline(const POINT* pts, const DWORD* counts, int polys);
  int GetArcDirection() const;
  int SetArcDirection(int dir);

  // ---- simple drawing
  void FillRect(LPCRECT rc, CBrush* brush);
  void FrameRect(LPCRECT rc, CBrush* brush);
  void InvertRect(LPCRECT rc);
  BOOL DrawEdge(LPRECT rc, UINT edge, UINT flags);
  void Draw3dRect(LPCRECT rc, COLORREF topLeft, COLORREF bottomRight);
  // Takes a width and height where Rectangle takes right and bottom edges: the area {10, 20, 50,
  // 60} is given here as 10, 20, 40, 40.
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  void FillSolidRect(LPCRECT rc, COLORREF c);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF c);
  void DrawFocusRect(LPCRECT rc);
  BOOL DrawState(POINT pt, SIZE size, HBITMAP bitmap, UINT flags, HBRUSH brush = nullptr);
  BOOL DrawState(POINT pt, SIZE size, HICON icon, UINT flags, HBRUSH brush = nullptr);
  // The leading :: is needed because the member's own name hides the global function inside the
  // class.
  BOOL DrawIcon(int x, int y, HICON icon) { return ::DrawIcon(m_hDC, x, y, icon); }
  BOOL DrawIcon(POINT pt, HICON icon) { return ::DrawIcon(m_hDC, pt.x, pt.y, icon); }
  BOOL DrawState(POINT pt, SIZE size, CBitmap* bitmap, UINT flags, CBrush* brush = nullptr);
  BOOL DrawState(POINT pt, SIZE size, LPCSTR text, UINT flags, BOOL prefixText = TRUE, int textLen = 0,
                 HBRUSH brush = nullptr);
  // Has no default arguments on purpose: with them, a call giving just point, size, text and flags
  // would match this overload and the HBRUSH one equally well and be ambiguous.
  BOOL DrawState(POINT pt, SIZE size, LPCSTR text, UINT flags, BOOL prefixText, int textLen, CBrush* brush);
  BOOL DrawState(POINT pt, SIZE size, DRAWSTATEPROC proc, LPARAM data, UINT flags, HBRUSH brush = nullptr);
  BOOL FillRgn(CRgn* rgn, CBrush* brush);
  BOOL FrameRgn(CRgn* rgn, CBrush* brush, int w, int h);
  BOOL InvertRgn(CRgn* rgn);
  BOOL PaintRgn(CRgn* rgn);

  // ---- figures
  BOOL Chord(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  BOOL Chord(LPCRECT rc, POINT start, POINT end);
  BOOL Ellipse(int l, int t, int r, int b);
  BOOL Ellipse(LPCRECT rc) { return Ellipse(rc->left, rc->top, rc->right, rc->bottom); }
  BOOL Pie(int l, int t, int r, int b, int x1, int y1, int x2, int y2);
  BOOL Pie(LPCRECT rc, POINT start, POINT end);
  BOOL Polygon(const POINT* pts, int count);
  BOOL PolyPolygon(const POINT* pts, const INT* counts, int polys);
  BOOL Rectangle(int l, int t, int r, int b);
  BOOL Rectangle(LPCRECT rc) { return Rectangle(rc->left, rc->top, rc->right, rc->bottom); }
  BOOL RoundRect(int l, int t, int r, int b, int w, int h);
  // The POINT is used as a size here: x is the width and y the height handed on for the rounded
  // corners.
  BOOL RoundRect(LPCRECT rc, POINT corner) {
    return RoundRect(rc->left, rc->top, rc->right, rc->bottom, corner.x, corner.y);
  }

  // ---- bitmaps
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop);
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop);
  BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop);
  COLORREF GetPixel(int x, int y) const;
  COLORREF GetPixel(POINT p) const { return GetPixel(p.x, p.y); }
  COLORREF SetPixel(int x, int y, COLORREF c);
  COLORREF SetPixel(POINT p, COLORREF c) { return SetPixel(p.x, p.y, c); }
  BOOL SetPixelV(int x, int y, COLORREF c);
  BOOL SetPixelV(POINT p, COLORREF c) { return SetPixelV(p.x, p.y, c); }

  // ---- text
  virtual BOOL TextOut(int x, int y, LPCSTR s, int count);
  // Not virtual itself, but it calls the virtual form, so an override of that one also receives
  // CString text. A derived class that overrides TextOut hides this overload unless it adds a
  // using declaration.
  BOOL TextOut(int x, int y, const CString& s) { return TextOut(x, y, s.GetString(), s.GetLength()); }
  virtual BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rc, LPCSTR s, UINT count, LPINT dx);
  // The length comes from the string object, so no terminator is searched for. dx is passed on
  // unchanged; when given, it must hold a spacing for each character counted.
  BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rc, const CString& s, LPINT dx) {
    return ExtTextOut(x, y, options, rc, s.GetString(), (UINT)s.GetLength(), dx);
  }
  virtual int DrawText(LPCSTR s, int count, LPRECT rc, UINT format);
  // rc is not const because DrawText can write to it: with DT_CALCRECT it receives the measured
  // rectangle instead of bounding drawn text.
  int DrawText(const CString& s, LPRECT rc, UINT format) { return DrawText(s.GetString(), s.GetLength(), rc, format); }
  CSize GetTextExtent(LPCSTR s, int count) const;
  CSize GetTextExtent(const CString& s) const { return GetTextExtent(s.GetString(), s.GetLength()); }
  // Output and ordinary measurements are the same here, since this just calls GetTextExtent.
  CSize GetOutputTextExtent(LPCSTR s, int count) const { return GetTextExtent(s, count); }
  CSize GetOutputTextExtent(const CString& s) const { return GetTextExtent(s); }
  UINT GetTextAlign() const;
  UINT SetTextAlign(UINT align);
  int GetTextFace(int count, LPSTR face) const;
  int GetTextFace(CString& face) const;
  BOOL GetTextMetrics(LPTEXTMETRICA tm) const;
  BOOL GetOutputTextMetrics(LPTEXTMETRICA tm) const { return GetTextMetrics(tm); }
  int SetTextCharacterExtra(int extra);
  int GetTextCharacterExtra() const;
  BOOL GetCharWidth(UINT first, UINT last, LPINT widths) const;

  // ---- printing
  int StartDoc(LPDOCINFOA di);
  int StartDoc(LPCSTR docName);
  int StartPage();
  int EndPage();
  int EndDoc();
  int AbortDoc();

 protected:
  // Const so that const getters can use it, and protected so that derived device contexts can too.
  svy::gdi::DeviceContext* Dc() const;

 private:
  // The three cache fields are mutable so that const members may refresh them. m_hDC is public and
  // can change without touching them, so m_cachedDc is not to be used before m_cachedHdc has been
  // compared with m_hDC.
  mutable HDC m_cachedHdc = nullptr;
  mutable unsigned m_cachedGen = 0;
  mutable svy::gdi::DeviceContext* m_cachedDc = nullptr;
};

// The device context of a window's client area while it paints (BeginPaint to EndPaint).
class CPaintDC : public CDC {
 public:
  explicit CPaintDC(HWND hWnd);
  // Accepts a pointer to any class with a GetSafeHwnd method, so no window class header is needed
  // here. For other types the decltype fails and the overload drops out, leaving a plain HWND to
  // the constructor above. A null pointer becomes a null HWND.
  template <class W, class = decltype(std::declval<W*>()->GetSafeHwnd())>
  explicit CPaintDC(W* wnd) : CPaintDC(wnd ? (HWND)wnd->GetSafeHwnd() : HWND(nullptr)) {}
  ~CPaintDC() override;
  HWND m_hWnd = nullptr;
  // Must last as long as the object, because EndPaint needs the same structure that BeginPaint
  // filled in.
  PAINTSTRUCT m_ps{};
};

// The client area of a window (GetDC to ReleaseDC); a null window is the screen.
class CClientDC : public CDC {
 public:
  explicit CClientDC(HWND hWnd);
  // The null test matters here: it turns a missing window object into the null HWND that stands
  // for the screen.
  template <class W, class = decltype(std::declval<W*>()->GetSafeHwnd())>
  explicit CClientDC(W* wnd) : CClientDC(wnd ? (HWND)wnd->GetSafeHwnd() : HWND(nullptr)) {}
  ~CClientDC() override;
  // Remembered because ReleaseDC takes the window as well as the device context.
  HWND m_hWnd = nullptr;
};

// The whole window, frame included (GetWindowDC to ReleaseDC).
class CWindowDC : public CDC {
 public:
  explicit CWindowDC(HWND hWnd);
  template <class W, class = decltype(std::declval<W*>()->GetSafeHwnd())>
  explicit CWindowDC(W* wnd) : CWindowDC(wnd ? (HWND)wnd->GetSafeHwnd() : HWND(nullptr)) {}
  // Runs before ~CDC, so the window's own release comes ahead of the base class's cleanup.
  ~CWindowDC() override;
  HWND m_hWnd = nullptr;
};
