// The survey CAD document: the standard scale and matrix of a new document, the paper asked
// through the paper dialog and the placement entry, the profile keys it keeps, the load
// finish's active area, closing and the file commands under an active road bar.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "documents/SvyPaperProfile.h"
#include "frame/CVSvyDrawSwBar.h"
#include "frame/PropDspViewDlg.h"
#include "frame/CVDmFilterBar.h"
#include "tests/frame/ModuleResourceScope.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/SvyPaperSet.h"
#include "mfc/CWinApp.h"
#include "suite/PaperDef.h"
#include "documents/TamrelApi.h"
#include "tests/documents/SubDataTestUtil.h"
#include "win32/Mbcs.h"
#include "win32/AtomicFile.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "win32/ScriptedResponder.h"

namespace {

using subdatatest::SubDataTest;

// counts the simple creations made when its message is handled
class Probe : public CWnd {
 public:
  // Counts before passing the message on, so the value is the number of creations logged at the
  // moment the posted message was dispatched.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_USER + 5) callsWhenHandled = (int)svy::SvyCreateSimplyCalls().size();
    return CWnd::WindowProc(message, wParam, lParam);
  }
  // Stays -1 until the message arrives, so a test that expects 0 proves both that the message was
  // handled and that no creation came before it.
  int callsWhenHandled = -1;
};

// Fixture for the CAD document tests. The log of simple creations outlives a single test, so it is
// emptied here before the base fixture takes the documents down; without that a later test that
// expects exactly one creation would count old ones.
class CadDoc : public SubDataTest {
 protected:
  void TearDown() override {
    svy::SvyCreateSimplyCalls().clear();
    SubDataTest::TearDown();
  }
  // Returns the raw text of the profile file, so tests can compare line ends and key order, not
  // just the values the read functions give back.
  std::string ProfileBytes() {
    std::string s;
    svy::ReadWholeFile(svy::ToOsPath(AfxGetApp()->GetProfilePath()), s);
    return s;
  }
  // the first page's size of a document
  static void PageSize(CVDocument* d, double& w, double& h) {
    // The page object is created anew on each call, so the size is the one the document holds now.
    // The helper is void with reference results because ASSERT macros need a void function; a
    // failure leaves only the helper, which is why callers preset w and h.
    std::unique_ptr<DEMPAGE> page(d->GetDem()->CreatePageObjFromOrder(0));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->GetPageArea(w, h));
  }
};

// A length in metres becomes length * 1000 / scale millimetres, and both sides must come out
// smaller than the paper. 2000 m gives 800 mm at 1:2500 and fits 841, while 2200 m gives 880 mm
// and moves on to 1:5000. An empty extent gets the first scale, 1:100.
TEST_F(CadDoc, TheStandardScaleIsTheFirstThatFitsStrictly) {
  struct Case {
    // In the first case 1:200 would already fit with 500 mm, but 1:250 is expected, so only the
    // scales of a fixed list are tried.
    double w, h;    // extent in metres
    double pw, ph;  // paper in millimetres
    int scale;
  } cases[] = {
      {100, 50, 841, 594, 250},      // 1000 mm at 100 is too wide; 400 mm at 250 fits
      {84.1, 10, 841, 594, 250},     // exactly the paper's width at 100 does not fit
      {84, 10, 841, 594, 100},       //
      {10, 59.4, 841, 594, 250},     // the height too
      {2000, 1000, 841, 594, 2500},  //
      {2200, 1000, 841, 594, 5000},  //
      {9000, 100, 841, 594, 25000},  // too large for 1:10000
      {0, 0, 841, 594, 100},         //
  };
  // The rectangle starts at (10, 20) rather than at the origin, so a result that used the corner
  // coordinates instead of the width and height would fail.
  for (const Case& c : cases)
    EXPECT_EQ(CVSvyCadDocument::GetStandardScale(RECTX(10, 20, 10 + c.w, 20 + c.h), c.pw, c.ph), c.scale)
        << c.w << " x " << c.h;
}

