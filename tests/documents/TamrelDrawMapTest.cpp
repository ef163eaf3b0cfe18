// The background map under a document's drawing: when it is drawn and with what, the image of
// its tiles and banner, clicks on the banner, and the refresh after the map changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "datamodel/TrelkSvySysDB.h"
#include "dem/DemDrawData.h"
#include "documents/SubDataTestUtil.h"
#include "documents/TamrelMapSw.h"
#include "framelib/CDrawMap.h"
#include "framelib/Tlk.h"
#include "gdi/GdiDevice.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "tests/partdrawing/PzStoreFixture.h"
#include "tests/platform/gdi/GdiTestUtil.h"

namespace {

using pztest::OwnedDC;

// Puts a map owned by the fixture into the frame for each test. The frame holds just its address,
// so TearDown takes it out before the base class closes down and before the map is destroyed.
class TamrelDrawMap : public subdatatest::SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    frame->SetDrawMap(&map);
  }
  void TearDown() override {
    frame->SetDrawMap(nullptr);
    SubDataTest::TearDown();
  }
  // Returns 0 when the document's system database is of another type.
  static unsigned char ZkeiOf(CVDocument* d) {
    auto* db = dynamic_cast<TrelkSvySysDB*>(d->GetPartSysData()->GetSysDB());
    return db ? db->GetCurZKEI() : 0;
  }
  // A drawing of the document into an image: paper millimetres at 2 pixels each, y up.
  struct Image {
    explicit Image(int w = 320, int h = 240) : dc(svy::CreateRasterDC(w, h)), width(w), height(h) {
      // Scales first and then shifts by the height, since image rows count downwards. With a
      // height of 240 the paper point (10, 20) becomes pixel (20, 200).
      view.Scale(2, -2).Move(0, h);
    }
    // The result is built on the address of dc, so the image must outlive it.
    std::unique_ptr<DemDrawData> Data(CVDocument* doc) {
      auto dd = std::make_unique<DemDrawData>(&dc, doc->GetDem(), nullptr, 0, view, 0x2000);
      dd->SetDrawRect(RECTX(0, 0, width, height));
      return dd;
    }
    OwnedDC dc;
    int width, height;
    MTRX view;
  };
  CDrawMap map;
};

TEST_F(TamrelDrawMap, TheMapIsDrawnOnlyWhileTheActiveDocumentShowsIt) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  Image img;
  auto dd = img.Data(cad);
  struct Case {
    const char* what;
    int mapSw;
    bool withMap;
    size_t calls;
  } cases[] = {{"map switch off", 0, true, 0}, {"no map in the frame", 1, false, 0}, {"drawn", 1, true, 1}};
  for (const Case& c : cases) {
    Sub(cad)->PzDocJkn().GetMapTopBlk().SetSw((unsigned char)c.mapSw);
    frame->SetDrawMap(c.withMap ? &map : nullptr);
    // The map keeps its list of calls across the cases, so the difference is what counts. Only the
    // third case adds one, which is why the list holds exactly one call afterwards.
    const size_t before = map.GetCalls().size();
    Tamrel_DrawMap(cad, dd.get());
    EXPECT_EQ(map.GetCalls().size() - before, c.calls) << c.what;
  }
  ASSERT_EQ(map.GetCalls().size(), 1u);
  const CDrawMap::CALL& call = map.GetCalls()[0];
  MTRX area;
  // The area passed to the map must be the document's own matrix for index 0, fetched here
  // separately for comparison.
  ASSERT_EQ(Sub(cad)->GetUPMtrx(0, area), 1);
  EXPECT_EQ(call.nKind, 0);
  EXPECT_EQ(call.area, area);
  EXPECT_EQ(call.zkei, ZkeiOf(cad));
  EXPECT_EQ(call.nLayers, 15);
  EXPECT_EQ(call.nFlag, 0);
  EXPECT_EQ(call.option, Tamrel_GetDrawMapOption(cad));

  // a document without survey sub-data has no area matrix
  Tamrel_DrawMap(nullptr, dd.get());
  EXPECT_EQ(map.GetCalls().size(), 1u);
}

