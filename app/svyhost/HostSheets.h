// The host's own menu commands for the message sheets and the bars, and the script verbs
// of the field-data exchange's stand-in libraries.
//
// Commands (to the main window, as `command ID` posts them):
//   57320  a new system sheet          57321  a new binder sheet
//   57322  show the sheets             57323  hide the sheets
//   57324  hide every bar (the layout kept)   57325  bring the bars back
// Verbs:
//   field-data confirm VALUE   the stocker's cooperation dialog confirms with VALUE
//   field-data decline         it is cancelled
//   field-data calls           the stand-ins' calls so far (then forgotten)
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "win32/WinTypes.h"

class CVSvyFrameWnd;

namespace svyhost {

#define SVYHOST_CMD_NEWSYSSHEET 57320
#define SVYHOST_CMD_NEWBNDSHEET 57321
#define SVYHOST_CMD_SHOWSHEETS 57322
#define SVYHOST_CMD_HIDESHEETS 57323
#define SVYHOST_CMD_HIDEBARS 57324
#define SVYHOST_CMD_SHOWBARS 57325

// Does one of the commands above; false for any other command.
bool DoHostSheetCommand(CVSvyFrameWnd& frame, UINT nID);

bool IsFieldDataVerb(const std::string& verb);
bool DoFieldDataVerb(const std::vector<std::string>& args, HWND hMain, std::string& why, std::ostream& out);

}  // namespace svyhost
