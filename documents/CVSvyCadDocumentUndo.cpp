// Undo and redo of the survey CAD document: the model's steps, each told to the running
// command's window and the flow pane before and after, also when the step fails.
#include "documents/CVSvyCadDocument.h"
#include "documents/SvyDocCmd.h"
#include "documents/TamrelApi.h"
#include "framelib/CV3DViewFrame.h"

void CVSvyCadDocument::UndoProc(int nKind, int nPhase) { SvySendUndoNotify(this, nKind, nPhase); }

namespace {

// one operation of the base between its two notifications
template <class F>
int Bracketed(CVSvyCadDocument* doc, int nKind, F base) {
  doc->UndoProc(nKind, 0);
  const int r = base();
  doc->UndoProc(nKind, 1);
  return r;
}

}  // namespace

int CVSvyCadDocument::UndoStep() {
  return Bracketed(this, 0, [this] { return CVCadDocument::UndoStep(); });
}

int CVSvyCadDocument::UndoAll() {
  return Bracketed(this, 0, [this] { return CVCadDocument::UndoAll(); });
}

// a redo is told as one (1), as the receivers read the notification
int CVSvyCadDocument::RedoStep() {
  return Bracketed(this, 1, [this] { return CVCadDocument::RedoStep(); });
}

int CVSvyCadDocument::RedoAll() {
  return Bracketed(this, 1, [this] { return CVCadDocument::RedoAll(); });
}

int CVSvyCadDocument::GetStepPos() {
  return Bracketed(this, 0, [this] { return CVCadDocument::GetStepPos(); });
}

int CVSvyCadDocument::UndoToPos(int nPos) {
  const int kind = nPos < CVCadDocument::GetStepPos() ? 0 : 1;
  return Bracketed(this, kind, [this, nPos] { return CVCadDocument::UndoToPos(nPos); });
}

int CVSvyCadDocument::UndoStep(LPCTSTR lpszName) {
  const int step = CVCadDocument::UndoStep(lpszName);
  if (CV3DViewFrame* view = TamrelApi_Get3DViewFrame()) view->UpdateModel();
  return step;
}
