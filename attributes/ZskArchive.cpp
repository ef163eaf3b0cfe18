/*
 * Supplies the text, block and schema helpers that the condition classes use to load and store
 * archives. Skip, ReadBytes and ReadText all read through ReadBlock, so a short archive surfaces
 * as one exception, which wrappers such as ReadFile turn into 0.
 */
#include "attributes/ZskArchive.h"

#include <algorithm>

#include "framelib/CVApp.h"
#include "mfc/CArchiveException.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"

UINT GetJknNameLen(unsigned long schema) { return schema < 130 ? 31 : 256; }

CString MakeCadJknFileName(const char* name, const char* ext) {
  CVApp* app = TlkGetApp();
  if (!app) return CString();  // no host, no system: no file
  TrelkIni ini;
  CString folder = ini.GetSystemDefDataPath(app->GetCurSysNo(), 0, 0) + "\\CadJkn";
  TrelkIni::CreateDir(folder);
  return folder + "\\" + (name ? name : "") + (ext ? ext : "");
}

namespace zsk {

// With size 4 and a source of "ab" plus a double-byte character, n stops at 2, since 2 + 2 exceeds
// 3. A lead byte right before the terminator counts as one byte, so the scan cannot step past the
// end. A null source clears the field.
void CopyText(char* dst, size_t size, const char* src) {
  if (size == 0) return;
  size_t n = 0;
  if (src) {
    while (src[n]) {
      const size_t len = (_ismbblead((BYTE)src[n]) && src[n + 1]) ? 2 : 1;
      if (n + len > size - 1) break;
      n += len;
    }
    std::memmove(dst, src, n);
  }
  // Clear the whole tail: the field is stored at its full width, and an older, longer text must
  // not survive behind the terminator into the file.
  std::memset(dst + n, 0, size - n);
}

bool TextEqualNoCase(const char* a, size_t sizeA, const char* b, size_t sizeB) {
  return svy::MbcsCompareNoCase(std::string_view(a, strnlen(a, sizeA)), std::string_view(b, strnlen(b, sizeB))) == 0;
}

CString FieldText(const char* field, size_t size) { return CString(field, (int)strnlen(field, size)); }

void ReadBlock(CArchive& ar, void* buf, UINT n) {
  if (n == 0) return;
  if (ar.Read(buf, n) != n) AfxThrowArchiveException(CArchiveException::endOfFile);
}

void Skip(CArchive& ar, UINT n) {
  BYTE buf[256];
  while (n > 0) {
    const UINT part = n < sizeof buf ? n : (UINT)sizeof buf;
    ReadBlock(ar, buf, part);
    n -= part;
  }
}

// A length of 150000 arrives as 65536, 65536 and 18928 bytes. If the archive ends midway, out is
// left partly filled.
void ReadBytes(CArchive& ar, DWORD n, std::vector<BYTE>& out) {
  constexpr DWORD kPiece = 65536;
  out.clear();
  ar.CheckRemaining(n);
  while (out.size() < n) {
    const DWORD part = std::min<DWORD>(kPiece, n - (DWORD)out.size());
    const size_t at = out.size();
    out.resize(at + part);
    ReadBlock(ar, out.data() + at, part);
  }
}

// Reading into buf first is what keeps field untouched when ReadBlock throws. Only the clipped n
// is consumed.
void ReadText(CArchive& ar, char* field, size_t size, UINT n) {
  char buf[ZSK_NAME_SIZE];
  if (n > size) n = (UINT)size;
  if (n > sizeof buf) n = (UINT)sizeof buf;
  ReadBlock(ar, buf, n);
  std::memset(field, 0, size);
  std::memcpy(field, buf, n);
  field[size - 1] = 0;
}

void WriteText(CArchive& ar, const char* field, size_t size) { ar.Write(field, (UINT)size); }

void WriteZeros(CArchive& ar, UINT n) {
  static const BYTE zeros[64] = {};
  while (n > 0) {
    const UINT part = n < sizeof zeros ? n : (UINT)sizeof zeros;
    ar.Write(zeros, part);
    n -= part;
  }
}

// Under schema 189 a stored word of 160 is returned as 160; under 140 nothing is read and both
// results are 140.
unsigned long LoadSnkSchema(CArchive& ar, unsigned long schema, WORD& word) {
  unsigned long own = schema;
  if (schema >= 150 && schema < ZSK_SCHEMA_FUTURE) {
    ar >> word;
    own = word;
  } else {
    word = WORD(schema);
  }
  return own;
}

void WriteReserved3(CArchive& ar) { ar << 0.5 << 1.0 << 0.5; }

// The literals must stay doubles, because their type sets the width: 4 + 7 values of 8 bytes.
void WriteReserved11(CArchive& ar) {
  ar << 0.0 << 0.0 << 1e-16 << 1.1;
  for (int i = 0; i < 7; i++) ar << 0.5;
}

}  // namespace zsk
