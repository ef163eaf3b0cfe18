// The table maker of the survey-table library. Only loading a table format is needed
// here: the drawing style checks that the area table it names can be loaded.
#pragma once
#include <vector>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class VHyoMaker {
 public:
  VHyoMaker() = default;
  // 0 when the format file was opened and read whole; negative when it cannot be
  // opened (-1) or read (-2).
  int Load(const char* path);
  const std::vector<BYTE>& GetFormat() const { return m_format; }

 private:
  std::vector<BYTE> m_format;
};

// The folder of the table formats of a table type (0 plain, 1 with area computation)
// under the CAD system's definition data, ending with a backslash so that a format
// name can follow directly.
CString GetSvyHyoFolderName(int hyoType);
