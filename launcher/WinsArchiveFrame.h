// The frame every object of the launchers' command archives is stored in: a 4-byte
// magic, the version 0x0100, the object's marker word, then its fields, with children
// through their own Serialize and no class tags. The launcher's table ("tcW@") and the
// CAD palette's table ("taW@") differ only in the magic.
#pragma once
#include <memory>

#include "mfc/CArchive.h"
#include "mfc/CObArray.h"
#include "mfc/CTypedPtrArray.h"
#include "win32/WinTypes.h"

inline constexpr DWORD WINSCMD_MAGIC = 0x40576374;     // "tcW@"
inline constexpr DWORD WINSCADCMD_MAGIC = 0x40576174;  // "taW@"
inline constexpr WORD WINSCMD_VERSION = 0x0100;

class WinsArchiveFrame {
 public:
  // The smallest frame: magic, version and marker.
  static constexpr ULONGLONG kHeadBytes = 10;

  // Each object's Serialize lists its fields once, in file order, through Head, Field and
  // Children, which write when the archive stores and read when it loads.

  // Writes the head, or reads it into the object's marker. A wrong magic throws the
  // archive exception badIndex, a wrong version genericException. False when the marker
  // read was not 0: it is set back to 0 and the object's fields are not in the archive.
  static bool Head(CArchive& ar, DWORD dwMagic, DWORD& dwMarker);

  template <class T>
  static void Field(CArchive& ar, T& v) {
    if (ar.IsStoring()) ar << v;
    else ar >> v;
  }

  // The count, then each child's frame. Reading appends each child once it has read
  // itself (a child whose reading fails is not added); a count that more frames than the
  // archive holds could not fill fails before a child is made.
  template <class T>
  static void Children(CArchive& ar, CTypedPtrArray<CObArray, T*>& a) {
    if (ar.IsStoring()) {
      ar << (DWORD)a.GetSize();
      for (INT_PTR i = 0; i < a.GetSize(); ++i) a.GetAt(i)->Serialize(ar);
      return;
    }
    int n = 0;
    ar >> n;
    if (n <= 0) return;
    ar.CheckRemaining((ULONGLONG)n * kHeadBytes);
    for (int i = 0; i < n; ++i) {
      std::unique_ptr<T> child(new T);
      child->Serialize(ar);
      a.Add(child.release());
    }
  }
  // Deletes every child and empties the array.
  template <class T>
  static void DeleteAll(CTypedPtrArray<CObArray, T*>& a) {
    for (INT_PTR i = 0; i < a.GetSize(); ++i) delete a.GetAt(i);
    a.RemoveAll();
  }
  // The child at an index: null at or past the end; a negative index throws the class
  // library's invalid-argument exception.
  template <class T>
  static T* At(const CTypedPtrArray<CObArray, T*>& a, int nIndex) {
    if (nIndex < 0) AfxThrowInvalidArgException();
    return nIndex < a.GetSize() ? a.GetAt(nIndex) : nullptr;
  }
};
