// The survey settings bar, its two mode drop-downs and the three classic survey bars, on
// the survey frame of a first start: mode images, resets, widths, tips and state sections.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "documents/SvyModule.h"
#include "frame/CVSvyBar.h"
#include "frame/CVSvyClassicBar.h"
#include "frame/CVSvyDataBar.h"
#include "frame/CVSvyDbBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/SvyMenuButtons.h"
#include "framelib/CTooltipManager.h"
#include "framelib/CDockingPanesRow.h"
#include "framelib/CVApp.h"
#include "framelib/CVAttrToolBar.h"
#include "framelib/CVSvyRoadBar.h"
#include "frame/CVSvyMainBar.h"
#include "framelib/CVCategoryMenuToolBar.h"
#include "framelib/CVLinkMenuToolBar.h"
#include "gdi/CDC.h"
#include "mfc/CSettingsStore.h"
#include "tests/frame/ModuleFrame.h"
#include "tests/frame/WindowPicture.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"

namespace {

// The survey frame of a first start, with the module started.
class SvyModeBars : public svytest::ModuleFrame<CVSvyFrameWnd> {
 protected:
  void SetUp() override {
    ModuleFrame::SetUp();
    if (HasFatalFailure()) return;
    bar = frame->PSvyBar();
    classic = frame->PSvyClassicBar();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(classic, nullptr);
  }
  CVSvyBar* bar = nullptr;
  CVSvyClassicBar* classic = nullptr;
};

CMFCToolBarButton* Button(CMFCToolBar* b, UINT id) { return b->GetButton(b->CommandToIndex(id)); }
int Image(CMFCToolBar* b, UINT id) {
  CMFCToolBarButton* button = Button(b, id);
  return button ? button->GetImage() : -2;
}

TEST_F(SvyModeBars, AResetLeavesTheModeButtonsAsDropDownsAndKeepsTheItemsImages) {
  for (int round = 0; round < 2; ++round) {  // as made, and after a reset
    std::vector<UINT> ids;
    for (int i = 0; i < bar->GetCount(); ++i) ids.push_back(bar->GetButton(i)->m_nID);
    EXPECT_EQ(ids, (std::vector<UINT>{33539, 33538, 32901, 33550, 32906, 32903, 0, 33558, 33559, 0, 33126}));
    EXPECT_EQ(bar->GetImages()->GetCount(), 17);  // the items' images stay for the mode buttons
    struct Case {
      UINT id;
      const char* text;
      const char* cls;
    } cases[] = {
        {33539, "No名称", "CNoNameModeMenuButton"}, {33538, "デフォルト", "CMFCToolBarButton"},
        {32901, "ズーム", "CMFCToolBarButton"},     {33550, "パート図", "CPartzuDispModeMenuButton"},
        {32906, "処理パート", "CMFCToolBarButton"}, {32903, "パート図", "CMFCToolBarButton"},
        {33558, "付箋作成", "CMFCToolBarButton"},   {33559, "付箋", "CMFCToolBarButton"},
        {33126, "編集モード", "CMFCToolBarButton"},
    };
    for (const Case& c : cases) {
      CMFCToolBarButton* b = Button(bar, c.id);
      ASSERT_NE(b, nullptr) << c.id;
      EXPECT_EQ(CString(b->m_strText).Utf8(), c.text) << c.id;
      EXPECT_STREQ(b->GetRuntimeClass()->m_lpszClassName, c.cls) << c.id;
      if (auto* m = dynamic_cast<CVToolBarMenuButton*>(b)) {
        EXPECT_EQ(m->m_bDropDownMenu, TRUE) << c.id;
        EXPECT_FALSE(m->m_bText) << c.id;
      }
    }
    bar->RestoreOriginalState();
  }
  // the drop-down takes the image the replaced button showed
  Button(bar, 33550)->SetImage(9);
  bar->OnReset();
  EXPECT_EQ(Image(bar, 33550), 9);
  EXPECT_STREQ(Button(bar, 33550)->GetRuntimeClass()->m_lpszClassName, "CPartzuDispModeMenuButton");
}

TEST_F(SvyModeBars, TheModeButtonsShowBasePlusOnePlusTheSelectorAndNeverStayChecked) {
  // before any mode is known each update gives the button its own base image, unchecked
  for (UINT id : {33539u, 33550u, 33126u}) {
    Button(bar, id)->SetImage(12);
    Button(bar, id)->m_nStyle |= TBBS_CHECKED;
  }
  bar->OnUpdateCmdUI(frame, FALSE);
  EXPECT_EQ(Image(bar, 33539), 0);
  EXPECT_EQ(Image(bar, 33550), 6);
  EXPECT_EQ(Image(bar, 33126), 14);
  for (UINT id : {33539u, 33550u, 33126u}) EXPECT_EQ(Button(bar, id)->m_nStyle & TBBS_CHECKED, 0u) << id;

  enum Setter { kNoName, kPartzu, kSelmode };
  struct Case {
    Setter setter;
    int value;
    UINT id;
    int image;
  } cases[] = {
      {kNoName, 0, 33539, 1},   {kNoName, 2, 33539, 3},    {kNoName, 1, 33539, 2},   {kNoName, 3, 33539, 2},
      {kNoName, -1, 33539, 2},  {kPartzu, 0, 33550, 7},    {kPartzu, 1, 33550, 8},   {kPartzu, 2, 33550, 9},
      {kPartzu, 3, 33550, 9},   {kPartzu, -1, 33550, 9},   {kSelmode, 0, 33126, 15}, {kSelmode, 1, 33126, 16},
      {kSelmode, 2, 33126, 16}, {kSelmode, -1, 33126, 16},
  };
  for (const Case& c : cases) {
    if (c.setter == kNoName) bar->SetNoNameImage(c.value);
    else if (c.setter == kPartzu) bar->SetPartzuImage(c.value);
    else bar->SetSelmodeImage(c.value);
    EXPECT_EQ(Image(bar, c.id), c.image) << c.setter << " " << c.value;
  }
  // the selector already stored does not touch the button; the next update does
  Button(bar, 33539)->SetImage(0);
  bar->SetNoNameImage(1);
  EXPECT_EQ(Image(bar, 33539), 0);
  // a button the class library shows checked on the right image is shown unchecked, with its image
  bar->OnUpdateCmdUI(frame, FALSE);
  CMFCToolBarButton* noname = Button(bar, 33539);
  EXPECT_EQ(noname->GetImage(), 2);
  noname->m_nStyle |= TBBS_CHECKED;
  noname->m_bImage = FALSE;
  bar->OnUpdateCmdUI(frame, FALSE);
  EXPECT_EQ(noname->GetImage(), 2);
  EXPECT_EQ(noname->m_nStyle & TBBS_CHECKED, 0u);
  EXPECT_TRUE(noname->m_bImage);
  // a bar without the mode buttons skips them
  bar->RemoveButton(bar->CommandToIndex(33126));
  bar->SetSelmodeImage(0);
  bar->OnUpdateCmdUI(frame, FALSE);
  EXPECT_LT(bar->CommandToIndex(33126), 0);
}

TEST_F(SvyModeBars, TheModeDropDownsListTheirMenusAndKeepOneWidth) {
  struct Case {
    const char* cls;
    const char* longest;
    std::vector<std::string> items;
  } cases[] = {
      {"CNoNameModeMenuButton", "No/名称", {"33579 No", "33580 名称", "33581 No/名称"}},
      {"CPartzuDispModeMenuButton", "非表示", {"33582 通常", "33584 非表示", "33583 背景"}},
  };
  CClientDC dc(nullptr);
  CFont* old = dc.SelectObject(CMFCToolBar::GetBarFont());
  for (const Case& c : cases) {
    std::unique_ptr<CObject> made(CRuntimeClass::FromName(c.cls)->CreateObject());
    auto* b = dynamic_cast<CSvyModeMenuButton*>(made.get());
    ASSERT_NE(b, nullptr) << c.cls;
    EXPECT_EQ(b->GetLongestText().Utf8(), c.longest) << c.cls;
    EXPECT_TRUE(b->SetupCommandLists());
    std::vector<std::string> items;
    for (const auto& i : b->GetCommands())
      items.push_back(std::to_string(i->m_nID) + " " + CString(i->m_strText).Utf8());
    EXPECT_EQ(items, c.items) << c.cls;
    // under text labels the button is as wide as its longest item, whatever it shows
    b->m_bTextBelow = TRUE;
    b->SetImage(0);
    CMFCToolBarMenuButton plain(1, nullptr, 0, svy::Utf8ToCp932(c.longest).c_str());
    plain.m_bTextBelow = TRUE;
    const LONG want = plain.OnCalculateSize(&dc, CSize(23, 22), TRUE).cx;
    for (const char* label : {"No", "名称", "No/名称", "とても長いラベルの文字列"}) {
      b->m_strText = svy::Utf8ToCp932(label).c_str();
      EXPECT_EQ(b->OnCalculateSize(&dc, CSize(23, 22), TRUE).cx, want) << c.cls << " " << label;
      EXPECT_EQ(b->m_strText.Utf8(), label);  // its own text is put back
    }
  }
  dc.SelectObject(old);
  // made with a command, an image and a text: no longest text, the class library's size
  CNoNameModeMenuButton direct(33539, 0, "No");
  EXPECT_TRUE(direct.GetLongestText().IsEmpty());
  // a menu that is not there: no longest text and an empty list, still answered 1
  CSvyModeMenuButton missing(9999);
  EXPECT_TRUE(missing.GetLongestText().IsEmpty());
  EXPECT_TRUE(missing.SetupCommandLists());
  EXPECT_TRUE(missing.GetCommands().empty());
}

// The values of a state section as "name type bytes" lines.
std::vector<std::string> SectionValues(LPCTSTR section) {
  std::vector<std::string> out;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, CSettingsStore::FullPath(section), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return {"no section"};
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD nameLen = sizeof name, type = 0;
    BYTE data[64];
    DWORD size = sizeof data;
    if (RegEnumValue(key, i, name, &nameLen, nullptr, &type, data, &size) != ERROR_SUCCESS) break;
    std::string line = std::string(name) + " " + std::to_string(type);
    for (DWORD k = 0; k < size; ++k) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", data[k]);
      line += hex;
    }
    out.push_back(line);
  }
  RegCloseKey(key);
  return out;
}

