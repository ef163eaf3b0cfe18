// The symbol text of a cadastral point: a point name with the text drawn for it.
#pragma once
#include "attributes/CskPtZsk_PtName.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class CskPtZsk_PtKigo : public CskPtZsk_PtName {
 public:
  CskPtZsk_PtKigo() = default;
  CskPtZsk_PtKigo(const CskPtZsk_PtKigo& other) = default;
  ~CskPtZsk_PtKigo() {}
  CskPtZsk_PtKigo& operator=(const CskPtZsk_PtKigo& other);
  void Init();
  void Copy(const CskPtZsk_PtKigo& other);

  // The text byte for byte, letter case counting, then the name.
  BOOL operator==(const CskPtZsk_PtKigo& other) const;
  BOOL operator!=(const CskPtZsk_PtKigo& other) const { return !(*this == other); }

  // The text is in archives of schemas 172 to 199; below 172 the text and the name
  // start from their defaults.
  void Serialize(CArchive& ar, unsigned long schema);

  CString KigoStr() const { return m_KigoStr; }
  void KigoStr(const CString& v) { m_KigoStr = v; }

 private:
  CString m_KigoStr;
};
