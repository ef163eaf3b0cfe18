/*
 * Proposes the next number and name for new coordinate points and parts, following rules kept in a
 * text file. Load resets the rules to defaults built from the owner's program list, then lays the
 * file's lines over them. The Generate methods pick a rule, a program's own before its group's,
 * and look in the databases for a free value. They leave the rule unchanged, so the caller reports
 * what was used through the Update methods, which move it on. The two maps hold raw pointers to
 * rule records that the manager allocates and deletes.
 */
#include "datamodel/SvyNoNameMgr.h"

#include <cctype>
#include <climits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "datamodel/CVacantChecker.h"
#include "datamodel/TrelkSvySysData.h"
#include "mfc/CException.h"
#include "mfc/CStdioFile.h"
#include "partdb/CPartDB.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"
#include "win32/OsPath.h"
#include "win32/WriteBack.h"

namespace {

// atoi and strtoul as the 32-bit run-time gives them: leading blanks and a sign, then
// digits; a value out of range stands at the nearest end.
long long ParseDigits(const char* s, bool& neg, bool& over) {
  neg = over = false;
  if (!s) return 0;
  while (*s == ' ' || *s == '\t' || *s == '\n' || *s == '\r' || *s == '\v' || *s == '\f') ++s;
  if (*s == '+' || *s == '-') neg = *s++ == '-';
  long long v = 0;
  for (; *s >= '0' && *s <= '9'; ++s) {
    v = v * 10 + (*s - '0');
    if (v > 0xFFFFFFFFLL) {
      over = true;
      // Holding the value just past 32 bits keeps the 64-bit product from overflowing however many
      // digits follow, and the remaining digits are still consumed.
      v = 0xFFFFFFFFLL + 1;
    }
  }
  return v;
}

int Atoi32(const char* s) {
  bool neg, over;
  long long v = ParseDigits(s, neg, over);
  if (neg) v = -v;
  if (v > INT_MAX) return INT_MAX;
  if (v < INT_MIN) return INT_MIN;
  return (int)v;
}

ULONG Strtoul32(const char* s) {
  bool neg, over;
  long long v = ParseDigits(s, neg, over);
  if (over) return 0xFFFFFFFF;
  ULONG u = (ULONG)v;
  // A minus sign wraps round as in strtoul: "-1" gives 4294967295.
  return neg ? (ULONG)(0u - u) : u;
}

// The fields of a numbering line: blanks before a field are skipped, a field runs to a
// comma outside double quotes, the quotes are not kept, a double-byte character is
// taken whole, and a line that ends inside quotes has no further field.
class FieldReader {
 public:
  explicit FieldReader(const char* p) : m_p(p ? p : "") {}
  // Fields are taken one per call: 1,,"a,b" gives 1, then an empty field, then a,b. An empty field
  // between commas still counts as present, while nothing after a last comma does not. Blanks in
  // front of a comma stay part of the field.
  bool Next(CString& out) {
    while (*m_p == ' ' || *m_p == '\t') ++m_p;
    if (!*m_p) return false;
    std::string s;
    bool quoted = false;
    while (*m_p) {
      unsigned char c = (unsigned char)*m_p;
      // The test of the next byte keeps a lone lead byte at the end of the text from carrying the
      // pointer past the terminating zero.
      if (_ismbblead(c) && m_p[1]) {
        s.append(m_p, 2);
        m_p += 2;
        continue;
      }
      if (c == '"') {
        quoted = !quoted;
        ++m_p;
        continue;
      }
      if (c == ',' && !quoted) break;
      s += (char)c;
      ++m_p;
    }
    if (quoted) return false;
    if (*m_p == ',') ++m_p;
    out = CString(s);
    return true;
  }

 private:
  const char* m_p;
};

// The text before the first "//" that lies outside double quotes.
CString DropComment(const CString& line) {
  const char* s = line.GetString();
  bool quoted = false;
  for (const char* p = s; *p;) {
    unsigned char c = (unsigned char)*p;
    if (_ismbblead(c) && p[1]) {
      p += 2;
      continue;
    }
    if (c == '"') quoted = !quoted;
    // Tracking the quotes lets a macro contain "//" without being cut there.
    if (!quoted && c == '/' && p[1] == '/') return CString(s, (int)(p - s));
    ++p;
  }
  return line;
}

// The fields of a rule: id mode, next number, macro; each one that is there.
struct RuleFields {
  std::optional<WORD> idMode;
  std::optional<ULONG> nextNo;
  std::optional<CString> macro;

