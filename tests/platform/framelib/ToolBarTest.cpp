// The class library's and the frame library's tool bars over the module's own
// resources: the rules the bars rest on, their drop-downs, their saved buttons and how
// they look.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framelib/CFrameWnd.h"
#include "framelib/CMFCPopupMenu.h"
#include "framelib/CMFCToolBarMenuButton.h"
#include "dem/DEM.h"
#include "framelib/CVAlignToolBar.h"
#include "framelib/CVAttrToolBar.h"
#include "framelib/CVCadAttrBar.h"
#include "framelib/CVCadPositionBar.h"
#include "framelib/CVDynamicMenuToolBarButton.h"
#include "framelib/CVBaseToolBar.h"
#include "framelib/CVCategoryMenuToolBar.h"
#include "framelib/CVClassicToolBar.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/CVLinkMenuToolBar.h"
#include "framelib/CVMenuObj.h"
#include "framelib/CVStdToolBar.h"
#include "framelib/CVToolBarMenuButton.h"
#include "framelib/CTooltipManager.h"
#include "framelib/CVToolBarCustomizeDlg.h"
#include "framelib/CVVisualManager.h"
#include "framelib/ToolBarState.h"
#include "suite/TrelkIni.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "mfc/CCmdUI.h"
#include "mfc/CDynLinkLibrary.h"
#include "mfc/CMenu.h"
#include "mfc/CSettingsStore.h"
#include "mfc/CWinApp.h"
#include "platform/framelib/FrameTestUtil.h"
#include "platform/gdi/GdiTestUtil.h"
#include "win32/Mbcs.h"
#include "win32/Resources.h"
#include "win32/Responder.h"

namespace {

// A frame with two bars of the module's resources: the DB-sheet bar and the align bar.
// It records the commands it gets and answers two commands' states.
class BarFrame : public CVFrameWnd {
 public:
  CVStdToolBar* bar = nullptr;
  CVAlignToolBar* align = nullptr;
  // Kept in order of arrival. Tests compare the whole list, so a command sent twice or to the
  // wrong place shows up as well as a missing one.
  std::vector<UINT> commands;
  std::vector<CMFCPopupMenu*> popups;
  // Set by a test that wants to change a popup's items before the user sees them; it is empty by
  // default, so OnShowPopupMenu tests it before the call.
  std::function<void(CMFCPopupMenu*)> onPopup;

  // Each bar gets its own control id (4110, 4120) and takes its buttons from a toolbar resource
  // (4361, 4366). The control id is also part of the settings section its state is saved under, so
  // changing it would detach a bar from its saved buttons.
  BOOL CreateToolBars() override {
    bar = new CVStdToolBar;
    if (!bar->Create(this, 4110, 4361)) return FALSE;
    bar->SetWindowText(SJIS("ＤＢシート"));
    AppendToolBar(bar);
    align = new CVAlignToolBar;
    if (!align->Create(this, 4120, 4366)) return FALSE;
    AppendToolBar(align);
    return TRUE;
  }
  // The result for the first bar is handed to the second call as the pane to follow, so the
  // DB-sheet bar has to be docked before the align bar.
  void DockToolBars() override {
    bar->EnableDocking(CBRS_ALIGN_ANY);
    CBasePane* prev = DockingToolBar(AFX_IDW_DOCKBAR_TOP, bar, nullptr);
    align->EnableDocking(CBRS_ALIGN_ANY);
    DockingToolBar(AFX_IDW_DOCKBAR_TOP, align, prev);
  }
  // Records command ids from 32768 up to 0xDFFF and stops them here by returning TRUE; 33545, for
  // instance, is recorded. LOWORD strips the notification code that shares wParam with the id. Ids
  // outside that range, and ID_VIEW_CUSTOMIZE, go on to the base class.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    UINT id = LOWORD(wParam);
    if (id >= 32768 && id < 0xE000 && id != ID_VIEW_CUSTOMIZE) {  // the frame library handles that one
      commands.push_back(id);
      return TRUE;
    }
    return CVFrameWnd::OnCommand(wParam, lParam);
  }
  // Answers state requests for two ids: 33543 is disabled and 33542 is checked. pExtra carries the
  // CCmdUI in such a request, and TRUE tells the asker that a handler was found. Other ids fall
  // through to the base class, which tests use to see what a command without a handler looks like.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override {
    if (nCode == (int)CN_UPDATE_COMMAND_UI && pExtra && (nID == 33543 || nID == 33542)) {
      auto* ui = static_cast<CCmdUI*>(pExtra);
      if (nID == 33543) ui->Enable(FALSE);
      else ui->SetCheck(1);
      return TRUE;
    }
    return CVFrameWnd::OnCmdMsg(nID, nCode, pExtra, pInfo);
  }
  // Called before the popup is shown, so onPopup can still edit its items. Returning TRUE lets it
  // appear; a frame that returns FALSE stops it.
  BOOL OnShowPopupMenu(CMFCPopupMenu* p) override {
    popups.push_back(p);
    if (onPopup) onPopup(p);
    return TRUE;
  }
};

// Chooses one command of every popup and keeps what it was shown.
class Chooser : public svy::Responder {
 public:
  explicit Chooser(UINT id) : id(id) {}
  // Gives the same id whatever the menu holds. The menu is copied because the test reads it after
  // the popup has closed.
  UINT OnPopupMenu(const svy::UiPopupMenu& menu) override {
    shown.push_back(menu);
    return id;
  }
  UINT id;
  std::vector<svy::UiPopupMenu> shown;
};

// Gives each test a shown BarFrame that starts from empty settings, with the module's resources
// loaded. Tests that need a second start of the program use Restart, which keeps the settings;
// those that need a clean start use Fresh.
class ToolBars : public svytest::FrameFolders {
 public:
  void SetUp() override {
    svytest::FrameFolders::SetUp();
    std::string err;
    hInst = svy::LoadResourceModule("tamrel-toolbars-test.dll", svy::DefaultResourceFolder(), &err);
    ASSERT_TRUE(hInst) << err;
    AfxInitExtensionModule(ext, hInst);
    // Not a leak: the object links itself into the chain of modules searched for resources, and
    // AfxTermExtensionModule in TearDown removes it again. Without it, menus and toolbars could
    // not be found by their number alone.
    new CDynLinkLibrary(ext);
    Fresh();
  }
  void TearDown() override {
    // The frame is null if SetUp stopped early. It has to go before the module is terminated,
    // since its bars were made from that module's resources.
    if (frame) frame->DestroyWindow();
    AfxTermExtensionModule(ext);
    svytest::FrameFolders::TearDown();
  }
  // Ends the frame, which saves its bars' state, and starts another that reads it back. Pointers
  // to the old frame's bars are dead afterwards and must be fetched again from the new frame.
  void Restart() {
    frame->DestroyWindow();
    frame = New();
  }
  // The order matters: a frame saves its state as it is destroyed, so the settings are wiped after
  // that. Wiping them first would let the old frame write its state back for the new one to load.
  void Fresh() {
    if (frame) frame->DestroyWindow();
    CSettingsStoreSP sp;
    sp.Create(FALSE, FALSE).DeleteKey(CSettingsStore::FullPath(""));
    frame = New();
  }
  // Uses EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  // The caller ends the frame with DestroyWindow, not with delete.
  static BarFrame* New() {
    auto* f = new BarFrame;
    EXPECT_TRUE(f->LoadFrame(128));
    f->ShowWindow(SW_SHOW);
    return f;
  }
  // The bar drawn alone into an image of its size.
  static std::vector<COLORREF> Pixels(CMFCToolBar* b, CSize* size = nullptr) {
    CRect rc;
    b->GetClientRect(&rc);
    CDC dc;
    dc.Attach(svy::CreateRasterDC(rc.Width(), rc.Height()));
    b->DrawPane(&dc);
    std::vector<COLORREF> px;
    // Stored row by row, so the pixel at (x, y) is element y * width + x. Callers that look up
    // single pixels therefore ask for the size too.
    for (int y = 0; y < rc.Height(); ++y)
      for (int x = 0; x < rc.Width(); ++x) px.push_back(dc.GetPixel(x, y));
    dc.DeleteDC();
    if (size) *size = rc.Size();
    return px;
  }
  // Draws a bar to a PNG and compares it with the committed reference.
  void ExpectLooksLike(CMFCToolBar* b, const std::string& name) {
    CRect rc;
    b->GetClientRect(&rc);
    CDC dc;
    dc.Attach(svy::CreateRasterDC(rc.Width(), rc.Height()));
    b->DrawPane(&dc);
    std::string out = tmp.Os(name);
    ASSERT_TRUE(svy::SavePng(dc.GetSafeHdc(), out));
    dc.DeleteDC();
    std::filesystem::path ref = std::filesystem::path(SVY_SOURCE_DIR) / "tests/fixtures/framelib" / name;
    // If this variable is set, even to an empty value, the drawing replaces the reference and
    // nothing is compared.
    if (std::getenv("SVY_UPDATE_GDI_REFERENCE")) {
      std::filesystem::copy_file(out, ref, std::filesystem::copy_options::overwrite_existing);
      return;
    }
    long differ = svytest::PngPixelsThatDiffer(out, ref.string());
    // A negative result would slip through the upper limit below, so it is caught separately. That
    // limit allows one pixel in a hundred to differ: a bar of 300 by 24 has 7200 pixels, so up to
    // 72 may.
    EXPECT_GE(differ, 0) << ref;
    EXPECT_LE(differ, (long)rc.Width() * rc.Height() / 100) << "pixels that differ from " << ref;
  }
  CWinApp app{"svytest"};
  HINSTANCE hInst = nullptr;
  AFX_EXTENSION_MODULE ext;
  BarFrame* frame = nullptr;
};

