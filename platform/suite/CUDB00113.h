// The table of user-database library 13: the sub-districts (小字) of each large
// district (大字). The parent code is the large district's code.
#pragma once
#include "suite/CUDBKeyed.h"

// A large district and one of its sub-districts as one 32-bit code (both are 16-bit).
#define U113CODEMIX(oaza, koaza) ((DWORD)((((DWORD)(oaza)&0xFFFFu) << 16) | ((DWORD)(koaza)&0xFFFFu)))

class CUDB00113 : public CUDBKeyed {};
