// Asks the main frame's 3D-view pane to refresh its view after the document's drawing area
// changed; nothing without the survey frame or its pane.
#pragma once

void UpdateSvy3DView();
