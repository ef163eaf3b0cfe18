// Undo and redo of the survey part document: the element model, the binder's coordinate-point
// database and its part database move by the same steps. A move one of them refuses is taken
// back in those that already moved, so the three never part.
#include <functional>

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/SvyDocCmd.h"
#include "documents/TamrelApi.h"
#include "framelib/CV3DViewFrame.h"
#include "mfc/CWnd.h"
#include "win32/Mbcs.h"
#include "zadb/SvyZaDbMng.h"

namespace {

// One database moved from the document's position `from` to `to`, a step at a time (steps
// are numbered by position: the step undone from position n is n, the one redone to n is n).
bool MoveSteps(int from, int to, const std::function<bool(int)>& undo, const std::function<bool(int)>& redo) {
  for (int s = from; s > to; --s)
    if (!undo(s)) return false;
  for (int s = from + 1; s <= to; ++s)
    if (!redo(s)) return false;
  return true;
}

bool MoveZa(void* za, int from, int to) {
  return MoveSteps(
      from, to, [za](int s) { return SvyZaDB_DoUndoStep(za, s) == 0; },
      [za](int s) { return SvyZaDB_DoRedoStep(za, s) == 0; });
}

bool MovePart(TrelkSysData* sys, int from, int to) {
  return MoveSteps(
      from, to, [sys](int s) { return sys->DoPartUndoStep(s) != FALSE; },
      [sys](int s) { return sys->DoPartRedoStep(s) != FALSE; });
}

void TellUndoBroken() {
  AfxMessageBox(SJIS("元に戻す情報を記録できませんでした。\nこれまでの操作は元に戻せない場合があります。"),
                MB_ICONEXCLAMATION);
}

}  // namespace

void CVSvyPartDocument::UndoProc(int nKind, int nPhase) { SvySendUndoNotify(this, nKind, nPhase); }

// The base operation gives the step (or the new position) and moves the model; the
// databases follow it. On a refusal those that moved are taken back and the result is -1.
static int StepTogether(CVSvyPartDocument* doc, int nKind, const std::function<int()>& base,
                        const std::function<bool(void*, int, int, int)>& za,
                        const std::function<bool(TrelkSysData*, int, int, int)>& part) {
  doc->UndoProc(nKind, 0);
  int result = -1;
  void* hZa = doc->GetZaDBHandle();
  TrelkSysData* sys = doc->GetPartSysData();
  if (hZa && sys) {
    const int before = doc->CVDocument::GetStepPos();
    const int step = base();
    if (step >= 0) {
      const int after = doc->CVDocument::GetStepPos();
      bool broken = false;
      if (za(hZa, step, before, after)) {
        if (part(sys, step, before, after)) result = step;
        else broken = !MoveZa(hZa, after, before);
      }
      if (result < 0 && doc->CVDocument::UndoToPos(before) != before) broken = true;
      sys->ReMakePartzu(1);
      if (broken) TellUndoBroken();
    }
  }
  doc->UndoProc(nKind, 1);
  return result;
}

int CVSvyPartDocument::UndoStep() {
  return StepTogether(
      this, 0, [this] { return CVDocument::UndoStep(); },
      [](void* za, int step, int, int) { return SvyZaDB_DoUndoStep(za, step) == 0; },
      [](TrelkSysData* sys, int step, int, int) { return sys->DoPartUndoStep(step) != FALSE; });
}

int CVSvyPartDocument::RedoStep() {
  return StepTogether(
      this, 1, [this] { return CVDocument::RedoStep(); },
      [](void* za, int step, int, int) { return SvyZaDB_DoRedoStep(za, step) == 0; },
      [](TrelkSysData* sys, int step, int, int) { return sys->DoPartRedoStep(step) != FALSE; });
}

int CVSvyPartDocument::UndoAll() {
  return StepTogether(
      this, 0, [this] { return CVDocument::UndoAll(); },
      [](void* za, int, int, int) { return SvyZaDB_DoUndoAll(za) == 0; },
      [](TrelkSysData* sys, int, int, int) { return sys->DoPartUndoAll() != FALSE; });
}

int CVSvyPartDocument::RedoAll() {
  return StepTogether(
      this, 1, [this] { return CVDocument::RedoAll(); },
      [](void* za, int, int, int) { return SvyZaDB_DoRedoAll(za) == 0; },
      [](TrelkSysData* sys, int, int, int) { return sys->DoPartRedoAll() != FALSE; });
}

// A position either side of the current one: the databases follow step by step.
int CVSvyPartDocument::UndoToPos(int nPos) {
  return StepTogether(
      this, nPos < CVDocument::GetStepPos() ? 0 : 1, [this, nPos] { return CVDocument::UndoToPos(nPos); },
      [](void* za, int, int before, int after) { return MoveZa(za, before, after); },
      [](TrelkSysData* sys, int, int before, int after) { return MovePart(sys, before, after); });
}

int CVSvyPartDocument::UndoStep(LPCTSTR lpszName) {
  const int step = CVDocument::UndoStep(lpszName);
  if (step >= 0) {
    void* za = GetZaDBHandle();
    TrelkSysData* sys = GetPartSysData();
    if (za && sys) {
      bool ok = SvyZaDB_UndoStep(za, step) == 0;
      if (ok) {
        if (TrelkSvySysData* data = TrelkSvySysData::FromDocument(this)) data->ClearZaNeedUndo();
        ok = sys->PartUndoStep(step) != FALSE;
      }
      if (!ok) TellUndoBroken();
    }
  }
  if (CV3DViewFrame* view = TamrelApi_Get3DViewFrame()) view->UpdateModel();
  return step;
}

int CVSvyPartDocument::UndoStart() {
  void* za = GetZaDBHandle();
  TrelkSysData* sys = GetPartSysData();
  if (!za || !sys) return 0;
  const bool ok = CVDocument::UndoStart() != 0;
  return ok && sys->PartUndoStart() && SvyZaDB_UndoStart(za) == 0 ? 1 : 0;
}

int CVSvyPartDocument::UndoStop() {
  void* za = GetZaDBHandle();
  TrelkSysData* sys = GetPartSysData();
  if (!za || !sys) return 0;
  const bool ok = CVDocument::UndoStop() != 0;
  return ok && sys->PartUndoStop() && SvyZaDB_UndoStop(za) == 0 ? 1 : 0;
}
