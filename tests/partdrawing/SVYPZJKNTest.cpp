/*
 * Checks the switch snapshot that tells drawing which attribute sets and point codes to show. The
 * plain tests work on an unconnected object: its defaults, its keyed tables, the rule that merges
 * two switches, and plot sizes. The BlockSwitches tests load one small definition into both the
 * system conditions and a document, connect the two, and let SetAllBlkSw fill the document's
 * snapshot from its block tree. The last two tests set switches by name through the host's open
 * binder, using a separate snapshot.
 */
#include <gtest/gtest.h>

#include <string>

#include "geometry/MTRX.h"
#include "mfc/CException.h"
#include "partdrawing/SVYPZJKN.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "tests/partdrawing/PzTestUtil.h"

namespace {

TEST(DrawingSwitches, ADefaultSnapshotDrawsEverything) {
  SVYPZJKN j;
  // With empty tables, a key without an entry reads as 1, so a set is drawn unless something says
  // otherwise.
  EXPECT_EQ(j.GetAttrSetSw(0), 1);
  EXPECT_EQ(j.GetAttrSetSw(12345), 1);
  EXPECT_EQ(j.GetPointSw(101), 1);
  EXPECT_EQ(j.IsDspBkgndMode(3), 0);
  EXPECT_EQ(j.GetDispMode(), 3);
  EXPECT_EQ(j.GetPaintMode(), 1);
  EXPECT_EQ(j.GetPaintSw(), 1);
  EXPECT_EQ(j.GetBkcolNo(), 15);
  EXPECT_EQ(j.IsZahyouDispSel(), 0);
  EXPECT_EQ(j.IsDspListOnly(), 0);
  EXPECT_EQ(j.GetFixColor(), 65535);
  EXPECT_EQ(j.GetFixStyle(), 255);
  EXPECT_EQ(j.GetFixPaintColor(), 65535);
  EXPECT_EQ(j.GetFixPaintPattern(), 255);
  EXPECT_DOUBLE_EQ(j.GetPlotSize(nullptr), 10.0);
  EXPECT_DOUBLE_EQ(j.GetPlotStrSize(nullptr), 10.0);
}

// Adding returns the index of the new entry, or -1 for a key already present. Setting or deleting
// by key returns 1 when the key was found and 0 when it was not.
TEST(DrawingSwitches, TablesAddSetAndRemoveByKey) {
  SVYPZJKN j;
  EXPECT_EQ(j.AddAttrSet({4, 0}), 0);
  EXPECT_EQ(j.AddAttrSet({7, 2}), 1);
  EXPECT_EQ(j.AddAttrSet({4, 1}), -1);  // a key once
  EXPECT_EQ(j.GetAttrSetSw(4), 0);
  // Background mode follows from the switch value 2 that key 7 was added with.
  EXPECT_EQ(j.IsDspBkgndMode(7), 1);
  EXPECT_EQ(j.SetAttrSetSw(9, 0), 0);  // absent: nothing added
  EXPECT_EQ(j.GetAttrSetCnt(), 2);
  EXPECT_EQ(j.SetAttrSetSw(7, 1), 1);
  EXPECT_EQ(j.GetAttrSetSw(7), 1);
  EXPECT_EQ(j.GetAttrSetSw(4), 0);
  EXPECT_EQ(j.AddPoint({101, 0}), 0);
  EXPECT_EQ(j.AddPoint({201, 2}), 1);
  EXPECT_EQ(j.SetPointSw(301, 0), 0);
  EXPECT_EQ(j.DelPoint(301), 0);
  EXPECT_EQ(j.DelPoint(101), 1);
  EXPECT_EQ(j.GetPointCnt(), 1);
  // Deleting 101 at index 0 moves 201 down from index 1, so an index does not stay valid across a
  // delete.
  EXPECT_EQ(j.GetPoint(0).nKey, 201);
  EXPECT_EQ(j.GetPointSw(101), 1);
  // MFC exceptions are thrown by pointer, so the handler has to release the object with Delete. An
  // exception of another type passes through and fails the test.
  auto throwsInvalidArg = [](auto fn) {
    try {
      fn();
    } catch (CInvalidArgException* e) {
      e->Delete();
      return true;
    }
    return false;
  };
  // Two entries are left, so index 2 is the first one past the end.
  EXPECT_TRUE(throwsInvalidArg([&] { j.GetAttrSet(2); }));
  EXPECT_TRUE(throwsInvalidArg([&] { j.SetPoint(-1, {1, 1}); }));
  // Writing by index replaces the whole record, key included: key 4 becomes key 5 and the count
  // stays 2.
  j.SetAttrSet(0, {5, 2});
  EXPECT_EQ(j.GetAttrSetSw(5), 2);

  SVYPZJKN copy;
  copy.AddPoint({901, 0});
  copy.CopySw(j);
  EXPECT_EQ(copy.GetAttrSetCnt(), 2);
  // The copy replaces the old tables instead of merging into them, so 901 is gone and reads as the
  // default 1.
  EXPECT_EQ(copy.GetPointSw(901), 1);
  EXPECT_EQ(copy.GetPointSw(201), 2);
  // Copying onto itself must not empty the tables before they are read.
  copy.CopySw(copy);
  EXPECT_EQ(copy.GetAttrSetCnt(), 2);
  copy.RemoveAll();
  EXPECT_EQ(copy.GetAttrSetCnt() + copy.GetPointCnt(), 0);
}

TEST(DrawingSwitches, CombiningSwitches) {
  // current, next, result
  const int cases[][3] = {{1, 0, 0}, {1, 1, 1}, {1, 2, 2}, {2, 1, 2}, {2, 0, 0}, {0, 2, 0}, {0, 1, 0}};
  // ChangeSw updates its first argument in place. A 0 on either side gives 0, and otherwise a 2 on
  // either side gives 2, so the order of merging does not matter.
  for (const auto& c : cases) {
    unsigned char cur = (unsigned char)c[0];
    SVYPZJKN::ChangeSw(cur, (unsigned char)c[1]);
    EXPECT_EQ(cur, c[2]) << c[0] << "," << c[1];
  }
}

TEST(DrawingSwitches, FixedAttributesSetDisplayModeSixteen) {
  SVYPZJKN j;
  j.SetFixAttr(3, 4, 5, 6);
  EXPECT_EQ(j.GetDispMode(), 16);
  EXPECT_EQ(j.GetFixColor(), 3);
  EXPECT_EQ(j.GetFixStyle(), 4);
  EXPECT_EQ(j.GetFixPaintColor(), 5);
  EXPECT_EQ(j.GetFixPaintPattern(), 6);
}

TEST(DrawingSwitches, PlotSizesAreMappedByAGivenMatrix) {
  SVYPZJKN j;
  j.SetDmyPlotSize(8);
  j.SetDmyPlotStrSize(3);
  MTRX m;
  m.Zoom(2.5);
  EXPECT_DOUBLE_EQ(j.GetPlotSize(nullptr), 8.0);
  // 8 times the zoom of 2.5 gives 20; a null matrix leaves the size unscaled.
  EXPECT_DOUBLE_EQ(j.GetPlotSize(&m), 20.0);
  EXPECT_DOUBLE_EQ(j.GetPlotStrSize(&m), 7.5);
}

// A document whose blocks exercise the switch rules.
class BlockSwitches : public pztest::PzHost {
 protected:
  void SetUp() override {
    pztest::PzHost::SetUp();
    std::string def = File("sw.def",
                           "[START SECT1]\n"
                           "[START LINESET]\n[INF DATANAME L1]\n[END]\n"
                           "[START LINESET]\n[INF DATANAME L2]\n[END]\n"
                           "[START PAINTSET]\n[INF DATANAME N1]\n[END]\n"
                           "[START POINTSET]\n[INF DATANAME P, DEFPLTSIZE 6, DEFSTRSIZE 2]\n[END]\n"
                           "[END]\n"
                           "[START SECT2]\n"
                           "[LBLK DATANAME top, DEFSW 1]\n"
                           "[MBLK DATANAME bg, DEFSW 2]\n"
                           "[SBLK DATANAME a, LINESET L1, DEFSW 1]\n"
                           "[SBLK DATANAME p1, POINTSET P, ZCODE 101, DEFSW 1]\n"
                           "[SBLK DATANAME pnone, POINTSET P, DEFSW 0]\n"
                           "[MBLK DATANAME off, DEFSW 0]\n"
                           "[SBLK DATANAME b, LINESET L2, DEFSW 2]\n"
                           "[SBLK DATANAME again, LINESET L1, DEFSW 0]\n"
                           "[SBLK DATANAME unknown, LINESET L9, DEFSW 0]\n"
                           "[SBLK DATANAME noset, DEFSW 0]\n"
                           "[MBLK DATANAME on, DEFSW 1]\n"
                           "[SBLK DATANAME n, PAINTSET N1, DEFSW 2]\n"
                           "[END]\n");
    // The same file is read twice: here for the sets of SECT1, then by doc for the blocks of
    // SECT2.
    ASSERT_EQ(sys.LoadDefFile(def.c_str()), 1);
    doc.Connect(sys, 1);
    doc.LoadDefFile(def.c_str());
    doc.SetAllBlkSw();
  }
  // Declared before doc so that it is destroyed after it, as doc stays connected to it.
  SvyPzSysJkn sys;
  SvyPzDocJkn doc;
};

TEST_F(BlockSwitches, ABlocksAncestorsDecideWithZeroOverTwo) {
  SVYPZJKN& j = doc.SvyPzJkn();
  EXPECT_EQ(j.GetAttrSetSw(sys.GetAttrSetPos("L1")), 2);  // 1 under a parent with 2
  EXPECT_EQ(j.GetAttrSetSw(sys.GetAttrSetPos("L2")), 0);  // 2 under a parent with 0
  // The 2 is the block's own; its ancestors "on" and "top" both have 1.
  EXPECT_EQ(j.GetAttrSetSw(sys.GetAttrSetPos("N1")), 2);
  EXPECT_EQ(j.GetPointSw(101), 2);
  // the later block of L1, an unknown set, a block without a set and one without a
  // point code add nothing
  EXPECT_EQ(j.GetAttrSetCnt(), 3);
  EXPECT_EQ(j.GetPointCnt(), 1);
  SvyPzDocJkn_Blk* top = &doc.GetSvyTopBlk();
  top->SetSw(0);
  // j refers to the document's own snapshot. This second pass has to replace the earlier entries,
  // since adding a key that exists is refused.
  doc.SetAllBlkSw();
  EXPECT_EQ(j.GetAttrSetSw(sys.GetAttrSetPos("N1")), 0);  // an ancestor with 0 wins over 2
  EXPECT_EQ(j.GetPointSw(101), 0);
  EXPECT_EQ(j.AddSw(top), -1);  // names no set
  EXPECT_EQ(j.AddSw(nullptr), -1);
}

TEST_F(BlockSwitches, TheSnapshotReadsTheSystemConditionsItIsConnectedTo) {
  SVYPZJKN& j = doc.SvyPzJkn();
  EXPECT_EQ(j.IsDspListOnly(), 1);  // a part document draws only the display list
  // The sizes come from DEFPLTSIZE 6 and DEFSTRSIZE 2 of set P, not from the unconnected default
  // of 10.
  EXPECT_DOUBLE_EQ(j.GetPlotSize(nullptr), 6.0);
  EXPECT_DOUBLE_EQ(j.GetPlotStrSize(nullptr), 2.0);
  // While connected, the snapshot's own colour is not what is read back: 15 still comes from sys,
  // and a later change in sys shows without a new SetAllBlkSw.
  j.SetBkcolNo(3);
  EXPECT_EQ(j.GetBkcolNo(), 15);
  sys.SetBkcolNo(8);
  sys.SetZahyouSel(1);
  EXPECT_EQ(j.GetBkcolNo(), 8);
  EXPECT_EQ(j.IsZahyouDispSel(), 1);
  EXPECT_EQ(j.GetPaintSw(), 1);
}

TEST_F(BlockSwitches, SwitchingASetByNameNeedsTheHostsBinder) {
  SVYPZJKN j;
  EXPECT_EQ(j.SetAttrSetSw(SJIS("境界線設定"), 0), 0);  // no host
  OpenBinder({});
  // the binder survey data holds the system conditions of the shipped definition
  SvyPzSysJkn* binderSys = Survey()->GetPzSysJknPtr();
  ASSERT_NE(binderSys, nullptr);
  // Entries are keyed by the set's position in the binder's conditions, not in the fixture's sys.
  int pos = binderSys->GetAttrSetPos(SJIS("境界線設定"));
  ASSERT_GE(pos, 0);
  // The entry has to exist first, because setting by name does not add one.
  j.AddAttrSet({pos, 1});
  EXPECT_EQ(j.SetAttrSetSw(SJIS("境界線設定"), 0), 1);
  EXPECT_EQ(j.GetAttrSetSw(pos), 0);
  EXPECT_EQ(j.SetAttrSetSw("L9", 2), 1);                // a set the binder lacks: nothing changes
  EXPECT_EQ(j.SetAttrSetSw(SJIS("三斜線設定"), 2), 1);  // a set without an entry: nothing added
  EXPECT_EQ(j.GetAttrSetCnt(), 1);
  EXPECT_EQ(j.GetAttrSetSw(pos), 0);
}

TEST_F(BlockSwitches, PartSystemDataOfAnotherKindChangesNoSwitch) {
  SVYPZJKN j;
  j.AddAttrSet({0, 1});
  OpenBinder({}, new TrelkSysData);
  // The result 1 does not mean that a switch changed: here the part data is not survey data, and
  // the entry keeps its 1.
  EXPECT_EQ(j.SetAttrSetSw(SJIS("境界線設定"), 0), 1);
  EXPECT_EQ(j.GetAttrSetSw(0), 1);
}

}  // namespace
