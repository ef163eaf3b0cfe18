/*
 * Brackets drawing on a window's client area between SaveDC and RestoreDC.
 */
#include "framelib/CVDocViewDC.h"

CVDocViewDC::CVDocViewDC(HWND hWnd) : CClientDC(hWnd) {
  if (m_hDC) m_saved = SaveDC();
}

CVDocViewDC::~CVDocViewDC() {
  if (m_hDC && m_saved) RestoreDC(m_saved);
}
