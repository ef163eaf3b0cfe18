// The survey part document: its page and current division when new, the binder
// conversions, the zone converter's request, the two settings files it shares with every
// part document, loading with the launcher page and the 3D view's file, and closing while
// a companion program runs.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "datamodel/SvyAreaMapTbl.h"
#include "documents/SvyCompanionProbe.h"
#include "documents/SvyPaperProfile.h"
#include "documents/TamrelBinderProfile.h"
#include "frame/CVSvy3DViewBar.h"
#include "framelib/CDrawMap.h"
#include "framelib/CV3DViewFrame.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/SvyPaperSet.h"
#include "launcher/CVSvyWinsBar.h"
#include "launcher/CVSvyWinsDlg.h"
#include "partdrawing/PARTPRINTJKN.h"
#include "suite/CBaseSystemEnv.h"
#include "suite/SvyConverters.h"
#include "tests/documents/SubDataTestUtil.h"
#include "win32/AtomicFile.h"
#include "win32/FileApi.h"
#include "win32/HtmlHelp.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "tests/frame/ModuleResourceScope.h"
#include "win32/OsPath.h"
#include "win32/Registry.h"
#include "win32/ScriptedResponder.h"

namespace {

using subdatatest::SubDataTest;

// answers "running" for a number of questions of one kind, then "ended"
class CountingProbe : public SvyCompanionProbe {
 public:
  // The index passed to Take ties each question to its slot in running and to its digit in asked:
  // 0 form editor, 1 document CAD, 2 3D viewer, 3 companion CAD.
  int IsFormEditorRunning() override { return Take(0); }
  int IsDocCadRunning() override { return Take(1); }
  int Is3DViewerRunning() override { return Take(2); }
  int IsCompanionCadRunning() override { return Take(3); }
  // How many more times each kind still answers "running"; with 0 the first question already
  // answers "ended".
  int running[4] = {0, 0, 0, 0};
  // One digit per question in the order asked, so a test can compare both the order of the kinds
  // and the number of repeats.
  std::string asked;

 private:
  // The digit is logged before the count is looked at, so the final "ended" answer is recorded
  // too: running[k] = 2 gives the answers 1, 1, 0 and three digits.
  int Take(int k) {
    asked += char('0' + k);
    if (running[k] <= 0) return 0;
    --running[k];
    return 1;
  }
};

// Fixture for the tests below. The print conditions, the paper rectangle switch, the converters
// and the companion probe are shared by the whole process, so SetUp puts them in a known state
// before a document exists, and TearDown resets them apart from the paper switch.
class PartDoc : public SubDataTest {
 protected:
  void SetUp() override {
    svy::ResetSvyConverters();
    PzPartPrintJkn = PARTPRINTJKN{};
    CVSvyPartDocument::VewPaperRect(0);
    // The probe has to be in place before a document is closed, because closing asks it about the
    // companion programs.
    SvySetCompanionProbe(&probe);
    SubDataTest::SetUp();
  }
  void TearDown() override {
    // The base tear-down runs while the probe is still installed. The pointer is cleared
    // afterwards because the probe is a member of this fixture and ends with it.
    SubDataTest::TearDown();
    SvySetCompanionProbe(nullptr);
    svy::ResetSvyConverters();
    PzPartPrintJkn = PARTPRINTJKN{};
  }
  static std::string Bytes(const CString& modPath) {
    std::string s;
    // The result of the read is ignored, so a test that must know whether the file is there asks
    // Exists instead.
    svy::ReadWholeFile(svy::ToOsPath(modPath), s);
    return s;
  }
  static bool Exists(const CString& modPath) { return _access(modPath, 0) == 0; }
  // the DWORD value of the zone converter's request; false when there is none
  static bool PreOpenValue(DWORD& value) {
    // The value counts only when the key opens, the value is there and its type is REG_DWORD. The
    // caller may use the output only after a true answer.
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, CBaseSystemEnv::CatRegRootSubkey("Trelk\\PELORIN2"), 0, KEY_READ, &key) !=
        ERROR_SUCCESS)
      return false;
    DWORD type = 0, size = sizeof value;
    const bool ok =
        RegQueryValueEx(key, "reg_AppPreOpenDocNo", nullptr, &type, (BYTE*)&value, &size) == ERROR_SUCCESS &&
        type == REG_DWORD;
    RegCloseKey(key);
    return ok;
  }
  // the commands posted to the main window, taken off the queue
  std::vector<WPARAM> PostedCommands() {
    // PM_REMOVE takes the messages off the queue, so a second call sees only what was posted
    // since. Tests also call it with the result dropped, to empty the queue before the step they
    // measure.
    std::vector<WPARAM> out;
    MSG m;
    while (::PeekMessage(&m, frame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) out.push_back(m.wParam);
    return out;
  }
  CountingProbe probe;
};

