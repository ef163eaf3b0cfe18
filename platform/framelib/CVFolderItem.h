// An object of the host that stands for a folder (a binder, a work folder) and answers
// where it is.
#pragma once
#include "mfc/CString.h"

class CVFolderItem {
 public:
  virtual ~CVFolderItem() = default;
  virtual CString GetFolderPath() const = 0;  // a module path
};
