#include "svyhost/HostSheets.h"

#include <cstdio>
#include <cstdlib>

#include "frame/CVSvyFrameWnd.h"
#include "frame/SvyShowWndBar.h"
#include "suite/QRXLibraries.h"
#include "win32/Mbcs.h"

namespace svyhost {

namespace {
// The host's one hiding of the bars, across frames.
SvyShowWndBar& HostBars() {
  // Static because ShowEnd has to reach the same object that ShowBegin was called on, and the two
  // arrive as separate commands.
  static SvyShowWndBar s;
  return s;
}
}  // namespace

bool DoHostSheetCommand(CVSvyFrameWnd& frame, UINT nID) {
  switch (nID) {
    case SVYHOST_CMD_NEWSYSSHEET:
    case SVYHOST_CMD_MAKESHEET: frame.CreateMsgSheet("", 0, TRUE); return true;
    case SVYHOST_CMD_NEWBNDSHEET: frame.CreateMsgSheet("", 0, FALSE); return true;
    case SVYHOST_CMD_SHOWSHEETS: frame.DrawMsgSheet(TRUE); return true;
    case SVYHOST_CMD_HIDESHEETS: frame.DrawMsgSheet(FALSE); return true;
    case SVYHOST_CMD_HIDEBARS: HostBars().ShowBegin(); return true;
    case SVYHOST_CMD_SHOWBARS: HostBars().ShowEnd(); return true;
    default: return false;
  }
}

bool IsFieldDataVerb(const std::string& verb) { return verb == "field-data"; }

bool IsSheetVerb(const std::string& verb) { return verb == "sheets"; }

void PrintSheets(const CVSvyFrameWnd& frame, std::ostream& out) {
  const MsgDlgBarArray& sheets = frame.GetMsgSheets();
  for (int i = 0; i < sheets.GetSize(); ++i) {
    const MsgDlgBar* s = sheets.GetAt(i);
    char color[16];
    // The mask drops the top byte, which leaves six digits with blue first: pure red prints as
    // 0x0000FF.
    std::snprintf(color, sizeof color, "0x%06X", (unsigned)(s->m_color & 0xFFFFFF));
    out << "sheet " << (const char*)s->GetFileName() << (s->IsSystem() ? " system" : " binder") << " \""
        << svy::Cp932ToUtf8((const char*)s->m_strText) << "\" " << color;
    if (s->GetSafeHwnd()) {
      RECT r;
      ::GetWindowRect(s->GetSafeHwnd(), &r);
      out << " at " << r.left << "," << r.top << " size " << r.right - r.left << "x" << r.bottom - r.top
          << (::IsWindowVisible(s->GetSafeHwnd()) ? " shown" : " hidden");
    } else {
      out << " no window";
    }
    out << "\n";
  }
}

bool DoFieldDataVerb(const std::vector<std::string>& args, HWND hMain, std::string& why, std::ostream& out) {
  const char* usage = "field-data confirm VALUE|decline|calls";
  svy::QRXStandIns& s = svy::QRXLibraries();
  if (args.size() == 2 && args[0] == "confirm") {
    char* end = nullptr;
    unsigned long v = std::strtoul(args[1].c_str(), &end, 0);
    // Base 0 accepts decimal, 0x and octal forms, so "0x10" gives 16. The upper limit matters
    // where unsigned long has 64 bits, as the cast to DWORD would cut a larger value.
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
      // A window handle has no fixed value, so the main window's is printed as a word that stays
      // the same between runs.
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
