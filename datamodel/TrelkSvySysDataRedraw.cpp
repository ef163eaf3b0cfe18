// Redrawing one part or point of the binder's part drawings in every open survey document, at
// once in every place that shows it (its views and the all-window panes), outside a repaint.
#include <memory>

#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DemDrawData.h"
#include "dem/DemFunc.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "frame/PzExFontScope.h"
#include "framelib/CVApp.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/Tlk.h"
#include "framelib/VDemDrawDC.h"
#include "gdi/CDC.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/TSvyPartzuDB.h"

namespace {

// Gives null when the main window is missing or of another class, so callers must test the result
// before they use the pane functions.
CVFrameWnd* MainFrame() {
  CWnd* w = TlkGetMainWnd();
  return w && w->IsKindOf(RUNTIME_CLASS(CVFrameWnd)) ? static_cast<CVFrameWnd*>(w) : nullptr;
}

}  // namespace

void TrelkSvySysData::DrawPartzu(ULONG ulNo, int bPart, int nOnMode, int bTest) {
  CVApp* app = TlkGetApp();
  if (!GetPartzuDB() || !app) return;
  for (CVDocument* doc : app->GetAllDocuments()) DrawPartzuDoc(doc, ulNo, bPart, nOnMode, bTest);
}

// A document of another kind, without a model, or whose sub-data has its part drawings inactive is
// passed over silently, so DrawPartzu can hand over whatever is open.
void TrelkSvySysData::DrawPartzuDoc(CVDocument* pDoc, ULONG ulNo, int bPart, int nOnMode, int bTest) {
  if (!GetPartzuDB() || !pDoc) return;
  if (!pDoc->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)) && !pDoc->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument))) return;
  CVDocSubData* s = pDoc->GetSubData();
  if (!s || !s->IsKindOf(RUNTIME_CLASS(CVTamrelSubData))) return;
  auto* sub = static_cast<CVTamrelSubData*>(s);
  DEM* dem = pDoc->GetDem();
  if (!sub->PartzuIsActive() || !dem) return;
  const int pages = DEM_GetPageNum(dem);
  for (int page = 0; page < pages; page++) {
    VDemDrawDC vdc(pDoc, 1, 1);
    const int n = vdc.BeginDraw((WORD)page);
    for (int i = 0; i < n; i++) {
      int kind = 0;
      CDC* dc = nullptr;
      DemDrawData* dd = nullptr;
      // A target without draw data is skipped, but one without a CDC still goes on, which is why
      // the core tests pDC before it touches the clip region.
      if (!vdc.GetData(i, kind, dc, dd) || !dd) continue;
      PzExFontScope font(dd);
      DrawPartzuDocCore(sub, dc, dd, (WORD)kind, ulNo, bPart, nOnMode, bTest);
    }
  }
}

void TrelkSvySysData::DrawPartzuDocCore(CVTamrelSubData* pSub, CDC* pDC, DemDrawData* pDD, WORD wKind, ULONG ulNo,
                                        int bPart, int nOnMode, int bTest) {
  TSvyPartzuDB* db = GetPartzuDB();
  MTRX area;
  if (!db || !pSub || !pDD || wKind == 0 || !pSub->GetUPMtrx(0, area)) return;
  pDD->SetMtrx(area);
  pDD->SetOnMode(nOnMode);
  CVFrameWnd* frame = MainFrame();
  const bool allWin = wKind == VDEMDRAW_ALLWIN || wKind == VDEMDRAW_ALLWINZOOM;
  if (allWin && frame) pDD->SetOptionMode(frame->GetAllWinPaneDrawOption());
  // The zoom rectangle is drawn here and again after the part, for this kind alone; the zoom pane
  // gets only the option mode.
  if (wKind == VDEMDRAW_ALLWIN && frame) frame->DrawAllWinPaneZoomRect(pDC);
  if (db->BeginDraw(pDD, 1)) {
    SVYPZJKN* jkn = &pSub->SvyPzJkn();
    if (bPart) {
      const unsigned char paint = jkn->GetPaintMode();
      // The conditions belong to the sub-data and are not a copy, so the paint mode is changed for
      // this drawing only and put back below. A mode of 0x12 has bit 0x10 and becomes 1; 0x02
      // lacks it and becomes 3.
      jkn->SetPaintMode((unsigned char)((paint & 0x10) ? 1 : 3));
      int sel = 0;
      if (!bTest) db->DrawPart(ulNo, jkn, 0);
      else if (db->IsDrawPart(ulNo, jkn, &sel)) db->DrawPart(ulNo, jkn, sel);
      jkn->SetPaintMode(paint);
    } else {
      int sel = 0;
      if (!bTest) db->DrawZa(ulNo, jkn, 1, 0);
      else if (const int sw = db->IsDrawZa(ulNo, jkn, &sel)) db->DrawZa(ulNo, jkn, (BYTE)sw, 0);
    }
    db->EndDraw();
  }
  if (wKind == VDEMDRAW_ALLWIN) {
    // A null region lifts the clipping, so the second zoom rectangle is not cut by a clip left
    // from the part.
    if (pDC) pDC->SelectClipRgn(nullptr);
    if (frame) frame->DrawAllWinPaneZoomRect(pDC);
  }
}
