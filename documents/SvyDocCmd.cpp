/*
 * Carries the command work shared by the survey documents, which pass their own base handling in
 * as a callable. SvyDocCmd and SvyPartCalcRun wrap that callable with steps before and after it,
 * and either may return without calling it. The paper-scale functions form a bracket:
 * SvyBeginPaperScale fills a target, the caller changes the divisions, and SvyEndPaperScale
 * records and shows the result. The other functions are single steps that keep no state here.
 */
#include "documents/SvyDocCmd.h"

#include <vector>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/TamrelMapSw.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/QRXCooperate.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/CVPartPrgLoader.h"
#include "framelib/CVSvyFlowBar.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/SvyFormOutput.h"
#include "framelib/Tlk.h"
#include "framelib/TrelkSysData.h"
#include "framelib/VCmdProcMng.h"
#include "partdb/PartDbMng.h"
#include "partdrawing/PzZaKindStrMap.h"
#include "suite/SvyCmdJkn.h"
#include "suite/SvyFileConvert.h"

BOOL SvyIsRoadBarActive() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  return frame && frame->PRoadBar() && frame->PRoadBar()->IsActive();
}

BOOL SvyIsRoadBarInertCmd(UINT nID) { return nID == 33028 || nID == 33053 || nID == 33054; }

int SvyDocCmd(UINT nID, const std::function<int(UINT)>& base) {
  // Field-data commands are asked first, so the road bar does not hold them back.
  if (QRXDocCmd(nID)) return 1;
  if (SvyIsRoadBarInertCmd(nID) && SvyIsRoadBarActive()) return 0;
  // The base runs before the maps are rebuilt, so the maps and the redrawn views take in whatever
  // it changed.
  const int r = base(nID);
  if (nID == ID_SVY_KINDTABLE_ZA || nID == ID_SVY_KINDTABLE_KUI) {
    InitZaKindStrMaps();
    UpdateActiveDocViews();
  }
  return r;
}

BOOL SvyFileConvertCmd(UINT nID) {
  if (nID < ID_SVY_IMPORT_FIRST || nID > ID_SVY_EXPORT_LAST) return FALSE;
  // The range test above leaves one unbroken range, so a single comparison splits it: 33952 is
  // still an import, 33953 the first export.
  if (nID <= ID_SVY_IMPORT_LAST) SvyFileConvertImport(nID);
  else SvyFileConvertExport(nID);
  return TRUE;
}

BOOL SvyToggleMapSw(CVDocument* pDoc, UINT nID) {
  switch (nID) {
    case ID_SVY_MAP_DIV: Tamrel_SetDrawDivMapSw(pDoc, Tamrel_GetDrawDivMapSw(pDoc) ? 0 : 1); return TRUE;
    case ID_SVY_MAP_GRP: Tamrel_SetDrawGrpMapSw(pDoc, Tamrel_GetDrawGrpMapSw(pDoc) ? 0 : 1); return TRUE;
    case ID_SVY_MAP_GSI: Tamrel_SetDrawGsiMapSw(pDoc, Tamrel_GetDrawGsiMapSw(pDoc) ? 0 : 1); return TRUE;
    default: return FALSE;
  }
}

int SvyMapSw(CVDocument* pDoc, UINT nID) {
  switch (nID) {
    case ID_SVY_MAP_DIV: return Tamrel_GetDrawDivMapSw(pDoc) ? 1 : 0;
    case ID_SVY_MAP_GRP: return Tamrel_GetDrawGrpMapSw(pDoc) ? 1 : 0;
    case ID_SVY_MAP_GSI: return Tamrel_GetDrawGsiMapSw(pDoc) ? 1 : 0;
    default: return -1;
  }
}

void SvySendUndoNotify(CVDocument* pDoc, int nKind, int nPhase) {
  // SendMessage returns only after the window has handled the message, so a "before" notice is
  // finished when the caller goes on to the undo or redo step.
  if (VCmdProcMng* mng = pDoc ? pDoc->GetCmdProcMng() : nullptr)
    if (CWnd* w = mng->CurrentCmdWnd(TRUE)) w->SendMessage(WM_SVY_UNDONOTIFY, (WPARAM)nKind, (LPARAM)nPhase);
  if (CVSvyFrameWnd* frame = SvyGetMainFrame())
    if (CVSvyFlowBar* flow = frame->PSvyFlowBar(); flow && flow->GetSafeHwnd())
      flow->SendMessage(WM_SVY_UNDONOTIFY, (WPARAM)nKind, (LPARAM)nPhase);
}

