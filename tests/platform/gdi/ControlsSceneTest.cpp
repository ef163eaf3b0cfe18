// The common controls painted into one picture and compared with the committed reference:
// tabs, a trackbar with ticks, a scroll bar, an up-down control, a date picker, the tool
// bar 10149 with its images and a status bar with its panes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GdiTestUtil.h"
#include "gdi/CImageList.h"
#include "mfc/AfxWin.h"
#include "mfc/CDateTimeCtrl.h"
#include "mfc/CSliderCtrl.h"
#include "mfc/CSpinButtonCtrl.h"
#include "mfc/CStatusBar.h"
#include "mfc/CTabCtrl.h"
#include "mfc/CToolBar.h"
#include "win32/Mbcs.h"
#include "win32/Resources.h"

namespace {

const int kW = 360, kH = 220;

// Every window paints at its place in the picture of its top-level window.
class PictureHooks {
 public:
  PictureHooks(HDC surface, HWND top) {
    svy::WindowDcHooks hooks;
    hooks.getDC = [surface, top](HWND h, bool) {
      POINT o{0, 0}, t{0, 0};
      ::ClientToScreen(h, &o);
      ::ClientToScreen(top, &t);
      RECT c;
      ::GetClientRect(h, &c);
      POINT at{o.x - t.x, o.y - t.y};
      RECT visible{at.x, at.y, at.x + c.right, at.y + c.bottom};
      return svy::CreateWindowDC(surface, at, SIZE{c.right, c.bottom}, &visible);
    };
    hooks.releaseDC = [](HWND, HDC hdc) { return ::DeleteDC(hdc) ? 1 : 0; };
    svy::SetWindowDcHooks(hooks);
  }
  ~PictureHooks() { svy::SetWindowDcHooks({}); }
};

void PaintAll(HWND h) {
  ::InvalidateRect(h, nullptr, TRUE);
  ::UpdateWindow(h);
  std::vector<HWND> kids;
  for (HWND c = ::GetWindow(h, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) kids.push_back(c);
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) PaintAll(*it);
}

TEST(ControlsScene, ThePictureMatchesTheReference) {
  std::string err;
  HINSTANCE hInst = svy::LoadResourceModule("tamrel-scene-test.dll", svy::DefaultResourceFolder(), &err);
  ASSERT_TRUE(hInst) << err;
  AFX_EXTENSION_MODULE ext;
  AfxInitExtensionModule(ext, hInst);
  new CDynLinkLibrary(ext);
  {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "scene", WS_POPUP | WS_VISIBLE, 0, 0, kW, kH, nullptr, nullptr));
    CToolBar bar;
    ASSERT_TRUE(bar.CreateEx(&owner, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP));
    ASSERT_TRUE(bar.LoadToolBar(10149));
    bar.SetSizes(CSize(23, 22), CSize(16, 16));
    // the point selection dialog's images: green is the mask colour
    CImageList images;
    ASSERT_TRUE(images.Create(10149, 16, 0, RGB(0, 255, 0)));
    bar.GetToolBarCtrl().SetImageList(&images);
    bar.GetToolBarCtrl().CheckButton(10106);
    bar.GetToolBarCtrl().EnableButton(10104, FALSE);
    CStatusBar status;
    ASSERT_TRUE(status.Create(&owner));
    const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    status.SetIndicators(panes, 3);
    status.SetPaneInfo(1, 1, SBPS_NORMAL, 80);
    status.SetPaneInfo(2, 2, SBPS_NORMAL, 60);
    status.SetPaneText(0, "Ready");
    status.SetPaneText(1, "12 points");
    owner.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);

    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(8, 34, 200, 94), &owner, 11));
    tabs.InsertItem(0, "Points");
    tabs.InsertItem(1, "Lines");
    tabs.InsertItem(2, "Areas");
    tabs.SetCurSel(1);
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, CRect(8, 104, 200, 134), &owner, 12));
    slider.SetRange(1, 9);
    slider.SetPos(6);
    CScrollBar scroll;
    ASSERT_TRUE(scroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(330, 34, 346, 184), &owner, 13));
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 20, 40, 0};
    scroll.SetScrollInfo(&si);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(220, 34, 260, 54), &owner, 14));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(260, 34, 276, 54), &owner, 15));
    spin.SetBuddy(&edit);
    spin.SetRange32(1, 32);
    spin.SetPos32(12);
    CDateTimeCtrl date;
    ASSERT_TRUE(date.Create(WS_CHILD | WS_VISIBLE, CRect(220, 64, 320, 84), &owner, 16));
    CTime when(2025, 3, 31, 9, 0, 0);
    date.SetTime(when);

    svytest::TestDC dc(svy::CreateRasterDC(kW, kH, RGB(212, 208, 200)));
    {
      PictureHooks hooks(dc.GetSafeHdc(), owner.m_hWnd);
      for (HWND c = ::GetWindow(owner.m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) PaintAll(c);
    }
    auto dir = svytest::TempDir("controls");
    std::string out = (dir / "controls.png").string();
    ASSERT_TRUE(svy::SavePng(dc, out));
    std::filesystem::path ref = svytest::FixtureDir() / "controls.png";
    if (std::getenv("SVY_UPDATE_GDI_REFERENCE")) {
      std::filesystem::copy_file(out, SVY_SOURCE_DIR "/tests/fixtures/gdi/controls.png",
                                 std::filesystem::copy_options::overwrite_existing);
    } else {
      long differ = svytest::PngPixelsThatDiffer(out, ref.string());
      EXPECT_GE(differ, 0) << ref;
      EXPECT_LE(differ, kW * kH / 200) << "pixels that differ from " << ref;
    }
    std::filesystem::remove_all(dir);
    owner.DestroyWindow();
  }
  AfxTermExtensionModule(ext);
}

}  // namespace