  // Reading stops at the first missing field, and what was not read stays unset. ApplyTo can
  // therefore tell a missing field from a zero: a line ending after the id mode changes the mode
  // and keeps the number and macro the rule already had.
  void Read(FieldReader& r) {
    CString f;
    if (!r.Next(f)) return;
    idMode = (WORD)Atoi32(f);
    if (!r.Next(f)) return;
    nextNo = Strtoul32(f);
    if (!r.Next(f)) return;
    macro = f;
  }
  void ApplyTo(SvyNoNameInfo& rule) const {
    if (idMode) rule.m_wIdMode = *idMode;
    if (nextNo) rule.m_ulNextNo = *nextNo;
    if (macro) rule.m_strMacro = *macro;
  }
};

// The counting split: the trailing digits and the text before them; 0 and no digits
// when the text does not end in a digit.
void SplitCounting(const CString& s, CString& text, ULONG& num, int& digits) {
  // "A007" splits into "A", 7 and 3 digits. A number of 0 can also come from real digits, as in
  // "A000"; callers that test the number treat both cases alike.
  int n = s.GetLength();
  int i = n;
  while (i > 0 && _ismbcdigit((unsigned char)s[i - 1])) --i;
  text = s.Left(i);
  digits = n - i;
  num = digits ? Strtoul32(s.Mid(i)) : 0;
}

// The padded split: the trailing ASCII digits, their number and count; count -1 and the
// whole text when there are none.
void SplitPadded(const CString& s, CString& text, ULONG& num, int& count) {
  int n = s.GetLength();
  int i = n;
  while (i > 0 && std::isdigit((unsigned char)s[i - 1])) --i;
  // The count of -1 tells a text without digits from one whose digits are all zero, so "A000" can
  // still be counted on to "A001".
  if (i == n) {
    text = s;
    num = 0;
    count = -1;
    return;
  }
  text = s.Left(i);
  num = Strtoul32(s.Mid(i));
  count = n - i;
}

CString Padded(const CString& text, unsigned long long num, int width) {
  CString s;
  // The width is a minimum, not a limit: with width 3, 12 gives "012" and 1000 gives "1000".
  s.Format("%s%0*llu", text.GetString(), width > 0 ? width : 0, num);
  return s;
}

CString ReplaceFirst(const CString& s, int pos, int len, const CString& with) {
  return s.Left(pos) + with + s.Mid(pos + len);
}

// Group names of old files and the names they have now.
const char* NewGroupName(const CString& name) {
  static const char* const kOld[][2] = {
      {"GPS作業管理", "GNSS作業管理"},     {"GPS観測計画", "GNSS観測計画"},
      {"GPS手簿記簿", "GNSS手簿記簿"},     {"GPS整合計算", "GNSS整合計算"},
      {"GPS補助計算", "GNSS補助計算"},     {"GPS成果作成", "GNSS成果作成"},
      {"GPS網平均計算", "GNSS網平均計算"}, {"GPS点検計算", "GNSS点検計算"},
      {"共通計算", "基準点共通計算"},      {"図上街区点・復元測量", "図上街区点･復元測量"},
  };
  // Converted once, on the first call, because the names compared with are in code page 932. The
  // static table also keeps the returned pointer valid after the call.
  static const std::vector<std::pair<std::string, std::string>> table = [] {
    std::vector<std::pair<std::string, std::string>> t;
    for (const auto& e : kOld) t.emplace_back(svy::Utf8ToCp932(e[0]), svy::Utf8ToCp932(e[1]));
    return t;
  }();
  for (const auto& e : table)
    if (name == e.first.c_str()) return e.second.c_str();
  return nullptr;
}

// Old files kept one rule for what are now several groups.
const std::vector<std::string>* SplitGroups(const CString& name) {
  static const std::vector<std::pair<std::string, std::vector<std::string>>> table = [] {
    std::vector<std::pair<std::string, std::vector<std::string>>> t;
    auto add = [&t](const char* from, std::initializer_list<const char*> to) {
      std::vector<std::string> v;
      for (const char* s : to) v.push_back(svy::Utf8ToCp932(s));
      t.emplace_back(svy::Utf8ToCp932(from), v);
    };
    add("基準点測量", {"基準点手簿作成", "基準点共通計算", "基準点補助計算", "厳密網", "簡易網"});
    // A group that still exists under its old name lists itself as well; otherwise it would miss
    // the rule, since ReadLine applies a split rule only to the listed names.
    add("線形計算", {"線形計算", "路線補助計算"});
    add("成果作成", {"成果作成", "基準点成果作成", "線形成果作成"});
    return t;
  }();
  for (const auto& e : table)
    if (name == e.first.c_str()) return &e.second;
  return nullptr;
}

void RemoveFirst(CWordArray& a, WORD w) {
  for (INT_PTR i = 0; i < a.GetSize(); ++i)
    if (a[i] == w) {
      a.RemoveAt(i);
      return;
    }
}

}  // namespace

