// The script's actions on grids, on a dialog's size and on its context help (see README
// "Scripts of user actions").
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "win32/Responder.h"

namespace svyhost {

bool IsGridVerb(const std::string& verb);
// The action of a line; empty with the usage when the line is malformed. The texts are CP932.
std::function<bool(svy::UserHand&)> GridAction(const std::string& verb, const std::vector<std::string>& args,
                                               const std::vector<std::string>& cp932Args, std::string* usage);
// What a grid, or any control with rows, shows: "  ID rows N STATE" and a line per row.
std::string PrintRows(const svy::UiControl& c, std::string (*utf8)(const std::string&));

}  // namespace svyhost
