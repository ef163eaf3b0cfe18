/*
 * Attaches, finds and copies extension blocks in the model's record store, and adds small point
 * and rectangle helpers. Both tree walks use a stack of record numbers instead of recursion and
 * follow the first and next links to gather children. A record that is not a live extension record
 * is passed over together with everything below it.
 */
#include "dem/DemFunc.h"

#include <cmath>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMEXT.h"
#include "geometry/GeoFunc.h"

// Other kinds of object give DEM_NONE, which the callers treat as having no tree.
static ULONG ObjExtNo(const DEMOBJ* obj) {
  if (const DEMELM* e = dynamic_cast<const DEMELM*>(obj)) return e->GetExtDataNo();
  if (const DEMDIVISION* d = dynamic_cast<const DEMDIVISION*>(obj)) return d->GetExtDataNo();
  return DEM_NONE;
}

static bool LiveExt(const DEM* dem, ULONG no) {
  const DemRecHead* h = dem->Store().Get(no);
  return h && h->kind == DEMOBJ_EXT && h->IsLive();
}

ULONG AppendExtData(DEMOBJ* obj, const DEMEXT_HEAD& head, const void* data, DWORD size) {
  if (!obj || !obj->GetDem() || !obj->IsAppended() || obj->IsDelete() || size > DEMEXT_MAXDATA) return DEM_NONE;
  DEM* dem = obj->GetDem();
  ULONG parent = DEM_NONE;
  switch (obj->GetObjFlag()) {
    case DEMOBJ_EXT: parent = obj->GetNo(); break;
    case DEMOBJ_EXTROOT: parent = DEM_EXTROOTNO; break;
    case DEMOBJ_ELEMENT:
    case DEMOBJ_DIVISION: {
      parent = ObjExtNo(obj);
      // A number that no longer leads to a live extension record counts as no top, so a new one is
      // made and linked in its place.
      if (!LiveExt(dem, parent)) {
        // the object's own top: a group of its blocks under the extension root
        DEMEXT top(dem);
        if (!top.Append()) return DEM_NONE;
        parent = top.GetNo();
        if (DEMELM* e = dynamic_cast<DEMELM*>(obj)) {
          // The number has to be set before Flush, so that the next append finds this top and puts
          // its block beside the earlier ones.
          e->SetExtDataNo(parent);
          e->ExtMode(1);
          e->Flush();
        } else if (DEMDIVISION* d = dynamic_cast<DEMDIVISION*>(obj)) {
          d->SetExtDataNo(parent);
          d->ExtMode(1);
          d->Flush();
        }
      }
      break;
    }
    default: return DEM_NONE;
  }
  // The block starts without a number of its own; Append gives it the one returned below.
  DEMEXT blk(dem, DEM_NONE, parent);
  if (!blk.SetData(head, data, size) || !blk.Append()) return DEM_NONE;
  return blk.GetNo();
}

ULONG SerchExtData(DEM* dem, ULONG fromNo, WORD sysNo, ULONG code) {
  if (!dem) return DEM_NONE;
  const DemStore& st = dem->Store();
  std::vector<ULONG> stack{fromNo};
  while (!stack.empty()) {
    ULONG n = stack.back();
    stack.pop_back();
    const DemRecHead* h = st.Get(n);
    if (!h || h->kind != DEMOBJ_EXT || !h->IsLive()) continue;
    const DemExtRec& b = static_cast<const DemExtNode*>(h)->b;
    if (b.wSysNo == sysNo && b.ulCode == code) return n;
    std::vector<ULONG> kids;
    for (ULONG c = h->first; c != DEM_NONE;) {
      const DemRecHead* k = st.Get(c);
      if (!k) break;
      kids.push_back(c);
      c = k->next;
    }
    // Pushed in reverse, because the stack gives back the last one first: children 5 and 8 go in
    // as 8, 5, so 5 and its whole subtree are searched before 8.
    for (size_t i = kids.size(); i-- > 0;) stack.push_back(kids[i]);
  }
  return DEM_NONE;
}

