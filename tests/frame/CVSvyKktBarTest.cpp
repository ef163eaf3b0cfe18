/*
 * Exercises the parcel pane as a live window inside a test frame, together with its tool bar, list
 * and status bar. The fixture opens a part database, and MakePane then creates the pane, binds it
 * to that database and gives it a fixed size. Tests act through button clicks, window messages or
 * list selection, and read back button images, selected rows, child rectangles or the messages
 * left in a queue. The order matters: picture files and DPI factors have to be set before
 * MakePane, because the bar takes them up while it is being made.
 */
#include "frame/CVSvyKktBar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "frame/CExtractMenuButton.h"
#include "frame/CVSvyKktListCtrl.h"
#include "frame/CVSvyKktToolBar.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "framelib/VDocBoard_PartAddr.h"
#include "mfc/CControlBar.h"
#include "mfc/CStatusBar.h"
#include "partdb/CSvyKkDB.h"
#include "suite/TrelkIni.h"
#include "suite/VfxUtil.h"
#include "tests/documents/SubDataTestUtil.h"
#include "tests/frame/ModuleResourceScope.h"
#include "tests/frame/WindowPicture.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/ScriptedResponder.h"

namespace {

using subdatatest::SubDataTest;

// A 24-bit picture file of w x h whose pixel at x, y is colour(x, y) (0xRRGGBB).
std::string Bmp(int w, int h, uint32_t (*colour)(int, int)) {
  // Rows of a BMP are padded to a multiple of four bytes: w = 5 needs 15 bytes and takes 16, while
  // w = 40 needs 120 and takes just that.
  const int stride = (w * 3 + 3) & ~3;
  std::string f(54 + (size_t)stride * h, '\0');
  // Writes the low n bytes of v, lowest byte first, which is the byte order of BMP fields. A
  // colour 0xRRGGBB put this way lands as blue, green, red, the order a 24-bit pixel needs.
  auto put = [&](size_t at, uint32_t v, int n) {
    for (int i = 0; i < n; ++i) f[at + i] = (char)((v >> (8 * i)) & 0xFF);
  };
  f[0] = 'B';
  f[1] = 'M';
  put(2, (uint32_t)f.size(), 4);
  // Pixels start at byte 54, straight after the 14-byte file header and the 40-byte info header.
  // Fields not written here stay 0 from the string's fill, which also means no compression.
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, (uint32_t)w, 4);
  put(22, (uint32_t)h, 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (int y = 0; y < h; ++y)  // bottom row first
    for (int x = 0; x < w; ++x) put(54 + (size_t)(h - 1 - y) * stride + (size_t)x * 3, colour(x, y), 3);
  return f;
}

class KktPane : public SubDataTest {
 protected:
  // Registers the parcel program under command manager 3, the same number SetUp later passes to
  // GetPartSysData.
  void BeforeOpen() override {
    app->GetCmdManager(3, true)->AddPrgInf(new VCmdInf(0, SJIS("画地"), "", PARTDB_PRG_KAKUTI, SJIS("土地")));
  }
  void SetUp() override {
    // The base class comes first because app, and the binder asked for below, exist only after it
    // has run. The ASSERT lines end the set-up early, before a null binder or a missing bitmap
    // folder can be used.
    SubDataTest::SetUp();
    resources = std::make_unique<svytest::ModuleResourceScope>();
    sys = app->GetPartSysData(3);
    ASSERT_NE(sys, nullptr);
    kk = std::make_unique<CSvyKkDB>(sys->GetPartDBHandle());
    bitmaps = svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_BITMAP));
    ASSERT_TRUE(std::filesystem::exists(bitmaps + "/SvyKktBar/New.bmp"));
  }
  void TearDown() override {
    // Takes things down in the reverse order of SetUp: the pane is unbound while its binder still
    // exists, and the base class goes last.
    DropPane();
    kk.reset();
    resources.reset();
    SubDataTest::TearDown();
  }
  // The pane made in the frame (as the frame's step makes it), bound to the binder.
  CVSvyKktBar& MakePane(bool bind = true) {
    // Dropping the previous pane first lets a test call this repeatedly in a loop, each time with
    // other pictures or another DPI. With bind false the pane gets no binder, which is enough for
    // tests that look only at sizes.
    DropPane();
    pane = std::make_unique<CVSvyKktBar>();
    EXPECT_TRUE(pane->Create(frame));
    if (bind) pane->SetPartSysData(sys);
    pane->ShowWindow(SW_SHOW);
    pane->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    return *pane;
  }
  void DropPane() {
    // Does nothing without a pane, so both MakePane and TearDown can call it at any time.
    // Otherwise it unbinds, destroys the window if there is one, and frees the object last.
    if (!pane) return;
    pane->SetPartSysData(nullptr);
    if (pane->GetSafeHwnd()) pane->DestroyWindow();
    pane.reset();
  }
  // Appends a parcel to the database and returns its part number. Tests keep that number, since
  // boards and events name parts by it and not by row.
  DWORD Parcel(const char* name, DWORD no) {
    SvyKkData k;
    k.SetName(name);
    k.SetCode(no);
    return kk->Append(k);
  }
  CVSvyKktToolBar& Bar() { return *pane->GetToolBar(); }
  CVSvyKktListCtrl& List() { return *pane->GetListCtrl(); }
  // Lists the command ids in bar order, with a separator showing up as 0.
  std::vector<UINT> Commands() {
    std::vector<UINT> ids;
    for (int i = 0; i < Bar().GetCount(); ++i) ids.push_back(Bar().GetButton(i)->m_nID);
    return ids;
  }
  int ImageOf(UINT id) {
    // The result -2 means that the bar has no such button. It is kept apart from -1, which a
    // button can hold as its own image number.
    int i = Bar().CommandToIndex(id);
    return i < 0 ? -2 : Bar().GetButton(i)->GetImage();
  }
  std::set<int> Selected() {
    std::set<int> rows;
    for (int i = 0; i < List().GetItemCount(); ++i)
      if (List().GetItemState(i, LVIS_SELECTED)) rows.insert(i);
    return rows;
  }
  bool Enabled(UINT id) {
    // Runs the update pass first, because the disabled style is only as fresh as the last one.
    // TRUE also disables buttons that no handler answers for. The id has to be on the bar, as the
    // index is used unchecked.
    Bar().OnUpdateCmdUI(nullptr, TRUE);
    return !(Bar().GetButtonStyle(Bar().CommandToIndex(id)) & TBBS_DISABLED);
  }
  // Takes the messages posted to a window; the commands among them.
  static std::vector<UINT> PostedCommands(CWnd* w) {
    // Removes everything queued for the window, not just the commands. Tests therefore also call
    // it and ignore the result, to start from an empty queue.
    std::vector<UINT> ids;
    MSG m;
    while (::PeekMessage(&m, w->GetSafeHwnd(), 0, 0, PM_REMOVE))
      if (m.message == WM_COMMAND) ids.push_back(LOWORD(m.wParam));
    return ids;
  }

  std::unique_ptr<svytest::ModuleResourceScope> resources;
  TrelkSysData* sys = nullptr;
  std::unique_ptr<CSvyKkDB> kk;
  std::unique_ptr<CVSvyKktBar> pane;
  std::string bitmaps;  // the product's bitmap folder (operating-system path)
};