// One metre is 1000 / scale paper millimetres. At 1:500 that is 2, so north 100, east 50 lands at
// (100, 200). Centred at 1:250 the factor is 4: north 1990, east 1010 is 10 south and 10 east of
// the centre, which gives 420 + 40 = 460 and 297 - 40 = 257.
TEST_F(CadDoc, TheCreationMatrixZoomsToTheScaleAndCentresTheExtentOnThePaper) {
  struct Case {
    int scale;
    PT center;
    int centred;
    PT real, paper;
  } cases[] = {
      // survey X (north) goes up the paper, Y (east) across; the centre is in paper axes
      {500, PT(0, 0), 0, PT(100, 50), PT(100, 200)},
      {1000, PT(0, 0), 0, PT(100, 50), PT(50, 100)},
      {500, PT(1000, 2000), 1, PT(2000, 1000), PT(420, 297)},
      {250, PT(1000, 2000), 1, PT(1990, 1010), PT(460, 257)},
  };
  for (const Case& c : cases) {
    // The paper is 840 x 594 here, so its middle is the round point (420, 297) that the centre
    // itself must map to.
    MTRX m = CVSvyCadDocument::SetCreateDataMtrx(c.scale, c.center, 840, 594, c.centred);
    PT p = m.XY(c.real);
    EXPECT_NEAR(p.x, c.paper.x, 1e-9) << c.scale;
    EXPECT_NEAR(p.y, c.paper.y, 1e-9) << c.scale;
  }
}

TEST_F(CadDoc, TheCurrentAreaIsTheActiveOneOnlyOnItsPage) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  // 77 is a marker: it must be overwritten on page 0 and left untouched on page 1, where the call
  // returns 0.
  WORD area = 77;
  ASSERT_EQ(cad->GetCurrentAreaNo(0, area), 1);
  EXPECT_EQ(area, Sub(cad)->GetActiveAreaNo());
  area = 77;
  EXPECT_EQ(cad->GetCurrentAreaNo(1, area), 0);
  EXPECT_EQ(area, 77);
}

TEST_F(CadDoc, ANewDocumentUnderAnActiveRoadBarHasNoAreaAndTheGuardMakesNothing) {
  // The bar is a local that the frame only points to, so it has to be taken off the frame again
  // before the test ends.
  CVSvyRoadBar bar;
  frame->SetRoadBar(&bar);
  bar.SetActive(TRUE);
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  // The returned list belongs to the caller. Its entries are chained through pNext and counted by
  // walking the chain; one entry means that creation added no area of its own.
  std::unique_ptr<Svypz_NoName> list(Sub(cad)->MakeArealist(0xFFFF));
  int n = 0;
  for (Svypz_NoName* p = list.get(); p; p = p->pNext) ++n;
  EXPECT_EQ(n, 1) << "only the page's default division";
  bar.SetActive(FALSE);
  frame->SetRoadBar(nullptr);

  // a document being made from other data: nothing is created, and that is success
  CVSvyCadDocument other;
  // The guard is set on a document that was never initialised, so the null DEM below shows that
  // CreateNewData returned before it built anything.
  other.SetCreateGuard(5);
  EXPECT_EQ(other.CreateNewData(), 1);
  EXPECT_EQ(other.GetDem(), nullptr);
}

