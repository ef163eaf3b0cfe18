// The host frame's swap of the two launcher panes.
#include "framelib/CVDocument.h"
#include "suite/TrelkIni.h"
#include "launcher/CVSvyWinsBar.h"
#include "launcher/CVSvyWinsCadBar.h"
#include "svyhost/HostFrame.h"
#include "win32/Mbcs.h"

namespace svyhost {

void HostFrame::OnChangeCurrentDocument(CVDocument* pDoc) {
  // as the host does: a document of the other system changes the frame's system first
  if (pDoc && pDoc->GetSysNo() && pDoc->GetSysNo() != GetCurSysNo()) OnChangeSystem(pDoc->GetSysNo());
  CVSvyFrameWnd::OnChangeCurrentDocument(pDoc);
  CVBasePane* survey = PSvyWinsBar();
  CVBasePane* cad = PSvyWinsCadBar();
  if (!pDoc || !survey || !cad) return;
  const bool isCad = pDoc->GetSysNo() == TRELKSYS_CAD;
  CVBasePane* hide = isCad ? survey : cad;
  CVBasePane* show = isCad ? cad : survey;
  if (show->IsVisible() && !hide->IsVisible()) return;
  hide->ShowPaneEx(FALSE, FALSE, FALSE, TRUE);
  show->ShowPaneEx(TRUE, FALSE, FALSE, TRUE);
  // the palette's floating tool windows come back with it
  if (auto* palette = dynamic_cast<CVSvyWinsCadBar*>(show)) palette->AcitveToolWnd();
}

}  // namespace svyhost
