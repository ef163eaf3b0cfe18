/*
 * Keeps a table's cells in a list together with the settings for its lines and texts, and stores
 * the whole under one schema word. Cells are looked up by walking the list, and adding one goes
 * through that same lookup to decide between replacing and appending. Copying and loading empty
 * the list before refilling it, so old cells do not mix with new ones.
 */
#include "attributes/SvyZwkStr.h"

#include "mfc/CArchive.h"
#include "mfc/CException.h"

SvyCellData& SvyCellData::operator=(const SvyCellData& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyCellData::Init() {
  m_CellId = 0;
  m_Contents.Empty();
}

void SvyCellData::Copy(const SvyCellData& o) {
  m_CellId = o.m_CellId;
  m_Contents = o.m_Contents;
}

BOOL SvyCellData::operator==(const SvyCellData& o) const {
  return m_CellId == o.m_CellId && m_Contents == o.m_Contents;
}

void SvyCellData::Serialize(CArchive& ar) {
  if (ar.IsStoring()) ar << m_CellId << m_Contents;
  else ar >> m_CellId >> m_Contents;
}

SvyZwkStr& SvyZwkStr::operator=(const SvyZwkStr& other) {
  if (this != &other) Copy(other);
  return *this;
}

void SvyZwkStr::Init() {
  m_Draw_Flg = 1;
  m_InLn.Init();
  m_OutLn.Init();
  m_FixStr.Init();
  m_CellStr.Init();
  m_Cells.RemoveAll();
  m_wSchema = ZSK_SCHEMA;
}

void SvyZwkStr::Copy(const SvyZwkStr& o) {
  m_Draw_Flg = o.m_Draw_Flg;
  m_InLn = o.m_InLn;
  m_OutLn = o.m_OutLn;
  m_FixStr = o.m_FixStr;
  m_CellStr = o.m_CellStr;
  SetCellDataArray(o.m_Cells);
}

BOOL SvyZwkStr::operator==(const SvyZwkStr& o) const {
  if (m_Draw_Flg != o.m_Draw_Flg || m_InLn != o.m_InLn || m_OutLn != o.m_OutLn || m_FixStr != o.m_FixStr ||
      m_CellStr != o.m_CellStr || m_Cells.GetSize() != o.m_Cells.GetSize())
    return FALSE;
  for (INT_PTR i = 0; i < m_Cells.GetSize(); i++)
    if (m_Cells[i] != o.m_Cells[i]) return FALSE;
  return TRUE;
}

void SvyZwkStr::SetCellDataArray(const CArray<SvyCellData, const SvyCellData&>& cells) {
  // Emptying the list first would destroy the source if both were the same array.
  if (&cells == &m_Cells) return;
  m_Cells.RemoveAll();
  for (INT_PTR i = 0; i < cells.GetSize(); i++) m_Cells.Add(cells[i]);
}

SvyCellData SvyZwkStr::GetCell(int index) const {
  if (index < 0 || index >= m_Cells.GetSize()) AfxThrowInvalidArgException();
  return m_Cells[index];
}

int SvyZwkStr::SearchCell(WORD cellId) const {
  for (INT_PTR i = 0; i < m_Cells.GetSize(); i++)
    if (m_Cells[i].GetCellId() == cellId) return (int)i;
  return -1;
}

int SvyZwkStr::AddCell(const SvyCellData& cell) {
  // Identifiers stay unique only for cells added here; SetCellDataArray and loading take
  // duplicates as they come, and then just the first is replaced.
  const int at = SearchCell(cell.GetCellId());
  if (at >= 0) m_Cells[at] = cell;
  else m_Cells.Add(cell);
  return 0;
}

void SvyZwkStr::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << ZSK_SCHEMA << m_Draw_Flg << int(m_Cells.GetSize());
    for (INT_PTR i = 0; i < m_Cells.GetSize(); i++) m_Cells[i].Serialize(ar);
    m_InLn.Serialize(ar, ZSK_SCHEMA);
    m_FixStr.Serialize(ar, ZSK_SCHEMA);
    m_CellStr.Serialize(ar, ZSK_SCHEMA);
    m_OutLn.Serialize(ar, ZSK_SCHEMA);
    return;
  }
  ar >> m_wSchema >> m_Draw_Flg;
  // A count of 10 needs at least 10 * 3 = 30 more bytes. Zero or a negative count skips both the
  // check and the loop, leaving no cells.
  const int n = zsk::Load<int>(ar);
  m_Cells.RemoveAll();
  // A false count fails here, before anything is added.
  if (n > 0) ar.CheckRemaining((ULONGLONG)n * SvyCellData::MinArchiveSize);
  for (int i = 0; i < n; i++) {
    SvyCellData cell;
    cell.Serialize(ar);
    m_Cells.Add(cell);
  }
  // The archive order differs from the member order: the outer line comes last.
  m_InLn.Serialize(ar, m_wSchema);
  m_FixStr.Serialize(ar, m_wSchema);
  m_CellStr.Serialize(ar, m_wSchema);
  // Below 120 there is no outer line, so it takes the inner one, which must already be loaded.
  if (m_wSchema >= 120) m_OutLn.Serialize(ar, m_wSchema);
  else m_OutLn = m_InLn;
}
