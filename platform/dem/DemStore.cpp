/*
 * Keeps the model's records in per-kind pools and finds them by number through a table of chunks,
 * with parent, child and sibling links held as numbers, not pointers. NewRecord makes a counted
 * but unlinked record; one of the Link methods then places it under a parent, and Unlink takes it
 * out again. Image and Restore copy a record's body without its links, number or flags.
 */
#include "dem/DemStore.h"

bool operator==(const DemElmRec& a, const DemElmRec& b) {
  if (DemElmRec::Fields(a) != DemElmRec::Fields(b)) return false;
  for (int i = 0; i < 3; i++)
    if (a.pt[i] != b.pt[i]) return false;
  if (a.var == b.var) return true;
  // Two empty parts already matched as equal pointers, so here at most one is null.
  if (!a.var || !b.var) return false;
  return *a.var == *b.var;
}

bool operator==(const DemExtRec& a, const DemExtRec& b) {
  if (a.wSysNo != b.wSysNo || a.ulCode != b.ulCode || a.wState != b.wState) return false;
  if (a.Size() != b.Size()) return false;
  // Copies share a large block, so equal pointers settle it without reading the bytes.
  if (a.Size() == 0 || (a.Size() > DemExtRec::kInline && a.data == b.data)) return true;
  return std::memcmp(a.Data(), b.Data(), a.Size()) == 0;
}

// Both roots and unknown kinds share slot 4, the last of the five counters.
int DemKindIndex(BYTE kind) {
  switch (kind) {
    case DEMOBJ_PAGE: return 0;
    case DEMOBJ_DIVISION: return 1;
    case DEMOBJ_ELEMENT: return 2;
    case DEMOBJ_EXT: return 3;
    default: return 4;
  }
}

DemStore::DemStore(bool withRoots) {
  if (withRoots) {
    NewRecord(DEMOBJ_ROOT, DEM_ROOTNO);
    NewRecord(DEMOBJ_EXTROOT, DEM_EXTROOTNO);
  }
  // NewRecord moved m_nextNo while making the roots; ordinary numbers start at DEM_FIRSTNO
  // regardless.
  m_nextNo = DEM_FIRSTNO;
}

DemRecHead* DemStore::NewRecord(BYTE kind, ULONG no) {
  if (no == DEM_NONE) no = m_nextNo;
  if (no == DEM_NONE || Get(no)) return nullptr;
  // The high bits pick the chunk and the low 12 the slot: number 5000 is chunk 1, slot 904.
  size_t c = no >> kChunkBits;
  if (c >= m_obj.size()) m_obj.resize(c + 1);
  if (!m_obj[c]) {
    m_obj[c] = std::make_unique<DemRecHead*[]>(kChunkMask + 1);
    for (size_t i = 0; i <= kChunkMask; i++) m_obj[c][i] = nullptr;
  }
  DemRecHead* h = nullptr;
  switch (kind) {
    case DEMOBJ_ROOT: h = m_roots.New(); break;
    case DEMOBJ_PAGE: h = m_pages.New(); break;
    case DEMOBJ_DIVISION: h = m_divs.New(); break;
    case DEMOBJ_ELEMENT: h = m_elms.New(); break;
    case DEMOBJ_EXT:
    case DEMOBJ_EXTROOT: h = m_exts.New(); break;
    default: return nullptr;
  }
  h->kind = kind;
  h->no = no;
  m_obj[c][no & kChunkMask] = h;
  // Loaded numbers may come in any order, so this only rises: from 41, loading 900 and then 700
  // leaves 901.
  if (no >= m_nextNo) m_nextNo = no + 1;
  AddCount(kind, 1);
  return h;
}

// The child must not be in a list already, since its former neighbours are not updated.
void DemStore::LinkLast(DemRecHead* parent, DemRecHead* child) {
  child->parent = parent->no;
  child->next = DEM_NONE;
  child->prev = parent->last;
  if (parent->last != DEM_NONE) Get(parent->last)->next = child->no;
  else parent->first = child->no;
  parent->last = child->no;
}

