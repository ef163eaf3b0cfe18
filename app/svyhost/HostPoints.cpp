#include "svyhost/HostPoints.h"

#include <cstdio>

#include "datamodel/SvyZaSelInfo.h"
#include "datamodel/TrelkSvySysData.h"
#include "framelib/CVFrameWnd.h"
#include "svyhost/Host.h"
#include "svyhost/HostLauncher.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"

namespace svyhost {

namespace {

const char* kVerbs[] = {"za-select", "points"};

// A script word as text: the quotes around it taken away, UTF-8 to code page 932.
std::string Text(const std::string& word) {
  std::string s = word;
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
  if (v == SVYZA_NOVAL) return "-";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

void PrintPoint(const SvyZaRec& r, std::ostream& out) {
  out << Hex(r.Addr()) << " " << r.No() << " \"" << U(r.Name()) << "\" " << (r.IsCalcPt() ? "calc" : "input") << " "
      << Coord(r.X()) << " " << Coord(r.Y()) << " " << Coord(r.Z()) << " " << Coord(r.N()) << " ten " << r.TenKind()
      << " gen " << r.GenKind() << " " << (r.CanEdit() ? "e" : "-") << (r.CanCalc() ? "c" : "-")
      << (r.CanPrint() ? "p" : "-") << (r.IsActive() ? "" : " trashed") << "\n";
}

}  // namespace

bool IsPointVerb(const std::string& verb) {
  for (const char* v : kVerbs)
    if (verb == v) return true;
  return false;
}

bool DoPointVerb(const std::string& verb, const std::vector<std::string>& args, Host& host, std::string& why,
                 std::ostream& out) {
  auto fail = [&](const std::string& w) {
    why = w;
    return false;
  };
  auto* sys = dynamic_cast<TrelkSvySysData*>(host.GetPartSysData());
  if (!sys) return fail(verb + ": the binder has no survey data");
  if (verb == "points") {
    if (!args.empty()) return fail("points");
    CSvyZaDB db(sys->GetZaDBHandle());
    SVYZAFFBLK blk;
    blk.dwFlag &= ~SVYZAFF_ACTIVE;  // the trashed ones too
    while (db.FindNext(blk)) {
      SvyZaRec r;
      if (db.GetRec(blk.dwAddr, r)) PrintPoint(r, out);
    }
    return true;
  }
  // za-select
  unsigned long flags = 0;
  if (args.empty() || !ParseCommandNumber(args[0], flags)) return fail("za-select FLAGS [NUMBERS [NAMES [TITLE]]]");
  SvyZaSelInfo info;
  info.dwFlag = (DWORD)flags;
  if (args.size() > 1) info.strNo = Text(args[1]).c_str();
  if (args.size() > 2) info.strName = Text(args[2]).c_str();
  if (args.size() > 3) {
    std::string title;
    for (size_t i = 3; i < args.size(); ++i) title += (i > 3 ? " " : "") + args[i];
    info.strTitle = Text(title).c_str();
  }
  const int r = sys->ZaSelectDialog(info, host.Frame());
  out << "za-select " << r << " addr " << Hex(info.dwRetAddr) << " no " << info.dwRetNo << " name \""
      << U(info.strRetName) << "\"\n";
  return true;
}

}  // namespace svyhost
