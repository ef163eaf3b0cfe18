/*
 * Carries out three requests on parts: making a sheet from them, adding them to the search list,
 * and telling whether an extraction is in force. Sheet making only leaves the parts on the
 * document's board and posts messages, so the sheet itself comes after the call has returned. The
 * search list is changed through the part manager bar's list and then shown in its view. The
 * extraction check only reads the survey blocks and the system conditions.
 */
#include "documents/TamrelParts.h"

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVTamrelSubData.h"
#include "documents/SelZumenKindDlg.h"
#include "documents/TamrelBinderProfile.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "framelib/CVPartMngBar.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdProcMng.h"
#include "framelib/VDocBoard_PartAddr.h"
#include "mfc/CWnd.h"
#include "partdb/CPartList.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "win32/Mbcs.h"

namespace {
constexpr UINT kTakeBoard = 0x8024;      // the command window takes the document's board
constexpr UINT kMakeSheetBase = 0x8600;  // + the sheet kind: the host's sheet making
}  // namespace

void Tamrel_PartMakeZumen(const CDWordArray& parts, unsigned short kind) {
  if (kind == 0) {
    // Put in before the dialog gets the address of kind; a cancel returns before the board is
    // touched.
    kind = 152;
    SelZumenKindDlg dlg(&kind);
    if (dlg.DoModal() != IDOK) return;
  }
  CVDocument* doc = TlkGetActiveDocument();
  VCmdProcMng* cmds = doc ? doc->GetCmdProcMng() : nullptr;
  CWnd* cmdWnd = cmds ? cmds->CurrentCmdWnd(TRUE) : nullptr;
  if (!cmdWnd) return;
  // Emptied first, so that the board holds these parts and nothing left from before.
  doc->ClearBoardAll();
  int appended = 0;
  for (INT_PTR i = 0; i < parts.GetSize(); ++i)
    appended += doc->AppendBoard(VDOCBOARD_PARTADDR, new VDocBoard_PartAddr(parts[i])) ? 1 : 0;
  if (!appended) return;
  Tamrel_SetPartMakeZumen(1);
  // The board message is posted ahead of the sheet command, which works on what was taken. Kind
  // 152 (0x98) gives command 0x8698.
  cmdWnd->PostMessage(kTakeBoard, (WPARAM)doc, 0);
  if (CWnd* main = TlkGetMainWnd()) main->PostMessage(WM_COMMAND, (WORD)(kMakeSheetBase + kind), 0);
}

int Tamrel_PartAddSarchList(const CDWordArray& parts) {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  CVPartMngBar* bar = frame ? frame->PPartMngBar() : nullptr;
  CVPartMngView* view = bar ? bar->GetView(3) : nullptr;
  CPartList* list = bar ? bar->GetPartList() : nullptr;
  if (!view || !bar->SetActiveViewType(3) || !list) return 0;
  // A copy of the listed records, against which the new parts are compared so that none is listed
  // twice.
  CDWordArray have;
  const int n = list->EnumDataStat(PARTDB_BLK_SEARCH, 0);
  for (int i = 0; i < n; ++i) have.Add(list->EnumData(PARTDB_BLK_SEARCH, 0, i));
  list->EnumDataEnd(PARTDB_BLK_SEARCH, 0);
  if (have.GetSize()) {
    const int answer =
        AfxMessageBox(SJIS("現在の検索一覧の内容をクリアしますか?"), MB_YESNOCANCEL | MB_ICONEXCLAMATION);
    if (answer == IDCANCEL) return 0;
    // Both must be emptied: entries left in have would keep parts just deleted from being added
    // again. "No" leaves both, and only unlisted parts are appended.
    if (answer == IDYES) {
      list->AllDelFromBlk(PARTDB_BLK_SEARCH, 0);
      have.RemoveAll();
    }
  }
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    bool listed = false;
    for (INT_PTR k = 0; k < have.GetSize() && !listed; ++k) listed = have[k] == parts[i];
    if (!listed) list->AppendToBlk(PARTDB_BLK_SEARCH, 0, parts[i]);
  }
  // From here 0 only means that the last part could not be shown; the parts have already been
  // added.
  if (!parts.GetSize() || parts[parts.GetSize() - 1] == PARTDB_NOREC) return 0;
  const int item = view->FindPartItem(parts[parts.GetSize() - 1]);
  CListCtrl* lc = view->GetListCtrl();
  if (item < 0 || !lc) return 0;
  LVITEM state{};
  // The mask confines the change to the selected state, leaving the item's other states alone.
  state.stateMask = LVIS_SELECTED;
  state.state = LVIS_SELECTED;
  lc->SendMessage(LVM_SETITEMSTATE, (WPARAM)item, (LPARAM)&state);
  lc->SendMessage(LVM_ENSUREVISIBLE, (WPARAM)item, 0);
  return 1;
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
  // One survey block with a display selection of 0 is enough to answer 1.
  for (SvyPzDocJkn_Blk* b = jkn.GetSvyTopBlk().GetChild(); b; b = b->GetNext())
    if (sysJkn->GetDispSelSw(b->GetDataName()) == 0) return 1;
  return 0;
}
