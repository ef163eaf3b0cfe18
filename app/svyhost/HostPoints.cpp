/*
 * Runs script verbs on the open binder's survey data. The dispatcher first gets that data from the
 * host and refuses every verb without it; each branch then checks its words, calls the data or one
 * of its managers, and prints what came back. Script text is converted from UTF-8 to code page 932
 * on the way in and back on the way out. Calls that take a parent window get the host's frame,
 * unless za-input is told otherwise.
 */
#include "svyhost/HostPoints.h"

#include <cstdio>

#include "datamodel/SvyNoNameMgr.h"
#include "datamodel/SvyZaSelInfo.h"
#include "datamodel/TrelkSvySysDB.h"
#include "datamodel/TrelkSvySysData.h"
#include "framelib/CVFrameWnd.h"
#include "svyhost/Host.h"
#include "svyhost/HostLauncher.h"
#include "partdb/CPartList.h"
#include "partdb/PartData.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"

namespace svyhost {

namespace {

const char* const kVerbs[] = {"za-select", "points",    "za-append",   "za-edit", "za-same", "za-input",
                              "zkei",      "part-find", "search-list", "za-mode", "noname"};

// A script word as text: the quotes around it taken away, UTF-8 to code page 932.
std::string Text(const std::string& word) {
  std::string s = word;
  // Two quotes alone become an empty string, which lets a script leave out a middle word; a single
  // quote character is too short to be a pair and stays as it is.
  if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
  return svy::Utf8ToCp932(s);
}

std::string U(const CString& s) { return svy::Cp932ToUtf8((const char*)s); }

std::string Hex(unsigned long v) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "0x%08lX", v);
  return buf;
}

std::string Coord(double v) {
  // The marker for an absent value is compared exactly, before any rounding, and printed as a dash
  // so that it cannot be taken for a co-ordinate.
  if (v == SVYZA_NOVAL) return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// The permissions print as three fixed places: "ec-" is a point that can be edited and calculated
// but not printed. The word trashed is added only for an inactive point.
void PrintPoint(const SvyZaRec& r, std::ostream& out) {
  out << Hex(r.Addr()) << " " << r.No() << " \"" << U(r.Name()) << "\" " << (r.IsCalcPt() ? "calc" : "input") << " "
      << Coord(r.X()) << " " << Coord(r.Y()) << " " << Coord(r.Z()) << " " << Coord(r.N()) << " ten " << r.TenKind()
      << " gen " << r.GenKind() << " " << (r.CanEdit() ? "e" : "-") << (r.CanCalc() ? "c" : "-")
      << (r.CanPrint() ? "p" : "-") << (r.IsActive() ? "" : " trashed") << "\n";
}

// The numbering rules: the two point kinds, then each group and each program with a rule
// of its own in the order of the binder's programs, as "  WHAT mode M no N "MACRO"".
void PrintNoNameRules(TrelkSvySysData& sys, std::ostream& out) {
  // Not tested here: the caller must have made sure that the manager exists.
  SvyNoNameMgr* mgr = sys.GetSvyNoNameMng();
  auto line = [&](const std::string& what, const SvyNoNameInfo& r) {
    out << "  " << what << " mode " << r.m_wIdMode << " no " << r.m_ulNextNo << " \"" << U(r.m_strMacro) << "\"\n";
  };
  for (int i = 0; i < mgr->GetZhyInfoCnt(); ++i) line(U(SvyNoNameMgr::GetZhyString(i)), *mgr->GetZhyInfomation(i));
  CString previous;
  for (int i = 0; i < sys.GetDBCnt(); ++i) {
    TRELK_PRGINFO info;
    if (!sys.EnumPrgInfo(i, info)) continue;
    // A group's rule prints when the name differs from that of the program before it, so programs
    // in groups A, A, B give A once and B once. This relies on programs of one group standing
    // together; A, B, A would print A twice. The i == 0 test lets a first group with an empty name
    // through.
    if (i == 0 || info.strGroup != previous)
      if (SvyGrpNoNameInfo* g = mgr->FindGrpInfo(info.strGroup)) line("group " + U(info.strGroup), *g);
    previous = info.strGroup;
    if (SvyPrgNoNameInfo* p = mgr->FindPrgInfo(info.wPrgNo)) line("program " + std::to_string(info.wPrgNo), *p);
  }
}

}  // namespace

bool IsPointVerb(const std::string& verb) { return IsVerbOf(verb, kVerbs); }

