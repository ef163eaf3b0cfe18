/*
 * Shows the documents of the bound group as rows and runs the commands chosen on them. The base
 * class asks for cell texts by item number, and GetDocCellText makes them both for display and as
 * sort keys. Sorting rearranges the group's own record array, so the record of a grid row stays at
 * row - 1 and no separate index is kept. Commands turn the selected rows into document numbers and
 * hand them on with the group's cabinet number. Without a bound group there are no texts, no
 * selected documents and no menu.
 */
#include "launcher/WinsGrid3.h"

#include <algorithm>
#include <numeric>

#include "framelib/CVApp.h"
#include "framelib/Tlk.h"
#include "launcher/CVSvyWinsDlg.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/CabinetDocActions.h"
#include "launcher/DocInfoEx.h"
#include "mfc/CWaitCursor.h"
#include "ole/COleDateTime.h"
#include "suite/PelorinDocExDLL.h"
#include "suite/VUtility.h"
#include "win32/Mbcs.h"
#include "win32/WinUser.h"

IMPLEMENT_DYNAMIC(WinsGrid3, WinsGridBase)

BEGIN_MESSAGE_MAP(WinsGrid3, WinsGridBase)
ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// The 32-bit document number of a record's key; 0 when it has none.
DWORD DocNoOf(const DocInfoEx& doc) {
  // ChangeType throws when the key can't become a 32-bit integer. The conversion runs on a copy,
  // so the record keeps its key as it was.
  try {
    COleVariant v(doc.varDocNo);
    v.ChangeType(VT_I4);
    return (DWORD)v.lVal;
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}

}  // namespace

WinsGrid3::WinsGrid3() : WinsGridBase(WinsFit::Documents, 100, BGVSM_MULTI | BGVSM_FULLROW, TRUE) {}

// Columns other than 1 and 2 leave strText untouched. The sort form also carries the time of day,
// so two updates on one day still sort in order, though both display the same date.
void WinsGrid3::GetDocCellText(int nColumnNo, const DocInfoEx& doc, CString& strText, BOOL bForSort) {
  if (nColumnNo == 1) {
    strText = doc.strTitle;
  } else if (nColumnNo == 2) {
    COleDateTime t(doc.varUpdDate);
    strText = t.Format(bForSort ? "%Y/%m/%d %H:%M:%S" : "%x");
  }
}

// The grid has more rows than documents, so an item may have no record; its cell then keeps what
// it had.
void WinsGrid3::GetItemCellText(int nColumnNo, int nItem, NMBGVITEM* pItem) {
  if (!m_pGroup || nColumnNo == 0 || !(pItem->mask & BGVIF_TEXT)) return;
  if (const DocInfoEx* doc = m_pGroup->GetDocInfo(nItem)) GetDocCellText(nColumnNo, *doc, pItem->strText, FALSE);
}

// Clips each selected range to the rows that hold documents. With one title row and 5 documents
// last is 5, so a selected range of rows 3 to 100 gives 3, 4 and 5. With no documents last is 0
// and nothing is listed.
std::vector<int> WinsGrid3::SelectedDataRows() {
  std::vector<int> rows;
  const int last = GetFixedRowCount() - 1 + GetDataRowCount();
  for (int i = 0; i < GetSelectedRangeCount(TRUE); ++i) {
    CBgvRange r = GetSelectedRange(i, TRUE);
    if (!r.IsValid() || r.minRow > last) continue;
    for (int row = std::max(r.minRow, GetFixedRowCount()); row <= std::min(r.maxRow, last); ++row) rows.push_back(row);
  }
  return rows;
}

// Appends to docNos without emptying it first, so callers pass a fresh vector. FALSE means no
// selected row has a record.
BOOL WinsGrid3::GetSelectedDocNos(std::vector<DWORD>& docNos) {
  if (!m_pGroup) return FALSE;
  BOOL any = FALSE;
  for (int row : SelectedDataRows())
    if (const DocInfoEx* doc = m_pGroup->GetDocInfo(row - 1)) {
      docNos.push_back(DocNoOf(*doc));
      any = TRUE;
    }
  return any;
}

