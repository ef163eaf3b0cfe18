#include "mfc/CMapStringToString.h"

IMPLEMENT_DYNCREATE(CMapStringToString, CObject)