TEST_F(CadDoc, ThePaperDialogSetsThePageAndIsWrittenBack) {
  ASSERT_NE(NewPart(), nullptr);
  ASSERT_NE(NewCad(), nullptr);  // a CAD document is active, not the part document
  // Switched on only now, so the two documents above are made without a dialog and need no
  // scripted answer.
  app->SetNewDocQuery(1);
  {
    // the user cancels: no document
    svy::ScriptedResponder user;
    // This script lives in its own block, so its scope has ended before the second script is
    // installed.
    user.Dialog(PAPERDEF_IDD_SELECT).Click(IDCANCEL);
    svy::ResponderScope scope(&user);
    EXPECT_EQ(NewCad(), nullptr);
  }
  svy::ScriptedResponder user;
  // These entries must lead to a page of 420 x 297 mm at 1:1000, not centred; everything below is
  // checked against that.
  user.Dialog(PAPERDEF_IDD_SELECT).Select(1001, 3).SetText(1002, "1000").Check(1003, false).Click(IDOK);
  svy::ResponderScope scope(&user);
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  // Nothing left over means the dialog really came up and used every scripted step.
  EXPECT_EQ(user.Remaining(), 0u);
  double w = 0, h = 0;
  PageSize(cad, w, h);
  EXPECT_EQ(w, 420.0);
  EXPECT_EQ(h, 297.0);
  // the area's matrix is 1:1000 from the origin
  SVY_AREACREATEDATA rec;
  // At 1:1000 a metre is one paper millimetre, so the matrix only swaps the axes: (100, 50)
  // becomes (50, 100). For the same reason the page's far corner, 420 mm across and 297 mm up, is
  // 420 m east and 297 m north.
  ASSERT_EQ(Sub(cad)->GetAreaData(Sub(cad)->GetActiveAreaNo(), rec), 1);
  EXPECT_NEAR(rec.mtrx.XY(PT(100, 50)).x, 50, 1e-9);
  EXPECT_NEAR(rec.mtrx.XY(PT(100, 50)).y, 100, 1e-9);
  // the outline is the whole page in metres (X north, Y east)
  EXPECT_NEAR(rec.poly[2].x, 297, 1e-9);
  EXPECT_NEAR(rec.poly[2].y, 420, 1e-9);
  const std::string bytes = ProfileBytes();
  EXPECT_NE(bytes.find("[TamrelPaperSize]\r\n"), std::string::npos) << bytes;
  // Sizes are stored in tenths of a millimetre, so 420 mm is written as 4200. Each line is looked
  // for on its own, so this test does not depend on their order.
  for (const char* line :
       {"XSize=4200\r\n", "YSize=2970\r\n", "Virtical=0\r\n", "Scale=1000\r\n", "Center=0\r\n", "Openjkn=0\r\n"})
    EXPECT_NE(bytes.find(line), std::string::npos) << line << bytes;
}

// Cancelling the placement does not cancel the new document, it only leads back to the paper
// dialog. The script goes round twice, and only the cancel in the paper dialog makes the creation
// return null.
TEST_F(CadDoc, ARefusedPlacementAsksForThePaperAgainUntilTheUserCancels) {
  ASSERT_NE(NewPart(), nullptr);
  ASSERT_NE(NewCad(), nullptr);
  app->SetNewDocQuery(1);
  svy::ScriptedResponder user;
  // Box 1004 is what makes the placement dialog follow the paper dialog; it is checked again in
  // the second round.
  user.Dialog(PAPERDEF_IDD_SELECT).Check(1004, true).Click(IDOK);
  user.Dialog(SVYPAPERSET_IDD_PLACE).Click(IDCANCEL);
  user.Dialog(PAPERDEF_IDD_SELECT).Check(1004, true).Click(IDOK);
  user.Dialog(SVYPAPERSET_IDD_PLACE).Click(IDCANCEL);
  user.Dialog(PAPERDEF_IDD_SELECT).Click(IDCANCEL);
  svy::ResponderScope scope(&user);
  EXPECT_EQ(NewCad(), nullptr);
  // If the creation had given up after the first refused placement, the later steps would still be
  // waiting here.
  EXPECT_EQ(user.Remaining(), 0u);
  EXPECT_TRUE(user.Problems().empty());
}

