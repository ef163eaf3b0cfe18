/*
 * Converts text between code page 932, UTF-8 and UTF-16, and supplies the Windows calls that step
 * through, search, compare and copy double-byte strings. The six conversions share one iconv loop
 * and differ in encodings, replacement and unit size. The character-wise calls walk forward from
 * the start of the string, because a trail byte can have the value of an ASCII letter or a
 * backslash and only such a walk tells them apart. A pointer given to them must therefore stand at
 * the start of a character. Nothing is kept between calls.
 */
#include "win32/Mbcs.h"

#include <iconv.h>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <stdexcept>

namespace {

// Converts with iconv; on an invalid sequence emits `bad` and skips one unit.
std::string Convert(const char* to, const char* from, const char* in, size_t inLen, const char* bad, size_t badLen,
                    size_t unit) {
  iconv_t cd = iconv_open(to, from);
  if (cd == (iconv_t)-1) throw std::runtime_error("iconv_open failed");
  std::string out;
  // A first guess at the room needed, 56 bytes for 10 of input; the E2BIG branch doubles it when
  // it falls short.
  out.resize(inLen * 4 + 16);
  char* inp = const_cast<char*>(in);
  size_t inLeft = inLen;
  char* outp = out.data();
  size_t outLeft = out.size();
  while (inLeft > 0) {
    size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    if (r != (size_t)-1) break;
    if (errno == E2BIG) {
      // The resize may move the buffer, so the write position is kept as an offset and the pointer
      // made anew. iconv has already advanced inp and inLeft past what it converted, so the loop
      // resumes there.
      size_t used = outp - out.data();
      out.resize(out.size() * 2);
      outp = out.data() + used;
      outLeft = out.size() - used;
      continue;
    }
    // EILSEQ or EINVAL: replace the offending unit and carry on
    size_t skip = unit < inLeft ? unit : inLeft;
    // A character cut off at the end of the input comes here too. Only one unit is skipped, so the
    // remaining bytes of a refused character are tried again and may each give a replacement of
    // their own.
    inp += skip;
    inLeft -= skip;
    size_t used = outp - out.data();
    if (outLeft < badLen + 8) {
      out.resize(out.size() * 2 + badLen);
      outp = out.data() + used;
      outLeft = out.size() - used;
    }
    memcpy(outp, bad, badLen);
    outp += badLen;
    outLeft -= badLen;
    // Puts the converter back in its initial state before it goes on after the gap.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
  }
  out.resize(outp - out.data());
  iconv_close(cd);
  return out;
}

inline char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 32) : c; }
inline char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

}  // namespace

namespace svy {

std::string Cp932ToUtf8(std::string_view s) {
  return Convert("UTF-8", "CP932", s.data(), s.size(), "\xEF\xBF\xBD", 3, 1);
}
std::string Utf8ToCp932(std::string_view s) { return Convert("CP932", "UTF-8", s.data(), s.size(), "?", 1, 1); }
// The replacement goes in as raw bytes of a char16_t, which matches UTF-16LE on a little-endian
// host. Naming the byte order also keeps iconv from putting a byte order mark in front.
std::u16string Cp932ToUtf16(std::string_view s) {
  const char16_t rep = 0xFFFD;
  std::string b = Convert("UTF-16LE", "CP932", s.data(), s.size(), reinterpret_cast<const char*>(&rep), 2, 1);
  std::u16string r(b.size() / 2, u'\0');
  memcpy(r.data(), b.data(), r.size() * 2);
  return r;
}
// The unit is two bytes here, so that skipping a bad code unit keeps the input aligned to whole
// units.
std::string Utf16ToCp932(std::u16string_view s) {
  return Convert("CP932", "UTF-16LE", reinterpret_cast<const char*>(s.data()), s.size() * 2, "?", 1, 2);
}
std::string Utf16ToUtf8(std::u16string_view s) {
  return Convert("UTF-8", "UTF-16LE", reinterpret_cast<const char*>(s.data()), s.size() * 2, "\xEF\xBF\xBD", 3, 2);
}
std::u16string Utf8ToUtf16(std::string_view s) {
  const char16_t rep = 0xFFFD;
  std::string b = Convert("UTF-16LE", "UTF-8", s.data(), s.size(), reinterpret_cast<const char*>(&rep), 2, 1);
  std::u16string r(b.size() / 2, u'\0');
  memcpy(r.data(), b.data(), r.size() * 2);
  return r;
}

void MbcsMakeUpper(std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    // The trail byte must be stepped over: in 83 61 the second byte equals 'a', and folding it
    // would make 83 41, another character. A lead byte ending the string falls through and stays
    // as it is.
    if (_ismbblead((unsigned char)s[i]) && i + 1 < s.size()) {
      ++i;
      continue;
    }
    s[i] = AsciiUpper(s[i]);
  }
}
void MbcsMakeLower(std::string& s) {
  for (size_t i = 0; i < s.size(); ++i) {
    if (_ismbblead((unsigned char)s[i]) && i + 1 < s.size()) {
      ++i;
      continue;
    }
    s[i] = AsciiLower(s[i]);
  }
}

