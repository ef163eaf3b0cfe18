#include "documents/TamrelParts.h"

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVTamrelSubData.h"
#include "documents/SelZumenKindDlg.h"
#include "documents/TamrelBinderProfile.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdProcMng.h"
#include "framelib/VDocBoard_PartAddr.h"
#include "mfc/CWnd.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzSysJkn.h"

namespace {
constexpr UINT kTakeBoard = 0x8024;      // the command window takes the document's board
constexpr UINT kMakeSheetBase = 0x8600;  // + the sheet kind: the host's sheet making
}  // namespace

void Tamrel_PartMakeZumen(const CDWordArray& parts, unsigned short kind) {
  if (kind == 0) {
    kind = 152;
    SelZumenKindDlg dlg(&kind);
    if (dlg.DoModal() != IDOK) return;
  }
  CVDocument* doc = TlkGetActiveDocument();
  VCmdProcMng* cmds = doc ? doc->GetCmdProcMng() : nullptr;
  CWnd* cmdWnd = cmds ? cmds->CurrentCmdWnd(TRUE) : nullptr;
  if (!cmdWnd) return;
  doc->ClearBoardAll();
  int appended = 0;
  for (INT_PTR i = 0; i < parts.GetSize(); ++i)
    appended += doc->AppendBoard(VDOCBOARD_PARTADDR, new VDocBoard_PartAddr(parts[i])) ? 1 : 0;
  if (!appended) return;
  Tamrel_SetPartMakeZumen(1);
  cmdWnd->PostMessage(kTakeBoard, (WPARAM)doc, 0);
  if (CWnd* main = TlkGetMainWnd()) main->PostMessage(WM_COMMAND, (WORD)(kMakeSheetBase + kind), 0);
}

int Tamrel_IsPartExtract() {
  CVApp* app = TlkGetApp();
  TrelkSysData* sys = app ? app->GetPartSysData(app->GetPartSysNo()) : nullptr;
  CVDocument* doc = TlkGetActiveDocument();
  CVDocSubData* sub = doc ? doc->GetSubData() : nullptr;
  if (!sys || !sys->IsKindOf(RUNTIME_CLASS(TrelkSvySysData)) || !sub || !sub->IsKindOf(RUNTIME_CLASS(CVTamrelSubData)))
    return 0;
  SvyPzDocJkn& jkn = static_cast<CVTamrelSubData*>(sub)->PzDocJkn();
  SvyPzSysJkn* sysJkn = jkn.GetSysJkn();
  if (!sysJkn) return 0;
  for (SvyPzDocJkn_Blk* b = jkn.GetSvyTopBlk().GetChild(); b; b = b->GetNext())
    if (sysJkn->GetDispSelSw(b->GetDataName()) == 0) return 1;
  return 0;
}