// The first sub-menu of a module menu, for the caller to destroy.
HMENU SubMenuOf(UINT id) {
  // The CMenu destroys its menu on return, along with any sub-menu still attached. RemoveMenu
  // detaches the sub-menu without destroying it, which DeleteMenu would not do.
  CMenu m;
  if (!m.LoadMenu(id)) return nullptr;
  HMENU sub = ::GetSubMenu(m, 0);
  ::RemoveMenu(m, 0, MF_BYPOSITION);  // keep the sub-menu when the bar goes
  return sub;
}

// Runs a table of small independent checks. An ASSERT that fails inside a check leaves that lambda
// alone, so the remaining rules still run.
TEST_F(ToolBars, TheRulesTheBarsRestOn) {
  struct Rule {
    const char* name;
    std::function<void(ToolBars&)> check;
  };
  const Rule rules[] = {
      {"a command the bar lacks has a negative index",
       [](ToolBars& t) {
         EXPECT_LT(t.frame->bar->CommandToIndex(33999), 0);
         // The bar's order is 33542, 33543, 33545, a separator, 33544. The separator takes index
         // 3, which puts 33544 at 4.
         EXPECT_EQ(t.frame->bar->CommandToIndex(33544), 4);  // after the separator
         // The second argument is where the search starts. 33542 sits at 0, so a search from 1
         // misses it.
         EXPECT_LT(t.frame->bar->CommandToIndex(33542, 1), 0);
       }},
      {"ReplaceButton puts the new button in place of the first occurrence only",
       [](ToolBars& t) {
         CVStdToolBar* b = t.frame->bar;
         // The same command stands at both ends, so a replacement that ran on past the first match
         // would change button 2 as well.
         const UINT ids[] = {33542, 33543, 33542};
         b->SetButtons(ids, 3, FALSE);
         HMENU h = SubMenuOf(4384);
         // The bar keeps a button of its own, so the temporary and the menu handle can both go
         // straight after the call. The casts below also show that the copy keeps its class and is
         // not cut down to a plain button.
         EXPECT_EQ(b->ReplaceButton(33542, CMFCToolBarMenuButton(33542, h, -1, "x")), 1);
         ::DestroyMenu(h);
         ASSERT_EQ(b->GetCount(), 3);
         EXPECT_TRUE(dynamic_cast<CMFCToolBarMenuButton*>(b->GetButton(0)));
         EXPECT_FALSE(dynamic_cast<CMFCToolBarMenuButton*>(b->GetButton(2)));
         EXPECT_EQ(b->GetButton(2)->m_nID, 33542u);
       }},
      {"a hidden button stays counted and is not drawn",
       [](ToolBars& t) {
         CVStdToolBar* b = t.frame->bar;
         CRect r1, r2;
         // Both places are measured before the button is hidden: r1 gives the gap that should
         // close, and r2 the place the next button is drawn at now.
         b->GetItemRect(1, &r1);
         b->GetItemRect(2, &r2);
         CSize before;
         std::vector<COLORREF> shown = Pixels(b, &before);
         ASSERT_TRUE(b->SetButtonVisible(33543, FALSE));
         b->AdjustLayout();
         EXPECT_EQ(b->GetCount(), 5);
         EXPECT_FALSE(b->IsButtonVisible(33543));
         CRect hidden, next;
         b->GetItemRect(1, &hidden);
         b->GetItemRect(2, &next);
         EXPECT_TRUE(hidden.IsRectEmpty());
         EXPECT_EQ(next.left, r1.left);  // the next button takes its place
         CSize after;
         std::vector<COLORREF> now = Pixels(b, &after);
         EXPECT_EQ(after.cx, before.cx - r1.Width());
         // what shows at the hidden button's place is the next button as it was drawn
         int differ = 0;
         // The bar got narrower, so the two images have different row lengths: after.cx steps
         // through the new one and before.cx through the old. Each pixel of the moved button at
         // r1.left + x is compared with the same pixel at its former place, r2.left + x.
         for (int y = 0; y < after.cy; ++y)
           for (int x = 0; x < r2.Width(); ++x)
             differ += now[(size_t)y * after.cx + r1.left + x] != shown[(size_t)y * before.cx + r2.left + x];
         EXPECT_EQ(differ, 0);
         // The point where button 1 was now hits index 2, not 1: hiding closes the gap on screen
         // but leaves the indexes alone.
         EXPECT_EQ(b->HitTest(r1.CenterPoint()), 2);
       }},
      {"m_bText puts the text beside the image",
       [](ToolBars& t) {
         CVStdToolBar* b = t.frame->bar;
         CRect plain;
         b->GetItemRect(0, &plain);
         CMFCToolBarButton* btn = b->GetButton(0);
         btn->m_strText = SJIS("座標DBシート");
         btn->m_bText = TRUE;
         // The text and its flag were written straight into the button's fields, so the item
         // rectangles take them into account after this call.
         b->AdjustLayout();
         CRect labelled;
         b->GetItemRect(0, &labelled);
         EXPECT_GT(labelled.Width(), plain.Width() + 40);
         EXPECT_EQ(labelled.Height(), plain.Height());  // beside, not below
         CSize size;
         std::vector<COLORREF> px = Pixels(b, &size);
         int dark = 0;  // the text's pixels right of the image
         for (int y = labelled.top; y < labelled.bottom; ++y)
           for (int x = labelled.left + 22; x < labelled.right; ++x) {
             // A pixel counts as dark when its three channels add up to less than 200 out of 765.
             // Black text gives 0 and counts; a middle grey of 3 * 128 = 384 does not.
             COLORREF c = px[(size_t)y * size.cx + x];
             dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
           }
         EXPECT_GT(dark, 20);
       }},
      {"a menu button made from a sub-menu lists its items",
       [](ToolBars& t) {
         HMENU h = SubMenuOf(4384);
         CMFCToolBarMenuButton m(33179, h, -1);
         ::DestroyMenu(h);
         std::vector<UINT> ids;
         std::vector<std::string> texts;
         for (const auto& c : m.GetCommands()) {
           // A separator is written as 0, so the list also checks positions: three commands, the
           // separator at 3, then 33187 at 4, whose text is the last one compared.
           ids.push_back(c->IsSeparator() ? 0 : c->m_nID);
           texts.push_back((LPCTSTR)c->m_strText);
         }
         EXPECT_EQ(ids, (std::vector<UINT>{33183, 33184, 33185, 0, 33187}));
         EXPECT_EQ(texts[0], SJIS("上寄せ"));
         EXPECT_EQ(texts[4], SJIS("上下均等"));
         // the bar's copy keeps the list
         t.frame->bar->ReplaceButton(33544, m);
         auto* copy = dynamic_cast<CMFCToolBarMenuButton*>(t.frame->bar->GetButton(4));
         ASSERT_TRUE(copy);
         EXPECT_EQ(copy->GetCommands().size(), 5u);
       }},
      {"CCmdUI sets disabled and checked",
       [](ToolBars& t) {
         CVStdToolBar* b = t.frame->bar;
         // The bar asks the frame about each command, and BarFrame::OnCmdMsg answers for two of
         // them. FALSE means that a command nobody answers for is not disabled, so button 2,
         // 33545, stays plain.
         b->OnUpdateCmdUI(t.frame, FALSE);
         EXPECT_TRUE(b->GetButtonStyle(1) & TBBS_DISABLED);  // 33543
         EXPECT_TRUE(b->GetButtonStyle(0) & TBBS_CHECKED);   // 33542
         EXPECT_FALSE(b->GetButtonStyle(2) & (TBBS_DISABLED | TBBS_CHECKED));
         EXPECT_FALSE(b->ClickButton(1));  // a disabled button sends nothing
         EXPECT_TRUE(t.frame->commands.empty());
       }},
      {"a point off every button gets the class library's tip",
       [](ToolBars& t) {
         CVStdToolBar* b = t.frame->bar;
         TOOLINFO hit{};
         hit.cbSize = sizeof hit;
         // A miss returns -1 and leaves uId at the 0 it was initialised with, so no command can be
         // read out of the structure by mistake.
         EXPECT_EQ(b->OnToolHitTest(CPoint(-5, -5), &hit), -1);
         EXPECT_EQ(hit.uId, 0u);
         CRect r;
         b->GetItemRect(0, &r);
         EXPECT_EQ(b->OnToolHitTest(r.CenterPoint(), &hit), 33542);
         // The hit test does not supply the text itself. This marker makes a tip control ask for
         // it later with TTN_NEEDTEXT, the exchange played out by hand below.
         EXPECT_EQ(hit.lpszText, LPSTR_TEXTCALLBACK);
         CString tip, descr;
         ASSERT_TRUE(CTooltipManager::GetTooltipText(hit.hwnd, hit.uId, tip, descr));
         EXPECT_EQ(std::string(tip), SJIS("座標DBシート"));  // the string's tip part
         EXPECT_EQ(std::string(descr), SJIS("座標の一覧をシートで開きます"));
         // the tip control asks the bar for the text
         NMTTDISPINFO di{};
         di.hdr.hwndFrom = t.frame->GetSafeHwnd();  // as the tip control would be
         di.hdr.idFrom = 33542;
         di.hdr.code = TTN_NEEDTEXTA;
         b->SendMessage(WM_NOTIFY, 33542, (LPARAM)&di);
         // lpszText starts out null, and a std::string must not be built from null, so an
         // unanswered request is turned into an empty string and fails as a plain mismatch.
         EXPECT_EQ(std::string(di.lpszText ? di.lpszText : ""), SJIS("座標DBシート"));
         // This switch is static and so shared by every bar in the process. It has to be turned on
         // again, or later rules and tests would get no tips.
         CMFCToolBar::m_bShowTooltips = FALSE;
         EXPECT_EQ(b->OnToolHitTest(r.CenterPoint(), &hit), -1);
         CMFCToolBar::m_bShowTooltips = TRUE;
       }},
  };
  for (const Rule& r : rules) {
    // Names the rule in any failure message. Fresh then gives it untouched bars, because most
    // checks change buttons that would otherwise be saved and loaded again.
    SCOPED_TRACE(r.name);
    Fresh();
    r.check(*this);
  }
}

