// Free functions of the drawing-element library: extension data of objects, page count, and
// the point, polygon and rectangle helpers that the searches use.
#pragma once

#include "dem/DemTypes.h"
#include "geometry/CRCL.h"
#include "geometry/POLY.h"
#include "geometry/RECTX.h"

class DEM;
class DEMOBJ;
class DEMEXT;

// Appends a data block with that header under an object's extension data: for an element or a
// division under its top object (made, linked to the object by its extension-data number and
// the object flushed, when it has none), for an extension object as its child, for the
// extension root as a top object. The new block's number, or DEM_NONE (also for more than
// 65535 bytes).
ULONG AppendExtData(DEMOBJ* obj, const DEMEXT_HEAD& head, const void* data, DWORD size);
// The first extension object at or below `from` (depth first, in child order) that is not
// deleted and carries that system number and code; DEM_NONE when none.
ULONG SerchExtData(DEM* dem, ULONG fromNo, WORD sysNo, ULONG code);
ULONG SerchExtData(const DEMEXT* from, WORD sysNo, ULONG code);
// the top extension object of an element or division (null when it has none)
DEMEXT* CreateDemExtTop(const DEMOBJ* obj);
// the extension object of that number (null when there is none)
DEMEXT* CreateDemExt(DEM* dem, ULONG no);
// copies an extension tree of one model under a parent of another (or the same) model; the
// new top's number
ULONG DemCopyExtTree(DEM* src, ULONG srcNo, DEM* dst, ULONG dstParentNo);

// the number of pages of a model that are not deleted
int DEM_GetPageNum(const DEM* dem);

// Whether q lies within r of p (the distance into dst when given).
BOOL Dem_PtDst(const PT& p, double r, const PT& q, double* dst);
// whether p lies inside the polygon or on its outline (the cross flag is not used by points)
BOOL Dem_PtInPlygn(const PT& p, const POLY& poly, int crs = 0);
// whether p lies inside the circle or on it
BOOL Dem_PtInCrcl(const PT& p, const CRCL& c);

// a screen rectangle as a sorted RECTX
RECTX DemSRectToRectx(const RECT& r);
// empties a rectangle, so that the first point or rectangle added sets it
void DemInitRectx(RECTX& r);
// whether a rectangle holds something (not empty, finite)
BOOL DemRectxIsActive(const RECTX& r);
