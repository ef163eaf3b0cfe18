// What the two survey documents do alike around their commands: the commands left alone
// while the road bar works, the kind-table commands, the undo notifications and the output
// of calculation sheets.
#pragma once
#include <functional>
#include <memory>

#include "win32/WinTypes.h"

class CVDocument;
class CVDocView;
class DEMDIVISION;
class DEMPAGE;

// Commands of the document range that the survey documents handle themselves.
#define ID_SVY_KINDTABLE_ZA 33216
#define ID_SVY_KINDTABLE_KUI 33217
#define ID_SVY_MAP_DIV 33843
#define ID_SVY_MAP_GRP 33844
#define ID_SVY_MAP_GSI 33845
#define ID_SVY_AREALOCK 33805
// The survey-file conversions: imports 33893-33952, exports 33953-33992.
#define ID_SVY_IMPORT_FIRST 33893
#define ID_SVY_IMPORT_LAST 33952
#define ID_SVY_EXPORT_LAST 33992
// Sent around every undo and redo step: wParam 0 undo, 1 redo; lParam 0 before, 1 after.
#define WM_SVY_UNDONOTIFY 0x8026

// the survey frame's road bar exists and works on a road
BOOL SvyIsRoadBarActive();
// 33028, 33053, 33054: commands that would disturb the road bar's work
BOOL SvyIsRoadBarInertCmd(UINT nID);
// A document command of a survey document: the field-data commands, the commands left alone
// while the road bar is active, else the base's handling and, for the kind-table commands,
// the kind-name maps rebuilt and the active document's views refreshed.
int SvyDocCmd(UINT nID, const std::function<int(UINT)>& base);
// The survey-file conversion of a command id (1 when it was one).
BOOL SvyFileConvertCmd(UINT nID);
// One of the three background-map switches of the document turned over (FALSE for another id).
BOOL SvyToggleMapSw(CVDocument* pDoc, UINT nID);
// The state of a background-map switch (-1 for another id).
int SvyMapSw(CVDocument* pDoc, UINT nID);

// Tells the running command's window of the document and the survey frame's flow pane of an
// undo or redo step.
void SvySendUndoNotify(CVDocument* pDoc, int nKind, int nPhase);

// The output of the calculation sheets of the parts chosen for calculation, run from a
// survey document (the form choices and switches are the current survey part document's);
// `base` is the document's base run. Nothing without a current survey part document.
int SvyPartCalcRun(CVDocument* pDoc, int nMode, const std::function<int(int)>& base);

// What a change of the paper scale works on: the page of the active view's page order and
// its current division.
struct SvyPaperScaleTarget {
  CVDocView* view = nullptr;
  WORD order = 0;
  std::unique_ptr<DEMPAGE> page;
  std::unique_ptr<DEMDIVISION> div;
  ~SvyPaperScaleTarget();
};
// All commands of the document ended, the target taken; false without a model, an active
// view, the page or its current division.
bool SvyBeginPaperScale(CVDocument* pDoc, SvyPaperScaleTarget& t);
// The division may change its scale: it has no parent division and is neither deleted nor
// hidden.
bool SvyIsScalableDivision(DEMDIVISION& div);
// The change done: the undo step "用紙縮尺の変更", the document modified, the active view on
// the page and the active document's views refreshed.
void SvyEndPaperScale(CVDocument* pDoc, const SvyPaperScaleTarget& t);
