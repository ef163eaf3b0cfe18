// The DM-code database library: the tree of DM code records that names the codes of a DM
// drawing, read from the code-record file (a CSV text of the CSV reader, code page 932):
//
//   1,"name"                           a group; the lines after it belong to it
//   2,code,sub-number,class,mark,"name" a code: code 0-65535, sub-number and type class
//                                       0-255, mark 0-4294967295 (0: in use)
//   0                                   closes the innermost group
//
// Exactly these fields a line. A line whose first field begins with '/' is a comment. A line that does not fit is
// skipped; so is a group past CDMCODEREC_MAXDEPTH levels (and everything in it) and a "0"
// with no group open. Groups still open at the end of the file close there.
#pragma once
#include <memory>
#include <vector>

#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CSVCLASS;

inline constexpr BYTE DMCODEREC_GROUP = 1;
inline constexpr BYTE DMCODEREC_CODE = 2;
inline constexpr int CDMCODEREC_MAXDEPTH = 16;

class CDMCodeRec {
 public:
  CDMCodeRec() = default;
  CDMCodeRec(const CDMCodeRec&) = delete;
  CDMCodeRec& operator=(const CDMCodeRec&) = delete;
  virtual ~CDMCodeRec() = default;

  // Replaces the records by the file's; FALSE (and no records) when it cannot be read.
  BOOL ReadFile(LPCSTR path);
  // The same on the bytes of such a file.
  BOOL ReadBytes(const std::string& bytes);

  int GetRecSize() const { return (int)m_children.size(); }
  // The record at `i` of this level; null outside 0..GetRecSize()-1.
  CDMCodeRec* GetRecord(int i) const;
  // The first code record, depth first in file order, whose code, sub-number and class
  // all match; null when none does.
  const CDMCodeRec* SerchRecord(WORD wCode, BYTE bSub, BYTE bClass) const;

  BYTE GetKind() const { return m_bKind; }
  WORD GetCode() const { return m_wCode; }
  BYTE GetSubNo() const { return m_bSub; }
  BYTE GetTypeClass() const { return m_bClass; }
  DWORD GetMark() const { return m_dwMark; }
  const CString& GetName() const { return m_strName; }

 private:
  void Parse(CSVCLASS& csv);

  BYTE m_bKind = 0;  // 0 for the root
  WORD m_wCode = 0;
  BYTE m_bSub = 0;
  BYTE m_bClass = 0;
  DWORD m_dwMark = 0;
  CString m_strName;
  std::vector<std::unique_ptr<CDMCodeRec>> m_children;
};

// The code-record file of the CAD system's definition data.
CString GetDMCodeRecFileName();
// The selector file beside it (read by the filter manager).
CString GetDMSelectorFileName();