// ---------------------------------------------------------------------------
// life and copying

SvyNoNameMgr::SvyNoNameMgr(TrelkSvySysData* pOwner) : m_pOwner(pOwner), m_prgInfos(10), m_grpInfos(10) {
  m_prgInfos.InitHashTable(10);
  m_grpInfos.InitHashTable(10);
}

// Delegating gives empty, initialized maps before Copy runs, and since the object then counts as
// constructed, the destructor frees the records already copied if Copy throws.
SvyNoNameMgr::SvyNoNameMgr(const SvyNoNameMgr& o) : SvyNoNameMgr(o.m_pOwner) { Copy(o); }

SvyNoNameMgr& SvyNoNameMgr::operator=(const SvyNoNameMgr& o) {
  if (this != &o) Copy(o);
  return *this;
}

SvyNoNameMgr::~SvyNoNameMgr() { RemoveAll(); }

// The maps store untyped pointers, so each record is cast back to its real type and deleted before
// the entries are dropped. The two point rules are members and keep their values.
void SvyNoNameMgr::RemoveAll() {
  POSITION pos = m_prgInfos.GetStartPosition();
  while (pos) {
    WORD key;
    void* p;
    m_prgInfos.GetNextAssoc(pos, key, p);
    delete static_cast<SvyPrgNoNameInfo*>(p);
  }
  m_prgInfos.RemoveAll();
  pos = m_grpInfos.GetStartPosition();
  while (pos) {
    CString key;
    void* p;
    m_grpInfos.GetNextAssoc(pos, key, p);
    delete static_cast<SvyGrpNoNameInfo*>(p);
  }
  m_grpInfos.RemoveAll();
}

void SvyNoNameMgr::Copy(const SvyNoNameMgr& o) {
  // The target is emptied first, so the source must be another object; operator= checks this
  // before calling.
  RemoveAll();
  m_pOwner = o.m_pOwner;
  for (int i = 0; i < 2; ++i) m_zhy[i] = o.m_zhy[i];
  POSITION pos = o.m_prgInfos.GetStartPosition();
  while (pos) {
    WORD key;
    void* p;
    o.m_prgInfos.GetNextAssoc(pos, key, p);
    SvyPrgNoNameInfo* copy = nullptr;
    // Records are duplicated, not shared, because each manager deletes its own. An entry with a
    // null pointer stays a null entry.
    if (p) copy = new SvyPrgNoNameInfo(*static_cast<SvyPrgNoNameInfo*>(p));
    m_prgInfos.SetAt(key, copy);
  }
  pos = o.m_grpInfos.GetStartPosition();
  while (pos) {
    CString key;
    void* p;
    o.m_grpInfos.GetNextAssoc(pos, key, p);
    SvyGrpNoNameInfo* copy = nullptr;
    if (auto* src = static_cast<SvyGrpNoNameInfo*>(p)) {
      copy = new SvyGrpNoNameInfo;
      copy->CopyRule(*src);
      copy->m_strGrpName = src->m_strGrpName;
      copy->m_prgNos.Copy(src->m_prgNos);
    }
    m_grpInfos.SetAt(key, copy);
  }
}

// ---------------------------------------------------------------------------
// the owner

void* SvyNoNameMgr::ZaDBHandle() const { return m_pOwner ? m_pOwner->GetZaDBHandle() : nullptr; }
void* SvyNoNameMgr::PartDBHandle() const { return m_pOwner ? m_pOwner->GetPartDBHandle() : nullptr; }
// Without an owner the common mode is 3, number and name.
WORD SvyNoNameMgr::CommonIdMode() const { return m_pOwner ? m_pOwner->GetCommonIdMode() : 3; }

// ---------------------------------------------------------------------------
// rules

SvyGrpNoNameInfo* SvyNoNameMgr::FindGrpInfo(const char* pszGroup) const {
  void* p = nullptr;
  if (!m_grpInfos.Lookup(pszGroup ? pszGroup : "", p)) return nullptr;
  return static_cast<SvyGrpNoNameInfo*>(p);
}

SvyPrgNoNameInfo* SvyNoNameMgr::FindPrgInfo(WORD wPrgNo) const {
  void* p = nullptr;
  if (!m_prgInfos.Lookup(wPrgNo, p)) return nullptr;
  return static_cast<SvyPrgNoNameInfo*>(p);
}

