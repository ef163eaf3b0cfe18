// The survey part document's sheet output, waiting command, cabinet form files and the
// 3D-view height sync shared with the CAD document.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMPAGE.h"
#include "documents/Svy3DSync.h"
#include "frame/CVSvy3DViewBar.h"
#include "framelib/CV3DViewFrame.h"
#include "framelib/CVPartPrg.h"
#include "framelib/CVPartPrgLoader.h"
#include "framelib/SvyFormOutput.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "framelib/VCmdProc.h"
#include "framelib/VCmdProcMng.h"
#include "partdb/CPartDB.h"
#include "partdb/PartDbMng.h"
#include "suite/CdEdit.h"
#include "suite/SvyCmdJkn.h"
#include "suite/PelorinDocTable.h"
#include "tests/documents/SubDataTestUtil.h"
#include "tests/frame/ModuleResourceScope.h"
#include "win32/Module.h"
#include "win32/ScriptedResponder.h"

namespace {

using subdatatest::SubDataTest;
using Strings = std::vector<std::string>;

// the parts a program was asked to compute, and the output conditions it leaves behind
std::vector<ULONG>& Computed() {
  // The programs are made through a plain function entry that cannot carry a reference to the
  // fixture, so they report through this shared list. SetUp and TearDown empty it.
  static std::vector<ULONG> c;
  return c;
}
class SheetPrg : public CVPartPrg {
 public:
  SheetPrg(CVDocument* d, WORD p) : CVPartPrg(d, p) {}
  // Records the part and overwrites the output conditions with nines, as a real program may leave
  // its own behind. The nines let a test see whether the caller puts the earlier conditions back.
  int Calc(ULONG rec, int, void*) override {
    Computed().push_back(rec);
    OutPutJyokenPut3(9, 9, 9, 9, 0);
    return 1;
  }
};
CVPartPrg* MakeSheetPrg(CVDocument* d, WORD p) { return new SheetPrg(d, p); }

// The three cover different ways to get forms: 150 brings a list of ten, 300 gets its forms from
// the table a test sets, and 400 offers just its own number.
constexpr WORD kPrograms[] = {150, 300, 400};

class PartSheets : public SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    part = NewPart();
    ASSERT_NE(part, nullptr);
    sys = part->GetPartSysData();
    void* h = sys->GetPartDBHandle();
    // A skip in SetUp leaves out the test body, but TearDown still runs, so it also unregisters
    // names that were not registered yet.
    if (!h) GTEST_SKIP() << "the binder has no part database";
    for (WORD prg : kPrograms) {
      PartDB_AddDB(h, prg, "G", "p", 0);
      // One part is stored for each program, and its record number is kept at the same index as in
      // kPrograms: recs[1] is the part of 300.
      recs.push_back(CPartDB(h, prg).Append(PartData(prg)));
      // The library name the loader asks for is bound to the test's own entry, so the loader takes
      // its normal path and ends up with a SheetPrg.
      svy::RegisterNamedLibrary((LPCSTR)CVPartPrgLoader::LibraryName(prg), {{PARTPRG_ENTRY, &MakeSheetPrg}});
    }
    svyform::Reset();
    Computed().clear();
  }
  void TearDown() override {
    for (WORD prg : kPrograms) svy::UnregisterNamedLibrary((LPCSTR)CVPartPrgLoader::LibraryName(prg));
    svyform::Reset();
    Computed().clear();
    SubDataTest::TearDown();
  }
  // Replaces the list of chosen parts. The order given here is the order in which forms are
  // offered and parts are computed.
  void Choose(std::vector<DWORD> parts) {
    sys->ClearCalcPartList();
    for (DWORD p : parts) sys->AppendCalcPart(p);
  }
  CVSvyPartDocument* part = nullptr;
  TrelkSysData* sys = nullptr;
  std::vector<DWORD> recs;  // the parts of 150, 300, 400
};

