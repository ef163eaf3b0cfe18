// The survey-condition database library: the user's parcel name mode and north mode,
// kept in "SvyCndDb.ini" (section "SVYCND", keys "KaNameMode" and "NorthMode", decimal
// bytes, default 0) of the product settings folder, so that they last between sessions.
#pragma once
#include "win32/WinTypes.h"

BYTE LoadKaNameMode();
BOOL SaveKaNameMode(BYTE bMode);
BYTE LoadNorthMode();
BOOL SaveNorthMode(BYTE bMode);
