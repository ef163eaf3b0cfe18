// The common controls painted into one picture and compared with the committed reference:
// tabs, a trackbar with ticks, a scroll bar, an up-down control, a date picker, the tool
// bar 10149 with its images and a status bar with its panes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "GdiTestUtil.h"
#include "WindowPicture.h"
#include "gdi/CImageList.h"
#include "mfc/AfxWin.h"
#include "mfc/CDateTimeCtrl.h"
#include "mfc/CListCtrl.h"
#include "mfc/CTreeCtrl.h"
#include "mfc/CSliderCtrl.h"
#include "mfc/CSpinButtonCtrl.h"
#include "mfc/CStatusBar.h"
#include "mfc/CTabCtrl.h"
#include "mfc/CToolBar.h"
#include "win32/Mbcs.h"
#include "win32/Resources.h"

namespace {

// These sizes serve three purposes in both tests: the owner window's size, the size of the raster
// the controls are painted into, and the pixel count that the comparison's tolerance is taken
// from.
const int kW = 360, kH = 220;

using svytest::PaintAll;
using svytest::PictureHooks;

// The picture in the fixture folder, or written there when the references are renewed.
void CompareWithReference(HDC hdc, const char* name, int w, int h) {
  auto dir = svytest::TempDir("controls");
  std::string out = (dir / name).string();
  // A failed ASSERT leaves just this function. The calling test goes on to destroy its window and
  // release its module.
  ASSERT_TRUE(svy::SavePng(hdc, out));
  std::filesystem::path ref = svytest::FixtureDir() / name;
  // The variable's presence is what counts, whatever its value. The new reference goes to the
  // source tree, even when SVY_TEST_FIXTURES points the reading side at another folder.
  if (std::getenv("SVY_UPDATE_GDI_REFERENCE")) {
    std::filesystem::copy_file(out, std::filesystem::path(SVY_SOURCE_DIR "/tests/fixtures/gdi") / name,
                               std::filesystem::copy_options::overwrite_existing);
  } else {
    long differ = svytest::PngPixelsThatDiffer(out, ref.string());
    // The count is -1 when a picture cannot be read or the sizes differ. Without this check, -1
    // would pass the upper limit below.
    EXPECT_GE(differ, 0) << ref;
    // One pixel in 200 may differ: 360 * 220 / 200 = 396.
    EXPECT_LE(differ, (long)w * h / 200) << "pixels that differ from " << ref;
  }
  std::filesystem::remove_all(dir);
}

// Paints red the text of every second row (custom draw, item stage only).
class CSceneListOwner : public CWnd {
 public:
  // A list view announces the whole paint first and sends notices for single items only if that
  // first one is answered with CDRF_NOTIFYITEMDRAW. Rows count from 0, so rows 1 and 3 ("101" and
  // "103") turn red.
  afx_msg void OnCustomDraw(NMHDR* nm, LRESULT* r) {
    auto* cd = (NMLVCUSTOMDRAW*)nm;
    if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) *r = CDRF_NOTIFYITEMDRAW;
    else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT && cd->nmcd.dwItemSpec % 2 == 1) cd->clrText = RGB(255, 0, 0);
  }
  DECLARE_MESSAGE_MAP()
};
// The entry is bound to control id 21, the report list. The icon list has id 22 and keeps its own
// colours.
BEGIN_MESSAGE_MAP(CSceneListOwner, CWnd)
ON_NOTIFY(NM_CUSTOMDRAW, 21, &CSceneListOwner::OnCustomDraw)
END_MESSAGE_MAP()

