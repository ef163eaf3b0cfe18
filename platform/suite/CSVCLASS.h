// The CSV reader library: a text file of the suite read line by line into fields.
//
// A line ends at LF (a CR before it is dropped); the last line needs no LF. The separator
// splits a line into fields, except inside double quotes, which stay in the field as they
// are (callers trim them). A line longer than the line limit (bytes before its ending) or
// with more fields than the field limit is skipped whole, never half-read; so is a line
// that ends inside a double-byte character. A field is cut at
// 255 bytes, never inside a double-byte character. An empty line has no fields.
#pragma once
#include <string>
#include <vector>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

inline constexpr int CSVCLASS_MAXFIELDLEN = 255;

class CSVCLASS {
 public:
  // `path` is a module path; the file is read at once (nothing is read when it is not there).
  CSVCLASS(LPCSTR path, int maxFields = 32, int maxLine = 1024, char sep = ',');
  // The same on bytes in memory.
  static CSVCLASS FromBytes(const std::string& bytes, int maxFields = 32, int maxLine = 1024, char sep = ',');

  BOOL IsOpen() const { return m_open ? TRUE : FALSE; }
  // Moves to the next line that fits the limits; FALSE at the end of the file.
  BOOL ReadLine();
  // Fields of the current line.
  int GetCount() const { return (int)m_fields.size(); }
  // Field `n` counted from 1 into `buf` of `size` bytes (NUL-terminated, cut on a character
  // boundary to fit); FALSE (and "" in buf) for a field that is not there.
  BOOL GetData(int n, char* buf, int size) const;
  CString GetData(int n) const;
  // Field `n` without white space and double quotes around it (spaces, then quotes at the
  // start; spaces, then quotes at the end), as the suite's lists write their names.
  CString GetText(int n) const;
  // Field `n` as a decimal number of digits only (white space around it allowed) no larger
  // than `maxValue`; FALSE for anything else.
  BOOL GetUInt(int n, DWORD maxValue, DWORD& value) const;
  // Lines skipped so far for breaking the limits.
  int GetSkipped() const { return m_skipped; }

 private:
  CSVCLASS(int maxFields, int maxLine, char sep) : m_maxFields(maxFields), m_maxLine(maxLine), m_sep(sep) {}
  bool Split(const char* p, size_t n);

  int m_maxFields;
  int m_maxLine;
  char m_sep;
  bool m_open = false;
  std::string m_bytes;
  size_t m_pos = 0;
  int m_skipped = 0;
  std::vector<std::string> m_fields;
};