TEST_F(CadDoc, AnAcceptedPlacementTakesItsPaperAndRunsTheSimpleCreationAfterTheQueue) {
  ASSERT_NE(NewPart(), nullptr);
  ASSERT_NE(NewCad(), nullptr);
  app->SetNewDocQuery(1);
  // a message posted while the placement dialog is open is handled before the simple creation
  Probe probe;
  // The probe needs a real window, since a posted message is queued for a window handle. It is a
  // popup that is not shown.
  ASSERT_TRUE(probe.CreateEx(0, nullptr, "probe", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
  svy::ScriptedResponder user;
  user.Dialog(PAPERDEF_IDD_SELECT).Check(1004, true).Click(IDOK);
  user.Dialog(SVYPAPERSET_IDD_PLACE)
      .SetText(1001, "500")
      .SetText(1002, "300")
      .Check(1003, true)
      .Do([&](svy::UserHand&, const svy::UiDialog&) {
        // Posting only queues the message. It reaches the probe when a message loop runs, which
        // has to happen before the simple creation starts.
        probe.PostMessage(WM_USER + 5, 0, 0);
        return true;
      })
      .Click(IDOK);
  svy::ResponderScope scope(&user);
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  // 0 and not -1: the message was handled, and the creation log was still empty at that time.
  EXPECT_EQ(probe.callsWhenHandled, 0);
  EXPECT_EQ(user.Remaining(), 0u);
  double w = 0, h = 0;
  PageSize(cad, w, h);
  // The page has the 500 x 300 typed into the placement dialog, not the size that the paper dialog
  // offered.
  EXPECT_EQ(w, 500.0);
  EXPECT_EQ(h, 300.0);
  ASSERT_EQ(svy::SvyCreateSimplyCalls().size(), 1u);
  // The creation ran once, for this very document and for the area that is active in it.
  EXPECT_EQ(svy::SvyCreateSimplyCalls()[0].pDoc, cad);
  EXPECT_EQ(svy::SvyCreateSimplyCalls()[0].wArea, Sub(cad)->GetActiveAreaNo());
  EXPECT_EQ(TamrelApi_GetCreateMakezuOnNewData(), 1);
  // A count of zero shows that each load of the dialog library was matched by a release.
  EXPECT_EQ(svy::NamedLibraryLoadCount(SVYPAPERSET_LIBNAME), 0);
}

TEST_F(CadDoc, PaperProfileKeysAreWrittenAsTenthsAndReadBack) {
  // 593.99999 is 5939.9999 tenths. The file must hold 5940, so the value is rounded; cutting off
  // the fraction would give 5939 and read back as 593.9.
  WritePaperSizeProfile(841.0, 593.99999, 1);
  WritePaperScaleProfile(250, 1, 0);
  WriteFixTypesProfile(1, 2, 3, 4, 5);
  const std::string want =
      "[TamrelPaperSize]\r\nXSize=8410\r\nYSize=5940\r\nVirtical=1\r\nScale=250\r\nCenter=1\r\nOpenjkn=0\r\n"
      "[FixTypes]\r\nSclFixTypes=1\r\nAngFixTypes=2\r\nPaperMove=3\r\nKeyAttrset=4\r\nCutCopy=5\r\n";
  // The whole file is compared, so the order of sections and keys and the CRLF line ends count
  // too.
  EXPECT_EQ(ProfileBytes(), want);
  double w = 0, h = 0;
  // open starts at 9 because the stored value is 0; a preset of 0 could not show that the key was
  // read.
  int v = 0, scale = 0, center = 0, open = 9, a = 0, b = 0, c = 0, d = 0, e = 0;
  ReadPaperSizeProfile(w, h, v);
  ReadPaperScaleProfile(scale, center, open);
  ReadFixTypesProfile(a, b, c, d, e);
  EXPECT_EQ(w, 841.0);
  EXPECT_EQ(h, 594.0);
  EXPECT_EQ(v, 1);
  EXPECT_EQ(scale, 250);
  EXPECT_EQ(center, 1);
  EXPECT_EQ(open, 0);
  // The five values are packed into one number, a digit each, so a swapped pair of keys shows up
  // as a different number.
  EXPECT_EQ(a * 10000 + b * 1000 + c * 100 + d * 10 + e, 12345);
}

// The size reader has defaults of its own and ignores what the caller passed in, while the scale
// and fix type readers fall back to the caller's value. That is why h starts at 0 and ends at 841,
// but scale keeps its 777.
TEST_F(CadDoc, PaperProfileValuesThatAreTooSmallOrNoNumbersReadAsTheirDefaults) {
  CWinApp* a = AfxGetApp();
  a->WriteProfileString("TamrelPaperSize", "XSize", "9");
  a->WriteProfileString("TamrelPaperSize", "YSize", "abc");
  // Digits followed by other text do not count as a number, so the leading 5 is not used.
  a->WriteProfileString("TamrelPaperSize", "Scale", "5x");
  a->WriteProfileString("FixTypes", "CutCopy", "");
  double w = 0, h = 0;
  int v = 0, scale = 777, center = 1, open = 0, s = 0, g = 0, m = 0, k = 0, cut = 6;
  ReadPaperSizeProfile(w, h, v);
  ReadPaperScaleProfile(scale, center, open);
  ReadFixTypesProfile(s, g, m, k, cut);
  EXPECT_EQ(w, 10.0) << "below 10 tenths reads as 100";
  EXPECT_EQ(h, 841.0) << "no number: the default";
  EXPECT_EQ(scale, 777) << "the caller's value";
  EXPECT_EQ(cut, 6);
}

// The kind selects the wording, document or part. With sys 3 or 4 the user is asked, and Yes gives
// 1 and No gives 0; with 997 there is only an OK button and the result is 0 whatever is pressed.
TEST_F(CadDoc, TheWriteFailureQuestionNamesTheDataAndAsksToGoOn) {
  struct Case {
    int kind;
    WORD sys;
    int press;
    const char* text;
    UINT buttons;
    int result;
  } cases[] = {
      {0, 4, IDYES,
       "ドキュメントデータの書き込みが正常にできませんでした。ディスク容量に問題はないか確認してください！\n "
       "このまま処理を継続しますか？",
       MB_YESNO, 1},
      {0, 3, IDNO,
       "ドキュメントデータの書き込みが正常にできませんでした。ディスク容量に問題はないか確認してください！\n "
       "このまま処理を継続しますか？",
       MB_YESNO, 0},
      {1, 3, IDYES,
       "パートデータの書き込みが正常にできませんでした。ディスク容量に問題はないか確認してください！\n "
       "このまま終了処理を継続しますか？",
       MB_YESNO, 1},
      {0, 997, IDOK,
       "ドキュメントデータの書き込みが正常にできませんでした。\nディスク容量に問題はないか確認してください！", MB_OK,
       0},
  };
  for (const Case& c : cases) {
    // The log is emptied for each case so that the count of one below refers to this case's box
    // alone.
    svy::ClearShownLog();
    svy::ScriptedResponder user;
    user.Button(c.press);
    svy::ResponderScope scope(&user);
    EXPECT_EQ(SvyAskWriteFailure(c.kind, c.sys), c.result) << c.text;
    auto shown = svy::ShownLog();
    ASSERT_EQ(shown.size(), 1u);
    // The expected text is UTF-8 in the source, but the box shows CP932, so it is converted before
    // the comparison.
    EXPECT_EQ(shown[0].text, svy::Utf8ToCp932(c.text));
    // The low four bits of a message box type hold the button set; icon and default button sit in
    // higher bits and are masked out separately.
    EXPECT_EQ(shown[0].type & 0xF, c.buttons);
    if (c.buttons == MB_YESNO) {
      EXPECT_EQ(shown[0].type & MB_ICONMASK, (UINT)MB_ICONQUESTION);
      // The second button, No, is the default, so pressing Enter without reading does not continue
      // after a failed write.
      EXPECT_EQ(shown[0].type & MB_DEFMASK, (UINT)MB_DEFBUTTON2);
    }
  }
}

TEST_F(CadDoc, ClosingUnbindsTheFilterPaneAndEmptiesTheDisplayFilterWhenOnlyTheHiddenPartWindowStays) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  // Declared before the bars, so the resources are there when the bars are created and are
  // released only after both bars are destroyed.
  svytest::ModuleResourceScope resources;
  CVDmFilterBar dm;
  ASSERT_EQ(dm.CreateDmFilterBar(frame), 1);
  CVSvyDrawSwBar sw;
  ASSERT_TRUE(sw.CreateBar(frame));
  sw.UpdateData();
  // The tree must be enabled before closing; otherwise finding it disabled afterwards would prove
  // nothing.
  ASSERT_TRUE(sw.GetViewDlg()->GetDlgItem(PropDspViewDlg::IDC_TREE)->IsWindowEnabled());
  frame->SetDrawSwBar(&sw);
  SvySetCurDmFilterBar(&dm);
  dm.SetDocument(cad);
  // the part document's window is hidden, as the host keeps it
  for (CMDIChildWnd* c : frame->GetMDIChildren())
    if (c->GetActiveDocument() == part) c->ShowWindow(SW_HIDE);
  CVSvyRoadBar bar;
  frame->SetRoadBar(&bar);
  // The road bar becomes active only after the CAD document exists, so the document was made in
  // the normal way and only its closing is seen by the bar.
  bar.SetActive(TRUE);
  // Closing deletes the document, as MFC documents do, so cad must not be used below this line.
  cad->OnCloseDocument();
  EXPECT_EQ(dm.GetDocument(), nullptr);
  EXPECT_FALSE(sw.GetViewDlg()->GetDlgItem(PropDspViewDlg::IDC_TREE)->IsWindowEnabled()) << "the pane was emptied";
  ASSERT_EQ(bar.GetClosedDocs().size(), 1u);
  // The frame and the current filter bar setting still point to local objects, so all three are
  // reset before these go out of scope.
  SvySetCurDmFilterBar(nullptr);
  frame->SetDrawSwBar(nullptr);
  frame->SetRoadBar(nullptr);
}

TEST_F(CadDoc, FileCommandsDoNothingWhileTheRoadBarIsActive) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  const std::string path = DocPath(4, "road.ntf");
  // Saving once gives the document a path, so the save command further down has a file to write
  // to. The modified flag set afterwards is the witness for whether a save took place.
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  cad->SetModifiedFlag(TRUE);
  CVSvyRoadBar bar;
  frame->SetRoadBar(&bar);
  bar.SetActive(TRUE);
  cad->OnCmdMsg(ID_FILE_SAVE, 0, nullptr, nullptr);
  EXPECT_TRUE(cad->IsModified()) << "not saved";
  cad->OnCmdMsg(ID_FILE_CLOSE, 0, nullptr, nullptr);
  EXPECT_EQ(app->GetAllDocuments().size(), 1u) << "not closed";
  bar.SetActive(FALSE);
  // The same command that did nothing above now saves, which shows that the active bar alone held
  // it back.
  cad->OnCmdMsg(ID_FILE_SAVE, 0, nullptr, nullptr);
  EXPECT_FALSE(cad->IsModified());
  frame->SetRoadBar(nullptr);
}

}  // namespace

