#pragma once
#include "mfc/CString.h"

namespace svyhost {
// Fills the coordinate-point database of the sample binder at `binderPath` (a module
// path) from the shipped survey app/sample/SamplePoints.csv when it holds no points
// yet, and prints how many it holds; the count, or -1 on failure.
long FillSampleZaDB(const CString& binderPath);
}  // namespace svyhost
