/*
 * Reads, changes, measures and copies drawing elements. Changes go to the object's working copy,
 * and geometry of variable length sits behind a shared pointer that is replaced, not altered, on a
 * change. Rectangles and copies recurse through group elements along the `first` and `next`
 * numbers of the store. Copying works on a record image, maps its geometry, carries the extension
 * data over and files the result in the target model before its children.
 */
#include "dem/DEMELM.h"

#include "dem/DEMDIVISION.h"
#include "dem/DemCopyData.h"
#include "dem/DemFunc.h"

DEMELM::DEMELM(DEM* dem, ULONG no, ULONG parentNo, DEMOBJ* parent) : DEMOBJ(dem, Deferred{}), m_fixedKind(0) {
  Setup(no, parentNo, parent);
}

bool DEMELM::AcceptNode(const DemRecHead* h) const {
  if (h->kind != DEMOBJ_ELEMENT) return false;
  // A fixed kind of 0 takes elements of every kind; otherwise the kind byte must match, so a
  // DELM_LN cannot open an arc.
  return !m_fixedKind || static_cast<const DemElmNode*>(h)->b.bKind == m_fixedKind;
}

// Gives a writable variable part and marks the element changed. Every call puts a new copy into
// the record, so a reference kept from an earlier call no longer reaches it.
DemElmVar& DEMELM::WVar() {
  DemElmRec& r = W();
  // the variable part is shared between copies: change a private one
  auto v = r.var ? std::make_shared<DemElmVar>(*r.var) : std::make_shared<DemElmVar>();
  // Taken before the move below empties v; the record then keeps the object alive.
  DemElmVar* p = v.get();
  r.var = std::move(v);
  return *p;
}

BOOL DEMELM::IsActive() const {
  if (!IsValid() || IsDelete()) return FALSE;
  return Has(DELM_SW_CRT);
}

DEMDIVISION* DEMELM::GetParentDivision() const {
  if (!m_dem) return nullptr;
  const DemStore& st = m_dem->Store();
  ULONG n = GetParentNo();
  // The step limit ends the climb if the parent numbers ever form a loop. Nested groups are
  // climbed one by one, and a parent that is neither division nor element gives null.
  for (int guard = 0; guard < 100000 && n != DEM_NONE; guard++) {
    const DemRecHead* h = st.GetPresent(n);
    if (!h) return nullptr;
    if (h->kind == DEMOBJ_DIVISION) return new DEMDIVISION(m_dem, n);
    if (h->kind != DEMOBJ_ELEMENT) return nullptr;
    n = h->parent;
  }
  return nullptr;
}

DEMELM* DEMELM::CreateNextElm() const {
  if (!m_dem) return nullptr;
  const DemStore& st = m_dem->Store();
  const DemRecHead* self = Node();
  if (!self) return nullptr;
  for (ULONG n = self->next; n != DEM_NONE;) {
    const DemRecHead* h = st.Get(n);
    if (!h) break;
    // Only vacant records are passed over: an element marked deleted is still returned, so a
    // caller who cares must test IsDelete. The caller owns the new object.
    if (h->kind == DEMOBJ_ELEMENT && !(h->rflags & DEMREC_VACANT)) return new DEMELM(m_dem, n);
    n = h->next;
  }
  return nullptr;
}

static RECTX ElmRect(const DEM* dem, const DemRecHead* node, const DemElmRec& r, int depth);

static RECTX ChildrenRect(const DEM* dem, const DemRecHead* node, int depth) {
  RECTX rc = RECTX::Empty();
  // Stops runaway recursion: the outermost group has depth 0, and a group at depth 65 counts as
  // empty.
  if (!node || depth > 64) return rc;
  const DemStore& st = dem->Store();
  for (ULONG n = node->first; n != DEM_NONE;) {
    const DemRecHead* h = st.Get(n);
    if (!h) break;
    if (h->kind == DEMOBJ_ELEMENT && h->IsLive()) {
      RECTX c = ElmRect(dem, h, static_cast<const DemElmNode*>(h)->b, depth + 1);
      if (!c.IsEmpty()) rc |= c;
    }
    n = h->next;
  }
  return rc;
}

