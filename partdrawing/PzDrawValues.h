// Module-wide values of the part drawings, set up when the module loads and never stored:
// the system databases of the kind names, which every binder's store opens while it lives,
// the 3D view's drawing flag and the name of the plot symbol's parts file.
#pragma once
#include "mfc/CString.h"
#include "suite/SysDBLoader.h"
#include "win32/WinTypes.h"

extern CSysDBLoader PointKindSysDB;  // system database 101, point kinds
extern CSysDBLoader StakeKindSysDB;  // system database 102, stake kinds
// 1 while the 3D view's drawing callback draws part drawings into the 3D view
extern WORD V3DViewDrawing;
// the parts file of the plot symbol; the builder replaces it from its output conditions
extern CString PlotStyleName;