// The full bar holds 15 commands in four groups, with 0 standing for the three separators. With
// one image for each command, the buttons use images 0 to 14 and the extraction pictures follow as
// 15 and 16.
const std::vector<UINT> kAllCommands = {6237, 6236, 6238, 6239, 6240, 0, 6241, 6243, 6242,
                                        6248, 0,    6245, 6246, 6253, 0, 6244, 6255, 6249};

// Which buttons the pictures on disk give: a button whose file is missing is dropped, the
// others take the images in order, the extraction pictures come after them.
TEST_F(KktPane, TheBarTakesAButtonForEveryPictureThatCanBeRead) {
  // Each case moves files away, builds a new bar and compares it. Without Edit.bmp, command 6238
  // goes and every later image moves down by one, so the extraction pair becomes 14 and 15. With
  // both folders gone only the three separators are left.
  struct Case {
    const char* name;
    std::vector<std::string> remove;  // files under the bitmap folder
    std::vector<UINT> commands;
    int extractOff, extractOn;
  } cases[] = {
      {"all shipped", {}, kAllCommands, 15, 16},
      {"no edit picture",
       {"VPartMngToolBar/Edit.bmp"},
       {6237, 6236, 6239, 6240, 0, 6241, 6243, 6242, 6248, 0, 6245, 6246, 6253, 0, 6244, 6255, 6249},
       14,
       15},
      {"no extraction-on picture", {"SvyKktBar/Extract_On.Bmp"}, kAllCommands, 15, -1},
      {"no pictures at all", {"SvyKktBar", "VPartMngToolBar"}, {0, 0, 0}, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Files are renamed, not deleted, so that the end of the loop can put them back and the next
    // case starts with the full set. An entry may also be a whole folder.
    for (const std::string& f : c.remove) std::filesystem::rename(bitmaps + "/" + f, bitmaps + "/" + f + ".away");
    MakePane();
    EXPECT_EQ(Commands(), c.commands);
    EXPECT_EQ(Bar().GetExtractOffImage(), c.extractOff);
    EXPECT_EQ(Bar().GetExtractOnImage(), c.extractOn);
    // Counts the image each button should hold. It is raised for 6249 too, although that button
    // shows the extraction picture, because its own picture still takes a place in the image list.
    int next = 0;
    for (int i = 0; i < Bar().GetCount(); ++i) {
      const CMFCToolBarButton* b = Bar().GetButton(i);
      if (b->m_nID == 0) {
        EXPECT_TRUE(b->IsSeparator()) << i;
        continue;
      }
      // the bound list has the extraction button show "not narrowed"
      EXPECT_EQ(b->GetImage(), b->m_nID == 6249 ? c.extractOff : next) << b->m_nID;
      ++next;
    }
    // Nothing else may be in the image list: 15 + 2 = 17 images with all files, 15 + 1 = 16
    // without the extraction-on picture, and 0 with none.
    EXPECT_EQ(Bar().GetLockedImages()->GetCount(), next + (c.extractOff >= 0) + (c.extractOn >= 0));
    for (const std::string& f : c.remove) std::filesystem::rename(bitmaps + "/" + f + ".away", bitmaps + "/" + f);
  }
  // The bar checked here comes from the last case, so the image size and colour depth hold even
  // when no picture could be loaded.
  EXPECT_FALSE(Bar().AllowShowOnList());
  EXPECT_EQ(Bar().GetImageSize(), CSize(16, 16));
  EXPECT_EQ(Bar().GetLockedImages()->GetBitsPerPixel(), 32);
}

// Follows how picture files turn into image numbers. The first file gives image 0 only, the second
// is two buttons wide and gives 1 and 2, so the third command starts at 3.
TEST_F(KktPane, AFirstPictureLargerThanAButtonGivesItsTopLeftCorner) {
  // the first picture 40 x 20: red in its top-left 16 x 16, blue elsewhere; the second
  // 32 x 16: two images, green then yellow
  svytest::WriteBytes(bitmaps + "/SvyKktBar/New.bmp",
                      Bmp(40, 20, [](int x, int y) -> uint32_t { return x < 16 && y < 16 ? 0xFF0000 : 0x0000FF; }));
  svytest::WriteBytes(bitmaps + "/VPartMngToolBar/Prop.bmp",
                      Bmp(32, 16, [](int x, int) -> uint32_t { return x < 16 ? 0x00FF00 : 0xFFFF00; }));
  MakePane();
  const CMFCToolBarImages* images = Bar().GetLockedImages();
  // Three points on the diagonal of the 16 x 16 corner have to be red; blue at 15, 15 would mean
  // that the picture had been shrunk to fit instead of cut. The mask drops the alpha byte.
  for (int xy : {0, 7, 15}) EXPECT_EQ(images->GetPixel(0, xy, xy) & 0xFFFFFF, 0xFF0000u) << xy;
  EXPECT_EQ(images->GetPixel(1, 3, 3) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(images->GetPixel(2, 3, 3) & 0xFFFFFF, 0xFFFF00u);
  EXPECT_EQ(ImageOf(6236), 1);
  EXPECT_EQ(ImageOf(6238), 3);  // after both images of the second picture
  // grey is the pictures' transparent colour
  EXPECT_EQ(images->GetPixel(3, 0, 0) >> 24, 0u);
}

// The base size of 23 x 22 is scaled separately in each direction and rounded to the nearest
// pixel: 23 * 1.25 = 28.75 gives 29, 22 * 1.25 = 27.5 gives 28, and 23 * 1.75 = 40.25 gives 40.
// The images stay at 16 x 16.
TEST_F(KktPane, TheButtonSizeFollowsTheSystemDpi) {
  struct Case {
    double fx, fy;
    CSize button;
  } cases[] = {
      {1.0, 1.0, {23, 22}}, {1.25, 1.25, {29, 28}}, {1.5, 2.0, {35, 44}}, {1.75, 1.1, {40, 24}}, {1.0, 1.5, {23, 33}},
  };
  for (const Case& c : cases) {
    svy::SetVfxDpiScalingForTest(c.fx, c.fy);
    MakePane(false);
    EXPECT_EQ(Bar().GetButtonSize(), c.button) << c.fx << " x " << c.fy;
    EXPECT_EQ(Bar().GetImageSize(), CSize(16, 16));
  }
  // The factors outlive the pane, so they go back to 1.0 for the tests that run afterwards.
  svy::SetVfxDpiScalingForTest(1.0, 1.0);
}

// The drop-down's commands and every update go to the pane and through it to the list.
TEST_F(KktPane, TheBarsCommandsAndTheDropDownsReachTheList) {
  Parcel("A", 1);
  Parcel("B", 2);
  MakePane();
  ASSERT_EQ(List().GetItemCount(), 2);
  // The extraction button has to be of the menu button class, since the drop-down commands are
  // read from it. A plain button would make the cast give null and end the test here.
  auto* extract = dynamic_cast<CExtractMenuButton*>(Bar().GetButton(Bar().CommandToIndex(6249)));
  ASSERT_NE(extract, nullptr);
  ASSERT_EQ(extract->GetCommands().size(), 2u);
  EXPECT_EQ(extract->GetCommands()[0]->m_nID, 6250u);
  EXPECT_EQ(extract->GetCommands()[1]->m_nID, 6251u);
  EXPECT_EQ(extract->GetImage(), Bar().GetExtractOffImage());
  EXPECT_FALSE(extract->m_bText);

  EXPECT_FALSE(Enabled(6238));  // nothing selected
  List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(Enabled(6238));
  EXPECT_FALSE(Enabled(6255)) << "no document to pick from";

  // the list narrowed: the picture shows it, and the drop-down's "抽出解除" undoes it
  List().GetExtJkn()->bSw[SVYKKTEXTJKN::SW_NAME] = 1;
  // Only the narrowed state matters here, not how many rows are left: it decides which picture the
  // button shows and which menu item is checked.
  List().Extract();
  ASSERT_TRUE(List().IsExtract());
  EXPECT_EQ(ImageOf(6249), Bar().GetExtractOnImage());
  svy::ScriptedResponder user;
  svy::ResponderScope scope(&user);
  // Scripts the choice for the menu that the next click opens, so the test does not wait for a
  // user.
  user.Menu(6251);
  svy::ClearShownLog();
  ASSERT_TRUE(Bar().ClickButton(Bar().CommandToIndex(6249)));
  EXPECT_FALSE(List().IsExtract());
  EXPECT_EQ(ImageOf(6249), Bar().GetExtractOffImage());
  // The log keeps the menu as it stood when it opened. The first item is therefore checked, even
  // though the choice has meanwhile undone the narrowing.
  std::vector<svy::UiShown> shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_EQ(shown[0].menu.size(), 2u);
  EXPECT_TRUE(shown[0].menu[0].checked) << "the list's updates mark the items";
  EXPECT_FALSE(shown[0].menu[1].checked);
  // not narrowed any more
  user.Menu(0);
  svy::ClearShownLog();
  Bar().ClickButton(Bar().CommandToIndex(6249));
  shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 1u);
  ASSERT_EQ(shown[0].menu.size(), 2u);
  EXPECT_FALSE(shown[0].menu[0].checked);
  EXPECT_TRUE(shown[0].menu[1].checked);

  // Sets the picture directly, without the list changing, to show that the argument alone chooses
  // between the on and off images.
  Bar().SetExtractBitmap(1);
  EXPECT_EQ(ImageOf(6249), Bar().GetExtractOnImage());
  Bar().SetExtractBitmap(0);
  EXPECT_EQ(ImageOf(6249), Bar().GetExtractOffImage());
}

TEST_F(KktPane, PickingFromTheScreenClearsTheSelectionAndAsksTheHost) {
  Parcel("A", 1);
  Parcel("B", 2);
  MakePane();
  // Empties the frame's queue, so that the commands compared below can come only from this test's
  // clicks.
  PostedCommands(frame);
  List().SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  Bar().ClickButton(Bar().CommandToIndex(6255));  // no document: nothing
  EXPECT_EQ(Selected(), (std::set<int>{0}));
  EXPECT_TRUE(PostedCommands(frame).empty());

  ASSERT_NE(NewPart(), nullptr);
  ASSERT_NE(TlkGetActiveDocument(), nullptr);
  EXPECT_TRUE(Enabled(6255));
  // Row 0 is still selected from before, so two rows are selected when the button is clicked, and
  // both have to be cleared along with the focus.
  List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  Bar().ClickButton(Bar().CommandToIndex(6255));
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(List().GetItemState(0, LVIS_FOCUSED), 0u);
  EXPECT_EQ(PostedCommands(frame), (std::vector<UINT>{33260}));
}

// The parts a query put on the document's board become selected; nothing is deselected.
TEST_F(KktPane, ABoardUpdateSelectsTheListedParcels) {
  // Rows follow the order of appending, so a, b and c stand in rows 0, 1 and 2. In the cases
  // below, board holds part numbers while before and after hold row numbers.
  const DWORD a = Parcel("A", 1), b = Parcel("B", 2), c = Parcel("C", 3);
  MakePane();
  CVDocument* doc = NewPart();
  ASSERT_NE(doc, nullptr);
  struct Case {
    const char* name;
    std::vector<DWORD> board;
    std::set<int> before, after;
  } cases[] = {
      {"empty board", {}, {1}, {1}},
      {"one part", {c}, {}, {2}},
      {"twice listed, once selected", {a, a}, {}, {0}},
      {"kept selection", {a}, {1}, {0, 1}},
      {"unknown part", {9999, c}, {}, {2}},
      {"every part", {c, b, a}, {}, {0, 1, 2}},
  };
  for (const Case& k : cases) {
    doc->ClearBoard(VDOCBOARD_PARTADDR);
    for (DWORD p : k.board) doc->AppendBoard(VDOCBOARD_PARTADDR, new VDocBoard_PartAddr(p));
    // The mask limits the call to the selected state, so a 0 clears it. Each case thus starts from
    // exactly its own before set, whatever the last case left selected.
    for (int i = 0; i < List().GetItemCount(); ++i)
      List().SetItemState(i, k.before.count(i) ? LVIS_SELECTED : 0, LVIS_SELECTED);
    EXPECT_EQ(pane->SendMessage(VMSG_DOCBOARDUPDATE, (WPARAM)doc, 0), 0);
    EXPECT_EQ(Selected(), k.after) << k.name;
  }
  // a document closed since the message was posted is not read (its pointer is only compared)
  doc->ClearBoard(VDOCBOARD_PARTADDR);
  // The board names a and nothing is selected, so if the closed document's board were still read,
  // row 0 would become selected and the check would fail.
  doc->AppendBoard(VDOCBOARD_PARTADDR, new VDocBoard_PartAddr(a));
  for (int i = 0; i < List().GetItemCount(); ++i) List().SetItemState(i, 0, LVIS_SELECTED);
  doc->OnCloseDocument();
  EXPECT_EQ(pane->SendMessage(VMSG_DOCBOARDUPDATE, (WPARAM)doc, 0), 0);
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(pane->SendMessage(VMSG_DOCBOARDUPDATE, 0, 0), 0);
}

TEST_F(KktPane, TheChildrenFillThePaneAndTheBarWrapsToItsWidth) {
  MakePane();
  // Gives a child's rectangle in its parent's client co-ordinates, so that it can be compared
  // directly with the pane's client area.
  auto rectOf = [](CWnd* w) {
    CRect r;
    w->GetWindowRect(&r);
    w->GetParent()->ScreenToClient(&r);
    return r;
  };
  int lastBar = 0;
  // The widths go from wide to narrow because each pass expects a taller bar than the last one.
  // Another order would break the comparison with lastBar.
  for (CSize size : {CSize(600, 300), CSize(250, 300), CSize(120, 400)}) {
    pane->SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
    CRect client;
    pane->GetClientRect(&client);
    const int w = client.Width(), h = client.Height();
    const CRect bar = rectOf(pane->GetToolBar()), status = rectOf(pane->GetStatusBar()), list = rectOf(&List());
    const int t = bar.Height(), s = status.Height();
    EXPECT_EQ(bar, CRect(0, 0, w, t)) << size.cx;
    EXPECT_EQ(status, CRect(0, h - s, w, h)) << size.cx;
    // The list takes what the bar and the status bar leave free, less a border of one pixel on
    // every side.
    EXPECT_EQ(list, CRect(1, t + 1, w - 1, h - s - 1)) << size.cx;
    EXPECT_GT(t, lastBar) << "a narrower pane gives the bar more rows";
    lastBar = t;
    for (int i = 0; i < Bar().GetCount(); ++i) EXPECT_LE(Bar().GetButton(i)->Rect().right, w) << i;
    // asked without a length, the bar lays itself out to its pane's width
    EXPECT_EQ(Bar().CalcLayout(LM_HORZ, -1).cy, t) << size.cx;
  }
  // minimised: the children are not laid out again
  const CRect laidOut = rectOf(&List());
  // Puts the list where no layout would place it. If it is still there after the minimise message,
  // nothing was laid out, and the restore message then has to bring the old rectangle back.
  List().SetWindowPos(nullptr, 5, 5, 10, 10, SWP_NOZORDER | SWP_NOACTIVATE);
  pane->SendMessage(WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(0, 0));
  EXPECT_EQ(rectOf(&List()), CRect(5, 5, 15, 15));
  pane->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(120, 400));
  EXPECT_EQ(rectOf(&List()), laidOut);
}

