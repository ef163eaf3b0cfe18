// The table of user-database library 1: the point kinds (system database 101) and
// every other table of kind 101, such as the land kinds of the parcel list.
// Codes and names as in SysDBBase.
#pragma once
#include "suite/SysDBBase.h"

class CUDB00101 : public SysDBBase {};
