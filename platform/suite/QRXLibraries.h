// The two sibling libraries of the field-data exchange, loaded by name: the data stocker,
// which talks to the field-data program (start and end of a calculation, the base-settings
// and cooperation dialogs), and the field-data converter, which reads the exchanged data
// into the binder. Their file names, entry names and entry types are kept here for the
// module's loader and for the stand-ins alike. Window and pointer arguments are full width.
//
// The stand-ins answer what a test (or the host's script) sets and record every call.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "win32/WinTypes.h"

#define QRX_STOCKER_LIBNAME "QRXStocker.dll"
#define QRX_CONVERTER_LIBNAME "SvyCnvQRX.dll"

#define QRX_ENTRY_CALSTART "QRXCalStartFunc"
#define QRX_ENTRY_CALEND "QRXCalEndFunc"
#define QRX_ENTRY_SETTINGBASEDLG "QRXSettingBaseDlgFunc"
#define QRX_ENTRY_COOPERATIONDLG "QRXCooperationDlgFunc"
#define QRX_ENTRY_READQRX "SvyCnvReadQRX"

extern "C" {
// Starts a calculation; its handle (0: none was started).
typedef DWORD (*PFN_QRXCALSTART)();
// Ends the calculation of a handle.
typedef void (*PFN_QRXCALEND)(DWORD dwCalc);
// The base-settings dialog over a parent window.
typedef int (*PFN_QRXSETTINGBASEDLG)(HWND hParent);
// The cooperation dialog: non-zero when the user confirmed the exchange; it then writes
// the value the converter is to read.
typedef int (*PFN_QRXCOOPERATIONDLG)(HWND hParent, DWORD* pResult);
// Reads the exchanged data of a value into the binder.
typedef int (*PFN_SVYCNVREADQRX)(DWORD dwValue);
}

namespace svy {

// One call of an entry of the stand-ins: the entry's name, its first argument as a number
// (a window by its handle; the result pointer is not kept) and how many loads of the
// stocker were open at the call.
struct QRXCall {
  std::string entry;
  UINT_PTR arg = 0;
  int stockerLoads = 0;
  bool operator==(const QRXCall&) const = default;
};

struct QRXStandIns {
  DWORD startHandle = 1;           // what QRXCalStartFunc answers
  int settingAnswer = 1;           // what QRXSettingBaseDlgFunc answers
  int dialogAnswer = 1;            // what QRXCooperationDlgFunc answers
  DWORD dialogResult = 0;          // the value it writes when it answers non-zero
  bool dialogWrites = true;        // false: it answers without writing the value
  std::function<void()> onDialog;  // what happens while the dialog is open
  int converterAnswer = 1;         // what SvyCnvReadQRX answers
  std::vector<QRXCall> calls;      // every call, in order
};
// The stand-ins' settings and record (one for the process).
QRXStandIns& QRXLibraries();
// Puts the stand-ins back to their defaults with an empty record.
void ResetQRXLibraries();

}  // namespace svy
