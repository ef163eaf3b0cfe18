/*
 * Runs the launcher's script verbs. One dispatcher compares the verb, checks its words and then
 * starts a command, drains the main frame's record of received messages, or hands the work to the
 * functions that deal with the launcher pane on screen. A refusal puts its reason in why and
 * returns false, while results go to the stream. The verb launcher builds a dialog object of its
 * own, so what it prints is a freshly made command table and not the state of the shown pane.
 */
#include "svyhost/HostLauncher.h"

#include <charconv>
#include <cstdio>

#include "launcher/CVSvyWinsDlg.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/CWinsCmdNote.h"
#include "launcher/CWinsCmdTbl.h"
#include "launcher/LaunchCommand.h"
#include "svyhost/Host.h"
#include "svyhost/HostFrame.h"
#include "win32/Mbcs.h"

namespace svyhost {

namespace {

std::string Quoted(const CString& s) { return "\"" + svy::Cp932ToUtf8((const char*)s) + "\""; }

std::string Hex(DWORD v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%06X", (unsigned)v);
  return b;
}

// The tag tells which of the group's two record arrays a line comes from; an empty array prints
// nothing.
void PrintRecs(const char* tag, const CTypedPtrArray<CObArray, CWinsCmdRec*>& recs, std::ostream& out) {
  for (INT_PTR i = 0; i < recs.GetSize(); ++i)
    out << "      " << tag << " " << recs.GetAt(i)->m_dwID << " " << Quoted(recs.GetAt(i)->m_strName) << "\n";
}

void PrintTable(const CWinsCmdTbl& tbl, std::ostream& out) {
  for (INT_PTR p = 0; p < tbl.m_aNote.GetSize(); ++p) {
    const CWinsCmdNote& note = *tbl.m_aNote.GetAt(p);
    out << "page " << Quoted(note.m_strName) << " tab " << note.m_dwTabFlag << ": " << note.m_aGroup.GetSize()
        << " groups\n";
    for (INT_PTR g = 0; g < note.m_aGroup.GetSize(); ++g) {
      const CWinsCmdGroup& grp = *note.m_aGroup.GetAt(g);
      out << "    group " << Quoted(grp.m_strName) << " kind " << grp.m_dwKind << " colour " << Hex(grp.m_dwColor)
          << " cabinet " << grp.GetCabinetNo() << " items " << grp.GetItemCount() << "\n";
      PrintRecs("1", grp.m_aRec1, out);
      PrintRecs("2", grp.m_aRec2, out);
    }
  }
}

}  // namespace

// v is written only on success, so a caller's default outlives a refused word. "0x1F" gives 31;
// "0x" alone is too short for the prefix test, is read as decimal, stops at the x and is refused.
bool ParseCommandNumber(const std::string& s, unsigned long& v) {
  const char* b = s.data();
  const char* e = b + s.size();
  int base = 10;
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    b += 2;
    base = 16;
  }
  if (b == e) return false;
  // Wider than 32 bits, so that 4294967296 is still read whole and then refused by the range test
  // instead of wrapping to 0.
  unsigned long long n = 0;
  auto r = std::from_chars(b, e, n, base);
  if (r.ec != std::errc() || r.ptr != e || n > 0xFFFFFFFFull) return false;
  v = (unsigned long)n;
  return true;
}

bool IsLauncherVerb(const std::string& verb) {
  return verb == "launch" || verb == "commands" || verb == "launcher" || verb == "launcher-pane" ||
         verb == "launcher-rclick";
}

bool DoLauncherVerb(const std::string& verb, const std::vector<std::string>& args, Host& host, std::string& why,
                    std::ostream& out) {
  auto fail = [&](const std::string& w) {
    why = w;
    return false;
  };
  if (verb == "launch") {
    unsigned long id = 0;
    if (args.size() != 1 || !ParseCommandNumber(args[0], id)) return fail("launch ID");
    LaunchCommand((DWORD)id);
    host.Pump();
    return true;
  }
  if (verb == "commands") {
    if (!args.empty()) return fail("commands");
    auto* frame = dynamic_cast<HostFrame*>(host.Frame());
    if (!frame) return fail("commands: the host has no main frame");
    // Taking the record empties it, so the next call prints only what arrives after this one.
    for (const HostFrame::Received& r : frame->TakeReceived()) {
      if (r.message == WM_COMMAND) out << "command " << (unsigned)LOWORD(r.wParam);
      else out << "0x800B " << (unsigned long)r.wParam << " " << (long)r.lParam;
      out << (r.sent ? " sent" : " posted") << "\n";
    }
    return true;
  }
  if (verb == "launcher-pane") {
    if (!args.empty()) return fail("launcher-pane");
    return PrintLauncherPane(host, why, out);
  }
  if (verb == "launcher-rclick") {
    // a client point in whole pixels
    auto coord = [](const std::string& a, LONG& v) {
      const char* e = a.data() + a.size();
      auto r = std::from_chars(a.data(), e, v);
      return !a.empty() && r.ec == std::errc() && r.ptr == e;
    };
    POINT p{0, 0};
    // Either no words or exactly two; with none, p stays unused and a null pointer asks for a
    // search instead of the point 0 0.
    if ((args.size() != 0 && args.size() != 2) || (args.size() == 2 && (!coord(args[0], p.x) || !coord(args[1], p.y))))
      return fail("launcher-rclick [X Y]");
    return RightClickLauncherDialog(host, args.empty() ? nullptr : &p, why);
  }
  if (verb == "launcher") {
    if (!args.empty()) return fail("launcher");
    // The table is reached through this local dialog, so all printing is done before the dialog
    // goes out of scope.
    CVSvyWinsDlg dlg;
    CWinsCmdTbl* tbl = dlg.GetCmdTbl();
    if (!tbl) return fail("launcher: the command table cannot be made");
    tbl->RefreshAll();
    PrintTable(*tbl, out);
    return true;
  }
  return fail("unknown verb " + verb);
}

}  // namespace svyhost
