/*
 * Drives the pane and its display-settings dialog inside a live frame window with simulated
 * clicks, keys, spins and slides, and checks the result in the controls, the documents, the frame,
 * the profile and the posted messages. The checks run in two directions: a setting is changed and
 * UpdateData brings it to the controls, or a control is used and the setting behind it is read
 * back. One fixture builds on the other: the first hosts the pane, the second adds a part document
 * and unfolds the detail group. Destroying the pane and making it again on the same profile stands
 * for a restart of the program.
 */
#include <gtest/gtest.h>

#include <string>

#include "datamodel/TrelkSvySysData.h"
#include "frame/CVSvyDrawSwBar.h"
#include "frame/PropDspTagDlg.h"
#include "frame/PropDspViewDlg.h"
#include "framelib/CDrawMap.h"
#include "framelib/CVDocView.h"
#include "framelib/DrawSwCtrl.h"
#include "framelib/Tlk.h"
#include "mfc/CTabCtrl.h"
#include "mfc/CWinThread.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "tests/documents/SubDataTestUtil.h"
#include "tests/frame/ModuleResourceScope.h"
#include "win32/Controls.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/Responder.h"

namespace {

using subdatatest::SubDataTest;

// Picks nothing from a menu, and keeps what it was shown.
class MenuWatcher : public svy::Responder {
 public:
  UINT OnPopupMenu(const svy::UiPopupMenu& menu) override {
    // Stores a copy, so the items, owner and position can still be checked after the menu has
    // closed.
    menus.push_back(menu);
    return pick;
  }
  std::vector<svy::UiPopupMenu> menus;
  // The answer given to a menu: 0 chooses nothing, an item's id chooses that item. Set it before
  // the action that opens the menu.
  UINT pick = 0;
};

// Hosts a real pane in the frame for each test. A test that needs stored settings calls Drop,
// writes the profile and calls Make, because a new pane takes its start values from there.
class DrawSwPane : public SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    // The resource scope is opened before the pane is made and closed after it is gone, so it
    // spans the whole life of the pane's windows.
    resources = std::make_unique<svytest::ModuleResourceScope>();
    frame->ShowWindow(SW_SHOW);
    Make();
  }
  void Make() {
    bar = std::make_unique<CVSvyDrawSwBar>();
    // A failure here leaves Make but not its caller. From SetUp, gtest then skips the test body; a
    // test that calls Make itself would run on.
    ASSERT_TRUE(bar->CreateBar(frame));
    bar->ShowWindow(SW_SHOW);
    // The 300 is the unfolded width that the folding test expects to get back.
    bar->SetWindowPos(nullptr, 0, 0, 300, 400, SWP_NOMOVE | SWP_NOZORDER);
    frame->SetDrawSwBar(bar.get());
  }
  // Takes the pane out of the frame first, so the frame never holds a pointer to a destroyed pane,
  // then destroys the window before the object. A second call does nothing more, which matters
  // because TearDown calls it after tests that have already dropped the pane.
  void Drop() {
    frame->SetDrawSwBar(nullptr);
    if (bar && bar->GetSafeHwnd()) bar->DestroyWindow();
    bar.reset();
  }
  void TearDown() override {
    Drop();
    resources.reset();
    SubDataTest::TearDown();
  }
  // Looked up on each call, since Make replaces the pane and its tab control. Valid only while a
  // pane exists.
  CTabCtrl& Tabs() { return *bar->GetTagDlg()->GetTabCtrl(); }
  bool ViewShown() { return bar->GetViewDlg()->IsWindowVisible(); }
  bool SwitchesShown() { return bar->GetSwCtrl()->IsWindowVisible(); }

  // Declared before the pane, so that even plain member destruction releases the pane first.
  std::unique_ptr<svytest::ModuleResourceScope> resources;
  std::unique_ptr<CVSvyDrawSwBar> bar;
};

TEST_F(DrawSwPane, AFirstStartShowsTheTabsOnTopWithTheDisplaySettings) {
  EXPECT_EQ(bar->GetTabPos(), 0);
  EXPECT_EQ(Tabs().GetItemCount(), 4);
  EXPECT_EQ(Tabs().GetCurSel(), 0);
  // No document is open yet, so tab 0 comes from the start state and not from a document kind.
  EXPECT_EQ(bar->GetCurTab(), 0);
  EXPECT_TRUE(ViewShown());
  EXPECT_FALSE(SwitchesShown());
  EXPECT_FALSE(Tabs().GetStyle() & TCS_VERTICAL);
  // the views start exactly below the tab strip
  CRect view, strip;
  bar->GetViewDlg()->GetWindowRect(&view);
  bar->GetTagDlg()->GetWindowRect(&strip);
  // With tabs on top the extent is a height, so it is added to the strip's top; with tabs at the
  // left it is added to the strip's left edge.
  EXPECT_EQ(view.top, strip.top + bar->GetTagDlg()->GetExtent());
  EXPECT_GT(bar->GetTagDlg()->GetExtent(), 0);
}

