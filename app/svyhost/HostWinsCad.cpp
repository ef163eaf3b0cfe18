// The host frame's CAD palette pane and the swap of the two launcher panes.
#include "framelib/CVDocument.h"
#include "suite/TrelkIni.h"
#include "launcher/CVSvyWinsCadBar.h"
#include "svyhost/HostFrame.h"
#include "win32/Mbcs.h"

namespace svyhost {

CVBasePane* HostFrame::MakeWinsCadPane() {
  auto* palette = new CVSvyWinsCadBar;
  if (palette->CreateSvyWinsCadBar(this)) {
    SetSvyWinsCadBar(palette);
    return palette;
  }
  delete palette;
  auto* stand = new HostPane;
  if (stand->Create(this, CVSvyWinsCadBar::kPaneID, SJIS("ZARPH CADメニュー"))) return stand;
  delete stand;
  return nullptr;
}

void HostFrame::OnChangeCurrentDocument(CVDocument* pDoc) {
  CVSvyFrameWnd::OnChangeCurrentDocument(pDoc);
  auto* survey = dynamic_cast<CVBasePane*>(m_panesOf[kWinsPane]);
  auto* cad = dynamic_cast<CVBasePane*>(m_panesOf[kWinsCadPane]);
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
