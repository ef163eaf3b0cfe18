/*
 * Passes MDI activation on to the child's document and, when the child becomes active, to the main
 * frame as the new current document.
 */
#include "framelib/CVMDIChildWnd.h"

#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/CVFrameWnd.h"

IMPLEMENT_DYNCREATE(CVMDIChildWnd, CMDIChildWnd)

CVMDIChildWnd::CVMDIChildWnd() = default;

CVMDIChildWnd::~CVMDIChildWnd() = default;

CVDocView* CVMDIChildWnd::GetDocView() const {
  // The active view may be missing or of another class; the window with the first pane id is then
  // tried.
  if (auto* v = dynamic_cast<CVDocView*>(GetActiveView())) return v;
  return dynamic_cast<CVDocView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
}

void CVMDIChildWnd::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
  CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
  CVDocView* view = GetDocView();
  CVDocument* doc = view ? view->GetDocument() : nullptr;
  if (!doc) return;
  doc->OnMDIActivate(bActivate);
  if (bActivate)
    if (auto* frame = dynamic_cast<CVFrameWnd*>(GetMDIFrame())) frame->OnChangeCurrentDocument(doc);
}