void WriteVersion(LPCTSTR section, DWORD version) {
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, FALSE);
  ASSERT_TRUE(store.CreateKey(section));
  ASSERT_TRUE(store.Write("Version", version));
}

TEST_F(SvyModeBars, EachBarWritesVersionOneInItsSectionAndLeavesALaterLayoutAlone) {
  struct Case {
    CVBaseToolBar* bar;
    const char* key;
    UINT id;
    UINT removed;  // a button the saved layout lacks
  } cases[] = {
      {bar, "VSvyBar", 4108, 33538},
      {classic, "VSvyClassicBar", 4114, 33538},
      {frame->PSvyDbBar(), "VSvyDbBar", 4115, 33543},
      {frame->PSvyDataBar(), "VSvyDataBar", 4116, 33565},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.bar, nullptr) << c.key;
    CString section = CBasePane::MakeProfileSection("Layout", 0, c.id, c.key);
    EXPECT_FALSE(c.bar->LoadState("Layout", 0, c.id)) << c.key;  // nothing saved yet
    const int count = c.bar->GetCount();
    c.bar->RemoveButton(c.bar->CommandToIndex(c.removed));
    c.bar->SaveState("Layout", 0, c.id);
    // the section holds the version alone: a 32-bit 1, little-endian
    EXPECT_EQ(SectionValues(section), std::vector<std::string>{"Version 4 01 00 00 00"}) << c.key;
    c.bar->InsertButton(CMFCToolBarButton(c.removed, 0));
    // a layout of a later version is not applied, and that is no failure
    WriteVersion(section, 65536);
    EXPECT_TRUE(c.bar->LoadState("Layout", 0, c.id)) << c.key;
    EXPECT_EQ(c.bar->GetCount(), count) << c.key;
    WriteVersion(section, 1);
    EXPECT_TRUE(c.bar->LoadState("Layout", 0, c.id)) << c.key;
    EXPECT_EQ(c.bar->GetCount(), count - 1) << c.key;
    EXPECT_LT(c.bar->CommandToIndex(c.removed), 0) << c.key;
  }
}

