// The survey part document becoming active or inactive: the survey frame's bars and panes
// follow it.
#include "documents/CVSvyPartDocument.h"
#include "documents/SvyDocActivate.h"
#include "documents/SvyModule.h"
#include "frame/CVDmFilterBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVSvyFlowBar.h"
#include "framelib/CVSvyRoadBar.h"

void CVSvyPartDocument::OnMDIActivate(BOOL bActivate) {
  const BOOL was = IsActiveDocument();
  CVPartDocument::OnMDIActivate(bActivate);
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (!frame) return;
  if (!bActivate) {
    if (CVSvyFlowBar* flow = frame->PSvyFlowBar()) flow->PartDocActivate(0);
    return;
  }
  if (CVSvyRoadBar* road = frame->PRoadBar()) road->OnActivateDoc(this);
  SvyActivateBars(frame, this);
  SvyActivateCategoryBar(frame, frame->PPartMenuObj(), GetSvyMenuBarType(1));
  frame->UpdateSvyDrawSwBar();
  // the part document has no DM filter
  if (CVDmFilterBar* dm = frame->PDmFilterBar(); dm && dm->GetDocument()) dm->SetDocument(nullptr);
  if (CVSvyFlowBar* flow = frame->PSvyFlowBar()) flow->PartDocActivate(1);
  SvyActivateZKEI(this, was, bActivate);
}
