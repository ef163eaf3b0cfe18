// The part-drawing display values of the main frame, kept module-wide so that the
// part drawings read them while they draw without going through the frame. The frame
// writes them whenever its settings record changes (construction, its setters).
#pragma once
#include "win32/WinTypes.h"

extern WORD PzEmphasiseLn;   // added to every part-drawing line width on screen
extern WORD PzEmphasiseStr;  // part-drawing texts bold (nonzero: on)
extern WORD PzOpenfaceStr;   // part-drawing texts open-face (outlined)
extern WORD PzOpaqueStr;     // part-drawing texts opaque
extern double PzAdjustStr;   // screen factor of part-drawing text sizes; 0.1 before any frame
