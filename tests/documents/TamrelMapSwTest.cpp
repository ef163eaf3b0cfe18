/*
 * Checks the option word and the switches that the Tamrel calls read from and write to the
 * children of a CAD document's map top block. The fixture opens a document that has only the GSI
 * block, and the tests link in more blocks with Add. The children carry no name here, only a
 * switch, so their order decides their part: GSI, vector, then the division and group maps. The
 * tests then compare the word, the single getters, the modified flag and the frame's update
 * counter.
 */
#include "documents/TamrelMapSw.h"

#include <gtest/gtest.h>

#include <memory>

#include "documents/SubDataTestUtil.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "suite/DrawMapUtil.h"

namespace {

// A CAD document whose map top block gets the children a test asks for: the shipped
// conditions have the GSI map only, so the others are blocks of the test, linked in.
class TamrelMapSw : public subdatatest::SubDataTest {
 protected:
  void SetUp() override {
    SubDataTest::SetUp();
    cad = NewCad();
    ASSERT_NE(cad, nullptr);
    top = &Sub(cad)->PzDocJkn().GetMapTopBlk();
    gsi = top->GetChild();
    ASSERT_NE(gsi, nullptr);
  }
  void TearDown() override {
    // The document's tree must stop pointing at the test's blocks before the base class tears
    // down, as they belong to this fixture and not to the document.
    for (auto& b : mine) b->Unlink();
    SubDataTest::TearDown();
  }
  SvyPzDocJkn_Blk* Add(SvyPzDocJkn_Blk* parent, unsigned char sw) {
    // The vector owns the block and the tree gets the bare pointer, so growing the vector moves no
    // block that is already linked.
    mine.push_back(std::make_unique<SvyPzDocJkn_Blk>());
    mine.back()->SetSw(sw);
    parent->AddChild(mine.back().get());
    return mine.back().get();
  }
  CVSvyCadDocument* cad = nullptr;
  SvyPzDocJkn_Blk* top = nullptr;
  SvyPzDocJkn_Blk* gsi = nullptr;
  std::vector<std::unique_ptr<SvyPzDocJkn_Blk>> mine;
};

TEST_F(TamrelMapSw, WithTheGsiMapAloneTheWordHasItsBitsAndTheFramesOnly) {
  // Switch 0 gives 0x40 and 2 gives 0x800, while 1 and 3 add nothing. The frame's flag adds 0x200
  // on its own, so switch 2 with the flag gives 0xA00.
  struct Case {
    unsigned char sw;
    BOOL temhide;
    unsigned long word;
  } cases[] = {{0, FALSE, 0x40}, {1, FALSE, 0}, {2, FALSE, 0x800}, {3, FALSE, 0}, {0, TRUE, 0x240}, {2, TRUE, 0xA00}};
  for (const Case& c : cases) {
    gsi->SetSw(c.sw);
    frame->SetGsiMapTemhideSw(c.temhide);
    EXPECT_EQ(Tamrel_GetDrawMapOption(cad), c.word) << (int)c.sw;
    EXPECT_EQ(Tamrel_GetDrawGsiMapSw(cad), c.sw ? 1 : 0);
  }
  EXPECT_EQ(Tamrel_GetDrawDivMapSw(cad), 0);  // no such block
  EXPECT_EQ(Tamrel_GetDrawGsiMapVectorSw(cad), 0);
  frame->SetGsiMapTemhideSw(TRUE);
  EXPECT_EQ(Tamrel_GetDrawMapOption(nullptr), 0x200u);  // the frame's bit needs no document
  frame->SetGsiMapTemhideSw(FALSE);
}

TEST_F(TamrelMapSw, VectorLayersDivisionAndGroupMapsAddTheirBits) {
  gsi->SetSw(1);
  SvyPzDocJkn_Blk* vec = Add(top, 2);
  std::vector<SvyPzDocJkn_Blk*> layers;
  // Layer i answers for bit 0x10000 shifted left by i: layer 0 gives 0x10000, layer 2 gives
  // 0x40000 and layer 8 gives 0x1000000.
  for (int i = 0; i < 11; ++i) layers.push_back(Add(vec, 0));
  layers[0]->SetSw(1);
  layers[2]->SetSw(1);
  layers[3]->SetSw(2);  // a layer counts only with 1
  EXPECT_EQ(Tamrel_GetDrawMapOption(cad), 0x1400u + 0x10000 + 0x40000);
  EXPECT_EQ(Tamrel_GetDrawGsiMapVectorSw(cad), 1);
  layers[8]->SetSw(1);
  layers[9]->SetSw(1);  // past the ninth: not looked at
  EXPECT_EQ(Tamrel_GetDrawMapOption(cad), 0x1400u + 0x10000 + 0x40000 + 0x1000000);
  for (auto* l : layers) l->SetSw(0);
  EXPECT_EQ(Tamrel_GetDrawGsiMapVectorSw(cad), 0);  // the switch without a layer
  // Vector switch 1 gives 0x1000 where 2 gave 0x1400; the layer bits are the same for both.
  vec->SetSw(1);
  layers[1]->SetSw(1);
  EXPECT_EQ(Tamrel_GetDrawMapOption(cad), 0x1000u + 0x20000);
  vec->SetSw(0);
  EXPECT_EQ(Tamrel_GetDrawGsiMapVectorSw(cad), 0);

  SvyPzDocJkn_Blk* div = Add(top, 0);
  SvyPzDocJkn_Blk* grp = Add(top, 0);
  // The vector block is off, yet the bit of its layer 1 stays in the word. The two new blocks add
  // 0x10 and 0x20 because they are there and off; a missing block adds neither.
  EXPECT_EQ(Tamrel_GetDrawMapOption(cad), 0x20000u + 0x10 + 0x20);
  cad->SetModifiedFlag(FALSE);
  int bars = frame->drawSwUpdates;
  // Any value but 0 is stored as 1, here 5.
  Tamrel_SetDrawDivMapSw(cad, 5);
  EXPECT_EQ(div->GetSw(), 1);
  EXPECT_TRUE(cad->IsModified());
  EXPECT_EQ(frame->drawSwUpdates, bars + 1);
  Tamrel_SetDrawGrpMapSw(cad, 1);
  EXPECT_EQ(Tamrel_GetDrawGrpMapSw(cad), 1);
  EXPECT_EQ(Tamrel_GetDrawMapOption(cad), 0x20000u);
  Tamrel_SetDrawGrpMapSw(cad, 0);
  EXPECT_EQ(grp->GetSw(), 0);
}

TEST_F(TamrelMapSw, TheMapSwitchOfTheActiveDocumentKeepsItsLowByte) {
  cad->SetModifiedFlag(FALSE);
  // 258 is 0x102, so the byte-wide switch keeps 2.
  Tamrel_SetDrawMapSw(258);
  EXPECT_EQ(top->GetSw(), 2);
  EXPECT_EQ(Tamrel_GetDrawMapSw(), 2);
  EXPECT_TRUE(cad->IsModified());
  Tamrel_SetDrawMapSw(0);
  EXPECT_EQ(Tamrel_GetDrawMapSw(), 0);
  // setters of a block that is not there change nothing
  cad->SetModifiedFlag(FALSE);
  Tamrel_SetDrawDivMapSw(cad, 1);
  EXPECT_FALSE(cad->IsModified());
}

TEST_F(TamrelMapSw, TurningTheGsiMapOnShowsThePolicyWhenTheLibraryAsks) {
  struct Case {
    int policy, value;
    std::vector<std::string> calls;
    unsigned char sw;
  } cases[] = {{1, 3, {"DrawMapGetShowGsiPolicy", "DrawMapGsiPolicy"}, 1},
               {0, 3, {"DrawMapGetShowGsiPolicy"}, 1},
               {1, 0, {"DrawMapGetShowGsiPolicy"}, 0}};
  // The rows share one block: the second finds the switch already at 1 and the document is still
  // marked as modified. Value 0 asks for the policy setting too but never shows the policy.
  for (const Case& c : cases) {
    svy::DrawMapUtil() = {};
    svy::DrawMapUtil().showGsiPolicy = c.policy;
    cad->SetModifiedFlag(FALSE);
    Tamrel_SetDrawGsiMapSw(cad, c.value);
    std::vector<std::string> got;
    for (const auto& call : svy::DrawMapUtil().calls) got.push_back(call.entry);
    EXPECT_EQ(got, c.calls) << c.policy << " " << c.value;
    EXPECT_EQ(gsi->GetSw(), c.sw);
    EXPECT_TRUE(cad->IsModified());
  }
}

}  // namespace
