/*
 * Runs an exchange through two libraries loaded on demand. Between the start and end calls of the
 * stocker library its dialog is shown, and the value it delivers goes to the converter library. A
 * module-wide count marks the exchange as running, so a command arriving meanwhile starts no
 * second one.
 */
#include "frame/QRXCooperate.h"

#include "framelib/CVApp.h"
#include "framelib/Tlk.h"
#include "mfc/CDynLinkLibrary.h"
#include "mfc/CWnd.h"
#include "suite/QRXLibraries.h"
#include "win32/Module.h"

namespace {

// A count, not a flag, so nested scopes keep it raised until the outermost ends.
int g_nExchanging = 0;

HWND HandleOf(CWnd* pWnd) { return pWnd ? pWnd->GetSafeHwnd() : nullptr; }

// Loads a library for one call of an entry and frees it again; 0 when either is missing.
template <class F, class... A>
int CallOnce(const char* library, const char* entry, A... args) {
  HINSTANCE h = AfxLoadLibrary(library);
  if (!h) return 0;
  int r = 0;
  if (F f = reinterpret_cast<F>(GetProcAddress(h, entry))) r = f(args...);
  AfxFreeLibrary(h);
  return r;
}

}  // namespace

QRXExchangeScope::QRXExchangeScope() { ++g_nExchanging; }
QRXExchangeScope::~QRXExchangeScope() { --g_nExchanging; }
BOOL QRXIsExchanging() { return g_nExchanging > 0 ? TRUE : FALSE; }

// Returns 1 even if nothing was loaded; pass both outputs to QRXCalEnd, which accepts null and 0.
int QRXCalStart(HINSTANCE& hModule, DWORD& dwCalc) {
  dwCalc = 0;
  hModule = AfxLoadLibrary(QRX_STOCKER_LIBNAME);
  if (hModule) {
    if (auto f = reinterpret_cast<PFN_QRXCALSTART>(GetProcAddress(hModule, QRX_ENTRY_CALSTART))) dwCalc = f();
  }
  return 1;
}

void QRXCalEnd(HINSTANCE hModule, DWORD dwCalc) {
  if (!hModule) return;
  if (dwCalc) {
    if (auto f = reinterpret_cast<PFN_QRXCALEND>(GetProcAddress(hModule, QRX_ENTRY_CALEND))) f(dwCalc);
  }
  AfxFreeLibrary(hModule);
}

int QRXSettingBaseDlg(CWnd* pParent) {
  return CallOnce<PFN_QRXSETTINGBASEDLG>(QRX_STOCKER_LIBNAME, QRX_ENTRY_SETTINGBASEDLG, HandleOf(pParent));
}

int QRXCooperationDlg(CWnd* pParent, DWORD* pResult) {
  return CallOnce<PFN_QRXCOOPERATIONDLG>(QRX_STOCKER_LIBNAME, QRX_ENTRY_COOPERATIONDLG, HandleOf(pParent), pResult);
}

int QRXReadConverted(DWORD dwValue) {
  return CallOnce<PFN_SVYCNVREADQRX>(QRX_CONVERTER_LIBNAME, QRX_ENTRY_READQRX, dwValue);
}

void QRXCooperate() {
  if (QRXIsExchanging()) return;
  QRXExchangeScope scope;
  HINSTANCE hModule = nullptr;
  DWORD dwCalc = 0;
  // Keeps the stocker library loaded across the dialog, since CallOnce releases only its own
  // reference.
  QRXCalStart(hModule, dwCalc);
  // the dialog may confirm without writing the value
  DWORD dwResult = 0;
  if (QRXCooperationDlg(TlkGetMainWnd(), &dwResult)) QRXReadConverted(dwResult);
  QRXCalEnd(hModule, dwCalc);
}

// For the cooperate command the result is TRUE even when AllDocCmdEnd_of_AllSystem returns zero
// and the exchange is skipped.
BOOL QRXDocCmd(UINT nID) {
  if (nID == ID_QRX_SETTINGBASE) {
    QRXSettingBaseDlg(TlkGetMainWnd());
    return FALSE;
  }
  if (nID != ID_QRX_COOPERATE) return FALSE;
  CVApp* app = TlkGetApp();
  if (app && app->AllDocCmdEnd_of_AllSystem()) QRXCooperate();
  return TRUE;
}