void DemStore::LinkFirst(DemRecHead* parent, DemRecHead* child) {
  child->parent = parent->no;
  child->prev = DEM_NONE;
  child->next = parent->first;
  if (parent->first != DEM_NONE) Get(parent->first)->prev = child->no;
  else parent->last = child->no;
  parent->first = child->no;
}

void DemStore::LinkAfter(DemRecHead* parent, DemRecHead* child, ULONG after) {
  DemRecHead* a = after == DEM_NONE ? nullptr : Get(after);
  // A missing sibling, one under another parent or the child itself cannot serve as the anchor, so
  // the child goes last.
  if (!a || a->parent != parent->no || a == child) {
    LinkLast(parent, child);
    return;
  }
  child->parent = parent->no;
  child->prev = a->no;
  child->next = a->next;
  if (a->next != DEM_NONE) Get(a->next)->prev = child->no;
  else parent->last = child->no;
  a->next = child->no;
}

// The child must be linked: with both neighbours DEM_NONE it is taken for the sole child and the
// parent's list is emptied. Its parent number and its own children stay as they are.
void DemStore::Unlink(DemRecHead* child) {
  DemRecHead* p = Get(child->parent);
  if (!p) return;
  if (child->prev != DEM_NONE) Get(child->prev)->next = child->next;
  else p->first = child->next;
  if (child->next != DEM_NONE) Get(child->next)->prev = child->prev;
  else p->last = child->prev;
  child->next = child->prev = DEM_NONE;
}

DemBodyImage DemStore::Image(const DemRecHead* h) {
  switch (h->kind) {
    case DEMOBJ_ROOT: return static_cast<const DemRootNode*>(h)->b;
    case DEMOBJ_PAGE: return static_cast<const DemPageNode*>(h)->b;
    case DEMOBJ_DIVISION: return static_cast<const DemDivNode*>(h)->b;
    case DEMOBJ_ELEMENT: return static_cast<const DemElmNode*>(h)->b;
    default: return static_cast<const DemExtNode*>(h)->b;
  }
}

// The image must come from a record of the same kind, otherwise std::get throws.
void DemStore::Restore(DemRecHead* h, const DemBodyImage& img) {
  switch (h->kind) {
    case DEMOBJ_ROOT: static_cast<DemRootNode*>(h)->b = std::get<DemRootRec>(img); break;
    case DEMOBJ_PAGE: static_cast<DemPageNode*>(h)->b = std::get<DemPageRec>(img); break;
    case DEMOBJ_DIVISION: static_cast<DemDivNode*>(h)->b = std::get<DemDivRec>(img); break;
    case DEMOBJ_ELEMENT: static_cast<DemElmNode*>(h)->b = std::get<DemElmRec>(img); break;
    default: static_cast<DemExtNode*>(h)->b = std::get<DemExtRec>(img); break;
  }
}

ULONG DemStore::Bytes(const DemRecHead* h) {
  switch (h->kind) {
    case DEMOBJ_PAGE: return sizeof(DemPageNode);
    case DEMOBJ_DIVISION: return sizeof(DemDivNode);
    case DEMOBJ_ELEMENT: {
      const DemElmRec& e = static_cast<const DemElmNode*>(h)->b;
      ULONG n = sizeof(DemElmNode);
      if (e.var) {
        // A variable part shared by several records is counted in full for each of them.
        n += sizeof(DemElmVar) + e.var->poly.GetNum() * (ULONG)sizeof(PT) + e.var->str.text.GetLength();
        for (const POLY& p : e.var->polys) n += sizeof(POLY) + p.GetNum() * (ULONG)sizeof(PT);
      }
      return n;
    }
    case DEMOBJ_EXT: return sizeof(DemExtNode) + static_cast<const DemExtNode*>(h)->b.Size();
    default: return sizeof(DemRootNode);
  }
}

ULONG DemStore::Count(BYTE kind) const { return m_count[DemKindIndex(kind)]; }

// A negative d works on the unsigned counter because the addition wraps modulo its range.
void DemStore::AddCount(BYTE kind, int d) { m_count[DemKindIndex(kind)] += d; }
