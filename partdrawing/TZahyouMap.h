// The coordinate points of the store: each point's drawing objects by address, and each
// point filed in a grid of 20 × 20 drawing units, so that a view visits only the points of
// the cells it covers (and those outside the grid's range, which every view visits).
#pragma once
#include "geometry/PT.h"
#include "mfc/CDWordArray.h"
#include "partdrawing/TFlatTbl32.h"

class TZahyouMap : public TFlatTbl32 {
 public:
  TZahyouMap() = default;
  ~TZahyouMap() override;

  // The points in the view of the draw data, then those outside the grid.
  void DrawAllZa(TSvyPartzuDB* pDB, SVYPZJKN* pJkn, DemDrawData* pDrawData) override;

  // The cell of a position: row (y / 20) in the high half, column (x / 20) in the low half,
  // truncated toward zero; FALSE when a quotient lies outside -32768 .. 32767 or is no number.
  static BOOL GetGridKey(const PT& pt, DWORD& key);
  // Files the point at the position (once: an earlier filing goes); 0 when a table cannot
  // be made.
  int AddGrid(DWORD addr, const PT& pt);
  void RemoveGrid(DWORD addr);

  // the cell the point is filed under; 0xFFFFFFFF for the outside list; FALSE when never filed
  BOOL GetFiledKey(DWORD addr, DWORD& key) const;
  const CDWordArray& GetOutsideList() const { return m_outside; }
  // the list of a cell, or null
  const CDWordArray* GetCell(DWORD key) const;

 private:
  CDWordArray* CellList(DWORD key, int create);
  // the points of the cells from (r1, c1) to (r2, c2), rows and columns signed
  void DrawCells(TSvyPartzuDB* pDB, SVYPZJKN* pJkn, int r1, int c1, int r2, int c2);

  TFlatTbl16 m_grid;   // row -> TFlatTbl16 (column -> CDWordArray of addresses)
  TFlatTbl16 m_cells;  // address high half -> TFlatTbl16 (low half -> cell key)
  CDWordArray m_outside;
};
