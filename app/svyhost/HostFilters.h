// The host's verbs of the frame's two filter panes:
//   dm-sample      puts DM-coded elements into the active CAD document (nine lines of code
//                  1101 across its paper, four points of 5101); the DM filter pane is bound
//                  again
//   filters        prints the DM filter's rows with their switches and settings, and the
//                  display filter's tab place, tab and view
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace svyhost {

class Host;

bool IsFilterVerb(const std::string& verb);
bool DoFilterVerb(const std::string& verb, const std::vector<std::string>& args, Host& host, std::string& why,
                  std::ostream& out);

}  // namespace svyhost
