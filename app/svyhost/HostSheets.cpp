#include "svyhost/HostSheets.h"

#include <cstdlib>

#include "frame/CVSvyFrameWnd.h"
#include "frame/SvyShowWndBar.h"
#include "suite/QRXLibraries.h"

namespace svyhost {

namespace {
// The host's one hiding of the bars, across frames.
SvyShowWndBar& HostBars() {
  static SvyShowWndBar s;
  return s;
}
}  // namespace

bool DoHostSheetCommand(CVSvyFrameWnd& frame, UINT nID) {
  switch (nID) {
    case SVYHOST_CMD_NEWSYSSHEET: frame.CreateMsgSheet("", 0, TRUE); return true;
    case SVYHOST_CMD_NEWBNDSHEET: frame.CreateMsgSheet("", 0, FALSE); return true;
    case SVYHOST_CMD_SHOWSHEETS: frame.DrawMsgSheet(TRUE); return true;
    case SVYHOST_CMD_HIDESHEETS: frame.DrawMsgSheet(FALSE); return true;
    case SVYHOST_CMD_HIDEBARS: HostBars().ShowBegin(); return true;
    case SVYHOST_CMD_SHOWBARS: HostBars().ShowEnd(); return true;
    default: return false;
  }
}

bool IsFieldDataVerb(const std::string& verb) { return verb == "field-data"; }

bool DoFieldDataVerb(const std::vector<std::string>& args, HWND hMain, std::string& why, std::ostream& out) {
  const char* usage = "field-data confirm VALUE|decline|calls";
  svy::QRXStandIns& s = svy::QRXLibraries();
  if (args.size() == 2 && args[0] == "confirm") {
    char* end = nullptr;
    unsigned long v = std::strtoul(args[1].c_str(), &end, 0);
    if (args[1].empty() || *end || v > 0xFFFFFFFFul) {
      why = usage;
      return false;
    }
    s.dialogAnswer = 1;
    s.dialogResult = (DWORD)v;
    return true;
  }
  if (args.size() == 1 && args[0] == "decline") {
    s.dialogAnswer = 0;
    return true;
  }
  if (args.size() == 1 && args[0] == "calls") {
    for (const svy::QRXCall& c : s.calls) {
      out << "field-data call " << c.entry << " ";
      if (hMain && c.arg == (UINT_PTR)hMain) out << "main";
      else out << c.arg;
      out << "\n";
    }
    s.calls.clear();
    return true;
  }
  why = usage;
  return false;
}

}  // namespace svyhost
