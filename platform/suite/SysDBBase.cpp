/*
 * Finds the text file of a numbered code table, parses it and answers lookups by code. Load walks
 * the candidate paths and hands the bytes of the first regular file to LoadText, which splits them
 * into lines and passes each record line to the virtual AddRecord. Records stay sorted by code
 * whatever their order in the file, and the binary search in Find depends on that. A bad line
 * empties the table again, and m_no is set only once the last line has passed.
 */
#include "suite/SysDBBase.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/TextLines.h"
#include "win32/OsPath.h"
#include "win32/UserFolders.h"

namespace {

// Where the product keeps its system data (operating-system paths): the user's copies
// under the user data root, the product's under its root, and last the tables
// shipped with the program.
std::vector<std::string> SysDbFolders(bool user) {
  std::vector<std::string> folders;
  TrelkIni ini;
  if (user) folders.push_back(svy::ToOsPath(ini.GetTrelkUserDataRootPath() + "\\SysDB"));
  folders.push_back(svy::ToOsPath(TrelkIni::GetProductRootPath() + "\\SysDB"));
  folders.push_back(svy::GetProductDataPath("resources/sysdb"));
  return folders;
}

bool IsFile(const std::string& p) {
  struct stat sb;
  return ::stat(p.c_str(), &sb) == 0 && S_ISREG(sb.st_mode);
}

// Splits at tabs.
std::vector<std::string_view> Fields(std::string_view line) {
  // The views point into the line's own bytes, so they last only as long as that buffer. Empty
  // fields are kept: a line ending in a tab gives an empty last field.
  std::vector<std::string_view> out;
  size_t b = 0;
  for (;;) {
    size_t t = line.find('\t', b);
    out.push_back(line.substr(b, t == std::string_view::npos ? std::string_view::npos : t - b));
    if (t == std::string_view::npos) break;
    b = t + 1;
  }
  return out;
}

}  // namespace

std::vector<std::string> SysDBBase::CandidateFiles(DWORD no, DWORD userflag) {
  std::vector<std::string> files;
  for (const std::string& f : SysDbFolders(userflag != 0))
    files.push_back(f + "/" + std::to_string((unsigned long)no) + ".txt");
  return files;
}

BOOL SysDBBase::Load(DWORD no, DWORD userflag) {
  Clear();
  for (const std::string& path : CandidateFiles(no, userflag)) {
    // Only a missing or non-regular file moves the search on; one that exists but cannot be opened
    // or parsed ends it, with no fallback to a later folder.
    if (!IsFile(path)) continue;
    std::ifstream in(path, std::ios::binary);
    if (!in) return FALSE;
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string why;
    return LoadText(no, ss.str(), why);
  }
  return FALSE;
}

bool SysDBBase::ReadCode(std::string_view s, DWORD& code) {
  // Five digits at most keep the sum below 100000, so it cannot overflow. "00101" reads as 101,
  // while "0" and "65536" fail the range test below; code is written only on success.
  if (s.empty() || s.size() > 5) return false;
  unsigned long v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (unsigned)(c - '0');
  }
  if (v < 1 || v > 65535) return false;
  code = (DWORD)v;
  return true;
}

bool SysDBBase::ReadRec(std::string_view code, std::string_view name, std::string_view disp, bool hasDisp,
                        SYSDBREC& rec, std::string& why) {
  if (!ReadCode(code, rec.code)) {
    why = "code";
    return false;
  }
  if (name.empty() || name.size() > 255 || !svy::IsCp932Text(name) || disp.size() > 255 || !svy::IsCp932Text(disp)) {
    why = "name";
    return false;
  }
  rec.name = CString(name);
  rec.disp = CString(hasDisp && !disp.empty() ? disp : name);
  return true;
}

bool SysDBBase::AddRecord(const std::vector<std::string_view>& f, std::string& why) {
  if (f.size() != 2 && f.size() != 3) {
    why = "fields";
    return false;
  }
  SYSDBREC r;
  if (!ReadRec(f[0], f[1], f.size() == 3 ? f[2] : std::string_view(), f.size() == 3, r, why)) return false;
  // Gives the first record whose code is not below the new one, which is either the duplicate or
  // the insertion point: 20 added to 10 and 30 goes in before 30.
  auto it =
      std::lower_bound(m_recs.begin(), m_recs.end(), r.code, [](const SYSDBREC& a, DWORD c) { return a.code < c; });
  if (it != m_recs.end() && it->code == r.code) {
    why = "duplicate code";
    return false;
  }
  m_recs.insert(it, std::move(r));
  return true;
}

void SysDBBase::Clear() {
  m_recs.clear();
  m_title.Empty();
  m_no = 0;
}

BOOL SysDBBase::LoadText(DWORD no, std::string_view bytes, std::string& why) {
  Clear();
  bool header = false;
  size_t lineNo = 0;
  for (std::string_view line : svy::SplitTextLines(bytes)) {
    // Comment and blank lines count too, so the number in the reason matches the line in the file.
    ++lineNo;
    if (line.empty() || line[0] == ';') continue;
    std::vector<std::string_view> f = Fields(line);
    bool ok;
    if (!header) {
      // The whole number must match as text, not just its low 16 bits: user database 0x200065
      // needs "2097253" here, and "0101" does not pass for 101.
      ok = f.size() == 3 && f[0] == "SYSDB" && f[1] == std::to_string((unsigned long)no) && svy::IsCp932Text(f[2]);
      if (ok) {
        m_title = CString(f[2]);
        header = true;
      } else {
        why = "header";
      }
    } else {
      ok = AddRecord(f, why);
    }
    if (!ok) {
      why = "line " + std::to_string(lineNo) + ": " + why;
      Clear();
      return FALSE;
    }
  }
  // Reached by an empty file or one holding nothing but comments and blank lines.
  if (!header) {
    why = "no header";
    Clear();
    return FALSE;
  }
  m_no = no;
  return TRUE;
}

int SysDBBase::GetCodeArray(std::vector<DWORD>& codes) const {
  codes.clear();
  for (const SYSDBREC& r : m_recs) codes.push_back(r.code);
  return (int)codes.size();
}

int SysDBBase::GetCodeArray(CDWordArray& codes) const {
  std::vector<DWORD> v;
  // Goes through the virtual overload, so a derived table that overrides it decides this list as
  // well.
  GetCodeArray(v);
  codes.RemoveAll();
  for (DWORD c : v) codes.Add(c);
  return (int)codes.GetSize();
}

const SYSDBREC* SysDBBase::Find(DWORD code) const {
  auto it = std::lower_bound(m_recs.begin(), m_recs.end(), code, [](const SYSDBREC& a, DWORD c) { return a.code < c; });
  // The pointer leads into m_recs and holds only until the table is loaded again or cleared.
  return it != m_recs.end() && it->code == code ? &*it : nullptr;
}

BOOL SysDBBase::GetName(DWORD code, CString& name) const {
  const SYSDBREC* r = Find(code);
  if (!r) return FALSE;
  name = r->name;
  return TRUE;
}

CString SysDBBase::GetDispString(DWORD code) const {
  const SYSDBREC* r = Find(code);
  return r ? r->disp : CString();
}
