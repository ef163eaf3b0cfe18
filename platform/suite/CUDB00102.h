// The table of user-database library 2: stake kinds (system database 102).
// Codes and names as in SysDBBase.
#pragma once
#include "suite/SysDBBase.h"

class CUDB00102 : public SysDBBase {};
