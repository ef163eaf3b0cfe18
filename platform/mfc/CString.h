// The class library's string: bytes of code page 932, searched and folded
// character by character so that a trail byte is never taken for a character.
#pragma once
#include <cstdarg>
#include <string>
#include <string_view>
#include "win32/Mbcs.h"
#include "win32/WinTypes.h"

// Holds its text in a single std::string and adds the class library's calling style to it. Null
// pointers are read as empty text in the constructors, comparisons and joins, and lengths and
// indexes are bytes. Conversion to const char* is implicit, while conversion from std::string must
// be written out.
class CString {
 public:
  CString() = default;
  CString(const CString&) = default;
  CString(CString&&) noexcept = default;
  CString(const char* s) : m_s(s ? s : "") {}
  CString(const unsigned char* s) : m_s(s ? reinterpret_cast<const char*>(s) : "") {}
  // Copies exactly len bytes, zero bytes included, so s must have that many readable; a negative
  // len gives an empty string.
  CString(const char* s, int len) : m_s(s ? std::string(s, len > 0 ? (size_t)len : 0) : std::string()) {}
  // A repeat of zero or less gives an empty string.
  CString(char ch, int repeat = 1) : m_s(repeat > 0 ? (size_t)repeat : 0, ch) {}
  // Explicit, so that a std::string is not silently taken as code page 932; UTF-8 text enters
  // through FromUtf8.
  explicit CString(const std::string& s) : m_s(s) {}
  explicit CString(std::string&& s) : m_s(std::move(s)) {}
  explicit CString(std::string_view s) : m_s(s) {}

  CString& operator=(const CString&) = default;
  CString& operator=(CString&&) noexcept = default;
  CString& operator=(const char* s) {
    m_s = s ? s : "";
    return *this;
  }
  CString& operator=(char ch) {
    m_s.assign(1, ch);
    return *this;
  }

  // The pointer lasts until the string changes or is destroyed. A variadic call such as Format
  // does not apply this conversion, so pass GetString() there.
  operator const char*() const { return m_s.c_str(); }
  const char* GetString() const { return m_s.c_str(); }
  const std::string& str() const { return m_s; }
  std::string Utf8() const { return svy::Cp932ToUtf8(m_s); }
  static CString FromUtf8(std::string_view u) { return CString(svy::Utf8ToCp932(u)); }

  // Counts bytes, so a two-byte character adds 2.
  int GetLength() const { return (int)m_s.size(); }
  bool IsEmpty() const { return m_s.empty(); }
  void Empty() { m_s.clear(); }
  char GetAt(int i) const;
  void SetAt(int i, char ch);
  // Returns a copy of the byte, or 0 when i is out of range; writing goes through SetAt.
  char operator[](int i) const { return GetAt(i); }

  CString& operator+=(const CString& s) {
    m_s += s.m_s;
    return *this;
  }
  CString& operator+=(const char* s) {
    if (s) m_s += s;
    return *this;
  }
  CString& operator+=(char ch) {
    m_s += ch;
    return *this;
  }
  void Append(const char* s) {
    if (s) m_s += s;
  }
  // Takes n bytes as they are, zero bytes included, so s must hold at least n.
  void Append(const char* s, int n) {
    if (s && n > 0) m_s.append(s, n);
  }
  void AppendChar(char ch) { m_s += ch; }

  friend CString operator+(const CString& a, const CString& b) { return CString(a.m_s + b.m_s); }
  friend CString operator+(const CString& a, const char* b) { return CString(a.m_s + (b ? b : "")); }
  friend CString operator+(const char* a, const CString& b) { return CString(std::string(a ? a : "") + b.m_s); }
  friend CString operator+(const CString& a, char b) { return CString(a.m_s + b); }
  friend CString operator+(char a, const CString& b) { return CString(std::string(1, a) + b.m_s); }