TEST_F(PartSheets, FormOutputOffersTheFormsOfEveryChosenPartInOrder) {
  // Part program 300 is given two forms, so it offers 301 and 302 and not 300 itself.
  FormMlt::SetTable({{300, {301, 302}}});
  OutPutJyokenPut3(1, 2, 3, 4, 0);
  struct Row {
    const char* name;
    std::vector<DWORD> chosen;
    int answer;
    Strings log;
    bool computed;
  };
  const Strings forms150 = {"add 150", "add 151", "add 155", "add 156", "add 157",
                            "add 101", "add 102", "add 103", "add 104", "add 105"};
  // The parts are chosen as 300, 150, 400, so the forms come in that order and not by number.
  Strings all = {"start", "add 301", "add 302"};
  all.insert(all.end(), forms150.begin(), forms150.end());
  all.push_back("add 400");
  Strings declined = all, accepted = all;
  // The first form offered, 301, is the one selected when the dialog opens. After a refusal the
  // conditions have been read, but nothing is computed or put back.
  declined.insert(declined.end(), {"select 301", "get3", "end"});
  // each of the three programs leaves its own output conditions; the run's are put back
  accepted.insert(accepted.end(), {"select 301", "get3", "put3 9 9 9 9 0", "put3 9 9 9 9 0", "put3 9 9 9 9 0", "end",
                                   "put3 1 2 3 4 0"});
  const Row rows[] = {
      {"declined", {recs[1], recs[0], recs[2]}, 0, declined, false},
      {"accepted", {recs[1], recs[0], recs[2]}, 1, accepted, true},
      // a part the database does not have: no form, no dialog, no run
      {"no active part", {0x7FFFFFF0}, 1, {"start", "get3", "end"}, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Log, answer and computed list are set up anew for each row, so the exact comparison below
    // sees this row alone.
    Choose(r.chosen);
    svyform::Log().clear();
    svyform::SetSelectAnswer(r.answer);
    Computed().clear();
    part->PartCalcRun(3);
    EXPECT_EQ(svyform::Log(), r.log);
    EXPECT_EQ(!Computed().empty(), r.computed);
    // The output switch and the form mark end up as 1 in every row, including those where nothing
    // was computed.
    EXPECT_EQ(part->GetCmdMsgBox()->m_nOutSw, 1);
    EXPECT_EQ(part->FormSelectMark(), 1);
    int a = 0, b = 0, c = 0, d = 0;
    OutPutJyokenGet3(a, b, c, d);
    if (r.computed) {
      // Without the restoring step these would be the nines that the last program left.
      EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{1, 2, 3, 4}));  // put back after the run
    }
    // Puts the known conditions in place for the next row. This call is logged as well, which does
    // no harm because the next row clears the log first.
    OutPutJyokenPut3(1, 2, 3, 4, 0);
  }
}

// Neither mode shows a form dialog or puts the conditions back: the log ends with the program's
// own nines. Mode 1 differs from mode 2 by two clearing steps before the conditions are read.
TEST_F(PartSheets, OtherModesRunTheBaseAtOnce) {
  Choose({recs[0]});
  for (int mode : {2, 1}) {
    SCOPED_TRACE(mode);
    svyform::Log().clear();
    Computed().clear();
    part->PartCalcRun(mode);
    const Strings want =
        mode == 2 ? Strings{"get3", "put3 9 9 9 9 0"} : Strings{"base clr", "clr", "get3", "put3 9 9 9 9 0"};
    EXPECT_EQ(svyform::Log(), want);
    EXPECT_EQ(Computed(), std::vector<ULONG>{recs[0]});
    EXPECT_EQ(part->GetCmdMsgBox()->m_nOutSw, 1);
  }
}

TEST_F(PartSheets, TheCadDocumentOutputsThroughThePartDocument) {
  CVSvyCadDocument* cad = NewCad();
  ASSERT_NE(cad, nullptr);
  // The choice is made in the part document's data, yet the run is started on the CAD document.
  // The log and the form mark show that the call was passed on.
  Choose({recs[0]});
  svyform::SetSelectAnswer(1);
  svyform::Log().clear();
  cad->PartCalcRun(3);
  EXPECT_EQ(svyform::Log().front(), "start");
  EXPECT_EQ(Computed(), std::vector<ULONG>{recs[0]});
  EXPECT_EQ(part->FormSelectMark(), 1);
}

// ---- the waiting command

class Running : public VCmdProc {
 public:
  using VCmdProc::VCmdProc;
};
// Creates a command that has only the base behaviour. It keeps the document busy until AllCmdEnd
// is called.
VCmdProc* MakeRunning(CVDocument* doc, UINT id) { return new Running(doc, id); }