namespace {

// the forms of program 150, the survey calculation sheets, in the order they are offered
constexpr WORD kForms150[] = {150, 151, 155, 156, 157, 101, 102, 103, 104, 105};

// Registers the forms of the parts chosen for calculation; the first form registered, 0
// when none was.
WORD RegisterCalcForms(CVSvyPartDocument* part, TrelkSysData* sys, void* hPart) {
  WORD first = 0;
  const auto add = [&first](WORD prg) {
    ProgNumAdd(prg);
    if (!first) first = prg;
  };
  FormMlt mlt;
  mlt.MltIniMain();
  // The walk starts from all ones, and GetNextCalcPart moves rec on to the next chosen part until
  // none is left.
  ULONG rec = 0xFFFFFFFF;
  while (sys->GetNextCalcPart(rec)) {
    const WORD prg = sys->ToPrgNo(rec);
    WORD dbNo = 0;
    // A part goes on only with a program number and a 0 from both PartDB calls; the others are
    // skipped without ending the walk.
    if (!prg || PartDB_IsActive(hPart, rec) != 0 || PartDB_GetDBNoFromRecNo(hPart, rec, dbNo) != 0) continue;
    PartData data;
    if (PartDB_Get(hPart, dbNo, rec, data, 0) != 0) continue;
    CVPartPrgLoader loader;
    if (!loader.Load(part, dbNo) || !loader.PartPrgPtr()) continue;
    if (prg == 150) {
      for (WORD f : kForms150) add(f);
      continue;
    }
    // A program listed as a key in FormMlt stands for several forms, and each of them is
    // registered; one that is not listed is registered under its own number.
    const int pos = mlt.GetKeyPos(prg);
    if (pos < 0) {
      add(prg);
      continue;
    }
    for (int i = 0; i < mlt.GetKeyCnt(pos); ++i) add(mlt.GetKeyPrg(pos, i));
  }
  sys->SetCalcPartPos(0);
  return first;
}

}  // namespace

// Mode 3 lets the user select among the forms of the chosen parts first, mode 2 runs at once with
// the output switch off, and any other mode clears the earlier registrations and runs. The result
// is the base's, or 0 when the base was not called.
int SvyPartCalcRun(CVDocument* pDoc, int nMode, const std::function<int(int)>& base) {
  CVApp* app = pDoc ? pDoc->GetApp() : nullptr;
  CVDocument* cur = app ? app->GetCurPartDocument() : nullptr;
  if (!cur || !cur->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument))) return 0;
  auto* part = static_cast<CVSvyPartDocument*>(cur);
  CmdMsgBox* box = part->GetCmdMsgBox();
  int run = 0;
  int result = 0;
  std::unique_ptr<SvyFormG> form;
  if (nMode == 3) {
    pDoc->m_nPartCalcRun = 0;
    TrelkSysData* sys = pDoc->GetPartSysData();
    void* hPart = sys ? sys->GetPartDBHandle() : nullptr;
    CVDocView* view = TlkGetActiveView(app);
    if (!sys || !hPart || !view) return 0;
    form = std::make_unique<SvyFormG>(0x1100000, 1);
    form->SysFormGlobalStart();
    part->FormSelectMark() = 1;
    // With no form registered the dialog is not shown and run stays 0, so the base is skipped
    // while the closing steps below still take place.
    if (const WORD first = RegisterCalcForms(part, sys, hPart)) {
      run = FormSelectDlgG(first, &part->GetPrintJyoken(), 1) ? 1 : 0;
      part->FormSelectMark() = 0;
    }
    box->m_nOutSw = 0;
  } else if (nMode == 2) {
    run = 1;
    box->m_nOutSw = 0;
  } else {
    run = 1;
    BaseCsfClr();
    ProgNumClr();
  }
  int cond[4] = {0, 0, 0, 0};
  // Read after the selection dialog, so the conditions put back at the end of mode 3 are the ones
  // in force when the base starts, whatever the base does to them.
  OutPutJyokenGet3(cond[0], cond[1], cond[2], cond[3]);
  if (run) result = base(nMode);
  // Modes 2 and 3 turned the switch off for the run; it is set to 1 here in every mode that gets
  // this far.
  box->m_nOutSw = 1;
  if (form) {
    form->SysFormGlobalEnd();
    form.reset();
    part->FormSelectMark() = 1;
    if (run) OutPutJyokenPut3(cond[0], cond[1], cond[2], cond[3], 0);
  }
  return result;
}

// Defined here because the header only declares DEMPAGE and DEMDIVISION, and unique_ptr needs the
// complete types to delete them.
SvyPaperScaleTarget::~SvyPaperScaleTarget() = default;

// On false the target may be partly filled, so only a target from a successful call may go to
// SvyEndPaperScale, which uses the view without a test. The commands are ended even when false is
// returned.
bool SvyBeginPaperScale(CVDocument* pDoc, SvyPaperScaleTarget& t) {
  pDoc->AllCmdEnd();
  DEM* dem = pDoc->GetDem();
  t.view = TlkGetActiveView(pDoc->GetApp());
  if (!dem || !t.view) return false;
  t.order = t.view->GetPageOrder();
  t.page.reset(dem->CreatePageObjFromOrder(t.order));
  if (!t.page || t.page->IsError()) return false;
  const ULONG no = t.page->GetCurrentDivisionNo();
  if (no == DEM_NONE) return false;
  t.div = std::make_unique<DEMDIVISION>(dem, no);
  return !t.div->IsError();
}

bool SvyIsScalableDivision(DEMDIVISION& div) { return div.GetParentWord() == 0 && !div.IsDelete() && !div.IsHide(); }

void SvyEndPaperScale(CVDocument* pDoc, const SvyPaperScaleTarget& t) {
  pDoc->UndoStep(SJIS("用紙縮尺の変更"));
  pDoc->SetModifiedFlag(TRUE);
  t.view->ChangePage(t.order);
  UpdateActiveDocViews();
}
