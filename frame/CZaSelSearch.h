// One search of the point selection dialog at a time, seen from the user-interface
// thread: starts the worker suspended, keeps its own duplicate of the thread's handle
// (the worker object deletes itself), pauses and resumes it, and stops it so that every
// hit it sent is handled once. The window handles WM_ZASEL_SEARCH and calls HitHandled
// for each hit, and ReturnSlots once per turn (on WM_ZASEL_SLOTS, which the first hit
// of a turn posts).
#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CNoGenerator;
class CSvyZaDB;

#define WM_ZASEL_SLOTS (WM_USER + 101)

class CZaSelSearch {
 public:
  CZaSelSearch();
  ~CZaSelSearch();

  // Starts the worker with the generator (owned from here on, even on failure); FALSE
  // when the thread cannot be made.
  BOOL Start(HWND target, CSvyZaDB* db, CNoGenerator* generator, const CString& name);
  BOOL IsRunning() const { return m_hThread != nullptr; }
  BOOL IsPaused() const { return m_paused; }
  void Pause();
  void Resume();
  // Ends the search and handles at once every hit the worker sent before it ended;
  // nothing while none runs. Safe from within the handling of a hit.
  void Stop();

  void HitHandled();
  void ReturnSlots();
  // The thread while it runs (for tests and the paused check), else null.
  HANDLE ThreadHandle() const { return m_hThread; }

 private:
  HWND m_hTarget = nullptr;
  HANDLE m_hStop;
  HANDLE m_hDone;
  HANDLE m_hSlots = nullptr;
  HANDLE m_hThread = nullptr;  // our duplicate
  BOOL m_paused = FALSE;
  LONG m_handled = 0;  // hits handled since the slots were last given back
};
