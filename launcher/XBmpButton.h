// The CAD palette's picture button: a bitmap from a file stretched to the button, drawn
// inverted while the button is on; without a bitmap a plain raised face. Each button
// subclasses one static control of the palette, which sends the clicks.
#pragma once
#include "gdi/WinGdi.h"
#include "mfc/CButton.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CDC;

class XBmpButton : public CButton {
  DECLARE_DYNAMIC(XBmpButton)

 public:
  XBmpButton() = default;
  ~XBmpButton() override;

  // Drops the bitmap; then loads the file, stretched to the client size, when it exists.
  void LoadBitmapFile(LPCTSTR lpszPath);
  HBITMAP GetBitmap() const { return m_hBitmap; }
  BOOL GetOnState() const { return m_bOn; }
  // A different state repaints the button.
  void SetOnState(BOOL bOn);

  // The path of a picture named by a page or group in the product's bitmap folder; ""
  // for a name that is not a plain file name (no folders, no drive).
  static CString PicturePath(LPCTSTR lpszName);

 protected:
  // The bitmap stretched over the client area, copied plainly or inverted.
  static void DrawBitmap(CDC& dc, const RECT& rc, HBITMAP hBitmap, bool bInvert);
  // The plain face: button face with a raised frame.
  static void DrawPlainFace(CDC& dc, const RECT& rc);
  static HBITMAP LoadStretched(LPCTSTR lpszPath, const RECT& rc);
  static void Forget(HBITMAP& h);

  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  HBITMAP m_hBitmap = nullptr;
  BOOL m_bOn = FALSE;
};
