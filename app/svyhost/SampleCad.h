#pragma once
#include <string>

#include "mfc/CString.h"

namespace svyhost {

// The demo's step: the sample binder's part drawings built as the binder data builds them,
// then a new survey CAD document of the binder drawn through its own drawing (the model's
// passes with the part drawings in its first area) into `utf8Path`; the number of parts
// drawn, or -1 on failure.
long DrawSampleCad(const CString& binderPath, const std::string& utf8Path);

}  // namespace svyhost
