/*
 * Defines and registers the list's class record for reading from archives.
 */
#include "mfc/CObList.h"

IMPLEMENT_SERIAL(CObList, CObject, 0)
