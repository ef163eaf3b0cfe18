// Drawing a document outside a repaint: one entry per place that shows the page, with its
// kind, a device context on its window and a draw data over the model with its view matrix.
#include <gtest/gtest.h>

#include "dem/DEM.h"
#include "dem/DEMPAGE.h"
#include "dem/DemDrawData.h"
#include "framelib/CVDocViewDC.h"
#include "framelib/VDemDrawDC.h"
#include "gdi/GdiDevice.h"
#include "win32/WinUser.h"

namespace {

struct Windows {
  HWND view = nullptr, pane = nullptr;
  Windows() {
    view =
        CreateWindowEx(0, "Static", "view", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    pane =
        CreateWindowEx(0, "Static", "pane", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  }
  ~Windows() {
    ::DestroyWindow(view);
    ::DestroyWindow(pane);
  }
};

TEST(VDemDrawDCEntries, OnePerPlaceThatShowsThePage) {
  DEM dem;
  ASSERT_TRUE(dem.Init(DemInitData()));
  for (int i = 0; i < 2; i++) {
    DEMPAGE p(&dem);
    ASSERT_TRUE(p.Append());
  }
  Windows w;
  int docTag = 0;
  // The address merely serves as an identity to compare in the source; no CVDocument stands behind
  // it, so nothing may dereference it.
  auto* doc = reinterpret_cast<CVDocument*>(&docTag);
  MTRX zoom;
  zoom.Zoom(3).Move(5, 5);
  // Counted before the source and the draw object exist, so that equality after the inner block
  // proves the contexts were given back.
  const size_t dcs = svy::LiveDeviceContexts();
  int asked = 0;
  // The source lists three targets over two pages: the view and the zoomed pane show page 0, the
  // other pane entry page 1. It captures locals by reference, so it must be reset before this test
  // returns.
  VDemDrawDC::SetSource([&](CVDocument* d, int views, int panes, std::vector<VDemDrawTarget>& out) -> DEM* {
    EXPECT_EQ(d, doc);
    EXPECT_EQ(views, 1);
    EXPECT_EQ(panes, 1);
    asked++;
    out.push_back({VDEMDRAW_VIEW, w.view, 0, zoom});
    out.push_back({VDEMDRAW_ALLWIN, w.pane, 1, MTRX()});
    out.push_back({VDEMDRAW_ALLWINZOOM, w.pane, 0, MTRX()});
    return &dem;
  });
  {
    VDemDrawDC vdc(doc, 1, 1);
    EXPECT_EQ(asked, 1);
    // Two of the three targets have page 0. Entries are numbered within the page asked for, so
    // entry 1 below is the third target and index 2 is already out of range.
    ASSERT_EQ(vdc.BeginDraw(0), 2);
    int kind = 0;
    CDC* dc = nullptr;
    DemDrawData* dd = nullptr;
    ASSERT_TRUE(vdc.GetData(0, kind, dc, dd));
    EXPECT_EQ(kind, VDEMDRAW_VIEW);
    ASSERT_TRUE(dc && dd);
    EXPECT_EQ(dd->GetDC(), dc);
    EXPECT_TRUE(dd->GetViewMtrx() == zoom);
    EXPECT_EQ(dd->GetDem(), &dem);
    EXPECT_EQ(dd->GetPageOrder(), 0);
    ASSERT_TRUE(dd->GetPage());
    EXPECT_EQ(static_cast<DEMPAGE*>(dd->GetPage())->GetPageOrderNo(), 0);
    // what is drawn goes to the window's device
    dd->SetColor(1);
    dd->DrawLine(LN(0, 0, 10, 0));
    auto rec = svy::GetRecording(dc->GetSafeHdc());
    ASSERT_TRUE(rec);
    EXPECT_EQ(rec->size(), 1u);
    ASSERT_TRUE(vdc.GetData(1, kind, dc, dd));
    EXPECT_EQ(kind, VDEMDRAW_ALLWINZOOM);
    EXPECT_FALSE(vdc.GetData(2, kind, dc, dd));
    EXPECT_FALSE(vdc.GetData(-1, kind, dc, dd));
    // Starting page 1 replaces the entries of page 0, so index 0 now means the pane target.
    ASSERT_EQ(vdc.BeginDraw(1), 1);
    ASSERT_TRUE(vdc.GetData(0, kind, dc, dd));
    EXPECT_EQ(kind, VDEMDRAW_ALLWIN);
    EXPECT_EQ(vdc.BeginDraw(2), 0);  // no such page
  }
  EXPECT_EQ(svy::LiveDeviceContexts(), dcs);  // every view's context released
  VDemDrawDC::SetSource(nullptr);
  VDemDrawDC none(doc, 1, 1);
  EXPECT_EQ(none.BeginDraw(0), 0);
}

}  // namespace
