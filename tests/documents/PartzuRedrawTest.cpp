// Redrawing one part or point of the binder's part drawings in every open survey document, in
// each place that shows it: document views, the all-window pane (with the zoom pane's
// rectangle taken away around the drawing) and the zoomed all-window pane; and the print pass.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/CVSvyObjMap.h"
#include "dem/DemDrawData.h"
#include "documents/SubDataTestUtil.h"
#include "frame/SvyFrameSettings.h"
#include "framelib/CVAllWinPane.h"
#include "framelib/VDemDrawDC.h"
#include "gdi/GdiDevice.h"
#include "gdi/RecordingBackend.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "platform/gdi/GdiTestUtil.h"
#include "platform/gdi/WindowPicture.h"
#include "suite/GENESTR.h"
#include "win32/Mbcs.h"
#include "win32/WinUser.h"
#include "zadb/CSvyZaDB.h"

namespace subdatatest {
namespace {

// Every context a window is given recorded, and what it drew.
struct RecordedWindows : svytest::RecordedWindows {
  RecordedWindows() : svytest::RecordedWindows(400, 400) {}
  // "call:op" of what the window was given to draw, with the raster operation of rectangles
  std::vector<std::string> Calls(HWND w) const {
    std::vector<std::string> out;
    auto it = recs.find(w);
    if (it == recs.end()) return out;
    for (const auto& r : it->second)
      for (const auto& x : r->Records()) out.push_back(x.call + (x.rop2 == R2_NOT ? ":not" : ""));
    return out;
  }
  std::vector<svy::gdi::Record> Texts(HWND w) const {
    std::vector<svy::gdi::Record> out;
    for (const auto& r : recs.at(w))
      for (const auto& x : r->Records())
        if (!x.text.empty()) out.push_back(x);
    return out;
  }
  void Clear() { recs.clear(); }
};

HWND Popup() {
  return CreateWindowEx(0, "Static", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 400, nullptr, nullptr, nullptr, nullptr);
}

class Redraw : public SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    part = NewPart();
    cad = NewCad();
    ASSERT_TRUE(part && cad);
    sys = static_cast<TrelkSvySysData*>(app->GetPartSysData(3));
    ASSERT_TRUE(sys && sys->GetPartzuDB());
    db = sys->GetPartzuDB();
    for (HWND* w : {&partView, &allWin, &zoomWin, &cadView}) *w = Popup();
    auto* pane = new CVAllWinPane;
    pane->SetDrawOption(0x00ABCDEF);
    const RECT zoom{5, 5, 50, 40};
    pane->SetZoomRect(&zoom);
    ASSERT_TRUE(pane->Create(frame));  // its window goes with the frame's, and the pane with it
    ASSERT_TRUE(frame->AppendPane(pane));
    // the part document is shown by a view and both all-window panes, the CAD document by a view
    VDemDrawDC::SetSource([this](CVDocument* d, int, int, std::vector<VDemDrawTarget>& out) -> DEM* {
      if (d == part) {
        out.push_back({VDEMDRAW_VIEW, partView, 0, MTRX()});
        out.push_back({VDEMDRAW_ALLWIN, allWin, 0, MTRX()});
        out.push_back({VDEMDRAW_ALLWINZOOM, zoomWin, 0, MTRX()});
      } else if (d == cad) {
        out.push_back({VDEMDRAW_VIEW, cadView, 0, MTRX()});
      }
      return d->GetDem();
    });
    db->AppendLn(kPart, 0, LN(0, 10, 10, 10), 1, 0, 1);
  }
  void TearDown() override {
    VDemDrawDC::SetSource(nullptr);
    for (HWND w : {partView, allWin, zoomWin, cadView}) ::DestroyWindow(w);
    SubDataTest::TearDown();
  }
  static int Lines(const std::vector<std::string>& calls) {
    int n = 0;
    for (const auto& c : calls) n += c.find("Polyline") != std::string::npos || c.find("LineTo") != std::string::npos;
    return n;
  }
  static constexpr DWORD kPart = (101u << 16) | 7;
  CVSvyPartDocument* part = nullptr;
  CVSvyCadDocument* cad = nullptr;
  TrelkSvySysData* sys = nullptr;
  TSvyPartzuDB* db = nullptr;
  HWND partView = nullptr, allWin = nullptr, zoomWin = nullptr, cadView = nullptr;
};

TEST_F(Redraw, APartIsDrawnInEveryPlaceOfEveryDocument) {
  RecordedWindows rec;
  sys->DrawPartzu(kPart, 1, 0, 0);
  for (HWND w : {partView, allWin, zoomWin, cadView}) EXPECT_EQ(Lines(rec.Calls(w)), 1);
  // the all-window pane: the zoom rectangle inverted away before and back after the part
  const std::vector<std::string> all = rec.Calls(allWin);
  ASSERT_GE(all.size(), 3u);
  EXPECT_EQ(all.front().rfind("Rectangle", 0), 0u) << all.front();
  EXPECT_NE(all.front().find(":not"), std::string::npos);
  EXPECT_EQ(all.back(), all.front());
  for (HWND w : {partView, zoomWin, cadView})
    for (const auto& c : rec.Calls(w)) EXPECT_EQ(c.find(":not"), std::string::npos) << c;

  struct Case {
    const char* what;
    int partOn, cadOn, test;
    std::vector<int> lines;  // part view, all-window, zoom, CAD view
  } cases[] = {
      {"part drawings off in the part document", 0, 1, 0, {0, 0, 0, 1}},
      {"the CAD document on a paper division", 1, 0, 0, {1, 1, 1, 0}},
      {"tested: a part hidden in the part document's map", 1, 1, 1, {0, 0, 0, 0}},
      {"not tested: drawn all the same", 1, 1, 0, {1, 1, 1, 1}},
  };
  CVSvyObjMap* pmap = Sub(part)->GetObjMap(0, 2);
  ASSERT_NE(pmap, nullptr);
  pmap->NewMap(kPart);
  pmap->SetDrawSw(kPart, 0, 0);
  for (const Case& c : cases) {
    rec.Clear();
    part->SetPartzuSw(c.partOn);
    cad->SetNotPaperDivision(c.cadOn);
    sys->DrawPartzu(kPart, 1, 0, c.test);
    std::vector<int> got;
    for (HWND w : {partView, allWin, zoomWin, cadView}) got.push_back(Lines(rec.Calls(w)));
    EXPECT_EQ(got, c.lines) << c.what;
  }
}

