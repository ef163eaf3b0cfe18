/*
 * Registers local functions under the converter libraries' names, so that a caller loading one by
 * name reaches them. They log their entry name in one shared state; the binder, SRS and zone
 * entries also take their answers from it, while the others answer a fixed 1. Registration happens
 * during static initialization and can be repeated.
 */
#include "suite/SvyConverters.h"

#include "win32/Module.h"

namespace {

int Note(const char* entry, int answer) {
  svy::SvyConverters().calls.push_back(entry);
  return answer;
}

int CnvBinder(CVDocument* pDoc) {
  auto& s = svy::SvyConverters();
  s.calls.push_back("CnvBinder");
  // The call is logged before the work runs, so a failed one is still on record; work returning 0
  // overrides cnvBinderAnswer.
  if (s.cnvBinderWork && !s.cnvBinderWork(pDoc)) return 0;
  return s.cnvBinderAnswer;
}

int CnvSrsTateBinder(CVDocument*) { return Note("CnvSrsTateBinder", svy::SvyConverters().srsTateAnswer); }

int CnvZoneBinder(VARIANT* pValue) {
  if (pValue) *pValue = svy::SvyConverters().zoneValue;
  return Note("CnvZoneBinder", svy::SvyConverters().zoneAnswer);
}

int RoadConverter(CVDocument*, void*) { return Note("RoadConverter", 1); }
int SuiConverter(CVDocument*, TrelkSysData*) { return Note("SuiConverter", 1); }
int InitZokuGuide() { return Note("SvyZaDbEx_InitZokuGuide", 1); }
int TrashZadb(CVDocument*) { return Note("SvyZaDbEx_TrashZadb", 1); }

bool Register() {
  svy::RegisterNamedLibrary(SVYCNVBINDER_LIBNAME, {{"CnvBinder", &CnvBinder}});
  svy::RegisterNamedLibrary(SVYCNVSRSTATE_LIBNAME, {{"CnvSrsTateBinder", &CnvSrsTateBinder}});
  svy::RegisterNamedLibrary(SVYCNVZONE_LIBNAME, {{"CnvZoneBinder", &CnvZoneBinder}});
  svy::RegisterNamedLibrary(SVYROADCNV_LIBNAME, {{"RoadConverter", &RoadConverter}});
  svy::RegisterNamedLibrary(SVYSUICNV_LIBNAME, {{"SuiConverter", &SuiConverter}});
  return svy::RegisterNamedLibrary(SVYZADBEX_LIBNAME,
                                   {{"SvyZaDbEx_InitZokuGuide", &InitZokuGuide}, {"SvyZaDbEx_TrashZadb", &TrashZadb}});
}

const bool s_registered = Register();

}  // namespace

namespace svy {

SvyConverterState& SvyConverters() {
  (void)s_registered;
  static SvyConverterState s;
  return s;
}

// Replaces the whole state, so cnvBinderWork and zoneValue are reset too; the library
// registrations stay as they are.
void ResetSvyConverters() { SvyConverters() = SvyConverterState{}; }

void RegisterSvyConverterLibraries() { Register(); }

}  // namespace svy
