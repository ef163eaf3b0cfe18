/*
 * Keeps byte items under 32-bit keys in one malloc block whose 16-byte head carries the item count
 * and the total size. A lookup walks the items from offset 16 and steps over each by 8 plus its
 * stored length. SetData and Remove shift the bytes behind an item and then rewrite the head, so a
 * pointer from Find or GetPtr holds only until the next change. SetObject and GetObject run an
 * object's Serialize over a memory file and keep the result as an ordinary item.
 */
#include "datamodel/CKeyMem.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "mfc/CException.h"
#include "mfc/CMemFile.h"

namespace {

// Items follow each other without padding, so a DWORD can start at an odd offset; memcpy reads it
// without an alignment demand.
DWORD Rd(const BYTE* p) {
  DWORD v;
  std::memcpy(&v, p, 4);
  return v;
}
void Wr(BYTE* p, DWORD v) { std::memcpy(p, &v, 4); }

// the offset of the key's item, or 0 when there is none
DWORD FindOffset(const BYTE* b, DWORD key) {
  // An offset of 0 can mean "none" because the first item starts at 16. The walk has no bounds
  // check of its own and relies on lengths that Attach checked or SetData wrote.
  if (!b) return 0;
  const DWORD count = Rd(b + 8);
  DWORD off = KEYMEM_HEADSIZE;
  for (DWORD i = 0; i < count; i++) {
    if (Rd(b + off) == key) return off;
    off += 8 + Rd(b + off + 4);
  }
  return 0;
}

}  // namespace

CKeyMem::~CKeyMem() { std::free(m_pBlock); }

BOOL CKeyMem::Attach(void* pBlock, DWORD dwLimit, DWORD dwSize) {
  const BYTE* b = static_cast<const BYTE*>(pBlock);
  if (!b || dwSize < KEYMEM_HEADSIZE || Rd(b) != KEYMEM_MAGIC) return FALSE;
  const DWORD total = Rd(b + 12);
  if (total < KEYMEM_HEADSIZE || total > dwSize || total > dwLimit) return FALSE;
  // every item must lie inside the total, and the items must end exactly at it
  const DWORD count = Rd(b + 8);
  DWORD off = KEYMEM_HEADSIZE;
  for (DWORD i = 0; i < count; i++) {
    // off does not exceed total here, so the subtractions cannot wrap. With total 30 and off 16,
    // 14 bytes are left and a length of up to 6 passes.
    if (total - off < 8) return FALSE;
    const DWORD len = Rd(b + off + 4);
    if (len > total - off - 8) return FALSE;
    off += 8 + len;
  }
  if (off != total) return FALSE;
  // The old block goes only after the new one has passed, so a refused Attach leaves the object as
  // it was.
  std::free(m_pBlock);
  m_pBlock = static_cast<BYTE*>(pBlock);
  m_dwLimit = dwLimit;
  return TRUE;
}

void* CKeyMem::Detach() {
  void* p = m_pBlock;
  m_pBlock = nullptr;
  return p;
}

DWORD CKeyMem::GetTotalSize() const { return m_pBlock ? Rd(m_pBlock + 12) : 0; }

DWORD CKeyMem::GetCount() const { return m_pBlock ? Rd(m_pBlock + 8) : 0; }

const BYTE* CKeyMem::Find(DWORD dwKey) const {
  DWORD off = FindOffset(m_pBlock, dwKey);
  return off ? m_pBlock + off : nullptr;
}

const void* CKeyMem::GetPtr(DWORD dwKey) const {
  const BYTE* p = Find(dwKey);
  return p ? p + 8 : nullptr;
}

DWORD CKeyMem::GetLen(DWORD dwKey) const {
  const BYTE* p = Find(dwKey);
  return p ? Rd(p + 4) : 0;
}

BOOL CKeyMem::GetData(DWORD dwKey, void* pBuf, DWORD dwBufSize) const {
  const BYTE* p = Find(dwKey);
  if (!p) return FALSE;
  const DWORD len = Rd(p + 4);
  // An empty item succeeds even with a null buffer.
  if (len > dwBufSize || (len && !pBuf)) return FALSE;
  if (len) std::memcpy(pBuf, p + 8, len);
  return TRUE;
}

