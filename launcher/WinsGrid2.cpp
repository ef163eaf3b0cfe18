/*
 * Shows a command group's parts, one per row, and runs the context menu's commands on the selected
 * rows. The part numbers come from m_pGroup, while texts and switches are read from the current
 * part system's list on request. SelectedDataRows turns a selection into grid rows; row r stands
 * for item r - 1, and part number -1 means no part. Editing, calculation and output are not done
 * here: the parts are put into the system data's calc list and a message is posted to the main
 * window. The other commands act on the parts directly, and sorting reorders the group's own
 * array.
 */
#include "launcher/WinsGrid2.h"

#include <algorithm>
#include <ctime>
#include <numeric>
#include <unordered_map>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "documents/TamrelExtract.h"
#include "documents/TamrelParts.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/UpdateSvy3DView.h"
#include "framelib/CTabbedPane.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocument.h"
#include "framelib/CVPartDocument.h"
#include "framelib/CVPartPane.h"
#include "framelib/Tlk.h"
#include "framelib/TrelkSysData.h"
#include "launcher/CVSvyWinsDlg.h"
#include "launcher/CWinsCmdGroup.h"
#include "mfc/CMenu.h"
#include "mfc/CWaitCursor.h"
#include "partdb/CPartList.h"
#include "partdb/PartRecHeader.h"
#include "suite/VUtility.h"
#include "win32/Mbcs.h"
#include "win32/WinUser.h"

IMPLEMENT_DYNAMIC(WinsGrid2, WinsGridBase)

BEGIN_MESSAGE_MAP(WinsGrid2, WinsGridBase)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// The update time as local time; empty when the time cannot be formatted.
CString FormatPartTime(long lTime, bool bForSort) {
  // The sort form runs from year to second with leading zeros, so comparing texts also compares
  // times: "2024/03/09 ..." comes before "2024/11/02 ...". The display form is the locale's date
  // without a time.
  time_t t = (time_t)lTime;
  struct tm tmLocal {};
  if (!localtime_r(&t, &tmLocal)) return CString();
  char buf[128];
  size_t n = strftime(buf, sizeof buf, bForSort ? "%Y/%m/%d %H:%M:%S" : "%x", &tmLocal);
  // A result of 0 means the text did not fit, and the buffer's content is then undefined.
  return n ? CString(buf) : CString();
}

}  // namespace

WinsGrid2::WinsGrid2() : WinsGridBase(WinsFit::Parts, 100, BGVSM_MULTI | BGVSM_FULLROW, TRUE) {}

TrelkSysData* WinsGrid2::PartSysData() {
  CVApp* app = TlkGetApp();
  return app ? app->GetPartSysData(app->GetPartSysNo()) : nullptr;
}

void WinsGrid2::SetCmdGroup(CWinsCmdGroup* pGroup) {
  // Forgetting the last shown part lets a selection in the new group be drawn even if it is the
  // same part as before.
  m_nShownPart = -1;
  WinsGridBase::SetCmdGroup(pGroup);
}

void WinsGrid2::GetPartCellText(int nColumnNo, DWORD dwPart, CString& strText, BOOL bForSort) {
  TrelkSysData* data = PartSysData();
  PartCellText(data ? data->GetPartList() : nullptr, nColumnNo, dwPart, strText, bForSort, nullptr);
}

// Leaves strText untouched when there is no list, no part, no readable header or no such column,
// so callers pass in an empty string. The cache is keyed by time alone, not by format, so one map
// must serve only one value of bForSort.
void WinsGrid2::PartCellText(CPartList* list, int nColumnNo, DWORD dwPart, CString& strText, BOOL bForSort,
                             std::unordered_map<long, CString>* pDates) {
  if (!list || dwPart == (DWORD)-1) return;
  PartRecHeader head;
  switch (nColumnNo) {
    case 1:
      if (list->GetPartHeader(dwPart, head)) strText.Format("%u", (unsigned)head.GetNo());
      break;
    case 2:
      if (list->GetPartHeader(dwPart, head)) strText = head.GetReportName();
      break;
    case 3: strText = list->GetPrgName(list->GetDBNoFromRecNo(dwPart)); break;
    case 4:
      if (list->GetPartHeader(dwPart, head)) {
        const long t = head.GetUpdateTime();
        if (!pDates) {
          strText = FormatPartTime(t, bForSort != FALSE);
          break;
        }
        // parts saved together share their second: each time is formatted once per sort
        auto found = pDates->find(t);
        if (found == pDates->end()) found = pDates->emplace(t, FormatPartTime(t, bForSort != FALSE)).first;
        strText = found->second;
      }
      break;
    default: break;
  }
}

