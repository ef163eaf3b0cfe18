// A cell of the grid control and a range of cells (rows and columns, signed 32-bit; -1
// stands for none).
#pragma once
#include <algorithm>

struct CBgvCell {
  int row = -1;
  int col = -1;
  CBgvCell() = default;
  CBgvCell(int r, int c) : row(r), col(c) {}
  bool IsValid() const { return row >= 0 && col >= 0; }
  bool operator==(const CBgvCell& o) const { return row == o.row && col == o.col; }
  bool operator!=(const CBgvCell& o) const { return !(*this == o); }
};

struct CBgvRange {
  int minRow = -1, minCol = -1, maxRow = -1, maxCol = -1;
  CBgvRange() = default;
  CBgvRange(int r1, int c1, int r2, int c2) : minRow(r1), minCol(c1), maxRow(r2), maxCol(c2) {}
  explicit CBgvRange(const CBgvCell& c) : minRow(c.row), minCol(c.col), maxRow(c.row), maxCol(c.col) {}
  // Covers cells: every bound at 0 or more, the minimum not past the maximum.
  bool IsValid() const { return minRow >= 0 && minCol >= 0 && minRow <= maxRow && minCol <= maxCol; }
  bool InRange(int r, int c) const { return IsValid() && r >= minRow && r <= maxRow && c >= minCol && c <= maxCol; }
  bool InRange(const CBgvCell& c) const { return InRange(c.row, c.col); }
  CBgvCell TopLeft() const { return CBgvCell(minRow, minCol); }
  int RowCount() const { return IsValid() ? maxRow - minRow + 1 : 0; }
  int ColCount() const { return IsValid() ? maxCol - minCol + 1 : 0; }
  // Minimum and maximum in order.
  CBgvRange Normalized() const {
    return CBgvRange(std::min(minRow, maxRow), std::min(minCol, maxCol), std::max(minRow, maxRow),
                     std::max(minCol, maxCol));
  }
  bool Intersects(const CBgvRange& o) const {
    return IsValid() && o.IsValid() && minRow <= o.maxRow && o.minRow <= maxRow && minCol <= o.maxCol &&
           o.minCol <= maxCol;
  }
  bool Contains(const CBgvRange& o) const { return InRange(o.minRow, o.minCol) && InRange(o.maxRow, o.maxCol); }
  // Widened to cover another range too (an empty one adds nothing; an empty one becomes the other).
  CBgvRange& operator|=(const CBgvRange& o) {
    if (!o.IsValid()) return *this;
    if (!IsValid()) return *this = o;
    minRow = std::min(minRow, o.minRow);
    minCol = std::min(minCol, o.minCol);
    maxRow = std::max(maxRow, o.maxRow);
    maxCol = std::max(maxCol, o.maxCol);
    return *this;
  }
  CBgvRange& operator|=(const CBgvCell& c) { return *this |= CBgvRange(c); }
  bool operator==(const CBgvRange& o) const {
    return minRow == o.minRow && minCol == o.minCol && maxRow == o.maxRow && maxCol == o.maxCol;
  }
  bool operator!=(const CBgvRange& o) const { return !(*this == o); }
};
