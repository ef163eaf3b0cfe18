// The table of user-database library 14: owners and taxpayers of the register (名簿).
// Codes and names as in SysDBBase.
#pragma once
#include "suite/SysDBBase.h"

class CUDB00114 : public SysDBBase {};