void WinsGrid2::GetItemCellText(int nColumnNo, int nItem, NMBGVITEM* pItem) {
  if (!m_pGroup) return;
  // Rows past the last part get -1, which leaves their text empty and their colour at the default.
  const DWORD part = nItem < m_pGroup->GetPartCount() ? m_pGroup->GetPartNo(nItem) : (DWORD)-1;
  if ((pItem->mask & BGVIF_TEXT) && nColumnNo != 0) GetPartCellText(nColumnNo, part, pItem->strText, FALSE);
  // A selected cell keeps the colour it came with. Otherwise a part is red as soon as one of its
  // edit, calculation and print switches is off.
  if ((pItem->mask & BGVIF_COLOR) && !(pItem->state & BGVIS_SELECTED)) {
    pItem->color = 0xFF000000;
    TrelkSysData* data = PartSysData();
    CPartList* list = data ? data->GetPartList() : nullptr;
    if (list && part != (DWORD)-1 && (!list->GetEditSw(part) || !list->GetCalcSw(part) || !list->GetPrintSw(part)))
      pItem->color = RGB(255, 0, 0);
  }
}

// Returns grid rows, headings excluded, so callers subtract 1 to get an item.
std::vector<int> WinsGrid2::SelectedDataRows() {
  std::vector<int> rows;
  const int last = GetFixedRowCount() - 1 + GetDataRowCount();
  for (int i = 0; i < GetSelectedRangeCount(TRUE); ++i) {
    CBgvRange r = GetSelectedRange(i, TRUE);
    if (!r.IsValid() || r.minRow > last) continue;
    // Ranges are clipped to the data rows. With one fixed row and 100 data rows, last is 100: a
    // range of rows 0 to 5 gives 1 to 5, and one of 98 to 120 gives 98 to 100.
    for (int row = std::max(r.minRow, GetFixedRowCount()); row <= std::min(r.maxRow, last); ++row) rows.push_back(row);
  }
  return rows;
}

// Replaces the calc list by the selected parts and returns how many it holds. The caller must have
// checked m_pGroup and pData, as neither is tested here.
int WinsGrid2::FillCalcParts(TrelkSysData* pData) {
  pData->ClearCalcPartList();
  for (int row : SelectedDataRows()) {
    DWORD part = m_pGroup->GetPartNo(row - 1);
    if (part != (DWORD)-1) pData->AppendCalcPart(part);
  }
  return pData->GetCalcPartNum();
}

// Appends to parts without emptying it first, and adds nothing when the group, system data or
// active document is absent. As a side effect the calc list is cleared, so a list filled for a
// part process does not survive this call.
void WinsGrid2::GetSelectedParts(CDWordArray& parts) {
  TrelkSysData* data = PartSysData();
  if (!m_pGroup || !data || !TlkGetActiveDocument()) return;
  data->ClearCalcPartList();
  for (int row : SelectedDataRows()) {
    DWORD part = m_pGroup->GetPartNo(row - 1);
    if (part != (DWORD)-1) parts.Add(part);
  }
}

// The message carries just the part system's number and the process code; the parts themselves
// travel in the calc list. It is posted, not sent, so the work starts after the current handler
// has returned, and the list must be complete before this call.
void WinsGrid2::PostPartProcess(int nProcess) {
  CVDocument* doc = TlkGetActiveDocument();
  CWnd* pMain = TlkGetMainWnd(nullptr);
  if (!doc || !pMain || !pMain->GetSafeHwnd()) return;
  ::PostMessage(pMain->GetSafeHwnd(), WM_TRELK_PARTPROCESS, (WPARAM)doc->GetPartSysNo(), (LPARAM)nProcess);
}

