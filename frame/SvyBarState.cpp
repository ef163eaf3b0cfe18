/*
 * Wraps the base class's loading and saving of a bar's state with a version number kept in the
 * same settings section. Loading asks SvyOpenBarState first and runs the callback only for kLoad;
 * saving writes the number and then runs the callback.
 */
#include "frame/SvyBarState.h"

#include "mfc/CSettingsStore.h"

SvyBarStateGate SvyOpenBarState(LPCTSTR lpszSection) {
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, TRUE);
  if (!store.Open(lpszSection)) return SvyBarStateGate::kNoSection;
  DWORD version = 0;
  if (!store.Read("Version", version)) version = 0;
  // Only the upper half counts: 0x0000FFFF still loads, 0x00010000 does not.
  return (version & 0xFFFF0000u) ? SvyBarStateGate::kLater : SvyBarStateGate::kLoad;
}

BOOL SvyWriteBarStateVersion(LPCTSTR lpszSection) {
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, FALSE);
  if (!store.CreateKey(lpszSection)) return FALSE;
  return store.Write("Version", (DWORD)SVY_BAR_STATE_VERSION);
}

BOOL SvyLoadBarState(LPCTSTR lpszSection, const std::function<BOOL()>& loadBase) {
  switch (SvyOpenBarState(lpszSection)) {
    case SvyBarStateGate::kNoSection: return FALSE;
    case SvyBarStateGate::kLater: return TRUE;
    case SvyBarStateGate::kLoad: break;
  }
  return loadBase();
}

BOOL SvySaveBarState(LPCTSTR lpszSection, const std::function<BOOL()>& saveBase) {
  // The answer is not looked at, so the base state is saved even when the version could not be
  // written.
  SvyWriteBarStateVersion(lpszSection);
  return saveBase();
}
