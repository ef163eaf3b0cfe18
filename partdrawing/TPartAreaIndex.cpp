/*
 * Finds the parts that may touch a rectangle by filing each part under the grid cells its area
 * covers. Changes are only marked; the next accepted query refiles the marked parts and then
 * gathers candidates. Parts without a usable cell range go to a list that every such query
 * returns.
 */
#include "partdrawing/TPartAreaIndex.h"

#include <algorithm>
#include <cmath>

#include "partdrawing/TPartzuObject.h"
#include "partdrawing/TPartzuObjectSet.h"
#include "partdrawing/TSvyPartzuDB.h"

void TPartAreaIndex::Mark(DWORD dwPart) { m_dirty.insert(dwPart); }

bool TPartAreaIndex::Cells(const RECTX& r, long& c1, long& r1, long& c2, long& r2) {
  // the bounds sorted, so that a rectangle turned the wrong way is still covered
  const double xs[2] = {std::min(r.x1, r.x2), std::max(r.x1, r.x2)};
  const double ys[2] = {std::min(r.y1, r.y2), std::max(r.y1, r.y2)};
  long* out[4] = {&c1, &c2, &r1, &r2};
  const double v[4] = {xs[0], xs[1], ys[0], ys[1]};
  for (int i = 0; i < 4; i++) {
    // Rounding down keeps cells even across zero: -0.5 falls in cell -1, where a plain cast would
    // put it in cell 0 with 0.5.
    const double q = std::floor(v[i] / kCell);
    // written so that a NaN fails too
    if (!(q >= -1e9 && q <= 1e9)) return false;
    *out[i] = (long)q;
  }
  return true;
}

// The filing must be the one stored when the part was filed, as it alone tells which cells hold
// the part.
void TPartAreaIndex::Unfile(DWORD dwPart, const Filing& f) {
  if (f.always) m_always.erase(dwPart);
  if (f.text) m_texts.erase(dwPart);
  for (long row = f.r1; row <= f.r2; row++)
    for (long col = f.c1; col <= f.c2; col++) {
      auto it = m_cells.find(Key(col, row));
      if (it == m_cells.end()) continue;
      std::vector<DWORD>& v = it->second;
      v.erase(std::remove(v.begin(), v.end(), dwPart), v.end());
      if (v.empty()) m_cells.erase(it);
    }
}

void TPartAreaIndex::Refile(const TSvyPartzuDB& db) {
  for (DWORD part : m_dirty) {
    auto old = m_filed.find(part);
    if (old != m_filed.end()) {
      // The old cells are cleared first, since the area may have changed. A part no longer in the
      // store then simply stays unfiled.
      Unfile(part, old->second);
      m_filed.erase(old);
    }
    const TPartzuObjectSet* set = db.GetPartzuObjectSet(part);
    const RECTX* ext = db.GetPartArea(part);
    if (!set || !ext) continue;
    Filing f;
    for (int i = 0; i < set->GetNum() && !f.text; i++) f.text = set->Get(i)->Type() == TPartzuObject::OBJ_STR;
    // Dividing the limit avoids a product of columns and rows that could overflow. With a limit of
    // 10, say, 3 rows would allow 3 columns.
    f.always =
        ext->IsEmpty() || !Cells(*ext, f.c1, f.r1, f.c2, f.r2) || (f.c2 - f.c1 + 1) > kMaxCells / (f.r2 - f.r1 + 1);
    if (f.always) {
      // A last column below the first makes the cell loop in Unfile empty.
      f.c2 = f.c1 - 1;
      m_always.insert(part);
    } else {
      for (long row = f.r1; row <= f.r2; row++)
        for (long col = f.c1; col <= f.c2; col++) m_cells[Key(col, row)].push_back(part);
    }
    if (f.text) m_texts.insert(part);
    m_filed[part] = f;
  }
  m_dirty.clear();
}

BOOL TPartAreaIndex::Query(const TSvyPartzuDB& db, const RECTX& r, BOOL bTexts, std::vector<DWORD>& out) {
  out.clear();
  long c1, r1, c2, r2;
  // FALSE means that the grid cannot answer, not that no part was found; the marks wait for a
  // later query.
  if (r.IsEmpty() || !Cells(r, c1, r1, c2, r2) || (c2 - c1 + 1) > kMaxQueryCells / (r2 - r1 + 1)) return FALSE;
  Refile(db);
  for (long row = r1; row <= r2; row++)
    for (long col = c1; col <= c2; col++) {
      auto it = m_cells.find(Key(col, row));
      if (it != m_cells.end()) out.insert(out.end(), it->second.begin(), it->second.end());
    }
  out.insert(out.end(), m_always.begin(), m_always.end());
  if (bTexts) out.insert(out.end(), m_texts.begin(), m_texts.end());
  // A part spanning several cells is gathered once from each, and sorting brings the repeats
  // together for unique to remove.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return TRUE;
}