class PartDocMisc : public SubDataTest {};

TEST_F(PartDocMisc, TheWaitingCommandStartsOnlyOnAnIdleDocument) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  // Takes one WM_COMMAND out of the frame's queue without waiting and hands back its id; false
  // means that none was posted.
  const auto posted = [&](UINT& id) {
    MSG msg;
    if (!PeekMessage(&msg, frame->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE)) return false;
    id = (UINT)msg.wParam;
    return true;
  };
  UINT id = 0;
  // Commands left over from making the document are removed first, so the next one found is the
  // one under test.
  while (posted(id)) {
  }
  // Only the low 16 bits are posted: 0x10008123 goes out as 0x8123, while the document keeps the
  // full value.
  part->SetWaitCmdID(0x10008123);
  part->OpenWaitCmdID();
  ASSERT_TRUE(posted(id));
  EXPECT_EQ(id, 0x8123u);
  EXPECT_EQ(part->GetWaitCmdID(), 0x10008123u);  // kept for the next time

  app->GetCmdManager(3, true)->AddInf(new VCmdInf(0x8101, "test"))->SetCreateProc(&MakeRunning);
  // With a command running the document is no longer idle. OpenWaitCmdID then posts nothing and
  // also drops the waiting id, unlike the idle case above.
  ASSERT_EQ(part->OnCmdSetup(0x8101), 1);
  part->OpenWaitCmdID();
  EXPECT_FALSE(posted(id));
  EXPECT_EQ(part->GetWaitCmdID(), 0u);
  // The running command is ended here, before the fixture closes the document.
  part->AllCmdEnd();
}

// ---- the cabinet's form files

TEST_F(PartDocMisc, AFormFileOpensWithItsTitleAsAnArgumentOfItsOwn) {
  CVSvyPartDocument* part = NewPart();
  ASSERT_NE(part, nullptr);
  PelorinDocTable table(999);
  ASSERT_TRUE(table.Load());
  // The second title has quotes, spaces and an ampersand. Joined into a command line without care
  // it would break into several arguments; it must arrive as one, unchanged.
  const char* titles[] = {"plain", "a \"quoted\" title & more"};
  std::vector<DWORD> nos;
  for (const char* t : titles) {
    // The list grows only at the end of the pass, so both uses of its size give the same file
    // name: f0.cdf first, then f1.cdf. One call gives the path for writing the file, the other the
    // path stored in the table.
    const std::string name = tmp.Os(std::string("f") + std::to_string(nos.size()) + ".cdf");
    svytest::WriteBytes(name, "FORM");
    nos.push_back(table.AddDoc(tmp.Mod(std::string("f") + std::to_string(nos.size()) + ".cdf").c_str(), t));
    ASSERT_NE(nos.back(), 0u);
  }
  for (size_t i = 0; i < nos.size(); ++i) {
    SCOPED_TRACE(titles[i]);
    cdedit::Starts().clear();
    svy::ScriptedResponder user;
    // The menu entry is picked by the document's number in the table.
    user.Menu(nos[i]);
    svy::ResponderScope scope(&user);
    part->OpenChFile();
    ASSERT_EQ(cdedit::Starts().size(), 1u);
    const cdedit::Start& s = cdedit::Starts()[0];
    EXPECT_EQ(std::string(s.program), std::string(GetOpenCdeditPath()));
    // Two arguments are expected: the file path that the table returns for this number, then the
    // title.
    ASSERT_EQ(s.args.size(), 2u);
    COleVariant no;
    no.vt = VT_I4, no.lVal = (LONG)nos[i];
    CString file;
    ASSERT_TRUE(table.GetDataFilePath(no, file));
    EXPECT_EQ(std::string(s.args[0]), std::string(file));
    EXPECT_EQ(std::string(s.args[1]), titles[i]);
  }
  cdedit::Starts().clear();
  svy::ScriptedResponder none;
  // Choosing nothing answers with 0, the value AddDoc is checked against above, so it cannot be
  // one of these documents.
  none.Menu(0);  // the user picks nothing
  svy::ResponderScope scope(&none);
  part->OpenChFile();
  EXPECT_TRUE(cdedit::Starts().empty());
}

// ---- the 3D-view height sync

