/*
 * Only registers the survey link bar for serialization, at schema 1.
 */
#include "frame/CVSvyLinkMenuToolBar.h"

#include "frame/SvyBarState.h"

SVY_IMPLEMENT_SERIAL(CVSvyLinkMenuToolBar, CVLinkMenuToolBar, 1)
