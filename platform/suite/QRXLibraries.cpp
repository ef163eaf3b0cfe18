/*
 * Stands in for the two exchange libraries within the process. Static initialisers register the
 * entries by name, so a loader finds them like those of a real library. Each entry first records
 * its call, then answers from the one shared settings object.
 */
#include "suite/QRXLibraries.h"

#include "win32/Module.h"

namespace svy {

QRXStandIns& QRXLibraries() {
  static QRXStandIns s;
  return s;
}

void ResetQRXLibraries() { QRXLibraries() = QRXStandIns(); }

}  // namespace svy

namespace {

// The stocker's load count is taken for the converter's entry too, which shows whether the stocker
// was still loaded then.
void Record(const char* entry, UINT_PTR arg) {
  svy::QRXLibraries().calls.push_back({entry, arg, svy::NamedLibraryLoadCount(QRX_STOCKER_LIBNAME)});
}

DWORD CalStart() {
  Record(QRX_ENTRY_CALSTART, 0);
  return svy::QRXLibraries().startHandle;
}
void CalEnd(DWORD dwCalc) { Record(QRX_ENTRY_CALEND, dwCalc); }
int SettingBaseDlg(HWND hParent) {
  Record(QRX_ENTRY_SETTINGBASEDLG, (UINT_PTR)hParent);
  return svy::QRXLibraries().settingAnswer;
}
int CooperationDlg(HWND hParent, DWORD* pResult) {
  Record(QRX_ENTRY_COOPERATIONDLG, (UINT_PTR)hParent);
  // A reference, not a copy: answers that onDialog changes still count for this call.
  const svy::QRXStandIns& s = svy::QRXLibraries();
  if (s.onDialog) s.onDialog();
  // With a zero answer or dialogWrites off, the caller's value stays untouched.
  if (s.dialogAnswer && s.dialogWrites && pResult) *pResult = s.dialogResult;
  return s.dialogAnswer;
}
int ReadQRX(DWORD dwValue) {
  Record(QRX_ENTRY_READQRX, dwValue);
  return svy::QRXLibraries().converterAnswer;
}

const bool s_stocker = svy::RegisterNamedLibrary(QRX_STOCKER_LIBNAME, {{QRX_ENTRY_CALSTART, &CalStart},
                                                                       {QRX_ENTRY_CALEND, &CalEnd},
                                                                       {QRX_ENTRY_SETTINGBASEDLG, &SettingBaseDlg},
                                                                       {QRX_ENTRY_COOPERATIONDLG, &CooperationDlg}});
const bool s_converter = svy::RegisterNamedLibrary(QRX_CONVERTER_LIBNAME, {{QRX_ENTRY_READQRX, &ReadQRX}});

}  // namespace
