// The command tables and command states of both survey documents.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "documents/SvyDocCmd.h"
#include "documents/TamrelMapSw.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "mfc/CCmdUI.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "suite/SvyFileConvert.h"
#include "tests/documents/SubDataTestUtil.h"

namespace {

using subdatatest::SubDataTest;

// the commands the base started, whatever document they were for
std::vector<UINT>& Started() {
  // One list serves the whole process and outlives each test, so SetUp, TearDown and each table
  // row clear it.
  static std::vector<UINT> s;
  return s;
}
// Serves as the create procedure of the test commands: it notes the id and returns null, so no
// VCmdProc comes into being.
VCmdProc* Record(CVDocument*, UINT id) {
  Started().push_back(id);
  return nullptr;
}

class SvyDocCmd : public SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    // 3 is the part document's system and 4 the CAD document's. Only ids registered here with
    // Record can show up in Started(), so a row that expects kBase needs its id in this list.
    for (UINT sys : {3u, 4u})
      for (UINT id : {33028u, 33053u, 33054u, 33216u, 33100u, 33843u, 33892u, 33993u})
        app->GetCmdManager(sys, true)->AddInf(new VCmdInf(id, "test"))->SetCreateProc(&Record);
    ASSERT_TRUE(road.Create(frame));
    frame->SetRoadBar(&road);
    part = NewPart();
    cad = NewCad();
    ASSERT_NE(part, nullptr);
    ASSERT_NE(cad, nullptr);
    // Cleared after the documents are made, so that anything their creation starts does not count.
    Started().clear();
    svyfileconvert::Calls().clear();
  }
  void TearDown() override {
    frame->SetRoadBar(nullptr);
    Started().clear();
    svyfileconvert::Calls().clear();
    SubDataTest::TearDown();
  }
  CVSvyRoadBar road;
  CVSvyPartDocument* part = nullptr;
  CVSvyCadDocument* cad = nullptr;
};

TEST_F(SvyDocCmd, EachIdReachesItsHandlerAndTheRoadBarStopsThree) {
  enum Doc { kCad, kPart };
  // kBase shows as the id in Started(), kImport and kExport as one conversion call, and kNothing
  // as neither.
  enum Effect { kBase, kNothing, kImport, kExport };
  struct Row {
    Doc doc;
    bool ex;  // the extended range (OnDocExCmd)
    UINT id;
    bool roadActive;
    Effect effect;
  };
  // The extended rows try the ends of two ranges and their neighbours: 33893 to 33952 import,
  // 33953 to 33992 export, while 33892 and 33993 go to the base. An active road stops 33028, 33053
  // and 33054 but lets 33100 through.
  const Row rows[] = {
      {kCad, false, 33028, true, kNothing},  {kCad, false, 33053, true, kNothing},
      {kCad, false, 33054, true, kNothing},  {kCad, false, 33028, false, kBase},
      {kCad, false, 33100, true, kBase},     {kCad, false, 33216, false, kBase},
      {kPart, false, 33054, true, kNothing}, {kPart, false, 33053, false, kBase},
      {kCad, true, 33892, false, kBase},     {kCad, true, 33893, false, kImport},
      {kCad, true, 33952, false, kImport},   {kCad, true, 33953, false, kExport},
      {kCad, true, 33992, false, kExport},   {kCad, true, 33993, false, kBase},
      {kPart, true, 33892, false, kBase},    {kPart, true, 33893, false, kImport},
      {kPart, true, 33952, false, kImport},  {kPart, true, 33953, false, kExport},
      {kPart, true, 33992, false, kExport},  {kPart, true, 33993, false, kBase},
      {kCad, true, 33843, false, kNothing},  // a toggle of the CAD document only
      {kPart, true, 33843, false, kBase},    // the part document toggles, then starts it
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.doc << " " << r.id << " road " << r.roadActive);
    Started().clear();
    svyfileconvert::Calls().clear();
    road.SetActive(r.roadActive);
    CVDocument* doc = r.doc == kCad ? (CVDocument*)cad : (CVDocument*)part;
    if (r.ex) doc->OnDocExCmd(r.id);
    else doc->OnDocCmd(r.id);
    EXPECT_EQ(Started(), r.effect == kBase ? std::vector<UINT>{r.id} : std::vector<UINT>{});
    std::vector<svyfileconvert::Call> conv;
    // The expected call is a flag, true for import, and the id: 33953 gives {false, 33953}.
    if (r.effect == kImport || r.effect == kExport) conv.push_back({r.effect == kImport, r.id});
    EXPECT_EQ(svyfileconvert::Calls(), conv);
  }
}

