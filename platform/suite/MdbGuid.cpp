/*
 * Turns GUIDs into text and text into GUIDs. Reading goes through MDB_GUIDSTR::Parse and writing
 * through MDB_GUIDSTR::ToString, so whichever accepted spelling comes in, the variant and the
 * string both hold the one form that StringFromGUID2 gives.
 */
#include "suite/MdbGuid.h"

#include <cstring>
#include <string>

MDB_GUIDVARIANT::MDB_GUIDVARIANT(LPCTSTR lpszGuid) {
  GUID g;
  bool ok = lpszGuid && *lpszGuid ? MDB_GUIDSTR::Parse(lpszGuid, g) : SUCCEEDED(CoCreateGuid(&g));
  if (ok) *this = MDB_GUIDVARIANT(g);
  else vt = VT_NULL;
}

// The cast picks the base class's assignment from a string, which is what leaves the variant as
// VT_BSTR, the type IsValid and GetGUID test for.
MDB_GUIDVARIANT::MDB_GUIDVARIANT(const GUID& guid) { static_cast<COleVariant&>(*this) = MDB_GUIDSTR::ToString(guid); }

BOOL MDB_GUIDVARIANT::GetGUID(GUID& guid) const { return vt == VT_BSTR && MDB_GUIDSTR::Parse(GetString(), guid); }

MDB_GUIDSTR::MDB_GUIDSTR(const VARIANT& var) {
  GUID g;
  if (var.vt == VT_BSTR && Parse(svy::BstrToCp932(var.bstrVal).c_str(), g)) *this = MDB_GUIDSTR(g);
}

MDB_GUIDSTR::MDB_GUIDSTR(const GUID& guid) : CString(ToString(guid)) {}

MDB_GUIDSTR::MDB_GUIDSTR(LPCTSTR lpszGuid) {
  GUID g;
  if (lpszGuid && Parse(lpszGuid, g)) *this = MDB_GUIDSTR(g);
}

BOOL MDB_GUIDSTR::Parse(LPCTSTR lpszGuid, GUID& guid) {
  if (!lpszGuid) return FALSE;
  std::string s(lpszGuid);
  // CLSIDFromString wants the braces, so 36 characters become 38; every other length is refused
  // before the call.
  if (s.size() == 36) s = "{" + s + "}";
  if (s.size() != 38) return FALSE;
  std::u16string w(s.begin(), s.end());
  return SUCCEEDED(CLSIDFromString(w.c_str(), &guid));
}

CString MDB_GUIDSTR::ToString(const GUID& guid) {
  OLECHAR buf[40];
  StringFromGUID2(guid, buf, 40);
  return CString(std::string(buf, buf + 38));
}

int MDB_GUIDSTR::Compare(const GUID& a, const GUID& b) {
  if (a.Data1 != b.Data1) return a.Data1 < b.Data1 ? -1 : 1;
  if (a.Data2 != b.Data2) return a.Data2 < b.Data2 ? -1 : 1;
  if (a.Data3 != b.Data3) return a.Data3 < b.Data3 ? -1 : 1;
  return std::memcmp(a.Data4, b.Data4, 8);
}
