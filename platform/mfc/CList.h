// The class library's doubly linked list. A POSITION stays valid while other elements
// are added or removed; only removing its own element ends it.
#pragma once
#include <utility>

#include "mfc/AfxTypes.h"
#include "mfc/CException.h"
#include "mfc/CObject.h"
#include "mfc/SerializeElements.h"

// Every element has its own heap node, and a POSITION is simply that node's address. Head and tail
// are both null exactly when the list is empty, and m_nCount equals the number of linked nodes.
// LinkBefore, LinkAfter, Unlink and RemoveAll are the places that change these three fields, so
// new operations should go through them.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public CObject {
 protected:
  struct CNode {
    CNode* pNext;
    CNode* pPrev;
    TYPE data;
  };

 public:
  typedef TYPE BASE_TYPE;
  typedef ARG_TYPE BASE_ARG_TYPE;

  // The block size has no effect, because nodes are allocated one at a time.
  explicit CList(INT_PTR nBlockSize = 10) { (void)nBlockSize; }
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_nCount; }
  INT_PTR GetSize() const { return m_nCount; }
  BOOL IsEmpty() const { return m_nCount == 0; }

  TYPE& GetHead() {
    ENSURE(m_pNodeHead != nullptr);
    return m_pNodeHead->data;
  }
  const TYPE& GetHead() const {
    ENSURE(m_pNodeHead != nullptr);
    return m_pNodeHead->data;
  }
  TYPE& GetTail() {
    ENSURE(m_pNodeTail != nullptr);
    return m_pNodeTail->data;
  }
  const TYPE& GetTail() const {
    ENSURE(m_pNodeTail != nullptr);
    return m_pNodeTail->data;
  }

  // Returns by value because the node is gone afterwards: the data is moved out first, then Unlink
  // deletes the node.
  TYPE RemoveHead() {
    ENSURE(m_pNodeHead != nullptr);
    CNode* p = m_pNodeHead;
    TYPE ret = std::move(p->data);
    Unlink(p);
    return ret;
  }
  TYPE RemoveTail() {
    ENSURE(m_pNodeTail != nullptr);
    CNode* p = m_pNodeTail;
    TYPE ret = std::move(p->data);
    Unlink(p);
    return ret;
  }

  POSITION AddHead(ARG_TYPE newElement) { return Pos(LinkBefore(m_pNodeHead, newElement)); }
  POSITION AddTail(ARG_TYPE newElement) { return Pos(LinkAfter(m_pNodeTail, newElement)); }
  void AddHead(CList* pNewList) {
    ENSURE_ARG(pNewList != nullptr);
    // From the tail back, so that the new elements keep their order.
    POSITION pos = pNewList->GetTailPosition();
    while (pos) AddHead(pNewList->GetPrev(pos));
  }
  void AddTail(CList* pNewList) {
    ENSURE_ARG(pNewList != nullptr);
    // Taking the count first bounds the loop when a list is appended to itself. With 1, 2 the loop
    // runs twice and leaves 1, 2, 1, 2; without the limit it would keep reaching the nodes it had
    // just added.
    INT_PTR n = pNewList->GetCount();  // the list may be this one
    POSITION pos = pNewList->GetHeadPosition();
    while (pos && n-- > 0) AddTail(pNewList->GetNext(pos));
  }

  void RemoveAll() {
    CNode* p = m_pNodeHead;
    while (p) {
      // The link must be read before the node that holds it is deleted.
      CNode* next = p->pNext;
      delete p;
      p = next;
    }
    m_pNodeHead = m_pNodeTail = nullptr;
    m_nCount = 0;
  }

  POSITION GetHeadPosition() const { return Pos(m_pNodeHead); }
  POSITION GetTailPosition() const { return Pos(m_pNodeTail); }
  // Returns the element at rPosition and steps rPosition on, to null after the last one. Since the
  // step is already done, the caller may remove the returned element through a saved copy of its
  // old position and carry on.
  TYPE& GetNext(POSITION& rPosition) {
    CNode* p = Node(rPosition);
    rPosition = Pos(p->pNext);
    return p->data;
  }
  const TYPE& GetNext(POSITION& rPosition) const {
    CNode* p = Node(rPosition);
    rPosition = Pos(p->pNext);
    return p->data;
  }
  TYPE& GetPrev(POSITION& rPosition) {
    CNode* p = Node(rPosition);
    rPosition = Pos(p->pPrev);
    return p->data;
  }
  const TYPE& GetPrev(POSITION& rPosition) const {
    CNode* p = Node(rPosition);
    rPosition = Pos(p->pPrev);
    return p->data;
  }

  TYPE& GetAt(POSITION position) { return Node(position)->data; }
  const TYPE& GetAt(POSITION position) const { return Node(position)->data; }
  void SetAt(POSITION pos, ARG_TYPE newElement) { Node(pos)->data = newElement; }
  void RemoveAt(POSITION position) { Unlink(Node(position)); }

  // A null position inserts at the head (before) or the tail (after).
  POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
    if (position == nullptr) return AddHead(newElement);
    return Pos(LinkBefore(Node(position), newElement));
  }
  POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
    if (position == nullptr) return AddTail(newElement);
    return Pos(LinkAfter(Node(position), newElement));
  }

  // The search starts behind startAfter, so passing the previous hit finds the next match. TYPE
  // needs an operator== only if this method is used.
  POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
    CNode* p = startAfter ? Node(startAfter)->pNext : m_pNodeHead;
    for (; p; p = p->pNext)
      if (p->data == searchValue) return Pos(p);
    return nullptr;
  }
  // Null when the index is outside the list.
  POSITION FindIndex(INT_PTR nIndex) const {
    // This check also protects the walk below, which follows nIndex links without testing for
    // null. Index 0 follows none and gives the head.
    if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
    CNode* p = m_pNodeHead;
    while (nIndex--) p = p->pNext;
    return Pos(p);
  }

  // The count (CArchive::WriteCount), then the elements from head to tail.
  void Serialize(CArchive& ar) override {
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
      ar.WriteCount((DWORD_PTR)m_nCount);
      for (CNode* p = m_pNodeHead; p; p = p->pNext) SerializeElements<TYPE>(ar, &p->data, 1);
      return;
    }
    // Loading needs an empty element to read into. The compile-time test lets a TYPE without a
    // default constructor still be stored, while loading it throws.
    if constexpr (std::is_default_constructible_v<TYPE>) {
      DWORD_PTR n = SvyReadCheckedCount<TYPE>(ar);
      while (n--) {
        TYPE newData{};
        SerializeElements<TYPE>(ar, &newData, 1);
        // Loaded elements are appended; those already in the list stay in front.
        AddTail(newData);
      }
    } else {
      AfxThrowNotSupportedException();
    }
  }

 protected:
  static POSITION Pos(CNode* p) { return reinterpret_cast<POSITION>(p); }
  static CNode* Node(POSITION pos) {
    if (pos == nullptr || pos == BEFORE_START_POSITION) AfxThrowInvalidArgException();
    return reinterpret_cast<CNode*>(pos);
  }
  // A null next means "at the end", which is also how AddHead arrives on an empty list: both
  // neighbours are then null and the node becomes head and tail. The node is built completely
  // before any link changes, so an exception from copying the value leaves the list as it was.
  CNode* LinkBefore(CNode* next, ARG_TYPE value) {
    CNode* p = new CNode{next, next ? next->pPrev : m_pNodeTail, TYPE(value)};
    if (p->pPrev) p->pPrev->pNext = p;
    else m_pNodeHead = p;
    if (next) next->pPrev = p;
    else m_pNodeTail = p;
    ++m_nCount;
    return p;
  }
  // The mirror image of LinkBefore: a null prev puts the node at the head.
  CNode* LinkAfter(CNode* prev, ARG_TYPE value) {
    CNode* p = new CNode{prev ? prev->pNext : m_pNodeHead, prev, TYPE(value)};
    if (p->pNext) p->pNext->pPrev = p;
    else m_pNodeTail = p;
    if (prev) prev->pNext = p;
    else m_pNodeHead = p;
    ++m_nCount;
    return p;
  }
  // Joins the neighbours to each other, or moves the head or tail where there is no neighbour.
  // Removing the sole node sets both to null.
  void Unlink(CNode* p) {
    if (p->pPrev) p->pPrev->pNext = p->pNext;
    else m_pNodeHead = p->pNext;
    if (p->pNext) p->pNext->pPrev = p->pPrev;
    else m_pNodeTail = p->pPrev;
    delete p;
    --m_nCount;
  }

  CNode* m_pNodeHead = nullptr;
  CNode* m_pNodeTail = nullptr;
  INT_PTR m_nCount = 0;
};
