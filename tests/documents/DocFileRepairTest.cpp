// The check and compaction of documents that older element libraries wrote: what the check
// finds, and a compaction that keeps the document's data, rewrites its DM records and leaves
// the document as loaded when the copy cannot come back.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "datamodel/CKessenIndex.h"
#include "datamodel/CVSvyObjMap.h"
#include "datamodel/SvyCadFig.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMEXT.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "dem/DemExtRec.h"
#include "dem/DemFunc.h"
#include "dem/DmExtElm.h"
#include "documents/DocFileRepair.h"
#include "tests/documents/SubDataTestUtil.h"

namespace {

using namespace subdatatest;

const BYTE kData[8] = {1, 2, 3, 4, 5, 6, 7, 8};
// A block that holds just these four bytes counts as dead, and the check passes over it as if it
// were not there.
const BYTE kDead[4] = {0xFF, 0xFF, 0xFF, 0xFF};

// Hangs a block below any object and returns its number, or DEM_NONE on failure. The size in the
// head and the length passed must be the same.
ULONG Block(DEMOBJ* on, ULONG code, const BYTE* d = kData, DWORD n = sizeof kData) {
  return AppendExtData(on, DEMEXT_HEAD{(WORD)n, 0, code}, d, n);
}

// A bare model: one page, one division with an area record, two elements.
struct Model {
  DEM dem;
  ULONG div = DEM_NONE, elm[2] = {DEM_NONE, DEM_NONE};
  // The order follows the ownership: the page must be appended before the division can take its
  // number, and the division before the elements can.
  Model() {
    DemInitData init;
    dem.Init(init);
    DEMPAGE page(&dem);
    page.Append();
    DEMDIVISION d(&dem, DEM_NONE, page.GetNo());
    d.Append();
    div = d.GetNo();
    // The area record has code 1000 and makes the division an area with a tree of its own, which
    // the check also walks.
    AppendExtData(&d, DEMEXT_HEAD{8, 4, 1000}, kData, 8);
    for (ULONG& e : elm) {
      DELM_PT p(&dem, DEM_NONE, div);
      p.Append();
      e = p.GetNo();
    }
  }
  ULONG Top(ULONG code) {
    // The block is appended without an owner, which makes it a top object. Its number is the start
    // for the trees that the cases build below it.
    DEMEXT t(&dem);
    t.SetHead(0, code);
    t.SetData(kData, 8);
    t.Append();
    return t.GetNo();
  }
};

// The check gives 0 when the document needs the repair and 1 when it does not, so a want of 0
// marks the damaged models.
TEST(DocRepairCheck, FindsDmRecordsInSurveyTreesAndSharedLiveRecords) {
  struct Case {
    const char* what;
    void (*build)(Model&);
    int want;
  } cases[] = {
      {"no DM record anywhere", [](Model&) {}, 1},
      {"DM records on elements of their own",
       [](Model& m) {
         // Each element gets a block of its own. DM records on elements are normal, and only
         // sharing them or placing them in a survey tree counts as damage.
         for (ULONG e : m.elm) {
           DEMELM x(&m.dem, e);
           Block(&x, 3);
         }
       },
       1},
      {"DM record below an object-map entry",
       [](Model& m) {
         // The record lies two levels below the top object, 1001 to 7 to 3, so looking at direct
         // children alone would miss it.
         DEMEXT t(&m.dem, m.Top(1001));
         DEMEXT g(&m.dem, Block(&t, 7));
         Block(&g, 3);
       },
       0},
      {"attribute table below a connection-line section",
       [](Model& m) {
         // Code 261 counts like code 3, and the sections' trees are searched like those of the
         // maps.
         DEMEXT t(&m.dem, m.Top(1014));
         Block(&t, 261);
       },
       0},
      {"DM record below an object that is not clean",
       [](Model& m) {
         DEMEXT t(&m.dem, m.Top(1001));
         DEMEXT g(&m.dem, Block(&t, 7));
         // The state is flushed before the record is added. The walk does not go below an object
         // whose state is not 0, so the record there stays unseen.
         g.SetState(1);
         g.Flush();
         Block(&g, 3);
       },
       1},
      {"DM record whose block is marked dead",
       [](Model& m) {
         DEMEXT t(&m.dem, m.Top(1001));
         Block(&t, 3, kDead, 4);
       },
       1},
      {"DM record below a top object of another code",
       [](Model& m) {
         // 1011 lies between the section codes, which are the even numbers from 1010 to 1024, so
         // this tree is not a survey tree.
         DEMEXT t(&m.dem, m.Top(1011));
         Block(&t, 3);
       },
       1},
      {"DM record in the division's area tree",
       [](Model& m) {
         DEMDIVISION d(&m.dem, m.div);
         Block(&d, 3);
       },
       0},
      {"two elements share a DM record with data",
       [](Model& m) {
         DEMELM a(&m.dem, m.elm[0]);
         Block(&a, 3);
         DEMELM b(&m.dem, m.elm[1]);
         // Pointing b at a's first block makes both elements own one tree. Nothing is copied, and
         // a change through one would show in the other.
         b.SetExtDataNo(a.GetExtDataNo());
         b.Flush();
       },
       0},
      {"two elements share a dead DM record",
       [](Model& m) {
         DEMELM a(&m.dem, m.elm[0]);
         Block(&a, 3, kDead, 4);
         DEMELM b(&m.dem, m.elm[1]);
         b.SetExtDataNo(a.GetExtDataNo());
         b.Flush();
       },
       1},
      {"a shared record on an element that is not active",
       [](Model& m) {
         DEMELM a(&m.dem, m.elm[0]);
         Block(&a, 3);
         DEMELM b(&m.dem, m.elm[1]);
         b.SetExtDataNo(a.GetExtDataNo());
         // With this switch at 0 the element is not active and does not count as a second user of
         // the record.
         b.CrtSw(0);
         b.Flush();
       },
       1},
      {"a shared record inside a group element",
       [](Model& m) {
         DELM_GRP g(&m.dem, DEM_NONE, m.div);
         g.Append();
         // The point's parent is the group, not the division, so the check finds this sharing only
         // if it goes into groups.
         DELM_PT in(&m.dem, DEM_NONE, g.GetNo());
         in.Append();
         Block(&in, 3);
         DEMELM b(&m.dem, m.elm[1]);
         b.SetExtDataNo(in.GetExtDataNo());
         b.Flush();
       },
       0},
  };
  for (const Case& c : cases) {
    Model m;
    c.build(m);
    EXPECT_EQ(CheckDocRepairNeed(&m.dem), c.want) << c.what;
  }
  // No model means nothing to repair, which is the same answer as for a sound one.
  EXPECT_EQ(CheckDocRepairNeed(nullptr), 1);
}

TEST(DocRepairCheck, DeepTreesAreWalkedWithoutRecursion) {
  Model m;
  DEMEXT t(&m.dem, m.Top(1001));
  ULONG at = t.GetNo();
  // Every block hangs below the one before it, giving a chain 100000 deep. A walk that called
  // itself for each level could run out of stack here.
  for (int i = 0; i < 100000; i++) {
    DEMEXT p(&m.dem, at);
    at = Block(&p, 7);
    ASSERT_NE(at, DEM_NONE);
  }
  // The chain holds no DM record yet, so the answer is 1. One record added at its very end turns
  // it into 0, which proves that the walk reaches the bottom.
  EXPECT_EQ(CheckDocRepairNeed(&m.dem), 1);
  DEMEXT last(&m.dem, at);
  Block(&last, 3);
  EXPECT_EQ(CheckDocRepairNeed(&m.dem), 0);
}

// Gives the tests a temporary folder of their own, so that leftovers of a compaction can be
// counted.
class DocRepair : public SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    temp = tmp.Os("systemp");
    std::filesystem::create_directories(temp);
    const char* old = getenv("TMPDIR");
    hadTmp = old != nullptr;
    // Copied at once, because the pointer from getenv may no longer be valid after setenv.
    if (old) oldTmp = old;
    setenv("TMPDIR", temp.c_str(), 1);
  }
  void TearDown() override {
    // A variable that was not set before is removed again instead of being set to an empty text,
    // which other code could read as a folder.
    if (hadTmp) setenv("TMPDIR", oldTmp.c_str(), 1);
    else unsetenv("TMPDIR");
    SubDataTest::TearDown();
  }
  size_t TempEntries() const {
    size_t n = 0;
    // Counts the direct entries only. A folder left behind adds one, whatever it contains.
    for (auto& e : std::filesystem::directory_iterator(temp)) (void)e, n++;
    return n;
  }
  // A CAD document with an area, a map, a connection line and three survey elements, DM
  // records in the map's and the area's trees and one shared by two elements, saved with an
  // older element version after an element was deleted.
  std::string SaveDamaged(WORD version, bool damaged = true) {
    // Fills area, poly, line, divId and elms for the checks that follow. elms is only appended to,
    // so a test that calls this more than once clears it first.
    CVSvyCadDocument* cad = NewCad();
    CVTamrelSubData* sub = Sub(cad);
    EXPECT_NE(sub, nullptr);
    SVY_AREACREATEDATA r = PolyArea(0, 0, 50, 40);
    area = sub->CreateDivArea(r, "a");
    poly = r.poly;
    EXPECT_EQ(sub->ToDemMode(), 1);
    EXPECT_EQ(sub->GetObjMap(area, 1)->NewMap(501), 1);
    line = sub->GetKessenIndex()->GetLnIndex(501, 502, SVYCAD_LN_TYPE{});
    DEM* dem = cad->GetDem();
    std::unique_ptr<DEMDIVISION> div(sub->CreateAreaDivision(area));
    divId = div->GetId();
    // Point i gets address 600 + i, DM code 0x100 + i, order i and position (i, 2i), so each can
    // be recognised after the compaction. Point 3 is the one removed below.
    for (int i = 0; i < 4; i++) {
      DELM_PT pt(dem, DEM_NONE, DEM_NONE, div.get());
      pt.SvyMarkSw(1);
      pt.SetPt(PT(i, i * 2, 0));
      EXPECT_TRUE(pt.Append());
      EXPECT_EQ(SvyCadFig::SetAddr(&pt, 600 + i), 1);
      CDMElementRec rec;
      rec.wDmCode = (WORD)(0x100 + i);
      EXPECT_TRUE(SetDM_ExtElm(&pt, rec));
      EXPECT_TRUE(SetOrderData(&pt, DEM_ORDERDATA{(DWORD)i, 0}));
      elms.push_back(pt.GetNo());
    }
    {  // one deleted element leaves space to reclaim
      DEMELM gone(dem, elms.back());
      EXPECT_TRUE(gone.Remove());
      elms.pop_back();
    }
    if (damaged) {
      // The third point now shares the second one's tree, and its own blocks are left without an
      // owner. With the code 3 record under the division this makes two kinds of damage.
      DEMELM shared(dem, elms[2]);
      DEMELM owner(dem, elms[1]);
      shared.SetExtDataNo(owner.GetExtDataNo());
      shared.Flush();
      Block(div.get(), 3);
    }
    const std::string path = DocPath(4, "old.cdoc");
    EXPECT_TRUE(cad->DoSave(path.c_str()));
    if (damaged) {  // the maps' blocks are made by the save
      std::vector<ULONG> maps = objmaptest::TopObjects(dem, 1001);
      EXPECT_FALSE(maps.empty());
      DEMEXT m(dem, maps.front());
      Block(&m, 261);
    }
    // Set after the first save and just before the second, which overwrites the same file. The
    // tests pass 0 for the current version.
    dem->SetSaveVersion(version);
    EXPECT_TRUE(cad->DoSave(path.c_str()));
    cad->OnCloseDocument();
    return path;
  }

  std::string temp, oldTmp;
  bool hadTmp = false;
  WORD area = 0;
  ULONG divId = 0, line = 0;
  POLY poly;
  std::vector<ULONG> elms;
};