// The last tab is kept under two profile keys, TabIndexCad for CAD documents and TabIndex for part
// documents, and UpdateData picks one by the active document.
TEST_F(DrawSwPane, EachDocumentKindReturnsToItsOwnLastTab) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_EQ(TlkGetActiveDocument(), cad);
  bar->UpdateData();
  EXPECT_EQ(Tabs().GetCurSel(), 1) << "a CAD document first shows the layers";
  EXPECT_EQ(bar->GetCurTab(), 1);
  EXPECT_TRUE(SwitchesShown());
  EXPECT_EQ(bar->GetSwCtrl()->GetIndex(), DrawSwCtrl::INDEX_LAYER);
  ASSERT_TRUE(svy::UserClickTab(Tabs().GetSafeHwnd(), 3));
  EXPECT_EQ(bar->GetCurTab(), 3);
  EXPECT_EQ(bar->GetSwCtrl()->GetIndex(), DrawSwCtrl::INDEX_WIDTH);
  // The default 9 is no valid tab, so a key that was never written cannot pass for a stored one.
  EXPECT_EQ(app->GetProfileInt("SvyDrawBar", "TabIndexCad", 9), 3u);

  CVSvyPartDocument* part = NewPart();
  ASSERT_EQ(TlkGetActiveDocument(), part);
  bar->UpdateData();
  EXPECT_EQ(bar->GetCurTab(), 0) << "a part document first shows the display settings";
  EXPECT_TRUE(ViewShown());
  ASSERT_TRUE(svy::UserClickTab(Tabs().GetSafeHwnd(), 2));
  EXPECT_EQ(app->GetProfileInt("SvyDrawBar", "TabIndex", 9), 2u);
  // The click made under the part document wrote 2 to its own key and left the CAD value at 3.
  EXPECT_EQ(app->GetProfileInt("SvyDrawBar", "TabIndexCad", 9), 3u);
}

TEST_F(DrawSwPane, TheTabPlaceComesFromTheMenuAndStaysForTheNextStart) {
  MenuWatcher menus;
  svy::ResponderScope scope(&menus);
  CRect strip;
  bar->GetTagDlg()->GetWindowRect(&strip);
  // The watcher answers while the menu call is running, so the choice has to be set beforehand.
  menus.pick = CVSvyDrawSwBar::ID_TABS_LEFT;
  EXPECT_TRUE(bar->OnShowControlBarMenu(strip.CenterPoint()));
  // Runs the waiting messages before the new place is read, so a choice that travels through the
  // message queue has arrived.
  AfxPumpWaitingMessages();
  ASSERT_EQ(menus.menus.size(), 1u);
  ASSERT_EQ(menus.menus[0].items.size(), 3u);
  EXPECT_EQ(menus.menus[0].items[0].text, svy::Utf8ToCp932("上側にタブを表示する"));
  // The check mark shows the place in force when the menu opened, 0 for the top, not the one just
  // picked.
  EXPECT_TRUE(menus.menus[0].items[0].checked);
  EXPECT_EQ(menus.menus[0].items[1].id, CVSvyDrawSwBar::ID_TABS_LEFT);
  EXPECT_EQ(menus.menus[0].items[2].id, CVSvyDrawSwBar::ID_TABS_RIGHT);
  EXPECT_EQ(bar->GetTabPos(), 1);
  EXPECT_TRUE(Tabs().GetStyle() & TCS_VERTICAL);
  CRect view;
  bar->GetViewDlg()->GetWindowRect(&view);
  bar->GetTagDlg()->GetWindowRect(&strip);
  EXPECT_EQ(view.left, strip.left + bar->GetTagDlg()->GetExtent());
  // over the display settings: handled, no menu
  EXPECT_TRUE(bar->OnShowControlBarMenu(view.CenterPoint()));
  // The count is still 1: the point over the settings was reported as handled without the watcher
  // being asked.
  EXPECT_EQ(menus.menus.size(), 1u);

  Drop();
  // Read after the pane is gone and before the next one is made, so the value can only come from
  // the profile.
  EXPECT_EQ(app->GetProfileInt("SvyDrawBar", "TabPos", 9), 1u);
  Make();
  EXPECT_EQ(bar->GetTabPos(), 1);
  // a narrow pane offers nothing
  bar->SetWindowPos(nullptr, 0, 0, 50, 400, SWP_NOMOVE | SWP_NOZORDER);
  // The strip is measured again because this is a new pane with a new size; the earlier rectangle
  // belongs to the dropped one.
  bar->GetTagDlg()->GetWindowRect(&strip);
  menus.pick = 0;
  EXPECT_TRUE(bar->OnShowControlBarMenu(strip.CenterPoint()));
  ASSERT_EQ(menus.menus.size(), 2u);
  // The watcher is still called in the narrow case, but with an empty list, so the number of menus
  // grows to 2.
  EXPECT_TRUE(menus.menus[1].items.empty());
}