SvyZhyNoNameInfo* SvyNoNameMgr::GetZhyInfomation(int nIndex) {
  if (nIndex < 0 || nIndex > 1) return nullptr;
  return &m_zhy[nIndex];
}

const char* SvyNoNameMgr::GetZhyString(int nIndex) {
  if (nIndex == 0) return SJIS("測点");
  if (nIndex == 1) return SJIS("計算点");
  return "";
}

// At most one of the two outputs is set: the group is looked up only when the program has no rule
// of its own. Callers use them to choose between searching one program and searching the group.
// Null is returned when neither exists.
SvyNoNameInfo* SvyNoNameMgr::PrgRule(WORD wPrgNo, SvyPrgNoNameInfo** ppOwn, SvyGrpNoNameInfo** ppGrp) const {
  *ppOwn = FindPrgInfo(wPrgNo);
  *ppGrp = nullptr;
  if (*ppOwn) return *ppOwn;
  CString group;
  if (m_pOwner && m_pOwner->PrgGrpName(wPrgNo, group)) *ppGrp = FindGrpInfo(group);
  return *ppGrp;
}

void SvyNoNameMgr::Init() {
  RemoveAll();
  for (int i = 0; i < 2; ++i) {
    m_zhy[i].m_wIdMode = 0;
    m_zhy[i].m_ulNextNo = 1;
    m_zhy[i].m_strMacro = "&N";
    m_zhy[i].m_nKind = i;
  }
  if (!m_pOwner) return;
  int n = m_pOwner->GetDBCnt();
  for (int i = 0; i < n; ++i) {
    CString group, name;
    WORD prg = 0;
    if (!m_pOwner->EnumDBNoName(i, group, prg, name)) continue;
    // A group record is made when the first of its programs turns up and collects the later ones,
    // so groups need not be contiguous in the owner's list.
    SvyGrpNoNameInfo* g = FindGrpInfo(group);
    if (!g) {
      g = new SvyGrpNoNameInfo;
      g->m_wIdMode = 0;
      g->m_ulNextNo = 1;
      g->m_strMacro = "&P[&N]";
      g->m_strGrpName = group;
      m_grpInfos.SetAt(group, g);
    }
    g->m_prgNos.Add(prg);
  }
}

// Program 329 numbers its parts on its own unless the file says otherwise.
void SvyNoNameMgr::LoadHai() {
  const WORD kPrg = 329;
  // An own rule already read from the file wins, which is why this has to run after the lines have
  // been read.
  if (FindPrgInfo(kPrg) || !m_pOwner) return;
  CString group;
  if (!m_pOwner->PrgGrpName(kPrg, group)) return;
  SvyGrpNoNameInfo* g = FindGrpInfo(group);
  if (!g) return;
  // Keeps the group's list limited to programs that follow the group rule; ReadLine does the same
  // when a P line creates an own rule.
  RemoveFirst(g->m_prgNos, kPrg);
  auto* own = new SvyPrgNoNameInfo;
  own->m_wPrgNo = kPrg;
  CString text = CString("0, 1, \"") + SJIS("設置-&N") + "\"";
  // Passing the default through the field reader treats it like a line of the file: mode 0, next
  // number 1 and the quoted macro.
  FieldReader r(text);
  RuleFields f;
  f.Read(r);
  f.ApplyTo(*own);
  m_prgInfos.SetAt(kPrg, own);
}

// ---------------------------------------------------------------------------
// the file

