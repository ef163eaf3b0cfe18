/*
 * Reads bracketed header lines from a definition text file and takes them apart. ReadHeader strips
 * blanks from each line, skips comments and hands out one header at a time, with one slot for a
 * header put back. The static helpers work on such stripped headers and scan values by whole
 * characters, so that a double-byte character's second byte is not mistaken for syntax.
 */
#include "partdrawing/SvyPzDefFile.h"

#include <climits>
#include <cstring>

#include "mfc/CFileException.h"

namespace {

// Bytes of the character at i: a lead byte takes the next byte with it.
size_t CharLen(const std::string& s, size_t i) { return (_ismbblead((unsigned char)s[i]) && i + 1 < s.size()) ? 2 : 1; }

}  // namespace

SvyPzDefFile::~SvyPzDefFile() { Close(); }

BOOL SvyPzDefFile::Open(LPCSTR lpszPath) {
  // Closing first lets one object read several files in turn and discards a header put back from
  // the previous one.
  Close();
  if (!lpszPath || !*lpszPath) return FALSE;
  CFileException e;
  if (!m_file.Open(lpszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText, &e)) return FALSE;
  m_bOpen = true;
  m_bEnded = false;
  m_bBack = false;
  return TRUE;
}

void SvyPzDefFile::Close() {
  // Abort closes the file without throwing, which matters because the destructor comes through
  // here.
  if (m_bOpen) m_file.Abort();
  m_bOpen = false;
  m_bEnded = true;
  m_bBack = false;
}

void SvyPzDefFile::PutBack(const CString& header) {
  // There is a single slot: a second PutBack before the next read replaces the first header.
  m_strBack = header;
  m_bBack = true;
}

BOOL SvyPzDefFile::ReadHeader(CString& header) {
  // The returned header comes before the end test, so it is still delivered after the last line
  // was read.
  if (m_bBack) {
    header = m_strBack;
    m_bBack = false;
    return TRUE;
  }
  if (!m_bOpen || m_bEnded) return FALSE;
  CString raw;
  for (;;) {
    BOOL got = FALSE;
    try {
      got = m_file.ReadString(raw);
    } catch (CException* e) {
      // A read error is treated like the end of the file; the MFC exception object has to be
      // deleted by its catcher.
      e->Delete();
      got = FALSE;
    }
    if (!got) break;
    CString line = RemoveBlanks(raw);
    if (!line.IsEmpty() && _ismbblead((unsigned char)line.GetString()[0])) break;
    if (GetHeader(line, header)) return TRUE;
  }
  // Remembers the end, so further calls return FALSE without touching the file again.
  m_bEnded = true;
  return FALSE;
}

CString SvyPzDefFile::RemoveBlanks(const char* line) {
  std::string s = line ? line : "";
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    size_t l = CharLen(s, i);
    if (l == 1 && (s[i] == ' ' || s[i] == '\t')) {
      ++i;
      continue;
    }
    out.append(s, i, l);
    i += l;
  }
  return CString(std::move(out));
}

BOOL SvyPzDefFile::GetHeader(const CString& line, CString& header) {
  header.Empty();
  if (line.IsEmpty() || line.GetString()[0] != '[') return FALSE;
  // The search starts after the opening bracket; text behind the first closing bracket is dropped.
  int close = line.Find(']', 1);
  if (close < 0) return FALSE;
  header = line.Left(close + 1);
  return TRUE;
}

BOOL SvyPzDefFile::IsEnd(const CString& header) {
  return header.GetLength() >= 4 && std::strncmp(header.GetString() + 1, "END", 3) == 0;
}

BOOL SvyPzDefFile::IsStart(const CString& header, const char* name) {
  if (header.Find("START") < 0) return FALSE;
  // With blanks removed, "[START SECT2]" reads "[STARTSECT2]", whose START value is "SECT2".
  return !name || GetStartName(header) == name;
}

CString SvyPzDefFile::GetStartName(const CString& header) { return GetValue(header, "START"); }

BOOL SvyPzDefFile::HasWord(const CString& header, const char* word) { return header.Find(word) >= 0; }

BOOL SvyPzDefFile::GetValue(const CString& header, const char* key, CString& value) {
  value.Empty();
  if (!key || !*key) return FALSE;
  // The first occurrence counts, even inside a longer word: in "[RECCODE3,COL2]" the key CODE is
  // found at 4, its value starts at 8 and ends before the comma at 9, giving "3".
  int pos = header.Find(key);
  if (pos < 0) return FALSE;
  const std::string& s = header.str();
  size_t b = (size_t)pos + std::strlen(key);
  size_t e = b;
  while (e < s.size()) {
    size_t l = CharLen(s, e);
    if (l == 1 && (s[e] == ',' || s[e] == ']')) break;
    e += l;
  }
  value = CString(s.substr(b, e - b));
  return TRUE;
}

CString SvyPzDefFile::GetValue(const CString& header, const char* key) {
  CString v;
  GetValue(header, key, v);
  return v;
}

int SvyPzDefFile::GetInt(const CString& header, const char* key, BOOL* pFound) {
  CString v;
  BOOL found = GetValue(header, key, v);
  if (pFound) *pFound = found;
  return found ? ToInt(v) : 0;
}

int SvyPzDefFile::ToInt(const char* text) {
  if (!text) return 0;
  const char* p = text;
  while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\v' || *p == '\f') ++p;
  bool neg = false;
  if (*p == '+' || *p == '-') neg = *p++ == '-';
  long long v = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    v = v * 10 + (*p - '0');
    // Holding the value at INT_MAX + 1 keeps long digit runs from overflowing, yet still lets a
    // minus sign reach INT_MIN exactly; the positive case is cut to INT_MAX below.
    if (v > (long long)INT_MAX + 1) v = (long long)INT_MAX + 1;
  }
  if (neg) v = -v;
  if (v > INT_MAX) v = INT_MAX;
  if (v < INT_MIN) v = INT_MIN;
  return (int)v;
}
