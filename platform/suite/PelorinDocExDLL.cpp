/*
 * Opens a cabinet's document table by number and tells by a file's first bytes whether it is a
 * list-file document. The check is also registered under the library's name.
 */
#include "suite/PelorinDocExDLL.h"

#include <cstring>

#include "win32/AtomicFile.h"
#include "win32/Module.h"
#include "win32/OsPath.h"

bool PelorinDocExDLL::Create(int nCabinetNo) {
  auto t = std::make_unique<PelorinDocTable>(nCabinetNo);
  if (!t->Load()) {
    // A failed open also drops the table held before, so IsError then gives TRUE.
    m_table.reset();
    return false;
  }
  m_table = std::move(t);
  return true;
}

BOOL IsListFileDocmet(const CString& path) {
  static const unsigned char kCompound[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  FILE* f = fopen(svy::ToOsPath(path).c_str(), "rb");
  if (!f) return FALSE;
  unsigned char head[8] = {};
  size_t n = fread(head, 1, 8, f);
  fclose(f);
  // A file shorter than eight bytes is no match.
  return n == 8 && memcmp(head, kCompound, 8) == 0 ? TRUE : FALSE;
}

namespace {
BOOL IsListFileDocmetEntry(const CString& path) { return IsListFileDocmet(path); }
const bool s_registered = svy::RegisterNamedLibrary(PELORINDOC_LIBNAME, {{"IsListFileDocmet", &IsListFileDocmetEntry}});
}  // namespace