void SvyNoNameMgr::ReadLine(const CString& raw, BOOL& bValid, BOOL& bOld) {
  CString line = DropComment(raw);
  line.Trim();
  FieldReader r(line);
  CString key;
  if (!r.Next(key) || key.IsEmpty()) return;
  CString f;
  // Only the first character of the key is looked at. Blank lines and pure comment lines have
  // already left above, and unknown keys are ignored.
  switch (key[0]) {
    case 'V': {
      if (!r.Next(f)) return;
      int v = Atoi32(f);
      if (v < 1) return;
      bValid = TRUE;
      // The flag affects only G lines that come after this one, so the version has to precede the
      // groups in the file.
      if (v == 1) bOld = TRUE;
      return;
    }
    case 'Z': {
      if (!r.Next(f)) return;
      int idx = Atoi32(f);
      if (idx != 0 && idx != 1) return;
      RuleFields rule;
      rule.Read(r);
      rule.ApplyTo(m_zhy[idx]);
      return;
    }
    case 'P': {
      if (!r.Next(f)) return;
      WORD prg = (WORD)Atoi32(f);
      RuleFields rule;
      rule.Read(r);
      // A repeated line for the same program updates the existing record field by field instead of
      // replacing it.
      if (SvyPrgNoNameInfo* own = FindPrgInfo(prg)) {
        rule.ApplyTo(*own);
        return;
      }
      CString group;
      if (!m_pOwner || !m_pOwner->PrgGrpName(prg, group)) return;
      SvyGrpNoNameInfo* g = FindGrpInfo(group);
      if (!g) return;
      RemoveFirst(g->m_prgNos, prg);
      // The new record starts from mode 0, number 0 and an empty macro, not from the group's
      // values, so fields missing in the line keep those.
      auto* own = new SvyPrgNoNameInfo;
      own->m_wPrgNo = prg;
      rule.ApplyTo(*own);
      m_prgInfos.SetAt(prg, own);
      return;
    }
    case 'G': {
      CString group;
      if (!r.Next(group)) return;
      RuleFields rule;
      rule.Read(r);
      if (bOld) {
        if (const char* now = NewGroupName(group)) group = now;
        if (const std::vector<std::string>* split = SplitGroups(group)) {
          for (const std::string& name : *split)
            if (SvyGrpNoNameInfo* g = FindGrpInfo(name.c_str())) rule.ApplyTo(*g);
          return;
        }
      }
      if (SvyGrpNoNameInfo* g = FindGrpInfo(group)) rule.ApplyTo(*g);
      return;
    }
    default: return;
  }
}

int SvyNoNameMgr::Load(const char* pszPath) {
  // Defaults come first, so every early return below leaves a usable set of rules and the file
  // only has to override what differs.
  Init();
  if (!pszPath || !*pszPath) return 0;
  const std::string os = svy::ToOsPath(pszPath);
  if (!svy::NoteFileRead(os, true)) return 0;
  CStdioFile file;
  if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeText)) return 0;
  BOOL bValid = FALSE, bOld = FALSE;
  try {
    CString line;
    while (file.ReadString(line)) ReadLine(line, bValid, bOld);
  } catch (CException* e) {
    // a file that cannot be read to its end is no valid file: the system copy follows
    e->Delete();
    bValid = FALSE;
  }
  LoadHai();
  // Abort closes the file without throwing, which matters here because the try block has ended.
  file.Abort();
  if (!bValid) svy::NoteFileRead(os, false, "番号の規則の版の行がありません");
  // Success depends on a version line of 1 or more, not on the rules: they are applied even when
  // the result is 0.
  return bValid ? 1 : 0;
}

namespace {

CString RuleLine(const char* key, const CString& ident, const SvyNoNameInfo& rule, const char* comment) {
  CString s;
  // The macro is quoted so that commas and "//" inside it survive FieldReader and DropComment when
  // the line is read back.
  s.Format("%s, %s, %u, %u, \"%s\"", key, ident.GetString(), (unsigned)rule.m_wIdMode, (unsigned)rule.m_ulNextNo,
           rule.m_strMacro.GetString());
  if (comment) {
    s += "\t// ";
    s += comment;
  }
  s += "\n";
  return s;
}

}  // namespace

int SvyNoNameMgr::Save(const char* pszPath) {
  if (!pszPath || !*pszPath) return 0;
  CStdioFile file;
  if (!file.Open(pszPath, CFile::modeCreate | CFile::modeWrite | CFile::shareDenyWrite | CFile::typeText)) return 0;
  try {
    CString s;
    file.WriteString(CString("// ") + SJIS("座標") + "\n");
    // Version 2 makes a later Load take the group names as they stand, without the renaming and
    // splitting for version 1.
    s.Format("V,%d\n", 2);
    file.WriteString(s);
    file.WriteString(CString("// ") + SJIS("座標") + "\n");
    file.WriteString(RuleLine("Z", "0", m_zhy[0], GetZhyString(0)));
    file.WriteString(RuleLine("Z", "1", m_zhy[1], GetZhyString(1)));
    file.WriteString("\n");
    file.WriteString(CString("// ") + SJIS("パート") + "\n");
    if (m_pOwner) {
      int n = m_pOwner->GetDBCnt();
      bool first = true;
      CString prevGroup;
      for (int i = 0; i < n; ++i) {
        CString group, name;
        WORD prg = 0;
        if (!m_pOwner->EnumDBNoName(i, group, prg, name)) continue;
        // The G line is written when the group changes from the previous program. If a group's
        // programs are scattered, its line is repeated with the same values, which does no harm on
        // reading.
        if (first || group != prevGroup) {
          if (SvyGrpNoNameInfo* g = FindGrpInfo(group))
            file.WriteString(RuleLine("G", "\"" + group + "\"", *g, nullptr));
        }
        first = false;
        prevGroup = group;
        if (SvyPrgNoNameInfo* own = FindPrgInfo(prg)) {
          CString ident;
          ident.Format("%u", (unsigned)prg);
          // The tab only indents the line; ReadLine trims it. The program's name goes out as a
          // comment and is dropped on reading.
          file.WriteString(RuleLine("\tP", ident, *own, name));
        }
      }
    }
    // Closing inside the try block lets a failure to write the last buffered data count as a
    // failed save.
    file.Close();
  } catch (CException* e) {
    e->Delete();
    file.Abort();
    return 0;
  }
  return 1;
}