// the element of a division with that survey address
ULONG ElmOfAddr(DEM* dem, ULONG divId, ULONG addr) {
  // Searches by survey address because compaction copies the elements, and their old numbers no
  // longer hold.
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
  std::unique_ptr<DEMDIVISION> div(page->CreateDivisionFromID(divId));
  if (!div) return DEM_NONE;
  for (ULONG c = div->GetFirstChildNo(); c != DEM_NONE;) {
    DEMELM e(dem, c);
    ULONG a = 0;
    // Deleted elements stay in the chain and must be skipped. The address counts only when GetAddr
    // succeeds, since a is 0 otherwise.
    if (!e.IsDelete() && SvyCadFig::GetAddr(&e, a) && a == addr) return c;
    c = e.GetNextNo();
  }
  return DEM_NONE;
}

TEST_F(DocRepair, ADamagedOldDocumentIsCompactedOnLoadAndKeepsItsData) {
  for (WORD version : {(WORD)0x0F03, (WORD)0x1000}) {
    elms.clear();
    const std::string path = SaveDamaged(version);
    // Counted before loading, so the comparison shows what the compaction itself leaves behind.
    const size_t before = TempEntries();
    auto* doc = dynamic_cast<CVSvyCadDocument*>(app->DirectOpenDoc(path.c_str()));
    ASSERT_NE(doc, nullptr) << version;
    DEM* dem = doc->GetDem();
    EXPECT_EQ(CheckDocRepairNeed(dem), 1) << version;
    EXPECT_EQ(TempEntries(), before) << version;  // nothing left in the temporary folder
    // every element and area record; the two with records of their own have them again,
    // and the one that pointed at its neighbour's tree is left without extension data
    std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
    std::unique_ptr<DEMDIVISION> div(page->CreateDivisionFromID(divId));
    ASSERT_TRUE(div) << version;
    EXPECT_EQ(div->GetChildCount(DEMWALK_LIVE), 3u) << version;
    // Only addresses 600 and 601 can be looked up. The third point kept its place in the drawing
    // but lost its address along with the shared tree.
    for (int i = 0; i < 2; i++) {
      const ULONG e = ElmOfAddr(dem, divId, 600 + i);
      ASSERT_NE(e, DEM_NONE) << version << " " << i;
      DELM_PT x(dem, e);
      CDMElementRec rec;
      DEM_ORDERDATA order;
      ASSERT_TRUE(GetDM_ExtElm(&x, rec)) << i;
      EXPECT_EQ(rec.wDmCode, 0x100 + i);
      ASSERT_TRUE(GetOrderData(&x, order));
      EXPECT_EQ(order.dwOrder, (DWORD)i);
      EXPECT_EQ(x.GetPt(), PT(i, i * 2, 0));
    }
    // The third point is found by having no extension data at all. Exactly one such element means
    // that the other two got theirs back.
    int bare = 0;
    for (ULONG c = div->GetFirstChildNo(); c != DEM_NONE;) {
      DEMELM e(dem, c);
      if (!e.IsDelete() && e.GetExtDataNo() == DEM_NONE) bare++;
      c = e.GetNextNo();
    }
    EXPECT_EQ(bare, 1) << version;
    // The point deleted before the save must not return through the copy.
    EXPECT_EQ(ElmOfAddr(dem, divId, 603), DEM_NONE);
    CVTamrelSubData* s = Sub(doc);
    SVY_AREACREATEDATA rec;
    ASSERT_EQ(s->GetAreaData(area, rec), 1) << version;
    EXPECT_EQ(rec.poly, poly);
    EXPECT_TRUE(s->GetObjMap(area, 1)->IsMap(501)) << version;
    EXPECT_EQ(s->GetKessenIndex()->SrchLnIndex(501, 502), line) << version;
    // no DM record is left in a survey tree
    for (ULONG m : objmaptest::TopObjects(dem, 1001)) EXPECT_EQ(SerchExtData(dem, m, 0, 261), DEM_NONE);
    doc->OnCloseDocument();
  }
}

