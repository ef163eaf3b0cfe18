// The installed TrueType font families of the Shift-JIS character set, for the text font
// choice of the display settings: enumerated once on a memory device context, newest first.
#pragma once
#include <vector>

#include "mfc/CString.h"

class FontList {
 public:
  FontList();
  const std::vector<CString>& Names() const { return m_names; }

 private:
  std::vector<CString> m_names;
};
