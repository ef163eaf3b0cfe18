// The distance and polygon functions of the drawing-element library, which searches and hit
// tests of figures use (the point forms are in DemFunc.h).
//
// A distance function takes the search point, the radius and the figure: TRUE when the figure
// comes within the radius of the point (edges included), with the smallest distance put into
// dst when it is given.
//
// A polygon function tells whether a figure lies in the search polygon (closed through its
// first vertex, arc markers honoured): with crs 0 the whole figure lies inside or on the
// outline, with crs 1 some of it does (it lies inside or crosses the outline). A search
// polygon of fewer than three vertices holds nothing.
#pragma once

#include "geometry/ARC.h"
#include "geometry/ARC3.h"
#include "geometry/CRCL.h"
#include "geometry/Clothoid.h"
#include "geometry/LN.h"
#include "geometry/POLY.h"
#include "win32/WinTypes.h"

BOOL Dem_LnDst(const PT& p, double r, const LN& ln, double* dst);
BOOL Dem_ArcDst(const PT& p, double r, const ARC& arc, double* dst);
BOOL Dem_ArcDst(const PT& p, double r, const ARC3& arc, double* dst);
// disc 0 measures to the outline; otherwise a point inside the circle is at distance 0
BOOL Dem_CrclDst(const PT& p, double r, const CRCL& c, double* dst, int disc);
BOOL Dem_ClthDst(const PT& p, double r, const Clothoid& c, double* dst);
// to the sides of the polyline (closed: with the side back to the first vertex)
BOOL Dem_PolyDst(const PT& p, double r, const POLY& poly, int closed, double* dst);

BOOL Dem_LnInPlygn(const LN& ln, const POLY& pgn, int crs);
BOOL Dem_ArcInPlygn(const ARC3& arc, const POLY& pgn, int crs);
BOOL Dem_CrclInPlygn(const CRCL& c, const POLY& pgn, int crs);
BOOL Dem_ClthInPlygn(const Clothoid& c, const POLY& pgn, int crs);
// a polyline (closed: a polygon's outline) against the search polygon
BOOL Dem_PolyInPlygnPlyln(const POLY& poly, const POLY& pgn, int closed, int crs);
