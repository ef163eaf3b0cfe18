#include "mfc/CStringList.h"

IMPLEMENT_DYNCREATE(CStringList, CObject)
