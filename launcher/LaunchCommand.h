// The one way a launcher starts a suite command: the number goes to the host's main
// window as a posted WM_COMMAND, so the host runs it as if it had been chosen from a menu.
#pragma once
#include "win32/WinTypes.h"

// Posts the command to the main window (nothing for 0, without an active document or
// without a main window). Numbers 1 to 23000 are shifted into the host's command range;
// those and 32768 to 57343 first switch the active document into its element mode.
void LaunchCommand(DWORD nCmdID);
