// The worker of the point search: runs the number scan, the exact-name search or the scan
// of all points, and sends each hit to the dialog's window (WM_ZASEL_SEARCH). It deletes
// itself when its thread ends, so the dialog keeps its own handle of the thread.
//
// Hits in flight are bounded: before each send the worker takes a slot of the slot
// semaphore (when one is given), waiting for it together with the stop event, and the
// dialog gives slots back once per turn of its message loop, so a fast worker cannot
// keep the dialog's queue from ever running dry.
#pragma once
#include "mfc/CString.h"
#include "mfc/CWinThread.h"
#include "win32/WinTypes.h"

class CNoGenerator;
class CSvyZaDB;

// wParam of the search message: the search ended by itself (lParam 1 when unused numbers
// were left out past ZASEL_MAXUNUSED), a point (lParam its address), an unused number.
#define WM_ZASEL_SEARCH (WM_USER + 100)
#define ZASEL_DONE 1
#define ZASEL_POINT 2
#define ZASEL_UNUSED 3
// Unused numbers one search lists at most: ten '?' would list over a billion.
#define ZASEL_MAXUNUSED 100000UL
// Hits in flight at most.
#define ZASEL_MAXINFLIGHT 256

class CZaSelThread : public CWinThread {
  DECLARE_DYNCREATE(CZaSelThread)
 public:
  CZaSelThread() = default;
  ~CZaSelThread() override;

  // The name match of the search: '*' any text, '?' one character, and "&m_n" a number
  // written in the name from m to n ("T&3_5" fits T3, T4, T5); an '&' not followed by
  // such a range is itself.
  static bool NameFits(const char* pattern, const char* name);

  BOOL InitInstance() override { return TRUE; }
  int Run() override;

  HWND m_hTarget = nullptr;
  CSvyZaDB* m_pDB = nullptr;
  HANDLE m_hStop = nullptr;
  HANDLE m_hDone = nullptr;
  CNoGenerator* m_pGenerator = nullptr;  // owned
  CString m_strName;
  HANDLE m_hSlots = nullptr;  // semaphore of hits in flight; null: unbounded

 private:
  // false once the stop event was seen (and so consumed)
  bool Stopped();
  bool Send(WPARAM code, DWORD value);
  // true when the scan ran to its end
  bool ScanNumbers(bool& capped);
  bool FindExactName();
  bool ScanAll();
};
