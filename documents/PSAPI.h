// Whether a companion program of the suite is running: by a module's full path over
// every process (through the process-status library) or by executable name over a
// process snapshot.
#pragma once
#include "mfc/CDWordArray.h"
#include "mfc/CPtrArray.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// The process-status library for the life of the object; each member looks its entry
// up at the call, and a missing library or entry makes it fail.
class PSAPI {
 public:
  PSAPI();
  virtual ~PSAPI();
  PSAPI(const PSAPI&) = delete;
  PSAPI& operator=(const PSAPI&) = delete;

  int GetProcessIds(CDWordArray& ids);
  // Opened to read its modules only; null when it may not be opened.
  HANDLE OpenProcess(DWORD id);
  int GetProcessModules(HANDLE process, CPtrArray& modules);
  int GetModuleFileName(HANDLE process, HMODULE module, CString& name);
  void CloseProcess(HANDLE process);

 private:
  HMODULE m_hPsapi = nullptr;
};

// 1 when some module of some running process has that full file name (case ignored).
int IsModulePathRunning(const char* path);
// The document CAD's executable in the product program folder; `path` is returned.
CString& MakeDocCadExePath(CString& path);
// True when a running process has that bare executable name (case ignored); its id
// goes through `id` when one is given.
bool FindProcessByExeName(const char* name, unsigned long* id);
bool IsCompanionCadRunning();
