// The script verbs that edit the binder as a command would, and step back and forth:
//   point-move ADDR X Y   writes the point's coordinates (X north, Y east), then does what a
//                         command's end does: a named undo step of the part document and the
//                         part drawings remade; prints the step
//   undo, redo            one step of the part document (the model and both databases);
//                         print the step, -1 when refused
//   part-objects PART     the drawing objects of a part in the part-drawing store: kind and
//                         extent of each, in the store's order
//   zoom-drawings         the active view shows the part document's drawn points
#pragma once
#include <ostream>
#include <string>
#include <vector>

namespace svyhost {

class Host;

bool IsEditVerb(const std::string& verb);
bool DoEditVerb(const std::string& verb, const std::vector<std::string>& args, Host& host, std::string& why,
                std::ostream& out);

}  // namespace svyhost
