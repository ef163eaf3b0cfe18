/*
 * Carries the life of a model object: opening by number, filing, writing back, removing and
 * walking children. A new object holds only a working copy and a parent number; Append hands the
 * record image to the model and then rebinds the object to the stored record. From there reads
 * come from the store until a change makes a working copy again, which Flush passes on. Derived
 * classes supply the record type and the accepted kind through virtual methods.
 */
#include "dem/DEMOBJ.h"

// Virtual calls made from here reach only DEMOBJ's own versions, so a plain object opens any kind.
// Its NewKind is 0, so Append refuses it.
DEMOBJ::DEMOBJ(DEM* dem, ULONG no, ULONG parentNo, DEMOBJ* parent) : m_dem(dem) { Setup(no, parentNo, parent); }

void DEMOBJ::Setup(ULONG no, ULONG parentNo, DEMOBJ* parent) {
  ResetChild();
  if (!m_dem) {
    m_status = DEMSTAT_NOMODEL;
    return;
  }
  if (no != DEM_NONE) {
    Open(no);
    return;
  }
  // a new object: nothing in the model yet
  m_no = DEM_NONE;
  m_node = nullptr;
  m_kind = NewKind();
  m_status = DEMSTAT_OK;
  // A parent object wins over a number, and a number over the class default. A parent not yet
  // filed gives DEM_NONE, without falling back to the others.
  m_parentNo = parent ? parent->GetNo() : (parentNo != DEM_NONE ? parentNo : DefaultParent());
  NewBody();
}

DemRecHead* DEMOBJ::Node() const {
  if (!m_dem || m_no == DEM_NONE) return nullptr;
  return m_dem->Store().Get(m_no);
}

BOOL DEMOBJ::Open(ULONG no) {
  // The walk position belongs to the object held before and would lead into the wrong children.
  ResetChild();
  if (!m_dem) {
    m_status = DEMSTAT_NOMODEL;
    return FALSE;
  }
  // objects whose addition was undone open too: listeners read them while undo tells
  DemRecHead* h = m_dem->Store().Get(no);
  if (!h) {
    m_status = DEMSTAT_NOTFOUND;
    // A failed open also lets go of the earlier object: the number is cleared and the body
    // unbound, so reads give an empty record.
    m_no = DEM_NONE;
    m_node = nullptr;
    BindBody(nullptr);
    return FALSE;
  }
  if (!AcceptNode(h)) {
    m_status = DEMSTAT_KIND;
    m_no = DEM_NONE;
    m_node = nullptr;
    BindBody(nullptr);
    return FALSE;
  }
  OpenNode(h);
  return TRUE;
}

void DEMOBJ::OpenNode(DemRecHead* h) {
  m_no = h->no;
  m_node = h;
  m_kind = h->kind;
  m_parentNo = h->parent;
  m_status = DEMSTAT_OK;
  BindBody(h);
}

ULONG DEMOBJ::GetParentNo() const {
  DemRecHead* h = Node();
  // For a filed object the stored parent counts, so SetParentNo matters only before Append.
  return h ? h->parent : m_parentNo;
}

BOOL DEMOBJ::IsValid() const {
  if (m_status != DEMSTAT_OK) return FALSE;
  return Node() != nullptr;
}

BOOL DEMOBJ::IsDelete() const {
  DemRecHead* h = Node();
  return h && (h->rflags & (DEMREC_DELETED | DEMREC_VACANT)) ? TRUE : FALSE;
}

BOOL DEMOBJ::Append(DEMOBJ& parent, ULONG after) {
  m_parentNo = parent.GetNo();
  return Append(after);
}

BOOL DEMOBJ::Append(ULONG after) {
  if (!m_dem) {
    m_status = DEMSTAT_NOMODEL;
    return FALSE;
  }
  if (m_no != DEM_NONE || NewKind() == 0) return FALSE;  // already filed, or no kind to file
  WORD err = DEMSTAT_OK;
  ULONG no = m_dem->_Append(NewKind(), m_parentNo, after, BodyImage(), &err);
  if (no == DEM_NONE) {
    m_status = err;
    return FALSE;
  }
  // Rebinding drops the working copy, so later reads see the stored record and Flush finds nothing
  // to write.
  OpenNode(m_dem->Store().Get(no));
  return TRUE;
}

