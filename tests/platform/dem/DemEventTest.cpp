// Every add, delete and change of a division, element and extension object, done, undone and
// redone, reaches the listener with exactly its code, number, area and value.
#include "DemTestUtil.h"

using namespace demtest;

namespace {

// One row of the table: the kind and op pick the action and also build the expected event code;
// the name becomes the end of the test's name.
struct Case {
  const char* name;
  BYTE kind;
  WORD op;
};

class DemEventTable : public ::testing::TestWithParam<Case> {};

// A model with a page, a division of area 3 and an element of area 7 with a block; the
// subject of the case is made, changed or removed as one undo step.
TEST_P(DemEventTable, DoneUndoneRedone) {
  const Case c = GetParam();
  DEM dem;
  ASSERT_TRUE(dem.Init(DemInitData{}));
  DEMPAGE page(&dem);
  ASSERT_TRUE(page.Append());
  DEMDIVISION div(&dem, DEM_NONE, DEM_NONE, &page);
  // This division gets another ID than the subject's 2000003, so an event that reported the wrong
  // division would show in the area and the value.
  div.SetId(2000005);
  ASSERT_TRUE(div.Append());
  DEMDIVISION sub(&dem, DEM_NONE, DEM_NONE, &page);
  sub.SetId(2000003);
  ASSERT_TRUE(sub.Append());
  DELM_LN ln(&dem, DEM_NONE, DEM_NONE, &div);
  ln.Area(7);
  ASSERT_TRUE(ln.Append());
  DEMEXT ext(&dem);
  ext.SetHead(4, 1001);
  ASSERT_TRUE(ext.Append());
  // Closing the setup as its own step keeps it out of the later undo, which then takes back the
  // subject alone.
  ASSERT_GT(dem.UndoStep("setup"), 0);

  Recorder rec;
  // Listening starts after the setup, so the recorder holds nothing but events of the case itself.
  dem.AddListener(&rec);
  ULONG subject = DEM_NONE;
  std::unique_ptr<DEMOBJ> made;
  if (c.op == DEM_EVOP_ADD) {
    if (c.kind == DEMOBJ_DIVISION) {
      auto* d = new DEMDIVISION(&dem, DEM_NONE, DEM_NONE, &page);
      d->SetId(2000003);
      made.reset(d);
    } else if (c.kind == DEMOBJ_ELEMENT) {
      auto* e = new DELM_PT(&dem, DEM_NONE, DEM_NONE, &div);
      e->Area(7);
      made.reset(e);
    } else {
      auto* x = new DEMEXT(&dem);
      x->SetHead(4, 1001);
      made.reset(x);
    }
    // The object's number is read after Append, since the constructors above were given none.
    ASSERT_TRUE(made->Append());
    subject = made->GetNo();
  } else {
    subject = c.kind == DEMOBJ_DIVISION ? sub.GetNo() : c.kind == DEMOBJ_ELEMENT ? ln.GetNo() : ext.GetNo();
    if (c.op == DEM_EVOP_DELETE) {
      // Removal goes through a plain DEMOBJ opened by number, so it does not depend on the class
      // of the object.
      DEMOBJ o(&dem, subject);
      ASSERT_TRUE(o.Remove());
    } else if (c.kind == DEMOBJ_DIVISION) {
      // The three changes share one pattern: a setter edits the handle, then Flush writes it to
      // the model. The single expected event covers both calls together.
      sub.SetName("changed");
      ASSERT_TRUE(sub.Flush());
    } else if (c.kind == DEMOBJ_ELEMENT) {
      ln.SetLn(LN(PT(1, 2), PT(3, 4)));
      ASSERT_TRUE(ln.Flush());
    } else {
      BYTE b[2] = {1, 2};
      ASSERT_TRUE(ext.SetData(b, 2));
      ASSERT_TRUE(ext.Flush());
    }
  }
  // The code is put together from a kind bit, the operation and a phase: 1 for done, 2 for undone,
  // 4 for redone. Deleting an element gives 0x4021 when done, 0x4022 when undone and 0x4024 when
  // redone.
  const WORD kind = c.kind == DEMOBJ_DIVISION ? 0x2000 : c.kind == DEMOBJ_ELEMENT ? 0x4000 : 0x8000;
  const WORD base = (WORD)(kind | c.op);
  // Comparing the whole list also rules out extra events. It is an ASSERT because the next line
  // reads the first entry.
  ASSERT_EQ(rec.Codes(), std::vector<WORD>{(WORD)(base | 1)});
  const DEM_EVENT_DATA ev = rec.events[0];
  EXPECT_EQ(ev.ulObjNo, subject);
  if (c.kind == DEMOBJ_DIVISION) {
    // The area follows from the ID 2000003, while the value carries the ID in full.
    EXPECT_EQ(ev.wArea, 3);
    EXPECT_EQ(ev.ulValue, 2000003u);
  } else if (c.kind == DEMOBJ_ELEMENT) {
    EXPECT_EQ(ev.wArea, 7);
    EXPECT_EQ(ev.ulValue, DEM_NONE);  // no extension data
  } else {
    // For an extension object the value is the second number given to SetHead.
    EXPECT_EQ(ev.ulValue, 1001u);
  }

  // With a name, UndoStep closes the open changes as a step; without one, as below, it takes the
  // last step back. The events are cleared before each phase so that each list holds that phase
  // alone.
  ASSERT_GT(dem.UndoStep("subject"), 0);
  rec.events.clear();
  ASSERT_GE(dem.UndoStep(), 0);
  EXPECT_EQ(rec.Codes(), std::vector<WORD>{(WORD)(base | 2)});
  EXPECT_EQ(rec.events.at(0).ulObjNo, subject);
  rec.events.clear();
  ASSERT_GE(dem.RedoStep(), 0);
  EXPECT_EQ(rec.Codes(), std::vector<WORD>{(WORD)(base | 4)});
  EXPECT_EQ(rec.events.at(0).ulObjNo, subject);
  dem.RemoveListener(&rec);
}

// The last argument names each instance after its row, so a failure reads as ElementDelete and not
// as an index. The names must stay unique and free of spaces or punctuation for gtest to accept
// them.
INSTANTIATE_TEST_SUITE_P(Kinds, DemEventTable,
                         ::testing::Values(Case{"DivisionAdd", DEMOBJ_DIVISION, DEM_EVOP_ADD},
                                           Case{"DivisionDelete", DEMOBJ_DIVISION, DEM_EVOP_DELETE},
                                           Case{"DivisionChange", DEMOBJ_DIVISION, DEM_EVOP_CHANGE},
                                           Case{"ElementAdd", DEMOBJ_ELEMENT, DEM_EVOP_ADD},
                                           Case{"ElementDelete", DEMOBJ_ELEMENT, DEM_EVOP_DELETE},
                                           Case{"ElementChange", DEMOBJ_ELEMENT, DEM_EVOP_CHANGE},
                                           Case{"ExtAdd", DEMOBJ_EXT, DEM_EVOP_ADD},
                                           Case{"ExtDelete", DEMOBJ_EXT, DEM_EVOP_DELETE},
                                           Case{"ExtChange", DEMOBJ_EXT, DEM_EVOP_CHANGE}),
                         [](const auto& info) { return std::string(info.param.name); });

// Removing a division takes its elements and their extension trees along, the contents
// first, and undoing it brings them back in the opposite order, told once the whole step
// is back (so a listener can read a top object's children).
TEST(DemEvents, RemovalCarriesContentsAndUndoTellsAfterTheStep) {
  DEM dem;
  ASSERT_TRUE(dem.Init(DemInitData{}));
  DEMPAGE page(&dem);
  ASSERT_TRUE(page.Append());
  DEMDIVISION div(&dem, DEM_NONE, DEM_NONE, &page);
  ASSERT_TRUE(div.Append());
  DELM_LN ln(&dem, DEM_NONE, DEM_NONE, &div);
  ASSERT_TRUE(ln.Append());
  DEMEXT_HEAD h{0, 4, 1100};
  BYTE b[4] = {1, 2, 3, 4};
  // AppendExtData returns the number of the new block. The top object above it is created on the
  // way, so its number is fetched from the element afterwards.
  ULONG blk = AppendExtData(&ln, h, b, 4);
  ASSERT_NE(blk, DEM_NONE);
  ln.Open(ln.GetNo());
  const ULONG top = ln.GetExtDataNo();
  dem.UndoStep("setup");

  Recorder rec;
  dem.AddListener(&rec);
  ASSERT_TRUE(div.Remove());
  // Four objects go: the block, its top, the line and the division, each told before the object
  // that holds it.
  ASSERT_EQ(rec.events.size(), 4u);
  EXPECT_EQ(rec.events[0].ulObjNo, blk);
  EXPECT_EQ(rec.events[1].ulObjNo, top);
  EXPECT_EQ(rec.events[2].ulObjNo, ln.GetNo());
  EXPECT_EQ(rec.events[3].ulObjNo, div.GetNo());
  EXPECT_EQ(rec.Codes(), (std::vector<WORD>{0x8021, 0x8021, 0x4021, 0x2021}));

  // Opens each restored extension object from inside the callback. If events were told while the
  // step was still being undone, an object could still read as deleted here.
  struct Reader : DemEventListener {
    DEM* dem;
    std::vector<bool> blockBack;
    void OnDemEvent(const DEM_EVENT_DATA& ev) override {
      if (ev.wCode == 0x8022) {
        DEMEXT t(dem, ev.ulObjNo);
        blockBack.push_back(!t.IsDelete());
      }
    }
  } reader;
  reader.dem = &dem;
  dem.AddListener(&reader);
  dem.UndoStep("remove");
  rec.events.clear();
  dem.UndoStep();
  // The reverse of the removal order: division, line, then the two extension objects, with phase 2
  // in place of 1.
  EXPECT_EQ(rec.Codes(), (std::vector<WORD>{0x2022, 0x4022, 0x8022, 0x8022}));
  EXPECT_EQ(reader.blockBack, (std::vector<bool>{true, true}));
  dem.RemoveListener(&reader);
  dem.RemoveListener(&rec);
}

}  // namespace
