/*
 * Implements the BSTR and VARIANT calls of OLE Automation, with helpers for code page 932 text and
 * for comparing variants. A BSTR points at its text, and the four bytes before it hold the length
 * in bytes; AllocBytes builds that block and the length and free calls step back to it.
 * Conversions turn the source into a number or text, build the result in a local variant and
 * replace the destination only once that has succeeded, so a failed conversion leaves the
 * destination as it was.
 */
#include "ole/OleAuto.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cstdint>

#include "win32/Mbcs.h"

namespace {

// The pointer must be a non-null one made by AllocBytes; callers test for null first.
uint32_t* Header(BSTR b) { return reinterpret_cast<uint32_t*>(reinterpret_cast<char*>(b) - sizeof(uint32_t)); }

// Three UTF-16 units take 4 + 6 + 2 = 12 bytes, with 6 stored in front. The terminator is not part
// of the stored length. Null data gives zeroed text of the requested length.
BSTR AllocBytes(const void* data, UINT bytes) {
  char* block = static_cast<char*>(std::malloc(sizeof(uint32_t) + (size_t)bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  std::memcpy(block, &bytes, sizeof bytes);
  char* text = block + sizeof(uint32_t);
  if (data) std::memcpy(text, data, bytes);
  else std::memset(text, 0, bytes);
  // The terminator is written as two single bytes because a byte-length string may have an odd
  // length.
  text[bytes] = 0;
  text[bytes + 1] = 0;
  return reinterpret_cast<BSTR>(text);
}

BSTR AllocText(const std::string& ascii) {
  std::u16string w(ascii.begin(), ascii.end());
  return SysAllocStringLen(w.data(), (UINT)w.size());
}

// The value of a numeric variant as a double; false for the types that have none.
bool AsNumber(const VARIANT& v, double& d) {
  switch (v.vt) {
    // An empty variant counts as 0, but VT_NULL falls to the default and has no number.
    case VT_EMPTY: d = 0; return true;
    case VT_I2: d = v.iVal; return true;
    case VT_I4: d = v.lVal; return true;
    case VT_UI4: d = v.ulVal; return true;
    // Above 2^53 a double cannot hold every integer, so VariantChangeType takes the integer
    // directly when the target is an integer type.
    case VT_I8: d = (double)v.llVal; return true;
    case VT_UI1: d = v.bVal; return true;
    case VT_R4: d = v.fltVal; return true;
    case VT_R8: d = v.dblVal; return true;
    case VT_DATE: d = v.date; return true;
    // True is -1 in automation, so converting it to VT_I4 gives -1, not 1.
    case VT_BOOL: d = v.boolVal ? -1 : 0; return true;
    default: return false;
  }
}

// The text of a BSTR when it is plain ASCII, without leading and trailing blanks.
bool AsciiText(BSTR b, std::string& out) {
  out.clear();
  for (UINT i = 0, n = SysStringLen(b); i < n; ++i) {
    if (b[i] > 0x7F) return false;
    out += (char)b[i];
  }
  size_t s = out.find_first_not_of(" \t"), e = out.find_last_not_of(" \t");
  out = s == std::string::npos ? std::string() : out.substr(s, e - s + 1);
  return true;
}

bool ParseNumber(BSTR b, double& d) {
  std::string t;
  if (!AsciiText(b, t) || t.empty()) return false;
  const char* p = t.data();
  const char* end = p + t.size();
  bool neg = false;
  if (*p == '+' || *p == '-') {
    neg = *p == '-';
    ++p;
  }
  // The sign was consumed above because from_chars takes no leading plus. It does accept a minus,
  // so without this test "+-5" would pass as -5.
  if (p == end || *p == '+' || *p == '-') return false;
  auto r = std::from_chars(p, end, d, std::chars_format::general);
  // The whole text must be used, so "12abc" fails. from_chars also reads "inf" and "nan", which
  // the finite test turns away.
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(d)) return false;
  if (neg) d = -d;
  return true;
}

// Automation rounds halves to the even neighbour when it makes integers of doubles.
HRESULT ToInteger(double d, LONGLONG& out) {
  // 2.5 becomes 2 and 3.5 becomes 4.
  double r = std::nearbyint(d);  // the default rounding mode rounds halves to even
  // The upper bound is exclusive because 2^63 itself does not fit. Writing the test as a negated
  // range also catches NaN, for which both comparisons are false.
  if (!(r >= -9223372036854775808.0 && r < 9223372036854775808.0)) return DISP_E_OVERFLOW;
  out = (LONGLONG)r;
  return S_OK;
}

}  // namespace

// A null source gives a null BSTR, whereas a null passed to SysAllocStringLen gives a zeroed
// string of the given length.
BSTR SysAllocString(const OLECHAR* psz) { return psz ? SysAllocStringLen(psz, (UINT)svy::OleStrLen(psz)) : nullptr; }

BSTR SysAllocStringLen(const OLECHAR* strIn, UINT ui) { return AllocBytes(strIn, ui * (UINT)sizeof(OLECHAR)); }

BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) { return AllocBytes(psz, len); }

int SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
  if (!pbstr) return FALSE;
  // The copy is made before the old string is freed, so psz may point into that string and a
  // failed allocation leaves it in place.
  BSTR n = SysAllocString(psz);
  if (psz && !n) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = n;
  return TRUE;
}

void SysFreeString(BSTR bstrString) {
  if (bstrString) std::free(Header(bstrString));
}

// An odd byte length rounds down: 5 bytes count as 2 units. A null BSTR has length 0, just like an
// empty one.
UINT SysStringLen(BSTR pbstr) { return pbstr ? *Header(pbstr) / (UINT)sizeof(OLECHAR) : 0; }

UINT SysStringByteLen(BSTR bstr) { return bstr ? *Header(bstr) : 0; }

// Overwrites without releasing anything, so it is for fresh storage; a variant that already holds
// a value needs VariantClear.
void VariantInit(VARIANTARG* pvarg) {
  if (!pvarg) return;
  std::memset(pvarg, 0, sizeof *pvarg);
  pvarg->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  if (pvarg->vt == VT_BSTR) SysFreeString(pvarg->bstrVal);
  else if ((pvarg->vt == VT_UNKNOWN || pvarg->vt == VT_DISPATCH) && pvarg->punkVal) pvarg->punkVal->Release();
  // Resetting to empty makes a second clear harmless.
  VariantInit(pvarg);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  VARIANT copy = *pvargSrc;
  if (copy.vt == VT_BSTR && copy.bstrVal) {
    // Copying by byte length keeps embedded zeros and an odd last byte, which a copy up to the
    // terminator would lose.
    copy.bstrVal =
        SysAllocStringByteLen(reinterpret_cast<LPCSTR>(pvargSrc->bstrVal), SysStringByteLen(pvargSrc->bstrVal));
    if (!copy.bstrVal) return E_OUTOFMEMORY;
  } else if ((copy.vt == VT_UNKNOWN || copy.vt == VT_DISPATCH) && copy.punkVal) {
    copy.punkVal->AddRef();
  }
  // The old value goes only after the new one is owned. If both variants hold the last reference
  // to the same object, releasing before AddRef would destroy it.
  VariantClear(pvargDest);
  *pvargDest = copy;
  return S_OK;
}

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
  if (!pvargDest || !pvarSrc) return E_INVALIDARG;
  const VARIANT& src = *pvarSrc;
  // Since the result is built here, source and destination may be the same variant.
  VARIANT r;
  VariantInit(&r);
  double d = 0;
  bool numeric = AsNumber(src, d);
  // Tested before the type checks, so a type with no conversion can still be copied to itself.
  if (src.vt == vt) return VariantCopy(pvargDest, pvarSrc);
  if (src.vt == VT_NULL && vt != VT_EMPTY) return DISP_E_TYPEMISMATCH;
  // From here on a source that is not numeric is a BSTR, except for VT_NULL, which gets through
  // only when the target is VT_EMPTY.
  if (!numeric && src.vt != VT_BSTR && src.vt != VT_NULL) return DISP_E_BADVARTYPE;
  switch (vt) {
    case VT_EMPTY: break;
    case VT_I2:
    case VT_I4:
    case VT_UI4:
    case VT_I8: {
      LONGLONG n = 0;
      if (src.vt == VT_I8) {
        n = src.llVal;  // exact, without the trip through a double
      } else {
        if (!numeric && !ParseNumber(src.bstrVal, d)) return DISP_E_TYPEMISMATCH;
        HRESULT hr = ToInteger(d, n);
        if (FAILED(hr)) return hr;
      }
      LONGLONG lo = vt == VT_I2 ? -32768 : vt == VT_I4 ? -2147483648LL : vt == VT_UI4 ? 0 : INT64_MIN;
      LONGLONG hi = vt == VT_I2 ? 32767 : vt == VT_I4 ? 2147483647LL : vt == VT_UI4 ? 4294967295LL : INT64_MAX;
      // The range is tested after rounding: 32767.4 fits VT_I2 as 32767, but 32767.5 rounds to
      // 32768 and overflows. For VT_UI4, -0.4 rounds to zero and is accepted.
      if (n < lo || n > hi) return DISP_E_OVERFLOW;
      r.vt = vt;
      if (vt == VT_I2) r.iVal = (SHORT)n;
      else if (vt == VT_I4) r.lVal = (LONG)n;
      else if (vt == VT_UI4) r.ulVal = (ULONG)n;
      else r.llVal = n;
      break;
    }
    case VT_R8:
      if (!numeric && !ParseNumber(src.bstrVal, d)) return DISP_E_TYPEMISMATCH;
      r.vt = VT_R8;
      r.dblVal = d;
      break;
    case VT_BOOL:
      if (!numeric && !ParseNumber(src.bstrVal, d)) return DISP_E_TYPEMISMATCH;
      r.vt = VT_BOOL;
      // No rounding takes place, so 0.3 is true.
      r.boolVal = d != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VT_DATE:
      if (numeric) {
        // The negated form rejects NaN as well as dates outside the range.
        if (!(d >= svy::ole::kMinDate && d <= svy::ole::kMaxDate)) return DISP_E_OVERFLOW;
      } else {
        std::string t;
        if (!AsciiText(src.bstrVal, t) || !svy::ole::ParseDateText(t, d)) return DISP_E_TYPEMISMATCH;
      }
      r.vt = VT_DATE;
      r.date = d;
      break;
    case VT_BSTR: {
      std::string text;
      char buf[64];
      // Integers are printed from their own fields, so a large VT_I8 keeps all its digits.
      // Booleans and dates need cases of their own, or they would come out as plain numbers.
      switch (src.vt) {
        case VT_EMPTY: break;
        case VT_I2: text = std::to_string(src.iVal); break;
        case VT_I4: text = std::to_string(src.lVal); break;
        case VT_UI4: text = std::to_string(src.ulVal); break;
        case VT_I8: text = std::to_string(src.llVal); break;
        case VT_UI1: text = std::to_string(src.bVal); break;
        case VT_BOOL: text = src.boolVal ? "True" : "False"; break;
        case VT_DATE:
          if (!(src.date >= svy::ole::kMinDate && src.date <= svy::ole::kMaxDate)) return DISP_E_OVERFLOW;
          text = svy::ole::FormatDateDefault(src.date, wFlags & VAR_DATEVALUEONLY, wFlags & VAR_TIMEVALUEONLY);
          break;
        default:  // doubles with up to 15 significant digits, as automation writes them
          // For example, 0.1 gives "0.1" and 1e20 gives "1E+20".
          std::snprintf(buf, sizeof buf, "%.15G", d);
          text = buf;
      }
      r.vt = VT_BSTR;
      r.bstrVal = AllocText(text);
      if (!r.bstrVal) return E_OUTOFMEMORY;
      break;
    }
    case VT_NULL: return DISP_E_TYPEMISMATCH;
    default: return DISP_E_BADVARTYPE;
  }
  // The plain assignment below hands any string in r to the destination, so r must not be cleared
  // afterwards.
  VariantClear(pvargDest);
  *pvargDest = r;
  return S_OK;
}