TEST_F(DocRepair, ASoundOrCurrentDocumentIsNotTouched) {
  // Each case meets one of the two conditions, an old version or damage. Loading compacts only
  // when both hold.
  struct Case {
    const char* what;
    WORD version;
    bool damaged;
  } cases[] = {{"old and sound", 0x0F03, false}, {"damaged, current version", 0, true}};
  for (const Case& c : cases) {
    elms.clear();
    const std::string path = SaveDamaged(c.version, c.damaged);
    auto* doc = dynamic_cast<CVSvyCadDocument*>(app->DirectOpenDoc(path.c_str()));
    ASSERT_NE(doc, nullptr) << c.what;
    for (ULONG e : elms) {
      DEMELM x(doc->GetDem(), e);
      EXPECT_FALSE(x.IsDelete()) << c.what;  // the same numbers: nothing was copied
    }
    doc->OnCloseDocument();
  }
}

TEST_F(DocRepair, NothingToReclaimGivesOneAndChangesNothing) {
  CVSvyCadDocument* cad = NewCad();
  const std::string dump = cad->GetDem()->DumpCanonical();
  // Makes sure of the precondition: in a new document nothing has been removed, so there is no
  // space to win.
  EXPECT_FALSE(HasDocFreeSpace(cad->GetDem()));
  EXPECT_EQ(CompactDocFile(cad, 0), 1);
  // The dump covers the model's content, so a copy made and brought back with any difference would
  // show here.
  EXPECT_EQ(cad->GetDem()->DumpCanonical(), dump);
  EXPECT_EQ(TempEntries(), 0u);
}

