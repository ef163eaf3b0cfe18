// The suite's GUID library: identifiers made at random (RFC 4122 version 4), their
// text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper-case hex) and the variant that
// carries that text to the databases (VT_BSTR).
#pragma once
#include "mfc/CString.h"
#include "ole/COleVariant.h"

class MDB_GUIDVARIANT : public COleVariant {
 public:
  // A null or empty text makes a new GUID; otherwise the GUID the text names (with or
  // without braces, either case). Text that names none, or a failed random source,
  // gives VT_NULL.
  explicit MDB_GUIDVARIANT(LPCTSTR lpszGuid = nullptr);
  explicit MDB_GUIDVARIANT(const GUID& guid);

  BOOL IsValid() const { return vt == VT_BSTR; }
  BOOL GetGUID(GUID& guid) const;
};

class MDB_GUIDSTR : public CString {
 public:
  MDB_GUIDSTR() = default;
  // The text of the GUID a variant holds (its text or an MDB_GUIDVARIANT); empty when
  // it holds none.
  explicit MDB_GUIDSTR(const VARIANT& var);
  explicit MDB_GUIDSTR(const GUID& guid);
  // Any text naming a GUID, in the library's form; empty when it names none.
  explicit MDB_GUIDSTR(LPCTSTR lpszGuid);

  BOOL IsValid() const { return !IsEmpty(); }
  BOOL GetGUID(GUID& guid) const { return Parse(GetString(), guid); }

  // The GUID a text names: "{…}" or the 36 characters without braces, hex in either case.
  static BOOL Parse(LPCTSTR lpszGuid, GUID& guid);
  static CString ToString(const GUID& guid);
  // Orders GUIDs field by field (Data1, Data2, Data3, then the bytes): <0, 0 or >0.
  static int Compare(const GUID& a, const GUID& b);
};
