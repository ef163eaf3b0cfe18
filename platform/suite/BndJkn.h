// The condition-path library: where a binder keeps its own condition files.
#pragma once
#include "mfc/CString.h"

// The current binder's condition folder ("<binder>\\BndJkn"), made when missing; "" while the
// binder folder does not exist.
CString GetBndJknPath();
