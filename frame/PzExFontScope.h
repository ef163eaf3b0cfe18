// For the time it lives, a draw data draws the texts of part drawings in the survey frame's
// part-drawing font, when the frame's switch for it is on: the draw data's font takes the
// frame's font name ("ＭＳ ゴシック" when that is empty), loses its bold and italic bits and
// is made the texts' own (extra flag 0x200). Afterwards all three are put back; a font name
// that was empty comes back as "ＭＳ ゴシック".
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class DemDrawData;

class PzExFontScope {
 public:
  explicit PzExFontScope(DemDrawData* pDD);
  ~PzExFontScope();
  PzExFontScope(const PzExFontScope&) = delete;
  PzExFontScope& operator=(const PzExFontScope&) = delete;

 private:
  DemDrawData* m_pDD = nullptr;  // null while the switch is off
  CString m_font;
  BYTE m_flag = 0;
  DWORD m_ex = 0;
};
