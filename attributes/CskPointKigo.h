// How a cadastral condition draws the symbol text of a point. A headed set.
#pragma once
#include "attributes/CskPtZsk_PtKigo.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class CskPointKigo {
 public:
  CskPointKigo() { Init(); }
  // The schema word is not taken over.
  CskPointKigo(const CskPointKigo& other) : CskPointKigo() { Copy(other); }
  ~CskPointKigo() {}
  CskPointKigo& operator=(const CskPointKigo& other);
  void Init();
  void Copy(const CskPointKigo& other) { m_PtKigo = other.m_PtKigo; }

  // The schema word takes no part.
  BOOL operator==(const CskPointKigo& other) const { return m_PtKigo == other.m_PtKigo; }
  BOOL operator!=(const CskPointKigo& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);
  // Read stores the set into the file and Write loads it (fixed names).
  int Read(const char* path);
  int Write(const char* path);
  static CString MakeFileName(const char* /*name*/, int /*mode*/) { return CString(); }
  WORD GetSchema() const { return m_wSchema; }

  CskPtZsk_PtKigo Get_PtKigo() const { return m_PtKigo; }
  CskPtZsk_PtKigo* Get_pPtKigo() { return &m_PtKigo; }
  void Set_PtKigo(const CskPtZsk_PtKigo& v) { m_PtKigo = v; }

 private:
  WORD m_wSchema;
  CskPtZsk_PtKigo m_PtKigo;
};
