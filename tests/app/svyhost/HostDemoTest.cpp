// The host's main job on the sample binder, as `svyhost demo` runs it: the part drawings of
// the points and parcels show in a survey part document and a survey CAD document, the part
// document prints, and both documents saved, closed, reopened and saved again come out
// byte for byte as they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVDocView.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "partdrawing/TPartzuObject.h"
#include "partdrawing/TPartzuObjectKA.h"
#include "partdrawing/TPartzuObjectSet.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/TrelkIni.h"
#include "svyhost/Host.h"
#include "svyhost/HostDemo.h"
#include "svyhost/SampleParts.h"
#include "svyhost/SampleBinder.h"
#include "tests/platform/gdi/PngCompare.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaRec.h"

namespace {

using HostDemo = svytest::FrameFolders;

class OwnedDC : public CDC {
 public:
  explicit OwnedDC(HDC h) { Attach(h); }
};

// Neither white nor a colour of the background map's tiles, their lines or its banner.
bool IsInk(uint32_t px) {
  static const uint32_t kBackground[] = {0xFFFFFF, 0xF0ECE0, 0xE6E2D4, 0xCCC6BA, 0x788096};
  for (uint32_t b : kBackground)
    if (svytest::NearPixel(px, b, 10)) return false;
  return true;
}

// Ink within `r` pixels of (x, y).
bool InkNear(const svytest::PngImage& img, double x, double y, int r) {
  const int cx = (int)std::lround(x), cy = (int)std::lround(y);
  for (int j = cy - r; j <= cy + r; ++j)
    for (int i = cx - r; i <= cx + r; ++i)
      if (i >= 0 && j >= 0 && i < img.w && j < img.h && IsInk(img.px[(size_t)j * img.w + i])) return true;
  return false;
}

// The parcels of the binder's part drawings: their boundaries in survey coordinates and names.
struct Parcel {
  DWORD part;
  POLY boundary;
  std::string name;
  PT at;  // the name's place
};
std::vector<Parcel> Parcels(TrelkSvySysData* data) {
  std::vector<Parcel> out;
  CVSvyObjMap* pmap = data->GetPMap();
  DWORD no = 0, code = 0;
  for (POSITION pos = pmap->GetStartPosition(); pos && pmap->GetNext(pos, no, code);) {
    TPartzuObjectSet* set = data->GetPartzuDB()->GetPartzuObjectSet(no);
    for (int i = 0; set && i < set->GetNum(); ++i)
      if (auto* ka = dynamic_cast<TPartzuObjectKA*>(set->Get(i)))
        out.push_back({no, ka->m_poly.m_poly, (const char*)ka->m_name.m_str.GetText(), ka->m_name.m_str.GetPt()});
  }
  return out;
}

// What the active view of the document shows of the sample's points and parcels: ink at
// every point mark and along every parcel edge, little ink elsewhere, and the parcels'
// names among the texts drawn.
void ExpectDrawingsShown(svyhost::Host& host, CVDocument* doc, const std::string& pngOs, const std::string& pngMod) {
  SCOPED_TRACE(doc->GetRuntimeClass()->m_lpszClassName);
  CVDocView* view = host.ActiveView();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->GetDocument(), doc);
  svyhost::ZoomToDrawings(view, doc);
  ASSERT_TRUE(host.DrawActiveView(pngMod));
  const svytest::PngImage img = svytest::LoadPng(pngOs);
  ASSERT_TRUE(img.ok);
  auto* sub = dynamic_cast<CVTamrelSubData*>(doc->GetSubData());
  auto* data = dynamic_cast<TrelkSvySysData*>(host.GetPartSysData());
  ASSERT_TRUE(sub && data);
  MTRX m;
  ASSERT_TRUE(sub->GetUPMtrx(0, m));  // the part document's area, the CAD document's active one
  auto pixel = [&](const PT& survey) { return view->ModelToWindow(m.XY(survey)); };

  long ink = 0;
  for (uint32_t px : img.px) ink += IsInk(px);
  EXPECT_LT(ink * 4, (long)img.px.size()) << "the view is not flooded";
  EXPECT_FALSE(InkNear(img, 2, 2, 2)) << "the margin stays clear";

  CSvyZaDB db(data->GetZaDBHandle());
  CVSvyObjMap* zmap = data->GetZMap();
  DWORD addr = 0, code = 0;
  int points = 0;
  for (POSITION pos = zmap->GetStartPosition(); pos && zmap->GetNext(pos, addr, code);) {
    SvyZaRec rec;
    if (!zmap->CanDraw(addr) || !db.GetRec(addr, rec) || !rec.HasXY()) continue;
    const CPoint p = pixel(PT(rec.X(), rec.Y()));
    EXPECT_TRUE(InkNear(img, p.x, p.y, 4)) << "point " << rec.Name().GetString() << " at " << p.x << "," << p.y;
    ++points;
  }
  EXPECT_GT(points, 100);