TEST_F(PartDoc, ANewDocumentHasItsPageTheCurrentAreaAndRunsTheConvertersInOrder) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(app->GetCurPartDocument(), part);
  // CreatePageObjFromOrder hands over a page object that the caller owns, hence the unique_ptr
  // here and in the other tests.
  std::unique_ptr<DEMPAGE> page(part->GetDem()->CreatePageObjFromOrder(0));
  ASSERT_TRUE(page && !page->IsError());
  EXPECT_STREQ(page->GetName(), "P 0");
  EXPECT_EQ(page->GetId(), 0u);
  double w = 0, h = 0;
  ASSERT_TRUE(page->GetPageArea(w, h));
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  DEMROOT root(part->GetDem());
  EXPECT_EQ(root.Rect().x2, 800);
  EXPECT_EQ(root.Rect().y2, 600);
  // the area division is current on the page and in the root
  const ULONG div = page->GetDivisionNoFromID(SVYAREA_DIVID_BASE);
  ASSERT_NE(div, DEM_NONE);
  EXPECT_EQ(page->GetCurrentDivisionNo(), div);
  EXPECT_EQ(root.DivisionNo(), div);
  // survey x (north) goes up the paper in the area matrix: the identity with the axes exchanged
  MTRX area;
  ASSERT_TRUE(Sub(part)->GetUPMtrx(0, area));
  // Exchanging the axes turns the survey point (10, 20) into (20, 10) on the paper; a plain
  // identity would leave it at (10, 20).
  PT p = area.XY(PT(10, 20));
  EXPECT_DOUBLE_EQ(p.x, 20);
  EXPECT_DOUBLE_EQ(p.y, 10);
  EXPECT_EQ(CVSvyPartDocument::View3DSaveFlag(), 1);
  // The whole list is compared, so an extra, missing or reordered converter call fails the test as
  // well.
  EXPECT_EQ(svy::SvyConverters().calls,
            (std::vector<std::string>{"SvyZaDbEx_InitZokuGuide", "CnvBinder", "CnvSrsTateBinder", "CnvZoneBinder"}));
}

TEST_F(PartDoc, AMissingOrFailingConverterFailsTheNewDocument) {
  struct Case {
    const char* lib;
    int* answer;
  } cases[] = {
      {SVYCNVBINDER_LIBNAME, &svy::SvyConverters().cnvBinderAnswer},
      {SVYCNVSRSTATE_LIBNAME, &svy::SvyConverters().srsTateAnswer},
      {SVYCNVZONE_LIBNAME, &svy::SvyConverters().zoneAnswer},
  };
  // Each converter is tried alone: its library is missing only inside the inner block, and its
  // answer is set back to 1 before the next round.
  for (const Case& c : cases) {
    {
      svy::NamedLibraryMissing gone(c.lib);
      EXPECT_EQ(NewPart(), nullptr) << c.lib << " missing";
    }
    *c.answer = 0;
    EXPECT_EQ(NewPart(), nullptr) << c.lib << " answering 0";
    *c.answer = 1;
  }
  // With all libraries and answers restored a document opens again, which shows that the failures
  // came from the converters and left nothing blocking behind.
  EXPECT_NE(NewPart(), nullptr);
}

