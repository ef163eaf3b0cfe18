// The host's own menu commands for the message sheets and the bars, and the script verbs
// of the field-data exchange's stand-in libraries.
//
// Commands (to the main window, as `command ID` posts them):
//   57320  a new system sheet          57321  a new binder sheet
//   57322  show the sheets             57323  hide the sheets
//   57324  hide every bar (the layout kept)   57325  bring the bars back
//   33558  a new system sheet, as the host's own command does it
// Verbs:
//   field-data confirm VALUE   the stocker's cooperation dialog confirms with VALUE
//   field-data decline         it is cancelled
//   field-data calls           the stand-ins' calls so far (then forgotten)
//   sheets                     the frame's message sheets, a line each: file, kind, text,
//                              colour (0xBBGGRR), window rectangle, shown or hidden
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
#define SVYHOST_CMD_MAKESHEET 33558

// Does one of the commands above; false for any other command.
bool DoHostSheetCommand(CVSvyFrameWnd& frame, UINT nID);

bool IsFieldDataVerb(const std::string& verb);
bool IsSheetVerb(const std::string& verb);
void PrintSheets(const CVSvyFrameWnd& frame, std::ostream& out);
bool DoFieldDataVerb(const std::vector<std::string>& args, HWND hMain, std::string& why, std::ostream& out);

}  // namespace svyhost
