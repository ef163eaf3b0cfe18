// Figure information of a residual area computation: a text, a real, a number and a list
// of numbers. A figure block stores it as the bytes of its archive (Serialize).
#pragma once

#include "mfc/CArchive.h"
#include "mfc/CDWordArray.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

namespace SvyCadFig {

class CZanQsk {
 public:
  CZanQsk() { Init(); }
  CZanQsk(const CZanQsk& o);
  CZanQsk& operator=(const CZanQsk& o);

  // empty text, 0, 0, no numbers
  void Init();
  // the text (archived string form), the real, the number, the list (archived array form)
  void Serialize(CArchive& ar);

  bool operator==(const CZanQsk& o) const;
  bool operator!=(const CZanQsk& o) const { return !(*this == o); }

  CString m_str;
  double m_d1;
  WORD m_w1;
  CDWordArray m_aNo;
};

}  // namespace SvyCadFig