TEST_F(PartDoc, OnlyTheZoneConvertersTwoWithAValueAsksTheHostToOpenADocument) {
  enum V { Empty, Zero, Seven };
  // Nine combinations run in one test, so the registry value, the message queue and the
  // converter's variant are all reset at the start of each round.
  for (int answer : {0, 1, 2})
    for (V v : {Empty, Zero, Seven}) {
      SCOPED_TRACE(testing::Message() << "answer " << answer << " value " << v);
      HKEY key = nullptr;
      if (RegOpenKeyEx(HKEY_CURRENT_USER, CBaseSystemEnv::CatRegRootSubkey("Trelk\\PELORIN2"), 0, KEY_ALL_ACCESS,
                       &key) == ERROR_SUCCESS) {
        // A value left by an earlier round would otherwise be read as this round's request.
        RegDeleteValue(key, "reg_AppPreOpenDocNo");
        RegCloseKey(key);
      }
      PostedCommands();
      svy::SvyConverters().zoneAnswer = answer;
      // Back to VT_EMPTY, which is what the Empty case hands over; the other two cases then set a
      // VT_I4.
      VariantInit(&svy::SvyConverters().zoneValue);
      if (v != Empty) {
        svy::SvyConverters().zoneValue.vt = VT_I4;
        svy::SvyConverters().zoneValue.lVal = v == Seven ? 7 : 0;
      }
      CVSvyPartDocument* part = NewPart();
      // Answer 0 fails the document, while 1 and 2 both let it open, whatever the value is.
      EXPECT_EQ(part != nullptr, answer != 0);
      DWORD value = 0;
      // Of the nine combinations only answer 2 with value 7 makes a request; answer 2 with value 0
      // makes none, the same as an empty value.
      const bool asked = answer == 2 && v == Seven;
      EXPECT_EQ(PreOpenValue(value), asked);
      if (asked) {
        EXPECT_EQ(value, 7u);
      }
      std::vector<WPARAM> cmds = PostedCommands();
      // The request has two halves that must agree: the document number in the registry and
      // exactly one posted command.
      EXPECT_EQ(std::count(cmds.begin(), cmds.end(), (WPARAM)ID_SVY_PREOPEN_DOC), asked ? 1 : 0);
      if (part) part->OnCloseDocument();
    }
}

// SvyPartPrintJkn.ini as the destruction writes it, from the record's layout
std::string PrintIni(const char* strSize, int idMode) {
  // The size is passed as text because the file holds the shortest form: 2.0 is written as "2" and
  // 2.75 as "2.75". The comparison is byte for byte, so key order and CRLF line ends count.
  std::string s = "[PartPrintJknSec]\r\n";
  s += "flgChangeColor=0\r\nflgDirectSize=1\r\nColor_pln=0\r\nColor_zstr=0\r\nColor_kstr=0\r\nColor_mark=0\r\n";
  s += std::string("StrSize=") + strSize + "\r\nMarkSize=1.5\r\nStrPointC=0.2\r\n";
  s += "flgDrawPlot=1\r\nflgDrawZaName=1\r\nflgDrawKaName=1\r\n";
  s += "IdMode=" + std::to_string(idMode) + "\r\n";
  return s;
}

TEST_F(PartDoc, TheDestructionWritesThePrintConditionsAndTheyComeBackFromTheFile) {
  const CString ini = CVSvyPartDocument::GetPartPrintJknPath();
  ASSERT_FALSE(Exists(ini));
  {
    // The constructor loads the record and the destructor writes it, so the block's end is what
    // creates the file checked next.
    CVSvyPartDocument doc;  // a missing file gives the defaults
    EXPECT_EQ(PzPartPrintJkn.StrSize, 2.0);
    EXPECT_EQ(PzPartPrintJkn.IdMode, 0xFFFF);
    EXPECT_EQ(PzPartPrintJkn.flgDirectSize, 1);
  }
  // The default IdMode 0xFFFF appears in the file as the unsigned decimal 65535.
  EXPECT_EQ(Bytes(ini), PrintIni("2", 65535));
  {
    CVSvyPartDocument doc;  // the print-condition dialog changes the record meanwhile
    PzPartPrintJkn.StrSize = 2.75;
    PzPartPrintJkn.IdMode = 2;
  }
  EXPECT_EQ(Bytes(ini), PrintIni("2.75", 2));
  // another session starts from the file
  PzPartPrintJkn = PARTPRINTJKN{};
  {
    // The record was reset just before, so 2.75 and 2 can only have come from the file.
    CVSvyPartDocument doc;
    EXPECT_EQ(PzPartPrintJkn.StrSize, 2.75);
    EXPECT_EQ(PzPartPrintJkn.IdMode, 2);
  }
}