TEST(ControlsScene, ListsTreesAndTabsShowTheirPictures) {
  std::string err;
  HINSTANCE hInst = svy::LoadResourceModule("tamrel-scene-test.dll", svy::DefaultResourceFolder(), &err);
  ASSERT_TRUE(hInst) << err;
  AFX_EXTENSION_MODULE ext;
  AfxInitExtensionModule(ext, hInst);
  // In MFC this object links itself into the list of modules searched for resources, so 10149 is
  // found below without passing hInst. AfxTermExtensionModule deletes it, which is why no pointer
  // is kept.
  new CDynLinkLibrary(ext);
  {
    CImageList images;
    ASSERT_TRUE(images.Create(10149, 16, 0, RGB(0, 255, 0)));
    CSceneListOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "lists", WS_POPUP | WS_VISIBLE, 0, 0, kW, kH, nullptr, nullptr));
    CListCtrl list;
    // Nothing here takes the focus, so LVS_SHOWSELALWAYS is needed for the selected row to be
    // drawn as selected.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, CRect(4, 4, 204, 110), &owner, 21));
    list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    list.SetImageListHandle(images, LVSIL_SMALL);
    list.InsertColumn(0, "No", LVCFMT_LEFT, 80);
    list.InsertColumn(1, "Name", LVCFMT_LEFT, 110);
    const char* names[] = {"A1", "B2", "C3", "D4"};
    for (int i = 0; i < 4; ++i) {
      // The row must exist before SetItemText can fill its second column.
      list.InsertItem(i, std::to_string(100 + i).c_str(), i);
      list.SetItemText(i, 1, names[i]);
    }
    list.SetItemState(2, LVIS_SELECTED, LVIS_SELECTED);
    CListCtrl icons;
    ASSERT_TRUE(icons.Create(WS_CHILD | WS_VISIBLE | LVS_ICON, CRect(4, 116, 204, 216), &owner, 22));
    icons.SetImageListHandle(images, LVSIL_NORMAL);
    for (int i = 0; i < 3; ++i) icons.InsertItem(i, names[i], i + 1);
    CTreeCtrl tree;
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                            CRect(210, 4, 356, 110), &owner, 23));
    tree.SetImageListHandle(images, TVSIL_STATE);
    HTREEITEM top = tree.InsertItem("Survey");
    HTREEITEM a = tree.InsertItem("Points", top), b = tree.InsertItem("Lines", top);
    // Only the top item is expanded, so this child stays out of the picture and its parent shows a
    // button for it.
    tree.InsertItem("Hidden", a);
    // State images count from 1, because 0 means none. The macro shifts the index into bits 12 to
    // 15: 1 becomes 0x1000 and 4 becomes 0x4000.
    tree.SetItemState(top, INDEXTOSTATEIMAGEMASK(1), TVIS_STATEIMAGEMASK);
    tree.SetItemState(a, INDEXTOSTATEIMAGEMASK(2), TVIS_STATEIMAGEMASK);
    tree.SetItemState(b, INDEXTOSTATEIMAGEMASK(4), TVIS_STATEIMAGEMASK);
    tree.Expand(top, TVE_EXPAND);
    tree.SelectItem(b);
    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(210, 116, 356, 150), &owner, 24));
    tabs.SetImageListHandle(images);
    tabs.InsertItem(0, "One", 0);
    tabs.InsertItem(1, "Two", 2);
    CTabCtrl buttons;
    ASSERT_TRUE(buttons.Create(WS_CHILD | WS_VISIBLE | TCS_BUTTONS, CRect(210, 156, 356, 180), &owner, 25));
    buttons.InsertItem(0, "Left");
    buttons.InsertItem(1, "Right");
    buttons.SetCurSel(1);

    svytest::TestDC dc(svy::CreateRasterDC(kW, kH, RGB(212, 208, 200)));
    {
      PictureHooks hooks(dc.GetSafeHdc(), owner.m_hWnd);
      // Just the owner's direct children are painted. Between them the raster's own ground colour
      // remains.
      for (HWND c = ::GetWindow(owner.m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) PaintAll(c);
    }
    CompareWithReference(dc.GetSafeHdc(), "lists.png", kW, kH);
    // The windows go while their C++ objects and the image list still exist. The module is
    // released after the block, once those objects are gone too.
    owner.DestroyWindow();
  }
  AfxTermExtensionModule(ext);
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
    // MFC wants a button at least 7 wider and 6 higher than its image: 16 + 7 = 23 and 16 + 6 =
    // 22.
    bar.SetSizes(CSize(23, 22), CSize(16, 16));
    // the point selection dialog's images: green is the mask colour
    CImageList images;
    ASSERT_TRUE(images.Create(10149, 16, 0, RGB(0, 255, 0)));
    bar.GetToolBarCtrl().SetImageList(&images);
    // One checked and one disabled button bring those two states into the picture.
    bar.GetToolBarCtrl().CheckButton(10106);
    bar.GetToolBarCtrl().EnableButton(10104, FALSE);
    CStatusBar status;
    ASSERT_TRUE(status.Create(&owner));
    const UINT panes[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};
    status.SetIndicators(panes, 3);
    // Panes 1 and 2 get fixed widths. In MFC the first pane stretches by default and takes the
    // rest of the bar.
    status.SetPaneInfo(1, 1, SBPS_NORMAL, 80);
    status.SetPaneInfo(2, 2, SBPS_NORMAL, 60);
    status.SetPaneText(0, "Ready");
    status.SetPaneText(1, "12 points");
    // Moves the bars whose ids lie in this range to the edges of the client area. The controls
    // made below have ids 11 to 16 and keep their own rectangles, which start at y = 34.
    owner.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);

    CTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(8, 34, 200, 94), &owner, 11));
    tabs.InsertItem(0, "Points");
    tabs.InsertItem(1, "Lines");
    tabs.InsertItem(2, "Areas");
    tabs.SetCurSel(1);
    CSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE | TBS_AUTOTICKS, CRect(8, 104, 200, 134), &owner, 12));
    // With TBS_AUTOTICKS the range 1 to 9 gives a tick for each step.
    slider.SetRange(1, 9);
    slider.SetPos(6);
    CScrollBar scroll;
    ASSERT_TRUE(scroll.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(330, 34, 346, 184), &owner, 13));
    // Range 0 to 99, page 20, position 40. The furthest position is 99 - 20 + 1 = 80, so the thumb
    // stands halfway.
    SCROLLINFO si{sizeof si, SIF_ALL, 0, 99, 20, 40, 0};
    scroll.SetScrollInfo(&si);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(220, 34, 260, 54), &owner, 14));
    CSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE | UDS_SETBUDDYINT, CRect(260, 34, 276, 54), &owner, 15));
    // The buddy is set before the position, because UDS_SETBUDDYINT makes the up-down control
    // write its position into the edit. That is where the edit's 12 comes from.
    spin.SetBuddy(&edit);
    spin.SetRange32(1, 32);
    spin.SetPos32(12);
    CDateTimeCtrl date;
    ASSERT_TRUE(date.Create(WS_CHILD | WS_VISIBLE, CRect(220, 64, 320, 84), &owner, 16));
    // A fixed date keeps the picture the same from day to day. Left alone, the control would show
    // the current date.
    CTime when(2025, 3, 31, 9, 0, 0);
    date.SetTime(when);

    svytest::TestDC dc(svy::CreateRasterDC(kW, kH, RGB(212, 208, 200)));
    {
      PictureHooks hooks(dc.GetSafeHdc(), owner.m_hWnd);
      for (HWND c = ::GetWindow(owner.m_hWnd, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) PaintAll(c);
    }
    CompareWithReference(dc.GetSafeHdc(), "controls.png", kW, kH);
    owner.DestroyWindow();
  }
  AfxTermExtensionModule(ext);
}

}  // namespace