void WinsGrid2::RunPartProcess(int nProcess) {
  TrelkSysData* data = PartSysData();
  if (!TlkGetActiveDocument() || !m_pGroup || !data) return;
  if (FillCalcParts(data) == 0) return;
  // The position is set back to the first part before posting, since an earlier run may have left
  // it elsewhere.
  data->SetCalcPartPos(0);
  PostPartProcess(nProcess);
}

void WinsGrid2::OnCellClick(const NMBGVCELL* pCell) {
  // The corner cell, where the heading row and column 0 meet, selects the whole grid.
  if (pCell->row == 0 && pCell->col == 0) SelectAllCells();
}

void WinsGrid2::OnCellDblClick(const NMBGVCELL* pCell) {
  if (!TlkGetActiveDocument() || pCell->row < GetFixedRowCount() || pCell->row >= GetRowCount() || !m_pGroup) return;
  const int item = pCell->row - 1;
  if (item >= m_pGroup->GetPartCount()) return;
  const DWORD part = m_pGroup->GetPartNo(item);
  TrelkSysData* data = PartSysData();
  if (part == (DWORD)-1 || !data) return;
  // Only the clicked part is queued, whatever else is selected. Process 1 is also what the menu's
  // edit command runs.
  data->ClearCalcPartList();
  data->AppendCalcPart(part);
  data->SetCalcPartPos(0);
  PostPartProcess(1);
}

void WinsGrid2::RedrawPart(DWORD dwPart) {
  if (!m_pGroup) return;
  for (int i = 0; i < m_pGroup->GetPartCount(); ++i) {
    // The search goes on after a match, so if the group holds the part twice, both rows are
    // handled and the focus ends on the later one.
    if (m_pGroup->GetPartNo(i) != dwPart) continue;
    CBgvCell cell(i + 1, GetFixedColumnCount());
    SetFocusCell(cell);
    EnsureVisible(cell);
    CBgvRange row(i + 1, GetFixedColumnCount(), i + 1, GetColumnCount() - 1);
    SetSelectingRange(row);
    RedrawRange(row);
  }
}

void WinsGrid2::SortByColumn(int nColumnNo, BOOL bAscending) {
  if (!m_pGroup) return;
  const int n = m_pGroup->GetPartCount();
  if (n >= 2) {
    CWaitCursor wait;
    DWORD* parts = m_pGroup->GetPartNoData();
    // Each part's text is made once; a stable sort keeps equal texts in their order.
    TrelkSysData* data = PartSysData();
    CPartList* list = data ? data->GetPartList() : nullptr;
    std::unordered_map<long, CString> dates;
    std::vector<CString> texts(n);
    // Reading the texts before sorting spares a part list lookup in each comparison. Without a
    // part list all texts are empty, and the order stays as it was.
    for (int i = 0; i < n; ++i) PartCellText(list, nColumnNo, parts[i], texts[i], TRUE, &dates);
    std::vector<int> idx(n);
    std::iota(idx.begin(), idx.end(), 0);
    // Positions are sorted instead of the texts, so that text and part number stay paired. Parts
    // 30, 10, 20 with texts c, a, b give idx 1, 2, 0 and the new order 10, 20, 30. Descending
    // order tests c > 0, not the negation of c < 0, because the comparison must be false for equal
    // texts.
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
      const int c = V_CompareString(texts[a], texts[b]);
      return bAscending ? c < 0 : c > 0;
    });
    std::vector<DWORD> sorted(n);
    for (int i = 0; i < n; ++i) sorted[i] = parts[idx[i]];
    std::copy(sorted.begin(), sorted.end(), parts);
  }
  // The grid wants the column's position, while the group keeps its number. Both are recorded even
  // when there were too few parts to sort.
  SetSortColumn(GetColumnPos(nColumnNo));
  SetSortAscending(bAscending);
  m_pGroup->m_nSortCol = nColumnNo;
  m_pGroup->m_dwSortAsc = bAscending ? 1 : 0;
}

