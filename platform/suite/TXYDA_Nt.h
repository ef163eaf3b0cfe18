// The area-text library's number texts of a coordinate point: plane coordinates, heights and
// geoid heights as the survey forms print them. Mode 1 (the one the drawings use) gives
// metres to three decimals ("-12.345"); any other mode gives four. A value that is no finite
// number gives an empty text.
#pragma once
#include "mfc/CString.h"

class TXYDA_Nt {
 public:
  explicit TXYDA_Nt(int nMode) : m_nMode(nMode) {}

  CString XYStr(double v) const { return Format(v); }
  CString HStr(double v) const { return Format(v); }
  CString NStr(double v) const { return Format(v); }

 private:
  CString Format(double v) const;
  int m_nMode;
};

// Pads a text on the left with spaces to nLen bytes; a longer text stays as it is.
void PadLeft(CString& str, int nLen);
