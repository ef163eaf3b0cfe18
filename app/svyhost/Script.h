#pragma once
#include <ostream>
#include <string>

namespace svyhost {

// Runs a script of user actions (one a line, see README "Scripts of user actions")
// against the windows the host shows, and writes what happened to `out` in UTF-8.
// Returns 0 when every line did what it said, 1 when a line failed (the rest still
// runs), 2 when the script cannot be read.
int RunScript(const std::string& path, std::ostream& out);
int RunScriptText(const std::string& utf8Script, const std::string& name, std::ostream& out);

}  // namespace svyhost
