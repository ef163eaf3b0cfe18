/*
 * Searches, trims and edits a byte string of code page 932 one character at a time. The loops
 * start at byte 0 and step one or two bytes as IsLeadAt says, because a byte can only be told from
 * a trail byte by walking from the front. Calls that take a position or a count work in bytes and
 * clamp or reject values out of range, so they can cut a two-byte character in half. Edits that
 * change lengths mostly build a new string and swap it into m_s.
 */
#include "mfc/CString.h"

#include "mfc/CDynLinkLibrary.h"
#include "win32/Resources.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {
// Byte offsets of the character starts of s, in order.
inline bool IsLeadAt(const std::string& s, size_t i) { return _ismbblead((unsigned char)s[i]) && i + 1 < s.size(); }
// Compares the character of len bytes at i with each whole character of set, so the trail byte of
// a set member never matches a single byte of s. A null set matches nothing.
inline bool InSet(const char* set, const std::string& s, size_t i, size_t len) {
  if (!set) return false;
  for (const char* p = set; *p;) {
    // A lead byte just before the terminator counts as one byte, which keeps p from stepping over
    // the terminator.
    size_t l = (_ismbblead((unsigned char)*p) && p[1]) ? 2 : 1;
    if (l == len && memcmp(p, s.data() + i, l) == 0) return true;
    p += l;
  }
  return false;
}
}  // namespace

char CString::GetAt(int i) const {
  if (i < 0 || (size_t)i >= m_s.size()) return 0;
  return m_s[i];
}
void CString::SetAt(int i, char ch) {
  if (i >= 0 && (size_t)i < m_s.size()) m_s[i] = ch;
}

// Null compares as the empty string. The comparison ends at the first zero byte, and the result is
// reduced to -1, 0 or 1.
int CString::Compare(const char* s) const {
  int r = strcmp(m_s.c_str(), s ? s : "");
  return r < 0 ? -1 : (r > 0 ? 1 : 0);
}
int CString::CompareNoCase(const char* s) const { return svy::MbcsCompareNoCase(m_s, s ? s : ""); }

CString CString::Mid(int first) const { return Mid(first, GetLength()); }
CString CString::Mid(int first, int count) const {
  // A negative start moves to 0 without shortening count: Mid(-2, 3) of "abcd" gives "abc".
  if (first < 0) first = 0;
  if (count < 0) count = 0;
  // substr throws when the start lies past the end, so that case ends here; a count that is too
  // large is cut by substr itself.
  if ((size_t)first >= m_s.size()) return CString();
  return CString(m_s.substr(first, count));
}
CString CString::Left(int count) const {
  if (count <= 0) return CString();
  return CString(m_s.substr(0, count));
}
CString CString::Right(int count) const {
  if (count <= 0) return CString();
  // Without this test the unsigned subtraction below would wrap for a count above the length.
  if ((size_t)count >= m_s.size()) return *this;
  return CString(m_s.substr(m_s.size() - count));
}
CString CString::SpanIncluding(const char* set) const {
  size_t i = 0;
  while (i < m_s.size()) {
    size_t l = IsLeadAt(m_s, i) ? 2 : 1;
    if (!InSet(set, m_s, i, l)) break;
    i += l;
  }
  return CString(m_s.substr(0, i));
}
CString CString::SpanExcluding(const char* set) const {
  size_t i = 0;
  while (i < m_s.size()) {
    size_t l = IsLeadAt(m_s, i) ? 2 : 1;
    if (InSet(set, m_s, i, l)) break;
    i += l;
  }
  return CString(m_s.substr(0, i));
}