TEST_F(PartDoc, TwoDocumentsShareTheSettingsAndEitherWritesThem) {
  // Both documents are held by pointer so that the test can choose which one is destroyed first.
  auto a = std::make_unique<CVSvyPartDocument>();
  auto b = std::make_unique<CVSvyPartDocument>();
  CVSvyPartDocument::VewPaperRect(1);
  CVSvyPartDocument::SetNorthMode(3);
  PzPartPrintJkn.MarkSize = 4.5;
  EXPECT_EQ(a->IsVewPaperRect(), 1);
  EXPECT_EQ(b->GetNorthMode(), 3);
  // Destroying one document writes both settings files with the shared values, though the other is
  // still alive.
  b.reset();
  const CString doc = CVSvyPartDocument::GetPartDocIniPath();
  EXPECT_EQ(Bytes(doc), "[SVYPARTDOC]\r\nPaperRectView=1\r\n");
  EXPECT_NE(Bytes(CVSvyPartDocument::GetPartPrintJknPath()).find("MarkSize=4.5\r\n"), std::string::npos);
  CVSvyPartDocument::VewPaperRect(0);
  // The second destruction writes again, so the file ends with the value current at that moment
  // and not the one the first document wrote.
  a.reset();
  EXPECT_EQ(Bytes(doc), "[SVYPARTDOC]\r\nPaperRectView=0\r\n");
  // a value above 0 reads as on
  ASSERT_TRUE(svy::WriteWholeFile(svy::ToOsPath(doc), "[SVYPARTDOC]\r\nPaperRectView=5\r\n"));
  CVSvyPartDocument c;
  EXPECT_EQ(c.IsVewPaperRect(), 1);
}

TEST_F(PartDoc, ThePaperScaleMovesTheCurrentDivisionResizesThePageAndShowsThePaper) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  DEM* dem = part->GetDem();
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
  ASSERT_TRUE(page);
  const ULONG divNo = page->GetCurrentDivisionNo();
  ASSERT_NE(divNo, DEM_NONE);
  // The page object is created anew for each measurement, so the size comes from the model and not
  // from the object obtained before the change.
  auto size = [&] {
    double w = 0, h = 0;
    std::unique_ptr<DEMPAGE> p(dem->CreatePageObjFromOrder(0));
    EXPECT_TRUE(p && p->GetPageArea(w, h));
    return std::make_pair(w, h);
  };
  const auto before = size();
  // Kept to show that a cancelled dialog leaves the model's step position where it was.
  const int steps = dem->GetStepPos();
  CVSvyPartDocument::VewPaperRect(0);
  // Five distinct digits, put into a number further down: 1*10000 + 0*1000 + 7*100 + 8*10 + 9 =
  // 10789. A lost or swapped value would change it.
  WriteFixTypesProfile(1, 0, 7, 8, 9);
  // Scripts one scale dialog: paper 594 by 420 at a scale of 1:250, closed with the given button.
  auto answer = [](svy::ScriptedResponder& user, UINT button) {
    user.Dialog(SVYPAPERSET_IDD_SCALE).SetText(1001, "594").SetText(1002, "420").SetText(1004, "250").Click(button);
  };
  {
    // a hidden division keeps its scale: no dialog
    DEMDIVISION div(dem, divNo);
    div.HideSw(1);
    ASSERT_TRUE(div.Flush());
    svy::ScriptedResponder user;
    answer(user, IDOK);
    svy::ResponderScope scope(&user);
    part->SetPaperScale();
    // The scripted dialog is still unused, which proves that none was opened.
    EXPECT_EQ(user.Remaining(), 1u);
    div.HideSw(0);
    ASSERT_TRUE(div.Flush());
  }
  {
    svy::ScriptedResponder user;
    answer(user, IDCANCEL);
    svy::ResponderScope scope(&user);
    part->SetPaperScale();
    EXPECT_EQ(user.Remaining(), 0u);
    EXPECT_EQ(size(), before) << "cancelled";
    EXPECT_EQ(CVSvyPartDocument::IsVewPaperRect(), 0);
    EXPECT_EQ(dem->GetStepPos(), steps);
  }
  // Cleared so that IsModified below can only be the effect of the scale change.
  part->SetModifiedFlag(FALSE);
  svy::ScriptedResponder user;
  answer(user, IDOK);
  svy::ResponderScope scope(&user);
  part->SetPaperScale();
  EXPECT_EQ(user.Remaining(), 0u);
  EXPECT_EQ(size(), std::make_pair(594.0, 420.0));
  // the division's transformation is now 1:250 (4 paper millimetres a metre)
  const PT p = DEMDIVISION(dem, divNo).GetUPMtrx(1).XY(PT(10, 20));
  EXPECT_NEAR(p.x, 80, 1e-9);
  EXPECT_NEAR(p.y, 40, 1e-9);
  EXPECT_EQ(CVSvyPartDocument::IsVewPaperRect(), 1) << "the paper's rectangle shows";
  EXPECT_TRUE(part->IsModified());
  EXPECT_EQ(dem->GetStepName(dem->GetStepPos()), CString(SJIS("用紙縮尺の変更")));
  int sc = 0, an = 0, mv = 0, ky = 0, ct = 0;
  ReadFixTypesProfile(sc, an, mv, ky, ct);
  EXPECT_EQ(sc * 10000 + an * 1000 + mv * 100 + ky * 10 + ct, 10789) << "written back as read";
  CVSvyPartDocument::VewPaperRect(0);
}

