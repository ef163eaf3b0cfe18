/*
 * Passes a refresh request on to the 3D-view pane when one exists.
 */
#include "frame/UpdateSvy3DView.h"

#include "frame/CVSvy3DViewBar.h"
#include "frame/CVSvyFrameWnd.h"

void UpdateSvy3DView() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (CVSvy3DViewBar* bar = frame ? frame->PSvy3DViewiBar() : nullptr) bar->UpdateView();
}
