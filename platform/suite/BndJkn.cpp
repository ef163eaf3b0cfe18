#include "suite/BndJkn.h"

#include "suite/TrelkIni.h"
#include "win32/FileApi.h"

CString GetBndJknPath() {
  CString binder = TrelkIni().GetBinderPath();
  // without a binder folder there is no binder to keep conditions for
  if (binder.IsEmpty() || _access(binder, 0) != 0) return CString();
  CString path = binder + "\\BndJkn";
  TrelkIni::CreateDir(path);
  return path;
}
