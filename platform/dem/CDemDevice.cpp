/*
 * Wraps a device context to answer drawing code's questions about size, resolution, colour and
 * line widths, with fallbacks for a null context.
 */
#include "dem/CDemDevice.h"

#include <algorithm>

CDemDevice::CDemDevice(CDC* dc, int printer) : m_dc(dc) {
  // A negative argument means detect: only a raster printer counts, and a null context does not.
  if (printer < 0) m_printer = dc && dc->GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER;
  else m_printer = printer ? TRUE : FALSE;
  if (dc) m_bColor = dc->GetDeviceCaps(BITSPIXEL) * std::max(1, dc->GetDeviceCaps(PLANES)) > 1 ? 1 : 0;
}

RECT CDemDevice::GetDeviceRect() const {
  RECT r{0, 0, 0, 0};
  if (m_dc) {
    r.right = m_dc->GetDeviceCaps(HORZRES);
    r.bottom = m_dc->GetDeviceCaps(VERTRES);
  }
  return r;
}

int CDemDevice::GetDpi() const {
  int dpi = m_dc ? m_dc->GetDeviceCaps(LOGPIXELSX) : 0;
  return dpi > 0 ? dpi : 96;
}

void CDemDevice::SetLineThickTable(const CArray<LNTHK, LNTHK&>& table, int numbering) {
  m_thick.Copy(table);
  m_numbered = numbering ? TRUE : FALSE;
}

double CDemDevice::GetLineThick(int no) const {
  if (m_numbered) {
    for (INT_PTR i = 0; i < m_thick.GetSize(); i++)
      if (m_thick[i].bNo == no) return m_thick[i].dWidth;
    return -1.0;
  }
  return no >= 0 && no < m_thick.GetSize() ? m_thick[no].dWidth : -1.0;
}
