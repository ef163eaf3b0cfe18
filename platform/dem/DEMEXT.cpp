/*
 * Keeps coded data blocks and finds them by code. A DEMEXT changes its block in a working copy
 * that must be appended or flushed to reach the model. DEMEXTROOT searches the top objects, either
 * with the walk position it inherits or, in FindTopExt, with a scan that leaves that position
 * alone.
 */
#include "dem/DEMEXT.h"

#include <cstring>

DEMEXT::DEMEXT(DEM* dem, ULONG no, ULONG parentNo, DEMOBJ* parent) : DEMOBJ(dem, Deferred{}) {
  Setup(no, parentNo, parent);
}

BOOL DEMEXT::GetHead(DEMEXT_HEAD& head) const {
  if (IsError()) return FALSE;
  const DemExtRec& b = m_b.Get();
  head.wSize = (WORD)b.Size();
  head.wSysNo = b.wSysNo;
  head.ulCode = b.ulCode;
  return TRUE;
}

void DEMEXT::SetHead(WORD sysNo, ULONG code) {
  DemExtRec& b = m_b.Edit();
  b.wSysNo = sysNo;
  b.ulCode = code;
}

const BYTE* DEMEXT::GetDataPtr() const {
  const DemExtRec& b = m_b.Get();
  return b.Size() ? b.Data() : nullptr;
}

DWORD DEMEXT::GetData(void* buf, DWORD size) const {
  const DemExtRec& b = m_b.Get();
  // A short buffer gets only the start of the data: 10 bytes stored and a size of 4 copy 4. A null
  // buffer gives 0, not the size needed.
  DWORD n = b.Size() < size ? b.Size() : size;
  if (n && buf) std::memcpy(buf, b.Data(), n);
  return buf ? n : 0;
}

BOOL DEMEXT::SetData(const DEMEXT_HEAD& head, const void* data, DWORD size) {
  // Null data is allowed with size 0, which leaves the object without data.
  if (size > DEMEXT_MAXDATA || (size && !data)) return FALSE;
  DemExtRec& b = m_b.Edit();
  b.wSysNo = head.wSysNo;
  b.ulCode = head.ulCode;
  b.Assign(data, size);
  return TRUE;
}

BOOL DEMEXT::SetData(const void* data, DWORD size) {
  DEMEXT_HEAD h;
  // wSize is not filled in, because the overload called below takes the length from `size`.
  h.wSysNo = GetSysNo();
  h.ulCode = GetExtCode();
  return SetData(h, data, size);
}

DEMEXT* DEMEXT::CreateNextExt(ULONG code) const {
  if (!m_dem) return nullptr;
  const DemStore& st = m_dem->Store();
  const DemRecHead* self = Node();
  if (!self) return nullptr;
  for (ULONG n = self->next; n != DEM_NONE;) {
    const DemRecHead* h = st.Get(n);
    if (!h) break;
    if (h->kind == DEMOBJ_EXT && h->IsLive() &&
        (code == DEM_NONE || static_cast<const DemExtNode*>(h)->b.ulCode == code))
      return new DEMEXT(m_dem, n);
    n = h->next;
  }
  return nullptr;
}

DEMEXTROOT::DEMEXTROOT(DEM* dem) : DEMOBJ(dem, Deferred{}) { Setup(DEM_EXTROOTNO, DEM_NONE, nullptr); }

DEMEXT* DEMEXTROOT::GetNextExt(ULONG code) {
  DEMEXT* e = new DEMEXT(m_dem);
  if (GetNextExt(*e, code)) return e;
  delete e;
  return nullptr;
}

BOOL DEMEXTROOT::GetNextExt(DEMEXT& ext, ULONG code) {
  // Each call goes on from the last child visited, and the end resets the walk. Loading the next
  // child into `ext` drops its unflushed changes.
  while (GetNextChild(ext, DEMWALK_LIVE, 0)) {
    if (code == DEM_NONE || ext.GetExtCode() == code) return TRUE;
  }
  return FALSE;
}

ULONG DEMEXTROOT::FindTopExt(ULONG code) const {
  const DemRecHead* self = Node();
  if (!self) return DEM_NONE;
  const DemStore& st = m_dem->Store();
  for (ULONG n = self->first; n != DEM_NONE;) {
    const DemRecHead* h = st.Get(n);
    if (!h) break;
    if (h->kind == DEMOBJ_EXT && h->IsLive() && static_cast<const DemExtNode*>(h)->b.ulCode == code) return n;
    n = h->next;
  }
  return DEM_NONE;
}
