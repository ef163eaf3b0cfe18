/*
 * Holds a whole file in memory and cuts it into fields one line at a time. ReadLine finds the next
 * line and lets Split fill m_fields; lines that Split rejects are counted and passed over. The
 * getters read just the current line, so ReadLine must succeed before they have anything to
 * return, and the next call replaces the fields.
 */
#include "suite/CSVCLASS.h"

#include <cstring>

#include "win32/AtomicFile.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {

// Longest prefix of at most `limit` bytes that does not end inside a double-byte character.
size_t CharBoundary(const std::string& s, size_t limit) {
  size_t i = 0;
  while (i < s.size()) {
    // Double-byte characters count as one step: two of them with a limit of 3 give 2. A lead byte
    // that ends the string counts as a single byte.
    size_t step = (_ismbblead((BYTE)s[i]) && i + 1 < s.size()) ? 2 : 1;
    if (i + step > limit) break;
    i += step;
  }
  return i;
}

}  // namespace

CSVCLASS::CSVCLASS(LPCSTR path, int maxFields, int maxLine, char sep) : CSVCLASS(maxFields, maxLine, sep) {
  // With no path, or a failed read, m_open stays false.
  if (path && *path) m_open = svy::ReadWholeFile(svy::ToOsPath(path), m_bytes);
}

CSVCLASS CSVCLASS::FromBytes(const std::string& bytes, int maxFields, int maxLine, char sep) {
  CSVCLASS c(maxFields, maxLine, sep);
  c.m_bytes = bytes;
  c.m_open = true;
  return c;
}

BOOL CSVCLASS::ReadLine() {
  m_fields.clear();
  while (m_pos < m_bytes.size()) {
    size_t start = m_pos;
    size_t end = m_bytes.find('\n', start);
    if (end == std::string::npos) {
      end = m_bytes.size();
      m_pos = end;
    } else {
      // The position moves past the line before it is split, so a rejected line cannot be read
      // again.
      m_pos = end + 1;
    }
    if (end > start && m_bytes[end - 1] == '\r') --end;
    if (Split(m_bytes.data() + start, end - start)) return TRUE;
    m_fields.clear();
    ++m_skipped;
  }
  return FALSE;
}

bool CSVCLASS::Split(const char* p, size_t n) {
  // A limit of zero or less switches this check off, as it does for the field count.
  if (m_maxLine > 0 && n > (size_t)m_maxLine) return false;
  if (n == 0) return true;
  std::string field;
  bool quoted = false;
  for (size_t i = 0; i < n; ++i) {
    char c = p[i];
    if (_ismbblead((BYTE)c)) {
      // a separator or quote byte after a lead byte is its trail byte, not a character
      if (i + 1 >= n) return false;
      field += c;
      field += p[++i];
      continue;
    }
    // Quotes only toggle the state and are still copied: 1,"a,b" gives two fields, the second with
    // its quotes.
    if (c == '"') quoted = !quoted;
    if (c == m_sep && !quoted) {
      m_fields.push_back(std::move(field));
      field.clear();
      // Another field always follows a separator. With a limit of 32, 31 separators pass and the
      // 32nd rejects the line.
      if (m_maxFields > 0 && (int)m_fields.size() >= m_maxFields) return false;
      continue;
    }
    field += c;
  }
  // The last field is added even when empty, so "1," has two fields.
  m_fields.push_back(std::move(field));
  for (auto& f : m_fields)
    if (f.size() > (size_t)CSVCLASS_MAXFIELDLEN) f.resize(CharBoundary(f, CSVCLASS_MAXFIELDLEN));
  return true;
}

BOOL CSVCLASS::GetData(int n, char* buf, int size) const {
  if (!buf || size <= 0) return FALSE;
  // Cleared before the field number is checked, so a failed call still leaves a valid empty
  // string.
  buf[0] = 0;
  if (n < 1 || n > (int)m_fields.size()) return FALSE;
  const std::string& f = m_fields[n - 1];
  size_t len = CharBoundary(f, (size_t)size - 1);
  memcpy(buf, f.data(), len);
  buf[len] = 0;
  return TRUE;
}

CString CSVCLASS::GetData(int n) const {
  if (n < 1 || n > (int)m_fields.size()) return CString();
  return CString(m_fields[n - 1]);
}

namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }
}  // namespace

CString CSVCLASS::GetText(int n) const {
  if (n < 1 || n > (int)m_fields.size()) return CString();
  const std::string& f = m_fields[n - 1];
  size_t b = 0, e = f.size();
  while (b < e && IsSpace(f[b])) ++b;
  while (b < e && f[b] == '"') ++b;
  // no trail byte of code page 932 is a space or a quote, so byte tests are safe here
  while (e > b && IsSpace(f[e - 1])) --e;
  while (e > b && f[e - 1] == '"') --e;
  // Spaces inside the quotes survive, because white space is trimmed just once, before the quotes.
  // A field of blanks gives an empty text.
  return CString(f.substr(b, e - b));
}

BOOL CSVCLASS::GetUInt(int n, DWORD maxValue, DWORD& value) const {
  if (n < 1 || n > (int)m_fields.size()) return FALSE;
  const std::string& f = m_fields[n - 1];
  size_t b = 0, e = f.size();
  while (b < e && IsSpace(f[b])) ++b;
  while (e > b && IsSpace(f[e - 1])) --e;
  if (b == e) return FALSE;
  unsigned long long v = 0;
  for (size_t i = b; i < e; ++i) {
    if (f[i] < '0' || f[i] > '9') return FALSE;
    v = v * 10 + (unsigned)(f[i] - '0');
    // Checked after each digit, so v cannot overflow however long the field is. With a maximum of
    // 255, "256" runs 2, 25, 256 and fails, leaving value untouched; "007" gives 7.
    if (v > maxValue) return FALSE;
  }
  value = (DWORD)v;
  return TRUE;
}
