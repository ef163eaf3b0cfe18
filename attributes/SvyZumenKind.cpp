#include "attributes/SvyZumenKind.h"

#include "framelib/CVApp.h"
#include "suite/TrelkIni.h"

CString SvyZumenKind::MakeFolderName(int mode) {
  CVApp* app = TlkGetApp();
  if (!app) return CString();
  const UINT sysNo = app->GetCurSysNo();
  TrelkIni ini;
  CString folder;
  switch (mode) {
    case 0: folder = ini.GetSystemDefDataPath(sysNo, 0, 0) + "\\CadJkn\\"; break;
    case 1: folder = ini.GetSystemDefDataPath(sysNo, 1, 0) + "\\CadJkn\\"; break;
    case 2: folder = JGetPath(sysNo, JPATH_ZUMENKIND); break;
    case 3: folder = ini.GetBinderSystemDefDataPath(sysNo) + "\\CadJkn\\"; break;
    default: break;
  }
  TrelkIni::CreateDir(folder);
  return folder;
}
