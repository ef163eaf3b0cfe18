/*
 * Starting values: no emphasis, open-face or opaque text until something writes them.
 */
#include "frame/PzDispValues.h"

WORD PzEmphasiseLn = 0;
WORD PzEmphasiseStr = 0;
WORD PzOpenfaceStr = 0;
WORD PzOpaqueStr = 0;
double PzAdjustStr = 0.1;