bool DoPointVerb(const std::string& verb, const std::vector<std::string>& args, Host& host, std::string& why,
                 std::ostream& out) {
  auto fail = [&](const std::string& w) {
    why = w;
    return false;
  };
  // The cast gives null both for no data at all and for data that is not survey data, so one
  // message covers both.
  auto* sys = dynamic_cast<TrelkSvySysData*>(host.GetPartSysData());
  if (!sys) return fail(verb + ": the binder has no survey data");
  if (verb == "points") {
    if (!args.empty()) return fail("points");
    CSvyZaDB db(sys->GetZaDBHandle());
    SVYZAFFBLK blk;
    blk.dwFlag &= ~SVYZAFF_ACTIVE;  // the trashed ones too
    // blk carries the filter and also the address found, so the same object has to go back into
    // each call for the search to advance.
    while (db.FindNext(blk)) {
      SvyZaRec r;
      if (db.GetRec(blk.dwAddr, r)) PrintPoint(r, out);
    }
    return true;
  }
  auto number = [](const std::string& w, unsigned long& v) { return ParseCommandNumber(w, v); };
  CWnd* parent = host.Frame();
  if (verb == "za-mode") {
    unsigned long kind = 0, mode = 0;
    // The tests run left to right, so a range is checked only after its word was read as a number.
    // The manager is tested here too, because the call below uses it unchecked.
    if (args.size() != 2 || !number(args[0], kind) || kind > 1 || !number(args[1], mode) || mode > 3 ||
        !sys->GetSvyNoNameMng())
      return fail("za-mode KIND MODE");
    sys->GetSvyNoNameMng()->ZaSetIdMode((int)kind, (WORD)mode);
    return true;
  }
  if (verb == "za-append") {
    unsigned long kind = 0;
    if (args.size() != 1 || !number(args[0], kind) || kind > 1) return fail("za-append KIND");
    out << "za-append " << Hex(sys->ZaEditAppend(parent, (int)kind, nullptr, 0)) << "\n";
    return true;
  }
  if (verb == "za-edit") {
    unsigned long addr = 0;
    if (args.size() != 1 || !number(args[0], addr)) return fail("za-edit ADDR");
    out << "za-edit " << sys->ZaEditPut(parent, (DWORD)addr, nullptr, 0) << "\n";
    return true;
  }
  if (verb == "za-same") {
    unsigned long isNew = 0, minCount = 0;
    // Words left out keep the zeros set above: "za-same NAME" passes 0 for both numbers.
    if (args.empty() || args.size() > 3 || (args.size() > 1 && !number(args[1], isNew)) ||
        (args.size() > 2 && !number(args[2], minCount)))
      return fail("za-same NAME [NEW [MINCOUNT]]");
    out << "za-same " << Hex(sys->ZaSelectSameName(parent, Text(args[0]).c_str(), (int)isNew, (int)minCount)) << "\n";
    return true;
  }
  if (verb == "za-input") {
    unsigned long allow = 0, kind = 0;
    // The word noparent counts only in last place and is taken off before the others are counted.
    // "12 1 noparent" leaves n = 2, so allow is 1 and kind stays 0; noparent alone leaves n = 0
    // and is refused.
    const bool noParent = !args.empty() && args.back() == "noparent";
    const size_t n = args.size() - (noParent ? 1 : 0);
    if (n < 1 || n > 3 || (n > 1 && !number(args[1], allow)) || (n > 2 && (!number(args[2], kind) || kind > 1)))
      return fail("za-input TEXT [ALLOW [KIND]] [noparent]");
    // The converted text is a temporary that lives to the end of this whole statement, so its
    // pointer stays valid during the call.
    const DWORD addr =
        sys->ZaGetAddrFromInputNoName(Text(args[0]).c_str(), noParent ? nullptr : parent, (int)allow, (int)kind);
    out << "za-input " << Hex(addr) << "\n";
    return true;
  }
  if (verb == "zkei") {
    auto* db = dynamic_cast<TrelkSvySysDB*>(sys->GetSysDB());
    if (!args.empty() || !db) return fail("zkei");
    // The dialog has to run before the line is printed, as the current system is read afterwards
    // and so shows any change made in it.
    const int r = db->DispZKeiDlg(parent);
    out << "zkei " << r << " system " << (int)db->GetCurZKEI() << "\n";
    return true;
  }
  if (verb == "noname") {
    if (!args.empty() || !sys->GetSvyNoNameMng()) return fail("noname");
    const int r = sys->ConfigureNoName(parent);
    out << "noname " << r << "\n";
    // The rules are printed whatever the dialog returned, so a script can also see that nothing
    // changed.
    PrintNoNameRules(*sys, out);
    return true;
  }
  if (verb == "part-find") {
    if (!args.empty()) return fail("part-find");
    out << "part-find " << sys->PartFind() << "\n";
    return true;
  }
  if (verb == "search-list") {
    CPartList* list = sys->GetPartList();
    if (!args.empty() || !list) return fail("search-list");
    // The same pair of arguments goes to the start, the reads and the end of the enumeration;
    // nothing in between returns early, so the end is reached.
    const int n = list->EnumDataStat(2, 0);
    out << "search-list " << n << "\n";
    for (int i = 0; i < n; ++i) {
      const DWORD part = list->EnumData(2, 0, i);
      PartData rec;
      // A part whose record cannot be read still gets a line, with empty quotes, so the number of
      // lines matches the count printed above.
      out << "  " << Hex(part) << " \"" << (list->GetPartData(part, rec) ? U(rec.GetName()) : std::string()) << "\"\n";
    }
    list->EnumDataEnd(2, 0);
    return true;
  }
  // za-select
  unsigned long flags = 0;
  // Any verb not matched above ends here, so callers ask IsPointVerb first. The flags are the one
  // word that is required.
  if (args.empty() || !ParseCommandNumber(args[0], flags)) return fail("za-select FLAGS [NUMBERS [NAMES [TITLE]]]");
  SvyZaSelInfo info;
  info.dwFlag = (DWORD)flags;
  // Words left out leave the fields as SvyZaSelInfo sets them up. To give names without numbers, a
  // script writes "" for the numbers.
  if (args.size() > 1) info.strNo = Text(args[1]).c_str();
  if (args.size() > 2) info.strName = Text(args[2]).c_str();
  if (args.size() > 3) {
    std::string title;
    // The title is all the remaining words joined by single spaces. Its quotes are taken off only
    // after joining, since the opening one may be on the first word and the closing one on the
    // last.
    for (size_t i = 3; i < args.size(); ++i) title += (i > 3 ? " " : "") + args[i];
    info.strTitle = Text(title).c_str();
  }
  // info carries the question in and the answer out: the address, number and name printed below
  // are read from the same object.
  const int r = sys->ZaSelectDialog(info, host.Frame());
  out << "za-select " << r << " addr " << Hex(info.dwRetAddr) << " no " << info.dwRetNo << " name \""
      << U(info.strRetName) << "\"\n";
  return true;
}

}  // namespace svyhost
