// Type-safe pointer collections over CPtrArray/CObArray, CPtrList/CObList and the
// pointer maps: the same storage, with the element type the caller names.
#pragma once
#include "mfc/CMap.h"
#include "mfc/CObArray.h"
#include "mfc/CObList.h"
#include "mfc/CPtrArray.h"
#include "mfc/CPtrList.h"

// The three templates add types, not storage: each call goes to BASE_CLASS with the element cast
// to the base's pointer type, and results are cast back. Reads by value convert the pointer, while
// methods returning TYPE& reinterpret the base's own slot so that callers can assign through it.
// TYPE must therefore be a pointer of the same size and representation as the base's element. The
// casts are unchecked, and the wrappers themselves never delete what the pointers refer to.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
  using BASE_TYPE = typename BASE_CLASS::BASE_TYPE;

 public:
  TYPE GetAt(INT_PTR nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
  // No pointer adjustment happens here, unlike the cast in GetAt. Over a CObject* array, the
  // element class must have its CObject part at offset zero, or the two would give different
  // addresses.
  TYPE& ElementAt(INT_PTR nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
  void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, (BASE_TYPE)ptr); }
  void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, (BASE_TYPE)newElement); }
  INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add((BASE_TYPE)newElement); }
  // Takes only the same instantiation, so arrays of other element types can't be mixed in by
  // accident.
  INT_PTR Append(const CTypedPtrArray& src) { return BASE_CLASS::Append(src); }
  void Copy(const CTypedPtrArray& src) { BASE_CLASS::Copy(src); }
  void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1) {
    BASE_CLASS::InsertAt(nIndex, (BASE_TYPE)newElement, nCount);
  }
  // Has to be declared again, because the InsertAt above hides the base's overloads of that name.
  void InsertAt(INT_PTR nStartIndex, CTypedPtrArray* pNewArray) { BASE_CLASS::InsertAt(nStartIndex, pNewArray); }
  TYPE operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
  // Chosen for non-const arrays, even for plain reads; the reference may go stale once the array
  // grows.
  TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }
  const TYPE* GetData() const { return reinterpret_cast<const TYPE*>(BASE_CLASS::GetData()); }
  TYPE* GetData() { return reinterpret_cast<TYPE*>(BASE_CLASS::GetData()); }
};

// The const overloads hand out a copy of the pointer, the others the node's slot, so replacing an
// element in place needs a non-const list.
template <class BASE_CLASS, class TYPE>
class CTypedPtrList : public BASE_CLASS {
  using BASE_TYPE = typename BASE_CLASS::BASE_TYPE;

 public:
  explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

  TYPE& GetHead() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetHead()); }
  TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
  TYPE& GetTail() { return reinterpret_cast<TYPE&>(BASE_CLASS::GetTail()); }
  TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
  TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
  TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }
  POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead((BASE_TYPE)newElement); }
  POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail((BASE_TYPE)newElement); }
  void AddHead(CTypedPtrList* pNewList) { BASE_CLASS::AddHead(pNewList); }
  void AddTail(CTypedPtrList* pNewList) { BASE_CLASS::AddTail(pNewList); }
  // The base moves rPosition on, so the returned element is the one at the position passed in.
  // Keep a copy of the position first if the element may have to be removed.
  TYPE& GetNext(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetNext(rPosition)); }
  TYPE GetNext(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetNext(rPosition); }
  TYPE& GetPrev(POSITION& rPosition) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetPrev(rPosition)); }
  TYPE GetPrev(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetPrev(rPosition); }
  TYPE& GetAt(POSITION position) { return reinterpret_cast<TYPE&>(BASE_CLASS::GetAt(position)); }
  TYPE GetAt(POSITION position) const { return (TYPE)BASE_CLASS::GetAt(position); }
  void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, (BASE_TYPE)newElement); }
  POSITION InsertBefore(POSITION position, TYPE newElement) {
    return BASE_CLASS::InsertBefore(position, (BASE_TYPE)newElement);
  }
  POSITION InsertAfter(POSITION position, TYPE newElement) {
    return BASE_CLASS::InsertAfter(position, (BASE_TYPE)newElement);
  }
  // Matches on the pointer's value, not on the contents of the object it points to.
  POSITION Find(TYPE searchValue, POSITION startAfter = nullptr) const {
    return BASE_CLASS::Find((BASE_TYPE)searchValue, startAfter);
  }
};

// Keys are passed to the base by implicit conversion while values are cast, so KEY must convert to
// the base's key type by itself.
template <class BASE_CLASS, class KEY, class VALUE>
class CTypedPtrMap : public BASE_CLASS {
  using BASE_KEY = typename BASE_CLASS::BASE_KEY;
  using BASE_ARG_KEY = typename BASE_CLASS::BASE_ARG_KEY;
  using BASE_VALUE = typename BASE_CLASS::BASE_VALUE;

 public:
  explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

  BOOL Lookup(BASE_ARG_KEY key, VALUE& rValue) const {
    // The base needs a reference to its own value type, hence the temporary. It also leaves rValue
    // untouched when the key is missing.
    BASE_VALUE v{};
    BOOL b = BASE_CLASS::Lookup(key, v);
    if (b) rValue = (VALUE)v;
    return b;
  }
  // Gives the map's own value slot, so assigning to the result changes the map.
  VALUE& operator[](BASE_ARG_KEY key) { return reinterpret_cast<VALUE&>(BASE_CLASS::operator[](key)); }
  void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, (BASE_VALUE)newValue); }
  BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
  void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const {
    // KEY& and VALUE& can't bind to the base's reference parameters, so the pair is fetched into
    // base types and cast afterwards.
    BASE_KEY k{};
    BASE_VALUE v{};
    BASE_CLASS::GetNextAssoc(rPosition, k, v);
    rKey = (KEY)k;
    rValue = (VALUE)v;
  }
};
