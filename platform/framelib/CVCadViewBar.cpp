/*
 * Registers the view bar's class for serialization; drawing and set-up come from CVClassicToolBar.
 */
#include "framelib/CVCadViewBar.h"

#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CVCadViewBar, CVClassicToolBar, 1)
