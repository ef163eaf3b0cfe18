// A set of device pixels kept as horizontal bands of spans, as GDI keeps its regions: the clip
// of a device context and the body of an HRGN.
#pragma once
#include <vector>

#include "gdi/WinGdi.h"

namespace svy::gdi {

class Region {
 public:
  // One band: rows [top, bottom) holding the pixel spans [xs[0], xs[1]), [xs[2], xs[3]) …
  struct Band {
    int top;
    int bottom;
    std::vector<int> xs;
    bool operator==(const Band&) const = default;
  };

  Region() = default;
  static Region FromRect(const RECT& rc);
  static Region FromRect(int l, int t, int r, int b) { return FromRect(RECT{l, t, r, b}); }
  // Pixels whose centres lie inside the polygons (ALTERNATE or WINDING).
  static Region FromPolygons(const POINT* pts, const int* counts, int polys, int fillMode);
  static Region FromEllipse(const RECT& rc);
  static Region FromRoundRect(const RECT& rc, int w, int h);
  static Region Combine(const Region& a, const Region& b, int mode);

  bool IsEmpty() const { return m_bands.empty(); }
  // NULLREGION, SIMPLEREGION or COMPLEXREGION
  int Complexity() const;
  RECT Box() const;
  bool Contains(int x, int y) const;
  bool Intersects(const RECT& rc) const;
  void Offset(int dx, int dy);
  void Clear() { m_bands.clear(); }
  std::vector<RECT> Rects() const;
  const std::vector<Band>& Bands() const { return m_bands; }
  bool operator==(const Region& o) const { return m_bands == o.m_bands; }

  // Rows are appended top to bottom; equal neighbouring rows are merged into one band.
  void AppendRow(int y, std::vector<int>&& xs);

 private:
  std::vector<Band> m_bands;
};

}  // namespace svy::gdi
