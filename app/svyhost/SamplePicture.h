#pragma once
#include <string>

#include "mfc/CString.h"

namespace svyhost {
// Draws the sample binder's points (marks and names) and its traverse through the drawing
// device into a PNG at `utf8Path`; the number of points drawn, or -1 on failure.
long DrawSamplePoints(const CString& binderPath, const std::string& utf8Path);
}  // namespace svyhost
