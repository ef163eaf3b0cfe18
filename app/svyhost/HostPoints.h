// The script verbs of the binder's coordinate points and their dialogs:
//   za-select FLAGS [NUMBERS [NAMES [TITLE]]]  the point selection dialog on the binder
//               (flags decimal or 0x hexadecimal; "" for an empty pattern); prints its
//               result and the chosen address, number and name
//   points      the binder's points: address, number, name, kind, coordinates, classes,
//               permissions, trashed
//   noname      the binder's numbering defaults dialog; prints its result and the rules
// A dialog's turns come from the script's dialog blocks before the verb.
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace svyhost {

class Host;

bool IsPointVerb(const std::string& verb);
bool DoPointVerb(const std::string& verb, const std::vector<std::string>& args, Host& host, std::string& why,
                 std::ostream& out);

}  // namespace svyhost