TEST_F(SvyModeBars, TheClassicSettingsBarHasItsSevenButtonsAndShowsItsTwoModes) {
  struct Case {
    UINT id;
    int image;
    const char* text;
  } cases[] = {
      {33569, 0, "No名称モード切替"}, {33538, 3, "No名称デフォルト設定"},
      {33570, 4, "ズームOn/Off切替"}, {32906, 6, "全パート/処理パート表示切替"},
      {33571, 7, "チェック計算"},     {33429, 8, "全体表示"},
      {32903, 9, "パート図設定"},
  };
  ASSERT_EQ(classic->GetCount(), 7);
  for (int i = 0; i < 7; ++i) {
    const CMFCToolBarButton* b = classic->GetButton(i);
    EXPECT_EQ(b->m_nID, cases[i].id);
    EXPECT_EQ(b->GetImage(), cases[i].image) << b->m_nID;  // with both members 0: images 0 and 4
    EXPECT_EQ(CString(b->m_strText).Utf8(), cases[i].text);
  }
  CMFCToolBarImages* images = classic->GetLockedImages();
  EXPECT_EQ(images->GetCount(), 10);
  EXPECT_EQ(images->GetImageSize().cx, 48);
  EXPECT_EQ(images->GetBitsPerPixel(), 32);
  EXPECT_EQ(classic->GetButtonImageSize(), CSize(48, 48));

  struct Step {
    int zoom;
    int image;
  } steps[] = {{0, 4}, {1, 5}, {2, 5}, {0, 4}, {-1, 5}};
  for (const Step& s : steps) {
    classic->SetPartZoomOnOffImage(s.zoom);
    EXPECT_EQ(Image(classic, 33570), s.image) << s.zoom;
  }
  // only a change of the switch touches the button; 2 after 1 is a change that keeps image 5
  classic->SetPartZoomOnOffImage(1);
  Button(classic, 33570)->SetImage(0);
  classic->SetPartZoomOnOffImage(1);
  EXPECT_EQ(Image(classic, 33570), 0);
  classic->SetPartZoomOnOffImage(2);
  EXPECT_EQ(Image(classic, 33570), 5);
  Button(classic, 33570)->SetImage(0);
  classic->SetPartZoomOnOffImage(2);  // 2 is stored
  EXPECT_EQ(Image(classic, 33570), 0);
  classic->OnUpdateCmdUI(frame, FALSE);
  EXPECT_EQ(Image(classic, 33570), 5);

  for (int n : {2, 3, -1, 1}) classic->SetNoNameImage(n);
  EXPECT_EQ(Image(classic, 33569), 1);
  // a checked-looking No/name button is shown unchecked at the next update; its show-image
  // switch stays as it is
  CMFCToolBarButton* noname = Button(classic, 33569);
  noname->m_nStyle |= TBBS_CHECKED;
  noname->m_bImage = FALSE;
  classic->OnUpdateCmdUI(frame, FALSE);
  EXPECT_EQ(noname->m_nStyle & TBBS_CHECKED, 0u);
  EXPECT_EQ(noname->GetImage(), 1);
  EXPECT_FALSE(noname->m_bImage);
}

