/*
 * Reads and writes values in the current binder's ini file, and on top of that keeps a flag that
 * is used up by reading it. Separately, it updates a document's division blocks and then the
 * frame's switch bar.
 */
#include "documents/TamrelBinderProfile.h"

#include <cstdio>

#include "documents/CVTamrelSubData.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "suite/TrelkIni.h"
#include "win32/Profile.h"

namespace {
const char kMakeZumen[] = "Tamrel_PartMakeZumen";
const char kSetData[] = "SetData";
}  // namespace

// Built anew for each access, so no earlier binder's path is held here.
CString GetBinderProfilePath() { return TrelkIni().GetBinderPath() + "\\BinderProfile.ini"; }

unsigned Tamrel_GetBinderProfileInt(const char* section, const char* key, int def) {
  return GetPrivateProfileInt(section, key, def, GetBinderProfilePath());
}

unsigned long Tamrel_GetBinderProfileString(const char* section, const char* key, const char* def, char* buffer,
                                            unsigned long size) {
  return GetPrivateProfileString(section, key, def, buffer, (DWORD)size, GetBinderProfilePath());
}

int Tamrel_WriteBinderProfileInt(const char* section, const char* key, unsigned value) {
  char buf[16];
  // Stored as a signed number: 4294967295 is written as -1. The longest text, -2147483648, has 11
  // characters and fits.
  snprintf(buf, sizeof buf, "%d", (int)value);
  return WritePrivateProfileString(section, key, buf, GetBinderProfilePath());
}

int Tamrel_WriteBinderProfileString(const char* section, const char* key, const char* text) {
  return WritePrivateProfileString(section, key, text, GetBinderProfilePath());
}

void Tamrel_SetPartMakeZumen(int on) { Tamrel_WriteBinderProfileInt(kMakeZumen, kSetData, on ? 1 : 0); }

int Tamrel_GetPartMakeZumen() {
  if (!Tamrel_GetBinderProfileInt(kMakeZumen, kSetData, 0)) return 0;
  // Cleared before 1 is returned, so a second caller gets 0; an unset flag causes no write.
  Tamrel_WriteBinderProfileInt(kMakeZumen, kSetData, 0);
  return 1;
}

bool Tamrel_UpdateDivisionNameSw(CVDocument* pDoc) {
  CWnd* main = TlkGetMainWnd();
  if (!main || !main->IsKindOf(RUNTIME_CLASS(CVSvyFrameWnd)) || !pDoc) return false;
  CVDocSubData* sub = pDoc->GetSubData();
  if (!sub || !sub->IsKindOf(RUNTIME_CLASS(CVTamrelSubData))) return false;
  // The frame was tested before this, so the conditions are not touched when there is no bar to
  // refresh. A false here leaves the bar as it is.
  if (!static_cast<CVTamrelSubData*>(sub)->PzDocJkn().UpdateDivision(pDoc->GetDem())) return false;
  static_cast<CVSvyFrameWnd*>(main)->UpdateSvyDrawSwBar();
  return true;
}

// The same function under a second name.
bool VUpdateDivisionNameSw(CVDocument* pDoc) { return Tamrel_UpdateDivisionNameSw(pDoc); }