TEST_F(Redraw, APointIsDrawnWithItsMarkAndThePaintModeStays) {
  CSvyZaDB z(sys->GetZaDBHandle());
  SvyZaRec r;
  r.No(12);
  r.XY(3, 4);
  const DWORD addr = z.Append(r);
  ASSERT_NE(addr, 0xFFFFFFFFu);
  db->UpdateZa(addr);
  SVYPZJKN& jkn = Sub(part)->SvyPzJkn();
  jkn.SetPaintMode(0x15);
  RecordedWindows rec;
  sys->DrawPartzu(addr, 0, 0, 0);
  EXPECT_FALSE(rec.Calls(partView).empty()) << "the point's mark and number";
  EXPECT_FALSE(rec.Calls(cadView).empty());
  sys->DrawPartzu(kPart, 1, 0, 0);
  EXPECT_EQ(jkn.GetPaintMode(), 0x15);
  // the one document's form draws in that document's places only
  rec.Clear();
  Sub(cad)->DrawPartzuDoc(kPart, 1, 0);
  EXPECT_EQ(Lines(rec.Calls(cadView)), 1);
  EXPECT_TRUE(rec.Calls(partView).empty());
}

// With the frame's part-drawing font switch on, texts are drawn in the frame's font while the
// draw data's own font comes back afterwards.
TEST_F(Redraw, TextsTakeTheFramesFontWhileItsSwitchIsOn) {
  db->AppendStr(kPart, 0, GENESTR(PT(0, 20), "A1", 150), 1);
  SvyFrameSettings* s = frame->GetSettings();
  ASSERT_NE(s, nullptr);
  const std::string mincho = SJIS("ＭＳ 明朝");
  struct Case {
    BYTE sw;
    const char* name;
  } cases[] = {{0, ""}, {1, mincho.c_str()}};
  std::vector<std::string> faces;
  for (const Case& c : cases) {
    s->bPzExFontSw = c.sw;
    s->strPzExFontName = c.name;
    RecordedWindows rec;
    Sub(cad)->DrawPartzuDoc(kPart, 1, 0);
    const auto texts = rec.Texts(cadView);
    ASSERT_EQ(texts.size(), 1u) << (int)c.sw;
    faces.push_back(texts[0].font.lfFaceName);
  }
  EXPECT_NE(faces[0], mincho);
  EXPECT_EQ(faces[1], mincho);
}

// The paper rectangle of a part in the active part document: the stored extent's corners
// through the document's area matrix; the union over the display list when the list starts
// with the part; nothing while a CAD document is active.
TEST_F(Redraw, PaperRectangleOfAPart) {
  constexpr DWORD kOther = (101u << 16) | 8, kEmpty = (101u << 16) | 9;
  db->AppendLn(kOther, 0, LN(20, 30, 25, 50), 1, 0, 1);
  WORD flag = 7;
  RECTX r(1, 2, 3, 4);
  EXPECT_EQ(sys->GetPartPRect(part, kPart, flag, r), 0) << "a CAD document is active";
  EXPECT_EQ(r, RECTX(1, 2, 3, 4));
  CVSvyPartDocument* active = NewPart();
  ASSERT_NE(active, nullptr);
  MTRX m;
  ASSERT_EQ(Tamrel_GetPartzuUPMtrx(active, 0, m), 1);
  auto paper = [&](const RECTX& e) {
    const PT a = m.XY(PT(e.x1, e.y1)), b = m.XY(PT(e.x2, e.y2));
    RECTX out(a.x, a.y, b.x, b.y);
    out.Sort();
    return out;
  };
  ASSERT_EQ(sys->GetPartPRect(active, kPart, flag, r), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(r, paper(RECTX(0, 10, 10, 10)));
  EXPECT_EQ(sys->GetPartPRect(active, kEmpty, flag, r), 0) << "no stored extent";
  // the display list led by the part: every listed part's rectangle united
  int depth = 0;
  for (DWORD p : {kPart, kEmpty, kOther}) sys->SetDspArray(p, depth);
  ASSERT_EQ(sys->GetPartPRect(active, kPart, flag, r), 1);
  EXPECT_EQ(r, paper(RECTX(0, 10, 25, 50)));
  ASSERT_EQ(sys->GetPartPRect(active, kOther, flag, r), 1) << "a part the list does not start with";
  EXPECT_EQ(r, paper(RECTX(20, 30, 25, 50)));
}

TEST(AllWinPane, DrawOptionAndZoomRectangleOfTheFrame) {
  CVFrameWnd frame;
  EXPECT_EQ(frame.GetAllWinPaneDrawOption(), 0u) << "without the pane";
  svytest::TestDC dc(svy::CreateRecordingDC(100, 100));
  frame.DrawAllWinPaneZoomRect(&dc);
  EXPECT_EQ(svy::GetRecording(dc)->size(), 0u);
}

}  // namespace
}  // namespace subdatatest