TEST_F(DrawSwPane, AStoredPlaceOrTabOutsideTheirRangeTakesTheDefault) {
  // The pane is dropped before the profile is written, so that nothing it stores on closing can
  // overwrite these values and the next Make reads them.
  Drop();
  app->WriteProfileInt("SvyDrawBar", "TabPos", 7);
  app->WriteProfileInt("SvyDrawBar", "TabIndex", 9);
  // Places run from 0 to 2 and tabs from 0 to 3, so 7, 9 and -1 are all out of range. The defaults
  // differ by kind: tab 0 at the start, tab 1 once a CAD document is active.
  app->WriteProfileInt("SvyDrawBar", "TabIndexCad", -1);
  Make();
  EXPECT_EQ(bar->GetTabPos(), 0);
  EXPECT_EQ(Tabs().GetCurSel(), 0);
  NewCad();
  bar->UpdateData();
  EXPECT_EQ(bar->GetCurTab(), 1);
}

TEST_F(DrawSwPane, ClickingTheSelectedTabFoldsADockedPaneAndAnyClickUnfoldsIt) {
  Drop();
  // Stores the left place, because folding needs tabs at the side.
  app->WriteProfileInt("SvyDrawBar", "TabPos", 1);
  Make();
  // The alignment is what makes the pane count as docked, which folding requires.
  bar->SetCurrentAlignment(CBRS_ALIGN_LEFT);
  ASSERT_TRUE(bar->IsDocked());
  CRect first;
  // Measured while the pane is wide; the folded width is this item's width plus 10.
  Tabs().GetItemRect(0, &first);
  const HWND tabs = Tabs().GetSafeHwnd();
  // Asks the window anew on each call, so every check sees the width after the latest click.
  auto width = [&] {
    CRect w;
    bar->GetWindowRect(&w);
    return w.Width();
  };
  ASSERT_TRUE(svy::UserClickTab(tabs, 1));
  EXPECT_EQ(width(), 300) << "a click on another tab only changes the tab";
  // Tab 1 is already selected by the click before, so this second click folds the pane; the third
  // brings back the 300 it had.
  ASSERT_TRUE(svy::UserClickTab(tabs, 1));
  EXPECT_EQ(width(), first.Width() + 10);
  ASSERT_TRUE(svy::UserClickTab(tabs, 1));
  EXPECT_EQ(width(), 300);
  // tabs on top never fold
  bar->SetCurrentAlignment(CBRS_ALIGN_TOP);
  // The same selected tab is clicked again, so only the alignment differs from the click that
  // folded the pane.
  ASSERT_TRUE(svy::UserClickTab(tabs, 1));
  EXPECT_EQ(width(), 300);
}

