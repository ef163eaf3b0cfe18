// A polyline or, closed, a polygon of a part drawing; a parcel's boundary paints through it.
#pragma once
#include "gdi/WinGdi.h"
#include "partdrawing/TPartzuObject.h"

class TPartzuObjectPOLY : public TPartzuObject {
 public:
  TPartzuObjectPOLY() = default;

  OBJTYPE Type() const override { return m_bClosed ? OBJ_PLYGN : OBJ_PLYLN; }
  void MakeArea(RECTX& rect) const override;
  // Outlined, or in display mode 2 painted (with a paint record in the extra data); nothing
  // without conditions.
  void Draw(const JKN& jkn, DemDrawData* pDD, BYTE bSw, int nSel) override;
  int GetDst(const JKN& jkn, const PT& pt, double& r, double* pDst) const override;
  int IsIn(const JKN& jkn, const POLY& poly, int bCrs) const override;
  void Snap(const JKN& jkn, DemSnapData& snap) const override;

  // whether a paint is translucent: patterns 8 to 11, or 1 in the background colour, under a
  // paint mode with bit 0x02
  static int IsAlphaPaint(const JKN& jkn, BYTE bPaintPattern, int bBkgnd);
  // paints a polygon in device units translucently
  static void DrawAlphaRgn(const JKN& jkn, DemDrawData* pDD, const POLY& devPoly, const PAINTJKN& paint);
  // the region of a polygon in device units; null when it has fewer than three points
  static HRGN MakePolyRgn(const POLY& devPoly);

  POLY m_poly;
  int m_bClosed = 0;
  WORD m_wColor = 0;
  BYTE m_bWidth = 0;
  BYTE m_bStyle = 0;
};

// The colour of a colour number of the draw data's table (number 0 when out of range).
COLORREF PzTableColor(const DemDrawData* pDD, int nColorNo);
