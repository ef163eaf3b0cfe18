/*
 * Builds, assigns, converts and hands over variants while keeping one rule: the type tag and the
 * value always match, because clearing frees by the tag. Constructors therefore initialise before
 * anything else, and assignments clear the old value before setting the new one. Text goes through
 * SetText and 32-bit or 64-bit signed integers through SetLong. Failures of the variant functions
 * are thrown as OLE exceptions.
 */
#include "ole/COleVariant.h"

#include "ole/COleDateTime.h"
#include "ole/COleException.h"

COleVariant::COleVariant(const VARIANT& varSrc) {
  // The assignment clears its destination first, so the tag must be valid before it runs.
  VariantInit(this);
  *this = varSrc;
}

COleVariant::COleVariant(LPCVARIANT pSrc) {
  VariantInit(this);
  if (pSrc) *this = *pSrc;
}

COleVariant::COleVariant(const COleVariant& varSrc) : tagVARIANT() {
  VariantInit(this);
  *this = static_cast<const VARIANT&>(varSrc);
}

COleVariant::COleVariant(LPCTSTR lpszSrc) {
  VariantInit(this);
  SetText(lpszSrc);
}

COleVariant::COleVariant(const CString& strSrc) {
  VariantInit(this);
  SetText(strSrc);
}

COleVariant::COleVariant(BYTE nSrc) {
  VariantInit(this);
  vt = VT_UI1;
  bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc) {
  VariantInit(this);
  if (vtSrc == VT_BOOL) {
    vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so any nonzero source is normalised.
    boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
  } else {
    vt = VT_I2;
    iVal = nSrc;
  }
}

COleVariant::COleVariant(LONG lSrc, VARTYPE vtSrc) {
  VariantInit(this);
  SetLong(lSrc, vtSrc);
}

COleVariant::COleVariant(long lSrc, VARTYPE vtSrc) {
  VariantInit(this);
  SetLong(lSrc, vtSrc);
}

COleVariant::COleVariant(ULONG ulSrc) {
  VariantInit(this);
  vt = VT_UI4;
  ulVal = ulSrc;
}

COleVariant::COleVariant(float fltSrc) {
  VariantInit(this);
  vt = VT_R4;
  fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc) {
  VariantInit(this);
  vt = VT_R8;
  dblVal = dblSrc;
}

COleVariant::COleVariant(const COleDateTime& dateSrc) {
  VariantInit(this);
  *this = dateSrc;
}

void COleVariant::SetText(LPCTSTR lpszSrc) {
  Clear();
  vt = VT_BSTR;
  bstrVal = svy::AllocBstrFromCp932(lpszSrc);
  if (!bstrVal) {
    // The tag is reset before the throw so that no VT_BSTR is left holding a null string; the
    // former value is already gone.
    vt = VT_EMPTY;
    AfxThrowMemoryException();
  }
}

// Picks the narrowest type that holds the value. With VT_I4, 3000000000 does not fit and becomes
// VT_I8; with VT_UI4 it stays VT_UI4, while -1 becomes VT_I8. Types not named in the switch are
// treated as VT_I4.
void COleVariant::SetLong(long lSrc, VARTYPE vtSrc) {
  Clear();
  switch (vtSrc) {
    case VT_BOOL:
      vt = VT_BOOL;
      boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
      return;
    case VT_ERROR:
      vt = VT_ERROR;
      scode = (SCODE)lSrc;
      return;
    case VT_UI4:
      if (lSrc >= 0 && lSrc <= 0xFFFFFFFFL) {
        vt = VT_UI4;
        ulVal = (ULONG)lSrc;
        return;
      }
      break;
    default:
      if (lSrc >= INT32_MIN && lSrc <= INT32_MAX) {
        vt = VT_I4;
        lVal = (LONG)lSrc;
        return;
      }
  }
  vt = VT_I8;
  llVal = lSrc;
}

void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc) {
  // With no source the variant converts itself, and if it already has the type nothing is called.
  if (!pSrc) pSrc = this;
  if (pSrc == this && vartype == vt) return;
  HRESULT hr = VariantChangeType(this, pSrc, 0, vartype);
  if (FAILED(hr)) AfxThrowOleException(hr);
}

// Moves the value bit by bit without copying a string. Marking the source empty leaves just one
// owner to free it.
void COleVariant::Attach(VARIANT& varSrc) {
  Clear();
  static_cast<VARIANT&>(*this) = varSrc;
  varSrc.vt = VT_EMPTY;
}

// The caller must clear the result; the emptied tag keeps the destructor from freeing it as well.
VARIANT COleVariant::Detach() {
  VARIANT v = *this;
  vt = VT_EMPTY;
  return v;
}

const COleVariant& COleVariant::operator=(const VARIANT& varSrc) {
  // VariantCopy frees the old value and duplicates a string, so the two variants never share a
  // BSTR.
  HRESULT hr = VariantCopy(this, &varSrc);
  if (FAILED(hr)) AfxThrowOleException(hr);
  return *this;
}

const COleVariant& COleVariant::operator=(LPCVARIANT pSrc) {
  if (pSrc) *this = *pSrc;
  else Clear();
  return *this;
}

const COleVariant& COleVariant::operator=(const COleVariant& varSrc) {
  // The cast selects the VARIANT overload; without it this operator would call itself for ever.
  return *this = static_cast<const VARIANT&>(varSrc);
}

const COleVariant& COleVariant::operator=(LPCTSTR lpszSrc) {
  SetText(lpszSrc);
  return *this;
}

const COleVariant& COleVariant::operator=(const CString& strSrc) {
  SetText(strSrc);
  return *this;
}

const COleVariant& COleVariant::operator=(BYTE nSrc) {
  Clear();
  vt = VT_UI1;
  bVal = nSrc;
  return *this;
}

const COleVariant& COleVariant::operator=(short nSrc) {
  Clear();
  vt = VT_I2;
  iVal = nSrc;
  return *this;
}

const COleVariant& COleVariant::operator=(LONG lSrc) {
  SetLong(lSrc, VT_I4);
  return *this;
}

const COleVariant& COleVariant::operator=(long lSrc) {
  SetLong(lSrc, VT_I4);
  return *this;
}

const COleVariant& COleVariant::operator=(ULONG ulSrc) {
  Clear();
  vt = VT_UI4;
  ulVal = ulSrc;
  return *this;
}

const COleVariant& COleVariant::operator=(float fltSrc) {
  Clear();
  vt = VT_R4;
  fltVal = fltSrc;
  return *this;
}

const COleVariant& COleVariant::operator=(double dblSrc) {
  Clear();
  vt = VT_R8;
  dblVal = dblSrc;
  return *this;
}

const COleVariant& COleVariant::operator=(const COleDateTime& dateSrc) {
  Clear();
  vt = VT_DATE;
  // A VT_DATE has no place for m_status, so only the number is carried over.
  date = dateSrc.m_dt;
  return *this;
}

CString COleVariant::GetString() const { return vt == VT_BSTR ? CString(svy::BstrToCp932(bstrVal)) : CString(); }