static RECTX ElmRect(const DEM* dem, const DemRecHead* node, const DemElmRec& r, int depth) {
  switch (r.bKind) {
    case DELM_KIND_PT:
    case DELM_KIND_SYM: return RECTX(r.pt[0], r.pt[0]);
    case DELM_KIND_LN: return LN(r.pt[0], r.pt[1]).GetRect();
    case DELM_KIND_ARC: {
      ARC3 a(r.pt[0], r.pt[1], r.pt[2]);
      if (a.IsOK()) return a.GetRect();
      // When the three points give no usable arc, the box around the points themselves stands in.
      RECTX rc(r.pt[0], r.pt[0]);
      rc |= r.pt[1];
      rc |= r.pt[2];
      return rc;
    }
    case DELM_KIND_CRL: return CRCL(r.pt[0], r.V(0)).GetRect();
    case DELM_KIND_PLN:
      if (!r.var || r.var->poly.GetNum() == 0) return RECTX::Empty();
      // The closed switch decides whether the points are measured as a polygon or as an open
      // polyline.
      return (r.wSw & DELM_SW_CLOSED) ? r.var->poly.GetRectPlygn() : r.var->poly.GetRectPlyln();
    case DELM_KIND_MPLN: {
      RECTX rc = RECTX::Empty();
      if (!r.var) return rc;
      for (const POLY& p : r.var->polys) rc |= (r.wSw & DELM_SW_CLOSED) ? p.GetRectPlygn() : p.GetRectPlyln();
      return rc;
    }
    case DELM_KIND_STR: return r.var ? RECTX(r.var->str.pt, r.var->str.pt) : RECTX::Empty();
    case DELM_KIND_CLOTHOID: return r.var && r.var->clothoid.IsOK() ? r.var->clothoid.GetRect() : RECTX::Empty();
    case DELM_KIND_GROUP: return dem ? ChildrenRect(dem, node, depth) : RECTX::Empty();
    default: return RECTX::Empty();
  }
}

// The element's own geometry comes from the working copy, so unflushed changes count. A group's
// children are read from the store, so a group not yet appended gives Empty().
RECTX DEMELM::GetRect() const { return ElmRect(m_dem, Node(), R(), 0); }

const POLY& DELM_PLN::GetPoly() const {
  // Static, because the method returns a reference and needs something that outlives the call when
  // there is no variable part.
  static const POLY none;
  return R().var ? R().var->poly : none;
}

const POLY& DELM_MPLN::GetPoly(int i) const {
  static const POLY none;
  return i >= 0 && i < GetPolyCount() ? R().var->polys[(size_t)i] : none;
}

BOOL DELM_MPLN::SetPoly(int i, const POLY& p) {
  // Tested before WVar, so a refused call leaves the element unchanged and makes no working copy.
  if (i < 0 || i >= GetPolyCount()) return FALSE;
  WVar().polys[(size_t)i] = p;
  return TRUE;
}

BOOL DELM_MPLN::AddPoly(const POLY& p) {
  // With 65534 polylines one more is taken; with 65535 the call is refused.
  if (GetPolyCount() >= MAX_POLY) return FALSE;
  WVar().polys.push_back(p);
  return TRUE;
}

const DEM_STRDATA& DELM_STR::GetStr() const {
  static const DEM_STRDATA none;
  return R().var ? R().var->str : none;
}

