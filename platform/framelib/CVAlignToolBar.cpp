/*
 * Registers the align bar for serialization under schema 1.
 */
#include "framelib/CVAlignToolBar.h"

#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CVAlignToolBar, CVStdToolBar, 1)
