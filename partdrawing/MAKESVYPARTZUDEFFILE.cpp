/*
 * Turns a definition file into a header of #define lines in one pass. The main loop reads header
 * after header and keeps two pieces of state: the kind of the section or block it is in, and the
 * prefix that names inside it continue. MakeDefine sets that prefix with the first named item and
 * extends it for the following ones. The lines are collected in memory, and the output is written
 * only after the whole input has been read.
 */
#include "partdrawing/MAKESVYPARTZUDEFFILE.h"

#include <string>
#include <vector>

#include "mfc/CString.h"
#include "partdrawing/SvyPzDefFile.h"
#include "partdrawing/SvyPzJknFile.h"
#include "win32/Mbcs.h"

namespace {

// Kinds of the names: sections by their START value, and the blocks.
constexpr int kBlockKind = 11;

struct SectionKind {
  const char* section;
  int kind;
  const char* prefix;
};

const SectionKind kSections[] = {
    {"STRSET", 1, "SVYPZ_STRSET_"},       {"POINTSET", 5, "SVYPZ_POINTATTRSET_"},
    {"LINESET", 6, "SVYPZ_LINEATTRSET_"}, {"PAINTSET", 7, "SVYPZ_PAINTATTRSET_"},
    {"POINTATTR", 2, "SVYPZ_POINTATTR_"}, {"LINEATTR", 3, "SVYPZ_LINEATTR_"},
    {"PAINTATTR", 4, "SVYPZ_PAINTATTR_"},
};

// Gives the prefix for a kind; blocks stand apart because they have no section in the table. An
// unknown kind gives an empty text.
const char* KindPrefix(int kind) {
  if (kind == kBlockKind) return "SVYPZ_BLK_";
  for (const SectionKind& s : kSections)
    if (s.kind == kind) return s.prefix;
  return "";
}

// One definition line of a named item; false when the header names nothing.
bool MakeDefine(int kind, const CString& header, CString& prefix, std::vector<CString>& lines) {
  CString name = SvyPzDefFile::GetValue(header, "DATANAME");
  CString def = SvyPzDefFile::GetValue(header, "DEFINE:");
  if (name.IsEmpty() || def.IsEmpty()) return false;
  CString symbol;
  // The first named item after a reset sets the prefix and later ones append to it. In LINESET, an
  // information line with DEFINE: value A gives SVYPZ_LINEATTRSET_A, and a record with B then
  // gives SVYPZ_LINEATTRSET_AB.
  if (prefix.IsEmpty()) {
    symbol = CString(KindPrefix(kind)) + def;
    prefix = symbol;
  } else {
    symbol = prefix + def;
  }
  CString line;
  // The symbol is padded to 30 characters to align the values; a longer one is not cut and only
  // moves its value right.
  line.Format("#define %-30s _T(\"%s\")\n", symbol.GetString(), name.GetString());
  lines.push_back(line);
  return true;
}

CString Banner() {
  const CString rule = CString('/', 58) + "\n";
  CString s = rule;
  s += SJIS("// パート図条件取得用ヘッダファイル（自動生成）\n");
  s += SJIS("// ★注意！本ヘッダーファイルの内容を直接変更してはいけません。\n");
  s += SJIS("// 本ファイルはパート図条件ツールがSvyPartZuJkn.Defの内容から自動的に作成します。\n");
  s += SJIS("// ＜パート図定義の手順＞\n");
  s += SJIS("// 1:SvyPartZuJkn.Defに定義を追加する\n");
  s += SJIS("// 2:パート図条件ツールで本ヘッダファイルを生成する\n");
  s += SJIS("// 3:関連ソースに処理を追加後メイクを行う。\n");
  s += rule;
  return s;
}

}  // namespace

extern "C" int MAKESVYPARTZUDEFFILE(const char* lpszDefPath, const char* lpszHeaderPath) {
  SvyPzDefFile file;
  if (!file.Open(lpszDefPath)) return 0;
  std::vector<CString> lines;
  CString prefix;
  int kind = 0;
  CString h;
  while (file.ReadHeader(h)) {
    if (SvyPzDefFile::IsStart(h)) {
      CString section = SvyPzDefFile::GetStartName(h);
      int sectionKind = 0;
      for (const SectionKind& s : kSections)
        if (section == s.section) {
          sectionKind = s.kind;
          break;
        }
      // The start of a section that is not in the table falls through to the checks below, with
      // kind and prefix unchanged.
      if (sectionKind) {
        lines.push_back(CString("\n"));
        prefix.Empty();
        // Kind 0 makes the walk pass over records until an information line has named the section.
        kind = 0;
        // the section's information line names it; a header that ends the search is
        // looked at again as the walk's own
        CString inf;
        while (file.ReadHeader(inf)) {
          if (SvyPzDefFile::IsEnd(inf) || SvyPzDefFile::IsStart(inf)) {
            // Put back so that the main loop reads it next; otherwise the start of a following
            // section would be lost.
            file.PutBack(inf);
            break;
          }
          if (SvyPzDefFile::HasWord(inf, "INF")) {
            if (MakeDefine(sectionKind, inf, prefix, lines)) kind = sectionKind;
            break;
          }
          if (SvyPzDefFile::HasWord(inf, "REC")) {
            // A record before any information line ends the search. The main loop reads it again
            // and passes over it, because kind is still 0.
            file.PutBack(inf);
            break;
          }
        }
        continue;
      }
    }
    if (SvyPzDefFile::HasWord(h, "MBLK")) {
      // A main block starts a new prefix. If it names nothing, kind becomes 0 and its SBLK headers
      // are passed over as well.
      prefix.Empty();
      kind = MakeDefine(kBlockKind, h, prefix, lines) ? kBlockKind : 0;
    } else if (kind == kBlockKind) {
      if (SvyPzDefFile::HasWord(h, "SBLK")) MakeDefine(kBlockKind, h, prefix, lines);
    } else if (kind != 0) {
      if (SvyPzDefFile::HasWord(h, "REC")) MakeDefine(kind, h, prefix, lines);
    }
  }
  file.Close();
  if (lines.empty()) return 0;
  CString text = Banner();
  for (const CString& l : lines) text += l;
  return SvyPzJknFile::WriteText(lpszHeaderPath, text) ? 1 : 0;
}