class HeightSync : public SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    part = NewPart();
    ASSERT_NE(part, nullptr);
    // The resources have to be in place before the bar is created from them; TearDown releases
    // them in the opposite order.
    resources = std::make_unique<svytest::ModuleResourceScope>();
    bar = std::make_unique<CVSvy3DViewBar>();
    ASSERT_TRUE(bar->Create(frame));
    frame->Set3DViewBar(bar.get());
    view = bar->GetViewFrame();
    ASSERT_NE(view, nullptr);
    // The terrain rises by one for each unit of x. A height therefore shows where it was taken,
    // and a swapped axis or a point that was not converted gives a wrong number.
    view->SetTerrain([](double x, double, double& z) {
      z = 100 + x;
      return true;
    });
    // OnCmdSetup can start only commands that the manager knows, so the ids used by the tests are
    // registered here.
    for (UINT id : {22110u, 22704u, 30000u})
      app->GetCmdManager(3, true)->AddInf(new VCmdInf(id, "test"))->SetCreateProc(&MakeRunning);
    page.reset(part->GetDem()->CreatePageObjFromOrder(0));
    ASSERT_TRUE(page);
    div = page->GetCurrentDivisionNo();
  }
  // Commands end while the bar still exists. The frame then lets go of the bar before it is
  // destroyed, and the resources outlive it.
  void TearDown() override {
    part->AllCmdEnd();
    frame->Set3DViewBar(nullptr);
    bar.reset();
    resources.reset();
    SubDataTest::TearDown();
  }
  // a line from (1, 2) without a height to (3, 4) at height 7, made while the command runs
  LN MakeLine(UINT cmd) {
    // Any earlier command is ended first, so passing 0 really means that no command is running.
    part->AllCmdEnd();
    if (cmd) {
      EXPECT_EQ(part->OnCmdSetup(cmd), 1);
    }
    DELM_LN ln(part->GetDem(), DEM_NONE, div);
    ln.CrtSw(1);
    ln.SetLn(LN(PT(1, 2, PT_NONE), PT(3, 4, 7)));
    EXPECT_TRUE(ln.Append());
    // A second object reads the line back by its number, so the result is what was stored and not
    // what the first object still holds.
    DELM_LN back(part->GetDem(), ln.GetNo());
    return back.GetLn();
  }
  // an element of kind E made in the current division while the running command lasts
  template <class E, class F>
  ULONG New(F set) {
    E e(part->GetDem(), DEM_NONE, div);
    e.CrtSw(1);
    set(e);
    // A failed append gives DEM_NONE, which the caller checks before reading the element back.
    return e.Append() ? e.GetNo() : DEM_NONE;
  }
  CVSvyPartDocument* part = nullptr;
  std::unique_ptr<svytest::ModuleResourceScope> resources;
  std::unique_ptr<CVSvy3DViewBar> bar;
  CV3DViewFrame* view = nullptr;
  std::unique_ptr<DEMPAGE> page;
  ULONG div = DEM_NONE;
};

TEST_F(HeightSync, NewElementsTakeTheTerrainOnlyInDirectModeUnderASurveyCommand) {
  MTRX m;
  ASSERT_TRUE(Sub(part)->GetUPMtrx(0, m));
  // The matrix leads from survey to drawn coordinates, so its inverse takes a drawn point back to
  // where the terrain is asked. The expected height is 100 plus the survey x of that point.
  const MTRX n = ~m;
  const auto height = [&](const PT& drawn) { return 100 + n.XY(drawn).x; };
  struct Row {
    const char* name;
    BOOL direct;
    UINT cmd;
    bool startTakes, endTakes;
  };
  // All three conditions count: direct mode, a running command, and one of the survey kind. Under
  // 22704 the start has no height and takes the terrain, while the end keeps its 7.
  const Row rows[] = {
      {"not direct", FALSE, 22110, false, false},
      {"no command", TRUE, 0, false, false},
      {"another command", TRUE, 30000, false, false},
      {"survey command", TRUE, 22110, true, true},
      {"a command with heights of its own", TRUE, 22704, true, false},  // the end keeps its 7
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    view->SetDirectZale(r.direct);
    const LN got = MakeLine(r.cmd);
    // Rows without sync must leave the start without a height; the others must have given it one.
    EXPECT_EQ(got.sp.z == PT_NONE, !r.startTakes);
    if (r.startTakes) {
      EXPECT_NEAR(got.sp.z, height(got.sp), 1e-9);
    }
    if (r.endTakes) {
      EXPECT_NEAR(got.ep.z, height(got.ep), 1e-9);
    } else {
      EXPECT_EQ(got.ep.z, 7.0);
    }
  }
}

