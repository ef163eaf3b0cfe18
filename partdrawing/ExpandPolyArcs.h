// Arcs of a polygon turned into chords before it is drawn: a POLY keeps each arc as a marker
// vertex and a through point, which a region or a device polygon cannot take.
#pragma once
#include <vector>

#include "geometry/ARC3.h"
#include "geometry/POLY.h"

// The polygon with every arc replaced by points on it, chords no further than `tolerance` from
// the arc (in the polygon's units); points closer than 1e-07 to the one before are dropped.
// A new polygon that the caller deletes; null when fewer than three points result or more than
// a polygon can hold. Markers out of place (first or last vertex, two in a row, an arc whose end
// is a marker) are passed over.
POLY* ExpandPolyArcs(const POLY& src, double tolerance);

// Appends the points of one arc, from its first defining point to its last: its three defining
// points when three steps or fewer do, else one point per step. At most one and a half steps
// per degree of sweep. Nothing for an arc that is not valid.
void DivideArc3(const ARC3& arc, std::vector<PT>& out, double tolerance);
