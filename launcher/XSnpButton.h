// The CAD palette's snap button: with a second picture, on shows the first and off the
// second, both inverted; without one, as a plain picture button.
#pragma once
#include "launcher/XBmpButton.h"

class XSnpButton : public XBmpButton {
  DECLARE_DYNAMIC(XSnpButton)

 public:
  ~XSnpButton() override;
  void LoadExBitmapFile(LPCTSTR lpszPath);
  HBITMAP GetExBitmap() const { return m_hExBitmap; }

 protected:
  afx_msg void OnPaint();
  afx_msg void OnDestroy();
  DECLARE_MESSAGE_MAP()

  HBITMAP m_hExBitmap = nullptr;
};