TEST_F(DrawSwPane, WithoutAWideWidthAFoldedPaneOpensTo226) {
  Drop();
  app->WriteProfileInt("SvyDrawBar", "TabPos", 2);
  Make();
  bar->SetCurrentAlignment(CBRS_ALIGN_RIGHT);
  // At 40 the pane counts as folded although no click folded it. The 300 given by Make is not
  // taken as a width to return to, so the click opens it to 226.
  bar->SetWindowPos(nullptr, 0, 0, 40, 400, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(svy::UserClickTab(Tabs().GetSafeHwnd(), 0));
  CRect w;
  bar->GetWindowRect(&w);
  EXPECT_EQ(w.Width(), 226);
}

TEST_F(DrawSwPane, AKeyInThePaneGoesToTheDrawingView) {
  NewCad();
  CVDocView* view = TlkGetActiveView();
  ASSERT_NE(view, nullptr);
  // The key is addressed to the tab control, where the focus would be after a click on a tab.
  MSG key{Tabs().GetSafeHwnd(), WM_KEYDOWN, VK_RIGHT, 0, 0, {}};
  // TRUE means the message was taken over, so the tab control does not also move its selection
  // with the arrow key.
  EXPECT_TRUE(bar->PreTranslateMessage(&key));
  MSG posted;
  // The key is posted, not sent, so it is found in the view's queue; removing it keeps it from
  // being dispatched later.
  ASSERT_TRUE(::PeekMessage(&posted, view->GetSafeHwnd(), WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE));
  EXPECT_EQ(posted.wParam, (WPARAM)VK_RIGHT);
}

// ---- the display settings of tab 基本

TEST(PropDspView, SliderPositionsAndThresholds) {
  // Each row is checked in both directions. Exact comparison of the doubles works because the
  // values are fixed table entries, not computed ones.
  struct Case {
    int pos;
    double adjust;
  } cases[] = {{1, 0.0}, {2, 0.01}, {3, 0.02}, {4, 0.05}, {5, 0.1}, {6, 0.3}, {7, 1.0}, {8, 3.0}, {9, 10.0}};
  for (const Case& c : cases) {
    EXPECT_EQ(PropDspViewDlg::SliderToAdjust(c.pos), c.adjust);
    EXPECT_EQ(PropDspViewDlg::AdjustToSlider(c.adjust), c.pos);
  }
  // Positions outside 1 to 9 fall back to 0.1, the threshold of position 5, the same position that
  // a threshold above 10 shows.
  EXPECT_EQ(PropDspViewDlg::SliderToAdjust(0), 0.1);
  EXPECT_EQ(PropDspViewDlg::SliderToAdjust(10), 0.1);
  EXPECT_EQ(PropDspViewDlg::AdjustToSlider(20.0), 5) << "above 10 shows position 5";
  // A threshold between two entries takes the upper one: 0.04 lies between 0.02 at position 3 and
  // 0.05 at position 4.
  EXPECT_EQ(PropDspViewDlg::AdjustToSlider(0.04), 4);
}

// The image is the switch value plus 2, and a switch under an off ancestor adds 4 more: value 1
// gives 3, dimmed 7. Images from 6 up therefore mean dimmed.
TEST(PropDspView, StateImagesOfTheSwitchesDimmedUnderAnOffAncestor) {
  EXPECT_EQ(PropDspViewDlg::StateImage(0, FALSE), 2);
  EXPECT_EQ(PropDspViewDlg::StateImage(1, FALSE), 3);
  EXPECT_EQ(PropDspViewDlg::StateImage(2, FALSE), 4);
  EXPECT_EQ(PropDspViewDlg::StateImage(0, TRUE), 6);
  EXPECT_EQ(PropDspViewDlg::StateImage(1, TRUE), 7);
  EXPECT_EQ(PropDspViewDlg::StateImage(2, TRUE), 8);
}

TEST_F(DrawSwPane, TheDisplaySettingsShowThePartDocumentsBlocks) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  bar->UpdateData();
  PropDspViewDlg& d = *bar->GetViewDlg();
  ASSERT_NE(d.GetJkn(), nullptr);
  EXPECT_TRUE(d.IsFilled());
  std::string tree;
  // The control's text is CP932 and the expected strings are UTF-8, so each line is converted.
  // Joining them lets a failure print the whole tree.
  for (const std::string& line : svy::ControlStateLines(d.Tree().GetSafeHwnd())) tree += svy::Cp932ToUtf8(line) + "\n";
  EXPECT_NE(tree.find("[-] \"測量データ\""), std::string::npos) << tree;
  // Image 3 is switch value 1 without an off ancestor.
  EXPECT_NE(tree.find("\"画地\" state 3"), std::string::npos) << tree;
}

}  // namespace