TEST_F(ToolBars, AClickSendsTheCommandToTheFrame) {
  CRect r;
  frame->bar->GetItemRect(2, &r);
  // The button-up message is enough to send the command; no button-down comes before it. The point
  // is in the bar's client coordinates, as GetItemRect gives them, and index 2 is 33545.
  frame->bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
  EXPECT_EQ(frame->commands, (std::vector<UINT>{33545}));
  EXPECT_TRUE(frame->bar->IsDocked());
}

TEST_F(ToolBars, TheAlignDropDownSendsTheChosenCommand) {
  HMENU h = SubMenuOf(4384);
  CVToolBarMenuButton b(33179, h, CMFCToolBar::GetDefaultImage(33179));
  ::DestroyMenu(h);
  // TRUE makes the whole face open the menu. With FALSE, tried further down, the face sends the
  // button's own command and the menu stays shut.
  b.m_bDropDownMenu = TRUE;
  CVAlignToolBar* align = frame->align;
  ASSERT_EQ(align->ReplaceButton(33183, b), 1);
  // The chosen item, 33183, differs from the new button's own id, 33179, so the recorded command
  // shows which of the two was sent.
  Chooser user(33183);
  svy::ResponderScope scope(&user);
  // the frame may change the list before it shows: it drops the last item
  frame->onPopup = [](CMFCPopupMenu* p) { p->GetMenuBar()->RemoveButton(p->GetMenuBar()->GetCount() - 1); };
  ASSERT_TRUE(align->ClickButton(0));
  ASSERT_EQ(user.shown.size(), 1u);
  // The sub-menu has five items counting its separator. The hook removed the last, 33187, so four
  // are left and the separator now ends the list.
  ASSERT_EQ(user.shown[0].items.size(), 4u);
  EXPECT_EQ(user.shown[0].items[0].text, SJIS("上寄せ"));
  EXPECT_EQ(frame->popups.size(), 1u);
  EXPECT_EQ(frame->commands, (std::vector<UINT>{33183}));
  // a split button sends its own command from its face
  auto* onBar = dynamic_cast<CVToolBarMenuButton*>(align->GetButton(0));
  ASSERT_TRUE(onBar);
  onBar->m_bDropDownMenu = FALSE;
  frame->commands.clear();
  ASSERT_TRUE(align->ClickButton(0));
  EXPECT_EQ(frame->commands, (std::vector<UINT>{33179}));
  EXPECT_EQ(user.shown.size(), 1u);
}

TEST_F(ToolBars, TheFrameCanRefuseAPopup) {
  struct Refusing : BarFrame {
    BOOL OnShowPopupMenu(CMFCPopupMenu*) override { return FALSE; }
  };
  Chooser user(33183);
  svy::ResponderScope scope(&user);
  auto* f = new Refusing;
  ASSERT_TRUE(f->LoadFrame(128));
  HMENU h = SubMenuOf(4384);
  auto* p = new CMFCPopupMenu;
  // The refusal takes effect inside Create, which returns FALSE before the user is asked. The
  // Chooser would have picked 33183, so the empty lists below prove that no menu was shown.
  EXPECT_FALSE(p->Create(f, 0, 0, h));
  ::DestroyMenu(h);
  EXPECT_TRUE(user.shown.empty());
  EXPECT_TRUE(f->commands.empty());
  f->DestroyWindow();
}

TEST_F(ToolBars, ResetBringsTheResourcesButtonsBack) {
  // Counts the calls of OnReset and sets a label there. OnReset is the place for changes that must
  // be made again whenever the buttons are taken from the resource, since loading them replaces
  // whatever was there.
  struct Labelling : CVStdToolBar {
    int resets = 0;
    void OnReset() override {
      ++resets;
      int i = CommandToIndex(33544);
      if (i >= 0) SetButtonText(i, SJIS("画地一覧"));
    }
  } bar;
  ASSERT_TRUE(bar.Create(frame, 4190, 4361));
  EXPECT_EQ(bar.resets, 1);  // after LoadToolBar took the buttons
  bar.RemoveButton(0);
  bar.SetButtonVisible(33544, FALSE);
  // Reloads the resource, so the removed button returns and the hidden one shows. OnReset runs
  // after that, which is why the label is there again at index 4.
  ASSERT_TRUE(bar.RestoreOriginalState());
  EXPECT_EQ(bar.resets, 2);
  EXPECT_EQ(bar.GetCount(), 5);
  EXPECT_TRUE(bar.IsButtonVisible(33544));
  EXPECT_EQ(std::string(bar.GetButtonText(4)), SJIS("画地一覧"));
  // The bar is a local object, so its window is destroyed before the object goes out of scope.
  bar.DestroyWindow();
}

