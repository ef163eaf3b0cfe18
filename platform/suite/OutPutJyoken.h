// The form-output conditions of the survey sheets that drawings read: the sizes of point
// labels and plot symbols on sheets, whether the symbol is hollow, and the parts file of the
// symbol. They live in the product's settings folder, "OutPutJyoken.ini", section [ZUTUKI]:
//   TextSize=3.0     label height on the sheet, millimetres (0: no labels)
//   PlotSize=1.0     symbol size on the sheet, millimetres (0: no symbols)
//   HollowSw=0       1: hollow symbols
//   StyleName=Plot3  parts file of the symbol (one path element, see suite/PartsFile.h)
// A missing file or key, a value that is no number (or not finite, or negative) and a style
// name that is not one path element leave that value as the caller had it.
#pragma once
#include "mfc/CString.h"

#define OUTPUTJYOKEN_INI "OutPutJyoken.ini"
#define OUTPUTJYOKEN_ZUTUKI "ZUTUKI"

void OutPutJyokenGetZutuki(double& dTextSize, double& dPlotSize, int& nHollowSw, CString& strStyleName);
// the file the values are read from
CString OutPutJyokenFileName();
