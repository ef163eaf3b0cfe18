// An index of the parts of the store by their stored extents, so that a search over a small
// rectangle visits the parts near it and not every part of the binder. Parts are filed in
// square cells of kCell drawing units; a part whose extent is empty, not finite or wider than
// kMaxCells cells is kept in a list that every query takes, as is, for the searches that
// measure texts as they appear in a view, every part that holds a text. A part is filed anew
// at the next query after its objects changed.
#pragma once
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "geometry/RECTX.h"
#include "win32/WinTypes.h"

class TSvyPartzuDB;

class TPartAreaIndex {
 public:
  static constexpr double kCell = 64.0;
  static constexpr long kMaxCells = 1024;       // cells a part may span before it is taken always
  static constexpr long kMaxQueryCells = 4096;  // cells a query may cover before it gives up

  // the part's objects changed (made, added to or emptied)
  void Mark(DWORD dwPart);
  // The parts whose stored extent may meet the rectangle, the parts every query takes and,
  // with bTexts, every part with a text; each once, in no order. FALSE when the rectangle is
  // empty, not finite or too wide: the caller then walks all parts.
  BOOL Query(const TSvyPartzuDB& db, const RECTX& r, BOOL bTexts, std::vector<DWORD>& out);

 private:
  struct Filing {
    bool always = false;
    bool text = false;
    long c1 = 0, r1 = 0, c2 = -1, r2 = -1;  // the cells, when filed in cells
  };
  static uint64_t Key(long col, long row) { return ((uint64_t)(uint32_t)row << 32) | (uint32_t)col; }
  // the cell range of a rectangle; false when it has none
  static bool Cells(const RECTX& r, long& c1, long& r1, long& c2, long& r2);
  void Unfile(DWORD dwPart, const Filing& f);
  void Refile(const TSvyPartzuDB& db);

  std::unordered_map<uint64_t, std::vector<DWORD>> m_cells;
  std::unordered_map<DWORD, Filing> m_filed;
  std::unordered_set<DWORD> m_always;
  std::unordered_set<DWORD> m_texts;
  std::unordered_set<DWORD> m_dirty;
};
