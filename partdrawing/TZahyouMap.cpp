/*
 * Files point addresses in a sparse grid of rows and columns and walks the cells under a view to
 * draw them. AddGrid records an address's cell key in m_cells and appends the address to that
 * cell's list or to m_outside; RemoveGrid reads the key back to find the list again. DrawAllZa
 * turns the view into a cell range for DrawCells, and the store is asked for each point found
 * whether and with which switch to draw it.
 */
#include "partdrawing/TZahyouMap.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "dem/DemDrawData.h"
#include "geometry/POLY.h"
#include "partdrawing/TSvyPartzuDB.h"

namespace {

constexpr double kCell = 20.0;
constexpr DWORD kOutside = 0xFFFFFFFF;

template <class T>
T* As(TFlatTbl16::ENTRY e) {
  return reinterpret_cast<T*>(e);
}

// the quotient of a view corner held to the grid, so that a view reaching beyond the grid
// still visits the cells it covers
int ClampIndex(double v) { return (int)std::trunc(std::clamp(v / kCell, -32768.0, 32767.0)); }

}  // namespace

// m_grid owns its rows and each row its address lists, so the lists go before their row. The inner
// tables of m_cells hold plain keys, not pointers.
TZahyouMap::~TZahyouMap() {
  TFlatTbl16::ENTRY e, v;
  WORD k, k2;
  m_cells.ResetIterator();
  while (m_cells.GetNext(e, k)) delete As<TFlatTbl16>(e);
  m_grid.ResetIterator();
  while (m_grid.GetNext(e, k)) {
    TFlatTbl16* row = As<TFlatTbl16>(e);
    row->ResetIterator();
    while (row->GetNext(v, k2)) delete As<CDWordArray>(v);
    delete row;
  }
}

// Masking keeps a negative column's sign bits out of the row half: x = 45, y = -50 gives column 2,
// row -2 and key 0xFFFE0002. Row -1 with column -1 packs to 0xFFFFFFFF, the outside key, so
// AddGrid puts those points in m_outside.
BOOL TZahyouMap::GetGridKey(const PT& pt, DWORD& key) {
  const double cx = pt.x / kCell, cy = pt.y / kCell;
  // written so that a NaN fails too
  if (!(cx >= -32768.0 && cx <= 32767.0 && cy >= -32768.0 && cy <= 32767.0)) return FALSE;
  key = (((DWORD)(int)std::trunc(cy) & 0xFFFF) << 16) | ((DWORD)(int)std::trunc(cx) & 0xFFFF);
  return TRUE;
}

CDWordArray* TZahyouMap::CellList(DWORD key, int create) {
  TFlatTbl16* row = As<TFlatTbl16>(m_grid.Get((WORD)(key >> 16)));
  if (!row) {
    if (!create) return nullptr;
    row = new (std::nothrow) TFlatTbl16;
    if (!row) return nullptr;
    // Until Set succeeds nothing owns the new row, so a refusal deletes it here.
    if (!m_grid.Set((WORD)(key >> 16), reinterpret_cast<TFlatTbl16::ENTRY>(row))) {
      delete row;
      return nullptr;
    }
  }
  CDWordArray* list = As<CDWordArray>(row->Get((WORD)key));
  if (!list && create) {
    list = new (std::nothrow) CDWordArray;
    if (!list) return nullptr;
    if (!row->Set((WORD)key, reinterpret_cast<TFlatTbl16::ENTRY>(list))) {
      delete list;
      return nullptr;
    }
  }
  return list;
}

const CDWordArray* TZahyouMap::GetCell(DWORD key) const { return const_cast<TZahyouMap*>(this)->CellList(key, 0); }

BOOL TZahyouMap::GetFiledKey(DWORD addr, DWORD& key) const {
  TFlatTbl16* inner = As<TFlatTbl16>(m_cells.Get((WORD)(addr >> 16)));
  if (!inner || !inner->HasPage((WORD)addr)) return FALSE;
  key = (DWORD)inner->Get((WORD)addr);
  return TRUE;
}

