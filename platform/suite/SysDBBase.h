// The system databases of the suite: small code tables (point kinds, stake kinds,
// land categories, districts, owners ...) that the product ships and a user may
// keep his own copy of. A table is read from a text file; CSysDBLoader finds and
// opens the file by the database's number.
//
// Numbers: the low 16 bits name the table's kind (101, 102, 105, 106, 111, 113, 114,
// 115 ...: the user-database library whose table class reads it), the bits above
// name the dictionary, and bit 0x200000 marks a database the user may edit. The
// point-kind and stake-kind tables are 101 and 102 themselves.
//
// File: "<number>.txt" (decimal), CP932 text, lines ending in CRLF or LF.
//   ; a comment line
//   SYSDB<TAB><number><TAB><title>           first line that is not a comment
//   <code><TAB><name>[<TAB><display text>]   one per code (tables keyed by one code)
//   <parent><TAB><code><TAB><name>[<TAB><display text>]   (CUDB00113, CUDB00115)
// Codes are decimal, 1 to 65535, each once (per parent); names are 1 to 255 bytes.
// The display text is what lists and drawings show; it defaults to the name.
// A file that breaks any of this is refused whole: the table stays empty and the
// open fails, so a damaged table never shows half its codes.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "mfc/CDWordArray.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

// The bit of a database number that marks a user database.
#define SYSDB_USERFLAG 0x200000UL

struct SYSDBREC {
  DWORD code = 0;
  CString name;
  CString disp;
};

class SysDBBase {
 public:
  SysDBBase() = default;
  virtual ~SysDBBase() = default;

  DWORD GetNo() const { return m_no; }
  const CString& GetTitle() const { return m_title; }

  // The codes, ascending (of the current parent, for the tables keyed by a parent).
  virtual int GetCodeArray(std::vector<DWORD>& codes) const;
  int GetCodeArray(CDWordArray& codes) const;
  // The dictionary name of a code; FALSE when the table has no such code.
  virtual BOOL GetName(DWORD code, CString& name) const;
  // The text shown for a code; empty when the table has no such code.
  virtual CString GetDispString(DWORD code) const;
  virtual const SYSDBREC* Find(DWORD code) const;
  int GetCount() const { return (int)m_recs.size(); }

  // Reads the table of database `no` from the file CSysDBLoader would open.
  BOOL Load(DWORD no, DWORD userflag);
  // Reads a table from the bytes of a file; FALSE with the reason in `why`.
  BOOL LoadText(DWORD no, std::string_view bytes, std::string& why);

  // The files that may hold database `no`, the first that exists wins: the user's
  // copy (with the user flag; "SysDB" under the user data root), then the product's
  // ("SysDB" under the product root), then the tables shipped with the program.
  static std::vector<std::string> CandidateFiles(DWORD no, DWORD userflag);

 protected:
  // Takes one record line split at its tabs.
  virtual bool AddRecord(const std::vector<std::string_view>& fields, std::string& why);
  virtual void Clear();

  static bool ReadCode(std::string_view s, DWORD& code);
  static bool ReadRec(std::string_view code, std::string_view name, std::string_view disp, bool hasDisp, SYSDBREC& rec,
                      std::string& why);

  DWORD m_no = 0;
  CString m_title;
  std::vector<SYSDBREC> m_recs;  // ascending by code
};
