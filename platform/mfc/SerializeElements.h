// How the collection templates store their elements: numbers and plain structures
// byte for byte, strings in their archive form, objects as archive objects, and any
// other type through its own << and >> operators.
#pragma once
#include <type_traits>

#include "mfc/CArchive.h"

template <class TYPE>
inline constexpr bool kSvyIsObjectPointer =
    std::is_pointer_v<TYPE>&& std::is_base_of_v<CObject, std::remove_cv_t<std::remove_pointer_t<TYPE>>>;

// The fewest bytes one stored element takes, to check a count against the data.
template <class TYPE>
constexpr ULONGLONG SvyMinElementBytes() {
  if constexpr (kSvyIsObjectPointer<TYPE>) return 2;  // at least a tag
  else if constexpr (std::is_same_v<TYPE, CString>) return 1;
  else if constexpr (std::is_trivially_copyable_v<TYPE>) return sizeof(TYPE);
  else return 1;
}

template <class TYPE>
void SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount) {
  if (nCount <= 0) return;
  if constexpr (kSvyIsObjectPointer<TYPE>) {
    for (INT_PTR i = 0; i < nCount; ++i) {
      if (ar.IsStoring()) {
        ar.WriteObject(pElements[i]);
      } else {
        pElements[i] = static_cast<TYPE>(ar.ReadObject(nullptr));
      }
    }
  } else if constexpr (std::is_trivially_copyable_v<TYPE> && !std::is_pointer_v<TYPE>) {
    ULONGLONG bytes = (ULONGLONG)nCount * sizeof(TYPE);
    if (ar.IsStoring()) {
      ar.Write(pElements, (UINT)bytes);
    } else {
      ar.CheckRemaining(bytes);
      if (ar.Read(pElements, (UINT)bytes) != bytes)
        AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
    }
  } else if constexpr (requires(CArchive & a, TYPE & t) {
                         a << t;
                         a >> t;
                       }) {
    for (INT_PTR i = 0; i < nCount; ++i) {
      if (ar.IsStoring()) ar << pElements[i];
      else ar >> pElements[i];
    }
  } else {
    // Elements that have no archive form cannot be stored.
    AfxThrowNotSupportedException();
  }
}

// Reads a count and checks it against the bytes that remain; elements are then read
// at most this many at a time, so a false count allocates little.
template <class TYPE>
DWORD_PTR SvyReadCheckedCount(CArchive& ar) {
  DWORD_PTR n = ar.ReadCount();
  constexpr ULONGLONG minBytes = SvyMinElementBytes<TYPE>();
  if (n > (DWORD_PTR)0x7FFFFFFF || (ULONGLONG)n > ~0ULL / minBytes)
    AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  ar.CheckRemaining((ULONGLONG)n * minBytes);
  return n;
}
inline constexpr INT_PTR kSvyLoadPiece = 65536;
