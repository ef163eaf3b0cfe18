// Asks the main frame's 3D-view pane to refresh its view after the document's drawing area
// changed. The frame has no 3D-view pane yet, so the call has nothing to do.
#pragma once

void UpdateSvy3DView();