namespace svy {

BSTR AllocBstrFromCp932(const char* cp932) {
  // A null pointer is treated as empty text, so the result is an empty BSTR rather than a null
  // one.
  std::u16string w = Cp932ToUtf16(cp932 ? cp932 : "");
  return SysAllocStringLen(w.data(), (UINT)w.size());
}

std::string BstrToCp932(BSTR bstr) {
  // The stored length sets the extent, so embedded zeros do not cut the text short.
  return bstr ? Utf16ToCp932(std::u16string_view(bstr, SysStringLen(bstr))) : std::string();
}

bool VariantsEqual(const VARIANT& a, const VARIANT& b) {
  // No conversion is tried: a VT_I2 of 5 and a VT_I4 of 5 are unequal.
  if (a.vt != b.vt) return false;
  switch (a.vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_I2: return a.iVal == b.iVal;
    case VT_I4: return a.lVal == b.lVal;
    case VT_UI4: return a.ulVal == b.ulVal;
    case VT_I8: return a.llVal == b.llVal;
    case VT_UI1: return a.bVal == b.bVal;
    case VT_BOOL: return a.boolVal == b.boolVal;
    case VT_ERROR: return a.scode == b.scode;
    case VT_R4: return a.fltVal == b.fltVal;
    case VT_R8: return a.dblVal == b.dblVal;
    case VT_DATE: return a.date == b.date;
    case VT_BSTR: {
      UINT n = SysStringByteLen(a.bstrVal);
      // A null BSTR equals an empty one, and the zero test keeps null pointers away from memcmp.
      return n == SysStringByteLen(b.bstrVal) && (n == 0 || std::memcmp(a.bstrVal, b.bstrVal, n) == 0);
    }
    case VT_UNKNOWN:
    // Interfaces are compared by pointer, not by what the objects contain.
    case VT_DISPATCH: return a.punkVal == b.punkVal;
    default: return a.ullVal == b.ullVal;
  }
}

}  // namespace svy