TEST_F(PartDoc, ADamagedSettingsFileIsKeptAsItWas) {
  const CString ini = CVSvyPartDocument::GetPartPrintJknPath();
  const std::string damaged = "\x82\xa0\x82\xa2 no section here\r\n";
  ASSERT_TRUE(svy::WriteWholeFile(svy::ToOsPath(ini), damaged));
  {
    CVSvyPartDocument doc;
    EXPECT_EQ(PzPartPrintJkn.StrSize, 2.0);
  }
  // The destructor ran at the end of the block and still left the unreadable file untouched,
  // although the record had been filled with defaults.
  EXPECT_EQ(Bytes(ini), damaged);
}

TEST_F(PartDoc, LoadingTellsTheLauncherAndReadsThe3DViewFile) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  svytest::ModuleResourceScope resources;  // the 3D view's dialog template
  CVSvy3DViewBar bar3d;
  ASSERT_TRUE(bar3d.Create(frame));
  frame->Set3DViewBar(&bar3d);
  // Switched on before the save and off after the close, so that finding it on after a load proves
  // it was read from the file.
  bar3d.GetViewFrame()->SetDirectZale(TRUE);
  const std::string path = DocPath(3, "part.ptf");
  ASSERT_TRUE(part->DoSave(path.c_str()));
  const CString file3d = CString(binder.c_str()) + "\\GlViewData\\~Temp3Dview.tmp";
  // The length 8 is given explicitly because the bytes contain zeros, at which a plain C string
  // would end.
  EXPECT_EQ(Bytes(file3d), std::string("V3DT\x01\x00\x01\x00", 8));
  part->OnCloseDocument();
  bar3d.GetViewFrame()->SetDirectZale(FALSE);

  CVSvyWinsBar wins;
  ASSERT_TRUE(wins.Create("ZARPH", frame, CRect(0, 0, 100, 100), TRUE, 4121, WS_CHILD | WS_VISIBLE));
  CVSvyWinsDlg dlg;
  wins.SetWinsDlg(&dlg);
  frame->SetSvyWinsBar(&wins);
  struct Case {
    int stored;  // -1: none stored
    // With nothing stored the page is 701. Stored 755, 730 and 780 are taken as they are, while
    // 731 and 700 lead to 730 and 781 leads to 780. The row without a value must stay first, since
    // a value once written remains in the binder profile.
    UINT want;
  } cases[] = {{-1, 701}, {755, 755}, {730, 730}, {731, 730}, {700, 730}, {780, 780}, {781, 780}};
  for (const Case& c : cases) {
    if (c.stored >= 0) Tamrel_WriteBinderProfileInt("CVSvyWinsDlg", "CurretnID", (unsigned)c.stored);
    // Clears the recorded calls, so front and back below speak of this load alone.
    svy::ResetSvyConverters();
    CVDocument* again = app->DirectOpenDoc(path.c_str());
    ASSERT_NE(again, nullptr) << c.stored;
    EXPECT_EQ(wins.GetCurrentID(), c.want) << c.stored;
    EXPECT_EQ(svy::SvyConverters().calls.front(), "SvyZaDbEx_InitZokuGuide");
    // A load ends with CnvSrsTateBinder, whereas a new document goes on to CnvZoneBinder.
    EXPECT_EQ(svy::SvyConverters().calls.back(), "CnvSrsTateBinder");
    again->OnCloseDocument();
  }
  EXPECT_TRUE(bar3d.GetViewFrame()->IsDirectZale()) << "the view came back from its file";
  EXPECT_GE(bar3d.GetViewFrame()->GetReDrawCount(), 1);
  // a damaged 3D file fails its load; the document loads all the same
  ASSERT_TRUE(svy::WriteWholeFile(svy::ToOsPath(file3d), "V3DT"));
  // Switched off again so that a load that wrongly took the shortened file could be noticed.
  bar3d.GetViewFrame()->SetDirectZale(FALSE);
  CVDocument* again = app->DirectOpenDoc(path.c_str());
  EXPECT_NE(again, nullptr);
  EXPECT_FALSE(bar3d.GetViewFrame()->IsDirectZale());
  if (again) again->OnCloseDocument();
  // Both bars are locals of this test, so the frame must let go of them before they are destroyed.
  frame->SetSvyWinsBar(nullptr);
  frame->Set3DViewBar(nullptr);
}

