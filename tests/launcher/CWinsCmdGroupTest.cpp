// What the launcher's groups list: kinds and cabinets, the binder's parts by program and
// visibility, the cabinet's documents, and that every group of a table is asked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <type_traits>
#include <vector>

#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "framelib/CVPartPane.h"
#include "framelib/TrelkSysData.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "launcher/CWinsCmdTbl.h"
#include "mfc/CWnd.h"
#include "partdb/CPartDB.h"
#include "partdb/CPartList.h"
#include "partdb/PartDbMng.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/PelorinDocExDLL.h"
#include "suite/TrelkIni.h"
#include "win32/GlobalMemory.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"

namespace {

std::vector<DWORD> Parts(const CWinsCmdGroup& g) {
  std::vector<DWORD> v;
  for (int i = 0; i < g.GetPartCount(); ++i) v.push_back(g.GetPartNo(i));
  return v;
}

std::vector<LONG> DocNos(CWinsCmdGroup& g) {
  std::vector<LONG> v;
  for (int i = 0; i < g.GetDocCount(); ++i) v.push_back(g.GetDocInfo(i)->varDocNo.lVal);
  return v;
}

TEST(WinsCmdGroupKinds, KindsDecideWhatAGroupListsAndFromWhichCabinet) {
  CVApp app("svytest");
  app.SetCurCabinetNo(1);
  struct Case {
    DWORD kind;
    bool part, doc;
    int cabinet;
    int items;  // with two part numbers and three documents in the group
  } cases[] = {
      {0, true, false, 1, 2},   {1, false, false, 1, 0},  {2, true, false, 1, 2},    {3, false, true, 1, 3},
      {4, false, true, 997, 3}, {5, false, false, 1, 0},  {6, false, false, 1, 0},   {7, false, false, 1, 0},
      {8, false, true, 999, 3}, {9, false, true, 998, 3}, {10, false, true, 998, 3},
  };
  for (const Case& c : cases) {
    CWinsCmdGroup g("g", 0, c.kind);
    g.m_aPartNo.Add(1);
    g.m_aPartNo.Add(2);
    g.m_aDocInfo.resize(3);
    EXPECT_EQ(g.IsPartGroup() != FALSE, c.part) << c.kind;
    EXPECT_EQ(g.IsDocGroup() != FALSE, c.doc) << c.kind;
    EXPECT_EQ(g.GetCabinetNo(), c.cabinet) << c.kind;
    EXPECT_EQ(g.GetItemCount(), c.items) << c.kind;
    EXPECT_EQ(g.UpdatePart(1, 0), 0) << c.kind;
    EXPECT_EQ(g.NotifyPartEvent(1), 0) << c.kind;
  }
}

// A binder with programs 5, 12 and 7 shown and 9 hidden in the part list, one part of each
// and a second part of 5 in the trash can.
class GroupParts : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = std::make_unique<CVApp>("svytest");
    VCmdManager* m = app->GetCmdManager(3, true);
    for (WORD prg : {5, 12, 7}) m->AddPrgInf(new VCmdInf(0, "prg", "", prg, "grp"));
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSysData));
    list = app->GetPartSysData(3)->GetPartList();
    ASSERT_NE(list, nullptr);
    void* h = list->GetHandle();
    ASSERT_EQ(PartDB_AddDB(h, 9, "grp", "hidden", 1), 0);
    for (WORD prg : {5, 12, 7, 9}) rec[prg] = CPartDB(h, prg).Append(PartData(prg));
    trashed = CPartDB(h, 5).Append(PartData(5));
    ASSERT_TRUE(list->ToTrashCan(trashed));
    ASSERT_TRUE(list->IsHidePrg(9));
  }
  void TearDown() override {
    app->m_pMainWnd = nullptr;
    app.reset();
    FrameFolders::TearDown();
  }
  // The survey frame as the main window, with a part pane that hides the given program.
  void GivePartPane(UINT hidden = 0) {
    if (hidden) pane.SetPartVisible(hidden, FALSE);
    frame.SetPartPane(&pane);
    app->m_pMainWnd = &frame;
  }

  std::unique_ptr<CVApp> app;
  CPartList* list = nullptr;
  std::map<WORD, DWORD> rec;
  DWORD trashed = 0;
  CVSvyFrameWnd frame;
  CVPartPane pane;
};

