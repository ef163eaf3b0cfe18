// A connection line found near a point: the coordinate points at the two ends of a drawn
// line, the end nearer to the search point first.
#pragma once
#include "win32/WinTypes.h"

struct CSvyPartzuKsn {
  DWORD dwNear = 0xFFFFFFFF;
  DWORD dwFar = 0xFFFFFFFF;
  friend bool operator==(const CSvyPartzuKsn&, const CSvyPartzuKsn&) = default;
};
static_assert(sizeof(CSvyPartzuKsn) == 8);
