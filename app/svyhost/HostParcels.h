// The parcels of the open binder in the host, until the survey frame's own parcel pane
// stands: a pane of the host's own holding the module's parcel list, fed the binder's
// part-database events, and the script verbs
//   parcel-list   shows the pane (made and bound on first use, then the active window, so
//                 that `item 100 ROW`, `rclick 100` and `key` act on the list, id 100) and
//                 prints its rows: index, selected (*) and focused (>) marks, the cells
//   parcels       the parcel group in block order: number, name, the edit, calculation and
//                 report-output switches, land kind, the boundary points by name, the arcs as
//                 side/radius/direction, the counts of three-point, three-side and
//                 base-and-height triangles
//   messages      the command messages since the last call: part, M or E, the text
#pragma once
#include <ostream>
#include <string>
#include <vector>

#include "datamodel/TrelkSvySysData.h"

namespace svyhost {

class Host;

// The binder's survey data of the host: the parcel pane hears the events too.
class HostSvySysData : public TrelkSvySysData {
 public:
  ~HostSvySysData() override;
  void OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long ulRecNo, PARTDB_BLKTYPE block,
                     unsigned short wN) override;
};

// The list's control id in the pane.
constexpr int kParcelListId = 100;

bool IsParcelVerb(const std::string& verb);
bool DoParcelVerb(const std::string& verb, const std::vector<std::string>& args, Host& host, std::string& why,
                  std::ostream& out);
// Destroys the pane (before the main frame goes).
void CloseParcelPane();

}  // namespace svyhost
