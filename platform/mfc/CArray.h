// The class library's array template: a growable array whose every index is checked;
// an index out of range throws CInvalidArgException.
#pragma once
#include <algorithm>
#include <vector>

#include "mfc/CException.h"
#include "mfc/CObject.h"
#include "mfc/SerializeElements.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject {
 public:
  typedef TYPE BASE_TYPE;
  typedef ARG_TYPE BASE_ARG_TYPE;

  CArray() = default;

  INT_PTR GetSize() const { return (INT_PTR)m_v.size(); }
  INT_PTR GetCount() const { return (INT_PTR)m_v.size(); }
  BOOL IsEmpty() const { return m_v.empty(); }
  INT_PTR GetUpperBound() const { return (INT_PTR)m_v.size() - 1; }

  // New elements are value-initialised (zero for numbers and pointers). nGrowBy is the
  // step by which storage grows; -1 keeps the current step.
  void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1) {
    ENSURE_ARG(nNewSize >= 0);
    if (nGrowBy >= 0) m_nGrowBy = nGrowBy;
    Reserve(nNewSize);
    m_v.resize((size_t)nNewSize);
  }
  void FreeExtra() { m_v.shrink_to_fit(); }
  void RemoveAll() { m_v.clear(); }

  const TYPE& GetAt(INT_PTR nIndex) const {
    Check(nIndex);
    return m_v[(size_t)nIndex];
  }
  TYPE& GetAt(INT_PTR nIndex) {
    Check(nIndex);
    return m_v[(size_t)nIndex];
  }
  void SetAt(INT_PTR nIndex, ARG_TYPE newElement) {
    Check(nIndex);
    m_v[(size_t)nIndex] = newElement;
  }
  const TYPE& ElementAt(INT_PTR nIndex) const {
    Check(nIndex);
    return m_v[(size_t)nIndex];
  }
  TYPE& ElementAt(INT_PTR nIndex) {
    Check(nIndex);
    return m_v[(size_t)nIndex];
  }
  const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

  const TYPE* GetData() const { return m_v.empty() ? nullptr : m_v.data(); }
  TYPE* GetData() { return m_v.empty() ? nullptr : m_v.data(); }

  void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement) {
    ENSURE_ARG(nIndex >= 0);
    if (nIndex >= GetSize()) {
      TYPE copy = newElement;  // the argument may live in this array
      SetSize(nIndex + 1);
      m_v[(size_t)nIndex] = std::move(copy);
    } else {
      m_v[(size_t)nIndex] = newElement;
    }
  }
  INT_PTR Add(ARG_TYPE newElement) {
    INT_PTR nIndex = GetSize();
    SetAtGrow(nIndex, newElement);
    return nIndex;
  }
  // Returns the index of the first appended element.
  INT_PTR Append(const CArray& src) {
    ENSURE_ARG(this != &src);
    INT_PTR nOldSize = GetSize();
    Reserve(nOldSize + src.GetSize());
    m_v.insert(m_v.end(), src.m_v.begin(), src.m_v.end());
    return nOldSize;
  }
  void Copy(const CArray& src) {
    if (this != &src) m_v = src.m_v;
  }

  // Inserting at or past the end grows the array first.
  void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1) {
    ENSURE_ARG(nIndex >= 0 && nCount >= 0);
    if (nCount == 0) return;
    TYPE copy = newElement;
    if (nIndex >= GetSize()) {
      SetSize(nIndex + nCount);
      std::fill(m_v.begin() + nIndex, m_v.end(), copy);
    } else {
      Reserve(GetSize() + nCount);
      m_v.insert(m_v.begin() + nIndex, (size_t)nCount, copy);
    }
  }
  void InsertAt(INT_PTR nStartIndex, const CArray* pNewArray) {
    ENSURE_ARG(pNewArray != nullptr && nStartIndex >= 0);
    if (pNewArray->IsEmpty()) return;
    std::vector<TYPE> items = pNewArray->m_v;
    if (nStartIndex > GetSize()) SetSize(nStartIndex);
    Reserve(GetSize() + (INT_PTR)items.size());
    m_v.insert(m_v.begin() + nStartIndex, items.begin(), items.end());
  }
  void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1) {
    ENSURE_ARG(nIndex >= 0 && nCount >= 0 && nIndex + nCount <= GetSize());
    m_v.erase(m_v.begin() + nIndex, m_v.begin() + nIndex + nCount);
  }

  // The count (CArchive::WriteCount), then the elements.
  void Serialize(CArchive& ar) override {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
      ar.WriteCount((DWORD_PTR)GetSize());
      SerializeElements<TYPE>(ar, GetData(), GetSize());
      return;
    }
    INT_PTR n = (INT_PTR)SvyReadCheckedCount<TYPE>(ar);
    RemoveAll();
    for (INT_PTR done = 0; done < n;) {
      INT_PTR piece = std::min(n - done, kSvyLoadPiece);
      SetSize(done + piece);
      SerializeElements<TYPE>(ar, m_v.data() + done, piece);
      done += piece;
    }
  }

 protected:
  void Check(INT_PTR nIndex) const {
    if (nIndex < 0 || nIndex >= (INT_PTR)m_v.size()) AfxThrowInvalidArgException();
  }
  // Storage grows by the array's step (by default an eighth of its size, 4 to 1024).
  void Reserve(INT_PTR nNewSize) {
    if ((size_t)nNewSize <= m_v.capacity()) return;
    INT_PTR grow = m_nGrowBy > 0 ? m_nGrowBy : std::clamp<INT_PTR>(GetSize() / 8, 4, 1024);
    m_v.reserve((size_t)std::max<INT_PTR>(nNewSize, (INT_PTR)m_v.capacity() + grow));
  }

  std::vector<TYPE> m_v;
  INT_PTR m_nGrowBy = -1;
};