BOOL DEMOBJ::Flush() {
  if (!m_dem || m_status != DEMSTAT_OK) return FALSE;
  if (m_no == DEM_NONE) return FALSE;
  if (!BodyDirty()) return IsValid();
  BOOL ok = m_dem->_Flush(m_no, BodyImage());
  CleanBody();
  return ok;
}

BOOL DEMOBJ::Remove() {
  if (!m_dem || m_no == DEM_NONE) return FALSE;
  return m_dem->_Remove(m_no);
}

BOOL DEMOBJ::RemoveAllChild() {
  if (!m_dem || m_no == DEM_NONE) return FALSE;
  return m_dem->_RemoveAllChild(m_no);
}

ULONG DEMOBJ::GetFirstChildNo() const {
  DemRecHead* h = Node();
  return h ? h->first : DEM_NONE;
}

ULONG DEMOBJ::GetNextNo() const {
  DemRecHead* h = Node();
  return h ? h->next : DEM_NONE;
}

DEMOBJ* DEMOBJ::GetNextChild(int mode, BYTE filter) {
  DemRecHead* self = Node();
  if (!self) return nullptr;
  const DemStore& st = m_dem->Store();
  // The `next` number is read now, not when the last child was handed out, so changes to the chain
  // in between count. Both GetNextChild forms share this position.
  ULONG n = m_walkNode ? m_walkNode->next : self->first;
  while (n != DEM_NONE) {
    DemRecHead* h = st.Get(n);
    if (!h) break;
    m_walk = n;
    m_walkNode = h;
    if (Walkable(h, mode, filter)) return m_dem->CreateObj(h->kind, n);
    n = h->next;
  }
  ResetChild();
  // a walk that ran off the end starts again from the first child next time
  return nullptr;
}

BOOL DEMOBJ::GetNextChild(DEMOBJ& into, int mode, BYTE filter) {
  // Both objects must belong to the same model, as `into` is bound directly to a record of this
  // store.
  if (!m_dem || into.m_dem != m_dem) return FALSE;
  const DemStore& st = m_dem->Store();
  ULONG n;
  if (m_walkNode) {
    n = m_walkNode->next;
  } else {
    const DemRecHead* self = Node();
    if (!self) return FALSE;
    n = self->first;
  }
  while (n != DEM_NONE) {
    DemRecHead* h = st.Get(n);
    if (!h) break;
    m_walk = n;
    m_walkNode = h;
    // the records after this one are fetched while the caller works on it
    if (h->next != DEM_NONE)
      if (const DemRecHead* nx = st.Get(h->next)) {
        __builtin_prefetch(nx);
        __builtin_prefetch(reinterpret_cast<const char*>(nx) + 64);
      }
    // The position has already moved on, so a child refused here is not offered again in this
    // walk. At the end `into` keeps the last child loaded.
    if (Walkable(h, mode, filter) && into.AcceptNode(h)) {
      into.OpenNode(h);
      return TRUE;
    }
    n = h->next;
  }
  ResetChild();
  return FALSE;
}

ULONG DEMOBJ::GetChildCount(int mode) const {
  DemRecHead* self = Node();
  if (!self) return 0;
  const DemStore& st = m_dem->Store();
  ULONG c = 0;
  for (ULONG n = self->first; n != DEM_NONE;) {
    DemRecHead* h = st.Get(n);
    if (!h) break;
    // Filter 0 counts divisions whatever their draw byte: of three children with one deleted,
    // DEMWALK_ALL gives 3 and DEMWALK_LIVE 2. The walk position is not touched.
    if (Walkable(h, mode, 0)) c++;
    n = h->next;
  }
  return c;
}
