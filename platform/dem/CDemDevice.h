// The device a drawing of the model goes to: the device context, whether it is a printer,
// whether it shows colours, and the line-thickness table that a drawing pass installs, which
// gives each line-width number its width in device pixels.
#pragma once

#include "gdi/CDC.h"
#include "mfc/CArray.h"
#include "win32/WinTypes.h"

// One record of the line-thickness table: the width definition's flag byte, its number and its
// width in device pixels.
struct LNTHK {
  BYTE bFlag = 0;
  BYTE bNo = 0;
  double dWidth = 0.0;
};

class CDemDevice {
 public:
  // A device on the device context (not owned). printer -1 asks the context: a raster printer
  // (GetDeviceCaps(TECHNOLOGY)) is a printer; 0 and 1 say so.
  explicit CDemDevice(CDC* dc, int printer = -1);

  // The colour flag: 1 when the device shows colours. It is the device's first byte, which the
  // drawing passes copy into their draw data.
  BYTE m_bColor = 1;

  CDC* GetDC() const { return m_dc; }
  BOOL IsPrinter() const { return m_printer; }
  BYTE GetColorFlag() const { return m_bColor; }
  void SetColorFlag(BYTE on) { m_bColor = on ? 1 : 0; }
  // the device's drawing area in pixels (0, 0, width, height)
  RECT GetDeviceRect() const;
  // pixels per inch across
  int GetDpi() const;

  // Copies the table. With numbering on each record is found by its number (GetLineThick of a
  // number), else by its position.
  void SetLineThickTable(const CArray<LNTHK, LNTHK&>& table, int numbering);
  void ClearLineThickTable() { m_thick.RemoveAll(); }
  int GetLineThickCount() const { return (int)m_thick.GetSize(); }
  const LNTHK& GetLineThickAt(int index) const { return m_thick[index]; }
  BOOL IsLineThickNumbered() const { return m_numbered; }
  // The width in device pixels of line-width number `no` (counted from 1 with numbering on,
  // from 0 without); a negative value when the table has none for it.
  double GetLineThick(int no) const;

 private:
  CDC* m_dc;
  BOOL m_printer = FALSE;
  BOOL m_numbered = FALSE;
  CArray<LNTHK, LNTHK&> m_thick;
};
