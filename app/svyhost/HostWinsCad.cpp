// The host frame's document switch-in: until the documents swap the launcher panes and
// bind the DM filter pane as they are activated, the host asks the frame to.
#include "framelib/CVDocument.h"
#include "launcher/CVSvyWinsBar.h"
#include "launcher/CVSvyWinsCadBar.h"
#include "suite/TrelkIni.h"
#include "svyhost/HostFrame.h"

namespace svyhost {

void HostFrame::OnChangeCurrentDocument(CVDocument* pDoc) {
  // as the host does: a document of the other system changes the frame's system first
  if (pDoc && pDoc->GetSysNo() && pDoc->GetSysNo() != GetCurSysNo()) OnChangeSystem(pDoc->GetSysNo());
  CVSvyFrameWnd::OnChangeCurrentDocument(pDoc);
  if (!pDoc) return;
  const bool isCad = pDoc->GetSysNo() == TRELKSYS_CAD;
  // the launcher pane of the other kind gives way
  if (isCad && PSvyWinsBar() && PSvyWinsBar()->IsVisibleEx(TRUE)) ShowSvyWinsBar(FALSE, FALSE);
  if (!isCad && PSvyWinsCadBar() && PSvyWinsCadBar()->IsVisibleEx(TRUE)) ShowSvyWinsBar(TRUE, FALSE);
  // the DM filter pane serves survey CAD documents only
  ShowDmFilterBar(IsAvailableDmFilterBar(), FALSE);
}

}  // namespace svyhost