// Each kind made under a survey command: every vertex takes the terrain; under a command with
// heights of its own only the vertices without a height do. An arc marker of a polyline stays.
TEST_F(HeightSync, EveryVertexOfEachKindTakesTheTerrain) {
  MTRX m;
  ASSERT_TRUE(Sub(part)->GetUPMtrx(0, m));
  const MTRX n = ~m;
  DEM* dem = part->GetDem();
  view->SetDirectZale(TRUE);
  // Two points have no height and two have 7, so one set of vertices shows both rules.
  const PT a(1, 2, PT_NONE), b(3, 4, 7), c(5, 1, PT_NONE), d(2, 6, 7);
  // With arc set, the second point is added through AddArc, which puts a marker at index 1 before
  // it. The marker is not a vertex and must not be given a height.
  const auto poly = [](std::initializer_list<PT> pts, bool arc) {
    POLY p(8);
    for (const PT& q : pts) {
      if (arc && p.GetNum() == 1) p.AddArc(q);
      else p.Add(q);
    }
    return p;
  };
  // the vertices of an element, arc markers left out
  const auto vertices = [](const POLY& p, std::vector<PT>& out) {
    for (int i = 0; i < p.GetNum(); ++i)
      if (!POLY::IsArcMark(p[i])) out.push_back(p[i]);
  };
  // make creates the element and returns its number, get reads its vertices back, and made lists
  // the vertices expected in the same order.
  struct Row {
    const char* name;
    std::function<ULONG()> make;
    std::function<std::vector<PT>(DEMOBJ*)> get;
    std::vector<PT> made;
  };
  const Row rows[] = {
      {"point",
       [&] { return New<DELM_PT>([&](DELM_PT& e) { e.SetPt(a); }); },
       [](DEMOBJ* o) { return std::vector<PT>{static_cast<DELM_PT*>(o)->GetPt()}; },
       {a}},
      {"line",
       [&] { return New<DELM_LN>([&](DELM_LN& e) { e.SetLn(LN(a, b)); }); },
       [](DEMOBJ* o) {
         const LN ln = static_cast<DELM_LN*>(o)->GetLn();
         return std::vector<PT>{ln.sp, ln.ep};
       },
       {a, b}},
      {"polyline",
       [&] { return New<DELM_PLN>([&](DELM_PLN& e) {
               e.SetPoly(poly({a, b, c, d}, true));
             }); },
       [&](DEMOBJ* o) {
         const POLY& p = static_cast<DELM_PLN*>(o)->GetPoly();
         EXPECT_TRUE(POLY::IsArcMark(p[1]));
         std::vector<PT> v;
         vertices(p, v);
         return v;
       },
       {a, b, c, d}},
      {"circle",
       [&] { return New<DELM_CRL>([&](DELM_CRL& e) { e.SetCrcl(CRCL(c, 2.5)); }); },
       [](DEMOBJ* o) {
         const CRCL k = static_cast<DELM_CRL*>(o)->GetCrcl();
         EXPECT_NEAR(k.r, 2.5, 1e-9);
         return std::vector<PT>{k.cp};
       },
       {c}},
      {"three-point arc",
       [&] { return New<DELM_ARC>([&](DELM_ARC& e) { e.SetArc(ARC3(a, d, c)); }); },
       [](DEMOBJ* o) {
         const ARC3 k = static_cast<DELM_ARC*>(o)->GetArc();
         EXPECT_TRUE(k.IsOK());
         return std::vector<PT>{k.P1(), k.P2(), k.P3()};
       },
       {a, d, c}},
      {"several polylines",
       [&] {
         return New<DELM_MPLN>([&](DELM_MPLN& e) {
           // Both points of this polyline already have a height, so under 22704 it stays as it is
           // while the second polyline still changes.
           e.AddPoly(poly({b, d}, false));  // under a command with heights nothing of it changes
           e.AddPoly(poly({a, c, b, d}, true));
         });
       },
       [&](DEMOBJ* o) {
         auto* mp = static_cast<DELM_MPLN*>(o);
         EXPECT_EQ(mp->GetPolyCount(), 2);
         EXPECT_TRUE(POLY::IsArcMark(mp->GetPoly(1)[1]));
         // The marker is compared with a fresh one, so a height written into it would be noticed
         // even if it still counted as a marker.
         EXPECT_EQ(mp->GetPoly(1)[1], POLY::ArcMark());
         std::vector<PT> v;
         for (int i = 0; i < mp->GetPolyCount(); ++i) vertices(mp->GetPoly(i), v);
         return v;
       },
       {b, d, a, c, b, d}},
  };
  for (UINT cmd : {22110u, 22704u}) {
    for (const Row& r : rows) {
      SCOPED_TRACE(::testing::Message() << r.name << " under " << cmd);
      // The command has to be running while the element is appended, so each row starts its own
      // after ending the one before.
      part->AllCmdEnd();
      ASSERT_EQ(part->OnCmdSetup(cmd), 1);
      const ULONG no = r.make();
      ASSERT_NE(no, DEM_NONE);
      // The object comes back as the base type. Each get casts it to the kind that the make of the
      // same row created.
      std::unique_ptr<DEMOBJ> back(dem->CreateObj(DEMOBJ_ELEMENT, no));
      ASSERT_TRUE(back);
      const std::vector<PT> got = r.get(back.get());
      ASSERT_EQ(got.size(), r.made.size());
      for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        // Only the height may change; the position has to stay where the element was drawn.
        EXPECT_NEAR(got[i].x, r.made[i].x, 1e-9);
        EXPECT_NEAR(got[i].y, r.made[i].y, 1e-9);
        // Under 22110 every vertex takes the terrain, also those that had 7. Under 22704 only the
        // ones without a height do.
        if (cmd == 22110 || r.made[i].z == PT_NONE) {
          EXPECT_NEAR(got[i].z, 100 + n.XY(got[i]).x, 1e-9);
        } else {
          EXPECT_EQ(got[i].z, 7.0);
        }
      }
    }
  }
}