// Compares character by character; single-byte letters fold, double-byte characters
// compare as their two bytes.
int MbcsCompareNoCase(std::string_view a, std::string_view b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    unsigned char ca = a[i], cb = b[j];
    bool la = _ismbblead(ca) && i + 1 < a.size();
    bool lb = _ismbblead(cb) && j + 1 < b.size();
    if (la || lb) {
      // A pair counts as lead * 256 + trail, at least 0x8100, so it sorts after any single byte.
      // When only one side is a pair the values differ and the function returns; the steps below
      // are thus reached with two equal pairs.
      unsigned va = la ? (ca << 8 | (unsigned char)a[i + 1]) : (unsigned char)AsciiLower(ca);
      unsigned vb = lb ? (cb << 8 | (unsigned char)b[j + 1]) : (unsigned char)AsciiLower(cb);
      if (va != vb) return va < vb ? -1 : 1;
      i += la ? 2 : 1;
      j += lb ? 2 : 1;
      continue;
    }
    unsigned char fa = AsciiLower(ca), fb = AsciiLower(cb);
    if (fa != fb) return fa < fb ? -1 : 1;
    ++i;
    ++j;
  }
  // One string is the beginning of the other, and the shorter sorts first: "ab" before "ABC".
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

}  // namespace svy

int _ismbcdigit(unsigned int c) {
  // single-byte 0-9, and the full-width digits ０-９ (82 4F .. 82 58)
  if (c <= 0xFF) return c >= '0' && c <= '9';
  return c >= 0x824F && c <= 0x8258;
}

const unsigned char* _mbsinc(const unsigned char* p) {
  // A lead byte right before the terminator counts as one byte, so the walk can't jump over the
  // end. On the terminator itself this steps past it, so callers test for it first.
  if (_ismbblead(*p) && p[1] != 0) return p + 2;
  return p + 1;
}
unsigned char* _mbsinc(unsigned char* p) {
  return const_cast<unsigned char*>(_mbsinc(static_cast<const unsigned char*>(p)));
}

// Neither pointer may be null, unlike in lstrcmpi, which takes null as "".
int _mbsicmp(const unsigned char* a, const unsigned char* b) {
  return svy::MbcsCompareNoCase(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b));
}

