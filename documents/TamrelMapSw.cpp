/*
 * Reads and changes the map switches held in a document's condition tree, packs them into one
 * option word and passes that word to the frame's map drawing. Each lookup goes from the document
 * through its sub-data to the tree; where that path ends early, getters give 0 and setters do
 * nothing. The child blocks are told apart by position alone, 1 GSI, 2 vector, 3 division and 4
 * group, so their order in the tree must hold. The setters finish in Refresh, which brings the
 * views and the switch bar into line.
 */
#include "documents/TamrelMapSw.h"

#include "datamodel/TrelkSvySysDB.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "documents/TamrelDrawMapUtil.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/UpdateSvy3DView.h"
#include "framelib/CDrawMap.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "mfc/CWinThread.h"
#include "partdrawing/SvyPzDocJkn.h"

namespace {

// Null for a missing document and for sub-data of another class; the class test has to come before
// the static_cast.
SvyPzDocJkn* JknOf(CVDocument* pDoc) {
  CVDocSubData* sub = pDoc ? pDoc->GetSubData() : nullptr;
  if (!sub || !sub->IsKindOf(RUNTIME_CLASS(CVTamrelSubData))) return nullptr;
  return &static_cast<CVTamrelSubData*>(sub)->PzDocJkn();
}

// The n-th child (from 1) of the map top block, or null.
SvyPzDocJkn_Blk* MapChild(CVDocument* pDoc, int n) {
  SvyPzDocJkn* jkn = JknOf(pDoc);
  SvyPzDocJkn_Blk* b = jkn ? jkn->GetMapTopBlk().GetChild() : nullptr;
  // For n = 3 this takes two GetNext steps; a chain that is too short ends the loop with null.
  for (int i = 1; b && i < n; ++i) b = b->GetNext();
  return b;
}

CVSvyFrameWnd* SvyFrame() {
  CWnd* main = TlkGetMainWnd();
  return main && main->IsKindOf(RUNTIME_CLASS(CVSvyFrameWnd)) ? static_cast<CVSvyFrameWnd*>(main) : nullptr;
}

// pDoc is used without a test, so callers come here only after finding a block through it.
void Refresh(CVDocument* pDoc) {
  pDoc->SetModifiedFlag(TRUE);
  pDoc->AllViewUpdate();
  UpdateSvy3DView();
  if (CVSvyFrameWnd* f = SvyFrame()) f->UpdateSvyDrawSwBar();
}

// Every non-zero value counts as on: a GSI switch of 2 reads as 1 here, and only the option word
// keeps the difference.
int ChildOn(CVDocument* pDoc, int n) {
  SvyPzDocJkn_Blk* b = MapChild(pDoc, n);
  return b && b->GetSw() ? 1 : 0;
}

void SetChild(CVDocument* pDoc, int n, int value) {
  if (SvyPzDocJkn_Blk* b = MapChild(pDoc, n)) {
    b->SetSw(value ? 1 : 0);
    Refresh(pDoc);
  }
}

}  // namespace

int Tamrel_GetDrawMapSw() {
  SvyPzDocJkn* jkn = JknOf(TlkGetActiveDocument());
  return jkn ? jkn->GetMapTopBlk().GetSw() : 0;
}

void Tamrel_SetDrawMapSw(int value) {
  CVDocument* doc = TlkGetActiveDocument();
  SvyPzDocJkn* jkn = JknOf(doc);
  if (!jkn) return;
  // The value goes in as given, cut to its low byte, whereas the child setters reduce theirs to 0
  // or 1.
  jkn->GetMapTopBlk().SetSw((unsigned char)value);
  Refresh(doc);
}

int Tamrel_GetDrawGsiMapSw(CVDocument* pDoc) { return ChildOn(pDoc, 1); }
int Tamrel_GetDrawDivMapSw(CVDocument* pDoc) { return ChildOn(pDoc, 3); }
int Tamrel_GetDrawGrpMapSw(CVDocument* pDoc) { return ChildOn(pDoc, 4); }

// The vector map needs its own switch and at least one layer: 0x1000 alone reads as 0, 0x41000
// (third layer on) as 1.
int Tamrel_GetDrawGsiMapVectorSw(CVDocument* pDoc) {
  unsigned long w = Tamrel_GetDrawMapOption(pDoc);
  return (w & TAMREL_MAPOPT_VECTOR) && (w & TAMREL_MAPOPT_LAYERS) ? 1 : 0;
}

void Tamrel_SetDrawGsiMapSw(CVDocument* pDoc, int value) {
  SvyPzDocJkn_Blk* gsi = MapChild(pDoc, 1);
  if (!gsi) return;
  if (Tamrel_DrawMapGetShowGsiPolicy() && value) {
    CWinThread* t = AfxGetThread();
    Tamrel_DrawMapGsiPolicy(t ? t->m_pMainWnd : nullptr);
  }
  gsi->SetSw(value ? 1 : 0);
  Refresh(pDoc);
}

