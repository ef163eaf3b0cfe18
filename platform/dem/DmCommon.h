// The DM common library: what kind of DM element a drawing element is.
#pragma once
#include "win32/WinTypes.h"

class DEMELM;

// Element types: 1 face (closed polyline or polylines), 2 line (line, open polyline or
// polylines, clothoid), 3 circle, 4 arc, 5 point, 6 direction (a symbol, placed with an
// angle), 7 annotation (text); 0 for anything else (a group, no element).
int DmGetElmType(const DEMELM* pElm);
// The element type class of a type: 0 face and line, 1 point and direction, 2 circle and
// arc, 3 annotation, 0xFF otherwise.
BYTE DmElmTypeClass(int nType);
// The base kind of a type class: 3, 5, 4, 6; -1 for 0xFF.
int DmClassBaseKind(BYTE bClass);
