// How a drawing style draws a survey point: its mark and its name. A headed set;
// its archive is also the whole of a ".Pzk" set file.
#pragma once
#include "attributes/SvyPtZsk_Mark.h"
#include "attributes/SvyPtZsk_PtName.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyPointZsk {
 public:
  SvyPointZsk();
  // The schema word is not taken over.
  SvyPointZsk(const SvyPointZsk& other);
  ~SvyPointZsk() {}
  SvyPointZsk& operator=(const SvyPointZsk& other);
  void Init();
  void Copy(const SvyPointZsk& other);

  // The mark and the name; the schema word takes no part.
  BOOL operator==(const SvyPointZsk& other) const;
  BOOL operator!=(const SvyPointZsk& other) const { return !(*this == other); }

  SvyPtZsk_Mark Get_Mark() const { return m_Mark; }
  SvyPtZsk_PtName Get_PtName() const { return m_PtName; }
  SvyPtZsk_Mark* Get_pMark() { return &m_Mark; }
  SvyPtZsk_PtName* Get_pPtName() { return &m_PtName; }
  void Set_Mark(const SvyPtZsk_Mark& v) { m_Mark = v; }
  void Set_PtName(const SvyPtZsk_PtName& v) { m_PtName = v; }
  // The schema word last read (189 when new).
  WORD GetSchema() const { return m_wSchema; }

  void Serialize(CArchive& ar);
  int Read(const char* path);
  int Write(const char* path);
  // The set file of that name in the system's condition folder; the mode is not used.
  static CString MakeFileName(const char* name, int mode);

 private:
  WORD m_wSchema;
  SvyPtZsk_Mark m_Mark;
  SvyPtZsk_PtName m_PtName;
};