namespace {

// Starts from a filled dialog: a part document is active and the detail group is open, so its
// controls can be clicked.
class DisplaySettings : public DrawSwPane {
 protected:
  void SetUp() override {
    DrawSwPane::SetUp();
    part = NewPart();
    ASSERT_NE(part, nullptr);
    // Creating the document does not by itself count as filling the dialog; the pane takes it over
    // here.
    bar->UpdateData();
    ASSERT_TRUE(View().IsFilled());
    // the detail group starts folded
    ASSERT_FALSE(::IsWindowVisible(Ctl(PropDspViewDlg::IDC_PLOT)));
    ASSERT_TRUE(svy::UserClickButton(Ctl(PropDspViewDlg::IDC_FOLD)));
    ASSERT_TRUE(::IsWindowVisible(Ctl(PropDspViewDlg::IDC_PLOT)));
  }
  PropDspViewDlg& View() { return *bar->GetViewDlg(); }
  HWND Tree() { return View().Tree().GetSafeHwnd(); }
  HWND Ctl(UINT id) { return ::GetDlgItem(View().GetSafeHwnd(), id); }
  // the item and block of a tree path ("測量データ/画地")
  SvyPzDocJkn_Blk* Blk(const std::string& path) {
    HTREEITEM item = Item(path);
    // Each tree item carries its block's pointer as item data. The block is not owned here, and a
    // path that is not in the tree gives null.
    return item ? reinterpret_cast<SvyPzDocJkn_Blk*>(View().Tree().GetItemData(item)) : nullptr;
  }
  int StateOf(const std::string& path) {
    HTREEITEM item = Item(path);
    // Windows keeps the state image index in bits 12 to 15 of the item state, so image 3 is stored
    // as 0x3000. A missing item gives -1, which no image has.
    return item ? (int)(View().Tree().GetItemState(item, TVIS_STATEIMAGEMASK) >> 12) : -1;
  }
  // Walks the path one level at a time, comparing names among siblings; the first match wins if
  // two siblings share a name.
  HTREEITEM Item(const std::string& path) {
    CTreeCtrl& t = View().Tree();
    HTREEITEM item = nullptr;
    size_t start = 0;
    // For "a/b" the parts start at 0 and 2; the next start is 4, past the size of 3, which ends
    // the loop.
    while (start <= path.size()) {
      size_t end = path.find('/', start);
      if (end == std::string::npos) end = path.size();
      // Converted per part because the tree holds CP932 text.
      const std::string name = svy::Utf8ToCp932(path.substr(start, end - start));
      // The first part is looked for among the root items, later parts among the children of the
      // item found so far.
      item = item ? t.GetChildItem(item) : t.GetRootItem();
      while (item && std::string(t.GetItemText(item)) != name) item = t.GetNextSiblingItem(item);
      if (!item) return nullptr;
      start = end + 1;
    }
    return item;
  }
  bool Click(const std::string& path, svy::TreeSpot spot = svy::TreeSpot::StateIcon) {
    return svy::UserClickTreeItem(Tree(), svy::Utf8ToCp932(path), spot, svy::ListClick::Single);
  }
  CVSvyPartDocument* part = nullptr;
};

TEST_F(DisplaySettings, AClickOnTheStateImageCyclesTheSwitchAndDimsTheBlocksBelow) {
  SvyPzDocJkn_Blk* parcel = Blk("測量データ/画地");
  ASSERT_NE(parcel, nullptr);
  ASSERT_NE(parcel->GetChild(), nullptr);
  // Type 0 is the three-state switch; starting from 1 it goes to 2, 0 and back to 1.
  parcel->SetSwType(0);
  const std::string child = "測量データ/画地/" + svy::Cp932ToUtf8(std::string(parcel->GetChild()->GetDataName()));
  // One row per click: the new value, the parcel's own image, which is the value plus 2, and
  // whether the child is dimmed. Value 2 still leaves the child undimmed; only 0 dims it.
  struct Step {
    int sw, image, childDimmed;
  } steps[] = {{2, 4, 0}, {0, 2, 1}, {1, 3, 0}};
  ASSERT_EQ(parcel->GetSw(), 1);
  for (const Step& s : steps) {
    ASSERT_TRUE(Click("測量データ/画地"));
    EXPECT_EQ(parcel->GetSw(), s.sw);
    EXPECT_EQ(StateOf("測量データ/画地"), s.image);
    EXPECT_EQ(StateOf(child) >= 6, s.childDimmed == 1) << s.sw;
  }
  // the label only selects
  ASSERT_TRUE(Click("測量データ/画地", svy::TreeSpot::Label));
  EXPECT_EQ(parcel->GetSw(), 1);
  // a two-state block: 1 and 0 swap, 2 stays
  parcel->SetSwType(3);
  ASSERT_TRUE(Click("測量データ/画地"));
  EXPECT_EQ(parcel->GetSw(), 0);
  ASSERT_TRUE(Click("測量データ/画地"));
  EXPECT_EQ(parcel->GetSw(), 1);
  // Value 2 is set directly, as clicks on a two-state block never lead there.
  parcel->SetSw(2);
  ASSERT_TRUE(Click("測量データ/画地"));
  EXPECT_EQ(parcel->GetSw(), 2);
  // the selected block's full name is remembered
  EXPECT_EQ(app->GetProfileString("Tamrel\\PropDspViewDlg", "TreeIndex"), parcel->GetDataName());
}

TEST_F(DisplaySettings, SizesCarryTheirDisplayModeAndSpinsKeepTheirRanges) {
  SvyPzJkn_PointSet* ps = View().GetJkn()->GetPointSet();
  ASSERT_NE(ps, nullptr);
  // One number holds mode and size: the hundreds are the display mode, the rest is the size. So
  // 105 is always shown at size 5, and 212 is hidden at size 12.
  ps->SetPlotSize(105);
  ps->SetStrSize(212);
  bar->UpdateData();
  CString text;
  View().GetDlgItemText(PropDspViewDlg::IDC_PLOTMODE, text);
  EXPECT_EQ(text.Utf8(), "常に表示");
  EXPECT_EQ(View().GetDlgItemInt(PropDspViewDlg::IDC_PLOT), 5u);
  View().GetDlgItemText(PropDspViewDlg::IDC_NAMEMODE, text);
  EXPECT_EQ(text.Utf8(), "非表示");
  EXPECT_EQ(View().GetDlgItemInt(PropDspViewDlg::IDC_NAME), 12u);
  // above 300 the mode button keeps its text
  ps->SetPlotSize(305);
  bar->UpdateData();
  View().GetDlgItemText(PropDspViewDlg::IDC_PLOTMODE, text);
  EXPECT_EQ(text.Utf8(), "常に表示");

  ps->SetPlotSize(130);
  bar->UpdateData();
  // Ten steps up from 30 would be 40, but the spin stops at 32. The mode's hundred is kept, so 132
  // is stored.
  ASSERT_TRUE(svy::UserSpin(Ctl(PropDspViewDlg::IDC_PLOTSPIN), true, 10));
  EXPECT_EQ(View().GetDlgItemInt(PropDspViewDlg::IDC_PLOT), 32u);
  EXPECT_EQ(ps->GetPlotSize(), 132) << "always shown: 100 more than the size";
  // Twenty steps down from 12 stop at 9, and the hidden mode stays in the stored 209.
  ASSERT_TRUE(svy::UserSpin(Ctl(PropDspViewDlg::IDC_NAMESPIN), false, 20));
  EXPECT_EQ(View().GetDlgItemInt(PropDspViewDlg::IDC_NAME), 9u);
  EXPECT_EQ(ps->GetStrSize(), 209);
}

TEST_F(DisplaySettings, TheSliderSetsTheThresholdAndAThresholdAbove10ShowsPosition5) {
  // Moves away from position 5 first, so that the next slide back to 5 is a real change.
  ASSERT_TRUE(svy::UserSlide(Ctl(PropDspViewDlg::IDC_SLIDER), 7));
  EXPECT_EQ(frame->GetPzAdjustStr(), 1.0);
  ASSERT_TRUE(svy::UserSlide(Ctl(PropDspViewDlg::IDC_SLIDER), 5));
  EXPECT_EQ(frame->GetPzAdjustStr(), 0.1);
  frame->SetPzAdjustStr(20.0);
  bar->UpdateData();
  EXPECT_EQ(::SendMessage(Ctl(PropDspViewDlg::IDC_SLIDER), TBM_GETPOS, 0, 0), 5);
}

TEST_F(DisplaySettings, TheBoxesShowTheirSettingsBothWays) {
  frame->SetPzEmphasiseLn(1);
  frame->SetPzOpenfaceStr(1);
  bar->UpdateData();
  EXPECT_EQ(View().IsDlgButtonChecked(PropDspViewDlg::IDC_EMPHLINE), (UINT)BST_CHECKED);
  EXPECT_EQ(View().IsDlgButtonChecked(PropDspViewDlg::IDC_BACK), (UINT)BST_CHECKED);
  frame->SetPzEmphasiseLn(0);
  frame->SetPzOpenfaceStr(0);
  bar->UpdateData();
  EXPECT_EQ(View().IsDlgButtonChecked(PropDspViewDlg::IDC_EMPHLINE), (UINT)BST_UNCHECKED)
      << "a box goes off with its setting";
  EXPECT_EQ(View().IsDlgButtonChecked(PropDspViewDlg::IDC_BACK), (UINT)BST_UNCHECKED);
  // ticking the background with "縁取り" sets open-face
  svy::UserSelectComboItem(Ctl(PropDspViewDlg::IDC_BACKKIND), 1);
  // The kind was chosen before the tick, and the box was off after the last UpdateData, so this
  // click turns it on. It sets open-face and leaves opaque at 0.
  svy::UserClickButton(Ctl(PropDspViewDlg::IDC_BACK));
  EXPECT_EQ(frame->IsPzOpenfaceStr(), 1);
  EXPECT_EQ(frame->IsPzOpaqueStr(), 0);
  // emptied: disabled
  bar->RemoveData();
  EXPECT_FALSE(::IsWindowEnabled(Tree()));
  EXPECT_FALSE(::IsWindowEnabled(Ctl(PropDspViewDlg::IDC_EMPHLINE)));
}

// The items of a menu as "id text" lines ("-" a separator, "id text (grey)" a greyed item,
// a popup's items indented under it).
std::string MenuLines(const std::vector<svy::UiMenuItem>& items, const std::string& indent = "") {
  std::string out;
  for (const svy::UiMenuItem& i : items) {
    // A separator is told by its flag, so its id and text are left out.
    if (i.separator) out += indent + "-\n";
    else out += indent + std::to_string(i.id) + " " + svy::Cp932ToUtf8(i.text) + (i.grayed ? " (grey)" : "") + "\n";
    // An item without children adds nothing here, which ends the recursion. A popup's own line is
    // printed first, with its id.
    out += MenuLines(i.children, indent + "  ");
  }
  return out;
}

// What the main window was posted as a command; 0 when nothing.
UINT PostedCommand(HWND main) {
  MSG m;
  // Takes one command off the queue per call, so a later call cannot see it again. The command id
  // is the low word of wParam.
  return ::PeekMessage(&m, main, WM_COMMAND, WM_COMMAND, PM_REMOVE) ? (UINT)LOWORD(m.wParam) : 0;
}

TEST_F(DisplaySettings, TheTargetMenuGoesToTheMainWindowWithWhatEachTargetShows) {
  SvyPzSysJkn* sys =
      app->GetPartSysData(3) ? dynamic_cast<TrelkSvySysData*>(app->GetPartSysData(3))->GetPzSysJknPtr() : nullptr;
  ASSERT_NE(sys, nullptr);
  // This makes the survey points read as partly shown, and the parcel switch at 0 does the same
  // for parcels. The GNSS switch at 2 still reads as fully shown.
  sys->SetZahyouSel(1);
  sys->SetDispSelSw(SJIS("土地＜画地＞"), 0);
  sys->SetDispSelSw(SJIS("GNSSﾃﾞｰﾀ"), 2);
  MenuWatcher menus;
  svy::ResponderScope scope(&menus);
  menus.pick = 33609;
  ASSERT_TRUE(svy::UserClickButton(Ctl(PropDspViewDlg::IDC_TARGET)));
  ASSERT_EQ(menus.menus.size(), 1u);
  // With the main window as owner, the picked id needs no translation: 33609 is shown in the menu
  // and 33609 is what gets posted.
  EXPECT_EQ(menus.menus[0].owner, frame->GetSafeHwnd()) << "the host's commands go straight to the main window";
  CRect button;
  ::GetWindowRect(Ctl(PropDspViewDlg::IDC_TARGET), &button);
  // The menu opens at the button's lower left corner.
  EXPECT_EQ(menus.menus[0].at.x, button.left);
  EXPECT_EQ(menus.menus[0].at.y, button.bottom);
  EXPECT_EQ(MenuLines(menus.menus[0].items),
            "33607 対象選択-測点\t（部分表示）\n"
            "-\n"
            "33609 対象選択-画地\t（部分表示）\n"
            "33608 対象選択-観測\t（全て表示）\n"
            "33610 対象選択-線形\t（全て表示）\n"
            "33611 対象選択-GNSS\t（全て表示）\n"
            "33612 対象選択-建物\t（全て表示）\n"
            "33613 対象選択-その他\t（全て表示）\n");
  EXPECT_EQ(PostedCommand(frame->GetSafeHwnd()), 33609u);

  // only for a survey part document
  app->SetCurPartDocument(nullptr);
  ASSERT_TRUE(svy::UserClickButton(Ctl(PropDspViewDlg::IDC_TARGET)));
  // The button still takes the click, but no second menu reaches the watcher.
  EXPECT_EQ(menus.menus.size(), 1u);
}

TEST_F(DisplaySettings, TheTreesMenuPassesItsItemsOnAsTheHostsCommands) {
  MenuWatcher menus;
  svy::ResponderScope scope(&menus);
  ASSERT_TRUE(
      svy::UserClickTreeItem(Tree(), svy::Utf8ToCp932("測量データ/画地"), svy::TreeSpot::Label, svy::ListClick::Right));
  ASSERT_EQ(menus.menus.size(), 1u);
  // Here the dialog owns the menu, so its items have the dialog's own ids, which it must turn into
  // the main window's commands.
  EXPECT_EQ(menus.menus[0].owner, View().GetSafeHwnd());
  // No map is set on the frame yet, which is why the two map settings are greyed. The line with id
  // 0 is a popup, and its items follow indented.
  EXPECT_EQ(MenuLines(menus.menus[0].items),
            "441 対象選択-測点\t（全て表示）\n"
            "-\n"
            "443 対象選択-画地\t（全て表示）\n"
            "442 対象選択-観測\t（全て表示）\n"
            "444 対象選択-線形\t（全て表示）\n"
            "445 対象選択-GNSS\t（全て表示）\n"
            "446 対象選択-建物\t（全て表示）\n"
            "447 対象選択-その他\t（全て表示）\n"
            "-\n"
            "467 地理院地図の設定\n"
            "-\n"
            "0 地図データの設定\n"
            "  -\n"
            "  463 数値地図1/25000の登録\n"
            "  462 数値地図1/25000の設定 (grey)\n"
            "  -\n"
            "  466 地図画像の登録\n"
            "  465 地図画像の設定 (grey)\n"
            "-\n"
            "461 パート図設定\n"
            "-\n"
            "464 環境設定\n");

  // a map with divisions and groups offers its settings
  CDrawMap map;
  map.SetDivGrpCnt(1, 1);
  // The frame gets the address of a local map, so it is set back to null below before the map goes
  // out of scope.
  frame->SetDrawMap(&map);
  ASSERT_TRUE(
      svy::UserClickTreeItem(Tree(), svy::Utf8ToCp932("測量データ/画地"), svy::TreeSpot::Label, svy::ListClick::Right));
  frame->SetDrawMap(nullptr);
  ASSERT_EQ(menus.menus.size(), 2u);
  const std::string lines = MenuLines(menus.menus[1].items);
  EXPECT_EQ(lines.find("(grey)"), std::string::npos) << lines;

  // each item is the host's command
  struct Case {
    UINT item, command;
  } cases[] = {{441, 33607}, {443, 33609}, {447, 33613}, {461, 32903}, {462, 33598},
               {463, 33915}, {464, 33148}, {465, 33632}, {466, 33633}, {467, 33665}};
  for (const Case& c : cases) {
    // Sent straight to the dialog without opening the menu. The send returns after the dialog has
    // handled it, so the posted command is already in the main window's queue.
    View().SendMessage(WM_COMMAND, c.item, 0);
    EXPECT_EQ(PostedCommand(frame->GetSafeHwnd()), c.command) << c.item;
  }

  // nothing without a survey part document
  app->SetCurPartDocument(nullptr);
  ASSERT_TRUE(
      svy::UserClickTreeItem(Tree(), svy::Utf8ToCp932("測量データ/画地"), svy::TreeSpot::Label, svy::ListClick::Right));
  EXPECT_EQ(menus.menus.size(), 2u);
}

}  // namespace

