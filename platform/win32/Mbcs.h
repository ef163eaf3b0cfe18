// Code page 932 (Shift-JIS) text: the double-byte helpers of the C runtime and the
// conversions at the edges of the system (file names, the renderer, the terminal).
#pragma once
#include <string>
#include <string_view>
#include "win32/WinTypes.h"

// Lead byte of a double-byte character in code page 932.
inline int _ismbblead(unsigned int c) {
  c &= 0xFF;
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
int _ismbcdigit(unsigned int c);
const unsigned char* _mbsinc(const unsigned char* p);
unsigned char* _mbsinc(unsigned char* p);
int _mbsicmp(const unsigned char* a, const unsigned char* b);
int _mbsnbicmp(const unsigned char* a, const unsigned char* b, size_t n);
int _mbsnbcmp(const unsigned char* a, const unsigned char* b, size_t n);
const unsigned char* _mbschr(const unsigned char* s, unsigned int c);
const unsigned char* _mbsrchr(const unsigned char* s, unsigned int c);
// The first place where `find` starts a character of `s`: a trail byte is never a start.
const unsigned char* _mbsstr(const unsigned char* s, const unsigned char* find);
int lstrcmpi(const char* a, const char* b);
int lstrcmp(const char* a, const char* b);
int lstrlen(const char* s);
char* lstrcpy(char* dst, const char* src);
char* lstrcpyn(char* dst, const char* src, int n);
char* CharNext(const char* p);
char* CharPrev(const char* start, const char* p);
BOOL IsDBCSLeadByte(BYTE c);

namespace svy {
// Whether `s` is code page 932 text made of whole characters, the one test of the
// suite's readers and writers of names and texts:
//   single bytes  0x20-0x7E and the half-width katakana 0xA1-0xDF;
//   double bytes  a lead byte 0x81-0x9F or 0xE0-0xFC followed by a trail byte 0x40-0x7E
//                 or 0x80-0xFC (a lead byte at the end, or before any other byte, fails);
//   never         NUL, and 0x80, 0xA0, 0xFD-0xFF, which stand for no character;
//   controls      0x01-0x1F and 0x7F only when `allowControls` (texts that keep tabs and
//                 line breaks).
bool IsCp932Text(std::string_view s, bool allowControls = false);

// Conversions between code page 932 and UTF-8 / UTF-16. Bytes that do not convert
// are replaced ('?' into CP932, U+FFFD into UTF-8) rather than dropped.
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
std::u16string Cp932ToUtf16(std::string_view cp932);
std::string Utf16ToCp932(std::u16string_view utf16);
std::string Utf16ToUtf8(std::u16string_view utf16);
std::u16string Utf8ToUtf16(std::string_view utf8);

// ASCII-only case folding that leaves every double-byte character untouched.
void MbcsMakeUpper(std::string& s);
void MbcsMakeLower(std::string& s);
int MbcsCompareNoCase(std::string_view a, std::string_view b);
}  // namespace svy

// A Japanese literal written readable in the UTF-8 source, yielding its CP932 bytes.
// Converted once per place of use and kept for the life of the process.
#define SJIS(utf8)                                           \
  ([]() -> const char* {                                     \
    static const std::string s_v = ::svy::Utf8ToCp932(utf8); \
    return s_v.c_str();                                      \
  }())