TEST_F(SvyDocCmd, MapSwitchCommandsToggleAndShowTheirState) {
  struct Sw {
    UINT id;
    int (*get)(CVDocument*);
  };
  const Sw sws[] = {
      {33843, &Tamrel_GetDrawDivMapSw}, {33844, &Tamrel_GetDrawGrpMapSw}, {33845, &Tamrel_GetDrawGsiMapSw}};
  // the shipped conditions have the GSI map alone: the division and group maps are the
  // third and fourth blocks under the map block
  std::vector<std::unique_ptr<SvyPzDocJkn_Blk>> mine;
  for (CVDocument* doc : {(CVDocument*)cad, (CVDocument*)part})
    for (int i = 0; i < 3; ++i) {
      // mine owns the blocks and the documents get only plain pointers. With the one shipped block
      // these three make four, so the third and fourth positions exist.
      mine.push_back(std::make_unique<SvyPzDocJkn_Blk>());
      Sub(doc)->PzDocJkn().GetMapTopBlk().AddChild(mine.back().get());
    }
  for (CVDocument* doc : {(CVDocument*)cad, (CVDocument*)part})
    for (const Sw& s : sws) {
      SCOPED_TRACE(s.id);
      // The starting state may be either one. The second command has to bring it back, which tells
      // a toggle from a one-way set.
      const int before = s.get(doc);
      doc->OnDocExCmd(s.id);
      EXPECT_EQ(s.get(doc), before ? 0 : 1);
      CTestCmdUI ui;
      ui.m_nID = s.id;
      doc->OnUpdateUIDocEx(&ui);
      EXPECT_EQ(ui.m_nCheck, before ? 0 : 1);
      EXPECT_TRUE(ui.m_bEnabled);
      doc->OnDocExCmd(s.id);
      EXPECT_EQ(s.get(doc), before);
    }
  // The blocks die with mine at the end of this test while the documents live on, so they have to
  // leave the tree first.
  for (auto& b : mine) b->Unlink();
}

TEST_F(SvyDocCmd, CommandStatesFollowTheTables) {
  enum Kind { kDoc, kEx, kEdit };
  struct Row {
    bool isCad;
    Kind kind;
    UINT id;
    BOOL enabled;
    int check;  // -1: none set
  };
  CVTamrelSubData* cadSub = Sub(cad);
  ASSERT_NE(cadSub, nullptr);
  // With the lock at 1 the CAD document's 33805 shows a check; once it is back at 0 the same id
  // has to show 0, not the -1 of a command without a check.
  cadSub->SetAreaLock(1);
  // 33805, 33793 and 33982 appear for both kinds: enabled for the CAD document, disabled for the
  // part document. 33946, next to the disabled 33944 and 33945, has to stay enabled.
  const Row rows[] = {
      {true, kEx, 33805, TRUE, 1},     {true, kEx, 33793, TRUE, -1},    {true, kEx, 33982, TRUE, -1},
      {false, kDoc, 32780, FALSE, -1}, {false, kDoc, 33144, FALSE, -1}, {false, kDoc, 33151, FALSE, -1},
      {false, kDoc, 33100, TRUE, -1},  {false, kEx, 33805, FALSE, -1},  {false, kEx, 33793, FALSE, -1},
      {false, kEx, 33804, FALSE, -1},  {false, kEx, 33944, FALSE, -1},  {false, kEx, 33945, FALSE, -1},
      {false, kEx, 33982, FALSE, -1},  {false, kEx, 33983, FALSE, -1},  {false, kEx, 33946, TRUE, -1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.isCad << " " << r.id);
    CTestCmdUI ui;
    ui.m_nID = r.id;
    CVDocument* doc = r.isCad ? (CVDocument*)cad : (CVDocument*)part;
    if (r.kind == kDoc) doc->OnUpdateUIDoc(&ui);
    else doc->OnUpdateUIDocEx(&ui);
    EXPECT_EQ(ui.m_bEnabled, r.enabled);
    EXPECT_EQ(ui.m_nCheck, r.check);
  }
  cadSub->SetAreaLock(0);
  CTestCmdUI lock;
  lock.m_nID = 33805;
  cad->OnUpdateUIDocEx(&lock);
  EXPECT_EQ(lock.m_nCheck, 0);
}

TEST_F(SvyDocCmd, CopyCutPasteAreOffWhileTheCursorStays) {
  CVTamrelSubData* sub = Sub(part);
  ASSERT_NE(sub, nullptr);
  part->SelectElm(1, TRUE);  // the base enables the edit commands with a selection
  // The ids are MFC's ID_EDIT_COPY, ID_EDIT_CUT and ID_EDIT_PASTE. Mode 0 runs first and shows
  // that the selection did enable them, so the FALSE under mode 1 comes from the cursor mode.
  for (WORD stay : {(WORD)0, (WORD)1})
    for (UINT id : {57634u, 57635u, 57637u}) {
      SCOPED_TRACE(testing::Message() << stay << " " << id);
      sub->SetStayGcsrMode(stay);
      CTestCmdUI ui;
      ui.m_nID = id;
      part->OnUpdateUIEditCmd(&ui);
      EXPECT_EQ(ui.m_bEnabled, stay ? FALSE : TRUE);
    }
  sub->SetStayGcsrMode(0);
}

}  // namespace
