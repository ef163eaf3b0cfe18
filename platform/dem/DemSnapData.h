// The snap search of the drawing-element model: the cursor point and the screen rectangle
// around it, the matrices from the figures' units to the device, and the best point found so
// far. Figures are offered to it (SrchPt, SrchLine … from the model's elements through
// DEMPAGE::SnapPt, from the part drawings through their own objects); a figure's candidate
// points that fall inside the screen rectangle (edges included) compete by their distance to
// the cursor in device pixels. The characteristic points of a figure (points, ends, vertices,
// middles, centres) win over a point merely on a figure; among equals the nearer wins, and of
// two at the same distance the one offered first stays.
#pragma once

#include "dem/DemDrawData.h"
#include "geometry/ARC3.h"
#include "geometry/CRCL.h"
#include "geometry/Clothoid.h"
#include "geometry/LN.h"
#include "geometry/POLY.h"

// snap modes: what the search snaps to
inline constexpr WORD DEMSNAP_POINT = 0x0001;   // point elements, the base points of texts and symbols
inline constexpr WORD DEMSNAP_END = 0x0002;     // end points of lines, arcs, clothoids; polygon vertices
inline constexpr WORD DEMSNAP_MID = 0x0004;     // middles of lines, arcs and polygon sides
inline constexpr WORD DEMSNAP_CENTER = 0x0008;  // centres of arcs and circles
inline constexpr WORD DEMSNAP_ON = 0x0010;      // the nearest point on a figure
inline constexpr WORD DEMSNAP_GRID = 0x0020;    // the nearest grid point, when nothing else is found
inline constexpr WORD DEMSNAP_ALL = 0x003F;

// the kind of figure a result came from
inline constexpr BYTE DEMSNAP_FIG_PT = 1;
inline constexpr BYTE DEMSNAP_FIG_LN = 2;
inline constexpr BYTE DEMSNAP_FIG_ARC = 3;
inline constexpr BYTE DEMSNAP_FIG_CRCL = 4;
inline constexpr BYTE DEMSNAP_FIG_CLOTHOID = 5;
inline constexpr BYTE DEMSNAP_FIG_POLY = 6;
inline constexpr BYTE DEMSNAP_FIG_GRID = 7;

// the half size of the screen rectangle around the cursor, in device pixels
inline constexpr int DEMSNAP_APERTURE = 8;

// The detailed result of a snap search.
struct CDemSnapResult {
  BOOL bFound = FALSE;
  PT pt;                     // the point in the view's units (the figure's mapped by the element matrix)
  PT ptElm;                  // the point in the figure's own units
  WORD wMode = 0;            // the snap mode bit that found it
  BYTE bFigure = 0;          // DEMSNAP_FIG_…
  ULONG ulObjNo = DEM_NONE;  // the element offered (DEM_NONE for figures that are not elements)
  ULONG ulDivNo = DEM_NONE;  // its division
  int nIndex = -1;           // the vertex or side of a polyline
  double dDist = 0.0;        // from the cursor, in device pixels
};

class DemSnapData : public DemObjFuncData {
 public:
  // A search on the model for the page of that order (obj, when given, is the object searched
  // alone), with the view's matrix (the page's units to the device), the snap mode, the cursor
  // point in device pixels, the grid, and the largest number of figures near the cursor (whose
  // box meets the search rectangle) it examines; later ones are passed over.
  DemSnapData(DEM* dem, DEMOBJ* obj, WORD pageOrder, const MTRX& view, WORD mode, const POINT& point,
              const DEM_GRIDDATA* grid = nullptr, int limit = 9999);

  DEMOBJ* GetObj() const { return m_pObj; }
  WORD GetPageOrder() const { return m_wPageOrder; }
  WORD GetMode() const { return m_wMode; }
  void SetMode(WORD mode) { m_wMode = mode; }
  const POINT& GetPoint() const { return m_point; }
  // the screen rectangle: the cursor ± DEMSNAP_APERTURE unless set
  const RECT& GetScreenRect() const { return m_screen; }
  void SetScreenRect(const RECT& r);
  int GetLimit() const { return m_nLimit; }
  int GetExamined() const { return m_nExamined; }

  // ---- matrices: the view (the page's units to the device), the element matrix (the figures'
  // units to the page's) and their product
  const MTRX& GetViewMtrx() const { return m_view; }
  const MTRX& GetElmMtrx() const { return m_elm; }
  void SetElmMtrx(const MTRX& m, BOOL set = TRUE);
  BOOL IsElmMtrxSet() const { return m_bElmSet; }
  const MTRX& GetMtrx() const { return m_mtrx; }
  // the part-drawing switch: the part drawings are searched (set with the area matrix)
  BOOL GetPartzuSw() const { return m_bPartzu; }
  void SetPartzuSw(BOOL on) { m_bPartzu = on ? TRUE : FALSE; }

  // The search rectangle in the figures' units: the caller's (a reference it keeps alive), or
  // the screen rectangle mapped back through the inverse of the matrix.
  RECTX* GetWorldRect() const { return m_pWorld; }
  void SetWorldRect(RECTX* r) { m_pWorld = r; }
  RECTX CalcWorldRect() const;

  // the element (and its division) whose figures are offered next; DEM_NONE for others
  void SetCurObj(ULONG objNo, ULONG divNo = DEM_NONE) {
    m_curObj = objNo;
    m_curDiv = divNo;
  }

  // ---- the figures, in their own units; 1 when the figure gave the best point so far
  int SrchPt(const PT& p);
  int SrchLine(const LN& ln);
  int SrchArc(const ARC3& arc);
  int SrchCrcl(const CRCL& c);
  int SrchClothoid(const Clothoid& c);
  int SrchPoly(const POLY& poly, int closed);

  // The result: 1 with the point (in the view's units) when something was found (the grid
  // point, in grid mode, when no figure gave one), else 0.
  int GetResault(PT& pt);
  const CDemSnapResult& GetSnapResult() const { return m_res; }
  BOOL IsFound() const { return m_res.bFound; }

 private:
  bool Offer(const PT& p, WORD mode, BYTE fig, int index);
  // whether a figure of that box is near enough to be examined (and counts toward the limit)
  bool Enter(const RECTX& box);
  void Update();

  RECTX m_calcWorld;
  PT m_cursor;  // the cursor in the figures' units

  DEMOBJ* m_pObj;
  WORD m_wPageOrder;
  MTRX m_view, m_elm, m_mtrx;
  BOOL m_bElmSet = FALSE;
  BOOL m_bPartzu = FALSE;
  WORD m_wMode;
  POINT m_point;
  RECT m_screen;
  DEM_GRIDDATA m_grid;
  BOOL m_bGrid = FALSE;
  int m_nLimit;
  int m_nExamined = 0;
  RECTX* m_pWorld = nullptr;
  ULONG m_curObj = DEM_NONE;
  ULONG m_curDiv = DEM_NONE;
  CDemSnapResult m_res;
  int m_tier = 99;  // of the best point: 0 characteristic, 1 on a figure
};
