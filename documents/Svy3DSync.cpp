/*
 * Keeps drawn survey elements at terrain height while the 3D view is in use. An element event is
 * accepted only if the running command is one that follows the terrain. The element's points are
 * then turned into survey coordinates, given the view's height and turned back into drawing
 * coordinates. Only an element that really changed is flushed, and a flag shared by the whole file
 * keeps that flush from starting another sync.
 */
#include "documents/Svy3DSync.h"

#include <algorithm>
#include <memory>

#include "dem/DEM.h"
#include "dem/DEMELM.h"
#include "documents/CVTamrelSubData.h"
#include "documents/TamrelApi.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CV3DViewFrame.h"
#include "framelib/CVDocument.h"
#include "framelib/VCmdProcMng.h"

namespace {

// the survey drawing commands whose elements follow the terrain, as closed ranges
constexpr std::pair<UINT, UINT> kSyncCmds[] = {
    {20910, 20910}, {20940, 20940}, {20950, 20950}, {21310, 21312}, {21330, 21330}, {21350, 21350}, {21370, 21370},
    {21380, 21380}, {21390, 21391}, {21400, 21400}, {21410, 21410}, {21430, 21433}, {21440, 21440}, {21450, 21455},
    {21460, 21460}, {22110, 22114}, {22120, 22137}, {22301, 22301}, {22310, 22314}, {22320, 22320}, {22330, 22334},
    {22340, 22344}, {22350, 22352}, {22360, 22363}, {22370, 22372}, {22380, 22384}, {22390, 22390}, {22400, 22404},
    {22410, 22413}, {22415, 22433}, {22435, 22435}, {22440, 22443}, {22450, 22452}, {22460, 22464}, {22470, 22472},
    {22480, 22480}, {22490, 22490}, {22500, 22500}, {22510, 22513}, {22520, 22523}, {22530, 22534}, {22540, 22544},
    {22550, 22554}, {22560, 22560}, {22570, 22571}, {22573, 22574}, {22580, 22580}, {22590, 22593}, {22600, 22602},
    {22610, 22610}, {22620, 22620}, {22625, 22625}, {22630, 22636}, {22640, 22641}, {22650, 22650}, {22660, 22661},
    {22670, 22671}, {22680, 22680}, {22690, 22691}, {22695, 22695}, {22698, 22704}, {22760, 22760}, {22770, 22776},
    {22780, 22780}, {22790, 22790}, {22795, 22795}, {22800, 22803}, {22810, 22814}, {22940, 22940}, {22950, 22952},
    {22955, 22957}, {22960, 22964}, {22966, 22972}, {22975, 22975}, {22980, 22983}, {33201, 33201}, {33203, 33206},
    {33211, 33213}, {33233, 33241},
};

bool IsSyncCmd(UINT id) {
  // Both ends of a range belong to it: 21311 matches the range 21310 to 21312, while 21313 lies in
  // none.
  return std::any_of(std::begin(kSyncCmds), std::end(kSyncCmds),
                     [id](const auto& r) { return id >= r.first && id <= r.second; });
}

// For these commands a height that a point already has can be kept: Is3DSyncCommand sets
// heightChoice to 0, and for event 0x4011 only points without a height are then lifted.
bool GivesOwnHeights(UINT id) { return (id >= 22370 && id <= 22372) || id == 22704; }

// while the sync writes an element back, the events that raises are its own
bool g_inSync = false;

struct Lift {
  CV3DViewFrame* view;
  MTRX m, n;  // survey coordinates to the area's drawing, and back
  bool onlyWithoutHeight;
  bool changed = false;

  // the terrain height for a drawing point; true when the point changed
  bool Point(PT& p) {
    if (onlyWithoutHeight && p.z != PT_NONE) return false;
    PT s = n.XY(p);
    double z = 0;
    // Where the view gives no height the point stays as it was.
    if (!view->GetZVale(s, z)) return false;
    s.z = z;
    const PT back = m.XY(s);
    // A point already at terrain height is not counted as a change, which spares the element a
    // needless flush.
    if (back == p) return false;
    p = back;
    changed = true;
    return true;
  }
  // every vertex of a point list; an arc marker stays as it is
  bool Poly(POLY& poly) {
    bool any = false;
    // Point stands before any in the condition so that it runs for each vertex. The other way
    // round, the first change would end the lifting of the rest.
    for (int i = 0; i < poly.GetNum(); ++i)
      if (!POLY::IsArcMark(poly[i])) any = Point(poly[i]) || any;
    return any;
  }
};

}  // namespace