int CString::Find(char ch, int start) const {
  if (start < 0) start = 0;
  // The walk begins at 0 even for a later start, since boundaries are known only from the front. A
  // start on a trail byte therefore takes effect at the next character.
  for (size_t i = 0; i < m_s.size();) {
    size_t l = IsLeadAt(m_s, i) ? 2 : 1;
    if (i >= (size_t)start && l == 1 && m_s[i] == ch) return (int)i;
    i += l;
  }
  return -1;
}
int CString::Find(const char* sub, int start) const {
  if (!sub) return -1;
  size_t n = strlen(sub);
  if (start < 0) start = 0;
  if ((size_t)start > m_s.size()) return -1;
  // The loop also visits i == size, so an empty sub can match at the end: Find("", 3) of "abc"
  // gives 3.
  for (size_t i = 0; i <= m_s.size();) {
    if (i >= (size_t)start && m_s.compare(i, n, sub, n) == 0 && i + n <= m_s.size()) return (int)i;
    if (i == m_s.size()) break;
    i += IsLeadAt(m_s, i) ? 2 : 1;
  }
  return -1;
}
// Walks forward and remembers the last match, because a backward scan could not tell a trail byte
// from a single-byte character.
int CString::ReverseFind(char ch) const {
  int found = -1;
  for (size_t i = 0; i < m_s.size();) {
    size_t l = IsLeadAt(m_s, i) ? 2 : 1;
    if (l == 1 && m_s[i] == ch) found = (int)i;
    i += l;
  }
  return found;
}
int CString::FindOneOf(const char* set) const {
  for (size_t i = 0; i < m_s.size();) {
    size_t l = IsLeadAt(m_s, i) ? 2 : 1;
    if (InSet(set, m_s, i, l)) return (int)i;
    i += l;
  }
  return -1;
}

int CString::Replace(char from, char to) {
  int n = 0;
  for (size_t i = 0; i < m_s.size();) {
    size_t l = IsLeadAt(m_s, i) ? 2 : 1;
    if (l == 1 && m_s[i] == from) {
      m_s[i] = to;
      ++n;
    }
    i += l;
  }
  return n;
}
int CString::Replace(const char* from, const char* to) {
  // An empty from would match everywhere without advancing i, and the loop would not end.
  if (!from || !*from) return 0;
  std::string f(from), t(to ? to : "");
  std::string out;
  int n = 0;
  for (size_t i = 0; i < m_s.size();) {
    if (m_s.compare(i, f.size(), f) == 0 && i + f.size() <= m_s.size()) {
      // The inserted text goes to out and is not searched again: replacing "aa" by "a" in "aaa"
      // gives "aa" and a count of 1.
      out += t;
      i += f.size();
      ++n;
      continue;
    }
    size_t l = IsLeadAt(m_s, i) ? 2 : 1;
    out.append(m_s, i, l);
    i += l;
  }
  if (n) m_s.swap(out);
  return n;
}
int CString::Remove(char ch) {
  std::string out;
  int n = 0;
  for (size_t i = 0; i < m_s.size();) {
    size_t l = IsLeadAt(m_s, i) ? 2 : 1;
    if (l == 1 && m_s[i] == ch) {
      ++n;
      i += 1;
      continue;
    }
    out.append(m_s, i, l);
    i += l;
  }
  m_s.swap(out);
  return n;
}
int CString::Insert(int index, char ch) {
  if (index < 0) index = 0;
  if ((size_t)index > m_s.size()) index = (int)m_s.size();
  m_s.insert(m_s.begin() + index, ch);
  return GetLength();
}
int CString::Insert(int index, const char* s) {
  if (index < 0) index = 0;
  if ((size_t)index > m_s.size()) index = (int)m_s.size();
  if (s) m_s.insert(index, s);
  return GetLength();
}
int CString::Delete(int index, int count) {
  // A negative index becomes 0 with count unchanged, and erase cuts a count that runs past the
  // end.
  if (index < 0) index = 0;
  if (count > 0 && (size_t)index < m_s.size()) m_s.erase(index, count);
  return GetLength();
}

CString& CString::TrimLeft() { return TrimLeft(" \t\r\n\v\f"); }
CString& CString::TrimLeft(char ch) {
  char set[2] = {ch, 0};
  return TrimLeft(set);
}
CString& CString::TrimLeft(const char* set) {
  size_t i = 0;
  while (i < m_s.size()) {
    size_t l = IsLeadAt(m_s, i) ? 2 : 1;
    if (!InSet(set, m_s, i, l)) break;
    i += l;
  }
  m_s.erase(0, i);
  return *this;
}
CString& CString::TrimRight() { return TrimRight(" \t\r\n\v\f"); }
CString& CString::TrimRight(char ch) {
  char set[2] = {ch, 0};
  return TrimRight(set);
}
CString& CString::TrimRight(const char* set) {
  // walk forward so that a trail byte is never mistaken for a trimmed character
  size_t keep = 0;
  for (size_t i = 0; i < m_s.size();) {
    size_t l = IsLeadAt(m_s, i) ? 2 : 1;
    // keep is the end of the last character outside the set, so inner blanks survive: "ab c  "
    // keeps 4 bytes.
    if (!InSet(set, m_s, i, l)) keep = i + l;
    i += l;
  }
  m_s.resize(keep);
  return *this;
}
// Reverses the order of the characters but keeps the two bytes of a pair in their order.
CString& CString::MakeReverse() {
  std::vector<std::string> chars;
  for (size_t i = 0; i < m_s.size();) {
    size_t l = IsLeadAt(m_s, i) ? 2 : 1;
    chars.emplace_back(m_s.substr(i, l));
    i += l;
  }
  std::string out;
  for (auto it = chars.rbegin(); it != chars.rend(); ++it) out += *it;
  m_s.swap(out);
  return *this;
}