TEST_F(ToolBars, ImagesLoadAndTurnTransparent) {
  CMFCToolBarImages images;
  images.SetImageSize(CSize(16, 16));
  ASSERT_EQ(images.Load(4361), 0);
  EXPECT_EQ(images.GetCount(), 4);
  // GetPixel takes the image number, then x and y, and its top byte is the alpha. The mask drops
  // that byte to compare the colour alone; the shifts by 24 below look at the alpha alone.
  EXPECT_EQ(images.GetPixel(0, 0, 8) & 0xFFFFFF, 0x00FF00u);  // the green around the shape
  CMFCToolBarImages copy;
  images.CopyTo(copy);
  EXPECT_EQ(copy.GetCount(), 4);
  copy.SetTransparentColor(RGB(0, 255, 0));
  // Pixels of the transparent colour become 0 in all four bytes, not just in alpha, while the
  // others become fully opaque. The transparent colour has to be set before the conversion that
  // uses it.
  ASSERT_TRUE(copy.ConvertTo32Bits());
  EXPECT_EQ(copy.GetBitsPerPixel(), 32);
  EXPECT_EQ(copy.GetPixel(0, 0, 8), 0u);             // clear
  EXPECT_EQ(copy.GetPixel(0, 8, 8) >> 24, 0xFFu);    // the shape shows
  EXPECT_EQ(images.GetPixel(0, 0, 8) >> 24, 0xFFu);  // the source is untouched
  // The result is the new image's index: the list held 0 to 3, so the added one is 4. It comes
  // from the opaque source, yet its green turns clear because the receiving list has a transparent
  // colour. An image number the source lacks gives -1 and adds nothing.
  EXPECT_EQ(copy.AddImage(images, 1), 4);
  EXPECT_EQ(copy.GetPixel(4, 0, 8), 0u);  // clear in the list it joined
  EXPECT_EQ(copy.AddImage(images, 9), -1);
}

// The image list is static and shared by every bar, and a button refers to it by number. The test
// follows those numbers through two clean-ups, with a foreign strip put in front after the first
// of them.
TEST_F(ToolBars, AfterTheImagesAreCleanedUpAFrameNumbersThemFromTheFirstAgain) {
  const int first = frame->bar->GetButton(1)->GetImage();
  const UINT id = frame->bar->GetButton(1)->m_nID;
  ASSERT_GE(first, 0);
  ASSERT_EQ(CMFCToolBar::GetDefaultImage(id), first);
  const CSize size = CMFCToolBar::m_Images.GetImageSize();
  frame->DestroyWindow();
  // Cleared because Fresh and TearDown would otherwise destroy the same frame again. The frame
  // goes before the clean-up so that no button is left holding a number into an emptied list.
  frame = nullptr;
  CMFCToolBar::CleanUpImages();
  EXPECT_EQ(CMFCToolBar::m_Images.GetCount(), 0);
  EXPECT_EQ(CMFCToolBar::GetDefaultImage(id), -1);
  EXPECT_EQ(CMFCToolBar::m_Images.GetImageSize().cx, 16);  // the size before any bar, too
  EXPECT_EQ(CMFCToolBar::m_Images.GetImageSize().cy, 15);
  // a strip of another module first, then a fresh frame: its images follow that strip's
  CMFCToolBar::SetSizes(CSize(size.cx + 7, size.cy + 6), size);
  ASSERT_EQ(CMFCToolBar::m_Images.Load(4361), 0);
  const int other = CMFCToolBar::m_Images.GetCount();
  Fresh();
  // Numbers shift by the length of the strip already there: with 4 images in front, a button that
  // had image 1 gets 5.
  EXPECT_EQ(frame->bar->GetButton(1)->GetImage(), other + first);
  // cleaned up again, the frame's strip is taken anew rather than found where it was
  frame->DestroyWindow();
  frame = nullptr;
  CMFCToolBar::CleanUpImages();
  Fresh();
  EXPECT_EQ(frame->bar->GetButton(1)->GetImage(), first);
  EXPECT_EQ(CMFCToolBar::GetDefaultImage(id), first);
}

// ---- the base state

TEST(ToolBarStateFormat, TheButtonBlockIsLaidOutAsDocumented) {
  // Writes 32 bits with the low byte first: 33542 is 0x8306 and gives 06 83 00 00.
  auto w32 = [](uint32_t v) {
    return std::string{(char)(v & 0xFF), (char)(v >> 8 & 0xFF), (char)(v >> 16 & 0xFF), (char)(v >> 24)};
  };
  // A text is its byte count in 16 bits, low byte first, then the bytes without a terminator. The
  // two characters of the first label take four bytes in code page 932, so it starts with 04 00.
  auto txt = [](const std::string& s) { return std::string{(char)(s.size() & 0xFF), (char)(s.size() >> 8)} + s; };
  ToolBarButtonRec a;
  a.nID = 33542;
  a.nStyle = TBBS_CHECKED;
  a.iImage = 3;
  a.nFlags = TBREC_VISIBLE | TBREC_TEXT | TBREC_IMAGE;
  a.text = SJIS("座標");
  ToolBarButtonRec sep;
  sep.nStyle = TBBS_SEPARATOR;
  ToolBarButtonRec m;
  m.nID = 33179;
  m.nFlags = TBREC_VISIBLE | TBREC_DROPDOWN;
  m.className = "CVToolBarMenuButton";
  m.items = {{33183, 0, SJIS("上寄せ")}, {0, TBREC_ITEM_SEPARATOR, ""}};
  // The expected block is put together by hand, so a change that altered the encoder and decoder
  // alike would still fail here; blocks already saved depend on this layout. It starts with the
  // tag and the number of buttons.
  std::string want = std::string("SVYTBAR1") + w32(3);
  // Each button is id, style, image, flags, text, class name and number of menu items, then for
  // each item its id, flags and text. Flags 7 join visible, text and image; 0x11 below joins
  // visible and drop-down. An image left unset is -1, written as 0xFFFFFFFF.
  want += w32(33542) + w32(0x10000) + w32(3) + w32(7) + txt(SJIS("座標")) + txt("") + w32(0);
  want += w32(0) + w32(1) + w32(0xFFFFFFFF) + w32(0) + txt("") + txt("") + w32(0);
  want += w32(33179) + w32(0) + w32(0xFFFFFFFF) + w32(0x11) + txt("") + txt("CVToolBarMenuButton") + w32(2);
  want += w32(33183) + w32(0) + txt(SJIS("上寄せ")) + w32(0) + w32(0x80000000) + txt("");
  std::vector<ToolBarButtonRec> recs = {a, sep, m};
  EXPECT_EQ(EncodeToolBarButtons(recs), want);
  std::vector<ToolBarButtonRec> back;
  ASSERT_TRUE(DecodeToolBarButtons(want, back));
  EXPECT_EQ(back, recs);
}

TEST(ToolBarStateFormat, DamagedBlocksAreRefusedWholeAndBadButtonsDropped) {
  ToolBarButtonRec a;
  a.nID = 33542;
  a.nFlags = TBREC_VISIBLE;
  std::string good = EncodeToolBarButtons({a, a});
  // The tag takes 8 bytes and the count 4, so substr(12) is where the buttons start. The count 01
  // 04 00 00 reads as 1025 while two buttons follow. The explicit length of 4 is needed because a
  // plain C string would end at the first zero byte.
  struct Case {
    const char* name;
    std::string bytes;
  } refused[] = {
      {"cut short", good.substr(0, good.size() - 1)},
      {"a wrong tag", "SVYTBAR2" + good.substr(8)},
      {"too many buttons", good.substr(0, 8) + std::string("\x01\x04\x00\x00", 4) + good.substr(12)},
      {"bytes left over", good + "x"},
      {"nothing", ""},
  };
  for (const Case& c : refused) {
    // Starts with one entry, so that a decoder that cleared or partly filled its output before
    // refusing the block would be noticed.
    std::vector<ToolBarButtonRec> out = {a};
    EXPECT_FALSE(DecodeToolBarButtons(c.bytes, out)) << c.name;
    EXPECT_EQ(out.size(), 1u) << c.name;  // untouched
  }
  ToolBarButtonRec noId = a, badImage = a;
  noId.nID = 0;
  badImage.iImage = -7;
  std::vector<ToolBarButtonRec> out;
  // Here the block itself is sound and the faults are in single buttons. The one with id 0 and no
  // separator style is dropped; the one with image -7 stays and gets -1. Three go in, two come
  // out, and out[0] is the repaired one.
  ASSERT_TRUE(DecodeToolBarButtons(EncodeToolBarButtons({noId, badImage, a}), out));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].iImage, -1);
}

