#include "mfc/CMapWordToOb.h"

IMPLEMENT_DYNCREATE(CMapWordToOb, CObject)
