// A keyed block: items of bytes under 32-bit keys, held together in one heap block that can
// be stored as it stands (the figure information of a drawing element).
//
// Block (little-endian): "@KEY" (0x59454B40), version 0x10000, item count, total size in
// bytes including these 16, then the items, each key, length and that many bytes, in the
// order in which they were first stored.
#pragma once

#include "mfc/CArchive.h"
#include "mfc/CObject.h"
#include "win32/WinTypes.h"

inline constexpr DWORD KEYMEM_MAGIC = 0x59454B40;
inline constexpr DWORD KEYMEM_VERSION = 0x10000;
inline constexpr DWORD KEYMEM_HEADSIZE = 16;

class CKeyMem {
 public:
  // the largest block the object may grow to
  explicit CKeyMem(DWORD dwLimit = 0xFFFFFFFF) : m_dwLimit(dwLimit) {}
  CKeyMem(const CKeyMem&) = delete;
  CKeyMem& operator=(const CKeyMem&) = delete;
  virtual ~CKeyMem();

  // Takes over a block (allocated with malloc) of `dwSize` bytes when it is a whole keyed
  // block: the magic, a total within the bytes given and the limit, and items whose lengths
  // fill the total exactly. 1 when taken; otherwise the caller keeps the block.
  BOOL Attach(void* pBlock, DWORD dwLimit, DWORD dwSize);
  // gives the block away (free it with free()) and leaves the object empty
  void* Detach();

  BOOL IsEmpty() const { return m_pBlock == nullptr; }
  const BYTE* GetBlock() const { return m_pBlock; }
  DWORD GetTotalSize() const;
  DWORD GetCount() const;
  DWORD GetLimit() const { return m_dwLimit; }

  // the item's header (key and length, then its bytes), or null
  const BYTE* Find(DWORD dwKey) const;
  const void* GetPtr(DWORD dwKey) const;
  DWORD GetLen(DWORD dwKey) const;
  // copies the item's bytes when the buffer is at least as large as the item
  BOOL GetData(DWORD dwKey, void* pBuf, DWORD dwBufSize) const;
  // stores a new item at the end or replaces one in its place; 0 when the block would pass
  // its limit or cannot grow
  BOOL SetData(DWORD dwKey, const void* pData, DWORD dwLen);
  BOOL Remove(DWORD dwKey);

  // an object loaded from an item or stored into one through its Serialize; 0 when the class
  // library raised an exception
  BOOL GetObject(DWORD dwKey, CObject& obj) const;
  BOOL SetObject(DWORD dwKey, CObject& obj);

  // lets a value class with Serialize pass as such an object
  template <class T>
  class CObAdapter : public CObject {
   public:
    explicit CObAdapter(T& r) : m_r(r) {}
    void Serialize(CArchive& ar) override { m_r.Serialize(ar); }

   private:
    T& m_r;
  };

 private:
  BYTE* m_pBlock = nullptr;
  DWORD m_dwLimit;
};
