#pragma once
#include <filesystem>

class CVDocView;
class CVDocument;

namespace svyhost {
// The host's part of the demo on the sample binder (the current binder, filled): starts
// the host and the module, opens the binder with its part system data, makes a part and
// a CAD document, draws the CAD view and the part view to PNG, prints the part document
// to PDF, saves both into the binder's document folders, closes and reopens them, and
// prints each step with the operations the frame library called. 0 on success.
int RunHostDemo(const std::filesystem::path& outFolder);
// Shows the drawn points of a part document in its view, with a margin.
void ZoomToDrawings(CVDocView* view, CVDocument* doc);
}  // namespace svyhost
