/*
 * Registers the bar for serialization under schema 1, with CVBaseToolBar as base.
 */
#include "framelib/CVStdToolBar.h"

#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CVStdToolBar, CVBaseToolBar, 1)
