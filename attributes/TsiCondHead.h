// The header of every Tsi condition record: the same numbers, name, archive and
// comparison as the header of the cadastral records.
#pragma once
#include "attributes/CskCondHead.h"

struct TsiCondHead : CskCondHead {};
