// The serialisable classes of the survey bars, panes and menu buttons, in the order the
// module hands them to the class library when it starts (and takes them back when it goes).
#pragma once
#include "mfc/CRuntimeClass.h"

// The records in registration order; *pCount their number.
CRuntimeClass* const* GetSvyBarClasses(int* pCount);
void RegisterSvyBarClasses();
void UnregisterSvyBarClasses();
