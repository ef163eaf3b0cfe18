/*
 * Defines the string array's run-time class record, with CObject as base.
 */
#include "mfc/CStringArray.h"

IMPLEMENT_DYNCREATE(CStringArray, CObject)