// ---------------------------------------------------------------------------
// vacant numbers and names

long SvyNoNameMgr::FindVacantOffset(CVacantChecker& checker, ULONG ulStart, const char* pszText, ULONG ulBase,
                                    ULONG ulLimit, int nMaxLen, int nWidth) {
  // Number and name advance together by one offset. With start 5, text "A", base 7 and width 3,
  // number 5 goes with "A007"; if the checker offers 8, the offset is 3 and the name "A010". If
  // that name is used, the search resumes at 9. The result is the offset, or -1 when no pair fits.
  CString text(pszText ? pszText : "");
  unsigned long long offset = 0;
  for (;;) {
    // 64-bit sums let the limit tests see a value past 32 bits instead of one wrapped round to a
    // small number.
    unsigned long long n = (unsigned long long)ulStart + offset;
    if (n > ulLimit) return -1;
    ULONG v = (ULONG)n;
    if (!checker.GetVacantNo(v)) return -1;
    // a number past the limit, or a checker going back, ends the search
    if (v < n || v > ulLimit) return -1;
    offset = v - (unsigned long long)ulStart;
    unsigned long long num = (unsigned long long)ulBase + offset;
    if (num > 0xFFFFFFFFULL) return -1;
    // the name is tested as it will be proposed, padding and all
    CString name = Padded(text, num, nWidth);
    // Later names are never shorter, since the number only grows, so the search can end here.
    if (name.GetLength() > nMaxLen) return -1;
    if (!checker.IsUsedName(name)) return (long)offset;
    ++offset;
  }
}

ULONG SvyNoNameMgr::ZaVacantNo(const SvyZhyNoNameInfo& rule) const {
  CSvyZaDB db(ZaDBHandle());
  DWORD no = rule.m_ulNextNo;
  // The call receives the wanted number and changes it to the vacant one. 0 is returned for none,
  // so callers treat 0 as no number.
  return db.GetVacantNo(no) ? no : 0;
}

long SvyNoNameMgr::ZaVacantOffset(const SvyZhyNoNameInfo& rule, const char* pszText, ULONG ulBase, int nWidth) const {
  CSvyZaDB db(ZaDBHandle());
  // With no points stored nothing can clash, so the rule's own start is used without a search.
  if (db.GetCnt() == 0) return 0;
  CZaVacantChecker checker(&db);
  return FindVacantOffset(checker, rule.m_ulNextNo, pszText, ulBase, kNoLimit, MAXZANAME, nWidth);
}

ULONG SvyNoNameMgr::PrgVacantNo(const SvyPrgNoNameInfo* pOwn, const SvyGrpNoNameInfo* pGrp) const {
  // An own rule is checked against that program's database alone, a group rule through a checker
  // for the whole group.
  if (pOwn) {
    CPartDB db(PartDBHandle(), pOwn->m_wPrgNo);
    if (!db.IsOpen()) return 0;
    DWORD code = pOwn->m_ulNextNo;
    return db.GetVacantCode(code) ? code : 0;
  }
  if (!pGrp) return 0;
  CGrpVacantChecker checker(PartDBHandle(), pGrp);
  ULONG n = pGrp->m_ulNextNo;
  return checker.GetVacantNo(n) ? n : 0;
}

long SvyNoNameMgr::PrgVacantOffset(WORD wPrgNo, const SvyNoNameInfo& rule, const char* pszText, ULONG ulBase,
                                   int nWidth) const {
  CPartDB db(PartDBHandle(), wPrgNo);
  // A database that cannot be opened gives -1, no proposal, while an open one without active
  // records gives 0, the rule's start.
  if (!db.IsOpen()) return -1;
  if (db.GetActiveRecNum() == 0) return 0;
  CPrgVacantChecker checker(&db);
  return FindVacantOffset(checker, rule.m_ulNextNo, pszText, ulBase, kNoLimit, MAXPARTNAME, nWidth);
}

