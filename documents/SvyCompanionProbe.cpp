/*
 * Tells whether a companion program is running, by module path, window title or executable name,
 * through one replaceable probe object.
 */
#include "documents/SvyCompanionProbe.h"

#include "documents/PSAPI.h"
#include "documents/SvyCompanion.h"
#include "suite/CdEdit.h"
#include "win32/WinUser.h"

namespace {
SvyCompanionProbe* g_pProbe = nullptr;
}  // namespace

int SvyCompanionProbe::IsFormEditorRunning() { return IsModulePathRunning(GetOpenCdeditPath()); }

int SvyCompanionProbe::IsDocCadRunning() {
  CString path;
  return IsModulePathRunning(MakeDocCadExePath(path));
}

int SvyCompanionProbe::Is3DViewerRunning() { return FindWindow(nullptr, SVY_3DVIEWER_TITLE) != nullptr; }

int SvyCompanionProbe::IsCompanionCadRunning() { return FindProcessByExeName(SVY_COMPANION_CAD_EXE, nullptr); }

// The system probe is a local static built on the first call, so the returned reference stays
// valid after the set probe is taken away.
SvyCompanionProbe& SvyGetCompanionProbe() {
  static SvyCompanionProbe s_system;
  return g_pProbe ? *g_pProbe : s_system;
}

void SvySetCompanionProbe(SvyCompanionProbe* pProbe) { g_pProbe = pProbe; }
