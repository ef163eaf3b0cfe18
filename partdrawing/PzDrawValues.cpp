/*
 * Defines the shared values, with the drawing flag off at the start.
 */
#include "partdrawing/PzDrawValues.h"

CSysDBLoader PointKindSysDB;
CSysDBLoader StakeKindSysDB;
WORD V3DViewDrawing = 0;
CString PlotStyleName = "Plot3";