namespace {

class CadPaperScale : public CadDoc {
 protected:
  // the CAD document with its view active, on the division of its first area
  CVSvyCadDocument* ActiveCad() {
    CVSvyCadDocument* cad = NewCad();
    if (!cad) return nullptr;
    std::unique_ptr<DEMDIVISION> div(Sub(cad)->CreateAreaDivision(Sub(cad)->GetActiveAreaNo()));
    std::unique_ptr<DEMPAGE> page(cad->GetDem()->CreatePageObjFromOrder(0));
    // SetPaperScale works on the page's current division, so the area's division is made current
    // first. It has to be flushed because SetPaperScale is given no page object and reads the
    // document's own data.
    page->SetCurrentDivisionNo(div->GetNo());
    page->Flush();
    divNo = div->GetNo();
    return cad;
  }
  // Number of the division that ActiveCad made current; DEM_NONE until then.
  ULONG divNo = DEM_NONE;
};

TEST_F(CadPaperScale, ThePaperDivisionRefusesAndAnAcceptedScaleMovesTheDivisionAndResizesThePage) {
  CVSvyCadDocument* cad = ActiveCad();
  ASSERT_NE(cad, nullptr);
  DEM* dem = cad->GetDem();
  {
    DEMDIVISION div(dem, divNo);
    // The paper flag is set only for this block and taken off again at its end; left on, the later
    // calls would be refused as well.
    div.SetIsPaper(1);
    ASSERT_TRUE(div.Flush());
    svy::ClearShownLog();
    svy::ScriptedResponder user;
    user.Button(IDOK);
    svy::ResponderScope scope(&user);
    cad->SetPaperScale();
    auto shown = svy::ShownLog();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, svy::Utf8ToCp932("用紙系の座標系の変更はできません。\nカレント座標系を確認ください。"));
    EXPECT_EQ(shown[0].type & MB_ICONMASK, (UINT)MB_ICONSTOP);
    div.SetIsPaper(0);
    ASSERT_TRUE(div.Flush());
  }
  // The last three values are distinct markers. They must come through the scale change as they
  // are.
  WriteFixTypesProfile(0, 0, 7, 8, 9);
  {
    // the user cancels: nothing changes
    svy::ScriptedResponder user;
    user.Dialog(SVYPAPERSET_IDD_SCALE).Click(IDCANCEL);
    svy::ResponderScope scope(&user);
    cad->SetPaperScale();
    double w = 0, h = 0;
    PageSize(cad, w, h);
    EXPECT_EQ(w, 1000.0);
  }
  svy::ScriptedResponder user;
  // The new paper is 594 x 420 at 1:250, and entries 1006 and 1007 supply the two fix types 2 and
  // 3.
  user.Dialog(SVYPAPERSET_IDD_SCALE)
      .SetText(1001, "594")
      .SetText(1002, "420")
      .SetText(1004, "250")
      .SetText(1006, "2")
      .SetText(1007, "3")
      .Click(IDOK);
  svy::ResponderScope scope(&user);
  cad->SetPaperScale();
  EXPECT_EQ(user.Remaining(), 0u);
  double w = 0, h = 0;
  PageSize(cad, w, h);
  EXPECT_EQ(w, 594.0);
  EXPECT_EQ(h, 420.0);
  // The root's rectangle has to follow the page size; both are changed by one accepted dialog.
  EXPECT_EQ(DEMROOT(dem).Rect(), RECTX(0, 0, 594, 420));
  // the division's transformation is now 1:250 (4 paper millimetres a metre)
  DEMDIVISION div(dem, divNo);
  // The division object is made after the change, so it reads the new matrix. With 4 mm a metre
  // and swapped axes, (10, 20) becomes (20 * 4, 10 * 4) = (80, 40).
  PT p = div.GetUPMtrx(1).XY(PT(10, 20));
  EXPECT_NEAR(p.x, 80, 1e-9);
  EXPECT_NEAR(p.y, 40, 1e-9);
  EXPECT_TRUE(cad->IsModified());
  // The change is recorded as an undo step under its own name, and it is the step the document now
  // stands on.
  EXPECT_EQ(dem->GetStepName(dem->GetStepPos()), CString(SJIS("用紙縮尺の変更")));
  int s = 0, a = 0, m = 0, k = 0, c = 0;
  ReadFixTypesProfile(s, a, m, k, c);
  EXPECT_EQ(s * 10000 + a * 1000 + m * 100 + k * 10 + c, 23789) << "the two fix types from the dialog, the rest kept";
  EXPECT_EQ(svy::NamedLibraryLoadCount(SVYPAPERSET_LIBNAME), 0);
}

