/*
 * Defines the run-time class data of CByteArray; CArray does the work.
 */
#include "mfc/CByteArray.h"

IMPLEMENT_DYNCREATE(CByteArray, CObject)
