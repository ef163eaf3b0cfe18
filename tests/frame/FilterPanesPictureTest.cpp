// The two filter panes as the user sees them, against reference images: the DM filter's
// owner-drawn lists (row shades, darkened columns, switch and type icons) and the
// display-filter pane with its tabs on the left over the display settings' state-image tree.
// SVY_UPDATE_FRAME_REFERENCE=1 writes the references anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "dem/DmFilterManager.h"
#include "frame/CVDmFilterBar.h"
#include "frame/CVDmFilterDlg.h"
#include "frame/CVSvyDrawSwBar.h"
#include "frame/PropDspViewDlg.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "mfc/CWinApp.h"
#include "suite/CDMCodeRec.h"
#include "tests/documents/SubDataTestUtil.h"
#include "tests/frame/ModuleResourceScope.h"
#include "tests/frame/WindowPicture.h"
#include "tests/platform/gdi/PngCompare.h"
#include "win32/Controls.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {

using subdatatest::SubDataTest;

class FilterPanesPicture : public SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    resources = std::make_unique<svytest::ModuleResourceScope>();
    frame->ShowWindow(SW_SHOW);
  }
  void TearDown() override {
    resources.reset();
    SubDataTest::TearDown();
  }
  // Draws the window and its children where they lie into one picture and compares it.
  void Compare(CWnd& wnd, const char* name) { svytest::CompareWindowPicture(wnd, tmp.Os(name), name); }
  std::unique_ptr<svytest::ModuleResourceScope> resources;
};

TEST_F(FilterPanesPicture, TheDmFilterListsMatchTheReferenceImage) {
  svytest::WriteBytes(svy::ToOsPath(GetDMCodeRecFileName()),
                      svy::Utf8ToCp932("1,\"建物\"\r\n2,2101,0,0,0,\"普通建物\"\r\n2,3001,0,1,0,\"三角点\"\r\n"
                                       "2,5101,0,2,0,\"円\"\r\n2,7101,0,3,0,\"注記\"\r\n0\r\n"));
  CVDmFilterBar bar;
  ASSERT_EQ(bar.CreateDmFilterBar(frame), 1);
  bar.ShowWindow(SW_SHOW);
  CVSvyCadDocument* cad = NewCad();
  bar.SetDocument(cad);
  DmFilterManager& m = *bar.GetDlg()->GetManager();
  m.Clear();
  m.SetBaseSwBit(3, DMFILTER_DRAW, FALSE);
  m.SetBaseSwBit(6, DMFILTER_EXPORT, FALSE);
  m.SetCodeSwBit(3001, 0, 1, DMFILTER_SELECT, FALSE);
  m.SetCodeSwBit(DMCODE_OTHER, DMSUB_OTHER, DMCLASS_OTHER, DMFILTER_DRAW | DMFILTER_EXPORT, FALSE);
  bar.GetDlg()->CodeList().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  Compare(*bar.GetDlg(), "dmfilter-lists.png");
  m.Clear();
  bar.DestroyWindow();
}

TEST_F(FilterPanesPicture, TheDisplayFilterWithTabsOnTheLeftMatchesTheReferenceImage) {
  app->WriteProfileInt("SvyDrawBar", "TabPos", 1);
  CVSvyDrawSwBar bar;
  ASSERT_TRUE(bar.CreateBar(frame));
  bar.ShowWindow(SW_SHOW);
  bar.SetWindowPos(nullptr, 0, 0, 300, 420, SWP_NOMOVE | SWP_NOZORDER);
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  bar.UpdateData();
  PropDspViewDlg& view = *bar.GetViewDlg();
  // one block off, so that its children show dimmed
  CTreeCtrl& tree = view.Tree();
  HTREEITEM root = tree.GetRootItem();
  ASSERT_TRUE(root);
  HTREEITEM second = tree.GetNextSiblingItem(tree.GetChildItem(root));
  ASSERT_TRUE(second);
  svy::UserClickTreeItem(tree.GetSafeHwnd(),
                         std::string(tree.GetItemText(root)) + "/" + std::string(tree.GetItemText(second)),
                         svy::TreeSpot::StateIcon, svy::ListClick::Single);
  svy::UserClickTreeItem(tree.GetSafeHwnd(),
                         std::string(tree.GetItemText(root)) + "/" + std::string(tree.GetItemText(second)),
                         svy::TreeSpot::StateIcon, svy::ListClick::Single);
  tree.Expand(second, TVE_EXPAND);
  Compare(bar, "display-filter-left.png");
  bar.DestroyWindow();
}

}  // namespace