TEST_F(TamrelDrawMap, TheTilesAndTheBannerMatchTheReference) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  SvyPzDocJkn& jkn = Sub(cad)->PzDocJkn();
  jkn.GetMapTopBlk().SetSw(1);
  ASSERT_NE(jkn.GetMapTopBlk().GetChild(), nullptr);
  jkn.GetMapTopBlk().GetChild()->SetSw(1);  // the GSI map on
  Image img;
  Tamrel_DrawMap(cad, img.Data(cad).get());
  ASSERT_EQ(map.GetCalls().size(), 1u);
  EXPECT_GT(map.GetCalls()[0].nTiles, 1);
  RECTX paper;
  // The map remembers the rectangle of its tiles by coordinate system number, so asking with the
  // next number finds nothing.
  EXPECT_TRUE(map.GetRect(ZkeiOf(cad), paper)) << "the tiles drawn are the map's rectangle";
  EXPECT_FALSE(map.GetRect((unsigned char)(ZkeiOf(cad) + 1), paper));

  auto dir = svytest::TempDir("drawmap");
  std::string out = (dir / "drawmap.png").string();
  ASSERT_TRUE(svy::SavePng(img.dc.GetSafeHdc(), out));
  std::filesystem::path ref = std::filesystem::path(SVY_SOURCE_DIR) / "tests/fixtures/framelib/drawmap.png";
  // With this environment variable set, the new image replaces the reference and the test is
  // skipped, as comparing the file with its own copy would prove nothing.
  if (std::getenv("SVY_UPDATE_GDI_REFERENCE")) {
    std::filesystem::create_directories(ref.parent_path());
    std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
    GTEST_SKIP() << "reference written";
  }
  // A negative count fails the first check, so it cannot pass as a small difference in the second.
  // The limit is 320 * 240 / 200 = 384 pixels, half a percent of the image.
  long differ = svytest::PngPixelsThatDiffer(out, ref.string());
  EXPECT_GE(differ, 0) << ref;
  EXPECT_LE(differ, 320L * 240 / 200) << "pixels that differ from " << ref;
  std::filesystem::remove_all(dir);

  // the GSI map off: neither tiles nor banner; hidden for now: the banner alone
  struct Case {
    const char* what;
    unsigned char gsi;
    BOOL temhide;
    bool banner, tiles;
  } cases[] = {{"off", 0, FALSE, false, false}, {"hidden for now", 1, TRUE, true, false}};
  for (const Case& c : cases) {
    jkn.GetMapTopBlk().GetChild()->SetSw(c.gsi);
    frame->SetGsiMapTemhideSw(c.temhide);
    // A new image for each case keeps earlier tiles out of the pixel checks. One pixel at the
    // banner's corner stands for the banner and the one at (10, 10) for the tiles; anything but
    // white means drawn.
    Image again;
    Tamrel_DrawMap(cad, again.Data(cad).get());
    const RECT b = CDrawMap::BannerRect(again.width, again.height);
    EXPECT_EQ(again.dc.GetPixel(b.left, b.top) != RGB(255, 255, 255), c.banner) << c.what;
    EXPECT_EQ(again.dc.GetPixel(10, 10) != RGB(255, 255, 255), c.tiles) << c.what;
    EXPECT_EQ(map.GetCalls().back().nTiles > 0, c.tiles) << c.what;
  }
  frame->SetGsiMapTemhideSw(FALSE);
}

