// The survey CAD document becoming active or inactive: the survey frame's bars and panes
// follow it.
#include "documents/CVSvyCadDocument.h"
#include "documents/SvyDocActivate.h"
#include "documents/SvyModule.h"
#include "frame/CVDmFilterBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVSvyFlowBar.h"
#include "framelib/CVSvyRoadBar.h"
#include "launcher/CVSvyWinsBar.h"

void CVSvyCadDocument::OnMDIActivate(BOOL bActivate) {
  const BOOL was = IsActiveDocument();
  CVCadDocument::OnMDIActivate(bActivate);
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (!frame) return;
  if (!bActivate) {
    if (CVSvyFlowBar* flow = frame->PSvyFlowBar()) flow->CadDocActivate(0);
    return;
  }
  SvyActivateBars(frame, this);
  SvyActivateCategoryBar(frame, frame->PCadMenuObj(), GetSvyMenuBarType(0));
  frame->UpdateSvyDrawSwBar();
  // the survey launcher gives way to the CAD command palette
  if (CVSvyWinsBar* wins = frame->PSvyWinsBar(); wins && wins->IsVisibleEx(TRUE)) frame->ShowSvyWinsBar(FALSE, FALSE);
  if (CVDmFilterBar* dm = frame->PDmFilterBar()) {
    SvySetCurDmFilterBar(dm);
    if (IsRoadBarActive()) {
      // while a road is worked on, the filter keeps off the documents
      dm->SetDocument(nullptr);
      frame->ShowDmFilterBar(FALSE, FALSE);
    } else {
      const bool bound = dm->GetDocument() != nullptr;
      dm->SetDocument(this);
      // coming from no filtered document, the pane shows as the user last left it
      if (!bound) frame->ShowDmFilterBar(frame->GetShowDmFilterMode(), FALSE);
    }
  }
  if (CVSvyFlowBar* flow = frame->PSvyFlowBar()) flow->CadDocActivate(1);
  SvyActivateZKEI(this, was, bActivate);
}
