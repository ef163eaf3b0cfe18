// The form library: where its form editor is installed.
#pragma once
#include "mfc/CString.h"

// The form editor's full module path, in the product program folder.
CString GetOpenCdeditPath();
