/*
 * Supplies only the serial implementation; the behaviour is all inherited.
 */
#include "frame/CVSvyDataBar.h"

#include "frame/SvyBarState.h"

SVY_IMPLEMENT_SERIAL(CVSvyDataBar, CVClassicToolBar, 1)
