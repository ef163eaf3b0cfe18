#include "frame/CVSvyDrawSwBar.h"

IMPLEMENT_DYNAMIC(CVSvyDrawSwBar, CVBasePane)