TEST_F(KktPane, AWheelTurnedOutsideThePaneScrollsTheView) {
  MakePane();
  ASSERT_NE(NewPart(), nullptr);
  CVDocView* view = TlkGetActiveView();
  ASSERT_NE(view, nullptr);
  // Called only to empty the view's queue before wheel messages are counted.
  PostedCommands(view);
  CRect rc;
  pane->GetWindowRect(&rc);
  // Builds a wheel message addressed to the list, one notch of 120, at a screen position. The
  // result tells whether the pane took the message over; only the position differs between the
  // calls.
  auto wheel = [&](CPoint at) {
    MSG m{};
    m.hwnd = List().GetSafeHwnd();
    m.message = WM_MOUSEWHEEL;
    m.wParam = MAKEWPARAM(0, 120);
    m.lParam = MAKELPARAM((short)at.x, (short)at.y);
    return pane->PreTranslateMessage(&m);
  };
  // Counts the wheel messages waiting for the view and removes them, so each check sees only what
  // the last turn forwarded.
  auto wheels = [&] {
    int n = 0;
    MSG m;
    while (::PeekMessage(&m, view->GetSafeHwnd(), WM_MOUSEWHEEL, WM_MOUSEWHEEL, PM_REMOVE)) ++n;
    return n;
  };
  EXPECT_FALSE(wheel(rc.CenterPoint()));
  EXPECT_EQ(wheels(), 0);
  EXPECT_TRUE(wheel(CPoint(rc.right + 5, rc.top)));
  EXPECT_EQ(wheels(), 1);
  EXPECT_TRUE(wheel(CPoint(-3, -3)));  // signed screen co-ordinates
  EXPECT_EQ(wheels(), 1);
}

// The pane as the user sees it: the bar in two rows over the list, a row selected, the
// empty status bar at the bottom.
TEST_F(KktPane, ThePaneMatchesTheReferenceImage) {
  Parcel(SJIS("一番"), 1);
  Parcel(SJIS("二番"), 2);
  Parcel("No3", 3);
  frame->ShowWindow(SW_SHOW);
  MakePane();
  pane->SetWindowPos(nullptr, 0, 0, 300, 220, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
  List().SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  // Brings the buttons' enabled look in line with the selected row before the picture is taken.
  Bar().OnUpdateCmdUI(nullptr, TRUE);
  svytest::CompareWindowPicture(*pane, tmp.Os("kkt-pane.png"), "kkt-pane.png");
}

}  // namespace
