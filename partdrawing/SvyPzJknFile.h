// Lines of the condition and switch files (PzDefJkn.Jkn, SvySysPzJkn.Jkn, PzDefSw.Jkn).
//
// A line is "[" keyword "]" followed by its items joined by ", " (or "," where a line
// says so). Reading splits it: item 0 is the text before the first "]" with its "[",
// the rest is cut at every "," and each later item loses its leading blanks.
//
// A name may hold a comma (a layer division's name, a program's name, a text read from
// a database). So that such a name does not shift the items after it, a comma inside
// an item is written twice (",,") and a doubled comma reads as one comma of the item.
// Files whose items hold no comma are written exactly as before, byte for byte, and
// every separator the writers put between items is a single comma, so the two never
// meet.
//
// Every file begins with the version line "[VER]2". A first line without VER is of
// version 1: it is read as data, and every item of a version-1 file goes through the
// GNSS replacement (the older files named GNSS data GPS).
#pragma once
#include "mfc/CStdioFile.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "win32/WinTypes.h"

class SvyPzJknFile {
 public:
  SvyPzJknFile() = default;
  SvyPzJknFile(const SvyPzJknFile&) = delete;
  SvyPzJknFile& operator=(const SvyPzJknFile&) = delete;
  ~SvyPzJknFile();

  // ---- reading
  // Opens the file as text and reads its version line; FALSE when it cannot be opened.
  BOOL Open(LPCSTR lpszPath);
  // The version the first line gave: 2 for "[VER]2" (also "[VER]0" and "[VER]"), 1
  // without a version line.
  int GetVersion() const { return m_nVersion; }
  // The items of the next data line, replaced for version 1; FALSE at the end line
  // "[END]" (any case, the whole line) or at the end of the file.
  BOOL ReadItems(CStringArray& items);
  void Close();

  // ---- one line
  // "[keyword]" and the items joined by the separator, with the line end.
  static CString MakeLine(const char* keyword, const CStringArray& items, const char* sep = ", ");
  static void SplitLine(const CString& line, CStringArray& items);
  // Whether the keyword occurs in item 0.
  static BOOL IsKeyword(const CStringArray& items, const char* keyword);
  // The first older GNSS text the item holds is replaced by its new text, wherever it
  // occurs in the item; items without "GPS" stay as they are.
  static void ReplaceGnss(CString& item);
  // The whole line is "[END]", in any case.
  static BOOL IsEndLine(const CString& line);
  // "[VER]2" with its line end.
  static CString VersionLine();
  // "[END]" with its line end.
  static CString EndLine();
  // Writes the text to the file as a whole (a text file: line ends become CR LF): a
  // new file replaces the old one only when every byte was written; FALSE otherwise.
  static BOOL WriteText(LPCSTR lpszPath, const CString& text);

 private:
  BOOL NextLine(CString& line);

  CStdioFile m_file;
  bool m_bOpen = false;
  int m_nVersion = 2;
  bool m_bPending = false;  // a version-1 first line waits to be read as data
  CString m_strPending;
};
