/*
 * Runs the script verbs that change or inspect the binder's survey data and its part document. A
 * verb is looked up in a small table, its words are checked, and the work goes to the current part
 * document, the coordinate database or the part drawings. Results go to the output stream; a
 * refusal returns false with its reason in the caller's string.
 */
#include "svyhost/HostEdits.h"

#include <cstdio>
#include <cstdlib>

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyPartDocument.h"
#include "partdrawing/TPartzuObject.h"
#include "partdrawing/TPartzuObjectSet.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "svyhost/Host.h"
#include "svyhost/HostDemo.h"
#include "svyhost/HostLauncher.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaRec.h"

namespace svyhost {

namespace {

// Each verb here needs its own branch in DoEditVerb, except point-move: whatever no branch takes
// runs on as point-move.
const char* const kVerbs[] = {"point-move", "undo", "redo", "part-objects", "zoom-drawings"};

// The whole word must be a number: 12.5 passes, 12.5m and an empty word do not. The value may be
// changed even on failure.
bool Coordinate(const std::string& w, double& v) {
  if (w.empty()) return false;
  char* end = nullptr;
  v = std::strtod(w.c_str(), &end);
  return end && *end == '\0';
}

std::string F(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

}  // namespace

bool IsEditVerb(const std::string& verb) { return IsVerbOf(verb, kVerbs); }

bool DoEditVerb(const std::string& verb, const std::vector<std::string>& args, Host& host, std::string& why,
                std::ostream& out) {
  auto fail = [&](const std::string& w) {
    why = w;
    return false;
  };
  auto* sys = dynamic_cast<TrelkSvySysData*>(host.GetPartSysData());
  if (!sys) return fail(verb + ": the binder has no survey data");
  // Null is not refused yet, because part-objects works without an open part document.
  auto* part = dynamic_cast<CVSvyPartDocument*>(host.App().GetCurPartDocument());
  if (verb == "part-objects") {
    unsigned long no = 0;
    if (args.size() != 1 || !ParseCommandNumber(args[0], no)) return fail("part-objects PART");
    TSvyPartzuDB* db = sys->GetPartzuDB();
    // A missing store or an unknown part counts as zero objects, not as a failure.
    TPartzuObjectSet* set = db ? db->GetPartzuObjectSet((DWORD)no) : nullptr;
    const int n = set ? set->GetNum() : 0;
    out << "part-objects " << no << " " << n << "\n";
    for (int i = 0; i < n; ++i) {
      RECTX r = RECTX::Empty();
      set->Get(i)->MakeArea(r);
      out << "  " << (int)set->Get(i)->Type() << " " << F(r.x1) << " " << F(r.y1) << " " << F(r.x2) << " " << F(r.y2)
          << "\n";
    }
    return true;
  }
  if (!part) return fail(verb + ": no survey part document is open");
  if (verb == "zoom-drawings") {
    if (!args.empty()) return fail(verb);
    ZoomToDrawings(host.ActiveView(), part);
    return true;
  }
  if (verb == "undo" || verb == "redo") {
    if (!args.empty()) return fail(verb);
    const int step = verb == "undo" ? part->UndoStep() : part->RedoStep();
    host.Pump();
    out << verb << " " << step << "\n";
    return true;
  }
  // point-move
  unsigned long addr = 0;
  double x = 0, y = 0;
  if (args.size() != 3 || !ParseCommandNumber(args[0], addr) || !Coordinate(args[1], x) || !Coordinate(args[2], y))
    return fail("point-move ADDR X Y");
  // the host keeps the steps of the model and both databases from the first edit on (an
  // edit at the first position has nothing to keep)
  if (part->CVDocument::GetStepPos() <= 0 && !part->UndoStart())
    return fail("point-move: the steps cannot be recorded");
  CSvyZaDB za(sys->GetZaDBHandle());
  SvyZaRec rec;
  // The whole record is read before the change, so that writing it back keeps the fields other
  // than X and Y.
  if (!za.GetRec((DWORD)addr, rec) || !rec.IsActive()) return fail("point-move: no such point");
  rec.XY(x, y);
  if (!za.PutRec((DWORD)addr, rec)) return fail("point-move: the point cannot be written");
  // With a name UndoStep records a step; without one, as the undo verb calls it, it goes back. It
  // comes after the write, so the step holds the new coordinates.
  const int step = part->UndoStep(SJIS("座標の移動"));
  sys->ReMakePartzu(1);
  host.Pump();
  out << "point-move " << addr << " step " << step << "\n";
  return true;
}

}  // namespace svyhost
