/*
 * Registers the bar for serialization under schema 1, with CVStdToolBar as base.
 */
#include "framelib/CVSnapToolBar.h"

#include "mfc/CArchive.h"

IMPLEMENT_SERIAL(CVSnapToolBar, CVStdToolBar, 1)