TEST_F(HeightSync, TheSurveyCommandsAndThePutHeightSwitchDecide) {
  struct Row {
    UINT first;
    int putHeight;
    int result;
    // Tells which vertices are meant: 1 for all of them, 0 for those without a height, as the
    // element tests show with 22110 and 22704.
    BYTE choice;
  };
  // SetUp registers three of the ids in the table; the other four are added here so that
  // OnCmdSetup can start them.
  app->GetCmdManager(3, true)->AddInf(new VCmdInf(32768, "test"))->SetCreateProc(&MakeRunning);
  // Command 32768 counts only while the put-height switch is on, so it appears twice with
  // different results. 33241 and 33242 are neighbours with opposite results, which marks an edge
  // of the accepted ids.
  const Row rows[] = {{22110, 0, 1, 1}, {22704, 0, 1, 0}, {22372, 0, 1, 0}, {30000, 0, 0, 1},
                      {32768, 0, 0, 1}, {32768, 1, 1, 1}, {33241, 0, 1, 1}, {33242, 0, 0, 1}};
  app->GetCmdManager(3, true)->AddInf(new VCmdInf(22372, "test"))->SetCreateProc(&MakeRunning);
  app->GetCmdManager(3, true)->AddInf(new VCmdInf(33241, "test"))->SetCreateProc(&MakeRunning);
  app->GetCmdManager(3, true)->AddInf(new VCmdInf(33242, "test"))->SetCreateProc(&MakeRunning);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.first);
    part->AllCmdEnd();
    ASSERT_EQ(part->OnCmdSetup(r.first), 1);
    CVSvyFrameWnd::SetflgPutZavle(r.putHeight);
    // 9 is neither of the two valid values, so the check also shows that choice is written when
    // the result is 0.
    BYTE choice = 9;
    EXPECT_EQ(Is3DSyncCommand(part, choice), r.result);
    EXPECT_EQ(choice, r.choice);
  }
  // The switch is static and outlasts the fixture, so it is turned off again for the tests that
  // follow.
  CVSvyFrameWnd::SetflgPutZavle(0);
}

}  // namespace