TEST_F(ToolBars, TheBaseStateSurvivesARestartOfTheFrame) {
  CVStdToolBar* b = frame->bar;
  b->SetButtonVisible(33543, FALSE);
  b->SetButtonText(4, SJIS("画地一覧"));
  b->GetButton(4)->m_bText = TRUE;
  HMENU h = SubMenuOf(4384);
  CVToolBarMenuButton menu(33542, h, 0, SJIS("整列"));
  ::DestroyMenu(h);
  menu.m_bDropDownMenu = TRUE;
  b->ReplaceButton(33542, menu);
  b->EnableTextLabels(TRUE);
  Restart();
  // The restart replaced the frame and its bars, so the old pointer must not be used again.
  b = frame->bar;
  ASSERT_EQ(b->GetCount(), 5);
  EXPECT_FALSE(b->IsButtonVisible(33543));
  EXPECT_EQ(std::string(b->GetButtonText(4)), SJIS("画地一覧"));
  EXPECT_TRUE(b->GetButton(4)->m_bText);
  EXPECT_TRUE(b->AreTextLabels());
  // The saved block holds the class name, which lets the bar build a button of the same class
  // again. A plain button would have lost the drop-down flag and the five menu items checked
  // below.
  auto* m = dynamic_cast<CVToolBarMenuButton*>(b->GetButton(0));
  ASSERT_TRUE(m);
  EXPECT_TRUE(m->m_bDropDownMenu);
  EXPECT_EQ(m->GetCommands().size(), 5u);
  EXPECT_EQ(std::string(m->m_strText), SJIS("整列"));
}

TEST_F(ToolBars, ABarWhoseSavedButtonsCannotBeReadKeepsItsResources) {
  // Leaves a saved state of four buttons that differs from the resource's five, so the count alone
  // tells which of the two the bar was built from.
  frame->bar->RemoveButton(0);
  Restart();
  ASSERT_EQ(frame->bar->GetCount(), 4);
  // the block cut short: the bar comes back with the resource's buttons
  CSettingsStoreSP sp;
  CSettingsStore& store = sp.Create(FALSE, FALSE);
  CString section = CVBaseToolBar::GetProfileSection("Workspace", 0, 4110, "BaseToolBar");
  ASSERT_TRUE(store.Open(section));
  // Read allocates the buffer and the caller frees it with delete[].
  BYTE* data = nullptr;
  UINT n = 0;
  ASSERT_TRUE(store.Read("Buttons", &data, &n));
  ASSERT_TRUE(store.Write("Buttons", data, n - 3));
  delete[] data;
  store.Close();
  frame->DestroyWindow();
  // the frame saves again when it goes: put the cut block back before the next start
  CSettingsStoreSP sp2;
  CSettingsStore& again = sp2.Create(FALSE, FALSE);
  ASSERT_TRUE(again.Open(section));
  // Nine bytes are the 8-byte tag and one byte of the 4-byte count, so the block ends inside its
  // header. The new frame must then show all five buttons, including 33542, which had been
  // removed.
  ASSERT_TRUE(again.Write("Buttons", (const BYTE*)"SVYTBAR1\x09", 9));
  again.Close();
  frame = New();
  EXPECT_EQ(frame->bar->GetCount(), 5);
  EXPECT_EQ(frame->bar->GetButton(0)->m_nID, 33542u);
}

// ---- command menus

TEST(MenuObj, FileLinesGiveTheItemsExpected) {
  std::string longCaption(300, 'A');
  // A line is a kind, a caption and a command id. The text mixes good lines with ones that must be
  // skipped: a command before any group, a sub-command before any sub-group, a missing field, an
  // unknown kind, command 0, and 70000, which does not fit 16 bits. What should remain is a group
  // with one command and one sub-group, an empty group, and a separator.
  std::string text = std::string("// a comment line\r\n") + "4,\"before any group\",33542\r\n" +  // no group yet
                     "1,  \"データ\" ,0\r\n" +                     // quotes and spaces around
                     "4,座標DBシート,33542\r\n" + "4,short\r\n" +  // two fields
                     "9,\"a bad kind\",33543\r\n" + "4,\"no command\",0\r\n" +
                     "4,\"a command beyond 16 bits\",70000\r\n" + "101,\"no sub-group\",33543\r\n" +
                     "2,\"計算書\",0\r\n" + "101,\"計算書作成\",33565\r\n" + "257," + longCaption +
                     ",0\r\n" +  // 257 is 1: a group
                     "102,\"\",0\r\n" + "/4,\"commented out\",33544\r\n" + "4,\"after a separator\",33544\r\n";
  CVMenuObj menu;
  // The text is converted first because the loader works on code page 932 bytes.
  ASSERT_TRUE(menu.LoadBytes(3, svy::Utf8ToCp932(text), TRUE));
  ASSERT_EQ(menu.GetCnt(), 3);
  CVMenuObj* g = menu.GetData(0);
  EXPECT_EQ(g->GetKind(), VMENU_GROUP);
  EXPECT_EQ(std::string(g->GetCaption()), SJIS("データ"));
  ASSERT_EQ(g->GetCnt(), 2);
  EXPECT_EQ(g->GetData(0)->GetKind(), VMENU_COMMAND);
  EXPECT_EQ(g->GetData(0)->GetCmdID(), 33542u);
  EXPECT_EQ(std::string(g->GetData(0)->GetCaption()), SJIS("座標DBシート"));
  CVMenuObj* sub = g->GetData(1);
  EXPECT_EQ(sub->GetKind(), VMENU_SUBGROUP);
  ASSERT_EQ(sub->GetCnt(), 1);
  EXPECT_EQ(sub->GetData(0)->GetKind(), VMENU_SUBCOMMAND);
  EXPECT_EQ(sub->GetData(0)->GetCmdID(), 33565u);
  CVMenuObj* big = menu.GetData(1);
  EXPECT_EQ(big->GetKind(), VMENU_GROUP);
  EXPECT_EQ(big->GetCaption().GetLength(), 255);  // a field holds 255 bytes
  // The last command line follows the separator, so it is not added to this earlier group, nor
  // does it appear at the top level, which still has three entries.
  EXPECT_EQ(big->GetCnt(), 0);
  EXPECT_EQ(menu.GetData(2)->GetKind(), VMENU_SEPARATOR);
  EXPECT_EQ(menu.GetData(3), nullptr);
  // removal at a place; a kind other than 3 or 4 reads nothing
  EXPECT_EQ(menu.RemoveAt(1), nullptr);
  EXPECT_EQ(menu.GetCnt(), 2);
  EXPECT_EQ(menu.GetData(1)->GetKind(), VMENU_SEPARATOR);
  // A refused load leaves the existing items alone: the two entries are still there.
  EXPECT_FALSE(menu.LoadBytes(5, svy::Utf8ToCp932(text), TRUE));
  EXPECT_EQ(menu.GetCnt(), 2);
}

TEST_F(ToolBars, TheShippedMenusHoldTheGroupsTheFramePrunes) {
  CVMenuObj part, cad;
  ASSERT_TRUE(part.LoadJknFile(3, "StdMenuJknPart.dat", TRUE));
  ASSERT_TRUE(cad.LoadJknFile(4, "StdMenuJknCad.dat", TRUE));
  EXPECT_FALSE(part.LoadJknUserFile(3, "UserMenuJknPart1.dat", TRUE));  // no user file yet
  EXPECT_GT(part.GetCnt(), 0);                                          // and nothing cleared
  auto group = [](const CVMenuObj& m, const char* name) -> const CVMenuObj* {
    for (int i = 0; i < m.GetCnt(); ++i)
      if (m.GetData(i)->GetCaption() == name) return m.GetData(i);
    return nullptr;
  };
  auto ids = [](const CVMenuObj* g) {
    std::vector<UINT> v;
    // A null group gives an empty list, so a group that was not found fails as a mismatch and does
    // not crash the test.
    for (int i = 0; g && i < g->GetCnt(); ++i) v.push_back(g->GetData(i)->GetCmdID());
    return v;
  };
  // standard-entry commands only (removed by the frame), a group of 33703 (kept), a group
  // whose only item is a sub-group with one real command (kept)
  EXPECT_EQ(ids(group(part, SJIS("標準入力"))), (std::vector<UINT>{33698, 33716}));
  EXPECT_EQ(ids(group(part, SJIS("入力補助"))), (std::vector<UINT>{33703}));
  const CVMenuObj* calc = group(part, SJIS("計算書"));
  ASSERT_TRUE(calc);
  // Checked with ASSERT because the lines below reach into the first item.
  ASSERT_EQ(calc->GetCnt(), 1);
  EXPECT_EQ(calc->GetData(0)->GetKind(), VMENU_SUBGROUP);
  EXPECT_EQ(ids(calc->GetData(0)), (std::vector<UINT>{33565}));
  const CVMenuObj* align = group(cad, SJIS("整列"));
  ASSERT_TRUE(align);
  EXPECT_EQ(ids(align->GetData(0)), (std::vector<UINT>{33183, 33184, 33185, 33187}));
  EXPECT_EQ(ids(group(cad, SJIS("入力補助"))), (std::vector<UINT>{33707}));
}

