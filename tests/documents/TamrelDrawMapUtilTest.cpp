/*
 * Checks thin wrappers that load a library by name, look up one entry, hand their arguments on and
 * free the library again. One table describes each wrapper with its entry, expected arguments and
 * error text, and two tests run through it: one with the library present and one with the library
 * or the entry missing. The library's double records its calls and gives a preset answer, so its
 * state is reset before each case. The last test covers two calls that also take a region and
 * return points or elevations.
 */
#include "documents/TamrelDrawMapUtil.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "documents/SubDataTestUtil.h"
#include "dem/DEM.h"
#include "dem/DEMPAGE.h"
#include "geometry/POLY.h"
#include "framelib/CDrawMap.h"
#include "suite/CVElevation.h"
#include "suite/DrawMapUtil.h"
#include "win32/Module.h"
#include "win32/Responder.h"

namespace {

CDrawMap g_map;
CWnd* const g_parent = reinterpret_cast<CWnd*>(0x5000);  // handed on only
// Several wrappers report this same text for entries of other names, so the message does not
// always tell which entry was missing.
const char kDrawSwImg[] = "Event DRAWMAP_DRAWSWIMG_PROCFUNC not opensucsess";

// One row of the table. Pointers are held as integers in args, so that arguments of different
// types can be compared as one list.
struct WrapperCase {
  const char* entry;
  std::function<int()> call;
  std::vector<uintptr_t> args;  // what the entry must be given, in order
  const char* missingText;
  // What the wrapper returns when the library or its entry cannot be had: -1 for the height
  // lookup, 0 for the others.
  int failed;
};

// The lambdas keep the bare pointers path and point, so what these point to must live until the
// last call has been made.
std::vector<WrapperCase> Cases(const char* path, PT* point) {
  auto m = reinterpret_cast<uintptr_t>(&g_map), w = reinterpret_cast<uintptr_t>(g_parent);
  // Three of the wrappers add this callback as a last argument that their own callers do not pass.
  auto t = reinterpret_cast<uintptr_t>(&Tamrel_3DViewTinProc);
  return {
      {"DrawMapDrawSwDlg", [] { return Tamrel_DrawMapDrawSwDlg(&g_map, 7, g_parent); }, {m, 7, w}, kDrawSwImg, 0},
      {"DrawMapEditMapImg",
       [] { return Tamrel_DrawMapEditMapImg(&g_map, g_parent); },
       {m, w},
       "Event DRAWMAP_EDITMAPIMG_PROCFUNC not opensucsess",
       0},
      {"DrawMapGetShowGsiPolicy", [] { return Tamrel_DrawMapGetShowGsiPolicy(); }, {}, kDrawSwImg, 0},
      {"DrawMapGsiPolicy", [] { return Tamrel_DrawMapGsiPolicy(g_parent), 0; }, {w}, kDrawSwImg, 0},
      {"DrawMapSetMapImg",
       [] { return Tamrel_DrawMapSetMapImg(&g_map, g_parent); },
       {m, w},
       "Event DRAWMAP_SETMAPIMG_PROCFUNC not opensucsess",
       0},
      {"DrawMapSetMapImgFile",
       [path] { return Tamrel_DrawMapSetMapImgFile(&g_map, path, g_parent); },
       {m, reinterpret_cast<uintptr_t>(path), w},
       "Event DRAWMAP_SETMAPIMGFILE_PROCFUNC not opensucsess",
       0},
      {"DrawMapSetShowGsiPolicy", [] { return Tamrel_DrawMapSetShowGsiPolicy(3), 0; }, {3}, kDrawSwImg, 0},
      {"DrawMapHTilePngPutZ",
       [point] { return Tamrel_HTilePngPutZ(&g_map, 4, 9, point); },
       {m, 4, 9, reinterpret_cast<uintptr_t>(point)},
       "Event DRAWMAP_HTILEPNGPUTZ_PROCFUNC not opensucsess",
       -1},
      {"DrawMapMekeHTile_Conta",
       [] { return Tamrel_MekeHTile_Conta(&g_map, 2, g_parent); },
       {m, 2, w, t},
       kDrawSwImg,
       0},
      {"DrawMapMekeHTile_HPtElm",
       [] { return Tamrel_MekeHTile_HPtElm(&g_map, 2, g_parent); },
       {m, 2, w},
       kDrawSwImg,
       0},
      {"DrawMapMekeHTile_SketchUp2",
       [] { return Tamrel_MekeHTile_SketchUp(&g_map, 3, g_parent); },
       {m, 3, w, t},
       kDrawSwImg,
       0},
      {"DrawMapMekeHTile_ViewGsi3d",
       [] { return Tamrel_MekeHTile_ViewGsi3d(&g_map, 5, g_parent); },
       {m, 5, w},
       kDrawSwImg,
       0},
      {"DrawMapMekeHTile_ViewGsi",
       [] { return Tamrel_MekeHTile_ViewGsi(&g_map, 6, g_parent); },
       {m, 6, w},
       kDrawSwImg,
       0},
      {"DrawMapMekeVTile_ToElm",
       [] { return Tamrel_MekeVTile_ToElm(&g_map, 1, g_parent); },
       {m, 1, w, t},
       "Event DRAWMAP_MEKEVTILE_TOELM_PROCFUNC not opensucsess",
       0},
  };
}

// Picks the message boxes out of the log, leaving out other kinds of shown windows.
std::vector<std::string> Boxes() {
  std::vector<std::string> t;
  for (const svy::UiShown& s : svy::ShownLog())
    if (s.kind == svy::UiShown::MessageBox) t.push_back(s.text);
  return t;
}

TEST(TamrelDrawMapUtil, EachCallHandsItsArgumentsInOrderAndFreesTheLibrary) {
  std::string path = "C:\\map.png";
  PT point(100, 200, 0);
  for (const WrapperCase& c : Cases(path.c_str(), &point)) {
    // Clears the calls of the previous case, so that exactly one call is expected. The answer 5
    // differs from both failure values, 0 and -1.
    svy::DrawMapUtil() = {};
    svy::DrawMapUtil().answer = 5;
    svy::DrawMapUtil().showGsiPolicy = 5;
    svy::ClearShownLog();
    int r = c.call();
    ASSERT_EQ(svy::DrawMapUtil().calls.size(), 1u) << c.entry;
    EXPECT_EQ(svy::DrawMapUtil().calls[0].entry, c.entry);
    EXPECT_EQ(svy::DrawMapUtil().calls[0].args, c.args) << c.entry;
    // The two wrappers named here have their result replaced by 0 through the comma operator in
    // the table, so 5 is expected from the others only.
    EXPECT_EQ(r,
              std::string(c.entry) == "DrawMapGsiPolicy" || std::string(c.entry) == "DrawMapSetShowGsiPolicy" ? 0 : 5)
        << c.entry;
    // A load count of 0 after the call shows that each load was matched by a release.
    EXPECT_EQ(svy::NamedLibraryLoadCount(DRAWMAPUTIL_LIBRARY), 0) << c.entry;
    EXPECT_TRUE(Boxes().empty()) << c.entry;
  }
  // The height was written through the pointer handed on, so the wrapper passes the caller's own
  // point and not a copy.
  EXPECT_DOUBLE_EQ(point.z, svy::DrawMapUtilSurface(100, 200));
  EXPECT_EQ(svy::DrawMapUtil().showGsiPolicy, 5);
}

TEST(TamrelDrawMapUtil, AMissingLibraryOrEntryIsToldAndGivesNothing) {
  PT point;
  for (const WrapperCase& c : Cases("x", &point)) {
    svy::DrawMapUtil() = {};
    {
      // The library stays missing until this object leaves its block; the second block hides just
      // the one entry.
      svy::NamedLibraryMissing gone(DRAWMAPUTIL_LIBRARY);
      svy::ClearShownLog();
      EXPECT_EQ(c.call(), c.failed) << c.entry;
      EXPECT_EQ(Boxes(), std::vector<std::string>{"Dll not opensucsess"}) << c.entry;
    }
    {
      svy::NamedLibraryMissing gone(DRAWMAPUTIL_LIBRARY, c.entry);
      svy::ClearShownLog();
      EXPECT_EQ(c.call(), c.failed) << c.entry;
      EXPECT_EQ(Boxes(), std::vector<std::string>{c.missingText}) << c.entry;
      // The library did load here, so it must be released on this failing path as well.
      EXPECT_EQ(svy::NamedLibraryLoadCount(DRAWMAPUTIL_LIBRARY), 0) << c.entry;
    }
    EXPECT_TRUE(svy::DrawMapUtil().calls.empty()) << c.entry;
  }
}

using TamrelDrawMapRegion = subdatatest::SubDataTest;

TEST_F(TamrelDrawMapRegion, WithoutARegionThePageGrownByTenIsGiven) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  std::unique_ptr<DEMPAGE> page(cad->GetDem()->CreatePageObjFromOrder(0));
  // Both sizes stay 0 when the document yields no page, and the expected region is then the margin
  // alone.
  double w = 0, h = 0;
  if (page) page->GetPageArea(w, h);
  MTRX mx;
  svy::DrawMapUtil() = {};
  CArray<PT, PT&> pts;
  EXPECT_EQ(Tamrel_CreateHPoint(&g_map, 1, cad, 9, mx, &pts, nullptr), 1);
  ASSERT_EQ(svy::DrawMapUtil().calls.size(), 1u);
  const auto& call = svy::DrawMapUtil().calls[0];
  // The outline is closed by repeating its first corner, which makes five points. A page of 420 by
  // 297 would give corners from (-10, -10) to (430, 307).
  std::vector<PT> want = {PT(-10, -10), PT(w + 10, -10), PT(w + 10, h + 10), PT(-10, h + 10), PT(-10, -10)};
  ASSERT_EQ(call.region.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_DOUBLE_EQ(call.region[i].x, want[i].x);
    EXPECT_DOUBLE_EQ(call.region[i].y, want[i].y);
  }
  // The cast matters for the comparison: the address of a base class part can differ from that of
  // the whole object.
  EXPECT_EQ(call.args[2], reinterpret_cast<uintptr_t>(static_cast<CVDocument*>(cad)));
  EXPECT_EQ(call.args[3], 9u);
  EXPECT_EQ(call.args[5], reinterpret_cast<uintptr_t>(&pts));
  ASSERT_EQ(pts.GetSize(), 5);
  // The fifth point is expected to carry the surface height at the middle of the page.
  EXPECT_DOUBLE_EQ(pts[4].z, svy::DrawMapUtilSurface((w) / 2, (h) / 2));

  // a given region goes as it is
  POLY mine(5);
  for (PT p : {PT(0, 0), PT(4, 0), PT(4, 2), PT(0, 0)}) mine.Add(p);
  std::vector<CVElevation*> els;
  EXPECT_EQ(Tamrel_CreateElevation(&g_map, 2, cad, 9, mx, &mine, &els), 1);
  // The same address must arrive, so a region from the caller is neither copied nor grown by ten.
  EXPECT_EQ(svy::DrawMapUtil().calls[1].args[5], reinterpret_cast<uintptr_t>(&mine));
  ASSERT_EQ(els.size(), 5u);
  EXPECT_DOUBLE_EQ(els[1]->z, svy::DrawMapUtilSurface(4, 0));
  // The elevations belong to the caller, who has to delete them.
  for (CVElevation* e : els) delete e;
}

}  // namespace