void CString::FormatV(const char* fmt, va_list args) {
  va_list copy;
  va_copy(copy, args);
  // The first pass only measures. It uses a copy of the argument list because vsnprintf consumes
  // the list, and the second pass needs it from the start.
  int n = vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  if (n < 0) {
    m_s.clear();
    return;
  }
  // One byte more for the terminator vsnprintf writes; the resize below takes it off again.
  std::string out((size_t)n + 1, '\0');
  vsnprintf(out.data(), out.size(), fmt, args);
  out.resize(n);
  // The result is swapped in last, so an argument that points into this string stays readable
  // during both passes.
  m_s.swap(out);
}
void CString::Format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  FormatV(fmt, args);
  va_end(args);
}
// Formats into a separate string first, so this string may be one of its own arguments; a failed
// format appends nothing.
void CString::AppendFormat(const char* fmt, ...) {
  CString tail;
  va_list args;
  va_start(args, fmt);
  tail.FormatV(fmt, args);
  va_end(args);
  m_s += tail.m_s;
}

// Skips leading delimiters, returns the text up to the next one and moves start past it. For
// ",a,b" and "," the calls from start 0 give "a" (start 3), "b" (start 4), then an empty string
// with start -1. Runs of delimiters give no empty tokens, so a loop should test start after each
// call.
CString CString::Tokenize(const char* delims, int& start) const {
  if (start < 0) {
    start = -1;
    return CString();
  }
  size_t i = start;
  while (i < m_s.size()) {
    size_t l = IsLeadAt(m_s, i) ? 2 : 1;
    if (!InSet(delims, m_s, i, l)) break;
    i += l;
  }
  if (i >= m_s.size()) {
    start = -1;
    return CString();
  }
  size_t b = i;
  size_t l = 0;  // the delimiter that ends the token, which the next call starts after
  while (i < m_s.size()) {
    l = IsLeadAt(m_s, i) ? 2 : 1;
    if (InSet(delims, m_s, i, l)) break;
    i += l;
  }
  CString tok(m_s.substr(b, i - b));
  start = (int)(i < m_s.size() ? i + l : i);
  return tok;
}

// Grows the string to minLength with zero bytes but never shrinks it. The longer length counts
// until ReleaseBuffer cuts it to the text written.
char* CString::GetBuffer(int minLength) {
  if (minLength > 0 && (size_t)minLength > m_s.size()) {
    size_t old = m_s.size();
    m_s.resize(minLength);
    memset(m_s.data() + old, 0, minLength - old);
  }
  return m_s.data();
}
char* CString::GetBufferSetLength(int length) {
  if (length < 0) length = 0;
  m_s.resize(length);
  return m_s.data();
}
// A negative length means up to the first zero byte, or the whole string if there is none. A
// length above the current size changes nothing.
void CString::ReleaseBuffer(int newLength) {
  if (newLength < 0) newLength = (int)strnlen(m_s.c_str(), m_s.size());
  if ((size_t)newLength < m_s.size()) m_s.resize(newLength);
}

BOOL CString::LoadString(UINT nID) {
  HINSTANCE h = AfxFindStringResourceHandle(nID);
  svy::ResourceSet* rs = h ? svy::ModuleResources(h) : nullptr;
  const std::string* found = rs ? rs->FindString(nID) : nullptr;
  m_s = found ? *found : std::string();
  // The answer depends on the entry being found, not on its text, so an empty entry still gives
  // TRUE.
  return found != nullptr;
}
