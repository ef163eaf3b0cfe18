#include "framelib/CVSvyRoadBar.h"

IMPLEMENT_DYNAMIC(CVSvyRoadBar, CVBasePane)