BOOL CKeyMem::SetData(DWORD dwKey, const void* pData, DWORD dwLen) {
  if (dwLen && !pData) return FALSE;
  // data from inside the block would move under a reallocation
  std::vector<BYTE> copy;
  if (m_pBlock && pData >= (const void*)m_pBlock && pData < (const void*)(m_pBlock + GetTotalSize())) {
    copy.assign(static_cast<const BYTE*>(pData), static_cast<const BYTE*>(pData) + dwLen);
    pData = copy.data();
  }
  const DWORD off = FindOffset(m_pBlock, dwKey);
  if (off) {
    const DWORD total = GetTotalSize();
    const DWORD m = Rd(m_pBlock + off + 4);
    const DWORD tail = off + 8 + m;  // the first byte after the item
    if (dwLen < m) {
      // With total 40 and an item at 16 shrinking from 10 bytes to 4, the 6 bytes at 34 move to 28
      // and the total becomes 34. The allocation keeps its size.
      std::memmove(m_pBlock + off + 8 + dwLen, m_pBlock + tail, total - tail);
      Wr(m_pBlock + 12, total - (m - dwLen));
    } else if (dwLen > m) {
      // Summed in 64 bits, so a size past 32 bits is caught by the limit instead of wrapping.
      const ULONGLONG grown = (ULONGLONG)total + (dwLen - m);
      if (grown > m_dwLimit) return FALSE;
      // The room must exist before the tail moves up. A failed realloc leaves the old block valid
      // and the item unchanged.
      BYTE* b = static_cast<BYTE*>(std::realloc(m_pBlock, (size_t)grown));
      if (!b) return FALSE;
      m_pBlock = b;
      std::memmove(m_pBlock + off + 8 + dwLen, m_pBlock + tail, total - tail);
      Wr(m_pBlock + 12, (DWORD)grown);
    }
    Wr(m_pBlock + off, dwKey);
    Wr(m_pBlock + off + 4, dwLen);
    if (dwLen) std::memcpy(m_pBlock + off + 8, pData, dwLen);
    return TRUE;
  }
  const DWORD old = m_pBlock ? GetTotalSize() : KEYMEM_HEADSIZE;
  const ULONGLONG total = (ULONGLONG)old + 8 + dwLen;
  if (total > m_dwLimit) return FALSE;
  BYTE* b = static_cast<BYTE*>(std::realloc(m_pBlock, (size_t)total));
  if (!b) return FALSE;
  // A first item also creates the head; its count starts at 0 because the shared increment below
  // makes it 1.
  if (!m_pBlock) {
    Wr(b, KEYMEM_MAGIC);
    Wr(b + 4, KEYMEM_VERSION);
    Wr(b + 8, 0);
  }
  m_pBlock = b;
  Wr(m_pBlock + 8, Rd(m_pBlock + 8) + 1);
  Wr(m_pBlock + 12, (DWORD)total);
  Wr(m_pBlock + old, dwKey);
  Wr(m_pBlock + old + 4, dwLen);
  if (dwLen) std::memcpy(m_pBlock + old + 8, pData, dwLen);
  return TRUE;
}

BOOL CKeyMem::Remove(DWORD dwKey) {
  const DWORD off = FindOffset(m_pBlock, dwKey);
  if (!off) return FALSE;
  const DWORD total = GetTotalSize();
  const DWORD size = 8 + Rd(m_pBlock + off + 4);
  // Removing the last item moves 0 bytes. The head stays when no item is left, so IsEmpty is still
  // false then.
  std::memmove(m_pBlock + off, m_pBlock + off + size, total - off - size);
  Wr(m_pBlock + 8, Rd(m_pBlock + 8) - 1);
  Wr(m_pBlock + 12, total - size);
  return TRUE;
}

BOOL CKeyMem::GetObject(DWORD dwKey, CObject& obj) const {
  const BYTE* p = Find(dwKey);
  if (!p) return FALSE;
  try {
    CMemFile file(const_cast<BYTE*>(p + 8), Rd(p + 4), 0);
    CArchive ar(&file, CArchive::load, 4096);
    obj.Serialize(ar);
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

BOOL CKeyMem::SetObject(DWORD dwKey, CObject& obj) {
  std::vector<BYTE> bytes;
  try {
    CMemFile file(1024);
    {
      // The inner scope ends the archive before the length is taken; bytes still in its buffer
      // would otherwise be missing.
      CArchive ar(&file, CArchive::store, 4096);
      obj.Serialize(ar);
      ar.Close();
    }
    const ULONGLONG n = file.GetLength();
    if (n > 0xFFFFFFFF) return FALSE;
    bytes.assign(file.GetData(), file.GetData() + n);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
  return SetData(dwKey, bytes.data(), (DWORD)bytes.size());
}
