// The script verbs of the launcher:
//   launch ID   starts a command as a launcher button does (then the queue is pumped)
//   commands    the commands (WM_COMMAND) and part selections (0x800B) the main window got
//               since the last call, each posted or sent
//   launcher    the launcher's pages, groups and records, as a new launcher builds them,
//               with the groups filled from the open binder and its cabinets
//   launcher-pane the frame's launcher pane now: its tab, current button, colours and
//               settings, the group buttons with their colours, the views shown, the status
//   launcher-rclick [X Y] the right button pressed and released on the launcher dialog's own
//               surface (its context menu): at X Y of its client area, which no shown
//               control may cover, or at the first point (row by row) that none covers
#pragma once
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "win32/WinTypes.h"

namespace svyhost {

class Host;

bool IsLauncherVerb(const std::string& verb);
bool DoLauncherVerb(const std::string& verb, const std::vector<std::string>& args, Host& host, std::string& why,
                    std::ostream& out);

// Prints the frame's launcher pane (the verb launcher-pane); false, why said, without one.
bool PrintLauncherPane(Host& host, std::string& why, std::ostream& out);
// The launcher dialog right-clicked on its own surface (the verb launcher-rclick): at `at`
// when given, else at the first point that no shown control covers; false, why said, without
// a shown launcher pane or when a control covers the point.
bool RightClickLauncherDialog(Host& host, const POINT* at, std::string& why);

// A command number as a script writes it: decimal digits, or 0x and hexadecimal digits,
// and nothing else, up to 0xFFFFFFFF.
bool ParseCommandNumber(const std::string& s, unsigned long& v);

// Whether a script verb is one of a list.
template <size_t N>
bool IsVerbOf(const std::string& verb, const char* const (&verbs)[N]) {
  for (const char* v : verbs)
    if (verb == v) return true;
  return false;
}

}  // namespace svyhost