TEST_F(GroupParts, GroupsListTheActivePartsTheirProgramsAndThePartPaneShow) {
  struct Case {
    const char* what;
    int pane;  // -1 none, 0 hiding nothing, else the program it hides
    std::vector<WORD> kind0, kind2;
  } cases[] = {
      {"no part pane", -1, {5, 12, 7}, {5, 12, 7}},
      {"a part pane hiding nothing", 0, {5, 12}, {5, 12, 7}},
      {"a part pane hiding 12", 12, {5}, {5, 7}},
  };
  for (const Case& c : cases) {
    app->m_pMainWnd = nullptr;
    if (c.pane >= 0) GivePartPane((UINT)c.pane);
    CWinsCmdGroup prgs("p", 0, 0), all("a", 0, 2), cmds("c", 0, 1);
    prgs.AddRec1("", 5);
    prgs.AddRec2("", 12);
    prgs.AddRec2("", 0x10007);  // above 16 bits: no program
    for (CWinsCmdGroup* g : {&prgs, &all, &cmds}) g->Refresh();
    std::vector<DWORD> want0, want2;
    for (WORD p : c.kind0) want0.push_back(rec[p]);
    for (WORD p : c.kind2) want2.push_back(rec[p]);
    EXPECT_EQ(Parts(prgs), want0) << c.what;
    EXPECT_EQ(Parts(all), want2) << c.what;
    EXPECT_EQ(Parts(cmds), std::vector<DWORD>{}) << c.what;
    EXPECT_EQ(prgs.GetItemCount(), (int)want0.size()) << c.what;
    pane.SetPartVisible(12, TRUE);
  }
}

TEST_F(GroupParts, AddAndRemoveFollowThePartsOneByOne) {
  GivePartPane();
  CWinsCmdGroup g("p", 0, 0);
  g.AddRec1("", 5);
  EXPECT_EQ(g.AddPart(rec[5]), 1);
  EXPECT_EQ(g.AddPart(rec[5]), 1);   // no duplicate check
  EXPECT_EQ(g.AddPart(rec[12]), 0);  // not its program
  EXPECT_EQ(g.AddPart(trashed), 0);
  EXPECT_EQ(g.AddPart(rec[9]), 0);  // hidden program
  EXPECT_EQ(g.AddPart(123456), 0);  // no such part
  EXPECT_EQ(Parts(g), (std::vector<DWORD>{rec[5], rec[5]}));
  EXPECT_EQ(g.RemovePart(rec[5]), 1);
  EXPECT_EQ(Parts(g), (std::vector<DWORD>{rec[5]}));
  // a listed part goes even when the group would no longer show it
  pane.SetPartVisible(5, FALSE);
  EXPECT_EQ(g.RemovePart(rec[5]), 1);
  EXPECT_EQ(g.RemovePart(rec[5]), 0);
  EXPECT_EQ(g.GetPartCount(), 0);

  CWinsCmdGroup cmds("c", 0, 1);
  cmds.m_aPartNo.Add(rec[5]);
  EXPECT_EQ(cmds.AddPart(rec[5]), 0);
  EXPECT_EQ(cmds.RemovePart(rec[5]), 0);
}

TEST_F(GroupParts, WalkersAskEveryGroupOfEveryPage) {
  GivePartPane();
  CWinsCmdTbl t;
  CWinsCmdNote* p1 = t.AddNote("1", 1);
  p1->AddGroup("a", 0, 0)->AddRec1("", 5);
  p1->AddGroup("c", 0, 1);
  CWinsCmdNote* p2 = t.AddNote("2", 1);
  p2->AddGroup("c", 0, 1);
  p2->AddGroup("b", 0, 0)->AddRec1("", 5);
  p2->AddGroup("d", 0, 0)->AddRec1("", 7);
  // only the last group takes a part of 7
  EXPECT_EQ(t.AddPart(rec[7]), 1);
  EXPECT_EQ(p2->GetGroup(2)->GetPartCount(), 1);
  // both groups of 5 take it, though the first already answered
  EXPECT_EQ(t.AddPart(rec[5]), 1);
  EXPECT_EQ(p1->GetGroup(0)->GetPartCount(), 1);
  EXPECT_EQ(p2->GetGroup(1)->GetPartCount(), 1);
  EXPECT_EQ(t.AddPart(rec[12]), 0);
  EXPECT_EQ(t.RemovePart(rec[7]), 1);
  EXPECT_EQ(t.RemovePart(rec[7]), 0);
  EXPECT_EQ(t.UpdatePart(rec[5], 1), 0);
  EXPECT_EQ(t.NotifyPartEvent(rec[5]), 0);
  t.RefreshAll();
  EXPECT_EQ(p1->GetGroup(0)->GetPartCount(), 1);
  EXPECT_EQ(p2->GetGroup(2)->GetPartCount(), 1);
}