namespace {

// The profile's text from a section's head to the next section (or the end).
std::string Section(const std::string& profile, const std::string& name) {
  // The brackets and line end are part of the search, so a section whose name merely contains this
  // one is not found.
  const size_t at = profile.find("[" + name + "]\r\n");
  if (at == std::string::npos) return "";
  const size_t end = profile.find("\r\n[", at);
  // Adding 2 keeps the line end of the section's last line. In "[A]\r\nx=1\r\n[B]" the next head
  // is found at 8, so 10 characters are returned.
  return profile.substr(at, end == std::string::npos ? std::string::npos : end + 2 - at);
}

TEST_F(DrawSwPane, TheProfileSectionsOfThePaneAndTheDisplaySettings) {
  ASSERT_TRUE(svy::UserClickTab(Tabs().GetSafeHwnd(), 0));  // no document: nothing stored
  Drop();
  const std::string path = svy::ToOsPath(app->GetProfilePath());
  // The whole section is compared, so an unexpected key such as TabIndex would fail here as well
  // as a missing one.
  EXPECT_EQ(Section(svytest::ReadBytes(path), "SvyDrawBar"), "[SvyDrawBar]\r\nTabPos=0\r\nTabColor=16777215\r\n");
  Make();
  NewCad();
  bar->UpdateData();
  ASSERT_TRUE(svy::UserClickTab(Tabs().GetSafeHwnd(), 3));
  HTREEITEM root = bar->GetViewDlg()->Tree().GetRootItem();
  // The root's text is read from the tree, since its name under a CAD document is not assumed to
  // be that of a part document.
  const std::string parcel = svy::Cp932ToUtf8(std::string(bar->GetViewDlg()->Tree().GetItemText(root))) + "/画地";
  // Tab 0 has to be in front before its tree can be clicked. The click also replaces the stored
  // CAD tab 3 with 0, the value expected below.
  ASSERT_TRUE(svy::UserClickTab(Tabs().GetSafeHwnd(), 0));
  ASSERT_TRUE(svy::UserClickTreeItem(bar->GetViewDlg()->Tree().GetSafeHwnd(), svy::Utf8ToCp932(parcel),
                                     svy::TreeSpot::StateIcon, svy::ListClick::Single));
  // The pane is closed before the file is read, so that what it stores on closing is included.
  Drop();
  const std::string profile = svytest::ReadBytes(path);
  EXPECT_EQ(Section(profile, "SvyDrawBar"), "[SvyDrawBar]\r\nTabPos=0\r\nTabColor=16777215\r\nTabIndexCad=0\r\n");
  // the selected block, not the one switched: the first child after a fill
  EXPECT_EQ(Section(profile, "Tamrel\\PropDspViewDlg"),
            "[Tamrel\\PropDspViewDlg]\r\nTreeIndex=" + svy::Utf8ToCp932("座標点") + "\r\n");
}

}  // namespace
