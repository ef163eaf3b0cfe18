/*
 * Defines the array's run-time class record and its CreateObject function.
 */
#include "mfc/CObArray.h"

IMPLEMENT_DYNCREATE(CObArray, CObject)