int Is3DSyncCommand(CVDocument* pDoc, BYTE& heightChoice) {
  heightChoice = 1;
  VCmdProcMng* mng = pDoc ? pDoc->GetCmdProcMng() : nullptr;
  if (!mng || mng->GetCmdCount() == 0) return 0;
  // The first command in the list decides whether to sync at all; the loop further down looks at
  // every command for the height choice.
  const UINT first = mng->GetCmd(0)->GetCmdID();
  int result = 0;
  // For command 32768 the answer depends on a switch of the frame window. Any other command
  // outside the table ends with 0, and heightChoice stays 1.
  if (IsSyncCmd(first)) result = 1;
  else if (first == 32768) result = CVSvyFrameWnd::GetflgPutZavle() ? 1 : 0;
  else return 0;
  for (int i = 0; i < mng->GetCmdCount(); ++i)
    if (GivesOwnHeights(mng->GetCmd(i)->GetCmdID())) heightChoice = 0;
  return result;
}

void SyncDemEventTo3DView(CVDocument* pDoc, const DEM_EVENT_DATA& ev) {
  if (g_inSync || !pDoc) return;
  if (ev.wCode != 0x4011 && ev.wCode != 0x4041 && ev.wCode != 0x4081) return;
  CV3DViewFrame* view = TamrelApi_Get3DViewFrame();
  if (!view || !view->IsDirectZale()) return;
  BYTE heightChoice = 1;
  if (!Is3DSyncCommand(pDoc, heightChoice)) return;
  DEM* dem = pDoc->GetDem();
  if (!dem) return;
  std::unique_ptr<DEMOBJ> obj(dem->CreateObj(DEMOBJ_ELEMENT, ev.ulObjNo));
  // elm only borrows the object, which obj owns until the function returns. The cast gives null
  // for a missing object or one that is not an element.
  auto* elm = dynamic_cast<DEMELM*>(obj.get());
  if (!elm || elm->IsDelete() || elm->IsHide() || !elm->GetCrtSw()) return;
  CVDocSubData* s = pDoc->GetSubData();
  auto* sub = s && s->IsKindOf(RUNTIME_CLASS(CVTamrelSubData)) ? static_cast<CVTamrelSubData*>(s) : nullptr;
  MTRX m;
  if (sub) sub->GetUPMtrx(0, m);
  // The inverse matrix leads from the drawing to survey coordinates. Keeping existing heights
  // needs both conditions: a command that gives its own heights and event 0x4011.
  Lift lift{view, m, ~m, heightChoice == 0 && ev.wCode == 0x4011};
  switch (elm->GetElmKind()) {
    case DELM_KIND_PT: {
      auto* e = static_cast<DELM_PT*>(elm);
      PT p = e->GetPt();
      if (lift.Point(p)) e->SetPt(p);
      break;
    }
    case DELM_KIND_LN: {
      auto* e = static_cast<DELM_LN*>(elm);
      LN ln = e->GetLn();
      // Two separate calls, because joining them with || would leave the end point unlifted
      // whenever the start point had changed.
      const bool a = lift.Point(ln.sp), b = lift.Point(ln.ep);
      if (a || b) e->SetLn(ln);
      break;
    }
    case DELM_KIND_PLN: {
      auto* e = static_cast<DELM_PLN*>(elm);
      POLY poly = e->GetPoly();
      if (lift.Poly(poly)) e->SetPoly(poly);
      break;
    }
    case DELM_KIND_MPLN: {
      auto* e = static_cast<DELM_MPLN*>(elm);
      // Each polyline is written back by itself, and only when one of its vertices moved.
      for (int i = 0; i < e->GetPolyCount(); ++i) {
        POLY poly = e->GetPoly(i);
        if (lift.Poly(poly)) e->SetPoly(i, poly);
      }
      break;
    }
    case DELM_KIND_CRL: {
      auto* e = static_cast<DELM_CRL*>(elm);
      CRCL c = e->GetCrcl();
      // the radius goes to survey units and back with its centre
      const double r = lift.n.D(c.r);
      if (lift.Point(c.cp)) {
        c.r = lift.m.D(r);
        e->SetCrcl(c);
      }
      break;
    }
    case DELM_KIND_ARC: {
      auto* e = static_cast<DELM_ARC*>(elm);
      const ARC3 a = e->GetArc();
      PT p1 = a.P1(), p2 = a.P2(), p3 = a.P3();
      // All three points are lifted before the test, and the arc is then built anew through them.
      const bool x = lift.Point(p1), y = lift.Point(p2), z = lift.Point(p3);
      if (x || y || z) e->SetArc(ARC3(p1, p2, p3));
      break;
    }
    default: break;
  }
  if (!lift.changed) return;
  // Raised just around the flush, whose event would otherwise come back into this function and
  // start the work again.
  g_inSync = true;
  elm->Flush();
  g_inSync = false;
}
