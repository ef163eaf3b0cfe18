// How a cadastral condition draws a point: its mark and its name. A headed set.
#pragma once
#include "attributes/CskPtZsk_Mark.h"
#include "attributes/CskPtZsk_PtName.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class CskPointZsk {
 public:
  CskPointZsk() { Init(); }
  // The schema word is not taken over.
  CskPointZsk(const CskPointZsk& other) : CskPointZsk() { Copy(other); }
  ~CskPointZsk() {}
  CskPointZsk& operator=(const CskPointZsk& other);
  void Init();
  void Copy(const CskPointZsk& other);

  // The schema word takes no part.
  BOOL operator==(const CskPointZsk& other) const;
  BOOL operator!=(const CskPointZsk& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);
  // Read stores the set into the file and Write loads it (fixed names).
  int Read(const char* path);
  int Write(const char* path);
  static CString MakeFileName(const char* /*name*/, int /*mode*/) { return CString(); }
  WORD GetSchema() const { return m_wSchema; }

  CskPtZsk_Mark Get_Mark() const { return m_Mark; }
  CskPtZsk_Mark* Get_pMark() { return &m_Mark; }
  void Set_Mark(const CskPtZsk_Mark& v) { m_Mark = v; }
  CskPtZsk_PtName Get_PtName() const { return m_PtName; }
  CskPtZsk_PtName* Get_pPtName() { return &m_PtName; }
  void Set_PtName(const CskPtZsk_PtName& v) { m_PtName = v; }

 private:
  WORD m_wSchema;
  CskPtZsk_Mark m_Mark;
  CskPtZsk_PtName m_PtName;
};
