/*
 * Supplies the few object-model services the other code needs: well-known interface ids, the task
 * allocator on top of malloc, the length of a UTF-16 text, and GUIDs made, printed and parsed. A
 * GUID is handled as sixteen bytes in the order of its text, which both the generator and the
 * parser then assemble into the numeric fields, so the result does not depend on the machine's
 * byte order.
 */
#include "ole/OleBase.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

const GUID GUID_NULL = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
const IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_ISequentialStream = {0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
const IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IStorage = {0x0000000B, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID IID_IEnumSTATSTG = {0x0000000D, 0x0000, 0x0000, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

// A request for zero bytes takes one, so a null result means that memory ran out.
void* CoTaskMemAlloc(size_t cb) { return std::malloc(cb ? cb : 1); }
// Passing zero on to realloc could free the block, so the size is kept at one or more.
void* CoTaskMemRealloc(void* pv, size_t cb) { return std::realloc(pv, cb ? cb : 1); }
void CoTaskMemFree(void* pv) { std::free(pv); }

namespace svy {
size_t OleStrLen(const OLECHAR* s) {
  size_t n = 0;
  if (s)
    while (s[n]) ++n;
  return n;
}
}  // namespace svy

namespace {
// Bytes already received are kept when getrandom stops early: p and n have moved on, and the
// device read fills just the rest. A call interrupted by a signal is repeated.
bool RandomBytes(void* buf, size_t n) {
  auto* p = static_cast<uint8_t*>(buf);
  while (n > 0) {
    ssize_t got = getrandom(p, n, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    p += got;
    n -= (size_t)got;
  }
  if (n == 0) return true;
  int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  while (n > 0) {
    ssize_t got = read(fd, p, n);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    p += got;
    n -= (size_t)got;
  }
  close(fd);
  return n == 0;
}

int HexValue(OLECHAR c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}
}  // namespace

HRESULT CoCreateGuid(GUID* pguid) {
  if (!pguid) return E_INVALIDARG;
  uint8_t b[16];
  if (!RandomBytes(b, sizeof b)) return E_FAIL;
  // A random 0xAB here becomes 0x4B, so the third group of the text starts with 4.
  b[6] = (uint8_t)((b[6] & 0x0F) | 0x40);  // version 4: random
  b[8] = (uint8_t)((b[8] & 0x3F) | 0x80);  // the variant of RFC 4122
  pguid->Data1 = ((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3];
  pguid->Data2 = (uint16_t)((b[4] << 8) | b[5]);
  pguid->Data3 = (uint16_t)((b[6] << 8) | b[7]);
  std::memcpy(pguid->Data4, b + 8, 8);
  return S_OK;
}

int StringFromGUID2(REFGUID g, LPOLESTR lpsz, int cchMax) {
  if (!lpsz || cchMax < 39) return 0;
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", (unsigned)g.Data1,
                (unsigned)g.Data2, (unsigned)g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4],
                g.Data4[5], g.Data4[6], g.Data4[7]);
  for (int i = 0; i < 39; ++i) lpsz[i] = (OLECHAR)buf[i];
  return 39;
}

// Walks the text against the form, so a text that is too short fails at its own zero and is not
// read beyond it. Two digits fill one byte, high half first: "C0" stores 0xC0, then ors in 0. The
// output is written after the last check.
HRESULT CLSIDFromString(LPCOLESTR s, CLSID* pclsid) {
  if (!s || !pclsid) return E_INVALIDARG;
  // {8-4-4-4-12}: the positions of the dashes and the hex digits
  static const char kForm[] = "{........-....-....-....-............}";
  uint8_t b[16];
  int nib = 0;
  for (int i = 0; kForm[i]; ++i) {
    if (kForm[i] != '.') {
      if (s[i] != (OLECHAR)kForm[i]) return E_INVALIDARG;
      continue;
    }
    int v = HexValue(s[i]);
    if (v < 0) return E_INVALIDARG;
    if (nib % 2 == 0) b[nib / 2] = (uint8_t)(v << 4);
    else b[nib / 2] |= (uint8_t)v;
    ++nib;
  }
  if (s[sizeof kForm - 1] != 0) return E_INVALIDARG;
  pclsid->Data1 = ((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3];
  pclsid->Data2 = (uint16_t)((b[4] << 8) | b[5]);
  pclsid->Data3 = (uint16_t)((b[6] << 8) | b[7]);
  std::memcpy(pclsid->Data4, b + 8, 8);
  return S_OK;
}
