// The snap search: which point of which figure is taken inside the screen rectangle, from a
// table of cases (ties, the rectangle's edge, characteristic points over points on a figure,
// the search limit, the grid), the page's snap over its divisions, and the distance and
// polygon functions that hit tests use.
#include <gtest/gtest.h>

#include <functional>

#include "DrawTestUtil.h"
#include "dem/DemSnapData.h"
#include "dem/Dem_Dst.h"

namespace {

// the page's millimetres at eight pixels each, paper y up: one millimetre is the aperture
MTRX View() {
  MTRX m;
  // Pixels are x = 8 * x and y = 800 - 8 * y, so (50, 50) lands on (400, 400) and (51, 51) on
  // (408, 392). An offset of 0.25 in the cases below is therefore 2 pixels.
  m.Scale(8, -8).Move(0, 800);
  return m;
}

// One search: offer hands its figures to a fresh DemSnapData, and the want fields describe the
// point that must come out. They are compared only when found is true, so cases that expect
// nothing fill them with placeholders.
struct SnapCase {
  const char* name;
  WORD mode;
  POINT cursor;  // device pixels; (400, 400) is the page's (50, 50)
  std::function<void(DemSnapData&)> offer;
  bool found;
  PT want;  // in the page's units
  WORD wantMode;
  BYTE wantFig;
  // Stays -1 for figures without numbered parts. For a polygon it is the vertex taken, or the
  // vertex at which the taken side starts.
  int wantIndex = -1;
};

const POINT kAt{400, 400};

std::vector<SnapCase> Cases() {
  return {
      {"the nearer of two points", DEMSNAP_POINT, kAt,
       [](DemSnapData& s) {
         // This point is 4 pixels from the cursor and the next one 2, so the later offer has to
         // replace the earlier.
         s.SrchPt(PT(50, 50.5));
         s.SrchPt(PT(50.25, 50));
       },
       true, PT(50.25, 50), DEMSNAP_POINT, DEMSNAP_FIG_PT},
      {"of two at the same distance the first offered stays", DEMSNAP_POINT, kAt,
       [](DemSnapData& s) {
         // All three are exactly 4 pixels off, and halves are exact in binary, so the tie is real.
         // A later point must be strictly nearer to replace the one held.
         s.SrchPt(PT(50.5, 50));
         s.SrchPt(PT(49.5, 50));
         s.SrchPt(PT(50, 49.5));
       },
       true, PT(50.5, 50), DEMSNAP_POINT, DEMSNAP_FIG_PT},
      {"a point on the rectangle's edge is inside", DEMSNAP_POINT, kAt, [](DemSnapData& s) { s.SrchPt(PT(51, 51)); },
       true, PT(51, 51), DEMSNAP_POINT, DEMSNAP_FIG_PT},
      {"a point an eighth of a pixel past the edge is not", DEMSNAP_POINT, kAt,
       [](DemSnapData& s) { s.SrchPt(PT(51.125, 50)); }, false, PT(), 0, 0},
      {"a point is not a line's end", DEMSNAP_END, kAt, [](DemSnapData& s) { s.SrchPt(PT(50, 50)); }, false, PT(), 0,
       0},
      {"the end of a line", DEMSNAP_END | DEMSNAP_ON, kAt,
       [](DemSnapData& s) { s.SrchLine(LN(PT(50.5, 50.5), PT(60, 60))); }, true, PT(50.5, 50.5), DEMSNAP_END,
       DEMSNAP_FIG_LN},
      {"on a line whose ends lie outside", DEMSNAP_END | DEMSNAP_ON, kAt,
       [](DemSnapData& s) { s.SrchLine(LN(PT(40, 50.25), PT(60, 50.25))); }, true, PT(50, 50.25), DEMSNAP_ON,
       DEMSNAP_FIG_LN},
      {"the middle of a line", DEMSNAP_END | DEMSNAP_MID, kAt,
       [](DemSnapData& s) { s.SrchLine(LN(PT(49, 50.25), PT(51.5, 50.25))); }, true, PT(50.25, 50.25), DEMSNAP_MID,
       DEMSNAP_FIG_LN},
      {"an end further off wins over a line under the cursor", DEMSNAP_END | DEMSNAP_ON, kAt,
       [](DemSnapData& s) {
         // This line runs through the cursor, at distance 0. The end offered next is at pixel
         // (396, 402), about 4.5 pixels off, and must still replace it: the kind of point is
         // compared before the distance.
         s.SrchLine(LN(PT(40, 50), PT(60, 50)));
         s.SrchLine(LN(PT(49.5, 49.75), PT(30, 49.75)));
       },
       true, PT(49.5, 49.75), DEMSNAP_END, DEMSNAP_FIG_LN},
      {"the centre of an arc", DEMSNAP_CENTER, kAt,
       [](DemSnapData& s) { s.SrchArc(ARC3(PT(70.25, 50), PT(50.25, 70), PT(30.25, 50))); }, true, PT(50.25, 50),
       DEMSNAP_CENTER, DEMSNAP_FIG_ARC},
      {"on an arc", DEMSNAP_ON, kAt, [](DemSnapData& s) { s.SrchArc(ARC3(PT(30, 70.5), PT(50.5, 50), PT(30, 29.5))); },
       true, PT(50.5, 50), DEMSNAP_ON, DEMSNAP_FIG_ARC},
      {"not on an arc where the cursor lies outside its sweep", DEMSNAP_ON, kAt,
       [](DemSnapData& s) { s.SrchArc(ARC3(PT(80, 50), PT(50, 80), PT(20, 50))); }, false, PT(), 0, 0},
      {"the centre of a circle", DEMSNAP_CENTER | DEMSNAP_ON, kAt,
       [](DemSnapData& s) { s.SrchCrcl(CRCL(PT(50.5, 50.5), 30)); }, true, PT(50.5, 50.5), DEMSNAP_CENTER,
       DEMSNAP_FIG_CRCL},
      {"on a circle", DEMSNAP_CENTER | DEMSNAP_ON, kAt, [](DemSnapData& s) { s.SrchCrcl(CRCL(PT(20, 50), 30.25)); },
       true, PT(50.25, 50), DEMSNAP_ON, DEMSNAP_FIG_CRCL},
      {"the start of a clothoid", DEMSNAP_END | DEMSNAP_ON, kAt,
       [](DemSnapData& s) { s.SrchClothoid(Clothoid(PT(50.25, 50.25), 0.0, 100.0, 0.0, 50.0, 0)); }, true,
       PT(50.25, 50.25), DEMSNAP_END, DEMSNAP_FIG_CLOTHOID},
      {"on a clothoid", DEMSNAP_END | DEMSNAP_ON, kAt,
       [](DemSnapData& s) { s.SrchClothoid(Clothoid(PT(20, 50.5), 0.0, 2000.0, 0.0, 60.0, 0)); }, true,
       [] {
         // The nearest point of a clothoid has no simple closed form, so the expected value comes
         // from Clothoid::Dst itself. The case thus checks that the search agrees with that
         // function, not with an independent number.
         PT n;
         Clothoid(PT(20, 50.5), 0.0, 2000.0, 0.0, 60.0, 0).Dst(PT(50, 50), &n);
         return n;
       }(),
       DEMSNAP_ON, DEMSNAP_FIG_CLOTHOID},
      {"the nearest vertex of a polygon", DEMSNAP_END, kAt,
       [](DemSnapData& s) {
         // Two vertices lie inside the rectangle: index 1 at about 4.5 pixels and index 3 at about
         // 2.8. The nearer wins, and its index is reported.
         POLY p(4);
         p.Add(PT(40, 40));
         p.Add(PT(50.25, 49.5));
         p.Add(PT(60, 60));
         p.Add(PT(49.75, 50.25));
         s.SrchPoly(p, 1);
       },
       true, PT(49.75, 50.25), DEMSNAP_END, DEMSNAP_FIG_POLY, 3},
      {"the point an arc of a polygon passes through is no vertex", DEMSNAP_END, kAt,
       [](DemSnapData& s) {
         // The arc's middle point is one pixel from the cursor and the two real ends are far away,
         // so a result here would mean that the middle point was taken for a vertex.
         POLY p(4);
         p.Add(PT(40, 40));
         p.AddArc(PT(50.125, 50));
         p.Add(PT(60, 40));
         s.SrchPoly(p, 0);
       },
       false, PT(), 0, 0},
      {"the middle of a polygon's closing side", DEMSNAP_MID, kAt,
       [](DemSnapData& s) {
         // The closing side runs from vertex 3 (50.5, 48) back to vertex 0 (50.5, 52), with its
         // middle 4 pixels from the cursor. It is numbered by its starting vertex, hence index 3.
         // The middles of the other sides are far outside the rectangle.
         POLY p(4);
         p.Add(PT(50.5, 52));
         p.Add(PT(40, 40));
         p.Add(PT(60, 40));
         p.Add(PT(50.5, 48));
         s.SrchPoly(p, 1);
       },
       true, PT(50.5, 50), DEMSNAP_MID, DEMSNAP_FIG_POLY, 3},
      {"an open polyline has no closing side", DEMSNAP_MID, kAt,
       [](DemSnapData& s) {
         // Same vertices as the case before; with 0 as the second argument of SrchPoly the side
         // from vertex 3 to vertex 0 does not exist.
         POLY p(4);
         p.Add(PT(50.5, 52));
         p.Add(PT(40, 40));
         p.Add(PT(60, 40));
         p.Add(PT(50.5, 48));
         s.SrchPoly(p, 0);
       },
       false, PT(), 0, 0},
      {"the grid when no figure gives a point", DEMSNAP_POINT | DEMSNAP_GRID, POINT{402, 398},
       [](DemSnapData& s) { s.SrchPt(PT(80, 80)); }, true, PT(50, 50), DEMSNAP_GRID, DEMSNAP_FIG_GRID},
      {"a figure before the grid", DEMSNAP_POINT | DEMSNAP_GRID, POINT{402, 398},
       [](DemSnapData& s) { s.SrchPt(PT(50.5, 50.5)); }, true, PT(50.5, 50.5), DEMSNAP_POINT, DEMSNAP_FIG_PT},
  };
}

TEST(SnapDataSearch, TakesTheRightPointOfTheRightFigure) {
  DEM_GRIDDATA grid;
  // Every case gets this grid, including those without DEMSNAP_GRID. As (50, 50) is a grid point
  // right under kAt, the cases that expect nothing also show that the grid stays out unless the
  // mode asks for it.
  grid.bSnap = 1;
  for (const SnapCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    // A new object for each case, because a result found earlier would compete with the figures of
    // the next one.
    DemSnapData sd(nullptr, nullptr, 0, View(), c.mode, c.cursor, &grid);
    c.offer(sd);
    PT got;
    // A failure here leaves the whole test, so the remaining cases do not run; the trace names the
    // one that failed.
    ASSERT_EQ(sd.GetResault(got), c.found ? 1 : 0);
    if (!c.found) continue;
    EXPECT_NEAR(got.x, c.want.x, 1e-9);
    EXPECT_NEAR(got.y, c.want.y, 1e-9);
    EXPECT_EQ(sd.GetSnapResult().wMode, c.wantMode);
    EXPECT_EQ(sd.GetSnapResult().bFigure, c.wantFig);
    EXPECT_EQ(sd.GetSnapResult().nIndex, c.wantIndex);
    // The rectangle is square, so a point in its corner is farther off than the aperture: (51, 51)
    // is about 1.41 apertures away. The bound of 1.5 leaves room for that.
    EXPECT_LE(sd.GetSnapResult().dDist, DEMSNAP_APERTURE * 1.5);
  }
}

TEST(SnapDataSearch, TheLimitStopsExaminingFiguresNearTheCursor) {
  // The last argument is the limit: at most two figures near the cursor are examined.
  DemSnapData sd(nullptr, nullptr, 0, View(), DEMSNAP_POINT, kAt, nullptr, 2);
  sd.SrchPt(PT(90, 90));  // far off: not counted
  sd.SrchPt(PT(50.5, 50));
  sd.SrchPt(PT(50, 50.25));
  sd.SrchPt(PT(50, 50));  // the third near one is not looked at
  EXPECT_EQ(sd.GetExamined(), 2);
  PT got;
  ASSERT_EQ(sd.GetResault(got), 1);
  // The y value tells the candidates apart: the first near point and the skipped one both have y =
  // 50. The skipped one lies right under the cursor and would have won had it been examined.
  EXPECT_DOUBLE_EQ(got.y, 50.25);
}

TEST(SnapDataSearch, TheCallersWorldRectangleAndTheElementMatrix) {
  DemSnapData sd(nullptr, nullptr, 0, View(), DEMSNAP_POINT, kAt);
  // This rectangle replaces the one derived from the cursor, so a point only 2 pixels from the
  // cursor is refused. It has to be reset with nullptr before the searches below, whose points lie
  // outside 70 to 80 as well.
  RECTX far(70, 70, 80, 80);
  sd.SetWorldRect(&far);
  EXPECT_EQ(sd.SrchPt(PT(50.25, 50)), 0);
  sd.SetWorldRect(nullptr);
  // figures in half millimetres: the result comes back in the page's units
  MTRX half;
  // An element's (100, 100) is now the page's (50, 50). The search rectangle is carried into the
  // element's units: pixels 392 to 408 are 49 to 51 on the page and 98 to 102 for the element.
  half.Zoom(0.5);
  sd.SetElmMtrx(half);
  EXPECT_TRUE(sd.IsElmMtrxSet());
  RECTX w = sd.CalcWorldRect();
  EXPECT_NEAR(w.x1, 98, 1e-9);
  EXPECT_NEAR(w.x2, 102, 1e-9);
  EXPECT_EQ(sd.SrchPt(PT(100.5, 100)), 1);
  PT got;
  ASSERT_EQ(sd.GetResault(got), 1);
  EXPECT_DOUBLE_EQ(got.x, 50.25);
  // GetResault answers in the page's units, while ptElm keeps the point as the element has it:
  // 100.5 against 50.25.
  EXPECT_DOUBLE_EQ(sd.GetSnapResult().ptElm.x, 100.5);
  // a wider screen rectangle reaches further
  RECT wide{380, 380, 420, 420};
  sd.SetScreenRect(wide);
  EXPECT_EQ(sd.SrchPt(PT(100, 104)), 0);  // 16 px off: inside, but further than the point found
  // SrchPt answers 0 both for a point outside and for one that is no better, so the held point is
  // checked too: widening the rectangle must not drop it.
  EXPECT_DOUBLE_EQ(sd.GetSnapResult().ptElm.x, 100.5);
}

TEST(SnapDataPage, ThePageSnapsToTheElementsOfItsVisibleDivisions) {
  DEM dem;
  drawtest::Scene s;
  // An ASSERT that fails inside BuildScene returns from that helper alone; this test would go on
  // with numbers still at DEM_NONE.
  drawtest::BuildScene(dem, s);
  // The caller owns the page object. It is declared after dem and so is destroyed before the
  // document it belongs to.
  std::unique_ptr<DEMPAGE> page(dem.CreatePageObjFromOrder(0));
  // the top division's circle: centre (200, 150) half millimetres, (100, 75) on the page
  POINT at{200, 150};
  {
    // PageView puts (100, 75) at x = 2 * 100 = 200 and y = 300 - 2 * 75 = 150, exactly the cursor.
    DemSnapData sd(&dem, nullptr, 0, drawtest::PageView(), DEMSNAP_CENTER, at);
    EXPECT_EQ(page->SnapPt(sd), 1);
    PT got;
    ASSERT_EQ(sd.GetResault(got), 1);
    EXPECT_NEAR(got.x, 100, 1e-9);
    EXPECT_NEAR(got.y, 75, 1e-9);
    EXPECT_EQ(sd.GetSnapResult().ulObjNo, s.circle);
    EXPECT_EQ(sd.GetSnapResult().ulDivNo, s.top);
    EXPECT_FALSE(sd.IsElmMtrxSet());  // the caller's matrix is back
  }
  {
    // the hidden division's line runs through the point: it is not offered
    DemSnapData sd(&dem, nullptr, 0, drawtest::PageView(), DEMSNAP_ON, at);
    // The circle around the cursor cannot answer instead: its radius is 20 millimetres on the
    // page, so its rim is 40 pixels away.
    EXPECT_EQ(page->SnapPt(sd), 0);
  }
  {
    // a point element of the top division, and the filter that leaves its division out
    DemSnapData sd(&dem, nullptr, 0, drawtest::PageView(), DEMSNAP_POINT, POINT{341, 151});
    // The point (340, 150) in half millimetres is (170, 75) on the page and pixel (340, 150), one
    // pixel from the cursor in both directions.
    EXPECT_EQ(page->SnapPt(sd), 1);
    EXPECT_EQ(sd.GetSnapResult().ulObjNo, s.point);
    DemSnapData none(&dem, nullptr, 0, drawtest::PageView(), DEMSNAP_POINT, POINT{341, 151});
    // Answering 0 for a division leaves out the elements in it as well. The cursor and mode match
    // the search above, so the filter alone accounts for the different result.
    none.SetElmCheckFunc([](WORD kind, DEMOBJ* o, DemObjFuncData*) {
      return kind == DEMFUNC_SNAP && o->GetObjFlag() == DEMOBJ_DIVISION ? 0 : 1;
    });
    EXPECT_EQ(page->SnapPt(none), 0);
  }
  {
    // the end of the second polyline of an element of several polylines
    DELM_MPLN e(&dem, DEM_NONE, s.top);
    POLY a(2), b(2);
    a.Add(PT(300, 170));
    a.Add(PT(380, 170));
    b.Add(PT(300, 180));
    b.Add(PT(380, 180));
    ASSERT_TRUE(e.AddPoly(a) && e.AddPoly(b));
    // The element must be in the document before the search. The page object was created earlier,
    // so its walk has to pick up elements appended since.
    ASSERT_TRUE(e.Append());
    // The end wanted, (380, 180), is pixel (380, 120), one pixel off. The first polyline's end is
    // pixel (380, 130), 11 pixels below the cursor and outside the rectangle, so looking at the
    // first polyline alone would find nothing.
    DemSnapData sd(&dem, nullptr, 0, drawtest::PageView(), DEMSNAP_END, POINT{381, 119});
    EXPECT_EQ(page->SnapPt(sd), 1);
    EXPECT_EQ(sd.GetSnapResult().ulObjNo, e.GetNo());
    PT got;
    ASSERT_EQ(sd.GetResault(got), 1);
    EXPECT_NEAR(got.x, 190, 1e-9);
    EXPECT_NEAR(got.y, 90, 1e-9);
  }
}

// ---------------------------------------------------------------------------------------------
// distance and polygon functions

TEST(SnapDistance, TheFiguresWithinARadius) {
  // Starts at a value no distance can have, so a function that answers TRUE without storing the
  // distance is noticed. Callers that don't need the distance pass nullptr.
  double d = -1;
  EXPECT_TRUE(Dem_LnDst(PT(5, 2), 2.0, LN(0, 0, 10, 0), &d));  // the edge counts
  EXPECT_DOUBLE_EQ(d, 2.0);
  EXPECT_FALSE(Dem_LnDst(PT(5, 2.001), 2.0, LN(0, 0, 10, 0), nullptr));
  // The nearest point is the end (10, 0), 3 across and 4 up, which gives 5.
  EXPECT_TRUE(Dem_LnDst(PT(13, 4), 5.0, LN(0, 0, 10, 0), &d));  // past the end: to the end
  EXPECT_DOUBLE_EQ(d, 5.0);

  const ARC3 upper(PT(10, 0), PT(0, 10), PT(-10, 0));
  EXPECT_TRUE(Dem_ArcDst(PT(0, 12), 2.5, upper, &d));
  EXPECT_NEAR(d, 2.0, 1e-12);
  // The full circle passes through (0, -10), so ignoring the sweep would give 0. The nearest point
  // of the arc is an end, sqrt(10 * 10 + 10 * 10) = 14.14 away, just within 14.2.
  EXPECT_TRUE(Dem_ArcDst(PT(0, -10), 14.2, upper, &d));  // below: outside the sweep, to an end
  EXPECT_NEAR(d, std::sqrt(200.0), 1e-12);
  EXPECT_FALSE(Dem_ArcDst(PT(0, 0), 1.0, ARC3(PT(0, 0), PT(1, 1), PT(2, 2)), nullptr));  // no arc
  const ARC upperArc(PT(10, 0), PT(-10, 0), 10.0, true, true);
  EXPECT_TRUE(Dem_ArcDst(PT(0, 0), 10.0, upperArc, &d));
  EXPECT_NEAR(d, 10.0, 1e-9);

  const CRCL c(PT(0, 0), 5);
  // The last argument chooses the figure: 0 measures to the rim, here 5 - 1 = 4, and 1 takes the
  // whole disc, where a point inside is at distance 0.
  EXPECT_TRUE(Dem_CrclDst(PT(1, 0), 4.0, c, &d, 0));
  EXPECT_DOUBLE_EQ(d, 4.0);
  EXPECT_FALSE(Dem_CrclDst(PT(1, 0), 3.9, c, nullptr, 0));
  EXPECT_TRUE(Dem_CrclDst(PT(1, 0), 0.0, c, &d, 1));  // inside the disc
  EXPECT_DOUBLE_EQ(d, 0.0);

  const Clothoid cl(PT(0, 0), 0.0, 50.0, 0.0, 40.0, 0);
  EXPECT_TRUE(Dem_ClthDst(cl.PtAt(20) + PT(0.5, 0), 1.0, cl, &d));
  // An upper bound, not an equality: the point was moved 0.5 along x, not square to the curve, so
  // another point of the curve may be nearer.
  EXPECT_LE(d, 0.5 + 1e-9);

  POLY sq(4);
  sq.Add(PT(0, 0));
  sq.Add(PT(10, 0));
  sq.Add(PT(10, 10));
  sq.Add(PT(0, 10));
  EXPECT_TRUE(Dem_PolyDst(PT(-1, 5), 1.0, sq, 1, &d));  // the closing side
  EXPECT_DOUBLE_EQ(d, 1.0);
  // Without the closing side the nearest points are the corners (0, 0) and (0, 10), about 5.1
  // away.
  EXPECT_FALSE(Dem_PolyDst(PT(-1, 5), 1.0, sq, 0, nullptr));
  EXPECT_TRUE(Dem_PolyDst(PT(5, 5), 5.0, sq, 1, &d));  // the outline only: the middle is 5 away
  EXPECT_DOUBLE_EQ(d, 5.0);
  POLY bow(4);
  bow.Add(PT(0, 0));
  bow.AddArc(PT(5, 5));
  bow.Add(PT(10, 0));
  // The arc has its centre at (5, 0) and radius 5, so (5, 6) is 1 from it but 6 from the chord.
  EXPECT_TRUE(Dem_PolyDst(PT(5, 6), 1.0, bow, 0, &d));  // to the arc, not its chord
  EXPECT_NEAR(d, 1.0, 1e-9);
}

// A figure and its two expected answers. Whatever is wholly inside also counts as touching, so
// inside without touches would be a contradiction.
struct InCase {
  const char* name;
  std::function<BOOL(const POLY&, int)> test;
  bool inside;   // wholly in (crs 0)
  bool touches;  // in or crossing (crs 1)
};

TEST(SnapDistance, TheFiguresInASearchPolygon) {
  POLY sq(4);
  sq.Add(PT(0, 0));
  sq.Add(PT(10, 0));
  sq.Add(PT(10, 10));
  sq.Add(PT(0, 10));
  const std::vector<InCase> cases = {
      {"a line inside", [](const POLY& p, int c) { return Dem_LnInPlygn(LN(1, 1, 9, 9), p, c); }, true, true},
      {"a line along a side", [](const POLY& p, int c) { return Dem_LnInPlygn(LN(0, 0, 10, 0), p, c); }, true, true},
      {"a line crossing a side", [](const POLY& p, int c) { return Dem_LnInPlygn(LN(5, 5, 15, 5), p, c); }, false,
       true},
      {"a line across the whole polygon", [](const POLY& p, int c) { return Dem_LnInPlygn(LN(-5, 5, 15, 5), p, c); },
       false, true},
      {"a line outside", [](const POLY& p, int c) { return Dem_LnInPlygn(LN(11, 0, 20, 5), p, c); }, false, false},
      {"an arc whose ends lie inside but bulges out",
       [](const POLY& p, int c) { return Dem_ArcInPlygn(ARC3(PT(2, 8), PT(5, 11), PT(8, 8)), p, c); }, false, true},
      {"an arc inside", [](const POLY& p, int c) { return Dem_ArcInPlygn(ARC3(PT(2, 5), PT(5, 8), PT(8, 5)), p, c); },
       true, true},
      {"a circle inside", [](const POLY& p, int c) { return Dem_CrclInPlygn(CRCL(PT(5, 5), 4), p, c); }, true, true},
      {"a circle around the polygon", [](const POLY& p, int c) { return Dem_CrclInPlygn(CRCL(PT(5, 5), 20), p, c); },
       false, false},
      {"a circle touching a side from inside",
       [](const POLY& p, int c) { return Dem_CrclInPlygn(CRCL(PT(5, 5), 5), p, c); }, true, true},
      {"a clothoid leaving the polygon",
       [](const POLY& p, int c) { return Dem_ClthInPlygn(Clothoid(PT(5, 5), 0.0, 30.0, 0.0, 20.0, 0), p, c); }, false,
       true},
      {"a clothoid inside",
       [](const POLY& p, int c) { return Dem_ClthInPlygn(Clothoid(PT(1, 5), 0.0, 30.0, 0.0, 4.0, 0), p, c); }, true,
       true},
      {"a polyline with a vertex on the outline",
       [](const POLY& p, int c) {
         // The middle vertex lies on the side x = 10. The outline belongs to the polygon, so the
         // figure still counts as wholly in.
         POLY v(3);
         v.Add(PT(2, 2));
         v.Add(PT(10, 5));
         v.Add(PT(2, 8));
         return Dem_PolyInPlygnPlyln(v, p, 0, c);
       },
       true, true},
      {"a polygon whose closing side leaves",
       [](const POLY& p, int c) {
         // The vertex (-2, 5) is outside and the other two are inside, so the sides that meet
         // there cross x = 0: not wholly in, but touching.
         POLY v(3);
         v.Add(PT(-2, 5));
         v.Add(PT(5, 2));
         v.Add(PT(5, 8));
         return Dem_PolyInPlygnPlyln(v, p, 1, c);
       },
       false, true},
  };
  for (const InCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The functions answer BOOL, so the value is compared with 0 first; a nonzero answer other
    // than 1 would also mean yes.
    EXPECT_EQ(c.test(sq, 0) != 0, c.inside);
    // Touching needs the figure's own line to meet the polygon. The circle of radius 20 passes
    // clear of the corners, which are about 7.1 from its centre, so it fails here although it
    // surrounds the square.
    EXPECT_EQ(c.test(sq, 1) != 0, c.touches);
  }
  // a search polygon with an arc side holds what lies under its bulge
  POLY dome(4);
  dome.Add(PT(0, 0));
  dome.Add(PT(10, 0));
  // The arc's middle point is the last one added, so the arc ends at the first vertex: from (10,
  // 0) over (5, 15) to (0, 0). At x = 5 its top is at y = 15, between the two line ends tested.
  dome.AddArc(PT(5, 15));
  EXPECT_TRUE(Dem_LnInPlygn(LN(5, 1, 5, 14.9), dome, 0));
  EXPECT_FALSE(Dem_LnInPlygn(LN(5, 1, 5, 15.1), dome, 0));
  // The same POLY is filled again with room for five points; the expectations below need the
  // earlier three to be gone. This arc starts at (10, 5) and ends at (0, 5), with its top at y =
  // 10.
  dome.Alloc(5);
  dome.Add(PT(0, 0));
  dome.Add(PT(10, 0));
  dome.Add(PT(10, 5));
  dome.AddArc(PT(5, 10));
  dome.Add(PT(0, 5));
  EXPECT_TRUE(Dem_LnInPlygn(LN(5, 1, 5, 9.9), dome, 0));
  EXPECT_FALSE(Dem_LnInPlygn(LN(5, 1, 5, 10.1), dome, 0));
  // fewer than three vertices hold nothing
  POLY two(2);
  two.Add(PT(0, 0));
  two.Add(PT(10, 10));
  // The line lies right on the segment between the two vertices and crossing is allowed, yet the
  // answer is no.
  EXPECT_FALSE(Dem_LnInPlygn(LN(1, 1, 2, 2), two, 1));
}

}  // namespace