// First means the start of the first selected range, not necessarily the topmost row. The pointer
// leads into the group's array, where a later sort can put another document.
DocInfoEx* WinsGrid3::GetFirstSelectedDoc() {
  if (!m_pGroup) return nullptr;
  std::vector<int> rows = SelectedDataRows();
  return rows.empty() ? nullptr : m_pGroup->GetDocInfo(rows[0] - 1);
}

// Item i sits on row i + 1, below the title row. When no key matches, focus and selection stay as
// they were.
void WinsGrid3::SelectDoc(const COleVariant& varDocNo) {
  if (!m_pGroup) return;
  for (int i = 0; i < m_pGroup->GetDocCount(); ++i) {
    if (!(m_pGroup->GetDocInfo(i)->varDocNo == varDocNo)) continue;
    CBgvCell cell(i + 1, GetFixedColumnCount());
    SetFocusCell(cell);
    EnsureVisible(cell);
    CBgvRange row(i + 1, GetFixedColumnCount(), i + 1, GetColumnCount() - 1);
    SetSelectingRange(row);
    RedrawRange(row);
    return;
  }
}

// Needs a bound group; both callers check for one.
void WinsGrid3::SortDocsBy(int nColumnNo, BOOL bAscending) {
  const int n = m_pGroup->GetDocCount();
  if (n < 2) return;
  DocInfoEx* docs = m_pGroup->GetDocInfoData();
  // Each record's text is made once; a stable sort keeps equal texts in their order.
  std::vector<CString> texts(n);
  for (int i = 0; i < n; ++i) GetDocCellText(nColumnNo, docs[i], texts[i], TRUE);
  std::vector<int> idx(n);
  std::iota(idx.begin(), idx.end(), 0);
  // Sorts positions, not records. Descending swaps the comparison instead of reversing the result,
  // so equal texts keep their order both ways: titles B, A, A give 1, 2, 0 ascending and 0, 1, 2
  // descending.
  std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
    const int c = V_CompareString(texts[a], texts[b]);
    return bAscending ? c < 0 : c > 0;
  });
  std::vector<DocInfoEx> sorted;
  sorted.reserve(n);
  for (int i : idx) sorted.push_back(std::move(docs[i]));
  // The records go back into the same storage, so the group's array stays where it was.
  for (int i = 0; i < n; ++i) docs[i] = std::move(sorted[i]);
}

void WinsGrid3::SortByColumn(int nColumnNo, BOOL bAscending) {
  if (!m_pGroup) return;
  if (m_pGroup->GetDocCount() >= 2) {
    CWaitCursor wait;
    SortDocsBy(nColumnNo, bAscending);
  }
  // The grid takes a display position, while the group stores the column number, which still names
  // the same column after the user reorders them. SetCmdGroup turns the number back into a
  // position.
  SetSortColumn(GetColumnPos(nColumnNo));
  SetSortAscending(bAscending);
  m_pGroup->m_nSortCol = nColumnNo;
  m_pGroup->m_dwSortAsc = bAscending ? 1 : 0;
}

void WinsGrid3::SortDocs() {
  if (!m_pGroup || GetSortColumn() < 0) return;
  SortDocsBy(GetColumnNo(GetSortColumn()), IsSortAscending());
}

void WinsGrid3::OnCellClick(const NMBGVCELL* pCell) {
  if (pCell->row == 0 && pCell->col == 0) SelectAllCells();
}

void WinsGrid3::OnCellDblClick(const NMBGVCELL* pCell) {
  if (!m_pGroup || pCell->row < GetFixedRowCount() || pCell->row >= GetRowCount()) return;
  if (const DocInfoEx* doc = m_pGroup->GetDocInfo(pCell->row - 1))
    OpenCabinetDocs(m_pGroup->GetCabinetNo(), {DocNoOf(*doc)});
}

void WinsGrid3::OnSelChanged() {
  auto* dlg = dynamic_cast<CVSvyWinsDlg*>(GetParent());
  if (!dlg) return;
  // With no document selected the preview keeps its last picture.
  if (const DocInfoEx* doc = GetFirstSelectedDoc()) dlg->DrawDocPreview(doc);
}

