// Drawing commands of the frame library run on a document's views: a command names what
// to draw (here one element of a layer division) and VCmdData::DrawData runs it on every
// view of the document. The views here repaint from the model, so drawing or erasing one
// element asks each view for a repaint.
#pragma once
#include "win32/WinTypes.h"

class CVDocument;
class DEMDIVISION;
class DEMELM;

class VCmdDraw_SingleElm {
 public:
  // the three values after the element are the command's options (kept, not read)
  VCmdDraw_SingleElm(DEMDIVISION* pDiv, DEMELM* pElm, int n1, int n2, int n3);
  ULONG GetDivNo() const { return m_ulDiv; }
  ULONG GetElmNo() const { return m_ulElm; }
  int GetOption(int i) const { return i >= 0 && i < 3 ? m_n[i] : 0; }

 private:
  ULONG m_ulDiv;
  ULONG m_ulElm;
  int m_n[3];
};

class VCmdData {
 public:
  // nFlag 1 draws, 0 erases; 1 when the command was run on the document's views
  static int DrawData(CVDocument* pDoc, VCmdDraw_SingleElm* pCmd, WORD wPage, int nFlag, int n1, int n2);
};
