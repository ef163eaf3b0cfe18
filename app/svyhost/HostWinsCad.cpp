// The host frame's document switch-in: a document of the other system changes the frame's
// system first, as the host does.
#include "framelib/CVDocument.h"
#include "svyhost/HostFrame.h"

namespace svyhost {

void HostFrame::OnChangeCurrentDocument(CVDocument* pDoc) {
  if (pDoc && pDoc->GetSysNo() && pDoc->GetSysNo() != GetCurSysNo()) OnChangeSystem(pDoc->GetSysNo());
  CVSvyFrameWnd::OnChangeCurrentDocument(pDoc);
}

}  // namespace svyhost