// Only the first selected document is handled. Its data is read, edited in place by the dialog,
// and written back only when ShowDocProperty returns true.
void WinsGrid3::ShowDocProperty() {
  std::vector<DWORD> nos;
  if (!GetSelectedDocNos(nos)) return;
  PelorinDocExDLL cab(m_pGroup->GetCabinetNo());
  PelorinDocTable* table = cab.GetTable();
  if (cab.IsError() || !table->ReadCabInfo()) return;
  COleVariant key((long)nos[0], VT_I4);
  VDocTable::INFO info;
  if (!table->ReadDocInfo(key, info)) return;
  if (table->ShowDocProperty(info, AfxGetMainWnd())) table->WriteDocInfo(key, info);
}

std::vector<WinsMenuItem> WinsGrid3::GetMenuItems() {
  std::vector<WinsMenuItem> items;
  if (!m_pGroup) return items;
  const DWORD kind = m_pGroup->m_dwKind;
  auto* dlg = dynamic_cast<CVSvyWinsDlg*>(GetParent());
  auto add = [&](UINT id, const char* text, BOOL checked = FALSE) { items.push_back({id, CString(text), checked}); };
  add(ID_WINSDOC_OPEN, SJIS("編集"));
  add(0, "");
  add(ID_WINSDOC_PRINT, SJIS("印刷"));
  if (kind != 9) add(ID_WINSDOC_PREVIEW, SJIS("印刷プレビュー"));
  if (kind == 3) {
    add(0, "");
    add(ID_WINSDOC_PLOT, SJIS("プロッタ出力"));
  }
  add(0, "");
  add(ID_WINSDOC_DELETE, SJIS("削除"));
  add(0, "");
  add(ID_WINSDOC_PROPERTY, SJIS("プロパティ"));
  add(0, "");
  add(ID_WINSDOC_LISTVIEW, SJIS("リスト表示"), TRUE);
  add(ID_WINSDOC_THUMBVIEW, SJIS("サムネイル表示"));
  add(ID_WINSDOC_CARDVIEW, SJIS("情報カード表示"));
  // The check mark comes from the dialog, so the item is left out when the parent is not one.
  if ((kind == 3 || kind == 4) && dlg) add(ID_WINSDOC_DOCPREVIEW, SJIS("プレビュー表示"), dlg->IsDocPreviewVisible());
  return items;
}

void WinsGrid3::OnContextMenu(CWnd*, CPoint point) {
  if (!GetParent() || SendMessage(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)) != HTCLIENT) {
    Default();
    return;
  }
  if (!m_pGroup) return;
  TrackWinsGridMenu(this, point, GetMenuItems());
}

// These command numbers overlap those of the part grid (611 is in both), so they have a meaning
// only in the grid that owns the menu.
BOOL WinsGrid3::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  struct Action {
    UINT id;
    int code;
    const char* name;
  };
  static const Action kActions[] = {
      {ID_WINSDOC_PRINT, DOCACTION_PRINT, "印刷"},
      {ID_WINSDOC_PREVIEW, DOCACTION_PREVIEW, "印刷プレビュー"},
      {ID_WINSDOC_PLOT, DOCACTION_PLOT, "プロッタ出力"},
      {ID_WINSDOC_DELETE, DOCACTION_DELETE, "削除"},
  };
  if (id >= ID_WINSDOC_LISTVIEW && id <= ID_WINSDOC_DOCPREVIEW) {
    // Posted, not sent, so this handler returns before the parent acts on the view command.
    if (CWnd* parent = GetParent()) parent->PostMessage(WM_COMMAND, id, 0);
    return TRUE;
  }
  // The test relies on the numbers from open to property being consecutive.
  if (id < ID_WINSDOC_OPEN || id > ID_WINSDOC_PROPERTY) return WinsGridBase::OnCommand(wParam, lParam);
  std::vector<DWORD> nos;
  if (!GetSelectedDocNos(nos)) return TRUE;
  if (id == ID_WINSDOC_OPEN) {
    OpenCabinetDocs(m_pGroup->GetCabinetNo(), nos);
  } else if (id == ID_WINSDOC_PROPERTY) {
    ShowDocProperty();
  } else {
    for (const Action& a : kActions)
      if (a.id == id)
        FilterCabinetDocsForAction(m_pGroup->GetCabinetNo(), nos, a.code, svy::Utf8ToCp932(a.name).c_str());
  }
  return TRUE;
}
