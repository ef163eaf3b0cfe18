#include "mfc/CObList.h"

IMPLEMENT_DYNCREATE(CObList, CObject)
