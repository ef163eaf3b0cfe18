// The module's exported part operations that the host's part pane and part manager call.
#pragma once
#include "mfc/CDWordArray.h"

// Hands the parts to the host's sheet making for that sheet kind; kind 0 asks the user
// for the kind first.
void Tamrel_PartMakeZumen(const CDWordArray& parts, unsigned short kind);
