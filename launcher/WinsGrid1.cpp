/*
 * Shows a group's two command lists in data columns 1 and 2 and launches the command that is
 * double-clicked. Painting and launching both find their record through ListRec, so a cell starts
 * the command it shows.
 */
#include "launcher/WinsGrid1.h"

#include "framelib/Tlk.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/CWinsCmdRec.h"
#include "launcher/LaunchCommand.h"

IMPLEMENT_DYNAMIC(WinsGrid1, WinsGridBase)

BEGIN_MESSAGE_MAP(WinsGrid1, WinsGridBase)
END_MESSAGE_MAP()

WinsGrid1::WinsGrid1() : WinsGridBase(WinsFit::Commands, 60, BGVSM_CELL, FALSE) {}

namespace {

CWinsCmdRec* ListRec(CWinsCmdGroup* pGroup, int nColumnNo, int nItem) {
  if (!pGroup || nItem < 0) return nullptr;
  if (nColumnNo == 1) return pGroup->GetRec1(nItem);
  if (nColumnNo == 2) return pGroup->GetRec2(nItem);
  return nullptr;
}

}  // namespace

void WinsGrid1::GetItemCellText(int nColumnNo, int nItem, NMBGVITEM* pItem) {
  if (pItem->mask & BGVIF_TEXT)
    if (CWinsCmdRec* pRec = ListRec(m_pGroup, nColumnNo, nItem)) pItem->strText = pRec->m_strName;
  if (pItem->mask & BGVIF_COLOR) pItem->color = 0xFF000000;
}

void WinsGrid1::OnCellDblClick(const NMBGVCELL* pCell) {
  if (!TlkGetActiveDocument() || pCell->row < GetFixedRowCount() || pCell->row >= GetRowCount() || !m_pGroup) return;
  // Row 0 holds the headings, so grid row 1 is item 0. An ID of 0 launches nothing.
  CWinsCmdRec* pRec = ListRec(m_pGroup, GetColumnNo(pCell->col), pCell->row - 1);
  if (pRec && pRec->m_dwID != 0) LaunchCommand(pRec->m_dwID);
}