void WinsGrid2::DeleteParts() {
  if (CVDocument* active = TlkGetActiveDocument()) active->AllCmdEnd();
  CVApp* app = TlkGetApp();
  auto* partDoc = app ? dynamic_cast<CVPartDocument*>(app->GetCurPartDocument()) : nullptr;
  TrelkSysData* data = PartSysData();
  CPartList* list = data ? data->GetPartList() : nullptr;
  if (!partDoc || !list) return;
  CDWordArray parts;
  GetSelectedParts(parts);
  if (parts.GetSize() == 0) return;
  CString ask;
  ask.Format(SJIS("%d個のパートを削除します\nよろしいですか？"), (int)parts.GetSize());
  if (MessageBox(ask, nullptr, MB_OKCANCEL | MB_ICONQUESTION) != IDOK) return;
  int removed = 0, notPermitted = 0, referred = 0;
  for (INT_PTR i = 0; i < parts.GetSize(); ++i) {
    const DWORD part = parts[i];
    PartRecHeader head;
    // Each header is read when its part's turn comes, so the checks see the state after the
    // earlier removals.
    if (part == (DWORD)-1 || !list->GetPartHeader(part, head)) continue;
    if (!head.GetEditSw()) ++notPermitted;
    else if (head.GetRefCnt() != 0) ++referred;
    else if (list->Remove(part)) ++removed;
  }
  // All removals share one undo step, and none is made when nothing was removed. With five parts
  // selected, one locked and two referred to, two are removed and the message reports three.
  if (removed > 0) {
    partDoc->SetModifiedFlag(TRUE);
    partDoc->UndoStep(SJIS("パートの削除"));
  }
  if (notPermitted + referred > 0) {
    CString msg;
    msg.Format(SJIS("%d個のパートを削除することが出来ませんでした。\n"), notPermitted + referred);
    CString line;
    if (notPermitted > 0) {
      line.Format(SJIS("\n・編集が許可されていません。(%d個)"), notPermitted);
      msg += line;
    }
    if (referred > 0) {
      line.Format(SJIS("\n・他のパートから参照されています。(%d個)"), referred);
      msg += line;
    }
    MessageBox(msg, nullptr, MB_OK | MB_ICONSTOP);
  }
}

void WinsGrid2::ShowSelectedParts() {
  auto* dlg = dynamic_cast<CVSvyWinsDlg*>(GetParent());
  if (!GetSafeHwnd() || !IsWindowVisible() || !dlg || !dlg->GetSafeHwnd() || !m_pGroup) return;
  // Drawing is worthwhile only if the preview is open or one of the two highlight and centring
  // switches is on.
  if (!dlg->IsPartPreviewVisible() && !dlg->m_bPartShowSelect && !dlg->m_bPartShowCenter) return;
  CDWordArray parts;
  for (int row : SelectedDataRows()) {
    DWORD part = m_pGroup->GetPartNo(row - 1);
    if (part != (DWORD)-1) parts.Add(part);
  }
  if (parts.GetSize() == 0) return;
  // Reselecting the single part drawn last is skipped. Several parts are remembered as -1, so a
  // multiple selection is drawn again each time, and so is the single part chosen after it.
  if (parts.GetSize() == 1 && m_nShownPart == (int)parts[0]) return;
  m_nShownPart = parts.GetSize() == 1 ? (int)parts[0] : -1;
  dlg->DrawPartPreview(parts);
}