TEST_F(CadPaperScale, TheBackgroundDrawingDialogKeepsItsOptionsOnlyOnOk) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  // The starting digits are 1-0-1-0-1, so each of the two boxes has a value that the dialog can
  // visibly flip.
  WriteFixTypesProfile(1, 0, 1, 0, 1);
  {
    svy::ScriptedResponder user;
    user.Dialog(SVYPAPERSET_IDD_BACK).Check(1012, true).Click(IDCANCEL);
    svy::ResponderScope scope(&user);
    cad->SetBackZu();
  }
  int s = 0, a = 0, m = 0, k = 0, c = 0;
  ReadFixTypesProfile(s, a, m, k, c);
  EXPECT_EQ(a, 0);
  svy::ScriptedResponder user;
  user.Dialog(SVYPAPERSET_IDD_BACK).Check(1012, true).Check(1011, false).Click(IDOK);
  svy::ResponderScope scope(&user);
  cad->SetBackZuMain();
  ReadFixTypesProfile(s, a, m, k, c);
  // 1101 is 0-1-1-0-1 without its leading zero: box 1011 cleared the first value, box 1012 set the
  // second, and the other three were kept.
  EXPECT_EQ(s * 10000 + a * 1000 + m * 100 + k * 10 + c, 1101);
}

}  // namespace