TEST_F(SvyModeBars, TheClassicSettingsBarsTipsHaveATitleAndADescription) {
  classic->InsertButton(CMFCToolBarButton(33542, 0));  // a command outside the bar's table
  classic->AdjustLayout();
  struct Case {
    UINT id;
    const char* title;
    const char* descr;
  } cases[] = {
      {33569, "No名称モード切替", "点やパートの入力モード設定"},
      {33570, "ズームOn/Off切替", "パート編集時のズームOn/Off設定"},
      {32903, "パート図設定", "パートデータの表示有無や表示色の設定"},
      {33542, "", ""},
  };
  for (const Case& c : cases) {
    CRect r;
    classic->GetItemRect(classic->CommandToIndex(c.id), &r);
    TOOLINFO ti{};
    ti.cbSize = sizeof ti;
    EXPECT_EQ(classic->OnToolHitTest(r.CenterPoint(), &ti), (INT_PTR)c.id);
    EXPECT_EQ(ti.uId, c.id);
    EXPECT_EQ(ti.hwnd, classic->GetSafeHwnd());
    EXPECT_EQ(CRect(ti.rect), r);
    CString title, descr;
    ASSERT_TRUE(CTooltipManager::GetTooltipText(ti.hwnd, ti.uId, title, descr));
    EXPECT_EQ(title.Utf8(), c.title);
    EXPECT_EQ(descr.Utf8(), c.descr);
  }
  CRect first;
  classic->GetItemRect(0, &first);
  // without a record the class library answers; off every button too; tips switched off: none
  EXPECT_EQ(classic->OnToolHitTest(first.CenterPoint(), nullptr), 33569);
  TOOLINFO ti{};
  ti.cbSize = sizeof ti;
  EXPECT_EQ(classic->OnToolHitTest(CPoint(-50, -50), &ti), -1);
  CMFCToolBar::m_bShowTooltips = FALSE;
  EXPECT_EQ(classic->OnToolHitTest(first.CenterPoint(), &ti), -1);
  CMFCToolBar::m_bShowTooltips = TRUE;
}