long SvyNoNameMgr::RuleVacantOffset(WORD wPrgNo, const SvyPrgNoNameInfo* pOwn, const SvyGrpNoNameInfo* pGrp,
                                    const char* pszText, ULONG ulBase, int nWidth) const {
  if (pOwn) return PrgVacantOffset(wPrgNo, *pOwn, pszText, ulBase, nWidth);
  if (!pGrp) return -1;
  // A macro with the program name yields different names for different programs, so only this
  // program's parts are searched. Without it the programs of the group share one series of names,
  // and the whole group is searched.
  if (pGrp->m_strMacro.Find(GetPrgMacroString()) >= 0) return PrgVacantOffset(wPrgNo, *pGrp, pszText, ulBase, nWidth);
  CGrpVacantChecker checker(PartDBHandle(), pGrp);
  return FindVacantOffset(checker, pGrp->m_ulNextNo, pszText, ulBase, kNoLimit, MAXPARTNAME, nWidth);
}

// ---------------------------------------------------------------------------
// coordinate points

WORD SvyNoNameMgr::ZaGetIdMode(int nKind) const {
  WORD mode = ZhyRule(nKind).m_wIdMode;
  return mode ? mode : CommonIdMode();
}

void SvyNoNameMgr::ZaSetIdMode(int nKind, WORD wMode) { ZhyRule(nKind).m_wIdMode = wMode; }

ULONG SvyNoNameMgr::ZaGenerateNextNo(int nKind) {
  const SvyZhyNoNameInfo& rule = ZhyRule(nKind);
  const CString& macro = rule.m_strMacro;
  // The number stands alone here: the macro is empty, or the name is built from the number
  // afterwards. Otherwise the macro's own digits count, and the number has to keep step with them.
  if (macro.IsEmpty() || macro.Find(GetNoMacroString()) >= 0) return ZaVacantNo(rule);
  CString text;
  ULONG num = 0;
  int digits = 0;
  SplitCounting(macro, text, num, digits);
  if (num == 0) return ZaVacantNo(rule);
  long off = ZaVacantOffset(rule, text, num, digits);
  // With next number 10 and macro "P007", an offset of 2 gives number 12, the partner of the name
  // "P009" that ZaGenerateNextName forms from the same search.
  return off < 0 ? 0 : rule.m_ulNextNo + (ULONG)off;
}

CString SvyNoNameMgr::ZaGenerateNextName(int nKind, ULONG ulNo) {
  const SvyZhyNoNameInfo& rule = ZhyRule(nKind);
  const CString& macro = rule.m_strMacro;
  if (macro.IsEmpty()) return CString();
  int pos = macro.Find(GetNoMacroString());
  if (pos >= 0) {
    // A number passed in is used without a search; 0 asks for the next vacant one.
    ULONG n = ulNo ? ulNo : ZaVacantNo(rule);
    if (n == 0) return CString();
    CString num;
    num.Format("%u", (unsigned)n);
    return ReplaceFirst(macro, pos, 2, num);
  }
  CString text;
  ULONG num = 0;
  int count = 0;
  SplitPadded(macro, text, num, count);
  // A macro without digits has nothing to count and is proposed as it stands, even if that name is
  // in use.
  if (count < 0) return macro;
  long off = ZaVacantOffset(rule, text, num, count);
  if (off < 0) return CString();
  return Padded(text, (unsigned long long)num + (unsigned long long)off, count);
}

void SvyNoNameMgr::ZaUpdateNextNo(int nKind, ULONG ulNo) { ZhyRule(nKind).m_ulNextNo = ulNo + 1; }

void SvyNoNameMgr::ZaUpdateNextName(int nKind, const char* pszName) {
  SvyZhyNoNameInfo& rule = ZhyRule(nKind);
  // A macro with "&N" is a pattern and must stay. Any other macro is replaced by the successor of
  // the name used: "P009" leaves "P010", and "P999" leaves "P1000".
  if (rule.m_strMacro.Find(GetNoMacroString()) >= 0) return;
  CString name(pszName ? pszName : "");
  CString text;
  ULONG num = 0;
  int count = 0;
  SplitPadded(name, text, num, count);
  rule.m_strMacro = count < 0 ? name : Padded(text, (unsigned long long)num + 1, count);
}

// ---------------------------------------------------------------------------
// parts

CString SvyNoNameMgr::ExpandPrgMacro(const CString& macro, WORD wNamePrgNo) const {
  int pos = macro.Find(GetPrgMacroString());
  if (pos < 0) return macro;
  CString name;
  // An unknown program leaves an empty name, so "&P[&N]" becomes "[&N]".
  if (!m_pOwner || !m_pOwner->PrgName(wNamePrgNo, name)) name.Empty();
  return ReplaceFirst(macro, pos, 2, name);
}