TEST_F(TamrelDrawMap, ABannerClickIsOnItsSwitchOnItOrOffIt) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  CVDocView* view = TlkGetActiveView();
  ASSERT_NE(view, nullptr);
  CRect rc;
  view->GetClientRect(&rc);
  // The banner's place follows from the size of the client area, so both rectangles must be
  // computed from the same view that is later passed with the click.
  const RECT sw = CDrawMap::BannerTemSwRect(rc.Width(), rc.Height());
  const RECT banner = CDrawMap::BannerRect(rc.Width(), rc.Height());
  // The points lie 2 pixels inside the switch, 3 pixels inside the banner's opposite corner, and 2
  // pixels to the left of the banner.
  PT onSw(sw.left + 2, sw.top + 2), onBanner(banner.right - 3, banner.bottom - 3), off(banner.left - 2, banner.top);
  SvyPzDocJkn& jkn = Sub(cad)->PzDocJkn();
  SvyPzDocJkn_Blk* gsi = jkn.GetMapTopBlk().GetChild();
  ASSERT_NE(gsi, nullptr);
  // The answer is 2 on the switch, 1 elsewhere on the banner and 0 otherwise. The last three cases
  // use the point that gave 2 before, so their 0 comes from the switches or the absent map and not
  // from the position.
  struct Case {
    const char* what;
    unsigned char mapSw, gsiSw;
    bool withMap;
    PT* at;
    unsigned long result;
  } cases[] = {
      {"on the switch", 1, 1, true, &onSw, 2},
      {"on the banner", 1, 1, true, &onBanner, 1},
      {"beside it", 1, 1, true, &off, 0},
      {"no point", 1, 1, true, nullptr, 0},
      {"map switch off", 0, 1, true, &onSw, 0},
      {"GSI map off, no vector map", 1, 0, true, &onSw, 0},
      {"no map in the frame", 1, 1, false, &onSw, 0},
  };
  for (const Case& c : cases) {
    jkn.GetMapTopBlk().SetSw(c.mapSw);
    gsi->SetSw(c.gsiSw);
    frame->SetDrawMap(c.withMap ? &map : nullptr);
    EXPECT_EQ(Tamrel_BannerClick(cad, view, c.at), c.result) << c.what;
  }
  // The map is asked directly here, as the last case took it out of the frame; without a document
  // the click counts as off the banner.
  EXPECT_EQ(map.IsBannerClick(nullptr, &onSw), 0);
}

TEST_F(TamrelDrawMap, TheRefreshRedrawsTheViewsAndZoomsAPartDocumentToTheMap) {
  Tamrel_RefuleshMapRect(1);  // no document: nothing
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  auto* counting = dynamic_cast<subdatatest::CountingView*>(TlkGetActiveView());
  ASSERT_NE(counting, nullptr);
  RECTX before;
  counting->GetDispArea(before);
  // The count is taken just before the refresh, because opening the document may already have
  // redrawn the view.
  const int redraws = counting->redraws;
  Tamrel_RefuleshMapRect(1);
  EXPECT_EQ(counting->redraws, redraws + 1);
  RECTX after;
  counting->GetDispArea(after);
  EXPECT_EQ(after.x1, before.x1) << "a CAD document is not zoomed";
  // The CAD document is closed so that the part document opened next is the one the refresh works
  // on.
  cad->OnCloseDocument();

  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  CVDocView* view = TlkGetActiveView();
  ASSERT_NE(view, nullptr);
  RECTX rect = RECTX::Empty();
  // The result 1 means that the frame has a map, even when the rectangle is still empty. Callers
  // must therefore test the rectangle too; 0 comes back once the map is removed, as the end of the
  // test shows.
  EXPECT_EQ(part->GetDrawMapRect(rect), 1);
  EXPECT_TRUE(rect.IsEmpty()) << "nothing drawn yet";
  // the map's tiles drawn once give its rectangle, which the zoom shows
  Sub(part)->PzDocJkn().GetMapTopBlk().SetSw(1);
  Sub(part)->PzDocJkn().GetMapTopBlk().GetChild()->SetSw(1);
  Image img;
  // Drawing into an image is enough to make the map record its rectangle; the view on screen takes
  // no part in it.
  Tamrel_DrawMap(part, img.Data(part).get());
  rect = RECTX::Empty();
  ASSERT_EQ(part->GetDrawMapRect(rect), 1);
  ASSERT_FALSE(rect.IsEmpty());
  // The argument 0 refreshes without zooming, so the width shown must still differ from the map's.
  // It has to run before the call with 1, which changes the display area.
  Tamrel_RefuleshMapRect(0);
  RECTX shown;
  view->GetDispArea(shown);
  EXPECT_NE(shown.Width(), rect.Width()) << "without zoom the view stays";
  Tamrel_RefuleshMapRect(1);
  view->GetDispArea(shown);
  // The left edge, y2 and width must match the map's rectangle; the height shown is not compared.
  EXPECT_DOUBLE_EQ(shown.x1, rect.x1);
  EXPECT_DOUBLE_EQ(shown.y2, rect.y2);
  EXPECT_DOUBLE_EQ(shown.Width(), rect.Width());
  frame->SetDrawMap(nullptr);
  EXPECT_EQ(part->GetDrawMapRect(rect), 0);
}

}  // namespace