// Compares at most n bytes; a double-byte character cut by n compares its lead byte only.
static int NbCompare(const unsigned char* a, const unsigned char* b, size_t n, bool fold) {
  // Each length stops at the terminator or at n, whichever comes first. With n = 1, 83 41 and 83
  // 42 compare equal.
  std::string_view sa(reinterpret_cast<const char*>(a), strnlen(reinterpret_cast<const char*>(a), n));
  std::string_view sb(reinterpret_cast<const char*>(b), strnlen(reinterpret_cast<const char*>(b), n));
  if (fold) return svy::MbcsCompareNoCase(sa, sb);
  int r = sa.compare(sb);
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
int _mbsnbicmp(const unsigned char* a, const unsigned char* b, size_t n) { return NbCompare(a, b, n, true); }
int _mbsnbcmp(const unsigned char* a, const unsigned char* b, size_t n) { return NbCompare(a, b, n, false); }

const unsigned char* _mbschr(const unsigned char* s, unsigned int c) {
  for (const unsigned char* p = s;; p = _mbsinc(p)) {
    unsigned v = (_ismbblead(*p) && p[1]) ? (unsigned(p[0]) << 8 | p[1]) : *p;
    // Tested before the end check, so searching for 0 gives the terminator. A backslash (5C) isn't
    // found inside 83 5C, whose value here is 0x835C.
    if (v == c) return p;
    if (*p == 0) return nullptr;
  }
}
const unsigned char* _mbsstr(const unsigned char* s, const unsigned char* sub) {
  if (!s || !sub) return nullptr;
  size_t n = std::strlen(reinterpret_cast<const char*>(sub));
  for (const unsigned char* p = s; *p; p = _mbsinc(p))
    if (std::strncmp(reinterpret_cast<const char*>(p), reinterpret_cast<const char*>(sub), n) == 0) return p;
  // Reached with an empty `sub` only when `s` is empty as well; otherwise the loop has already
  // matched at the first character.
  return n == 0 ? s : nullptr;
}
const unsigned char* _mbsrchr(const unsigned char* s, unsigned int c) {
  const unsigned char* found = nullptr;
  for (const unsigned char* p = s;; p = _mbsinc(p)) {
    unsigned v = (_ismbblead(*p) && p[1]) ? (unsigned(p[0]) << 8 | p[1]) : *p;
    // Keeps the latest match; it runs before the end check, so a search for 0 yields the
    // terminator here too.
    if (v == c) found = p;
    if (*p == 0) return found;
  }
}

int lstrcmpi(const char* a, const char* b) { return svy::MbcsCompareNoCase(a ? a : "", b ? b : ""); }
int lstrcmp(const char* a, const char* b) {
  int r = strcmp(a ? a : "", b ? b : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
int lstrlen(const char* s) { return s ? (int)strlen(s) : 0; }
// The caller must provide room for the whole of src and its terminator; a null src leaves an empty
// string.
char* lstrcpy(char* dst, const char* src) { return strcpy(dst, src ? src : ""); }
// Copies at most n-1 bytes and terminates; never leaves half a double-byte character.
char* lstrcpyn(char* dst, const char* src, int n) {
  // Without room for even a terminator, dst is left unwritten.
  if (n <= 0) return dst;
  int i = 0;
  while (src && src[i] && i < n - 1) {
    if (_ismbblead((unsigned char)src[i])) {
      // Both bytes must fit before the terminator. For 'a' 83 41, n = 4 copies all three bytes,
      // while n = 3 stops after 'a'.
      if (i + 1 >= n - 1 || src[i + 1] == 0) break;
      dst[i] = src[i];
      dst[i + 1] = src[i + 1];
      i += 2;
    } else {
      dst[i] = src[i];
      ++i;
    }
  }
  dst[i] = 0;
  return dst;
}
char* CharNext(const char* p) {
  // Stays on the terminator, so repeated calls can't run off the string.
  if (*p == 0) return const_cast<char*>(p);
  return const_cast<char*>(reinterpret_cast<const char*>(_mbsinc(reinterpret_cast<const unsigned char*>(p))));
}
char* CharPrev(const char* start, const char* p) {
  // Looking back one byte can't tell a trail byte from a single one, so the walk restarts at
  // `start`. With p equal to start it returns start.
  const char* q = start;
  const char* prev = start;
  while (q < p) {
    prev = q;
    q = CharNext(q);
    // CharNext no longer moves at the terminator; without this a p beyond it would loop for ever.
    if (q == prev) break;
  }
  return const_cast<char*>(prev);
}
BOOL IsDBCSLeadByte(BYTE c) { return _ismbblead(c) ? TRUE : FALSE; }

namespace svy {

bool IsCp932Text(std::string_view s, bool allowControls) {
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = (unsigned char)s[i];
    // With lead bytes taken first, the branches below see only 0x00-0x80, 0xA0-0xDF and 0xFD-0xFF.
    // The trail test checks ranges alone, so a pair that passes may still have no character
    // assigned.
    if (_ismbblead(c)) {
      if (i + 1 >= s.size()) return false;
      unsigned char t = (unsigned char)s[i + 1];
      if (t < 0x40 || t == 0x7F || t > 0xFC) return false;
      ++i;
    } else if (c == 0 || c == 0x80 || c == 0xA0 || c >= 0xFD) {
      return false;
    } else if ((c < 0x20 || c == 0x7F) && !allowControls) {
      return false;
    }
  }
  // Empty text passes.
  return true;
}

}  // namespace svy
