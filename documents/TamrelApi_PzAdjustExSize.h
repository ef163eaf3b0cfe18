// The size mode that a stored mark or text size of the part-drawing conditions carries:
// 101 to 200 is a size in device units (mode 1), 201 to 300 one that is not drawn (mode 2).
#pragma once

// The mode of *value (-1 above 300, 2, 1 or 0), with *value made the size itself.
int TamrelApi_PzGetAdjustExSize(int* value);
