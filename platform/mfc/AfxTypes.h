// Small types shared by the collections and the class library's iteration.
#pragma once
#include "win32/WinTypes.h"

// An opaque place in a list or map; null after the last element.
struct SvyPositionTag;
typedef SvyPositionTag* POSITION;
#define BEFORE_START_POSITION ((POSITION)(intptr_t)-1)