TEST_F(ToolBars, TheCategoryBarFeedsItsLinkBar) {
  CVMenuObj menu;
  ASSERT_TRUE(menu.LoadJknFile(3, "StdMenuJknPart.dat", TRUE));
  CVCategoryMenuToolBar cat;
  CVLinkMenuToolBar link;
  ASSERT_TRUE(cat.Create(frame, 4106));
  ASSERT_TRUE(link.Create(frame, 4107));
  ASSERT_TRUE(link.LoadRightButtonToolBarForImage(hInst, 4365));
  ASSERT_TRUE(link.InsertRightButton(33565, TRUE, -1, TRUE, SJIS("計算書作成")));
  ASSERT_TRUE(link.InsertRightButton(32770, TRUE, -1, TRUE, SJIS("作業終了")));
  // Linked before Setup, because Setup selects the first category and that selection fills the
  // link bar.
  cat.m_pLinkBar = &link;
  ASSERT_TRUE(cat.Setup(&menu));
  ASSERT_GE(cat.GetCount(), 6);
  EXPECT_EQ(std::string(cat.GetButtonText(0)), SJIS("データ"));
  EXPECT_EQ(cat.GetSelected(), SVY_CATEGORY_FIRST_ID);
  EXPECT_TRUE(cat.GetButtonStyle(0) & TBBS_CHECKED);
  auto linkIds = [&] {
    std::vector<UINT> v;
    for (int i = 0; i < link.GetCount(); ++i)
      v.push_back(link.GetButton(i)->IsSeparator() ? 0 : link.GetButton(i)->m_nID);
    return v;
  };
  // First come the selected group's commands, then a separator, then the buttons added with
  // InsertRightButton. Choosing another category replaces the first part and keeps the last.
  EXPECT_EQ(linkIds(), (std::vector<UINT>{33542, 33543, 33545, 33544, 0, 33565, 32770}));
  EXPECT_TRUE(link.GetButton(0)->m_bText);
  EXPECT_EQ(link.GetButton(5)->GetImage(), CMFCToolBar::GetDefaultImage(33565));
  ASSERT_TRUE(cat.SelectByName(SJIS("計算書")));
  EXPECT_FALSE(cat.GetButtonStyle(0) & TBBS_CHECKED);
  // 33565 appears twice: first as the drop-down made from the group's sub-group, then as the
  // button inserted on the right.
  EXPECT_EQ(linkIds(), (std::vector<UINT>{33565, 0, 33565, 32770}));
  EXPECT_TRUE(link.GetButton(0)->IsDropDown());
  EXPECT_FALSE(cat.Select(0));
  EXPECT_FALSE(cat.SelectByName("none"));
  // Neither refused selection above moved the choice or cleared it.
  EXPECT_EQ(std::string(cat.GetSelectedName()), SJIS("計算書"));
  // a click on a category is the bar's own, not the frame's
  ASSERT_TRUE(cat.ClickButton(1));
  EXPECT_EQ(std::string(cat.GetSelectedName()), SJIS("チェック計算"));
  EXPECT_TRUE(frame->commands.empty());
  // TRUE disables buttons whose command has no handler. The frame has none for a category's id, so
  // the category bar must keep its own buttons enabled.
  cat.OnUpdateCmdUI(frame, TRUE);
  EXPECT_FALSE(cat.GetButtonStyle(1) & TBBS_DISABLED);
  // The category bar holds a plain pointer to the link bar, so it is taken down first.
  cat.DestroyWindow();
  link.DestroyWindow();
}

// ---- how the bars look

TEST_F(ToolBars, ABarWithLabelsADropDownAHiddenAndACheckedButtonLooksAsBefore) {
  CVStdToolBar bar;
  // Made without WS_VISIBLE: the picture is drawn straight from the bar with DrawPane, so it need
  // not be on screen. Its id, 4191, is not one the frame's own bars use.
  ASSERT_TRUE(bar.Create(frame, 4191, 4361, TBSTYLE_FLAT, SVY_STANDARD_BAR_STYLE & ~WS_VISIBLE));
  HMENU h = SubMenuOf(4384);
  CVToolBarMenuButton m(33544, h, CMFCToolBar::GetDefaultImage(33544), SJIS("画地一覧"));
  ::DestroyMenu(h);
  bar.ReplaceButton(33544, m);
  bar.SetButtonText(0, SJIS("座標"));
  bar.SetButtonText(1, SJIS("野帳"));
  bar.SetButtonText(2, SJIS("属性"));
  // Button 1 was given a label just before, so neither its image nor its text may leave a trace in
  // the picture.
  bar.SetButtonVisible(33543, FALSE);
  bar.SetButtonStyle(0, TBBS_CHECKED);
  bar.EnableTextLabels(TRUE);
  ExpectLooksLike(&bar, "toolbar-labels.png");
  bar.DestroyWindow();
}

TEST_F(ToolBars, AClassicBarOfLargeButtonsLooksAsBefore) {
  CVClassicToolBar bar;
  ASSERT_TRUE(bar.Create(frame, 4115, 4363, TBSTYLE_FLAT, SVY_MENU_BAR_STYLE & ~WS_VISIBLE));
  EXPECT_EQ(bar.GetImageSize().cx, 48);
  EXPECT_EQ(bar.GetLockedImages()->GetCount(), 4);
  const char* texts[] = {"座標DB", "野帳DB", "画地属性", "画地一覧"};
  // The literals are UTF-8 and the bar's texts are in code page 932, so each is converted before
  // it is set.
  for (int i = 0; i < 4; ++i) bar.SetButtonText(i, svy::Utf8ToCp932(texts[i]).c_str());
  bar.AdjustLayout();
  ExpectLooksLike(&bar, "toolbar-classic.png");
  // titled tips: the button's text over the command's tip
  CRect r;
  bar.GetItemRect(0, &r);
  TOOLINFO hit{};
  hit.cbSize = sizeof hit;
  CString tip, descr;
  EXPECT_EQ(bar.OnToolHitTest(r.CenterPoint(), &hit), 33542);
  ASSERT_TRUE(CTooltipManager::GetTooltipText(hit.hwnd, hit.uId, tip, descr));
  EXPECT_EQ(std::string(tip), SJIS("座標DB"));
  EXPECT_EQ(std::string(descr), SJIS("座標DBシート"));
  // With titled tips off, the command's own tip moves up into the title and the description is
  // emptied. The second call writes over the values left by the first, so an old description
  // cannot hide a mistake.
  bar.m_bTitledTips = 0;
  bar.OnToolHitTest(r.CenterPoint(), &hit);
  CTooltipManager::GetTooltipText(hit.hwnd, hit.uId, tip, descr);
  EXPECT_EQ(std::string(tip), SJIS("座標DBシート"));
  EXPECT_TRUE(descr.IsEmpty());
  EXPECT_EQ(bar.OnToolHitTest(CPoint(r.right + 500, 1), &hit), -1);
  bar.DestroyWindow();
}

TEST_F(ToolBars, TheCategoryAndLinkBarsLookAsBefore) {
  CVMenuObj menu;
  ASSERT_TRUE(menu.LoadJknFile(3, "StdMenuJknPart.dat", TRUE));
  CVCategoryMenuToolBar cat;
  CVLinkMenuToolBar link;
  ASSERT_TRUE(cat.Create(frame, 4106, TBSTYLE_FLAT, SVY_MENU_BAR_STYLE & ~WS_VISIBLE));
  ASSERT_TRUE(link.Create(frame, 4107, TBSTYLE_FLAT, SVY_MENU_BAR_STYLE & ~WS_VISIBLE));
  // the images of every bar are the process's: the group's commands take the inquiry bar's
  CVBaseToolBar::AddImageCollection(4357);
  link.LoadRightButtonToolBarForImage(hInst, 4365);
  link.InsertRightButton(32770, TRUE, -1, TRUE, SJIS("作業終了"));
  cat.m_pLinkBar = &link;
  cat.Setup(&menu);
  // Picks a category other than the first, so the pictures show a selection that Setup did not
  // make itself.
  cat.SelectByName(SJIS("チェック計算"));
  ExpectLooksLike(&cat, "toolbar-category.png");
  ExpectLooksLike(&link, "toolbar-link.png");
  cat.DestroyWindow();
  link.DestroyWindow();
}

}  // namespace

