// The module's exported part operations that the host's part pane and part manager call.
#pragma once
#include "mfc/CDWordArray.h"

// Hands the parts to the host's sheet making for that sheet kind; kind 0 asks the user
// for the kind first.
void Tamrel_PartMakeZumen(const CDWordArray& parts, unsigned short kind);

// 1 while the active document's part drawings are cut down to some parts: a survey
// block that the binder's system conditions do not display.
int Tamrel_IsPartExtract();