void DELM_SYM::SetPt1Org(ULONG partsNo, const PT& p, double ang, double scale, double offset, bool flag) {
  DemElmRec& r = W();
  // The fields are shared by all kinds: V(0) is the angle here, but the radius of a circle and the
  // mark size of a point.
  r.ulAux = partsNo;
  r.pt[0] = p;
  r.V(0) = ang;
  r.V(1) = scale;
  r.V(2) = offset;
  r.wSw = flag ? (WORD)(r.wSw | DELM_SW_SYMFLAG) : (WORD)(r.wSw & ~DELM_SW_SYMFLAG);
}

// the geometry of a record mapped by a matrix (kinds without a mapping keep theirs)
static void MapRec(DemElmRec& r, const MTRX& m) {
  switch (r.bKind) {
    case DELM_KIND_PT:
    case DELM_KIND_SYM: r.pt[0] = m.XY(r.pt[0]); break;
    case DELM_KIND_LN:
      r.pt[0] = m.XY(r.pt[0]);
      r.pt[1] = m.XY(r.pt[1]);
      break;
    case DELM_KIND_ARC:
      for (PT& p : r.pt) p = m.XY(p);
      break;
    case DELM_KIND_CRL:
      r.pt[0] = m.XY(r.pt[0]);
      // The radius is a length, not a position, so it goes through D instead of XY.
      r.V(0) = m.D(r.V(0));
      break;
    case DELM_KIND_PLN:
    case DELM_KIND_STR:
    case DELM_KIND_MPLN:
      if (r.var) {
        // The record copy still shares its variable part with the source element; mapping it in
        // place would move the source too.
        auto v = std::make_shared<DemElmVar>(*r.var);
        v->poly.Transform(m);
        v->str.pt = m.XY(v->str.pt);
        for (POLY& p : v->polys) p.Transform(m);
        r.var = std::move(v);
      }
      break;
    default: break;
  }
}

static ULONG CopyElm(const DEM* src, const DemRecHead* node, DemCopyData& cd, ULONG parentNo, int depth) {
  DEM* dst = cd.GetDem();
  if (!dst || depth > 64) return DEM_NONE;
  DemElmRec r = static_cast<const DemElmNode*>(node)->b;
  // Without a mapping the copy goes on sharing the source's variable part, which WVar separates at
  // the first change.
  if (!cd.IsIdentity()) MapRec(r, cd.GetMtrx());
  // the extension data goes along as a tree of its own in the target model
  if (r.ulExtNo != DEM_NONE) r.ulExtNo = DemCopyExtTree(const_cast<DEM*>(src), r.ulExtNo, dst, DEM_EXTROOTNO);
  // Covers both an element without extension data and a tree copy that gave no number: the switch
  // must not stay on without data.
  if (r.ulExtNo == DEM_NONE) r.wSw &= (WORD)~DELM_SW_EXT;
  WORD err = DEMSTAT_OK;
  ULONG no = dst->_Append(DEMOBJ_ELEMENT, parentNo, DEM_NONE, r, &err);
  if (no == DEM_NONE) return DEM_NONE;
  // The group had to be filed first, since its children are appended under the new number `no`.
  // Children that are not live are left out.
  if (r.bKind == DELM_KIND_GROUP) {
    const DemStore& st = src->Store();
    for (ULONG n = node->first; n != DEM_NONE;) {
      const DemRecHead* h = st.Get(n);
      if (!h) break;
      if (h->kind == DEMOBJ_ELEMENT && h->IsLive()) CopyElm(src, h, cd, no, depth + 1);
      n = h->next;
    }
  }
  return no;
}

ULONG DEMELM::Copy(DemCopyData& cd) const {
  const DemRecHead* h = Node();
  if (!h || !h->IsLive() || cd.GetTargetDivisionNo() == DEM_NONE) return DEM_NONE;
  // a working copy not yet flushed is what gets copied
  DemElmNode tmp;
  // The copied head keeps the number of the first child, so a group's children are still found in
  // the store.
  static_cast<DemRecHead&>(tmp) = *h;
  tmp.b = R();
  return CopyElm(m_dem, &tmp, cd, cd.GetTargetDivisionNo(), 0);
}
