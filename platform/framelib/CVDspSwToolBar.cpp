/*
 * Gives the display-switch bar its run-time class and archive support, schema 1.
 */
#include "framelib/CVDspSwToolBar.h"

#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CVDspSwToolBar, CVStdToolBar, 1)