namespace {

TEST_F(ToolBars, EachSystemKeepsWhichBarsShow) {
  // Makes system 3 current, so hiding the align bar next is stored for 3 and not for 4. The steps
  // then go 4, 3, 4 to show that each system gets back its own choice.
  frame->OnChangeSystem(3);
  frame->ShowPane(frame->align, FALSE, FALSE, FALSE);
  frame->OnChangeSystem(4);  // no switch of system 4 yet: the bar stays as it is
  EXPECT_FALSE(frame->align->IsVisible());
  frame->ShowPane(frame->align, TRUE, FALSE, FALSE);
  frame->OnChangeSystem(3);
  EXPECT_FALSE(frame->align->IsVisible());
  EXPECT_TRUE(frame->bar->IsVisible());
  frame->OnChangeSystem(4);
  EXPECT_TRUE(frame->align->IsVisible());
  // The last argument is the value to return when nothing is stored. Each call passes the opposite
  // of what it expects, so a lost entry would fail.
  EXPECT_FALSE(frame->GetToolBarVisibleSw(3, 4120, TRUE));
  EXPECT_TRUE(frame->GetToolBarVisibleSw(4, 4120, FALSE));
}

TEST_F(ToolBars, TheCustomisationListsTheBarsAndTheirButtons) {
  frame->bar->SetButtonVisible(33543, FALSE);
  frame->bar->SetButtonText(0, SJIS("座標"));
  frame->align->SetUserDefined(TRUE);
  std::vector<std::string> lines;
  for (const CString& s : frame->GetCustomizeList()) lines.push_back((LPCTSTR)s);
  ASSERT_EQ(lines.size(), 2u + 5 + 9);
  EXPECT_EQ(lines[0], std::string("4110 ") + SJIS("ＤＢシート"));
  EXPECT_EQ(lines[1], std::string("  33542 ") + SJIS("座標"));
  // The two spaces before the mark surround an empty label; the align bar's line below has the
  // same gap because it has no title.
  EXPECT_EQ(lines[2], "  33543  hidden");
  EXPECT_EQ(lines[4], "  -");
  EXPECT_EQ(lines[6], "4120  user");
}

}  // namespace

