#pragma once
#include "mfc/CString.h"

namespace svyhost {

// Opens the sample binder at `binderPath` (a module path) through its survey system
// data, as the host does when a binder is opened, and prints the settings it read and
// the numbers and names it would give the next new points and parts; the binder is
// closed (and its data saved) again. 0 on success, -1 when the binder did not open.
int ShowSampleSysData(const CString& binderPath);

}  // namespace svyhost
