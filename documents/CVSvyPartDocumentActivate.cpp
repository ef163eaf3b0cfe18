// The survey part document becoming active or inactive: the survey frame's bars and panes
// follow it.
#include "documents/CVSvyPartDocument.h"
#include "documents/SvyDocActivate.h"
#include "documents/SvyModule.h"
#include "frame/CVDmFilterBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVSvyFlowBar.h"
#include "framelib/CVSvyRoadBar.h"
#include "launcher/CVSvyWinsCadBar.h"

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
  // the CAD command palette gives way to the survey launcher
  if (CVSvyWinsCadBar* cad = frame->PSvyWinsCadBar(); cad && cad->IsVisibleEx(TRUE)) frame->ShowSvyWinsBar(TRUE, FALSE);
  // the part document has no DM filter; the frame remembers how a filtered document left it
  if (CVDmFilterBar* dm = frame->PDmFilterBar()) {
    if (dm->GetDocument()) frame->SetShowDmFilterMode(frame->IsDmFilterBarVisible());
    dm->SetDocument(nullptr);
    frame->ShowDmFilterBar(FALSE, FALSE);
  }
  if (CVSvyFlowBar* flow = frame->PSvyFlowBar()) flow->PartDocActivate(1);
  SvyActivateZKEI(this, was, bActivate);
}
