/*
 * Holds just the serial implementation, as the base does the work.
 */
#include "frame/CVSvyDbBar.h"

#include "frame/SvyBarState.h"

SVY_IMPLEMENT_SERIAL(CVSvyDbBar, CVClassicToolBar, 1)
