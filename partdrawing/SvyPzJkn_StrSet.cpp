/*
 * Turns a definition-file section into a list of choosable texts, and holds the user's choice as
 * one "/"-joined string. That string is not tied to the list: it is cut into pieces afresh each
 * time a piece or the number of pieces is asked for. Reading starts from a cleared object and
 * leaves the verdict both in the result and, for the information line alone, in m_nLoaded.
 */
#include "partdrawing/SvyPzJkn_StrSet.h"

#include <string>
#include <vector>

#include "partdrawing/SvyPzDefFile.h"

namespace {

// The pieces of a selection text; "/" is never the second byte of a double-byte
// character, so a plain cut is safe.
std::vector<std::string> Pieces(const char* s) {
  std::vector<std::string> out;
  std::string cur;
  for (const char* p = s ? s : ""; *p; ++p) {
    if (*p == '/') {
      // Empty pieces are dropped, so "a//b/" gives "a" and "b", and piece 1 is "b".
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else {
      cur += *p;
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

CString SvyPzJkn_StrSet::GetString(int i) const {
  if (i < 0 || i >= GetCnt()) return CString();
  return m_strings[i];
}

// An empty string among the choices still adds its "/", but it is not counted when the text is cut
// again.
void SvyPzJkn_StrSet::SetSelectStr(const CStringArray& strs) {
  CString s;
  for (INT_PTR i = 0; i < strs.GetSize(); ++i) {
    if (i > 0) s += "/";
    s += strs[i];
  }
  m_strSelect = s;
}

CString SvyPzJkn_StrSet::s_GetSelectStr(int n, LPCSTR lpszSelect) {
  std::vector<std::string> p = Pieces(lpszSelect);
  if (n < 0 || (size_t)n >= p.size()) return CString();
  return CString(p[(size_t)n]);
}

int SvyPzJkn_StrSet::s_GetSelectStrNum(LPCSTR lpszSelect) { return (int)Pieces(lpszSelect).size(); }

void SvyPzJkn_StrSet::Init() {
  m_nLoaded = 0;
  m_nMultiSel = 0;
  m_strings.RemoveAll();
  m_strName.Empty();
  m_strSubName.Empty();
  m_strSelect.Empty();
}

int SvyPzJkn_StrSet::Read(SvyPzDefFile& file) {
  Init();
  CString h;
  bool ended = false;
  while (file.ReadHeader(h)) {
    if (SvyPzDefFile::IsEnd(h)) {
      ended = true;
      break;
    }
    if (SvyPzDefFile::IsStart(h)) break;  // a section may not begin inside a string set
    CString v;
    if (SvyPzDefFile::HasWord(h, "INF")) {
      // Without a DATANAME the whole information line is passed over, and m_nLoaded stays 0 unless
      // a later one has it.
      if (!SvyPzDefFile::GetValue(h, "DATANAME", v)) continue;
      m_strName = v;
      if (SvyPzDefFile::GetValue(h, "SUBNAME", v)) m_strSubName = v;
      if (SvyPzDefFile::GetValue(h, "DEFSTR", v)) m_strSelect = v;
      if (SvyPzDefFile::HasWord(h, "MLTSEL")) m_nMultiSel = 1;
      m_nLoaded = 1;
    } else if (SvyPzDefFile::HasWord(h, "REC")) {
      if (SvyPzDefFile::GetValue(h, "DATANAME", v)) AddString(v);
    }
  }
  return (m_nLoaded && ended) ? 1 : 0;
}