void WinsGrid2::ExtractParts(UINT nID) {
  TrelkSysData* data = PartSysData();
  CVDocument* doc = TlkGetActiveDocument();
  // Showing everything again needs no selection, so this branch asks only for a document. Past the
  // branches doc is not null, but data may be; the cast then gives null and the marks are left
  // alone.
  if (nID == ID_WINSPART_EXTRACTOFF) {
    if (!doc) return;
    Tamrel_PartExtractOff();
  } else {
    CDWordArray parts;
    GetSelectedParts(parts);
    if (parts.GetSize() == 0 || !data || !doc) return;
    // whatever the user answers, the marks go and the drawings are redone
    if (nID == ID_WINSPART_EXTRACTON) Tamrel_PartExtractOn(parts);
    else Tamrel_PartExtractNonDraw(parts);
  }
  if (auto* svy = dynamic_cast<TrelkSvySysData*>(data))
    if (CVSvyObjMap* map = svy->GetPMap()) map->SetSelectSwAll(FALSE);
  doc->SetModifiedFlag(TRUE);
  doc->AllViewUpdate();
  UpdateSvy3DView();
}

void WinsGrid2::AddSearchList() {
  CDWordArray parts;
  GetSelectedParts(parts);
  if (parts.GetSize() == 0) return;
  Tamrel_PartAddSarchList(parts);
  ShowPartPane();
}

void WinsGrid2::ShowPartPane() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  CVPartPane* pane = frame ? frame->PPartPane() : nullptr;
  if (!pane || !pane->GetSafeHwnd()) return;
  CTabbedPane* group = pane->IsTabbed() ? pane->GetParentTabbedPane() : nullptr;
  // A pane in a visible tab group can be hidden behind another tab, so its own tab is activated.
  // In other cases the pane is shown only if it is not visible yet.
  if (group && pane->IsVisible() && group->IsWindowVisible()) {
    CMFCBaseTabCtrl* strip = group->GetUnderlyingWindow();
    if (strip->GetActiveWnd() != pane) {
      const int tab = strip->GetTabFromHwnd(pane->GetSafeHwnd());
      if (strip->GetTabsNum() >= 2 && tab >= 0) strip->SetActiveTab(tab);
      return;
    }
  }
  if (!pane->IsVisibleEx(FALSE)) frame->ShowPane(pane, TRUE, FALSE, TRUE);
}

void WinsGrid2::MakeZumen() {
  CDWordArray parts;
  GetSelectedParts(parts);
  if (parts.GetSize() > 0) Tamrel_PartMakeZumen(parts, 0);
}

void WinsGrid2::OnSelChanged() { ShowSelectedParts(); }

// An ID of 0 stands for a separator. The check marks are read from the dialog each time the menu
// is built, so they follow the current switches.
std::vector<WinsMenuItem> WinsGrid2::GetMenuItems() {
  auto* dlg = dynamic_cast<CVSvyWinsDlg*>(GetParent());
  const BOOL bSelect = dlg && dlg->m_bPartShowSelect;
  const BOOL bCenter = dlg && dlg->m_bPartShowCenter;
  const BOOL bPreview = dlg && dlg->IsPartPreviewVisible();
  return {
      {ID_WINSPART_EDIT, SJIS("編集"), FALSE},
      {0, CString(), FALSE},
      {ID_WINSPART_CALC, SJIS("計算"), FALSE},
      {ID_WINSPART_REPORT, SJIS("計算書出力"), FALSE},
      {ID_WINSPART_INPUTLIST, SJIS("ｲﾝﾌﾟｯﾄﾘｽﾄ出力"), FALSE},
      {0, CString(), FALSE},
      {ID_WINSPART_SHEET, SJIS("図面作成"), FALSE},
      {0, CString(), FALSE},
      {ID_WINSPART_DELETE, SJIS("削除"), FALSE},
      {0, CString(), FALSE},
      {ID_WINSPART_EXTRACTON, SJIS("部分表示（パート図）"), FALSE},
      {ID_WINSPART_NONDRAW, SJIS("非表示（パート図）"), FALSE},
      {0, CString(), FALSE},
      {ID_WINSPART_EXTRACTOFF, SJIS("全て表示（パート図）"), FALSE},
      {0, CString(), FALSE},
      {ID_WINSPART_SEARCH, SJIS("検索結果へ"), FALSE},
      {0, CString(), FALSE},
      {ID_WINSPART_SHOWSELECT, SJIS("選択行のパートを強調表示する"), bSelect},
      {ID_WINSPART_SHOWCENTER, SJIS("選択行のパートを中央表示する"), bCenter},
      {0, CString(), FALSE},
      {ID_WINSPART_PROPERTY, SJIS("プロパティ"), FALSE},
      {ID_WINSPART_PREVIEW, SJIS("プレビュー表示"), bPreview},
  };
}

