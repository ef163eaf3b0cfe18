#include "mfc/CDWordArray.h"

IMPLEMENT_DYNCREATE(CDWordArray, CObject)