TEST_F(SvyModeBars, TheClassicBarsGiveTheirControlsALightBlueBrush) {
  for (CSvyClassicBarBase* b : {(CSvyClassicBarBase*)classic, (CSvyClassicBarBase*)frame->PSvyDbBar(),
                                (CSvyClassicBarBase*)frame->PSvyDataBar()}) {
    ASSERT_NE(b, nullptr);
    HBRUSH brush = b->GetBackBrush();
    ASSERT_NE(brush, nullptr);
    LOGBRUSH lb{};
    ASSERT_TRUE(::GetObject(brush, sizeof lb, &lb));
    EXPECT_EQ(lb.lbColor, (COLORREF)0xFFF2DE);
    EXPECT_EQ((HBRUSH)b->SendMessage(WM_CTLCOLORDLG, 0, (LPARAM)b->GetSafeHwnd()), brush);
    EXPECT_EQ(b->GetResourceHandle(), GetSvyModuleInstance());
  }
  EXPECT_EQ(classic->GetDlgCtrlID(), 4114);
  EXPECT_EQ(frame->PSvyDbBar()->GetDlgCtrlID(), 4115);
  EXPECT_EQ(frame->PSvyDataBar()->GetDlgCtrlID(), 4116);
  EXPECT_EQ(frame->PSvyDbBar()->GetResourceID(), 4363u);
  EXPECT_EQ(frame->PSvyDataBar()->GetResourceID(), 4364u);
}

// ---------------------------------------------------------------------------
// the frame's tool bars per system and its answers to the customisation

using SvyFrameToolBars = SvyModeBars;

UINT Id(CWnd* w) { return (UINT)w->GetDlgCtrlID(); }

TEST_F(SvyFrameToolBars, EachSystemStartsWithItsOwnBars) {
  struct Case {
    UINT id;
    BOOL part, cad;
  } cases[] = {
      {4135, FALSE, FALSE},  // the road bar
      {4111, FALSE, TRUE},   // attributes
      {4112, FALSE, TRUE},   // display switches
      {4108, TRUE, FALSE},   // the survey settings bar
      {4110, TRUE, FALSE},   // the DB sheets
      {4109, TRUE, FALSE},   // the inquiry bar
      {4113, 2, 2},          // the others have no default of their own
  };
  for (const Case& c : cases) {
    EXPECT_EQ(frame->GetToolBarVisibleSw(3, c.id, 2), c.part) << c.id;
    EXPECT_EQ(frame->GetToolBarVisibleSw(4, c.id, 2), c.cad) << c.id;
  }
  // the frame's creation applied the part system's switches
  EXPECT_FALSE(frame->PAttrBar()->IsVisible());
  EXPECT_TRUE(frame->PSvyBar()->IsVisible());
}

