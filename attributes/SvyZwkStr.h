// The cell texts of a Sinse frame: the lines and texts of the frame's table and its
// cells, each cell an identifier with its contents.
#pragma once
#include "attributes/SvyCadDrawJkn.h"
#include "mfc/CArray.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CArchive;

class SvyCellData {
 public:
  SvyCellData() { Init(); }
  SvyCellData(const SvyCellData& other) { Copy(other); }
  ~SvyCellData() {}
  SvyCellData& operator=(const SvyCellData& other);
  void Init();
  void Copy(const SvyCellData& other);

  BOOL operator==(const SvyCellData& other) const;
  BOOL operator!=(const SvyCellData& other) const { return !(*this == other); }

  void Serialize(CArchive& ar);
  // The fewest bytes a stored cell takes: its identifier and an empty text.
  static constexpr UINT MinArchiveSize = 3;

  WORD GetCellId() const { return m_CellId; }
  void SetCellId(WORD v) { m_CellId = v; }
  const CString& GetContents() const { return m_Contents; }
  void SetContents(const CString& v) { m_Contents = v; }

 private:
  WORD m_CellId;
  CString m_Contents;
};

class SvyZwkStr {
 public:
  SvyZwkStr() { Init(); }
  SvyZwkStr(const SvyZwkStr&) = delete;
  ~SvyZwkStr() {}
  SvyZwkStr& operator=(const SvyZwkStr& other);
  // Empties the cells too.
  void Init();
  void Copy(const SvyZwkStr& other);

  // Cells compare pairwise by position.
  BOOL operator==(const SvyZwkStr& other) const;
  BOOL operator!=(const SvyZwkStr& other) const { return !(*this == other); }

  // Reads its own schema number and loads under it.
  void Serialize(CArchive& ar);

  int Draw_Flg() const { return m_Draw_Flg; }
  void Draw_Flg(int v) { m_Draw_Flg = v; }
  const SvyCadDrawJkn& GetInLn() const { return m_InLn; }
  void SetInLn(const SvyCadDrawJkn& v) { m_InLn = v; }
  const SvyCadDrawJkn& GetOutLn() const { return m_OutLn; }
  void SetOutLn(const SvyCadDrawJkn& v) { m_OutLn = v; }
  const SvyCadDrawJkn& GetFixStr() const { return m_FixStr; }
  void SetFixStr(const SvyCadDrawJkn& v) { m_FixStr = v; }
  const SvyCadDrawJkn& GetCellStr() const { return m_CellStr; }
  void SetCellStr(const SvyCadDrawJkn& v) { m_CellStr = v; }

  int GetCellDataCnt() const { return (int)m_Cells.GetSize(); }
  const CArray<SvyCellData, const SvyCellData&>& GetCellDataArray() const { return m_Cells; }
  void SetCellDataArray(const CArray<SvyCellData, const SvyCellData&>& cells);
  // Raises the invalid-argument exception for an index out of range.
  SvyCellData GetCell(int index) const;
  // The index of the first cell with the identifier, or -1.
  int SearchCell(WORD cellId) const;
  // Replaces the cell of the same identifier in place, else appends; 0.
  int AddCell(const SvyCellData& cell);
  WORD GetVer() const { return m_wSchema; }

 private:
  int m_Draw_Flg;
  SvyCadDrawJkn m_InLn;
  SvyCadDrawJkn m_OutLn;
  SvyCadDrawJkn m_FixStr;
  SvyCadDrawJkn m_CellStr;
  CArray<SvyCellData, const SvyCellData&> m_Cells;
  WORD m_wSchema = ZSK_SCHEMA;
};
