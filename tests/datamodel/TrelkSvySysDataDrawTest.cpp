// Drawing, search, selection and snap of the binder's part drawings through the binder survey
// data, on a store filled directly: the pass order, list ranges, searches and their ties.
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "datamodel/TrelkSvySysData.h"
#include "geometry/CRCL.h"
#include "dem/DemFunc.h"
#include "dem/DemSnapData.h"
#include "suite/GENESTR.h"
#include "partdrawing/PzDrawValues.h"
#include "zadb/SvyZaRec.h"
#include "tests/partdrawing/PzStoreFixture.h"

namespace {

using pztest::LoggingDrawData;
using pztest::OwnedDC;

// Builds a closed ring: the first corner is added again as the fifth vertex, so the polygon has
// all four sides. The corners run (x1,y1), (x2,y1), (x2,y2), (x1,y2).
POLY Box(double x1, double y1, double x2, double y2) {
  POLY p(5);
  for (const PT& q : {PT(x1, y1), PT(x2, y1), PT(x2, y2), PT(x1, y2), PT(x1, y1)}) p.Add(q);
  return p;
}

// Copies the result array into a vector so that EXPECT_EQ compares length, values and order in one
// step and can print both sides.
std::vector<DWORD> V(const CDWordArray& a) {
  std::vector<DWORD> v;
  for (INT_PTR i = 0; i < a.GetSize(); i++) v.push_back(a[i]);
  return v;
}

// Lets a test write an ID list in place, as in A({1, 2, 3}), where a CDWordArray is wanted.
struct A : CDWordArray {
  A(std::initializer_list<DWORD> l) {
    for (DWORD d : l) Add(d);
  }
};

// Fixture with four horizontal lines in the store and a drawing target that logs its calls. Part p
// lies at y = 10p, so a y value in the log or in an extent tells which part it came from.
class SysDraw : public pztest::PzStore {
 protected:
  // the given keys in the order the map iterates them (the order the walks report)
  static std::vector<DWORD> InMapOrder(const CVSvyObjMap* m, std::vector<DWORD> keys) {
    // Walks the map and picks out the wanted keys as they come up, so the result has the map's
    // iteration order and not that of the argument. A key that the map does not hold drops out,
    // which makes the expected list shorter instead of failing here.
    std::vector<DWORD> out;
    POSITION pos = m->GetStartPosition();
    DWORD no = 0, code = 0;
    while (pos && m->GetNext(pos, no, code))
      for (DWORD k : keys)
        if (k == no) out.push_back(no);
    return out;
  }
  std::vector<DWORD> Parts(std::vector<DWORD> keys) const { return InMapOrder(sub->pmap, keys); }
  std::vector<DWORD> Points(std::vector<DWORD> keys) const { return InMapOrder(sub->zmap, keys); }
  void SetUp() override {
    pztest::PzStore::SetUp();
    // The draw data gets a raw pointer to this device context, so the context is created first,
    // and TearDown releases the two in the opposite order.
    dc = std::make_unique<OwnedDC>(svy::CreateRecordingDC(1000, 800));
    dd = std::make_unique<LoggingDrawData>(dc.get(), nullptr);
    dd->SetDrawRect(RECTX(0, 0, 1000, 800));
    // With the default matrix, drawn coordinates equal store coordinates, so LineYs can be
    // compared directly with the y values given to AppendLn.
    dd->SetMtrx(MTRX());
    // parts 1..3 are lines along y = 10, 20, 30 from x = 0 to 10; part 4 is drawn selected
    for (DWORD p = 1; p <= 4; p++) {
      MapPart(p, p == 4 ? SVYMAP_SELECT : 0);
      db->AppendLn(p, 0, LN(0, 10.0 * p, 10, 10.0 * p), 1, 0, (WORD)p);
    }
  }
  void TearDown() override {
    // This global outlives the fixture, and the clipping test leaves it at 1. Without the reset,
    // later tests would draw as in the 3D view, where parts out of view are not dropped.
    V3DViewDrawing = 0;
    dd.reset();
    dc.reset();
    pztest::PzStore::TearDown();
  }
  // Keeps the log's order and skips calls other than "Line". The lines are horizontal, so one y
  // value per call is enough to name the part: 30 means part 3.
  std::vector<double> LineYs() const {
    std::vector<double> ys;
    for (const auto& d : dd->log)
      if (d.call == "Line") ys.push_back(d.at.y);
    return ys;
  }
  std::unique_ptr<OwnedDC> dc;
  std::unique_ptr<LoggingDrawData> dd;
  SVYPZJKN jkn;
};

TEST_F(SysDraw, DrawingEverythingPutsSelectedPartsOnTopAndThePaintModeBack) {
  jkn.SetPaintMode(7);
  data->DrawPartzu(dd.get(), &jkn);
  std::vector<double> want;
  // Among the unselected parts the drawing follows the map's order, so the expectation is built
  // from it. Part 4 is added by hand afterwards because its selection moves it to the end,
  // wherever the map has it.
  for (DWORD p : Parts({1, 2, 3})) want.push_back(10.0 * p);
  want.push_back(40);
  EXPECT_EQ(LineYs(), want) << "the selected part comes last";
  EXPECT_NE(dd->log.back().sel, 0) << "drawn selected";
  EXPECT_EQ(jkn.GetPaintMode(), 7);
  // the translucent pass of printing also leaves the paint mode as it was
  EXPECT_EQ(data->DrawAlphaPaint(nullptr, nullptr, 0, MTRX(), &jkn), 1);
  EXPECT_EQ(jkn.GetPaintMode(), 7);
}

TEST_F(SysDraw, ClippingDropsPartsOutOfViewUnlessItIsOff) {
  // A view ending at y = 25 keeps the lines at 10 and 20 and drops those at 30 and 40. The second
  // case has the same y range, but its right edge of 1e20 turns clipping off. The third repeats
  // the first rectangle with the 3D flag set, so only the flag can explain the extra lines.
  struct Case {
    const char* what;
    RECTX clip;
    WORD in3D;
    std::vector<double> ys;
  } cases[] = {
      {"view over the first two lines", RECTX(0, 0, 1000, 25), 0, {10, 20}},
      {"no clipping", RECTX(0, 0, 1e20, 25), 0, {10, 20, 30, 40}},
      {"the 3D view draws everything", RECTX(0, 0, 1000, 25), 1, {10, 20, 30, 40}},
  };
  for (const Case& c : cases) {
    dd->log.clear();
    dd->SetClipRect(c.clip);
    V3DViewDrawing = c.in3D;
    data->DrawPartArray(A({1, 2, 3, 4}), dd.get(), &jkn, 0, -1);
    EXPECT_EQ(LineYs(), c.ys) << c.what;
  }
}

TEST_F(SysDraw, ListRangesOfDrawPartArray) {
  // An edge of 1e20 switches clipping off, so only the index range decides what is drawn.
  dd->SetClipRect(RECTX(0, 0, 1e20, 1e20));
  // The ranges count real parts. The list holds a filler, 0 or 0xFFFFFFFF, between parts, so part
  // k of the range sits at index 2k, and the fillers must draw nothing. The last index is
  // inclusive: {1, 1} becomes 2..2 and gives the line at 20. An end of -1 means the end of the
  // list, {1, 99} stops at the list's end, and {5, -1} starts at index 10 of a five-entry list and
  // draws nothing.
  struct Case {
    int first, last;
    std::vector<double> ys;
  } cases[] = {{0, -1, {10, 20, 30}}, {1, 1, {20}}, {1, 99, {20, 30}}, {5, -1, {}}, {0, 0, {10}}};
  for (const Case& c : cases) {
    dd->log.clear();
    data->DrawPartArray(A({1, 0, 2, 0xFFFFFFFF, 3}), dd.get(), &jkn, c.first * 2, c.last < 0 ? -1 : c.last * 2);
    EXPECT_EQ(LineYs(), c.ys) << c.first << ".." << c.last;
  }
}

TEST_F(SysDraw, SearchesByCircleAndPolygon) {
  CDWordArray out;
  const MTRX unit;
  EXPECT_EQ(data->SearchPart(1.0, PT(5, 20.5), unit, out, &jkn), 1);
  EXPECT_EQ(V(out), (std::vector<DWORD>{2}));
  // From y = 15 the lines are 5, 5, 15 and 25 away. The third is found at exactly the radius, so
  // the limit is inclusive.
  EXPECT_EQ(data->SearchPart(15.0, PT(5, 15), unit, out, &jkn), 3);
  EXPECT_EQ(V(out), Parts({1, 2, 3}));
  // a zoomed area: the radius scales back into store units
  MTRX zoom;
  // With a zoom of 10 the point (50, 200) becomes (5, 20) in the store and the radius 10 becomes
  // 1, which reaches only part 2. An unscaled radius of 10 would also touch the lines at y = 10
  // and y = 30.
  zoom.Zoom(10.0);
  EXPECT_EQ(data->SearchPart(10.0, PT(50, 200), zoom, out, &jkn), 1);
  EXPECT_EQ(V(out), (std::vector<DWORD>{2}));

  struct PolyCase {
    const char* what;
    POLY poly;
    int crs;
    std::vector<DWORD> want;
  } polys[] = {
      {"two points select every drawable part",
       [] {
         // This short diagonal touches none of the lines, so finding all four parts shows that a
         // polygon of under three points skips the geometric test.
         POLY p(2);
         p.Add(PT(0, 0));
         p.Add(PT(1, 1));
         return p;
       }(),
       0,
       {1, 2, 3, 4}},
      {"a box around two lines", Box(-1, 15, 11, 35), 0, {2, 3}},
      {"a box cutting a line needs the cross flag", Box(5, 5, 20, 15), 0, {}},
      {"the same box with the cross flag", Box(5, 5, 20, 15), 1, {1}},
  };
  for (const PolyCase& c : polys) {
    // The same output array serves all the cases, so a search has to replace what the previous one
    // left in it.
    data->SearchPart(c.poly, unit, out, c.crs, &jkn);
    EXPECT_EQ(V(out), Parts(c.want)) << c.what;
  }
}

TEST_F(SysDraw, PointSearchesAndTheNearestWithTies) {
  // Three points in a row, 4 apart, with the hidden one just 1 above a. It lies within reach of
  // the first search and is left out only because of its flag.
  const DWORD a = AddPoint(100, 100), b = AddPoint(104, 100), c = AddPoint(96, 100),
              hidden = AddPoint(100, 101, SVYMAP_NODRAW);
  const MTRX unit;
  CDWordArray out;
  EXPECT_EQ(data->SearchZa(5.0, PT(100, 100), unit, out, &jkn), 3);
  EXPECT_EQ(V(out), Points({a, b, c}));
  // The point (102, 100) is 2 away from both a and b. The winner is the one the map yields first,
  // which need not be the one added first.
  const DWORD firstOfTie = Points({a, b}).front();
  // In the hidden case the hidden point is 0.2 away and a is 1.2 away, outside the radius of 0.5.
  // The result is therefore 0xFFFFFFFF, the value for no point, and not the next visible
  // neighbour.
  struct Case {
    const char* what;
    PT at;
    double r;
    DWORD want;
  } cases[] = {
      {"the nearest", PT(103, 100), 5, b},
      {"a tie goes to the first met", PT(102, 100), 5, firstOfTie},
      {"a hidden point is not found", PT(100, 101.2), 0.5, 0xFFFFFFFF},
      {"nothing within the radius", PT(200, 200), 5, 0xFFFFFFFF},
  };
  for (const Case& k : cases) EXPECT_EQ(data->SearchZa(k.r, k.at, unit, &jkn), k.want) << k.what;
  // the polygon form: under three points every drawable point, else those inside
  POLY two(2);
  two.Add(PT(0, 0));
  two.Add(PT(1, 1));
  EXPECT_EQ(data->SearchZa(two, unit, out, &jkn), 3);
  EXPECT_EQ(data->SearchZa(Box(99, 99, 105, 101), unit, out, &jkn), 2);
  EXPECT_EQ(V(out), Points({a, b}));
  // selection among candidates
  EXPECT_EQ(data->SelectZahyou(3.0, PT(103, 100), unit, A({a, b, hidden}), 0, -1), b);
  EXPECT_EQ(data->SelectZahyou(3.0, PT(103, 100), unit, A({a, b}), 2, -1), 0xFFFFFFFFu) << "empty range";
  // The box ends at x = 101, so b at 104 is out. The hits come back in the order of the candidate
  // list, unlike the searches, which report in map order.
  EXPECT_EQ(data->SelectZahyou(Box(95, 95, 101, 105), unit, A({a, b, c, hidden}), out, 0, -1), 3);
  EXPECT_EQ(V(out), (std::vector<DWORD>{a, c, hidden})) << "selection does not ask the draw switch";
  // Point b is exactly 4 from the centre: a radius of 4 includes it and 3.9 does not.
  EXPECT_EQ(data->ZahyouIsInCrcl(b, CRCL(PT(100, 100), 4)), 1);
  EXPECT_EQ(data->ZahyouIsInCrcl(b, CRCL(PT(100, 100), 3.9)), 0);
  EXPECT_EQ(data->ZahyouIsInPgn(c, Box(90, 90, 97, 110)), 1);
}

TEST_F(SysDraw, ExtentsDistanceAndSelectionOfParts) {
  RECTX r;
  ASSERT_EQ(data->GetPartAreaU(2, r), 1);
  // A horizontal line has an extent of zero height. It is still a valid extent, and the call
  // reports success.
  EXPECT_EQ(r, RECTX(0, 20, 10, 20));
  EXPECT_EQ(data->GetPartAreaU(99, r), 0);
  ASSERT_EQ(data->GetPartViewAreaU(r, &jkn), 1);
  EXPECT_EQ(r, RECTX(0, 10, 10, 40));
  MTRX zoom;
  zoom.Zoom(2.0);
  double d = 0;
  // The zoom of 2 turns (10, 22) into (5, 11), which is 1 from part 1's line, and the radius 4
  // into 2. The distance is handed back in the caller's units, hence 2.
  ASSERT_EQ(data->GetPartDst(1, PT(10, 22), 4.0, zoom, &d, &jkn), 1);
  EXPECT_NEAR(d, 2.0, 1e-9) << "1 store unit, 2 in the caller's space";
  CDWordArray out;
  EXPECT_EQ(data->SelectPart(1.0, PT(5, 30.5), MTRX(), A({1, 2, 3, 4}), out, &jkn, 0, -1), 1);
  EXPECT_EQ(V(out), (std::vector<DWORD>{3}));
  // The box holds parts 1 and 2, but the range starts at index 1, so part 1 is never considered.
  EXPECT_EQ(data->SelectPart(Box(-1, 5, 11, 25), MTRX(), A({1, 2, 3}), 0, out, &jkn, 1, -1), 1);
  EXPECT_EQ(V(out), (std::vector<DWORD>{2}));
  EXPECT_EQ(data->PartIsInCrcl(1, CRCL(PT(5, 12), 3)), 1);
  EXPECT_EQ(data->PartIsInCrcl(1, CRCL(PT(5, 50), 3)), 0);
  EXPECT_EQ(data->PartIsInPgn(1, Box(-1, 5, 11, 15)), 1);
  EXPECT_EQ(data->PartIsInPgn(1, Box(20, 5, 30, 15)), 0);
}

TEST_F(SysDraw, WithoutTheStoreNothingIsFound) {
  // Starts with a stale entry, so the empty array checked below proves that a search without hits
  // still clears its output.
  A out({7});
  const MTRX unit;
  auto* keep = data->GetPartzuDB();
  ASSERT_NE(keep, nullptr);
  // the map of a part that the store does not hold gives nothing
  MapPart(50);
  EXPECT_EQ(data->SearchPart(1.0, PT(0, 500), unit, out, &jkn), 0);
  EXPECT_TRUE(V(out).empty());
  EXPECT_EQ(data->SearchZa(1.0, PT(0, 500), unit, &jkn), 0xFFFFFFFFu);
}

// The nearest point found through the store's grid is the one the walk over the map finds,
// ties, hidden points, points outside the grid's range and wide radii included.
TEST_F(SysDraw, TheNearestPointThroughTheGridIsTheWalksAnswer) {
  // The fixed seed repeats the same data on each run of a build, so a failing query number can be
  // looked at again.
  std::mt19937 rng(26);
  std::uniform_real_distribution<double> at(-100, 300);
  std::vector<DWORD> addrs;
  for (int i = 0; i < 400; i++) {
    // some on a coarse lattice, so that distances tie
    const bool lattice = i % 3 == 0;
    // The cast drops the fraction, so 237.4 becomes 230. Many points then share rows and columns,
    // and equal distances can occur, which purely random coordinates would hardly produce.
    const double x = lattice ? 10.0 * (int)(at(rng) / 10) : at(rng), y = lattice ? 10.0 * (int)(at(rng) / 10) : at(rng);
    addrs.push_back(AddPoint(x, y, i % 17 == 0 ? SVYMAP_NODRAW : 0));
  }
  addrs.push_back(AddPoint(1e9, 5));
  addrs.push_back(AddPoint(-1e9, -1e9));
  const MTRX unit;
  // The reference answer: a plain walk over the map with the draw checks and the distance test.
  // The strict comparison keeps the first point met when distances tie, which is the rule the grid
  // search has to reproduce.
  auto walk = [&](double r, const PT& p) {
    ULONG best = 0xFFFFFFFF;
    double bestDst = 1e100;
    POSITION pos = sub->zmap->GetStartPosition();
    DWORD no = 0, code = 0;
    while (pos && sub->zmap->GetNext(pos, no, code)) {
      SvyZaRec rec;
      int sel = 0;
      double d = 0;
      if (sub->zmap->CanDraw(no) && db->GetZaRec(no, rec) && db->IsDrawZa(no, &jkn, &sel) &&
          Dem_PtDst(p, r, rec.GetPT(), &d) && d < bestDst) {
        bestDst = d;
        best = no;
      }
    }
    return best;
  };
  std::uniform_real_distribution<double> radius(0.5, 40);
  int found = 0;
  for (int q = 0; q < 300; q++) {
    // Every fifth query has an x halfway between two lattice columns, such as 235 between 230 and
    // 240, so that two points of the same row are equally far away.
    const PT p(q % 5 == 0 ? 10.0 * (int)(at(rng) / 10) + 5 : at(rng), at(rng));
    // One query has a radius of 1e12, wide enough to take in the two points about 1e9 away.
    const double r = q == 7 ? 1e12 : radius(rng);
    const ULONG want = walk(r, p);
    found += want != 0xFFFFFFFF;
    ASSERT_EQ(data->SearchZa(r, p, unit, &jkn), want) << q << " at " << p.x << "," << p.y << " r " << r;
  }
  // If no query found anything, the comparisons above would all agree and prove nothing.
  EXPECT_GT(found, 100) << "the queries find points";
}

// The searches and the snap through the store's point grid and part index give what the walk
// over the whole map gives, order and ties included: on a random binder with points beyond the
// grid's range, hidden points, parts with an empty extent, wide parts and texts, and parts
// emptied and made again after the index had filed them.
TEST_F(SysDraw, SearchesThroughTheIndexesEqualTheWalk) {
  std::mt19937 rng(261);
  std::uniform_real_distribution<double> at(-300, 700), len(0, 40);
  for (int i = 0; i < 600; i++) {
    const bool lattice = i % 3 == 0;
    const double x = lattice ? 10.0 * (int)(at(rng) / 10) : at(rng), y = lattice ? 10.0 * (int)(at(rng) / 10) : at(rng);
    AddPoint(x, y, i % 13 == 0 ? SVYMAP_NODRAW : i % 29 == 0 ? SVYMAP_SELECT : 0);
  }
  AddPoint(1e9, 5);
  AddPoint(-1e9, -1e9);
  for (DWORD p = 10; p < 400; p++) {
    MapPart(p, p % 23 == 0 ? SVYMAP_NODRAW : 0);
    const double x = at(rng), y = at(rng);
    // The remainder of the part number picks the figure, so the kinds are spread evenly and the
    // hidden parts, every 23rd, fall on different kinds.
    switch (p % 6) {
      case 0: db->AppendLn(p, 0, LN(x, y, x + len(rng), y + len(rng)), 1, 0, 1); break;
      case 1: db->AppendPoly(p, 0, Box(x, y, x + len(rng), y + len(rng)), 1, 1, 0, 1); break;
      case 2: db->AppendStr(p, 0, GENESTR(PT(x, y), "T", 150), 1); break;
      case 3: db->AppendPoly(p, 0, POLY(1), 0, 1, 0, 1); break;                // no vertex: an empty extent
      case 4: db->AppendLn(p, 0, LN(x, y, x + 80000, y + 3), 1, 0, 1); break;  // wider than the index files
      default: db->AppendCrcl(p, 0, CRCL(PT(x, y), len(rng)), 1, 0, 1); break;
    }
  }
  // emptied after a first query, some made again elsewhere
  CDWordArray out;
  // The result is not used. The search makes the store look parts up before they are changed, so
  // that entries gone out of date are put to the test below.
  data->SearchPart(5.0, PT(0, 0), MTRX(), out, &jkn);
  for (DWORD p = 10; p < 400; p += 7) {
    db->EmptyPart(p);
    // Of the emptied parts 10, 17, 24 and so on, the odd ones get a line at a new place and the
    // even ones stay empty.
    if (p % 2) db->AppendLn(p, 0, LN(at(rng), at(rng), at(rng), at(rng)), 1, 0, 1);
  }

  // Reference for the part searches: keeps map order, asks the draw switch first and leaves the
  // geometry to the caller's test.
  auto walkParts = [&](auto test) {
    std::vector<DWORD> got;
    POSITION pos = sub->pmap->GetStartPosition();
    DWORD no = 0, code = 0;
    while (pos && sub->pmap->GetNext(pos, no, code)) {
      int sel = 0;
      if (db->IsDrawPart(no, &jkn, &sel) && test(no)) got.push_back(no);
    }
    return got;
  };
  // Reference for the point searches. It checks only the map's flag and the record; a caller that
  // also needs IsDrawZa asks it in its own test, as the circle search and the snap do and the
  // polygon search does not.
  auto walkPoints = [&](auto test) {
    std::vector<DWORD> got;
    POSITION pos = sub->zmap->GetStartPosition();
    DWORD no = 0, code = 0;
    while (pos && sub->zmap->GetNext(pos, no, code)) {
      SvyZaRec rec;
      if (sub->zmap->CanDraw(no) && db->GetZaRec(no, rec) && test(no, rec.GetPT())) got.push_back(no);
    }
    return got;
  };
  MTRX zoom;
  zoom.Zoom(2.0).Move(30, -40);
  const MTRX inv = ~zoom;
  std::uniform_real_distribution<double> radius(0.5, 60);
  int found = 0;
  for (int q = 0; q < 120; q++) {
    // The centre is chosen in store coordinates and mapped forward, as a caller would pass it. The
    // reference works with sc and sr, mapped back through the inverse; a radius of 60 becomes 30.
    const PT c = zoom.XY(PT(at(rng), at(rng)));
    const double r = q == 5 ? 1e12 : radius(rng);
    const PT sc = inv.XY(c);
    const double sr = inv.D(r);
    RECTX sq(sc.x - sr, sc.y - sr, sc.x + sr, sc.y + sr);
    sq.Sort();
    // circles
    data->SearchPart(r, c, zoom, out, &jkn);
    std::vector<DWORD> want = walkParts([&](DWORD p) {
      RECTX e(0, 0, 0, 0);
      // A fresh copy for each part, so whatever GetPartDst does with its radius argument cannot
      // carry over to the next part.
      double rr = sr;
      return db->GetPartArea(p, &jkn, &e) && e.Test(sq) && db->GetPartDst(p, sc, rr, &jkn, nullptr);
    });
    ASSERT_EQ(V(out), want) << "parts near " << q;
    found += (int)want.size();
    data->SearchZa(r, c, zoom, out, &jkn);
    want = walkPoints([&](DWORD a, const PT& at) {
      int sel = 0;
      double d = 0;
      return db->IsDrawZa(a, &jkn, &sel) && Dem_PtDst(sc, sr, at, &d);
    });
    ASSERT_EQ(V(out), want) << "points near " << q;
    found += (int)want.size();
    // polygons: a rotated square around the centre
    POLY poly(5);
    // The fifth vertex is four steps of 1.5708 on, almost exactly a full turn, so it lands next to
    // the first and closes the square. The offset of 0.3 tilts it, which makes its bounding box
    // larger than the square itself.
    for (int k = 0; k <= 4; k++) poly.Add(c + PT(r * std::cos(k * 1.5708 + 0.3), r * std::sin(k * 1.5708 + 0.3)));
    POLY spoly(poly);
    inv.XY(spoly);
    RECTX bound = spoly.GetRectPlyln();
    bound.Sort();
    const int crs = q % 2;
    data->SearchPart(poly, zoom, out, crs, &jkn);
    want = walkParts([&](DWORD p) {
      RECTX e(0, 0, 0, 0);
      // A part with an empty extent skips the box comparison and goes straight to IsInPart. For
      // the others the comparisons are strict, so extents that merely touch still count as
      // overlapping: 0..10 against 10..20 stays in.
      return db->GetPartArea(p, &jkn, &e) &&
             (e.IsEmpty() || !(bound.x1 > e.x2 || e.x1 > bound.x2 || bound.y1 > e.y2 || e.y1 > bound.y2)) &&
             db->IsInPart(p, spoly, crs, &jkn, 0);
    });
    ASSERT_EQ(V(out), want) << "parts in polygon " << q;
    data->SearchZa(poly, zoom, out, &jkn);
    want = walkPoints([&](DWORD, const PT& at) { return Dem_PtInPlygn(at, spoly) != 0; });
    ASSERT_EQ(V(out), want) << "points in polygon " << q;

    // the snap: the same figure found, with a small limit of figures examined
    const POINT cursor{(int)c.x, (int)c.y};
    // With a limit of 3 the snap stops early, so the outcome depends on the order in which figures
    // are offered. 9999 is far above the number of points and parts added here.
    for (int limit : {3, 9999}) {
      DemSnapData snap(maps.doc->GetDem(), nullptr, 0, zoom, DEMSNAP_POINT | DEMSNAP_END | DEMSNAP_MID | DEMSNAP_ON,
                       cursor, nullptr, limit);
      // Set up exactly like snap. One goes through the binder data's Snap, the other is fed by
      // hand from the walks below, parts before points.
      DemSnapData ref(maps.doc->GetDem(), nullptr, 0, zoom, DEMSNAP_POINT | DEMSNAP_END | DEMSNAP_MID | DEMSNAP_ON,
                      cursor, nullptr, limit);
      data->Snap(snap, &jkn);
      POLY scr;
      // The screen rectangle goes back to store space as a polygon, and its bounding rectangle
      // becomes the search area for parts.
      DemSRectToRectx(ref.GetScreenRect()).GetPlygn(scr);
      (~ref.GetMtrx()).XY(scr);
      RECTX search = scr.GetRectPlyln();
      search.Sort();
      ref.SetWorldRect(&search);
      for (DWORD p : walkParts([&](DWORD p) {
             const RECTX* e = db->GetPartArea(p);
             return e && (e->IsEmpty() ||
                          !(search.x1 > e->x2 || e->x1 > search.x2 || search.y1 > e->y2 || e->y1 > search.y2));
           }))
        db->SnapPart(p, ref, &jkn);
      for (DWORD a : walkPoints([&](DWORD a, const PT&) {
             int sel = 0;
             return db->IsDrawZa(a, &jkn, &sel) != 0;
           }))
        db->SnapZa(a, ref, &jkn);
      // The rectangle is a local declared after ref and goes out of scope first, so its address is
      // taken back here.
      ref.SetWorldRect(nullptr);
      ASSERT_EQ(snap.IsFound(), ref.IsFound()) << "snap " << q;
      // Equal counts show that the indexed snap offered as many figures as the walk, even where
      // the final hit would have been the same.
      ASSERT_EQ(snap.GetExamined(), ref.GetExamined()) << "snap " << q;
      if (ref.IsFound()) {
        EXPECT_EQ(snap.GetSnapResult().pt, ref.GetSnapResult().pt) << "snap " << q;
        EXPECT_EQ(snap.GetSnapResult().wMode, ref.GetSnapResult().wMode) << "snap " << q;
      }
    }
  }
  EXPECT_GT(found, 200) << "the queries find parts and points";
}

// Connection lines near a point: a line whose two ends lie on points gives one record, the
// nearer end first; the same pair again, in either order, is dropped; an object whose far end
// has no point gives nothing and the part's next object is tried.
TEST_F(SysDraw, ConnectionLinesNearAPoint) {
  // p0 and p1 sit on the ends of part 1's line. q1 is at y = 52, so the line of part 6 that ends
  // at (10, 50) misses it, while the polyline through (10, 52) meets it.
  const DWORD p0 = AddPoint(0, 10), p1 = AddPoint(10, 10), q0 = AddPoint(0, 50), q1 = AddPoint(10, 52);
  AddPoint(0, 20);  // only one end of part 2's line
  MapPart(5);
  db->AppendLn(5, 0, LN(10, 10, 0, 10), 1, 0, 1);  // part 1's line the other way round
  MapPart(6);
  db->AppendLn(6, 0, LN(0, 50, 10, 50), 1, 0, 1);  // no point at its far end
  db->AppendPoly(
      6, 0,
      [] {
        POLY p(3);
        p.Add(PT(0, 50));
        p.Add(PT(10, 52));
        p.Add(PT(20, 60));
        return p;
      }(),
      0, 1, 0, 1);
  CArray<CSvyPartzuKsn> out;
  const MTRX unit;
  // At (3, 10.5) p0 is the nearer end, and at (8, 10.5) it is p1, so the same line gives the pair
  // in the other order. Parts 1 and 5 both lie within the radius there, yet a single record is
  // expected. At (2, 50.2) both objects of part 6 are within 0.5, and only the second has a point
  // at each end.
  struct Case {
    const char* what;
    PT at;
    double r;
    std::vector<CSvyPartzuKsn> want;
  } cases[] = {
      {"a line and the same line reversed", PT(3, 10.5), 1.0, {{p0, p1}}},
      {"the nearer end first", PT(8, 10.5), 1.0, {{p1, p0}}},
      {"a line with one end on a point", PT(5, 20.5), 1.0, {}},
      {"the next object of the part", PT(2, 50.2), 0.5, {{q0, q1}}},
      {"nothing near", PT(500, 500), 1.0, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(data->SearchPartzuKsn(c.r, c.at, unit, out, &jkn), (int)c.want.size()) << c.what;
    std::vector<CSvyPartzuKsn> got;
    for (INT_PTR i = 0; i < out.GetSize(); i++) got.push_back(out[i]);
    // The fields are compared only when there is a record on both sides. A wrong count has already
    // been reported above, and an empty vector is not indexed.
    if (c.want.size() == 1 && got.size() == 1) {
      EXPECT_EQ(got[0].dwNear, c.want[0].dwNear) << c.what;
      EXPECT_EQ(got[0].dwFar, c.want[0].dwFar) << c.what;
    }
  }
}

}  // namespace