  friend bool operator==(const CString& a, const CString& b) { return a.m_s == b.m_s; }
  // Compares full lengths, unlike Compare, which stops at a zero byte: the three bytes 'a', 0, 'b'
  // are not equal to "a" here, yet Compare("a") gives 0.
  friend bool operator==(const CString& a, const char* b) { return a.m_s == (b ? b : ""); }
  friend bool operator==(const char* a, const CString& b) { return b == a; }
  friend bool operator!=(const CString& a, const CString& b) { return !(a == b); }
  friend bool operator!=(const CString& a, const char* b) { return !(a == b); }
  friend bool operator!=(const char* a, const CString& b) { return !(b == a); }
  // Orders by unsigned byte value, case included, with no regard to language.
  friend bool operator<(const CString& a, const CString& b) { return a.m_s < b.m_s; }
  friend bool operator>(const CString& a, const CString& b) { return a.m_s > b.m_s; }
  friend bool operator<=(const CString& a, const CString& b) { return a.m_s <= b.m_s; }
  friend bool operator>=(const CString& a, const CString& b) { return a.m_s >= b.m_s; }

  int Compare(const char* s) const;
  int CompareNoCase(const char* s) const;
  // The same byte order as Compare; no locale takes part.
  int Collate(const char* s) const { return Compare(s); }
  int CollateNoCase(const char* s) const { return CompareNoCase(s); }

  CString Mid(int first) const;
  CString Mid(int first, int count) const;
  CString Left(int count) const;
  CString Right(int count) const;
  CString SpanIncluding(const char* set) const;
  CString SpanExcluding(const char* set) const;

  // Searches start only at character boundaries; -1 when not found.
  int Find(char ch, int start = 0) const;
  int Find(const char* sub, int start = 0) const;
  int ReverseFind(char ch) const;
  int FindOneOf(const char* set) const;

  int Replace(char from, char to);
  int Replace(const char* from, const char* to);
  int Remove(char ch);
  int Insert(int index, char ch);
  int Insert(int index, const char* s);
  int Delete(int index, int count = 1);

  CString& TrimLeft();
  CString& TrimLeft(char ch);
  CString& TrimLeft(const char* set);
  CString& TrimRight();
  CString& TrimRight(char ch);
  CString& TrimRight(const char* set);
  // Trimming the right end first leaves fewer bytes for TrimLeft to move; the result is the same
  // in either order.
  CString& Trim() {
    TrimRight();
    return TrimLeft();
  }
  CString& Trim(char ch) {
    TrimRight(ch);
    return TrimLeft(ch);
  }
  CString& Trim(const char* set) {
    TrimRight(set);
    return TrimLeft(set);
  }

  CString& MakeUpper() {
    svy::MbcsMakeUpper(m_s);
    return *this;
  }
  CString& MakeLower() {
    svy::MbcsMakeLower(m_s);
    return *this;
  }
  CString& MakeReverse();

  // The attribute has the compiler check arguments against the format. The positions are 2 and 3
  // because the hidden this pointer counts as 1.
  void Format(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
  void FormatV(const char* fmt, va_list args);
  void AppendFormat(const char* fmt, ...) __attribute__((format(printf, 2, 3)));

  // Pass 0 in start at first, then hand the same variable back unchanged until it is negative.
  CString Tokenize(const char* delims, int& start) const;

  // The buffer stays valid until ReleaseBuffer or the next change of the string.
  char* GetBuffer(int minLength = 0);
  char* GetBufferSetLength(int length);
  void ReleaseBuffer(int newLength = -1);
  // Reserves capacity only; the length stays, but pointers taken earlier may become invalid.
  void Preallocate(int length) {
    if (length > 0) m_s.reserve(length);
  }

  // The string of that id from the resource chain; FALSE (and empty) when none has it.
  BOOL LoadString(UINT nID);

 private:
  // May contain zero bytes; code that reads through the char pointer sees the text only up to the
  // first one.
  std::string m_s;
};

// The same type under a second name, so functions cannot be overloaded on the two.
typedef CString CStringA;

// For test failure messages: print UTF-8.
#include <ostream>
inline std::ostream& operator<<(std::ostream& os, const CString& s) { return os << s.Utf8(); }
