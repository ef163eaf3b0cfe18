// The table of user-database library 6: land categories (地目).
// Codes and names as in SysDBBase.
#pragma once
#include "suite/SysDBBase.h"

class CUDB00106 : public SysDBBase {};
