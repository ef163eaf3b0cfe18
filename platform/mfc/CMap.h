// The class library's hash map: chained buckets (17 unless InitHashTable says
// otherwise), iterated bucket by bucket with GetStartPosition/GetNextAssoc.
#pragma once
#include <cstdlib>
#include <memory>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "mfc/AfxTypes.h"
#include "mfc/CException.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"
#include "mfc/SerializeElements.h"

// Hash of a key: numbers and pointers by a multiplicative scramble of their low 32
// bits, text by the classic shift-and-add over its bytes.
template <class ARG_KEY>
inline UINT HashKey(ARG_KEY key) {
  uint32_t bits;
  if constexpr (std::is_pointer_v<std::decay_t<ARG_KEY>>) bits = (uint32_t)(uintptr_t)key;
  else bits = (uint32_t)key;
  int32_t v = (int32_t)bits;
  int32_t quot = v / 127773, rem = v % 127773;
  int64_t h = 16807LL * rem - 2836LL * quot;
  if (h < 0) h += 2147483647;
  return (UINT)h;
}
inline UINT SvyHashString(const char* key) {
  UINT nHash = 0;
  if (key == nullptr) AfxThrowInvalidArgException();
  while (*key) nHash = (nHash << 5) + nHash + (UINT)(signed char)*key++;
  return nHash;
}
template <>
inline UINT HashKey<LPCSTR>(LPCSTR key) {
  return SvyHashString(key);
}
template <>
inline UINT HashKey<const CString&>(const CString& key) {
  return SvyHashString(key);
}
template <>
inline UINT HashKey<CString>(CString key) {
  return SvyHashString(key);
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap : public CObject {
 protected:
  struct CAssoc {
    CAssoc* pNext;
    UINT nHashValue;
    KEY key;
    VALUE value;
    long long nRank = 0;  // ascending along its bucket's chain
  };

 public:
  typedef KEY BASE_KEY;
  typedef ARG_KEY BASE_ARG_KEY;
  typedef VALUE BASE_VALUE;
  typedef ARG_VALUE BASE_ARG_VALUE;

  explicit CMap(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
  ~CMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }
  UINT GetHashTableSize() const { return m_nHashTableSize; }

  BOOL Lookup(ARG_KEY key, VALUE& rValue) const {
    CAssoc* p = Find(key);
    if (p == nullptr) return FALSE;
    rValue = p->value;
    return TRUE;
  }
  // The value for the key, added (value-initialised) when the key is new.
  VALUE& operator[](ARG_KEY key) {
    CAssoc* p = Find(key);
    if (p == nullptr) {
      if (m_buckets.empty()) m_buckets.assign(m_nHashTableSize, nullptr);
      UINT h = Hash(key);
      p = new CAssoc{nullptr, h, KEY(key), VALUE(), --m_nHeadRank};
      // New keys go to the front of their bucket, as the class library keeps them.
      CAssoc*& head = m_buckets[h % m_nHashTableSize];
      p->pNext = head;
      head = p;
      ++m_nCount;
      if constexpr (kIndexable)
        if (m_pIndex) (*m_pIndex)[p->key] = p;
      if (m_nHeadRank <= kMinRank) Renumber();
    }
    return p->value;
  }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

  BOOL RemoveKey(ARG_KEY key) {
    if (m_buckets.empty()) return FALSE;
    CAssoc** pp = &m_buckets[Hash(key) % m_nHashTableSize];
    for (; *pp; pp = &(*pp)->pNext) {
      if ((*pp)->key == key) {
        CAssoc* p = *pp;
        *pp = p->pNext;
        if constexpr (kIndexable)
          if (m_pIndex) m_pIndex->erase(p->key);
        delete p;
        --m_nCount;
        return TRUE;
      }
    }
    return FALSE;
  }
  void RemoveAll() {
    for (CAssoc*& head : m_buckets) {
      while (head) {
        CAssoc* next = head->pNext;
        delete head;
        head = next;
      }
    }
    m_buckets.clear();
    m_nCount = 0;
    if constexpr (kIndexable)
      if (m_pIndex) m_pIndex->clear();
  }

  POSITION GetStartPosition() const { return m_nCount == 0 ? nullptr : BEFORE_START_POSITION; }
  void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const {
    CAssoc* p;
    if (rNextPosition == BEFORE_START_POSITION) {
      p = FirstFrom(0);
    } else {
      ENSURE_ARG(rNextPosition != nullptr);
      p = reinterpret_cast<CAssoc*>(rNextPosition);
    }
    ENSURE_ARG(p != nullptr);
    CAssoc* next = p->pNext ? p->pNext : FirstFrom(p->nHashValue % m_nHashTableSize + 1);
    rNextPosition = reinterpret_cast<POSITION>(next);
    rKey = p->key;
    rValue = p->value;
  }

  // Where a key comes in the order GetNextAssoc gives (smaller first); FALSE for a key the map
  // does not hold.
  BOOL GetOrder(ARG_KEY key, ULONGLONG& order) const {
    const CAssoc* p = Find(key);
    if (!p) return FALSE;
    order = ((ULONGLONG)(p->nHashValue % m_nHashTableSize) << 32) | (ULONGLONG)(uint32_t)(p->nRank - kMinRank);
    return TRUE;
  }
  // Keeps an index of the keys beside the buckets, so that finding a key does not walk its
  // bucket's chain (for large maps of a fixed bucket count); the order of the entries stays.
  void EnableKeyIndex() {
    static_assert(kIndexable, "an index of numbers or pointers only");
    if (m_pIndex) return;
    m_pIndex = std::make_unique<KeyIndex>();
    m_pIndex->reserve((size_t)m_nCount);
    for (CAssoc* head : m_buckets)
      for (CAssoc* p = head; p; p = p->pNext) (*m_pIndex)[p->key] = p;
  }

  // Sets the number of buckets (a prime a little above the expected count is best).
  // A map that already holds keys keeps them, spread over the new buckets.
  void InitHashTable(UINT hashSize, BOOL bAllocNow = TRUE) {
    ENSURE_ARG(hashSize > 0);
    std::vector<CAssoc*> old;
    old.swap(m_buckets);
    m_nHashTableSize = hashSize;
    if (bAllocNow || !old.empty()) m_buckets.assign(hashSize, nullptr);
    // Walk the old buckets from the back so that each bucket keeps its order.
    for (size_t b = old.size(); b-- > 0;) {
      std::vector<CAssoc*> chain;
      for (CAssoc* p = old[b]; p; p = p->pNext) chain.push_back(p);
      for (size_t i = chain.size(); i-- > 0;) {
        CAssoc*& head = m_buckets[chain[i]->nHashValue % hashSize];
        chain[i]->pNext = head;
        head = chain[i];
      }
    }
    Renumber();
  }

  // The count (CArchive::WriteCount), then key and value of each entry in the order
  // GetNextAssoc gives them.
  void Serialize(CArchive& ar) override {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
      ar.WriteCount((DWORD_PTR)m_nCount);
      for (CAssoc* head : m_buckets) {
        for (CAssoc* p = head; p; p = p->pNext) {
          SerializeElements<KEY>(ar, &p->key, 1);
          SerializeElements<VALUE>(ar, &p->value, 1);
        }
      }
      return;
    }
    if constexpr (std::is_default_constructible_v<KEY> && std::is_default_constructible_v<VALUE>) {
      constexpr ULONGLONG kMinPair = SvyMinElementBytes<KEY>() + SvyMinElementBytes<VALUE>();
      DWORD_PTR n = ar.ReadCount();
      if (n > (DWORD_PTR)0x7FFFFFFF) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
      ar.CheckRemaining((ULONGLONG)n * kMinPair);
      while (n--) {
        KEY newKey{};
        VALUE newValue{};
        SerializeElements<KEY>(ar, &newKey, 1);
        SerializeElements<VALUE>(ar, &newValue, 1);
        SetAt(newKey, newValue);
      }
    } else {
      AfxThrowNotSupportedException();
    }
  }

 protected:
  virtual UINT Hash(ARG_KEY key) const { return HashKey<ARG_KEY>(key); }

  CAssoc* Find(ARG_KEY key) const {
    if constexpr (kIndexable)
      if (m_pIndex) {
        auto it = m_pIndex->find(KEY(key));
        return it == m_pIndex->end() ? nullptr : it->second;
      }
    if (m_buckets.empty()) return nullptr;
    for (CAssoc* p = m_buckets[Hash(key) % m_nHashTableSize]; p; p = p->pNext)
      if (p->key == key) return p;
    return nullptr;
  }
  CAssoc* FirstFrom(UINT bucket) const {
    for (UINT b = bucket; b < m_buckets.size(); ++b)
      if (m_buckets[b]) return m_buckets[b];
    return nullptr;
  }

  // the ranks along every chain counted up from 0 again
  void Renumber() {
    m_nHeadRank = 0;
    for (CAssoc* head : m_buckets) {
      long long r = 0;
      for (CAssoc* p = head; p; p = p->pNext) p->nRank = r++;
    }
  }
  static constexpr long long kMinRank = -0x7FFFFFFFLL;

  std::vector<CAssoc*> m_buckets;
  UINT m_nHashTableSize = 17;
  INT_PTR m_nCount = 0;
  long long m_nHeadRank = 0;  // the rank the next new head takes, less one
  static constexpr bool kIndexable = std::is_integral_v<KEY> || std::is_pointer_v<KEY> || std::is_enum_v<KEY>;
  struct NoIndex {};
  using KeyIndex = std::conditional_t<kIndexable, std::unordered_map<KEY, CAssoc*>, NoIndex>;
  std::unique_ptr<KeyIndex> m_pIndex;
};
