// The part document's print conditions: colours and sizes that the part drawings take while
// they print. One record for the module; the part document reads it from its binder's
// SvyPartPrintJkn.ini (section "PartPrintJknSec") and writes it back.
#pragma once
#include "win32/WinTypes.h"

struct PARTPRINTJKN {
  int flgChangeColor = 0;  // print in the colours below
  int flgDirectSize = 1;   // texts and marks at the sizes below, else scaled by StrPointC
  WORD Color_pln = 0;      // lines and figures
  WORD Color_zstr = 0;     // survey-point texts
  WORD Color_kstr = 0;     // parcel texts
  WORD Color_mark = 0;     // survey-point marks
  double StrSize = 2.0;    // text height on paper
  double MarkSize = 1.5;   // mark size on paper
  double StrPointC = 0.2;  // scale of the drawing's own sizes
  int flgDrawPlot = 1;     // survey-point marks
  int flgDrawZaName = 1;   // survey-point labels
  int flgDrawKaName = 1;   // parcel names
  WORD IdMode = 0xFFFF;    // labels by number (1), name (2), both; 0xFFFF as on screen
};

extern PARTPRINTJKN PzPartPrintJkn;
