// The part-drawing definition file (SvyPartZuJkn.Def) as its readers see it: a text
// file of bracketed header lines. Blanks and tabs outside double-byte characters do
// not count; a line that begins with "[" and has a "]" further on is a header (the
// text from "[" through the first "]"); every other line is a comment; a line that
// begins with a double-byte character ends the file. "[", "]" and "," are taken as
// syntax only where they stand as characters of their own, never as the second byte
// of a double-byte character.
//
// Within a header a key's value is the text after the key's first occurrence up to
// the next "," or "]", so [REC CODE 3, DATANAME my name, COL 2] gives CODE 3,
// DATANAME myname and COL 2.
#pragma once
#include "mfc/CStdioFile.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class SvyPzDefFile {
 public:
  SvyPzDefFile() = default;
  SvyPzDefFile(const SvyPzDefFile&) = delete;
  SvyPzDefFile& operator=(const SvyPzDefFile&) = delete;
  ~SvyPzDefFile();

  // Opens the file for reading as text; FALSE when it cannot be opened.
  BOOL Open(LPCSTR lpszPath);
  void Close();

  // The next header line; FALSE at the end of the file (or where a line begins with a
  // double-byte character).
  BOOL ReadHeader(CString& header);
  // Hands the header back: the next ReadHeader gives it again.
  void PutBack(const CString& header);

  // ---- syntax of one line
  // The line without the blanks and tabs that stand outside double-byte characters.
  static CString RemoveBlanks(const char* line);
  // The header of a line already without blanks; FALSE for a comment line.
  static BOOL GetHeader(const CString& line, CString& header);
  // "[END..."
  static BOOL IsEnd(const CString& header);
  // A START header; with a name, one whose section name is exactly that name.
  static BOOL IsStart(const CString& header, const char* name = nullptr);
  // The section name of a START header (its START value).
  static CString GetStartName(const CString& header);
  // Whether the word occurs anywhere in the header.
  static BOOL HasWord(const CString& header, const char* word);
  // The value of a key; FALSE (value empty) when the key does not occur.
  static BOOL GetValue(const CString& header, const char* key, CString& value);
  static CString GetValue(const CString& header, const char* key);
  // The number that the leading digits of the key's value give; 0 without them.
  static int GetInt(const CString& header, const char* key, BOOL* pFound = nullptr);
  // The leading number of a text as atoi reads it (blanks, a sign, digits); the
  // value is held within the range of int.
  static int ToInt(const char* text);

 private:
  CStdioFile m_file;
  bool m_bOpen = false;
  bool m_bEnded = false;
  bool m_bBack = false;
  CString m_strBack;
};
