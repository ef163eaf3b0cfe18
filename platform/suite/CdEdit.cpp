#include "suite/CdEdit.h"

#include "suite/TrelkIni.h"

CString GetOpenCdeditPath() { return TrelkIni().GetTrelkPath(TRELKPATH_PROGRAM) + "\\cdedit.exe"; }
