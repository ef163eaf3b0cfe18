// The file reference of a Sinse sheet: a file, its scale and how it is drawn. Loads
// under the schema number of the record that holds it.
#pragma once
#include "attributes/SvyCadDrawJkn.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyHouiZsk {
 public:
  SvyHouiZsk() { Init(); }
  SvyHouiZsk(const SvyHouiZsk& other) { Copy(other); }
  ~SvyHouiZsk() {}
  SvyHouiZsk& operator=(const SvyHouiZsk& other);
  void Init();
  void Copy(const SvyHouiZsk& other);

  BOOL operator==(const SvyHouiZsk& other) const;
  BOOL operator!=(const SvyHouiZsk& other) const { return !(*this == other); }

  void Serialize(CArchive& ar, unsigned long schema);

  const CString& GetFileName() const { return m_FileName; }
  void SetFileName(const CString& v) { m_FileName = v; }
  double GetScale() const { return m_Scale; }
  void SetScale(double v) { m_Scale = v; }
  const SvyCadDrawJkn& GetCadDrawJkn() const { return m_CadDrawJkn; }
  void SetCadDrawJkn(const SvyCadDrawJkn& v) { m_CadDrawJkn = v; }

 private:
  CString m_FileName;
  double m_Scale;
  SvyCadDrawJkn m_CadDrawJkn;
};
