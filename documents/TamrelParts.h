// The module's exported part operations that the host's part pane and part manager call.
#pragma once
#include "mfc/CDWordArray.h"

// Hands the parts to the host's sheet making for that sheet kind; kind 0 asks the user
// for the kind first.
void Tamrel_PartMakeZumen(const CDWordArray& parts, unsigned short kind);

// Adds the parts to the part manager's search list, asking first whether the list is to be
// emptied, and shows the last one; 1 when it is shown, 0 when cancelled or not shown.
int Tamrel_PartAddSarchList(const CDWordArray& parts);

// 1 while the active document's part drawings are cut down to some parts: a survey
// block that the binder's system conditions do not display.
int Tamrel_IsPartExtract();
