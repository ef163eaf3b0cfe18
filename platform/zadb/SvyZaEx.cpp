/*
 * Checks and registers point image addresses through the store behind the handle; a null handle
 * yields FALSE or SVYZA_NOADDR.
 */
#include "zadb/SvyZaEx.h"

#include "zadb/SvyZaDbDef.h"
#include "zadb/SvyZaStore.h"

BOOL SvyZaEx_IsImageDataExAddr(void* hZaDB, DWORD imageAddr) {
  SvyZaStore* s = static_cast<SvyZaStore*>(hZaDB);
  return s && s->IsImageAddr(imageAddr) ? TRUE : FALSE;
}

DWORD SvyZaEx_AppendImageData(void* hZaDB, const char* path) {
  SvyZaStore* s = static_cast<SvyZaStore*>(hZaDB);
  return s ? s->AppendImage(path) : SVYZA_NOADDR;
}
