// The suite's converter libraries that a part document calls by name, each loaded for one
// call: the binder conversions of a new part document, the conversions of older document
// files, and the coordinate-database extension's start-up and trash clean-up. The stand-ins
// record every call (in order, "CnvBinder" ...) and answer 1; the zone converter answers
// with an empty variant. A test (or the host) sets the answers and the work of "CnvBinder"
// through SvyConverterState.
#pragma once
#include <string>
#include <vector>

#include "ole/OleAuto.h"
#include "win32/WinTypes.h"

class CVDocument;
class TrelkSysData;

#define SVYCNVBINDER_LIBNAME "SvyCnvBinder.dll"    // "CnvBinder"
#define SVYCNVSRSTATE_LIBNAME "SvyCnvSrsTate.dll"  // "CnvSrsTateBinder"
#define SVYCNVZONE_LIBNAME "SvyCnvZone.dll"        // "CnvZoneBinder"
#define SVYROADCNV_LIBNAME "SvyRoadCnv.dll"        // "RoadConverter"
#define SVYSUICNV_LIBNAME "SvySuiCnv.dll"          // "SuiConverter"
#define SVYZADBEX_LIBNAME "SvyZaDbEx.dll"          // "SvyZaDbEx_InitZokuGuide", "SvyZaDbEx_TrashZadb"

typedef int (*PFN_CnvBinder)(CVDocument* pDoc);
typedef int (*PFN_CnvSrsTateBinder)(CVDocument* pDoc);
// The answer 2 with a non-zero value asks the host to open a document by number.
typedef int (*PFN_CnvZoneBinder)(VARIANT* pValue);
typedef int (*PFN_RoadConverter)(CVDocument* pDoc, void* hPartDB);
typedef int (*PFN_SuiConverter)(CVDocument* pDoc, TrelkSysData* pSysData);
typedef int (*PFN_SvyZaDbEx_InitZokuGuide)();
typedef int (*PFN_SvyZaDbEx_TrashZadb)(CVDocument* pDoc);

namespace svy {

struct SvyConverterState {
  std::vector<std::string> calls;  // entry names, in call order
  int cnvBinderAnswer = 1;
  int srsTateAnswer = 1;
  int zoneAnswer = 1;
  VARIANT zoneValue{};  // what the zone converter hands back (VT_EMPTY)
  // The work "CnvBinder" does on the new document before it answers; none when null.
  int (*cnvBinderWork)(CVDocument* pDoc) = nullptr;
};

// The stand-ins' state; ResetSvyConverters puts the answers back and forgets the calls.
SvyConverterState& SvyConverters();
void ResetSvyConverters();
// Registers the libraries (done when the process starts; a test that replaced one puts
// them back).
void RegisterSvyConverterLibraries();

}  // namespace svy
