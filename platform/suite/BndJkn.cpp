#include "suite/BndJkn.h"

#include "suite/TrelkIni.h"

CString GetBndJknPath() {
  CString binder = TrelkIni().GetBinderPath();
  if (binder.IsEmpty()) return CString();
  CString path = binder + "\\BndJkn";
  TrelkIni::CreateDir(path);
  return path;
}