int TZahyouMap::AddGrid(DWORD addr, const PT& pt) {
  // Must run before the new key is stored, since the old key is the only way back to the old list.
  RemoveGrid(addr);
  DWORD key = kOutside;
  if (!GetGridKey(pt, key)) key = kOutside;
  CDWordArray* list = key == kOutside ? &m_outside : CellList(key, 1);
  if (!list) return 0;
  TFlatTbl16* inner = As<TFlatTbl16>(m_cells.Get((WORD)(addr >> 16)));
  if (!inner) {
    inner = new (std::nothrow) TFlatTbl16;
    if (!inner) return 0;
    if (!m_cells.Set((WORD)(addr >> 16), reinterpret_cast<TFlatTbl16::ENTRY>(inner))) {
      delete inner;
      return 0;
    }
  }
  // the key first, so that a failure leaves the point in no list
  if (!inner->Set((WORD)addr, key)) return 0;
  list->Add(addr);
  return 1;
}

// Clears only the list entry; the key stays in m_cells, so a repeated call searches the same list
// and finds nothing.
void TZahyouMap::RemoveGrid(DWORD addr) {
  DWORD key;
  if (!GetFiledKey(addr, key)) return;
  CDWordArray* list = key == kOutside ? &m_outside : CellList(key, 0);
  if (!list) return;
  for (INT_PTR i = 0; i < list->GetSize(); ++i)
    if ((*list)[i] == addr) {
      list->RemoveAt(i);
      return;
    }
}

void TZahyouMap::DrawCells(TSvyPartzuDB* pDB, SVYPZJKN* pJkn, int r1, int c1, int r2, int c2) {
  // rows and columns in int: a 16-bit counter up to 32767 would never end; missing pages of
  // rows and columns are passed by whole
  for (int r = r1; r <= r2; ++r) {
    if (!m_grid.HasPage((WORD)r)) {
      // Jumps to the last row of the 256-row page, and the loop's increment enters the next: 5
      // becomes 255, then 256; -300 becomes -257, then -256.
      r |= 0xFF;
      continue;
    }
    TFlatTbl16* row = As<TFlatTbl16>(m_grid.Get((WORD)r));
    if (!row) continue;
    for (int c = c1; c <= c2; ++c) {
      if (!row->HasPage((WORD)c)) {
        c |= 0xFF;
        continue;
      }
      CDWordArray* list = As<CDWordArray>(row->Get((WORD)c));
      if (!list) continue;
      for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        const DWORD addr = (*list)[i];
        int sel = 0;
        if (int sw = pDB->IsDrawZa(addr, pJkn, &sel)) pDB->DrawZa(addr, pJkn, (BYTE)sw, sel);
      }
    }
  }
}

void TZahyouMap::DrawAllZa(TSvyPartzuDB* pDB, SVYPZJKN* pJkn, DemDrawData* pDrawData) {
  if (pDrawData) {
    const RECTX& v = pDrawData->GetViewRect();
    POLY view(4);
    view.Add(PT(v.x1, v.y1));
    view.Add(PT(v.x2, v.y1));
    view.Add(PT(v.x2, v.y2));
    view.Add(PT(v.x1, v.y2));
    view.Transform(~pDrawData->GetDrawMtrx());
    RECTX r = view.GetRectPlyln();
    // DrawCells counts upward, so the corners must be in ascending order.
    r.Sort();
    if (std::isfinite(r.x1) && std::isfinite(r.y1) && std::isfinite(r.x2) && std::isfinite(r.y2) && !r.IsEmpty())
      DrawCells(pDB, pJkn, ClampIndex(r.y1), ClampIndex(r.x1), ClampIndex(r.y2), ClampIndex(r.x2));
  }
  for (INT_PTR i = 0; i < m_outside.GetSize(); ++i) {
    const DWORD addr = m_outside[i];
    int sel = 0;
    if (int sw = pDB->IsDrawZa(addr, pJkn, &sel)) pDB->DrawZa(addr, pJkn, (BYTE)sw, sel);
  }
}
