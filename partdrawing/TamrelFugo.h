// Sequence labels: the labels that number a parcel's triangles (い, ろ, は …; イ, ロ, ハ …;
// A, B, C …; ｱ, ｲ, ｳ …; 1, 2, 3 …) and the way back from a label to its kind and place.
// A label past the end of its alphabet starts the alphabet again with a cycle mark: the
// apostrophe on odd cycles, the double quotation mark on even ones (kind 2 turns to lower
// case from its third cycle on).
#pragma once
#include "mfc/CString.h"

// the label of a 0-based sequence number; "" for a negative number
CString Tamrel_No2Fugo(int nNo, unsigned char bKind);
// The kind of a label (0 to 3 by its first character, 4 otherwise) and, when pPos is given,
// the place of its first character in the kind's alphabet (0-based, within the cycle); for
// kind 4 the place is the label's number minus 1 (-1 for a null or empty label).
unsigned char Tamrel_Str2Fugo(const char* lpszStr, int* pPos);