TEST_F(DocRepair, ACopyThatCannotComeBackLeavesTheDocumentAsLoaded) {
  const std::string path = SaveDamaged(0x0F03);
  // opened as a current document, so that loading does not compact it
  auto* doc = dynamic_cast<CVSvyCadDocument*>(app->DirectOpenDoc(path.c_str()));
  ASSERT_NE(doc, nullptr);
  DEM* dem = doc->GetDem();
  const std::string copy = tmp.Mod("copy.dat");
  const std::string work = tmp.Mod("work");
  // A first copy of the unchanged document shows that writing works, so the failures below come
  // from bringing a copy back.
  ASSERT_EQ(WriteRepairCopy(doc, copy.c_str()), 1);
  {  // a division of the copy that the document no longer has
    std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
    DEMDIVISION extra(dem, DEM_NONE, page->GetNo());
    extra.SetId(4242);
    // The division exists just long enough to get into the second copy, which replaces the first.
    // Once it is removed, the copy holds a division 4242 with no counterpart in the document.
    ASSERT_TRUE(extra.Append());
    ASSERT_EQ(WriteRepairCopy(doc, copy.c_str()), 1);
    ASSERT_TRUE(extra.Remove());
  }
  // Taken after the removal, because this is the state that each failed copy-back has to leave.
  const std::string dump = dem->DumpCanonical();
  EXPECT_EQ(CopyBackRepairCopy(doc, copy.c_str(), work.c_str(), 0), 0);
  EXPECT_EQ(dem->DumpCanonical(), dump);
  const std::string junk = tmp.Mod("junk.dat");
  {
    // A file that exists but is no storage fails on opening, and the missing file further down
    // fails even earlier. Neither may empty the document first.
    FILE* f = fopen(tmp.Os("junk.dat").c_str(), "wb");
    fputs("not a compound file", f);
    fclose(f);
  }
  EXPECT_EQ(CopyBackRepairCopy(doc, junk.c_str(), work.c_str(), 0), 0);
  EXPECT_EQ(CopyBackRepairCopy(doc, tmp.Mod("missing.dat").c_str(), work.c_str(), 0), 0);
  EXPECT_EQ(dem->DumpCanonical(), dump);
  doc->OnCloseDocument();
}