// Cabinet 1 (the current one) with documents 1 and 2, cabinet 997 with 1, 2 and 3, and a
// cabinet 999 whose record file is damaged.
class GroupDocs : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = std::make_unique<CVApp>("svytest");
    app->SetCurCabinetNo(1);
    ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSysData));
    Register(1, {"a.txt", "b.txt"});
    Register(997, {"x.txt", "y.txt", "z.txt"});
    PelorinDocTable broken(999);
    TrelkIni::CreateDir(broken.GetFolder());
    std::ofstream(svy::ToOsPath(broken.GetTableFile()), std::ios::binary) << "PDTB-not-a-table";
    failsBefore = svy::GlobalFreeFailures();
  }
  void TearDown() override {
    EXPECT_EQ(svy::GlobalFreeFailures(), failsBefore);
    app.reset();
    FrameFolders::TearDown();
  }
  void Register(int cab, std::vector<std::string> names) {
    PelorinDocExDLL dll(cab);
    ASSERT_FALSE(dll.IsError());
    for (const std::string& n : names) {
      std::ofstream(tmp.Os(n)) << n;
      ASSERT_NE(dll.GetTable()->AddDoc(tmp.Mod(n).c_str(), ("title " + n).c_str()), 0u);
    }
  }
  static COleVariant Key(LONG n) { return COleVariant(n); }

  std::unique_ptr<CVApp> app;
  size_t failsBefore = 0;
};

TEST_F(GroupDocs, DocumentGroupsListTheirCabinetsDocuments) {
  CWinsCmdGroup cur("r", 0, 3), apps("s", 0, 4), broken("k", 0, 8);
  for (CWinsCmdGroup* g : {&cur, &apps, &broken}) g->Refresh();
  EXPECT_EQ(DocNos(cur), (std::vector<LONG>{1, 2}));
  EXPECT_EQ(DocNos(apps), (std::vector<LONG>{1, 2, 3}));
  EXPECT_EQ(broken.GetItemCount(), 0);  // the cabinet cannot be opened
  const DocInfoEx* d = cur.GetDocInfo(1);
  EXPECT_EQ(d->strTitle, "title b.txt");
  EXPECT_EQ(d->strFileName, "b.txt");
  EXPECT_EQ(d->varCabinetNo, COleVariant((LONG)1));
  EXPECT_EQ(d->hThumbnail, nullptr);
  EXPECT_EQ(apps.GetDocInfo(2)->strTitle, "title z.txt");
}

TEST_F(GroupDocs, AddUpdateAndRemoveFollowTheDocuments) {
  CWinsCmdGroup g("r", 0, 3);
  EXPECT_EQ(g.AddDoc(Key(2)), 1);
  EXPECT_EQ(g.AddDoc(Key(2)), 0);  // listed already
  EXPECT_EQ(g.AddDoc(Key(3)), 0);  // a document of 997 only
  EXPECT_EQ(g.AddDoc(Key(1)), 1);
  EXPECT_EQ(DocNos(g), (std::vector<LONG>{2, 1}));
  CWinsCmdGroup broken("k", 0, 8), cmds("c", 0, 1), parts("p", 0, 2);
  EXPECT_EQ(broken.AddDoc(Key(1)), 0);
  EXPECT_EQ(cmds.AddDoc(Key(1)), 0);
  EXPECT_EQ(parts.AddDoc(Key(1)), 0);
  EXPECT_EQ(cmds.GetDocCount() + parts.GetDocCount(), 0);

  // a changed document is read again; one the group does not list is not added
  {
    PelorinDocExDLL dll(1);
    VDocTable::INFO info;
    ASSERT_TRUE(dll.GetTable()->ReadDocInfo(Key(1), info));
    info.strTitle = SJIS("新しい表題");
    ASSERT_TRUE(dll.GetTable()->WriteDocInfo(Key(1), info));
  }
  EXPECT_EQ(g.UpdateDoc(Key(1)), 1);
  EXPECT_EQ(g.GetDocInfo(1)->strTitle, SJIS("新しい表題"));
  EXPECT_EQ(g.RemoveDoc(Key(2)), 1);
  EXPECT_EQ(g.UpdateDoc(Key(2)), 0);
  EXPECT_EQ(g.RemoveDoc(Key(2)), 0);
  EXPECT_EQ(DocNos(g), (std::vector<LONG>{1}));
  EXPECT_EQ(g.UpdateDoc(Key(99)), 0);
  EXPECT_EQ(g.GetDocCount(), 1);
}

