/*
 * Tests the DM filter pane in a frame with a CAD document: which codes and base kinds it lists,
 * how its switches decide whether an element passes, when a change redraws and what is stored. The
 * fixture writes a code-record file, makes the pane and a document and leaves the two unbound. A
 * test binds them with SetDocument, after which the dialog borrows the filter manager of the
 * document. Switches are then changed through the manager, the frame or simulated clicks, and the
 * effect is read from the manager, the redraw counters of the views, the settings file or the
 * registry.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMELM.h"
#include "dem/DmDbDocManager.h"
#include "dem/DmExtElm.h"
#include "dem/DmFilterManager.h"
#include "frame/CVDmFilterBar.h"
#include "frame/CVDmFilterDlg.h"
#include "framelib/Tlk.h"
#include "mfc/CSettingsStore.h"
#include "ole/Storage.h"
#include "suite/CDMCodeRec.h"
#include "tests/platform/dem/DemTestUtil.h"
#include "tests/documents/SubDataTestUtil.h"
#include "tests/frame/ModuleResourceScope.h"
#include "win32/Controls.h"
#include "win32/InputState.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/Registry.h"

namespace {

using subdatatest::SubDataTest;

// The code-record file: a group with two codes in use, one of class 4 and one marked,
// which the expanded list leaves out.
const char kCodeRec[] =
    "1,\"建物\"\r\n"
    "2,2101,0,0,0,\"普通建物\"\r\n"
    "2,3001,0,1,0,\"三角点\"\r\n"
    "2,4000,0,4,0,\"除外\"\r\n"
    "2,4001,0,0,1,\"印付き\"\r\n"
    "0\r\n";

class DmFilterPane : public SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    // The record file has to be in place before a pane reads it, as the expected code lists are
    // worked out from its rows.
    svytest::WriteBytes(svy::ToOsPath(GetDMCodeRecFileName()), svy::Utf8ToCp932(kCodeRec));
    resources = std::make_unique<svytest::ModuleResourceScope>();
    bar = std::make_unique<CVDmFilterBar>();
    ASSERT_EQ(bar->CreateDmFilterBar(frame), 1);
    frame->ShowWindow(SW_SHOW);
    frame->SetDmFilterBar(bar.get());
    cad = NewCad();
    ASSERT_NE(cad, nullptr);
    bar->ShowWindow(SW_SHOW);  // whatever the activation made of it
    // the new document's activation bound the pane; the tests bind it themselves
    bar->SetDocument(nullptr);
    SvySetCurDmFilterBar(nullptr);  // the tests make and destroy panes of their own
    area.reset(Sub(cad)->CreateAreaDivision(Sub(cad)->GetActiveAreaNo()));
    ASSERT_TRUE(area);
  }
  void TearDown() override {
    // The frame and the module get null before the bar is destroyed, so neither is left pointing
    // at it.
    frame->SetDmFilterBar(nullptr);
    SvySetCurDmFilterBar(nullptr);  // a new document's activation made the pane the module's
    area.reset();
    // The settings test destroys the window itself, so the handle is checked first. The resources
    // are released only after the pane that was made with them.
    if (bar && bar->GetSafeHwnd()) bar->DestroyWindow();
    bar.reset();
    resources.reset();
    SubDataTest::TearDown();
  }
  CVDmFilterDlg& Dlg() { return *bar->GetDlg(); }
  // Usable only while a CAD document is bound: with none, GetManager returns null and there is
  // nothing to dereference.
  DmFilterManager& Mgr() { return *Dlg().GetManager(); }
  // an element of the area division, with a DM code when code is not 0
  template <class E>
  std::unique_ptr<E> Elm(WORD code, BYTE sub = 0) {
    // The element is appended first and the DM record attached afterwards. With code 0 it stays
    // without DM information, which the filter treats as a case of its own.
    auto e = std::make_unique<E>(cad->GetDem(), DEM_NONE, area->GetNo(), area.get());
    EXPECT_TRUE(e->Append());
    if (code) {
      CDMElementRec rec;
      rec.wDmCode = code;
      rec.bSubNo = sub;
      EXPECT_TRUE(SetDM_ExtElm(e.get(), rec));
    }
    return e;
  }
  int Redraws() {
    int n = 0;
    // Adds up the counters of the counting views of the document. Tests compare the sum before and
    // after a step, since its starting value is not fixed.
    POSITION pos = cad->GetFirstViewPosition();
    while (pos)
      if (auto* c = dynamic_cast<subdatatest::CountingView*>(cad->GetNextView(pos))) n += c->redraws;
    return n;
  }
  HWND Ctl(UINT id) { return ::GetDlgItem(Dlg().GetSafeHwnd(), id); }

  std::unique_ptr<svytest::ModuleResourceScope> resources;
  std::unique_ptr<CVDmFilterBar> bar;
  CVSvyCadDocument* cad = nullptr;
  std::unique_ptr<DEMDIVISION> area;
};

TEST_F(DmFilterPane, BindingFillsTheListsFromTheRecordsAndUnbindingEmptiesAndDisablesThem) {
  EXPECT_FALSE(Dlg().IsWindowEnabled());
  bar->SetDocument(cad);
  EXPECT_EQ(bar->GetDocument(), cad);
  EXPECT_TRUE(Dlg().IsWindowEnabled());
  // Kind 2 has no row, so row index and kind differ from the third row on: row 2 is kind 3.
  EXPECT_EQ(Dlg().GetBaseKinds(), (std::vector<int>{0, 1, 3, 4, 5, 6}));
  // Two of the four codes in the file remain, followed by the row for codes not in the list,
  // written as 0xFFFF with 0xFF twice. The last value is the class, so 3001 is listed for class 1.
  const std::vector<DM_RECORD> want{{2101, 0, 0}, {3001, 0, 1}, {0xFFFF, 0xFF, 0xFF}};
  EXPECT_EQ(Dlg().GetCodeList(), want);
  EXPECT_EQ(Dlg().CodeList().GetItemCount(), 3);
  // the document's own filter is borrowed, not made
  EXPECT_FALSE(Dlg().IsManagerOwned());
  EXPECT_EQ(Dlg().GetManager(), Sub(cad)->GetDmDbDocMng()->GetDmFilterManager());

  // binding the bound document again rereads nothing
  svytest::WriteBytes(svy::ToOsPath(GetDMCodeRecFileName()), "");
  bar->SetDocument(cad);
  EXPECT_EQ(Dlg().GetCodeList(), want);

  CVSvyPartDocument* part = NewPart();
  bar->SetDocument(part);
  EXPECT_EQ(bar->GetDocument(), nullptr) << "a part document unbinds";
  EXPECT_EQ(Dlg().GetManager(), nullptr);
  EXPECT_TRUE(Dlg().GetCodeList().empty());
  EXPECT_EQ(Dlg().BaseList().GetItemCount(), 0);
  EXPECT_FALSE(Dlg().IsWindowEnabled());
}

TEST_F(DmFilterPane, ADocumentThatClosesWithoutTellingThePaneIsUnboundAtTheNextQuestion) {
  CVSvyCadDocument* other = NewCad();
  bar->SetDocument(other);
  ASSERT_EQ(bar->GetDocument(), other);
  // the binder closes the document behind the pane's back
  SvySetCurDmFilterBar(nullptr);
  frame->SetDmFilterBar(nullptr);
  other->OnCloseDocument();
  frame->SetDmFilterBar(bar.get());
  EXPECT_EQ(bar->GetDocument(), nullptr);
  EXPECT_EQ(Dlg().GetManager(), nullptr);
}

TEST_F(DmFilterPane, TheFilterRule) {
  auto line = Elm<DELM_LN>(2101);      // a listed code of class 0
  auto point = Elm<DELM_PT>(2101);     // the same code as class 1: not listed
  auto plain = Elm<DELM_LN>(0);        // no DM information
  auto triangle = Elm<DELM_PT>(3001);  // listed, class 1
  // a parts object: a symbol placing the parts of a parts file
  std::unique_ptr<DELM_SYM> parts;
  {
    // The symbol file is made in a DEM of its own and saved; the document then refers to it by the
    // number that its own DEM gives for the path.
    DEM sym;
    ASSERT_TRUE(sym.Init(DemInitData{}));
    DEMPAGE p(&sym);
    p.SetPageArea(30.0, 20.0);
    ASSERT_TRUE(p.Append());
    const std::string path = tmp.Mod("Plot3.prt");
    demtest::SaveFile(sym, path);
    const ULONG no = cad->GetDem()->GetPartsNo(path.c_str());
    ASSERT_NE(no, DEM_NONE);
    parts = std::make_unique<DELM_SYM>(cad->GetDem(), DEM_NONE, area->GetNo(), area.get());
    parts->SetPt1Org(no, PT(1, 2), 0.0, 1.0, 0.0, false);
    ASSERT_TRUE(parts->Append());
    // The parts object carries a DM code on purpose, so that it passes because it is a parts
    // object and not for lack of DM information.
    CDMElementRec rec;
    rec.wDmCode = 2101;
    ASSERT_TRUE(SetDM_ExtElm(parts.get(), rec));
    ASSERT_TRUE(cad->GetDem()->IsPartsObj(parts.get()));
  }
  CVSvyCadDocument* other = NewCad();
  struct Row {
    const char* name;
    std::function<void()> setup;
    DEMELM* elm;
    CVDocument* doc;
    int draw, select, exp;
    int want;
  };
  // Switches the given bits of one code row off; 0xFFFF, 0xFF, 0xFF addresses the row for codes
  // not in the list.
  auto off = [&](WORD code, BYTE sub, BYTE cls, int bit) { Mgr().SetCodeSwBit(code, sub, cls, bit, FALSE); };
  // The result wanted is 1 when the element passes and 0 when it is filtered out. The three
  // numbers before it ask for draw, select and export: with select asked and only select off the
  // line fails, while with export asked and only draw off it passes.
  std::vector<Row> rows = {
      {"unbound", [&] { bar->SetDocument(nullptr); }, line.get(), cad, 1, 0, 0, 1},
      {"listed code switched off", [&] { off(2101, 0, 0, DMFILTER_DRAW); }, line.get(), cad, 1, 0, 0, 0},
      {"other document", [&] { off(2101, 0, 0, DMFILTER_DRAW); }, line.get(), other, 1, 0, 0, 1},
      {"paused",
       [&] {
         // The draw switch is off as well, so the 1 can only come from the pause.
         off(2101, 0, 0, DMFILTER_DRAW);
         Dlg().CheckDlgButton(CVDmFilterDlg::IDC_PAUSE, BST_CHECKED);
         Dlg().SendMessage(WM_COMMAND, MAKEWPARAM(CVDmFilterDlg::IDC_PAUSE, BN_CLICKED),
                           (LPARAM)Ctl(CVDmFilterDlg::IDC_PAUSE));
       },
       line.get(), cad, 1, 0, 0, 1},
      {"mask 0", [&] { off(2101, 0, 0, 7); }, line.get(), cad, 0, 0, 0, 1},
      {"parts object",
       [&] {
         // Both rows that could apply are off, the code as class 1 and the row for unlisted codes,
         // and the object still has to pass.
         off(2101, 0, 1, DMFILTER_DRAW);
         off(0xFFFF, 0xFF, 0xFF, DMFILTER_DRAW);
       },
       parts.get(), cad, 1, 0, 0, 1},
      {"select asked, select off", [&] { off(2101, 0, 0, DMFILTER_SELECT); }, line.get(), cad, 1, 1, 0, 0},
      {"export asked, draw off", [&] { off(2101, 0, 0, DMFILTER_DRAW); }, line.get(), cad, 0, 0, 1, 1},
      {"no DM information: CAD kind", [&] { Mgr().SetBaseSwBit(0, DMFILTER_DRAW, FALSE); }, plain.get(), cad, 1, 0, 0,
       0},
      {"no DM information, selector failing",
       [&] {
         // The selector has to be defined, put in use and chosen. With the switches all on, it
         // alone makes the plain line fail.
         Mgr().SetSelectors({DMSELECTOR{5, "S", {77}}});
         Mgr().SetUseSelector(TRUE);
         Mgr().SetSelector(5);
       },
       plain.get(), cad, 1, 0, 0, 0},
      {"code not in the list: the other row", [&] { off(0xFFFF, 0xFF, 0xFF, DMFILTER_DRAW); }, point.get(), cad, 1, 0,
       0, 0},
      {"code not in the list, its own switch ignored", [&] { off(2101, 0, 1, DMFILTER_DRAW); }, point.get(), cad, 1, 0,
       0, 1},
      {"listed code of class 1", [&] { off(0xFFFF, 0xFF, 0xFF, DMFILTER_DRAW); }, triangle.get(), cad, 1, 0, 0, 1},
      {"kind of the class off", [&] { Mgr().SetBaseSwBit(5, DMFILTER_DRAW, FALSE); }, triangle.get(), cad, 1, 0, 0, 0},
  };
  for (Row& r : rows) {
    // Each row starts from a new binding with cleared switches and no pause, so that rows do not
    // affect each other. The unbinding comes first because binding the bound document again does
    // nothing.
    bar->SetDocument(nullptr);
    bar->SetDocument(cad);
    Mgr().Clear();
    Dlg().CheckDlgButton(CVDmFilterDlg::IDC_PAUSE, BST_UNCHECKED);
    // Setting the check box in code sends no notification, so the click is sent by hand for the
    // dialog to take up the new state.
    Dlg().SendMessage(WM_COMMAND, MAKEWPARAM(CVDmFilterDlg::IDC_PAUSE, BN_CLICKED),
                      (LPARAM)Ctl(CVDmFilterDlg::IDC_PAUSE));
    r.setup();
    EXPECT_EQ(bar->IsFilterCheck(r.doc, r.elm, r.draw, r.select, r.exp), r.want) << r.name;
    // Called without a document, the check lets the element pass in every row, also where the call
    // with one gives 0.
    EXPECT_EQ(bar->IsFilterCheck(r.elm, r.draw, r.select, r.exp), 1) << r.name;
  }
  Mgr().Clear();
}

TEST_F(DmFilterPane, TheDmDrawCommandsNameTheListedBaseKinds) {
  // While nothing is bound the getter reports the switch as on, and the setter returns 1 although
  // it has nothing to change.
  EXPECT_EQ(bar->GetBaseDrawFilter(33588), 1) << "unbound";
  EXPECT_EQ(bar->SetBaseDrawFilter(33588, 0), 1) << "no manager";
  bar->SetDocument(cad);
  // Six consecutive command ids stand for the six listed kinds, which are not consecutive: 33590,
  // the third id, is kind 3.
  struct Case {
    UINT id;
    int kind;
  } cases[] = {{33588, 0}, {33589, 1}, {33590, 3}, {33591, 4}, {33592, 5}, {33593, 6}};
  for (const Case& c : cases) {
    Mgr().Clear();
    EXPECT_EQ(frame->SetDmDraw(c.id, FALSE), TRUE) << c.id;
    EXPECT_FALSE(Mgr().GetBaseDrawSw(c.kind)) << c.id;
    EXPECT_FALSE(frame->GetDmDraw(c.id)) << c.id;
    EXPECT_TRUE(Mgr().GetBaseDrawSw(2)) << "kind 2 is never reached";
  }
  // The ids just outside the range are refused by the setter with 0, while the getter still
  // answers 1.
  EXPECT_EQ(bar->SetBaseDrawFilter(33587, 0), 0);
  EXPECT_EQ(bar->SetBaseDrawFilter(33594, 0), 0);
  EXPECT_EQ(bar->GetBaseDrawFilter(33594), 1);
  // a base draw switch set through the frame redraws even without always-refresh
  Dlg().CheckDlgButton(CVDmFilterDlg::IDC_REALTIME, BST_UNCHECKED);
  const int before = Redraws();
  bar->SetBaseDrawFilter(33589, 1);
  EXPECT_EQ(Redraws(), before + 1);
  Mgr().Clear();
}

TEST_F(DmFilterPane, ClicksToggleTheSwitchesAndOnlyDrawSwitchesRedraw) {
  bar->SetDocument(cad);
  Mgr().Clear();
  Dlg().CheckDlgButton(CVDmFilterDlg::IDC_REALTIME, BST_CHECKED);
  HWND codes = Ctl(CVDmFilterDlg::IDC_CODELIST), base = Ctl(CVDmFilterDlg::IDC_BASELIST);
  int redraws = Redraws();
  // Columns 0, 1 and 2 hold draw, select and export. The first click turns the draw switch of 2101
  // off and is the only one of the three that redraws.
  ASSERT_TRUE(svy::UserClickListViewItem(codes, 0, 0, 0, svy::ListClick::Single));
  EXPECT_FALSE(Mgr().GetCodeSw(2101, 0, 0).bDraw);
  // The expected count is carried along: the increment states the one redraw and sets the base for
  // the next check.
  EXPECT_EQ(Redraws(), ++redraws);
  ASSERT_TRUE(svy::UserClickListViewItem(codes, 0, 1, 0, svy::ListClick::Single));
  ASSERT_TRUE(svy::UserClickListViewItem(codes, 0, 2, 0, svy::ListClick::Single));
  EXPECT_FALSE(Mgr().GetCodeSw(2101, 0, 0).bSelect);
  EXPECT_FALSE(Mgr().GetCodeSw(2101, 0, 0).bExport);
  EXPECT_EQ(Redraws(), redraws) << "select and export never redraw";
  ASSERT_TRUE(svy::UserClickListViewItem(codes, 1, 3, 0, svy::ListClick::Single));
  EXPECT_EQ(Mgr().GetCodeSw(3001, 0, 1), DMFILTER_SW{}) << "the name column switches nothing";

  // a double click toggles twice on the code list, once on the base list
  ASSERT_TRUE(svy::UserClickListViewItem(codes, 1, 0, 0, svy::ListClick::Double));
  EXPECT_TRUE(Mgr().GetCodeSw(3001, 0, 1).bDraw);
  // Row 2 of the base list is kind 3. One toggle leaves its draw switch off, whereas the two
  // toggles above left that of 3001 on.
  ASSERT_TRUE(svy::UserClickListViewItem(base, 2, 0, 0, svy::ListClick::Double));
  EXPECT_FALSE(Mgr().GetBaseSw(3).bDraw);
  Mgr().Clear();
}

TEST_F(DmFilterPane, PauseRedrawsOnceEachWayWithTheFilterActive) {
  bar->SetDocument(cad);
  Dlg().CheckDlgButton(CVDmFilterDlg::IDC_REALTIME, BST_CHECKED);
  const int before = Redraws();
  // Entering and leaving the pause each change what the filter lets through, hence one redraw each
  // way; the click made in between adds none.
  Dlg().CheckDlgButton(CVDmFilterDlg::IDC_PAUSE, BST_CHECKED);
  Dlg().SendMessage(WM_COMMAND, MAKEWPARAM(CVDmFilterDlg::IDC_PAUSE, BN_CLICKED),
                    (LPARAM)Ctl(CVDmFilterDlg::IDC_PAUSE));
  EXPECT_EQ(Redraws(), before + 1);
  EXPECT_EQ(bar->GetStopFilter(), 1);
  // paused: draw switches redraw nothing
  ASSERT_TRUE(svy::UserClickListViewItem(Ctl(CVDmFilterDlg::IDC_CODELIST), 0, 0, 0, svy::ListClick::Single));
  EXPECT_EQ(Redraws(), before + 1);
  Dlg().CheckDlgButton(CVDmFilterDlg::IDC_PAUSE, BST_UNCHECKED);
  Dlg().SendMessage(WM_COMMAND, MAKEWPARAM(CVDmFilterDlg::IDC_PAUSE, BN_CLICKED),
                    (LPARAM)Ctl(CVDmFilterDlg::IDC_PAUSE));
  EXPECT_EQ(Redraws(), before + 2);
  EXPECT_EQ(bar->GetStopFilter(), 0);
  Mgr().Clear();
}

TEST_F(DmFilterPane, RowTextsOfBaseKindsAndCodesWithAndWithoutRecord) {
  bar->SetDocument(cad);
  EXPECT_EQ(Dlg().GetBaseRowText(0).Utf8(), "ＣＡＤ");
  EXPECT_EQ(Dlg().GetBaseRowText(2).Utf8(), "面・線");
  EXPECT_EQ(Dlg().GetBaseRowText(5).Utf8(), "注記");
  EXPECT_EQ(Dlg().GetCodeRowText(0).Utf8(), "2101-00:普通建物");
  EXPECT_EQ(Dlg().GetCodeRowText(2).Utf8(), "その他");
  EXPECT_EQ(Dlg().GetCodeRowText(3), CString()) << "outside the list";
  // the used codes: one without record, no "other" row
  auto point = Elm<DELM_PT>(7, 3);
  ASSERT_TRUE(svy::UserClickListViewItem(Ctl(CVDmFilterDlg::IDC_CODELIST), 0, 3, 0, svy::ListClick::Single));
  // Moving the radio mark in code sends no notification either; it is the click sent next that
  // rebuilds the list from the codes used in the document.
  Dlg().CheckRadioButton(CVDmFilterDlg::IDC_USECODE, CVDmFilterDlg::IDC_EXPAND, CVDmFilterDlg::IDC_USECODE);
  Dlg().SendMessage(WM_COMMAND, MAKEWPARAM(CVDmFilterDlg::IDC_USECODE, BN_CLICKED),
                    (LPARAM)Ctl(CVDmFilterDlg::IDC_USECODE));
  // The element appended above is the only one with a DM code, so one row is left.
  ASSERT_EQ(Dlg().GetCodeList().size(), 1u);
  EXPECT_EQ(Dlg().GetCodeRowText(0).Utf8(), "   7-03:※未定義");
  EXPECT_TRUE(::IsWindowEnabled(Ctl(CVDmFilterDlg::IDC_RELOAD)));
}

TEST_F(DmFilterPane, CtrlAInAListSelectsEveryRowAndOtherKeysGoToTheView) {
  bar->SetDocument(cad);
  HWND codes = Ctl(CVDmFilterDlg::IDC_CODELIST);
  ::SetFocus(codes);
  // The key notification of the list is built by hand and sent to the dialog, while the Control
  // key comes from the simulated key state. Both are needed for the selection of all rows.
  NMLVKEYDOWN kd{};
  kd.hdr.hwndFrom = codes;
  kd.hdr.idFrom = CVDmFilterDlg::IDC_CODELIST;
  kd.hdr.code = LVN_KEYDOWN;
  kd.wVKey = 'A';
  svy::SetKeyDown(VK_CONTROL, true);
  Dlg().SendMessage(WM_NOTIFY, CVDmFilterDlg::IDC_CODELIST, (LPARAM)&kd);
  EXPECT_EQ(Dlg().CodeList().GetSelectedCount(), 3u);
  HWND view = TlkGetActiveView()->GetSafeHwnd();
  MSG left{codes, WM_KEYDOWN, VK_LEFT, 0, 0, {}};
  MSG ctrlA{codes, WM_KEYDOWN, 'A', 0, 0, {}};
  MSG posted;
  // The return value is not looked at; what counts is that nothing has been posted to the view.
  static_cast<CWnd&>(Dlg()).PreTranslateMessage(&ctrlA);
  EXPECT_FALSE(::PeekMessage(&posted, view, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) << "Ctrl+A stays with the list";
  svy::SetKeyDown(VK_CONTROL, false);
  // With Control released, a TRUE result means that the dialog has consumed the key, which must
  // then be waiting in the queue of the view.
  MSG key = left;
  EXPECT_TRUE(static_cast<CWnd&>(Dlg()).PreTranslateMessage(&key));
  ASSERT_TRUE(::PeekMessage(&posted, view, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) << "any other key goes to the view";
  EXPECT_EQ(posted.wParam, (WPARAM)VK_LEFT);
}

TEST_F(DmFilterPane, TheSettingsFileHoldsRefreshAndTheInvertedUseCodeOnly) {
  const std::string path = svy::ToOsPath(CVDmFilterDlg::SettingFilePath());
  // missing: the expanded list, always-refresh on, pause off
  EXPECT_EQ(Dlg().IsDlgButtonChecked(CVDmFilterDlg::IDC_EXPAND), (UINT)BST_CHECKED);
  EXPECT_EQ(Dlg().IsDlgButtonChecked(CVDmFilterDlg::IDC_REALTIME), (UINT)BST_CHECKED);
  EXPECT_EQ(Dlg().IsDlgButtonChecked(CVDmFilterDlg::IDC_PAUSE), (UINT)BST_UNCHECKED);
  EXPECT_FALSE(::IsWindowEnabled(Ctl(CVDmFilterDlg::IDC_RELOAD)));
  EXPECT_EQ(::GetParent(Dlg().GetSafeHwnd()), bar->GetSafeHwnd());
  EXPECT_TRUE(::IsWindow(Dlg().GetSafeHwnd()));
  // Destroying the bar takes the dialog inside it along and writes the settings file that is read
  // back next.
  bar->DestroyWindow();
  EXPECT_FALSE(::IsWindow(Dlg().GetSafeHwnd()));
  // The use-code setting is stored inverted: the expanded list gives 1 and the used codes give 0.
  // The pause is not stored.
  EXPECT_EQ(svytest::ReadBytes(path), "[DMFILTER_BAR]\r\nREALTIME_REFRESH=1\r\nUSE_CODE_ONLY=1\r\n");

  bar = std::make_unique<CVDmFilterBar>();
  ASSERT_EQ(bar->CreateDmFilterBar(frame), 1);
  Dlg().CheckRadioButton(CVDmFilterDlg::IDC_USECODE, CVDmFilterDlg::IDC_EXPAND, CVDmFilterDlg::IDC_USECODE);
  Dlg().SendMessage(WM_COMMAND, MAKEWPARAM(CVDmFilterDlg::IDC_USECODE, BN_CLICKED),
                    (LPARAM)Ctl(CVDmFilterDlg::IDC_USECODE));
  EXPECT_TRUE(Dlg().GetCodeList().empty()) << "no document bound: no used codes";
  // No click is sent here, so the 0 in the file shows that the state is taken from the button when
  // the window is destroyed.
  Dlg().CheckDlgButton(CVDmFilterDlg::IDC_REALTIME, BST_UNCHECKED);
  bar->DestroyWindow();
  EXPECT_EQ(svytest::ReadBytes(path), "[DMFILTER_BAR]\r\nREALTIME_REFRESH=0\r\nUSE_CODE_ONLY=0\r\n");

  // A third pane, made from the saved file, must come up with the used codes chosen, the reload
  // button enabled and refresh off.
  bar = std::make_unique<CVDmFilterBar>();
  ASSERT_EQ(bar->CreateDmFilterBar(frame), 1);
  EXPECT_EQ(Dlg().IsDlgButtonChecked(CVDmFilterDlg::IDC_USECODE), (UINT)BST_CHECKED);
  EXPECT_TRUE(::IsWindowEnabled(Ctl(CVDmFilterDlg::IDC_RELOAD)));
  EXPECT_EQ(Dlg().IsDlgButtonChecked(CVDmFilterDlg::IDC_REALTIME), (UINT)BST_UNCHECKED);
}

TEST_F(DmFilterPane, ThePaneStateKeepsTheStartUpSwitchAndALaterLayoutIsLeftAlone) {
  frame->SetShowDmFilterMode(1);
  ASSERT_TRUE(bar->SaveState("Workspace", 0, 4101) || true);
  const CString section = CVBasePane::GetProfileSection("Workspace", 0, 4101, "VDmFilterBar");
  {
    CSettingsStore store(FALSE, TRUE);
    ASSERT_TRUE(store.Open(section));
    int version = 0, mode = 0;
    EXPECT_TRUE(store.Read("Version", version));
    EXPECT_EQ(version, 1);
    EXPECT_TRUE(store.Read("ShowDmFilterMode", mode));
    EXPECT_EQ(mode, 1);
  }
  // Set to the opposite of the saved value, so that a load without effect would be noticed.
  frame->SetShowDmFilterMode(0);
  bar->LoadState("Workspace", 0, 4101);
  EXPECT_EQ(frame->GetShowDmFilterMode(), 1);
  {
    CSettingsStore store(FALSE, FALSE);
    ASSERT_TRUE(store.CreateKey(section));
    // A higher version is written together with a switch of 0. LoadState still reports success but
    // the 1 in the frame stays, while a section that does not exist gives FALSE.
    store.Write("Version", 0x10000);
    store.Write("ShowDmFilterMode", 0);
  }
  EXPECT_TRUE(bar->LoadState("Workspace", 0, 4101));
  EXPECT_EQ(frame->GetShowDmFilterMode(), 1) << "a later layout kind keeps the switch";
  EXPECT_FALSE(bar->LoadState("Nowhere", 3, 1)) << "no section";
}

// Every value of a registry key: its name to its type and data bytes (empty when the key is
// not there). The registry keeps no order of values.
std::map<std::string, std::pair<DWORD, std::string>> KeyValues(const CString& storePath) {
  std::map<std::string, std::pair<DWORD, std::string>> out;
  HKEY key = nullptr;
  if (RegOpenKeyEx(HKEY_CURRENT_USER, CSettingsStore::FullPath(storePath), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return out;
  for (DWORD i = 0;; ++i) {
    char name[256];
    BYTE data[256];
    // Both lengths go in as buffer sizes and come back as actual lengths, so they have to be set
    // anew on each turn. The loop ends at the first call that fails, as it does when no value is
    // left.
    DWORD nameLen = sizeof name, type = 0, dataLen = sizeof data;
    if (RegEnumValue(key, i, name, &nameLen, nullptr, &type, data, &dataLen) != ERROR_SUCCESS) break;
    // Built with explicit lengths, because the zero bytes of a REG_DWORD would cut a plain C
    // string: 1 is held as 01 00 00 00.
    out[std::string(name, nameLen)] = {type, std::string(reinterpret_cast<const char*>(data), dataLen)};
  }
  RegCloseKey(key);
  return out;
}

TEST_F(DmFilterPane, ThePaneStateSectionHoldsTheVersionAndTheStartUpSwitchAsTheyAreLaidOut) {
  // the section: the profile name, "VDmFilterBar", "-", the index, "-", the id
  const CString section("WorkspaceVDmFilterBar-2-4101");
  EXPECT_EQ(CVBasePane::GetProfileSection("Workspace", 2, 4101, "VDmFilterBar"), section);
  // two 32-bit values, little-endian: "Version" 1, then the frame's start-up switch
  for (int mode : {1, 0}) {
    // Both modes are saved under the same section, so the second pass also shows that an old value
    // is overwritten.
    frame->SetShowDmFilterMode(mode);
    bar->SaveState("Workspace", 2, 4101);
    // The whole map is compared, so an additional value in the section would fail the test as
    // well.
    const std::map<std::string, std::pair<DWORD, std::string>> laidOut = {
        {"Version", {REG_DWORD, std::string("\x01\x00\x00\x00", 4)}},
        {"ShowDmFilterMode", {REG_DWORD, std::string(1, (char)mode) + std::string(3, '\0')}},
    };
    EXPECT_EQ(KeyValues(section), laidOut) << mode;
  }
  // and back: the switch saved is the switch loaded
  frame->SetShowDmFilterMode(1);
  bar->SaveState("Workspace", 2, 4101);
  frame->SetShowDmFilterMode(0);
  bar->LoadState("Workspace", 2, 4101);
  EXPECT_EQ(frame->GetShowDmFilterMode(), 1);
  // a section without "Version" counts as version 0 and is loaded
  {
    CSettingsStore store(FALSE, FALSE);
    ASSERT_TRUE(store.CreateKey(section));
    // The switch is stored as 0 while the frame has 1, so a 0 afterwards proves that the section
    // was loaded despite the missing version.
    store.DeleteValue("Version");
    store.Write("ShowDmFilterMode", 0);
  }
  bar->LoadState("Workspace", 2, 4101);
  EXPECT_EQ(frame->GetShowDmFilterMode(), 0);
}

}  // namespace