// Another instance's files of the fixed names, and a second process compacting at the same
// time, are left alone.
TEST_F(DocRepair, CompactionsKeepApartFromEachOther) {
  const std::string path = SaveDamaged(0x0F03);
  // The folder and the file stand for those of another running instance. A compaction that used
  // these names directly would overwrite or delete them.
  std::filesystem::create_directories(temp + "/$RepairData_TmpDir");
  {
    FILE* f = fopen((temp + "/$RepairData_TmpDir/theirs").c_str(), "wb");
    fclose(f);
  }
  {
    FILE* f = fopen((temp + "/~TMPRepair.DAT").c_str(), "wb");
    fclose(f);
  }
  auto* doc = dynamic_cast<CVSvyCadDocument*>(app->DirectOpenDoc(path.c_str()));
  ASSERT_NE(doc, nullptr);
  // Counted after loading, so it includes the two planted entries and should be the same at the
  // end.
  const size_t entries = TempEntries();
  // After the fork both processes hold the same document in separate memory but share the
  // temporary folder, so only their file names can collide.
  const pid_t child = fork();
  // The child reports through its exit code and leaves with _exit, so it does not run the
  // fixture's cleanup, which would remove the folders the parent still uses.
  if (child == 0) {
    // the child compacts its own copy of the document
    _exit(CompactDocFile(doc, 0) == 1 && CheckDocRepairNeed(doc->GetDem()) == 1 ? 0 : 1);
  }
  ASSERT_GT(child, 0);
  // The parent compacts before it waits, which lets the two runs overlap.
  EXPECT_EQ(CompactDocFile(doc, 0), 1);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(std::filesystem::exists(temp + "/$RepairData_TmpDir/theirs"));
  EXPECT_TRUE(std::filesystem::exists(temp + "/~TMPRepair.DAT"));
  EXPECT_EQ(TempEntries(), entries);
  doc->OnCloseDocument();
}

}  // namespace