TEST_F(PartDoc, TheCloseWaitsForEachCompanionInOrderWithItsText) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  probe.running[0] = 2;  // the form editor, asked three times
  probe.running[2] = 1;
  svy::ClearShownLog();
  part->OnCloseDocument();  // no responder: each box takes OK
  // Kind 0 is asked until it ends (two running answers, then the end), kind 1 once, kind 2 twice
  // and kind 3 once: 000, 1, 22, 3.
  EXPECT_EQ(probe.asked,
            "000122"
            "3");
  std::vector<svy::UiShown> shown = svy::ShownLog();
  // One box for each "running" answer: two for the form editor and one for the 3D viewer.
  ASSERT_EQ(shown.size(), 3u);
  const std::string tail =
      SJIS("が起動中です、システムを終了できません。\n「OKボタン」をクリックする前に上記を終了させてください。");
  EXPECT_EQ(shown[0].text, std::string(SJIS("「MELQUA Vorden」")) + tail);
  EXPECT_EQ(shown[1].text, shown[0].text);
  EXPECT_EQ(shown[2].text, std::string(SJIS("「MELQUA Kestaro」")) + tail);
  EXPECT_EQ(shown[0].type, (UINT)(MB_OKCANCEL | MB_ICONEXCLAMATION));
  EXPECT_TRUE(app->GetAllDocuments().empty());
  // the texts of the other two
  CountingProbe each;
  // Kinds 1 and 3 each run for one question, so each shows its own text once.
  each.running[1] = each.running[3] = 1;
  SvySetCompanionProbe(&each);
  part = NewPart();
  ASSERT_NE(part, nullptr);
  svy::ClearShownLog();
  part->OnCloseDocument();
  shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, std::string(SJIS("「MELQUA Sabrel」")) + tail);
  EXPECT_EQ(shown[1].text, std::string(SJIS("「MELQUA Pilvane」")) + tail);
  // The second probe is a local, so the fixture's probe is put back before it goes out of scope.
  SvySetCompanionProbe(&probe);
}

