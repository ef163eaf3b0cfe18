// The survey bars' serial records and their versioned state sections.
//
// The survey bars, panes and menu buttons are registered with the class library when the
// module starts and taken off again when it goes (RegisterSvyBarClasses), so their records
// are made without the class library's registration at load.
//
// A bar's state section holds the 32-bit "Version" beside the base class's values. Saving
// writes "Version" = 1 before the base state (whatever the base then answers). Loading:
// no section answers FALSE; a "Version" whose upper 16 bits are set answers TRUE and loads
// nothing (a layout of a later version is not ours to read); otherwise the base state is
// loaded. A section without a "Version" (or with one of another value type) is taken as
// version 0: the layout of a release before the value existed, loaded like version 1.
#pragma once
#include <functional>

#include "mfc/CArchive.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"

#define SVY_IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)                           \
  CObject* PASCAL class_name::CreateObject() { return new class_name; }                      \
  SVY_IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, class_name::CreateObject) \
  CArchive& operator>>(CArchive& ar, class_name*& pOb) {                                     \
    pOb = (class_name*)ar.ReadObject(RUNTIME_CLASS(class_name));                             \
    return ar;                                                                               \
  }

// The version the survey bars write.
#define SVY_BAR_STATE_VERSION 1

// What a bar's state section allows.
enum class SvyBarStateGate {
  kNoSection,  // not there: nothing to load
  kLater,      // written by a later version: left alone
  kLoad,       // ours: load the base state
};
SvyBarStateGate SvyOpenBarState(LPCTSTR lpszSection);
// Creates the section and writes "Version"; FALSE when the section cannot be made.
BOOL SvyWriteBarStateVersion(LPCTSTR lpszSection);

// The common LoadState and SaveState of the survey bars, around the base class's.
BOOL SvyLoadBarState(LPCTSTR lpszSection, const std::function<BOOL()>& loadBase);
BOOL SvySaveBarState(LPCTSTR lpszSection, const std::function<BOOL()>& saveBase);
