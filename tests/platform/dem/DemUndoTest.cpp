// Undo and redo of whole steps give back the model exactly.
#include "DemTestUtil.h"

using namespace demtest;

namespace {

// Drives the undo history of a model through whole steps: closing them, walking back and forward,
// dropping redo, stopping the history and exceeding its size. Changes go in through object handles
// that are appended, flushed or removed, and UndoStep with a name then closes them as one step and
// returns the new position. Without a name it takes one step back, and -1 reports that no step was
// closed or undone. The long test keeps a canonical dump per position and compares it in both
// directions, while the shorter ones watch positions, step counts and what the handles report.
TEST(DemUndo, TenStepsUndoneAndRedoneRestoreTheModelExactly) {
  DEM dem;
  Built b;
  BuildModel(dem, b);
  ASSERT_GT(dem.UndoStep("build"), 0);
  const int base = dem.GetStepPos();
  // The entry at index n is the model n steps after the build, so position base + n pairs with
  // dumps[n] in the loops below.
  std::vector<std::string> dumps{dem.DumpCanonical()};
  for (int s = 0; s < 10; s++) {
    // Ten rounds run the five kinds of change twice; indexes and values built from s keep the
    // second round from repeating the first.
    switch (s % 5) {
      case 0: {  // new elements with blocks
        // Rounds 0 and 5 pick divs[0] and divs[2], which steers clear of divs[1], removed in round
        // 3.
        DEMDIVISION div(&dem, b.divs[(size_t)s % 3]);
        for (int k = 0; k < 3; k++) {
          ULONG no = AddElement(dem, div, 200 + s * 3 + k);
          ASSERT_NE(no, DEM_NONE);
          DEMELM e(&dem, no);
          ASSERT_NE(AddBlock(&e, 1106, 1100, 9, s), DEM_NONE);
        }
        break;
      }
      case 1: {  // geometry and attributes changed
        DELM_PT pt(&dem, b.elms[9 * (size_t)s]);
        ASSERT_TRUE(pt.IsValid());
        pt.SetPt(PT(s, -s, 2.0 * s));
        pt.Pen(99);
        ASSERT_TRUE(pt.Flush());
        DEMDIVISION div(&dem, b.divs[0]);
        MTRX m;
        m.Turn(0.1 * s);
        div.SetUPMtrx(m);
        ASSERT_TRUE(div.Flush());
        break;
      }
      case 2: {  // an element with its tree removed, a block rewritten
        DEMOBJ o(&dem, b.elms[10 + (size_t)s]);
        ASSERT_TRUE(o.Remove());
        DEMEXT x(&dem, b.exts[20 + (size_t)s]);
        std::vector<BYTE> d = Pattern(300, s);
        ASSERT_TRUE(x.SetData(d.data(), (DWORD)d.size()));
        ASSERT_TRUE(x.Flush());
        break;
      }
      case 3: {  // a division with contents removed, a page renamed
        DEMOBJ o(&dem, b.divs[1]);
        // Round 8 finds the division already removed in round 3, so the removal is skipped there;
        // the page area, 108 instead of 103 wide, still makes that step a change.
        if (!o.IsDelete()) {
          ASSERT_TRUE(o.Remove());
        }
        DEMPAGE p(&dem, b.pages[1]);
        p.SetName("renamed");
        p.SetPageArea(100.0 + s, 200.0);
        ASSERT_TRUE(p.Flush());
        break;
      }
      default: {  // a new division with a block, root settings
        DEMDIVISION div(&dem, DEM_NONE, b.pages[0]);
        div.SetId(2000100 + (ULONG)s);
        ASSERT_TRUE(div.Append());
        ASSERT_NE(AddBlock(&div, 4, 1000, 86, s), DEM_NONE);
        DEMROOT root(&dem);
        root.SetDrawSwMode((BYTE)(0x80 | s));
        root.DivisionNo(div.GetNo());
        ASSERT_TRUE(root.Flush());
        break;
      }
    }
    ASSERT_EQ(dem.UndoStep("step"), base + s + 1);
    dumps.push_back(dem.DumpCanonical());
    // A step that left the dump as it was would make the comparisons after undo and redo prove
    // nothing.
    ASSERT_NE(dumps.back(), dumps[dumps.size() - 2]) << "step " << s << " changed nothing";
  }
  for (int s = 10; s > 0; s--) {
    ASSERT_EQ(dem.UndoStep(), base + s - 1);
    ASSERT_EQ(dem.DumpCanonical(), dumps[(size_t)s - 1]) << "after undoing step " << s;
  }
  for (int s = 1; s <= 10; s++) {
    ASSERT_EQ(dem.RedoStep(), base + s);
    ASSERT_EQ(dem.DumpCanonical(), dumps[(size_t)s]) << "after redoing step " << s;
  }
  // Goes from base + 10 to base + 4 in one call and must land on the same dump as the single undo
  // steps did.
  ASSERT_EQ(dem.UndoToPos(base + 4), base + 4);
  EXPECT_EQ(dem.DumpCanonical(), dumps[4]);
  // a saved and reloaded model is the undone model too
  std::vector<BYTE> bytes;
  dem.SaveToBytes(bytes);
  DEM again;
  ASSERT_TRUE(again.Init(DemInitData{}));
  ASSERT_EQ(again.LoadFromBytes(bytes.data(), bytes.size()), DEM_OK);
  std::vector<BYTE> bytes2;
  again.SaveToBytes(bytes2);
  EXPECT_EQ(bytes, bytes2);
}

TEST(DemUndo, NewChangeAfterUndoDropsRedo) {
  DEM dem;
  ASSERT_TRUE(dem.Init(DemInitData{}));
  DEMPAGE p(&dem);
  ASSERT_TRUE(p.Append());
  ASSERT_EQ(dem.UndoStep("a"), 1);
  DEMPAGE q(&dem);
  ASSERT_TRUE(q.Append());
  ASSERT_EQ(dem.UndoStep("b"), 2);
  ASSERT_EQ(dem.UndoStep(), 1);
  DEMPAGE r(&dem);
  ASSERT_TRUE(r.Append());
  // the new change closes into step 2 in place of the undone one: nothing is left to redo
  EXPECT_EQ(dem.RedoStep(), -1);
  EXPECT_EQ(dem.GetStepCount(), 2);
  // The pages of p and r count; the append of q was undone, so its handle reports deleted.
  EXPECT_EQ(dem.GetPageCount(), 2u);
  EXPECT_TRUE(q.IsDelete());
}

TEST(DemUndo, ChangeWhileStoppedDropsTheHistory) {
  DEM dem;
  ASSERT_TRUE(dem.Init(DemInitData{}));
  DEMPAGE p(&dem);
  ASSERT_TRUE(p.Append());
  ASSERT_EQ(dem.UndoStep("a"), 1);
  EXPECT_TRUE(dem.UndoStop());
  dem.UndoStop();
  EXPECT_EQ(dem.GetStepCount(), 1);  // stopping alone keeps it
  p.SetName("x");
  ASSERT_TRUE(p.Flush());
  EXPECT_EQ(dem.GetStepCount(), 0);
  dem.UndoStart();
  // With the history gone there is nothing to take back, and the name written while stopped stays.
  EXPECT_EQ(dem.UndoStep(), -1);
  EXPECT_EQ(p.GetName(), "x");
}

TEST(DemUndo, AStepLargerThanTheHistoryIsNotKept) {
  DEM dem;
  DemInitData d;
  d.ulUndoSize = 4096;
  ASSERT_TRUE(dem.Init(d));
  DEMPAGE p(&dem);
  ASSERT_TRUE(p.Append());
  ASSERT_EQ(dem.UndoStep("small"), 1);
  DEMEXT x(&dem);
  std::vector<BYTE> big(5000, 1);
  ASSERT_TRUE(x.SetData(DEMEXT_HEAD{0, 1, 2}, big.data(), (DWORD)big.size()));
  ASSERT_TRUE(x.Append());
  x.SetData(big.data(), 4000);
  ASSERT_TRUE(x.Flush());
  EXPECT_EQ(dem.UndoStep("big"), -1);
  // The oversized step takes the earlier "small" one with it, yet the model itself keeps the last
  // data written, 4000 bytes.
  EXPECT_EQ(dem.GetStepCount(), 0);
  EXPECT_EQ(dem.UndoStep(), -1);
  EXPECT_EQ(x.GetDataSize(), 4000u);
}

}  // namespace