void TrackWinsGridMenu(WinsGridBase* pGrid, CPoint point, const std::vector<WinsMenuItem>& items) {
  CPoint client = point;
  pGrid->ScreenToClient(&client);
  CBgvCell cell = pGrid->HitTest(client);
  // No menu opens over the heading rows. A point that hits no cell has a negative row or column
  // and still gets one.
  if (cell.row >= 0 && cell.col >= 0 && cell.row < pGrid->GetFixedRowCount()) return;
  CMenu menu;
  if (!menu.CreatePopupMenu()) return;
  for (const WinsMenuItem& item : items) {
    if (item.nID == 0) menu.AppendMenu(MF_SEPARATOR);
    else menu.AppendMenu(MF_STRING | (item.bChecked ? MF_CHECKED : 0), item.nID, item.strText);
  }
  // The menu takes the screen point, not the converted one, and sends the chosen command to the
  // grid's OnCommand.
  menu.TrackPopupMenu(TPM_RIGHTBUTTON, point.x, point.y, pGrid);
  menu.DestroyMenu();
}

void WinsGrid2::OnContextMenu(CWnd*, CPoint point) {
  // Clicks outside the client area, such as on a scroll bar, go to the default handling so that
  // they keep their own menu.
  if (!GetParent() || SendMessage(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)) != HTCLIENT) {
    Default();
    return;
  }
  TrackWinsGridMenu(this, point, GetMenuItems());
}

BOOL WinsGrid2::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case ID_WINSPART_EDIT: RunPartProcess(1); return TRUE;
    case ID_WINSPART_CALC: RunPartProcess(2); return TRUE;
    case ID_WINSPART_REPORT: RunPartProcess(3); return TRUE;
    case ID_WINSPART_INPUTLIST: RunPartProcess(5); return TRUE;
    case ID_WINSPART_DELETE: DeleteParts(); return TRUE;
    case ID_WINSPART_EXTRACTON:
    case ID_WINSPART_NONDRAW:
    case ID_WINSPART_EXTRACTOFF: ExtractParts(LOWORD(wParam)); return TRUE;
    case ID_WINSPART_SEARCH: AddSearchList(); return TRUE;
    case ID_WINSPART_SHEET: MakeZumen(); return TRUE;
    case ID_WINSPART_PROPERTY: {
      if (CVDocument* active = TlkGetActiveDocument()) active->AllCmdEnd();
      CDWordArray parts;
      GetSelectedParts(parts);
      if (parts.GetSize() > 0) {
        TlkShowPartProperty(&parts, nullptr);
        // The cells read their texts and colours from the part list when painted, so a repaint
        // picks up what the property dialog changed.
        Invalidate();
      }
      return TRUE;
    }
    case ID_WINSPART_PREVIEW:
      // The preview belongs to the parent dialog, so the command is passed on to it under the same
      // ID.
      if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, ID_WINSPART_PREVIEW, 0);
      return TRUE;
    case ID_WINSPART_SHOWSELECT:
    case ID_WINSPART_SHOWCENTER:
      if (auto* dlg = dynamic_cast<CVSvyWinsDlg*>(GetParent())) {
        BOOL& sw = LOWORD(wParam) == ID_WINSPART_SHOWSELECT ? dlg->m_bPartShowSelect : dlg->m_bPartShowCenter;
        sw = !sw;
        // Without this reset, ShowSelectedParts would take the same single part as already shown,
        // and the changed switch would have no effect until another row was selected.
        m_nShownPart = -1;
        ShowSelectedParts();
      }
      return TRUE;
    default: return WinsGridBase::OnCommand(wParam, lParam);
  }
}
