/*
 * Defines the map's run-time class record for type tests, without creation.
 */
#include "mfc/CMapWordToPtr.h"

IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