TEST_F(SvyFrameToolBars, TheMainBarsTakeEachOthersPlaceInOneRowAndKeepTheirOwnInTwo) {
  CVSvyMainBar* part = frame->PSvyPartMainBar();
  CVSvyMainBar* cad = frame->PSvyCadMainBar();
  auto at = [&](CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    frame->ScreenToClient(&r);
    return r.TopLeft();
  };
  ASSERT_EQ(frame->GetPaneRow(part), frame->GetPaneRow(cad));
  ASSERT_TRUE(part->IsVisible());
  ASSERT_FALSE(cad->IsVisible());
  const CPoint partAt = at(part);
  frame->SaveToolBarVisibleSw(3);
  frame->UpdateToolBarVisibleSw(4, TRUE);
  EXPECT_FALSE(part->IsVisible());
  EXPECT_TRUE(cad->IsVisible());  // the part bar's switch carried over
  EXPECT_EQ(at(cad), partAt);
  frame->SaveToolBarVisibleSw(4);
  frame->UpdateToolBarVisibleSw(3, TRUE);
  EXPECT_TRUE(part->IsVisible());
  EXPECT_FALSE(cad->IsVisible());
  EXPECT_EQ(at(part), partAt);

  // the CAD bar in a row of its own: each keeps its row
  frame->DockingToolBar(AFX_IDW_DOCKBAR_BOTTOM, cad, nullptr);
  frame->RecalcLayout();
  CDockingPanesRow* cadRow = frame->GetPaneRow(cad);
  ASSERT_NE(cadRow, frame->GetPaneRow(part));
  frame->UpdateToolBarVisibleSw(4, TRUE);
  EXPECT_FALSE(part->IsVisible());
  EXPECT_TRUE(cad->IsVisible());
  EXPECT_EQ(frame->GetPaneRow(cad), cadRow);
  EXPECT_NE(at(cad).y, partAt.y);
}

TEST_F(SvyFrameToolBars, SavingCarriesTheMenuBarsAndTheMainBarsLabelsToTheOtherSystem) {
  CVBaseToolBar* cat = frame->PCategoryBar();
  CVBaseToolBar* link = frame->PLinkBar();
  for (int sw : {1, 0}) {
    AfxGetApp()->WriteProfileInt("SvyFrame\\VisibleSw", "_sw_CategoryBar", sw);
    frame->SetToolBarVisibleSw(4, Id(cat), TRUE);
    frame->SetToolBarVisibleSw(4, Id(link), TRUE);
    frame->ShowPane(cat, FALSE, FALSE, FALSE);
    frame->SaveToolBarVisibleSw(3);
    EXPECT_FALSE(frame->GetToolBarVisibleSw(3, Id(cat), 2)) << sw;
    EXPECT_EQ(frame->GetToolBarVisibleSw(4, Id(cat), 2), sw ? FALSE : TRUE) << sw;
    EXPECT_TRUE(frame->GetToolBarVisibleSw(4, Id(link), 2)) << sw;
    frame->ShowPane(cat, TRUE, FALSE, FALSE);
  }
  // text labels on the part main bar go to the CAD one, and back
  frame->PSvyPartMainBar()->EnableTextLabels(TRUE);
  frame->SaveToolBarVisibleSw(3);
  EXPECT_TRUE(frame->PSvyCadMainBar()->AreTextLabels());
  frame->PSvyCadMainBar()->EnableTextLabels(FALSE);
  frame->SaveToolBarVisibleSw(4);
  EXPECT_FALSE(frame->PSvyPartMainBar()->AreTextLabels());
  // system 0 without a document: only the frame library's save
  frame->PSvyPartMainBar()->EnableTextLabels(TRUE);
  frame->SaveToolBarVisibleSw(0);
  EXPECT_FALSE(frame->PSvyCadMainBar()->AreTextLabels());
}

TEST_F(SvyFrameToolBars, WhileTheRoadBarIsActiveNothingIsSavedOrApplied) {
  CVSvyRoadBar* road = frame->PRoadBar();
  ASSERT_NE(road, nullptr);
  road->SetActive(TRUE);
  frame->ShowPane(frame->PSvyBar(), FALSE, FALSE, FALSE);
  frame->SaveToolBarVisibleSw(3);
  EXPECT_TRUE(frame->GetToolBarVisibleSw(3, 4108, 2));
  frame->UpdateToolBarVisibleSw(4, TRUE);
  EXPECT_TRUE(frame->PSvyPartMainBar()->IsVisible());
  EXPECT_FALSE(frame->PAttrBar()->IsVisible());
  road->SetActive(FALSE);
  frame->UpdateToolBarVisibleSw(4, TRUE);
  EXPECT_TRUE(frame->PAttrBar()->IsVisible());
  EXPECT_FALSE(frame->PSvyBar()->IsVisible());
}