TEST_F(GroupDocs, TheTableHandsADocumentToEveryGroupOfItsCabinet) {
  CWinsCmdTbl t;
  t.AddNote("1", 1)->AddGroup("f", 0, 9);
  CWinsCmdNote* p2 = t.AddNote("2", 1);
  p2->AddGroup("c", 0, 1);
  p2->AddGroup("g", 0, 10);
  Register(998, {"f.txt"});
  EXPECT_EQ(t.AddDoc(Key(1)), 1);
  EXPECT_EQ(t.GetNote(0)->GetGroup(0)->GetDocCount(), 1);
  EXPECT_EQ(p2->GetGroup(1)->GetDocCount(), 1);
  EXPECT_EQ(t.UpdateDoc(Key(1)), 1);
  EXPECT_EQ(t.RemoveDoc(Key(1)), 1);
  EXPECT_EQ(p2->GetGroup(1)->GetDocCount(), 0);
  EXPECT_EQ(t.RemoveDoc(Key(1)), 0);
  t.RefreshAll();
  EXPECT_EQ(t.GetNote(0)->GetGroup(0)->GetDocCount(), 1);
  EXPECT_EQ(p2->GetGroup(1)->GetDocCount(), 1);
}

TEST_F(GroupDocs, NoThumbnailIsFreedTwice) {
  const size_t live = svy::LiveGlobalBlocks();
  auto thumb = [] { return ::GlobalAlloc(GMEM_MOVEABLE, 64); };
  {
    CWinsCmdGroup g("r", 0, 3);
    g.Refresh();
    for (DocInfoEx& d : g.m_aDocInfo) d.hThumbnail = thumb();
    EXPECT_EQ(g.UpdateDoc(Key(1)), 1);  // the record assigned anew drops its own
    EXPECT_EQ(g.GetDocInfo(0)->hThumbnail, nullptr);
    EXPECT_EQ(g.RemoveDoc(Key(2)), 1);
    g.m_aDocInfo.front().hThumbnail = thumb();
    for (int i = 0; i < 20; ++i) g.AddDoc(Key(i));  // the array grows and moves its records
    EXPECT_EQ(g.GetDocCount(), 2);
    EXPECT_NE(g.GetDocInfo(0)->hThumbnail, nullptr);
    g.Refresh();  // frees them all
    EXPECT_EQ(svy::LiveGlobalBlocks(), live);
    g.m_aDocInfo.front().hThumbnail = thumb();
  }  // the group's end frees the last
  EXPECT_EQ(svy::LiveGlobalBlocks(), live);

  // a record taken from the cabinet has no thumbnail; assignment never takes one over
  DocInfoEx a, b;
  a.hThumbnail = thumb();
  b.hThumbnail = thumb();
  b.strTitle = "b";
  a = b;
  EXPECT_EQ(a.hThumbnail, nullptr);
  EXPECT_EQ(a.strTitle, "b");
  DocInfoEx c(b);  // copy construction copies the handle: the copy must give it up
  EXPECT_EQ(c.hThumbnail, b.hThumbnail);
  c.hThumbnail = nullptr;
  b.FreeThumbnail();
  EXPECT_EQ(svy::LiveGlobalBlocks(), live);
}

TEST(DocInfoEx, TakesEveryFieldOfTheCabinetsRecordInOrder) {
  VDocTable::INFO info;
  int n = 0;
  VDocTable::INFO::Fields(info, [&](auto& f) {
    using T = std::decay_t<decltype(f)>;
    ++n;
    if constexpr (std::is_same_v<T, COleVariant>) f = COleVariant((LONG)n);
    else if constexpr (std::is_same_v<T, CString>) f.Format("s%d", n);
    else f = 0xDEAD;
  });
  DocInfoEx d(info);
  // the record's fields by their place in the list, the last one not carried over
  EXPECT_EQ(d.varCabinetNo, COleVariant((LONG)1));
  EXPECT_EQ(d.strCabName, "s2");
  EXPECT_EQ(d.strFileName, "s3");
  EXPECT_EQ(d.varDocNo, COleVariant((LONG)4));
  EXPECT_EQ(d.strTitle, "s5");
  EXPECT_EQ(d.varFileSize, COleVariant((LONG)6));
  EXPECT_EQ(d.varState, COleVariant((LONG)7));
  EXPECT_EQ(d.varBinderNo, COleVariant((LONG)8));
  EXPECT_EQ(d.strAuthor, "s9");
  EXPECT_EQ(d.strComment, "s10");
  EXPECT_EQ(d.strKeyword[0], "s11");
  EXPECT_EQ(d.strKeyword[4], "s15");
  EXPECT_EQ(d.varRegDate, COleVariant((LONG)16));
  EXPECT_EQ(d.varUpdDate, COleVariant((LONG)17));
  EXPECT_EQ(d.varPageCount, COleVariant((LONG)18));
  EXPECT_EQ(d.strMemo, "s19");
  EXPECT_EQ(d.varExt[0], COleVariant((LONG)20));
  EXPECT_EQ(d.varExt[6], COleVariant((LONG)26));
  EXPECT_EQ(d.hThumbnail, nullptr);
}

}  // namespace