namespace {

TEST_F(CadDoc, OpeningUnderAnActiveViewKeepsTheAreaSavedAsCurrent) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  const WORD saved = Sub(cad)->GetActiveAreaNo();
  // The saved area must differ from area 1, or the test could not tell a kept area from a fallback
  // to the page's own division.
  ASSERT_GT(saved, 1) << "the new document's own area, not the page's division";
  const std::string path = DocPath(4, "current.ntf");
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  cad->OnCloseDocument();
  // This has to come between closing and opening: an active view of another document is the
  // condition under test.
  ASSERT_NE(NewPart(), nullptr);  // its view is the active one while the CAD document opens
  CVDocument* again = app->DirectOpenDoc(path.c_str());
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Sub(again)->GetActiveAreaNo(), saved);
}

// Each case saves a document with prepared areas, closes it and opens it again with no other
// document active. Sheet kind 1 is a survey area, 2 an enlarged and 3 a whole drawing. In the
// third case area 3 wins over area 2, so the kind counts before the number.
TEST_F(CadDoc, OpeningMakesTheFirstSurveyThenEnlargedThenWholeDrawingAreaActive) {
  struct Case {
    const char* what;
    bool firstIsPaper;  // the page's own division (area 1) a paper division
    int kind2;          // the sheet kind of area 2
    int kind3;          // a third area's sheet kind (0: none)
    WORD active;
  } cases[] = {
      {"the page's own division is the first survey area", false, 1, 0, 1},
      {"paper divisions are no survey areas", true, 1, 0, 2},
      {"an enlarged drawing before a whole drawing", true, 3, 2, 3},
      {"a whole drawing when there is nothing else", true, 3, 0, 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    CVSvyCadDocument* cad = NewCad();
    ASSERT_NE(cad, nullptr);
    CVTamrelSubData* sub = Sub(cad);
    if (c.kind3) {
      SVY_AREACREATEDATA r = PolyArea(0, 0, 10, 10, SVY_AREATYPE_POLY, c.kind3);
      // Areas are numbered in the order they are made, and the table relies on the third one
      // getting number 3.
      ASSERT_EQ(sub->CreateDivArea(r, nullptr), 3);
    }
    {
      std::unique_ptr<DEMDIVISION> d2(sub->CreateAreaDivision(2));
      // The new document's own area is area 2; rewriting its system parameter gives it the sheet
      // kind of the case.
      d2->SetSysParam(CVTamrelSubData::MakeAreaSystemParam(2, SVY_AREATYPE_BASE, c.kind2));
      ASSERT_TRUE(d2->Flush());
      std::unique_ptr<DEMDIVISION> d1(sub->CreateAreaDivision(1));
      d1->SetIsPaper(c.firstIsPaper ? 1 : 0);
      ASSERT_TRUE(d1->Flush());
    }
    // Each case has a file of its own, so a case cannot open what an earlier one saved.
    const std::string path = DocPath(4, ("active" + std::to_string(++n) + ".ntf").c_str());
    ASSERT_TRUE(cad->DoSave(path.c_str()));
    cad->OnCloseDocument();
    CVDocument* again = app->DirectOpenDoc(path.c_str());
    ASSERT_NE(again, nullptr) << c.what;
    EXPECT_EQ(Sub(again)->GetActiveAreaNo(), c.active) << c.what;
    // Closed here so that the next case starts without an active view, which would change how the
    // area is chosen.
    again->OnCloseDocument();
  }
}

}  // namespace
