// The loader of the field-data exchange: each function loads the data-stocker or the
// converter library by name, calls one entry and frees the library again; the stocker
// stays loaded from QRXCalStart to QRXCalEnd. A missing library or entry is not reported:
// the functions answer 0 and the exchange ends without a word.
#pragma once
#include "win32/WinTypes.h"

class CWnd;

// Loads the stocker (hModule null when it cannot be) and starts a calculation (dwCalc 0
// when the entry is missing). Always 1.
int QRXCalStart(HINSTANCE& hModule, DWORD& dwCalc);
// Ends the calculation when one was started and frees the stocker; nothing for a null module.
void QRXCalEnd(HINSTANCE hModule, DWORD dwCalc);
// The stocker's base-settings dialog; its answer, 0 when missing.
int QRXSettingBaseDlg(CWnd* pParent);
// The stocker's cooperation dialog; non-zero when the user confirmed (pResult then holds
// the value to read), 0 when missing.
int QRXCooperationDlg(CWnd* pParent, DWORD* pResult);
// Reads the exchanged data of a value through the converter; its answer, 0 when missing.
int QRXReadConverted(DWORD dwValue);
// One exchange: start, the cooperation dialog over the main window, the conversion when
// it was confirmed, end. Nothing while another exchange runs.
void QRXCooperate();

// An exchange under way (its dialog is modal, so the commands and messages that start one
// still arrive): while one lives, QRXIsExchanging answers TRUE.
class QRXExchangeScope {
 public:
  QRXExchangeScope();
  ~QRXExchangeScope();
  QRXExchangeScope(const QRXExchangeScope&) = delete;
  QRXExchangeScope& operator=(const QRXExchangeScope&) = delete;
};
BOOL QRXIsExchanging();

// The survey documents' field-data commands: 33262 runs the base-settings dialog over the
// main window and answers FALSE (the document's base handling follows); 33263 runs the
// exchange once every document command of every system has ended and answers TRUE.
// Other commands: FALSE.
#define ID_QRX_SETTINGBASE 33262
#define ID_QRX_COOPERATE 33263
BOOL QRXDocCmd(UINT nID);
