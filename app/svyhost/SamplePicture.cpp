/*
 * Draws the points of a binder's point database with plain GDI calls, without the part programs.
 * The points are copied out of the database, one scale is worked out for both axes, the traverse
 * stations are joined into a closed line, and the marks and names go on top of it. Calculated
 * points get a red cross, the others a blue circle.
 */
#include "svyhost/SamplePicture.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "gdi/GdiDevice.h"
#include "gdi/WinGdi.h"
#include "suite/TrelkIni.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaDbMng.h"

namespace svyhost {

namespace {

struct Pt {
  double x, y;
  CString name;
  bool calc;
};

constexpr int kWidth = 1600;
constexpr int kHeight = 1200;
constexpr int kMargin = 60;

}  // namespace

long DrawSamplePoints(const CString& binderPath, const std::string& utf8Path) {
  CString dbPath = binderPath + "\\Sys00003\\SvyZadb.dat";
  CString temp = TrelkIni().GetSystemTempPath(TRELKSYS_PART);
  void* h = SvyZaDB_GetMng(1000000, 0, 0, 0, TRUE, 1, FALSE, temp, dbPath, nullptr, nullptr, 0);
  if (!h) return -1;
  // Holds copies, so the database can be released before the drawing starts.
  std::vector<Pt> pts;
  {
    CSvyZaDB db(h);
    SVYZAFFBLK blk;
    SvyZaRec r;
    // Points without coordinates are left out, and also do not count in the result.
    while (db.FindNext(blk))
      if (db.GetRec(blk.dwAddr, r) && r.HasXY()) pts.push_back({r.X(), r.Y(), r.Name(), r.IsCalcPt() != 0});
  }
  SvyZaDB_ReleaseMng(h);
  if (pts.empty()) return -1;

  // Survey sheets put x (north) up and y (east) to the right.
  double minX = pts[0].x, maxX = minX, minY = pts[0].y, maxY = minY;
  for (const Pt& p : pts) {
    minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
  }
  // East (y) runs across the image, so its extent is set against the width. With 370 east and 180
  // north the ratios are 1480 / 370 = 4 and 1080 / 180 = 6, and 4 is used. The bound of 1.0 covers
  // a single point, whose extents are 0.
  double scale = std::min((kWidth - 2 * kMargin) / std::max(maxY - minY, 1.0),
                          (kHeight - 2 * kMargin) / std::max(maxX - minX, 1.0));
  // In that example the south-west corner falls on (60, 1140) and the north-east one on (1540,
  // 420).
  auto toScreen = [&](const Pt& p) {
    POINT s;
    s.x = (LONG)(kMargin + (p.y - minY) * scale);
    s.y = (LONG)(kHeight - kMargin - (p.x - minX) * scale);
    return s;
  };

  HDC dc = svy::CreateRasterDC(kWidth, kHeight);
  if (!dc) return -1;
  HPEN traversePen = CreatePen(PS_SOLID, 2, RGB(0, 110, 0));
  HPEN surveyPen = CreatePen(PS_SOLID, 1, RGB(0, 0, 200));
  HPEN calcPen = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
  HFONT font = CreateFont(-13, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, SJIS("ＭＳ ゴシック"));
  HGDIOBJ oldPen = SelectObject(dc, traversePen);
  HGDIOBJ oldFont = SelectObject(dc, font);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  SetBkMode(dc, TRANSPARENT);

  // the traverse: the stations named T-n, closed in the order of their numbers
  std::vector<const Pt*> stations;
  for (const Pt& p : pts)
    if (p.name.Left(2) == "T-") stations.push_back(&p);
  // Compared as numbers, because as text T-10 would come before T-2.
  std::sort(stations.begin(), stations.end(),
            [](const Pt* a, const Pt* b) { return atoi(a->name.Mid(2)) < atoi(b->name.Mid(2)); });
  // Fewer than three stations enclose nothing, so no line is drawn.
  if (stations.size() > 2) {
    POINT first = toScreen(*stations[0]);
    MoveToEx(dc, first.x, first.y, nullptr);
    for (size_t i = 1; i < stations.size(); ++i) {
      POINT s = toScreen(*stations[i]);
      LineTo(dc, s.x, s.y);
    }
    LineTo(dc, first.x, first.y);
  }

  for (const Pt& p : pts) {
    POINT s = toScreen(p);
    if (p.calc) {
      SelectObject(dc, calcPen);
      MoveToEx(dc, s.x - 4, s.y - 4, nullptr);
      // LineTo leaves out its end point, so +5 makes the stroke reach +4 and the cross even about
      // the point.
      LineTo(dc, s.x + 5, s.y + 5);
      MoveToEx(dc, s.x - 4, s.y + 4, nullptr);
      LineTo(dc, s.x + 5, s.y - 5);
      SetTextColor(dc, RGB(200, 0, 0));
    } else {
      SelectObject(dc, surveyPen);
      Ellipse(dc, s.x - 4, s.y - 4, s.x + 5, s.y + 5);
      SetTextColor(dc, RGB(0, 0, 0));
    }
    TextOut(dc, s.x + 6, s.y - 16, p.name, p.name.GetLength());
  }

  // The old objects are selected back first because a pen or font must not be deleted while a
  // device context still holds it.
  SelectObject(dc, oldBrush);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldPen);
  bool saved = svy::SavePng(dc, utf8Path);
  DeleteObject(font);
  DeleteObject(calcPen);
  DeleteObject(surveyPen);
  DeleteObject(traversePen);
  DeleteDC(dc);
  if (!saved) return -1;
  std::printf("picture: %zu points drawn into %s\n", pts.size(), utf8Path.c_str());
  return (long)pts.size();
}

}  // namespace svyhost
