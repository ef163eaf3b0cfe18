// An attribute button of the CAD palette: its picture, and over it the frame's current
// drawing attribute of its kind (a colour swatch, or the number of the layer, pen pattern
// or pen width); the auxiliary-figure button shows the frame's switch as its state.
#pragma once
#include "launcher/XBmpButton.h"
#include "mfc/CString.h"

class CVFrameWnd;
class DemAttr;

class XAtrButton : public XBmpButton {
  DECLARE_DYNAMIC(XAtrButton)

 public:
  enum Kind { kCommand = -1, kColor = 0, kLayer = 1, kPenWidth = 2, kPenPat = 3, kAux = 4 };

  explicit XAtrButton(int nKind) : m_nKind(nKind) {}
  int GetKind() const { return m_nKind; }
  DWORD GetValue() const { return m_dwValue; }

  // The tool-tip text of the attribute shown; 0 without a main window, an active
  // document with an element model, or for a kind other than 0 to 3.
  int UpdateAttr(CString& strText);

  // The host's main window, and the active document's attribute set (null without one).
  static CVFrameWnd* MainFrame();
  static const DemAttr* ActiveAttr();

 protected:
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

  int m_nKind;
  DWORD m_dwValue = 0;
};
