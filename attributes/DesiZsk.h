// The Desi record of a drawing kind: a flag with a document code and two codes, which
// the programs that fill it interpret.
#pragma once
#include "attributes/ZskArchive.h"
#include "win32/WinTypes.h"

class CArchive;

class DesiZsk {
 public:
  DesiZsk() { Init(); }
  DesiZsk(const DesiZsk& other) : m_wSchema(other.m_wSchema) { Copy(other); }
  ~DesiZsk() {}
  DesiZsk& operator=(const DesiZsk& other);
  void Init();
  // Everything but the schema number.
  void Copy(const DesiZsk& other);

  BOOL operator==(const DesiZsk& other) const;
  BOOL operator!=(const DesiZsk& other) const { return !(*this == other); }

  const int& GetDesiFlg() const { return m_DesiFlg; }
  void SetDesiFlg(const int& v) { m_DesiFlg = v; }
  const DWORD& GetDocCode() const { return m_DocCode; }
  void SetDocCode(const DWORD& v) { m_DocCode = v; }
  const WORD& GetCode1() const { return m_Code1; }
  void SetCode1(const WORD& v) { m_Code1 = v; }
  const WORD& GetCode2() const { return m_Code2; }
  void SetCode2(const WORD& v) { m_Code2 = v; }
  void SetVer(WORD ver) { m_wSchema = ver; }
  WORD GetVer() const { return m_wSchema; }

  // Below schema 109 the record had no bytes: it reads nothing and keeps its values.
  void Serialize(CArchive& ar);

 private:
  WORD m_wSchema = ZSK_SCHEMA;
  int m_DesiFlg;
  DWORD m_DocCode;
  WORD m_Code1;
  WORD m_Code2;
};
