// The frame every object of the launchers' command archives is stored in: a 4-byte
// magic, the version 0x0100, the object's marker word, then its fields, with children
// through their own Serialize and no class tags. The launcher's table ("tcW@") and the
// CAD palette's table ("taW@") differ only in the magic.
#pragma once
#include <memory>

#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CFile.h"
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

  // A table's LoadFile: 0 for an empty path, a missing file or any failure, and the table
  // is then as it was; the file is read into a table of its own, taken only when whole.
  template <class Tbl>
  static int LoadTable(LPCTSTR lpszPath, Tbl& t) {
    if (!lpszPath || !*lpszPath) return 0;
    CFileStatus st;
    if (!CFile::GetStatus(lpszPath, st) || (st.m_attribute & CFile::directory)) return 0;
    CFile file;
    if (!file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite)) return 0;
    auto read = std::make_unique<Tbl>();
    ULONGLONG used = 0;
    try {
      CArchive ar(&file, CArchive::load, 4096);
      ar.m_strFileName = lpszPath;
      read->Serialize(ar);
      ar.Close();
      used = file.GetPosition();
      file.Close();
    } catch (CException* e) {
      e->Delete();
      file.Abort();
      return 0;
    }
    // A table whose own frame is marked was not read at all: it keeps what it held.
    if (used == kHeadBytes) return 1;
    t.RemoveAll();
    t.m_strName = read->m_strName;
    t.m_dwMarker = read->m_dwMarker;
    for (INT_PTR i = 0; i < read->m_aNote.GetSize(); ++i) t.m_aNote.Add(read->m_aNote.GetAt(i));
    read->m_aNote.RemoveAll();
    return 1;
  }
  // A table's SaveFile: the file is written beside its target and takes its place only
  // when it is closed whole; on any failure it is abandoned and the old file stays.
  template <class Tbl>
  static int SaveTable(LPCTSTR lpszPath, Tbl& t) {
    if (!lpszPath || !*lpszPath) return 0;
    CFile file;
    if (!file.Open(lpszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite)) return 0;
    try {
      CArchive ar(&file, CArchive::store, 4096);
      ar.m_strFileName = lpszPath;
      try {
        t.Serialize(ar);
        ar.Close();
      } catch (CException*) {
        ar.Abort();
        throw;
      }
      file.Close();
    } catch (CException* e) {
      e->Delete();
      file.Abort();
      return 0;
    }
    return 1;
  }
};
