// The script verbs of the launcher:
//   launch ID   starts a command as a launcher button does (then the queue is pumped)
//   commands    the commands (WM_COMMAND) and part selections (0x800B) the main window got
//               since the last call, each posted or sent
//   launcher    the launcher's pages, groups and records, as a new launcher builds them,
//               with the groups filled from the open binder and its cabinets
//   launcher-pane the frame's launcher pane now: its tab, current button, colours and
//               settings, the group buttons with their colours, the views shown, the status
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace svyhost {

class Host;

bool IsLauncherVerb(const std::string& verb);
bool DoLauncherVerb(const std::string& verb, const std::vector<std::string>& args, Host& host, std::string& why,
                    std::ostream& out);

// Prints the frame's launcher pane (the verb launcher-pane); false, why said, without one.
bool PrintLauncherPane(Host& host, std::string& why, std::ostream& out);

// A command number as a script writes it: decimal digits, or 0x and hexadecimal digits,
// and nothing else, up to 0xFFFFFFFF.
bool ParseCommandNumber(const std::string& s, unsigned long& v);

}  // namespace svyhost
