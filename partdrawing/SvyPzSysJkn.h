// The system part-drawing conditions of a binder, held by its survey data: the sets of
// the definition file and the binder-wide choices of the condition file.
//
// For now only the two operations the binder data calls stand here, and they leave the
// files alone: the definition file is not read yet (LoadDefFile gives 0), and SaveJkn
// writes nothing (0), so the binder's condition file stays as the system copy made it.
#pragma once
#include "win32/WinTypes.h"

class SvyPzSysJkn {
 public:
  SvyPzSysJkn() = default;
  SvyPzSysJkn(const SvyPzSysJkn&) = delete;
  SvyPzSysJkn& operator=(const SvyPzSysJkn&) = delete;
  virtual ~SvyPzSysJkn() = default;

  // Reads the definition file; 1 when its sets were read.
  int LoadDefFile(LPCSTR lpszPath);
  int IsOk() const { return m_nLoaded; }
  // Writes the condition file; 0 when it cannot be written (the old file then stays).
  int SaveJkn(LPCSTR lpszPath) const;

 private:
  int m_nLoaded = 0;
};