namespace {

TEST_F(ToolBars, TheParcelBarsPicturesAreInTheProductsBitmapFolder) {
  // The spellings differ in case, as in SvyKKtBar and SvyKktBar or .bmp and .Bmp, and use
  // backslashes. They are kept as they are because the lookup has to find the file under each
  // spelling.
  const char* files[] = {"SvyKKtBar\\New.bmp",         "VPartMngToolBar\\Prop.bmp",    "VPartMngToolBar\\Edit.bmp",
                         "VPartMngToolBar\\Calc.bmp",  "VPartMngToolBar\\Print.bmp",   "VPartMngToolBar\\Delete.bmp",
                         "VPartMngToolBar\\Sort.bmp",  "VPartMngToolBar\\Arrange.bmp", "SvyKktBar\\NoChg.bmp",
                         "SvyKktBar\\Jisan_KY.bmp",    "SvyKktBar\\Jisan_3T.bmp",      "SvyKktBar\\KKTurn.bmp",
                         "VPartMngToolBar\\Srch.bmp",  "VPartMngToolBar\\Pick.bmp",    "SvyKktBar\\Extract_Off.bmp",
                         "SvyKktBar\\Extract_Off.Bmp", "SvyKktBar\\Extract_On.Bmp"};
  TrelkIni ini;
  for (const char* f : files) {
    CString path = ini.GetTrelkPath(TRELKPATH_BITMAP) + "\\" + f;
    // A width and height of 0 load the picture at its own size, so the 16 by 16 checked below is
    // what the file holds and not the result of scaling.
    HBITMAP h = (HBITMAP)::LoadImage(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    ASSERT_TRUE(h) << f;
    BITMAP bm{};
    ::GetObject(h, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 16) << f;
    EXPECT_EQ(bm.bmHeight, 16) << f;
    ::DeleteObject(h);
  }
}

TEST_F(ToolBars, EachLookHasItsColourOnTheBars) {
  EXPECT_EQ(CMFCVisualManager::GetInstance()->GetToolbarFaceColor(), GetSysColor(COLOR_BTNFACE));
  CVVisualManager* vm = CVVisualManager::SetTo(VLOOK_BLACK);
  ASSERT_EQ(CMFCVisualManager::GetInstance(), vm);
  EXPECT_EQ(vm->GetLook(), VLOOK_BLACK);
  CSize size;
  std::vector<COLORREF> px = Pixels(frame->bar, &size);
  // The last pixel of the image, in the bottom right corner, lies outside the buttons and so shows
  // the bar's face colour.
  EXPECT_EQ(px[(size_t)(size.cy - 1) * size.cx + size.cx - 1], CVVisualManager::GetLookColor(VLOOK_BLACK));
  EXPECT_EQ(CVVisualManager::SetTo(99)->GetLook(), VLOOK_STANDARD);  // an unknown look
  // The visual manager belongs to the whole process. Without this, the look chosen here would
  // colour the bars of later tests, including those compared with reference pictures.
  CMFCVisualManager::SetDefaultManager(nullptr);
  EXPECT_FALSE(dynamic_cast<CVVisualManager*>(CMFCVisualManager::GetInstance()));
}

}  // namespace

namespace {

TEST_F(ToolBars, ADynamicMenuButtonListsTheHostsMenuPath) {
  CMenu bar, file, import;
  ASSERT_TRUE(bar.CreateMenu() && file.CreatePopupMenu() && import.CreatePopupMenu());
  import.AppendMenu(MF_STRING, 40001, "SIMA");
  import.AppendMenu(MF_SEPARATOR);
  import.AppendMenu(MF_STRING | MF_GRAYED, 40002, "CSV");
  file.AppendMenu(MF_STRING, 57601, SJIS("開く(&O)"));
  // Detach gives the handle up to the parent menu, which destroys it later; the CMenu object would
  // otherwise destroy it a second time.
  file.AppendMenu(MF_POPUP, (UINT_PTR)import.Detach(), SJIS("測量データの インポート(&I)"));
  bar.AppendMenu(MF_POPUP, (UINT_PTR)file.Detach(), SJIS("ファイル(&F)"));
  ASSERT_TRUE(frame->SetMenu(&bar));
  // The button is given texts and no menu handle, so the menu has to be found through the
  // application's main window.
  app.m_pMainWnd = frame;
  CStringArray path;
  // The path is written without the access keys: this text has to match a menu item that ends in
  // (&F).
  path.Add(SJIS("ファイル"));
  path.Add(SJIS("測量データの インポート"));
  CVDynamicMenuToolBarButton b(32858, -1, SJIS("測量インポート"));
  b.SetMenuTexts(path);
  b.m_bDropDownMenu = TRUE;
  frame->bar->InsertButton(b);
  Chooser user(40001);
  svy::ResponderScope scope(&user);
  ASSERT_TRUE(frame->bar->ClickButton(frame->bar->CommandToIndex(32858)));
  ASSERT_EQ(user.shown.size(), 1u);
  ASSERT_EQ(user.shown[0].items.size(), 3u);
  EXPECT_EQ(user.shown[0].items[0].text, "SIMA");
  EXPECT_TRUE(user.shown[0].items[1].separator);
  EXPECT_TRUE(user.shown[0].items[2].grayed);
  EXPECT_EQ(frame->commands, (std::vector<UINT>{40001}));
  // a path the menu lacks gives an empty list: the button then sends its own command
  path.Add("none");
  // InsertButton put a copy on the bar, so changing b now would have no effect there; the copy
  // itself is fetched.
  auto* onBar = dynamic_cast<CVDynamicMenuToolBarButton*>(frame->bar->GetButton(frame->bar->CommandToIndex(32858)));
  ASSERT_TRUE(onBar);
  onBar->SetMenuTexts(path);
  EXPECT_FALSE(onBar->SetupCommandLists());
  frame->bar->ClickButton(frame->bar->CommandToIndex(32858));
  EXPECT_EQ(frame->commands, (std::vector<UINT>{40001, 32858}));
  EXPECT_EQ(user.shown.size(), 1u);
  app.m_pMainWnd = nullptr;
  // The local CMenu destroys the menu on return, so the frame has to let go of it first.
  frame->SetMenu(nullptr);
}

TEST_F(ToolBars, TheClassicCadBarsShowWhatTheFrameTells) {
  CVCadPositionBar pos;
  ASSERT_TRUE(pos.Create(frame, 4118));
  // Coordinates are shown with three decimals: -12.3456 is rounded to -12.346 and 7.5 is filled up
  // to 7.500.
  pos.SetXY(PT(-12.3456, 7.5));
  EXPECT_EQ(std::string(pos.GetXText()), "X -12.346");
  EXPECT_EQ(std::string(pos.GetYText()), "Y 7.500");
  pos.SetXY(PT::None());
  EXPECT_TRUE(pos.GetXText().IsEmpty());
  pos.SetDivision(nullptr);
  EXPECT_TRUE(pos.GetDivisionText().IsEmpty());
  CVCadAttrBar attr;
  ASSERT_TRUE(attr.Create(frame, 4117));
  app.m_pMainWnd = frame;
  // Layer 12 goes into the frame's current data, not into a document. UpdateDemAttr therefore
  // still shows a dash, while UpdateDemAttrSelect, called later, takes up the 12.
  frame->GetCurrentGraphicData().nLayer = 12;
  frame->ApplyCurrentGraphicData(FALSE);
  attr.UpdateDemAttr();  // no document: the fields stay blank
  EXPECT_FALSE(attr.HasDocument());
  EXPECT_EQ(std::string(attr.GetFieldText(0)), SJIS("レイヤ -"));
  attr.UpdateDemAttrSelect();
  EXPECT_EQ(attr.GetShown().nLayer, 12);
  app.m_pMainWnd = nullptr;
  pos.DestroyWindow();
  attr.DestroyWindow();
}

}  // namespace

namespace {

TEST_F(ToolBars, APopupAsksItsItemsStatesAndRoutesThroughItsOwnOnCmdMsg) {
  // Notes each request and then passes it to the base class, which carries it on to the frame. A
  // derived popup can thus step in between a menu and the frame's handlers.
  struct Redirecting : CMFCPopupMenu {
    std::vector<std::pair<UINT, int>> asked;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override {
      asked.push_back({nID, nCode});
      return CMFCPopupMenu::OnCmdMsg(nID, nCode, pExtra, pInfo);
    }
  } popup;
  // The popup is a local object, so it must not delete itself when it closes.
  popup.m_bAutoDelete = FALSE;
  CMenu m;
  ASSERT_TRUE(m.CreatePopupMenu());
  m.AppendMenu(MF_STRING, 33542, "a");
  m.AppendMenu(MF_STRING, 33543, "b");
  m.AppendMenu(MF_STRING | MF_CHECKED, 33544, "c");
  Chooser user(33542);
  svy::ResponderScope scope(&user);
  // Create returns after the choice has been made and sent, so everything can be checked straight
  // after it.
  ASSERT_TRUE(popup.Create(frame, 10, 10, m));
  ASSERT_EQ(user.shown.size(), 1u);
  const auto& items = user.shown[0].items;
  ASSERT_EQ(items.size(), 3u);
  EXPECT_TRUE(items[0].checked);  // the frame's handler
  EXPECT_TRUE(items[1].grayed);   // likewise
  EXPECT_TRUE(items[2].checked);  // no handler: as the menu had it
  EXPECT_EQ(frame->commands, (std::vector<UINT>{33542}));
  EXPECT_EQ(popup.GetChosenCommand(), 33542u);
  // One state request for each of the three items, then the chosen command as the last.
  ASSERT_EQ(popup.asked.size(), 4u);
  EXPECT_EQ(popup.asked.back(), (std::pair<UINT, int>{33542, CN_COMMAND}));
}

}  // namespace

namespace {

// Looks at the dialog it is shown and closes it.
class Looker : public svy::Responder {
 public:
  bool OnDialog(const svy::UiDialog& d, svy::UserHand&) override {
    // Copied because the dialog is gone by the time the test looks at its controls.
    seen.push_back(d);
    return false;
  }
  std::vector<svy::UiDialog> seen;
};

TEST_F(ToolBars, TheCustomiseCommandShowsTheListInADialog) {
  frame->bar->SetButtonVisible(33543, FALSE);
  Looker user;
  svy::ResponderScope scope(&user);
  // BarFrame::OnCommand lets this one id through to the frame library. SendMessage returns after
  // the dialog has been closed, so the Looker already holds its copy.
  frame->SendMessage(WM_COMMAND, ID_VIEW_CUSTOMIZE, 0);
  ASSERT_EQ(user.seen.size(), 1u);
  EXPECT_EQ(user.seen[0].caption, SJIS("ユーザー設定"));
  const svy::UiControl* list = nullptr;
  for (const auto& c : user.seen[0].controls)
    if (c.id == CVToolBarCustomizeDlg::kListId) list = &c;
  ASSERT_TRUE(list);
  std::vector<std::string> want;
  for (const CString& s : frame->GetCustomizeList()) want.push_back((LPCTSTR)s);
  EXPECT_EQ(list->items, want);
  // Checks one known line as well, since the comparison above would also pass if both lists were
  // empty.
  EXPECT_NE(std::find(list->items.begin(), list->items.end(), "  33543  hidden"), list->items.end());
}

}  // namespace

namespace {

TEST_F(ToolBars, TheAttributeBarSelectsOnlyWhatItsListsHold) {
  CVAttrToolBar bar;
  ASSERT_TRUE(bar.Create(frame, 4111, 4358));
  EXPECT_FALSE(bar.SelectLayer(3));  // no lists yet
  DEM dem;
  bar.SetupLayer(&dem);
  bar.SetupColor(&dem);
  EXPECT_TRUE(bar.SelectLayer(3));
  EXPECT_EQ(bar.GetSelected(CVAttrToolBar::kLayer), 3);
  // The model's layers end at 255, so 256 is the first number to be refused.
  EXPECT_FALSE(bar.SelectLayer(256));  // beyond the model's layers: the choice stays
  EXPECT_EQ(bar.GetSelected(CVAttrToolBar::kLayer), 3);
  EXPECT_TRUE(bar.SelectColor(0));
  bar.SetupLayer(nullptr);  // no model: nothing to choose
  EXPECT_TRUE(bar.GetList(CVAttrToolBar::kLayer).empty());
  EXPECT_EQ(bar.GetSelected(CVAttrToolBar::kLayer), -1);
  // Emptying the layer list leaves the colour choice made above as it was; each list keeps its own
  // selection.
  EXPECT_EQ(bar.GetSelected(CVAttrToolBar::kColor), 0);
  // the choices take room after the buttons
  CRect last;
  bar.GetItemRect(bar.GetCount() - 1, &last);
  CRect rc;
  bar.GetClientRect(&rc);
  // At least 6 * 50 = 300 pixels must follow the right edge of the last button, or the choices
  // would not fit inside the bar.
  EXPECT_GE(rc.Width(), last.right + 6 * 50);
  bar.DestroyWindow();
}

}  // namespace

namespace {

TEST_F(ToolBars, ABarDockedAtASideLinesItsButtonsUpDownwards) {
  frame->align->EnableDocking(CBRS_ALIGN_ANY);
  frame->DockingPane(AFX_IDW_DOCKBAR_LEFT, frame->align);
  ASSERT_EQ(frame->align->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
  CRect first, second, rc;
  frame->align->GetItemRect(0, &first);
  frame->align->GetItemRect(1, &second);
  EXPECT_EQ(second.left, first.left);
  // The edges are equal because a rectangle's bottom lies just past its last row, so buttons that
  // touch share the number. In the row along the top, checked below, the same holds for right and
  // left.
  EXPECT_EQ(second.top, first.bottom);
  frame->align->GetClientRect(&rc);
  EXPECT_GT(rc.Height(), rc.Width());
  // Docking again has to work out the layout anew, so the rectangles are read a second time and
  // the first ones are not reused.
  frame->DockingPane(AFX_IDW_DOCKBAR_TOP, frame->align);  // and back along the top
  frame->align->GetItemRect(0, &first);
  frame->align->GetItemRect(1, &second);
  EXPECT_EQ(second.top, first.top);
  EXPECT_EQ(second.left, first.right);
}

}  // namespace