ULONG SerchExtData(const DEMEXT* from, WORD sysNo, ULONG code) {
  return from ? SerchExtData(from->GetDem(), from->GetNo(), sysNo, code) : DEM_NONE;
}

// The caller owns the returned object and must delete it.
DEMEXT* CreateDemExtTop(const DEMOBJ* obj) {
  if (!obj || !obj->GetDem()) return nullptr;
  ULONG no = ObjExtNo(obj);
  if (!LiveExt(obj->GetDem(), no)) return nullptr;
  return new DEMEXT(obj->GetDem(), no);
}

// A deleted extension record still gets an object here, unlike in CreateDemExtTop. The caller owns
// it.
DEMEXT* CreateDemExt(DEM* dem, ULONG no) {
  if (!dem) return nullptr;
  const DemRecHead* h = dem->Store().Get(no);
  if (!h || h->kind != DEMOBJ_EXT) return nullptr;
  return new DEMEXT(dem, no);
}

ULONG DemCopyExtTree(DEM* src, ULONG srcNo, DEM* dst, ULONG dstParentNo) {
  if (!src || !dst || !LiveExt(src, srcNo)) return DEM_NONE;
  const DemStore& st = src->Store();
  ULONG top = DEM_NONE;
  // Each entry pairs a source record with the number of its parent in the destination; a parent is
  // copied before its children are pushed, so that number is known by then.
  std::vector<std::pair<ULONG, ULONG>> stack{{srcNo, dstParentNo}};
  while (!stack.empty()) {
    auto [n, parent] = stack.back();
    stack.pop_back();
    const DemRecHead* h = st.Get(n);
    if (!h || h->kind != DEMOBJ_EXT || !h->IsLive()) continue;
    WORD err = DEMSTAT_OK;
    ULONG no = dst->_Append(DEMOBJ_EXT, parent, DEM_NONE, static_cast<const DemExtNode*>(h)->b, &err);
    // A failed append ends the copy; the result is the top made so far, or DEM_NONE when the first
    // record failed.
    if (no == DEM_NONE) return top;
    if (top == DEM_NONE) top = no;
    std::vector<ULONG> kids;
    for (ULONG c = h->first; c != DEM_NONE;) {
      const DemRecHead* k = st.Get(c);
      if (!k) break;
      kids.push_back(c);
      c = k->next;
    }
    for (size_t i = kids.size(); i-- > 0;) stack.push_back({kids[i], no});
  }
  return top;
}

int DEM_GetPageNum(const DEM* dem) { return dem ? (int)dem->GetPageCount(0) : 0; }

BOOL Dem_PtDst(const PT& p, double r, const PT& q, double* dst) {
  double d = p.Dist(q);
  // The distance is handed out even when q lies too far away, and a point exactly r away counts as
  // within.
  if (dst) *dst = d;
  return d <= r ? TRUE : FALSE;
}

BOOL Dem_PtInPlygn(const PT& p, const POLY& poly, int crs) {
  (void)crs;
  return PtInPolygon(p, poly) != 0 ? TRUE : FALSE;
}

BOOL Dem_PtInCrcl(const PT& p, const CRCL& c) { return p.Dist(c.cp) <= c.r ? TRUE : FALSE; }

RECTX DemSRectToRectx(const RECT& r) {
  RECTX x((double)r.left, (double)r.top, (double)r.right, (double)r.bottom);
  // Sorting lets the caller pass the corners either way round: left 10 and right 4 become x1 = 4
  // and x2 = 10.
  x.Sort();
  return x;
}

void DemInitRectx(RECTX& r) { r = RECTX::Empty(); }

BOOL DemRectxIsActive(const RECTX& r) {
  // Finite but huge x values are refused as well, from 1e99 outwards.
  return !r.IsEmpty() && r.y1 <= r.y2 && std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) &&
                 std::isfinite(r.y2) && r.x1 > -1e99 && r.x2 < 1e99
             ? TRUE
             : FALSE;
}