TEST_F(PartDoc, CancelKeepsADocumentWhoseCloseCanBeRefusedAndAForcedCloseGoesOn) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  // Far more than the test uses up, so the waiting can end only through Cancel.
  probe.running[3] = 100;  // the CAD program does not end
  {
    svy::ScriptedResponder user;
    user.Button(IDCANCEL);
    svy::ResponderScope scope(&user);
    // SaveModified can refuse: Cancel makes it return false and the document stays open.
    EXPECT_FALSE(part->SaveModified());
    EXPECT_EQ(user.Remaining(), 0u);
  }
  EXPECT_EQ(app->GetAllDocuments().size(), 1u);
  {
    svy::ScriptedResponder user;
    // OK asks the program again, and as it still runs a second box comes up, where Cancel ends the
    // waiting. The document closes all the same.
    user.Button(IDOK);
    user.Button(IDCANCEL);
    svy::ResponderScope scope(&user);
    part->OnCloseDocument();  // the binder or the host is ending: Cancel stops waiting
    EXPECT_EQ(user.Remaining(), 0u);
  }
  EXPECT_TRUE(app->GetAllDocuments().empty());
}

TEST_F(PartDoc, TheFileCommandsWaitWhileTheRoadBarIsActive) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  CVSvyRoadBar bar;
  frame->SetRoadBar(&bar);
  bar.SetActive(TRUE);
  // The command is sent while the bar is active and must have no effect; the same command closes
  // the document once the bar is inactive.
  part->OnCmdMsg(ID_FILE_CLOSE, CN_COMMAND, nullptr, nullptr);
  EXPECT_EQ(app->GetAllDocuments().size(), 1u);
  bar.SetActive(FALSE);
  part->OnCmdMsg(ID_FILE_CLOSE, CN_COMMAND, nullptr, nullptr);
  EXPECT_TRUE(app->GetAllDocuments().empty());
  // The bar is a local, so the frame must not keep its pointer.
  frame->SetRoadBar(nullptr);
}

TEST_F(PartDoc, SmallAnswersOfTheDocument) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  const UINT* ind = part->GetStatusBarIndicators();
  std::vector<UINT> got;
  // The list has no count; 0xFFFFFFFF marks its end and is not an indicator itself.
  for (; *ind != 0xFFFFFFFF; ++ind) got.push_back(*ind);
  EXPECT_EQ(got, (std::vector<UINT>{32817, 32802, 32803, 32804, 32805, 32806, 32814, 32810, 32813, 32812}));
  EXPECT_EQ(part->GetDefaultCmdID(), 32768u);
  PostedCommands();
  // The third argument comes back unchanged, and the selection itself is passed on as a posted
  // command.
  EXPECT_EQ(part->OnSelectDivision(nullptr, 0, 1234), 1234u);
  EXPECT_EQ(PostedCommands(), (std::vector<WPARAM>{ID_SVY_SELECT_DIVISION}));
  svy::HtmlHelpCalls().clear();
  part->HelpIndexOpen(7);
  ASSERT_EQ(svy::HtmlHelpCalls().size(), 1u);
  EXPECT_EQ(svy::HtmlHelpCalls()[0].file, std::string(TrelkIni().GetTrelkHelpPath() + "\\qzv_svy.chm"));
  EXPECT_EQ(svy::HtmlHelpCalls()[0].topic, "SurveyBase.htm");
  EXPECT_NE(part->GetZaDBHandle(), nullptr);
  EXPECT_EQ(part->IsDrawMapActive(), 0);
  CDrawMap map;
  frame->SetDrawMap(&map);
  // No divisions and one group: the group alone makes the map active, while the division question
  // still answers 0.
  map.SetDivGrpCnt(0, 1);
  EXPECT_EQ(part->IsDrawMapActive(), 1);
  EXPECT_EQ(part->IsDrawMapDivActive(), 0);
  EXPECT_EQ(part->IsDrawMapGrpActive(), 1);
  frame->SetDrawMap(nullptr);
}

}  // namespace
