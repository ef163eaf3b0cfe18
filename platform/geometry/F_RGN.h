// A region that clips lines: set a line (SetLn), find where it crosses the region's outline
// (SetCrsPt), then take the pieces that lie inside (ClipLn).
#pragma once

#include <vector>

#include "geometry/LN.h"
#include "geometry/PT.h"
#include "win32/WinTypes.h"

class F_RGN {
 public:
  virtual ~F_RGN() = default;

  void SetLn(const LN& ln);
  // crosses the line with the outline and keeps the pieces inside, in order from the line's
  // start; the number of pieces (0 when the line lies wholly outside)
  int SetCrsPt();
  int GetClipNum() const { return static_cast<int>(m_pieces.size()); }
  // the piece of that index; FALSE when there is none
  BOOL ClipLn(int index, LN& piece) const;

  // where p lies: 1 inside, 0 outside, 2 on the outline
  virtual int PtIn(const PT& p) const = 0;

 protected:
  // the parameters (0 at the line's start, 1 at its end) where the line meets the outline
  virtual void CrsParams(const LN& ln, std::vector<double>& ts) const = 0;

 private:
  LN m_ln;
  std::vector<LN> m_pieces;
};
