// A page for the drawing and snapping tests: a bottom division, a top division with a child
// division, a hidden division and one that the screen's walk filter leaves out, with elements
// of every drawing order; and the two division walks of a document drawing a page in passes.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMPAGE.h"
#include "dem/DemDrawData.h"
#include "dem/DemFunc.h"
#include "win32/Mbcs.h"

namespace drawtest {

inline constexpr BYTE kPasses[5] = {4, 3, 0, 2, 1};

struct Scene {
  ULONG page = DEM_NONE;
  ULONG btm = DEM_NONE, top = DEM_NONE, hidden = DEM_NONE, child = DEM_NONE, other = DEM_NONE;
  // elements by name
  ULONG btmFrame = DEM_NONE, btmLine = DEM_NONE;
  ULONG paint = DEM_NONE, circle = DEM_NONE, line = DEM_NONE, clothoid = DEM_NONE, pline = DEM_NONE;
  ULONG arc = DEM_NONE, text = DEM_NONE, point = DEM_NONE;
  ULONG hiddenLine = DEM_NONE, childLine = DEM_NONE, otherLine = DEM_NONE;
};

template <class E>
inline ULONG Add(E& e, WORD pen, BYTE width, BYTE style, BYTE order) {
  e.Pen(pen);
  e.LnWidth(width);
  e.LnStyle(style);
  e.Order(order);
  EXPECT_TRUE(e.Append());
  return e.GetNo();
}

inline ULONG AddDivision(DEM& dem, ULONG page, const char* name, const MTRX& m) {
  DEMDIVISION d(&dem, DEM_NONE, page);
  d.SetName(name);
  d.SetUPMtrx(m);
  EXPECT_TRUE(d.Append());
  return d.GetNo();
}

// The page is 200 x 150 millimetres; the top division's units are half millimetres.
inline void BuildScene(DEM& dem, Scene& s) {
  DemInitData init;
  init.dPaperWidth = 200;
  init.dPaperHeight = 150;
  ASSERT_TRUE(dem.Init(init));
  DEMPAGE page(&dem);
  page.SetPageArea(200, 150);
  ASSERT_TRUE(page.Append());
  s.page = page.GetNo();

  s.btm = AddDivision(dem, s.page, "bottom", MTRX());
  {
    DEMDIVISION d(&dem, s.btm);
    d.BtmSw(1);
    ASSERT_TRUE(d.Flush());
  }
  MTRX half;
  half.Zoom(0.5);
  s.top = AddDivision(dem, s.page, "top", half);
  s.hidden = AddDivision(dem, s.page, "hidden", MTRX());
  {
    DEMDIVISION d(&dem, s.hidden);
    d.HideSw(1);
    ASSERT_TRUE(d.Flush());
  }
  s.child = AddDivision(dem, s.page, "child", MTRX());
  {
    DEMDIVISION d(&dem, s.child);
    d.SetParentWord(2);  // the page's second division: "top"
    ASSERT_TRUE(d.Flush());
  }
  s.other = AddDivision(dem, s.page, "printed only", MTRX());
  {
    DEMDIVISION d(&dem, s.other);
    d.SetDrawSw(0x02);
    ASSERT_TRUE(d.Flush());
  }

  // bottom: the frame painted first, a base line
  {
    DELM_PLN e(&dem, DEM_NONE, s.btm);
    POLY p(4);
    p.Add(PT(5, 5));
    p.Add(PT(195, 5));
    p.Add(PT(195, 145));
    p.Add(PT(5, 145));
    e.SetPoly(p);
    e.ToPolygon();
    s.btmFrame = Add(e, 8, 0, 0, 4);
  }
  {
    DELM_LN e(&dem, DEM_NONE, s.btm);
    e.SetLn(LN(10, 10, 190, 10));
    s.btmLine = Add(e, 0, 0, 0, 0);
  }
  // top, in half millimetres
  {
    DELM_PLN e(&dem, DEM_NONE, s.top);
    POLY p(4);
    p.Add(PT(40, 40));
    p.Add(PT(120, 40));
    p.Add(PT(120, 100));
    p.Add(PT(40, 100));
    e.SetPoly(p);
    e.ToPolygon();
    s.paint = Add(e, 4, 0, 0, 4);
  }
  {
    DELM_CRL e(&dem, DEM_NONE, s.top);
    e.SetCrcl(CRCL(PT(200, 150), 40));
    s.circle = Add(e, 3, 1, 0, 3);
  }
  {
    DELM_LN e(&dem, DEM_NONE, s.top);
    e.SetLn(LN(30, 200, 370, 260));
    s.line = Add(e, 1, 2, 1, 0);
  }
  {
    DELM_CLOTHOID e(&dem, DEM_NONE, s.top);
    e.SetClothoid(Clothoid(PT(30, 30), 0.0, 120.0, 0.0, 150.0, 1));
    s.clothoid = Add(e, 5, 0, 0, 0);
  }
  {
    DELM_PLN e(&dem, DEM_NONE, s.top);
    POLY p(5);
    p.Add(PT(250, 40));
    p.Add(PT(300, 40));
    p.AddArc(PT(320, 70));
    p.Add(PT(300, 100));
    p.Add(PT(250, 100));
    e.SetPoly(p);
    s.pline = Add(e, 10, 0, 2, 0);
  }
  {
    DELM_ARC e(&dem, DEM_NONE, s.top);
    e.SetArc(ARC3(PT(150, 200), PT(200, 240), PT(250, 200)));
    s.arc = Add(e, 2, 3, 0, 2);
  }
  {
    DELM_STR e(&dem, DEM_NONE, s.top);
    DEM_STRDATA d;
    d.pt = PT(60, 250);
    d.text = SJIS("境界点");
    d.dSize = 16;
    e.SetStr(d);
    s.text = Add(e, 11, 0, 0, 2);
  }
  {
    DELM_PT e(&dem, DEM_NONE, s.top);
    e.SetPt(PT(340, 150));
    e.PtMode(DEMMARK_CIRCLE);
    e.PtSize(4.0);
    s.point = Add(e, 9, 0, 0, 1);
  }
  {
    DELM_LN e(&dem, DEM_NONE, s.hidden);
    e.SetLn(LN(0, 0, 200, 150));
    s.hiddenLine = Add(e, 1, 0, 0, 0);
  }
  {
    DELM_LN e(&dem, DEM_NONE, s.child);
    e.SetLn(LN(10, 130, 190, 130));
    s.childLine = Add(e, 6, 1, 0, 0);
  }
  {
    DELM_LN e(&dem, DEM_NONE, s.other);
    e.SetLn(LN(10, 140, 190, 140));
    s.otherLine = Add(e, 1, 0, 0, 0);
  }
}

// the view of the page: millimetres onto pixels, two to the millimetre, paper y up
inline MTRX PageView() {
  MTRX m;
  m.Scale(2, -2).Move(0, 300);
  return m;
}

// The bottom divisions (others 0) or the other divisions in all five passes, as a document
// draws them; a draw that answers 0 ends every remaining pass.
inline BOOL DrawDivisionsByPass(DemDrawData& dd, DEMPAGE& page, BYTE filter, int others) {
  for (BYTE pass : kPasses) {
    dd.SetDrawPass(pass);
    page.ResetChild();
    page.SetPageParam(dd.GetPageParam(0), dd.GetPageParam(1));
    while (DEMOBJ* o = page.GetNextChild(DEMWALK_LIVE, filter)) {
      std::unique_ptr<DEMOBJ> keep(o);
      if (o->GetObjFlag() != DEMOBJ_DIVISION) continue;
      auto* d = static_cast<DEMDIVISION*>(o);
      if (d->IsDelete() || (others ? d->IsBtm() : !d->IsBtm())) continue;
      if (!d->Draw(&dd)) return FALSE;
    }
  }
  return TRUE;
}

// The visible top divisions made active, then drawn through the page in one pass.
inline BOOL DrawActiveDivisions(DemDrawData& dd, DEMPAGE& page, BYTE filter, BYTE pass) {
  dd.RemoveAllActiveDivision();
  page.ResetChild();
  while (DEMOBJ* o = page.GetNextChild(DEMWALK_ALL, 0)) {
    std::unique_ptr<DEMOBJ> keep(o);
    if (o->GetObjFlag() != DEMOBJ_DIVISION) continue;
    auto* d = static_cast<DEMDIVISION*>(o);
    if (d->GetParentWord() == 0 && !d->IsDelete() && !d->IsHide() && !d->IsBtm()) dd.AppendActiveDivision(d->GetNo());
  }
  dd.SetDrawPass(pass);
  page.ResetChild();
  page.SetPageParam(dd.GetPageParam(0), dd.GetPageParam(1));
  while (DEMOBJ* o = page.GetNextChild(DEMWALK_LIVE, filter)) {
    std::unique_ptr<DEMOBJ> keep(o);
    if (o->GetObjFlag() != DEMOBJ_DIVISION) continue;
    auto* d = static_cast<DEMDIVISION*>(o);
    if (d->IsDelete() || d->IsBtm()) continue;
    if (!page.DrawChildDivision(d, &dd)) return FALSE;
  }
  return TRUE;
}

// the whole page: the bottom divisions in their passes, then the others pass by pass
inline BOOL DrawPage(DemDrawData& dd, DEMPAGE& page, BYTE filter) {
  if (!DrawDivisionsByPass(dd, page, filter, 0)) return FALSE;
  for (BYTE pass : kPasses)
    if (!DrawActiveDivisions(dd, page, filter, pass)) return FALSE;
  return TRUE;
}

inline std::filesystem::path FixtureDir() {
  const char* f = std::getenv("SVY_TEST_FIXTURES");
  std::filesystem::path base = f ? f : SVY_SOURCE_DIR "/tests/fixtures";
  return base / "dem";
}

inline std::filesystem::path TempDir(const std::string& name) {
  auto p = std::filesystem::temp_directory_path() / ("svy_draw_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

}  // namespace drawtest
