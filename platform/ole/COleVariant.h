// The class library's variant: a VARIANT that frees what it holds. Texts come in
// and go out as code page 932 and are held as UTF-16 BSTRs. Two variants are equal
// only when their types are the same and so are their values.
#pragma once
#include "mfc/CString.h"
#include "ole/OleAuto.h"

class COleDateTime;

class COleVariant : public tagVARIANT {
 public:
  COleVariant() { VariantInit(this); }
  COleVariant(const VARIANT& varSrc);
  COleVariant(LPCVARIANT pSrc);
  COleVariant(const COleVariant& varSrc);
  COleVariant(LPCTSTR lpszSrc);
  COleVariant(const CString& strSrc);
  COleVariant(BYTE nSrc);
  COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);
  // VT_I4, VT_UI4, VT_BOOL or VT_ERROR.
  COleVariant(LONG lSrc, VARTYPE vtSrc = VT_I4);
  // `long` is 64 bits here: a value beyond 32 bits is kept whole as VT_I8.
  COleVariant(long lSrc, VARTYPE vtSrc = VT_I4);
  COleVariant(ULONG ulSrc);
  COleVariant(LONGLONG llSrc) = delete;  // say which width: LONG or long
  COleVariant(float fltSrc);
  COleVariant(double dblSrc);
  COleVariant(const COleDateTime& dateSrc);
  ~COleVariant() { VariantClear(this); }

  void Clear() { VariantClear(this); }
  // Converts in place (or from pSrc); a failed conversion throws COleException*.
  void ChangeType(VARTYPE vartype, LPVARIANT pSrc = nullptr);
  void Attach(VARIANT& varSrc);
  VARIANT Detach();

  const COleVariant& operator=(const VARIANT& varSrc);
  const COleVariant& operator=(LPCVARIANT pSrc);
  const COleVariant& operator=(const COleVariant& varSrc);
  const COleVariant& operator=(LPCTSTR lpszSrc);
  const COleVariant& operator=(const CString& strSrc);
  const COleVariant& operator=(BYTE nSrc);
  const COleVariant& operator=(short nSrc);
  const COleVariant& operator=(LONG lSrc);
  const COleVariant& operator=(long lSrc);
  const COleVariant& operator=(ULONG ulSrc);
  const COleVariant& operator=(float fltSrc);
  const COleVariant& operator=(double dblSrc);
  const COleVariant& operator=(const COleDateTime& dateSrc);

  bool operator==(const COleVariant& varSrc) const { return svy::VariantsEqual(*this, varSrc); }
  bool operator!=(const COleVariant& varSrc) const { return !(*this == varSrc); }
  bool operator==(const VARIANT& varSrc) const { return svy::VariantsEqual(*this, varSrc); }
  bool operator==(LPCVARIANT pSrc) const { return pSrc && svy::VariantsEqual(*this, *pSrc); }
  bool operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }
  bool operator!=(LPCVARIANT pSrc) const { return !(*this == pSrc); }

  operator LPVARIANT() { return this; }
  operator LPCVARIANT() const { return this; }

  // Our own: the text of a VT_BSTR, in code page 932 (empty for other types).
  CString GetString() const;

 private:
  void SetText(LPCTSTR lpszSrc);
  void SetLong(long lSrc, VARTYPE vtSrc);
};
