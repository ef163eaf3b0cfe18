/*
 * Defines the run-time class data through which a CWordArray is created dynamically.
 */
#include "mfc/CWordArray.h"

IMPLEMENT_DYNCREATE(CWordArray, CObject)