TEST_F(SvyFrameToolBars, TheCustomisationListsTheSurveyBarsInTheirOrder) {
  auto* user = new CVStdToolBar;
  ASSERT_TRUE(user->Create(frame, 33621, 4361));
  user->SetUserDefined(TRUE);
  frame->AppendToolBar(user);
  std::vector<CVBaseToolBar*> list;
  frame->GetToolBarsInCustomize(list);
  std::vector<UINT> ids;
  for (CVBaseToolBar* b : list) ids.push_back(Id(b));
  EXPECT_EQ(ids, (std::vector<UINT>{4106, 4104, 4108, 4109, 4110, 4111, 4112, 4113, 4120, 4099, 4116, 4114, 4115, 4117,
                                    4118, 4119, 33621}));
}

TEST_F(SvyFrameToolBars, TheCustomisationHidesSomePopupsAndAlwaysOffersTheModeCommands) {
  struct Case {
    UINT id;
    const char* name;
    BOOL available;
  } cases[] = {
      {(UINT)-1, "コマンド(&C)", FALSE},
      {(UINT)-1, "ＤＭオプション(&D)", FALSE},
      {(UINT)-1, "測量データの インポート(&I)", FALSE},
      {(UINT)-1, "測量データの エクスポート(&E)", FALSE},
      {(UINT)-1, "CADデータの インポート(&M)", FALSE},
      {(UINT)-1, "CADデータの エクスポート(&X)", FALSE},
      {(UINT)-1, "表示コマンド(&V)", TRUE},              // only at the start
      {(UINT)-1, "測量データの　インポート(&I)", TRUE},  // a double-byte space is another text
      {(UINT)-1, "コマンド", TRUE},
      {33539, "コマンド(&C)", TRUE},  // an ordinary command
  };
  for (const Case& c : cases)
    EXPECT_EQ(frame->IsAvailableCmdInCustomize(c.id, svy::Utf8ToCp932(c.name).c_str()), c.available) << c.name;
  for (UINT id : {32858u, 32859u, 32860u, 32861u, 33126u, 33178u, 33179u, 33538u, 33539u, 33550u})
    EXPECT_FALSE(frame->IsUnavailableCommand(frame, id)) << id;
  EXPECT_TRUE(frame->IsToolBarHolderID(33601));
  EXPECT_FALSE(frame->IsToolBarHolderID(33631));
  EXPECT_TRUE(frame->IsPaneHolderID(33631));
  EXPECT_FALSE(frame->IsPaneHolderID(33601));
  EXPECT_FALSE(frame->IsCtrlBarHolderID(33601));
  EXPECT_EQ(frame->GetFirstCreatableUserToolBarID(), 33621u);
}

// ---------------------------------------------------------------------------
// the bars as the user sees them, against reference images

TEST_F(SvyModeBars, TheSurveyBarAndTheClassicSettingsBarMatchTheirReferenceImages) {
  frame->ShowWindow(SW_SHOW);
  frame->ShowPane(classic, TRUE, FALSE, FALSE);
  // a part drawing shown normally, No/name entry and the edit mode on: three mode images
  bar->SetPartzuImage(0);
  bar->SetSelmodeImage(1);
  bar->OnUpdateCmdUI(frame, FALSE);
  classic->SetPartZoomOnOffImage(1);
  classic->SetNoNameImage(2);
  svytest::CompareWindowPicture(*bar, tmp.Os("survey-bar.png"), "survey-bar.png");
  svytest::CompareWindowPicture(*classic, tmp.Os("classic-survey-bar.png"), "classic-survey-bar.png");
  // the classic bar stands on its light blue between its buttons
  svytest::PngImage got = svytest::LoadPng(tmp.Os("classic-survey-bar.png"));
  ASSERT_TRUE(got.ok);
  EXPECT_EQ(got.px[(size_t)(got.h - 2) * (size_t)got.w + (size_t)got.w - 3] & 0xFFFFFF, 0xDEF2FFu);
}

}  // namespace