void Tamrel_SetDrawDivMapSw(CVDocument* pDoc, int value) { SetChild(pDoc, 3, value); }
void Tamrel_SetDrawGrpMapSw(CVDocument* pDoc, int value) { SetChild(pDoc, 4, value); }

// GSI 1, vector 1 with layers 1 and 3 on, division 0 and group 1 give 0x1000 + 0x10000 + 0x40000 +
// 0x10 = 0x51010. Without a GSI block only NOGSI is set from the tree, and a missing later block
// leaves its bits clear.
unsigned long Tamrel_GetDrawMapOption(CVDocument* pDoc) {
  unsigned long w = 0;
  if (JknOf(pDoc)) {
    SvyPzDocJkn_Blk* gsi = MapChild(pDoc, 1);
    if (!gsi) {
      w |= TAMREL_MAPOPT_NOGSI;
    } else {
      if (gsi->GetSw() == 0) w |= TAMREL_MAPOPT_NOGSI;
      else if (gsi->GetSw() == 2) w |= TAMREL_MAPOPT_GSI2;
      if (SvyPzDocJkn_Blk* vec = gsi->GetNext()) {
        if (vec->GetSw() == 1) w |= TAMREL_MAPOPT_VECTOR;
        else if (vec->GetSw() == 2) w |= TAMREL_MAPOPT_VECTOR | TAMREL_MAPOPT_VECTOR2;
        // n counts the layers that are off too, so a bit follows the layer's position; the limit
        // of 9 keeps the shift inside TAMREL_MAPOPT_LAYERS.
        int n = 0;
        for (SvyPzDocJkn_Blk* l = vec->GetChild(); l && n < 9; l = l->GetNext(), ++n)
          if (l->GetSw() == 1) w |= TAMREL_MAPOPT_LAYER1 << n;
        if (SvyPzDocJkn_Blk* div = vec->GetNext()) {
          if (div->GetSw() == 0) w |= TAMREL_MAPOPT_NODIV;
          if (SvyPzDocJkn_Blk* grp = div->GetNext(); grp && grp->GetSw() == 0) w |= TAMREL_MAPOPT_NOGRP;
        }
      }
    }
  }
  // Taken from the frame and not the document, so it can be set even when the document has no
  // conditions.
  if (CVSvyFrameWnd* f = SvyFrame(); f && f->GetGsiMapTemhideSw()) w |= TAMREL_MAPOPT_TEMHIDE;
  return w;
}

void Tamrel_DrawMap(CVDocument* pDoc, DemDrawData* pDD) {
  if (!Tamrel_GetDrawMapSw()) return;
  CVSvyFrameWnd* frame = SvyFrame();
  CDrawMap* map = frame ? frame->GetDrawMap() : nullptr;
  CVDocSubData* sub = pDoc ? pDoc->GetSubData() : nullptr;
  MTRX area;
  // The last test also fills area, and it relies on the class test before it for the cast.
  if (!map || !sub || !sub->IsKindOf(RUNTIME_CLASS(CVTamrelSubData)) ||
      !static_cast<CVTamrelSubData*>(sub)->GetUPMtrx(0, area))
    return;
  TrelkSvySysDB* db = TrelkSvySysDB::FromDocument(pDoc);
  map->Draw(0, pDD, area, db ? db->GetCurZKEI() : 0, 15, 0, Tamrel_GetDrawMapOption(pDoc));
}

unsigned long Tamrel_BannerClick(CVDocument* pDoc, CVDocView* pView, PT* pt) {
  if (!Tamrel_GetDrawMapSw() || (!Tamrel_GetDrawGsiMapSw(pDoc) && !Tamrel_GetDrawGsiMapVectorSw(pDoc))) return 0;
  CVSvyFrameWnd* frame = SvyFrame();
  CDrawMap* map = frame ? frame->GetDrawMap() : nullptr;
  if (!map) return 0;
  // Asked first, because a hit on the temporary switch must give 2 before the general banner test
  // can answer 1.
  if (map->IsBannerTemSw(pView, pt)) return 2;
  return map->IsBannerClick(pView, pt) ? 1 : 0;
}

void UpdateActiveDocViews() {
  if (CVDocument* doc = TlkGetActiveDocument()) doc->AllViewUpdate();
}

void Tamrel_RefuleshMapRect(int zoom) {
  CVDocument* doc = TlkGetActiveDocument();
  if (!doc) return;
  // Starts empty, and an empty rectangle skips the zoom but not the redraw at the end.
  RECTX rect = RECTX::Empty();
  if (zoom && doc->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)) &&
      static_cast<CVSvyPartDocument*>(doc)->GetDrawMapRect(rect) && !rect.IsEmpty()) {
    if (CVDocView* view = TlkGetActiveView()) {
      view->ZoomArea(rect.x1, rect.y1, rect.x2, rect.y2, TRUE);
      view->UpdateWindow();
      view->SetDisp(TRUE);
    }
  }
  UpdateActiveDocViews();
}
