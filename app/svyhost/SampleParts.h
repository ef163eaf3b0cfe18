#pragma once
#include "mfc/CString.h"
#include "win32/WinTypes.h"

namespace svyhost {

// The part programs of the sample binder, as the part database knows them.
constexpr WORD kSamplePrgKakuti = 101;    // parcels
constexpr WORD kSamplePrgTraverse = 201;  // traverses
constexpr WORD kSamplePrgRoad = 1001;     // road centre lines

// Fills the part database of the sample binder at `binderPath` (a module path) from the
// shipped app/sample/SampleParts.csv when it holds no parts yet: parcels whose
// boundaries run over the sample points, a traverse and a road centre line along the
// parcels. The coordinate-point database must be filled first (FillSampleZaDB): every
// point the file names must be there, or nothing is stored. Prints what the database
// holds; the number of parts, or -1 on failure.
long FillSampleParts(const CString& binderPath);

}  // namespace svyhost