  const std::vector<Parcel> parcels = Parcels(data);
  ASSERT_GE(parcels.size(), 6u);
  for (const Parcel& k : parcels) {
    const POLY& b = k.boundary;
    ASSERT_GE(b.GetNum(), 3) << k.part;
    for (int i = 0; i < b.GetNum(); ++i) {
      const PT& a = b[i];
      const PT& c = b[(i + 1) % b.GetNum()];
      for (double t : {0.25, 0.5, 0.75}) {
        const CPoint p = pixel(PT(a.x + (c.x - a.x) * t, a.y + (c.y - a.y) * t));
        EXPECT_TRUE(InkNear(img, p.x, p.y, 1)) << "parcel " << k.part << " edge " << i << " at " << t;
      }
    }
  }

  // the names are too small to read over the whole sample: the user zooms in on each
  // parcel's name, to a third of the parcel
  for (const Parcel& k : parcels) {
    RECTX box = RECTX::Empty();
    for (int i = 0; i < k.boundary.GetNum(); ++i) box |= m.XY(k.boundary[i]);
    const PT c = m.XY(k.at);
    const double r = std::max(box.Width(), box.Height()) / 6;
    view->ZoomArea(c.x - r, c.y - r, c.x + r, c.y + r, TRUE);
    CRect rc;
    ASSERT_TRUE(view->GetDrawRect(rc));
    OwnedDC rec(svy::CreateRecordingDC(rc.Width(), rc.Height()));
    view->DrawTo(&rec);
    std::set<std::string> texts;
    for (const svy::gdi::Record& r : svy::GetRecording(rec.GetSafeHdc())->Records()) texts.insert(r.text);
    ASSERT_FALSE(k.name.empty()) << k.part;
    EXPECT_TRUE(texts.count(k.name)) << "parcel " << k.part << " name " << k.name;
  }
}

TEST_F(HostDemo, TheSampleIsShownInBothDocumentsPrintedAndSavedAgainByteForByte) {
  ASSERT_GT(svyhost::FillSampleZaDB(binder.c_str()), 0);
  ASSERT_GT(svyhost::FillSampleParts(binder.c_str()), 0);
  svyhost::Host host;
  ASSERT_TRUE(host.Start());
  ASSERT_TRUE(host.OpenBinder(binder.c_str()));
  CVDocument* part = host.NewDocument(3);
  ASSERT_TRUE(part && part->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)));
  CVDocument* cad = host.NewDocument(4);
  ASSERT_TRUE(cad && cad->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument)));
  host.Pump();
  ExpectDrawingsShown(host, cad, tmp.Os("cad.png"), tmp.Mod("cad.png"));
  static_cast<CMDIFrameWnd*>(host.Frame())->MDINext();
  ASSERT_EQ(host.ActiveDocument(), part);
  ExpectDrawingsShown(host, part, tmp.Os("part.png"), tmp.Mod("part.png"));
  ASSERT_TRUE(host.PrintActiveDocument(tmp.Mod("part.pdf")));
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("part.pdf")).substr(0, 5), "%PDF-");

  const CString partPath = CString(binder.c_str()) + "\\Sys00003\\DocFile\\Sample.pdoc";
  const CString cadPath = CString(binder.c_str()) + "\\Sys00004\\DocFile\\Sample.cdoc";
  ASSERT_TRUE(host.SaveDocument(part, partPath));
  ASSERT_TRUE(host.SaveDocument(cad, cadPath));
  const std::string partBytes = svytest::ReadBytes(svy::ToOsPath(partPath)),
                    cadBytes = svytest::ReadBytes(svy::ToOsPath(cadPath));
  ASSERT_FALSE(partBytes.empty());
  ASSERT_FALSE(cadBytes.empty());
  host.CloseDocument(cad);
  host.CloseDocument(part);
  part = host.OpenDocument(partPath);
  cad = host.OpenDocument(cadPath);
  ASSERT_TRUE(part && cad);
  ASSERT_TRUE(host.SaveDocument(part, partPath));
  ASSERT_TRUE(host.SaveDocument(cad, cadPath));
  EXPECT_TRUE(svytest::ReadBytes(svy::ToOsPath(partPath)) == partBytes) << "the part document";
  EXPECT_TRUE(svytest::ReadBytes(svy::ToOsPath(cadPath)) == cadBytes) << "the CAD document";
  host.CloseDocument(cad);
  host.CloseDocument(part);
  host.CloseBinder();
}

}  // namespace
