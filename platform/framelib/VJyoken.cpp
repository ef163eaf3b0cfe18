/*
 * Loads and saves a set of print conditions as one binary file holding the raw bytes of the
 * condition structs. The constructor settles the name and system number and reads the set, so
 * without a usable file the defaults stay. Read and Write have to keep the same field order, and
 * both take their path from GetFilePath.
 */
#include "framelib/VJyoken.h"

#include <cstring>
#include <string>

#include "framelib/CVApp.h"
#include "suite/TrelkIni.h"
#include "win32/AtomicFile.h"
#include "win32/OsPath.h"

namespace {

const char kMagic[4] = {'V', 'J', 'K', 'N'};
constexpr WORD kVersion = 1;

void PutW(std::string& out, WORD w) {
  out.push_back((char)(w & 0xFF));
  out.push_back((char)(w >> 8));
}

struct Reader {
  const std::string& s;
  size_t pos = 0;
  bool Take(void* dst, size_t n) {
    // Take moves pos only after this test, so pos stays within the size and the subtraction cannot
    // wrap below zero.
    if (n > s.size() - pos) return false;
    std::memcpy(dst, s.data() + pos, n);
    pos += n;
    return true;
  }
  bool W(WORD& w) {
    BYTE b[2];
    if (!Take(b, 2)) return false;
    w = (WORD)(b[0] | (b[1] << 8));
    return true;
  }
};

}  // namespace

VJyoken::VJyoken(const char* pszName, int nSysNo, int /*nFlag*/)
    : m_strName(pszName && *pszName ? pszName : "PrintJyoken") {
  // Any negative number asks for the current system; with no application object the part system is
  // used.
  if (nSysNo >= 0) {
    m_nSysNo = (UINT)nSysNo;
  } else {
    CVApp* app = TlkGetApp();
    m_nSysNo = app ? app->GetCurSysNo() : TRELKSYS_PART;
  }
  Read();
}

CString VJyoken::GetFilePath(const char* pszName) const {
  CString name = pszName && *pszName ? CString(pszName) : m_strName;
  CString folder = TrelkIni().GetBinderSystemDefDataPath(m_nSysNo);
  std::string path;
  // A set's name is a file name, never a path.
  if (!svy::JoinUnder(folder, name + ".jkn", path) || svy::ModulePathFolder(path.c_str()) != (const char*)folder)
    return CString();
  return CString(path.c_str());
}

int VJyoken::Read(const char* pszName) {
  CString path = GetFilePath(pszName);
  if (path.IsEmpty()) return 0;
  std::string bytes;
  if (!svy::ReadWholeFile(svy::ToOsPath(path), bytes)) return 0;
  Reader r{bytes};
  char magic[4];
  WORD ver = 0, size = 0, count = 0;
  if (!r.Take(magic, 4) || std::memcmp(magic, kMagic, 4) != 0 || !r.W(ver) || ver != kVersion) return 0;
  JCALCPRINTJKN calc;
  if (!r.W(size) || size != sizeof(calc) || !r.Take(&calc, sizeof(calc))) return 0;
  // Records collect in locals and reach the members only after the last check, so a failed read
  // changes nothing.
  std::map<int, JMENJKN> men;
  if (!r.W(count)) return 0;
  for (WORD i = 0; i < count; ++i) {
    WORD kind = 0;
    JMENJKN jkn;
    if (!r.W(kind) || !r.W(size) || size != sizeof(jkn) || !r.Take(&jkn, sizeof(jkn))) return 0;
    // When a kind occurs twice, the later record wins.
    men[kind] = jkn;
  }
  // Bytes left over after the last record also make the file invalid.
  if (r.pos != bytes.size()) return 0;
  m_calc = calc;
  m_men = std::move(men);
  return 1;
}

int VJyoken::Write(const char* pszName) const {
  CString path = GetFilePath(pszName);
  if (path.IsEmpty()) return 0;
  TrelkIni::CreateDir(svy::ModulePathFolder(path).c_str());
  std::string out(kMagic, 4);
  PutW(out, kVersion);
  PutW(out, (WORD)sizeof(m_calc));
  out.append((const char*)&m_calc, sizeof(m_calc));
  PutW(out, (WORD)m_men.size());
  for (const auto& [kind, jkn] : m_men) {
    // The kind fits 16 bits because SetMenJkn accepts only 0 to 0xFFFF.
    PutW(out, (WORD)kind);
    PutW(out, (WORD)sizeof(jkn));
    out.append((const char*)&jkn, sizeof(jkn));
  }
  return svy::WriteWholeFile(svy::ToOsPath(path), out) ? 1 : 0;
}

int VJyoken::GetCalcPrintJkn(JCALCPRINTJKN& jkn) const {
  jkn = m_calc;
  return 1;
}

int VJyoken::GetMenJkn(JMENJKN& jkn, int nKind) const {
  auto it = m_men.find(nKind);
  jkn = it == m_men.end() ? JMENJKN() : it->second;
  return 1;
}