namespace {

// Emptying for the copy-back: a CAD document keeps (or gets) one connection-line section of
// each code, a part document gets none; every division keeps its area record.
TEST_F(DocRepair, EmptyingKeepsAreaRecordsAndSectionsByDocumentKind) {
  // sections is the number of top objects expected for each section code after emptying.
  struct Case {
    const char* what;
    bool part;
    size_t sections;
  } cases[] = {{"CAD document", false, 1}, {"part document", true, 0}};
  for (const Case& c : cases) {
    CVDocument* doc = c.part ? (CVDocument*)NewPart() : (CVDocument*)NewCad();
    ASSERT_NE(doc, nullptr) << c.what;
    CVTamrelSubData* sub = Sub(doc);
    // A part document is checked through its area 0, and a CAD document through the area created
    // here.
    WORD a = 0;
    if (!c.part) {
      SVY_AREACREATEDATA r = PolyArea(0, 0, 5, 5);
      a = sub->CreateDivArea(r, "a");
    }
    SVY_AREACREATEDATA before;
    ASSERT_EQ(sub->GetAreaData(a, before), 1) << c.what;
    DEM* dem = doc->GetDem();
    // old sections of a CAD document are dropped with the DM tops; the kept ones are the copies
    ClearDocForRepair(doc, c.part ? 1 : 0);
    // The step of 2 visits the eight even codes from 1010 to 1024. A CAD document must have
    // exactly one section of each, so both a lost and a doubled one fail.
    for (ULONG code = 1010; code <= 1024; code += 2)
      EXPECT_EQ(objmaptest::TopObjects(dem, code).size(), c.sections) << c.what << " " << code;
    SVY_AREACREATEDATA after;
    // The elements are gone by now, but the copied data needs the areas to return to, so the
    // record must still be readable with the same polygon.
    ASSERT_EQ(sub->GetAreaData(a, after), 1) << c.what;
    EXPECT_EQ(after.poly, before.poly) << c.what;
    doc->OnCloseDocument();
  }
}

}  // namespace