WORD SvyNoNameMgr::PrgGetIdMode(WORD wPrgNo) const {
  SvyPrgNoNameInfo* own;
  SvyGrpNoNameInfo* grp;
  SvyNoNameInfo* rule = PrgRule(wPrgNo, &own, &grp);
  // Without a rule the mode is 3 directly; the common setting is consulted only for a rule whose
  // mode is 0.
  if (!rule) return 3;
  return rule->m_wIdMode ? rule->m_wIdMode : CommonIdMode();
}

void SvyNoNameMgr::PrgSetIdMode(WORD wPrgNo, WORD wMode) {
  SvyPrgNoNameInfo* own;
  SvyGrpNoNameInfo* grp;
  // When the program follows its group's rule, the change reaches every other program that follows
  // it too. The two part Update methods share this effect.
  if (SvyNoNameInfo* rule = PrgRule(wPrgNo, &own, &grp)) rule->m_wIdMode = wMode;
}

ULONG SvyNoNameMgr::PrgGenerateNextNo(WORD wPrgNo) {
  SvyPrgNoNameInfo* own;
  SvyGrpNoNameInfo* grp;
  SvyNoNameInfo* rule = PrgRule(wPrgNo, &own, &grp);
  if (!rule) return 0;
  // The program name is put in before the digits are split off, so digits at the end of that name
  // count as well when the macro ends with it.
  CString macro = ExpandPrgMacro(rule->m_strMacro, wPrgNo);
  if (macro.IsEmpty() || macro.Find(GetNoMacroString()) >= 0) return PrgVacantNo(own, grp);
  CString text;
  ULONG num = 0;
  int digits = 0;
  SplitCounting(macro, text, num, digits);
  if (num == 0) return PrgVacantNo(own, grp);
  long off = RuleVacantOffset(wPrgNo, own, grp, text, num, digits);
  return off < 0 ? 0 : rule->m_ulNextNo + (ULONG)off;
}

CString SvyNoNameMgr::PrgGenerateNextNameEx(WORD wPrgNo, WORD wNamePrgNo, ULONG ulNo) {
  SvyPrgNoNameInfo* own;
  SvyGrpNoNameInfo* grp;
  SvyNoNameInfo* rule = PrgRule(wPrgNo, &own, &grp);
  if (!rule || rule->m_strMacro.IsEmpty()) return CString();
  // The first program number selects the rule; the second supplies the name shown and, for a
  // counted macro, the program handed to the name search. With name "X" and number 5, "&P[&N]"
  // gives "X[5]".
  CString macro = ExpandPrgMacro(rule->m_strMacro, wNamePrgNo);
  int pos = macro.Find(GetNoMacroString());
  if (pos >= 0) {
    ULONG n = ulNo ? ulNo : PrgVacantNo(own, grp);
    if (n == 0) return CString();
    CString num;
    num.Format("%u", (unsigned)n);
    return ReplaceFirst(macro, pos, 2, num);
  }
  CString text;
  ULONG num = 0;
  int count = 0;
  SplitPadded(macro, text, num, count);
  if (count < 0) return macro;
  long off = RuleVacantOffset(wNamePrgNo, own, grp, text, num, count);
  if (off < 0) return CString();
  return Padded(text, (unsigned long long)num + (unsigned long long)off, count);
}

void SvyNoNameMgr::PrgUpdateNextNo(WORD wPrgNo, ULONG ulNo) {
  SvyPrgNoNameInfo* own;
  SvyGrpNoNameInfo* grp;
  if (SvyNoNameInfo* rule = PrgRule(wPrgNo, &own, &grp)) rule->m_ulNextNo = ulNo + 1;
}

void SvyNoNameMgr::PrgUpdateNextName(WORD wPrgNo, const char* pszName) {
  SvyPrgNoNameInfo* own;
  SvyGrpNoNameInfo* grp;
  SvyNoNameInfo* rule = PrgRule(wPrgNo, &own, &grp);
  if (!rule) return;
  // A macro with the program name is kept too; storing a finished name would fix one program's
  // name in a rule that a whole group may share.
  if (rule->m_strMacro.Find(GetPrgMacroString()) >= 0 || rule->m_strMacro.Find(GetNoMacroString()) >= 0) return;
  CString name(pszName ? pszName : "");
  CString text;
  ULONG num = 0;
  int count = 0;
  SplitPadded(name, text, num, count);
  rule->m_strMacro = count < 0 ? name : Padded(text, (unsigned long long)num + 1, count);
}
