// The table of user-database library 5: large districts (大字).
// Codes and names as in SysDBBase.
#pragma once
#include "suite/SysDBBase.h"

class CUDB00105 : public SysDBBase {};
