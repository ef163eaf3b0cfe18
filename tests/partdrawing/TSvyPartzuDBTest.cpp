// The store of part drawings: its tables and point grid, which parts and points it draws,
// what a pass hands the draw data, distances, polygon tests, extents and the translucent pass.
#include "partdrawing/TSvyPartzuDB.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "dem/DEM.h"
#include "frame/PzDispValues.h"
#include "framelib/VDocPrintData.h"
#include "partdrawing/PzDrawValues.h"
#include "partdrawing/PzZaKindStrMap.h"
#include "partdrawing/TFlatTbl16.h"
#include "partdrawing/TFlatTbl32.h"
#include "partdrawing/TPartzuObjectSet.h"
#include "mfc/CException.h"
#include "partdrawing/TPartzuObjectKA.h"
#include "partdrawing/TPartzuObjectLN.h"
#include "partdrawing/TPartzuObjectSTR.h"
#include "partdrawing/TZahyouMap.h"
#include "suite/XGd.h"
#include "tests/partdrawing/PzStoreFixture.h"
#include "win32/Mbcs.h"

namespace {

using pztest::LoggingDrawData;
using pztest::OwnedDC;

// ---------------------------------------------------------------------------
// tables

TEST(PzFlatTbl, IteratesAscendingKeysOverThePagesInUse) {
  // Exercises the 16-bit table alone: an empty walk, keys set out of order, a lookup that finds
  // nothing and a cleared entry.
  TFlatTbl16 t;
  TFlatTbl16::ENTRY v;
  WORD k;
  t.ResetIterator();
  EXPECT_FALSE(t.GetNext(v, k)) << "an empty table";
  EXPECT_EQ(v, 0u);
  // Each entry is its key plus 1, because 0 stands for an unused key and could not be told from
  // one. The last key, 0xFFFF, stores 0x10000, so entries must be wider than 16 bits.
  for (WORD key : {0xFFFF, 0x0300, 0x00FF, 0x0100, 0x0301}) ASSERT_TRUE(t.Set(key, key + 1u));
  EXPECT_EQ(t.GetEntry(0x0200, 0), nullptr) << "a missing page is not made by a lookup";
  ASSERT_TRUE(t.Set(0x0301, 0));  // 0 clears
  std::vector<WORD> keys;
  t.ResetIterator();
  while (t.GetNext(v, k)) {
    keys.push_back(k);
    // Checks that key and entry belong together at every step, not just that the keys come out
    // sorted.
    EXPECT_EQ(v, k + 1u);
  }
  EXPECT_EQ(keys, (std::vector<WORD>{0x00FF, 0x0100, 0x0300, 0xFFFF}));
  EXPECT_FALSE(t.Has(0x0301));
  EXPECT_EQ(t.Get(0x4242), 0u);

  // 32-bit keys: the low half's table after table, 0x0000FFFF before 0x00010000
  class Visit : public TFlatTbl32 {
   public:
    // Collects the keys in the order ForEach visits them, which is the order a drawing pass relies
    // on.
    std::vector<DWORD> Keys() {
      std::vector<DWORD> out;
      ForEach([&](DWORD key, TPartzuObjectSet*) { out.push_back(key); });
      return out;
    }
  } parts;
  // The keys are set out of order and include both ends of the range, 0 and 0xFFFFFFFF, which have
  // to work like ordinary keys.
  for (DWORD key : {0x00010000u, 0x0000FFFFu, 0xFFFFFFFFu, 0u, 0x00020005u})
    ASSERT_TRUE(parts.Set(key, new TPartzuObjectSet));
  // The set is deleted before its slot is cleared, since afterwards Get returns null and the
  // pointer would be lost.
  delete parts.Get(0x00020005u);
  parts.Set(0x00020005u, nullptr);
  EXPECT_EQ(parts.Keys(), (std::vector<DWORD>{0u, 0x0000FFFFu, 0x00010000u, 0xFFFFFFFFu}));
  EXPECT_FALSE(parts.Has(0x00020005u));
  EXPECT_EQ(parts.Get(0x00030000u), nullptr);
}

TEST(PzGrid, CellKeysOfPositions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The key holds the row from y in the high word and the column from x in the low word, each
  // being the coordinate divided by 20 and cut towards zero. (0, 45) gives row 2 and so
  // 0x00020000; (0, -45) gives row -2, which is 0xFFFE. Cutting towards zero makes the middle cell
  // reach from just above -20 to just below 20.
  struct Case {
    double x, y;
    bool has;
    DWORD key;
  } cases[] = {
      {19.9, 0, true, 0x00000000},
      {-19.9, 0, true, 0x00000000},
      {20.0, 0, true, 0x00000001},
      {-20.0, 0, true, 0x0000FFFF},
      {0, 45.0, true, 0x00020000},
      {0, -45.0, true, 0xFFFE0000},
      {32767.0 * 20, 0, true, 0x00007FFF},
      {32767.0 * 20 + 0.001, 0, false, 0},
      {-32768.0 * 20, 0, true, 0x00008000},
      {-32768.0 * 20 - 0.001, 0, false, 0},
      {0, 1e300, false, 0},
      {nan, 0, false, 0},
      {0, nan, false, 0},
      {-25, -25, true, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    // Starts from a value none of the cases expects, so a call that reports success without
    // writing the key is noticed.
    DWORD key = 0x12345678;
    EXPECT_EQ(TZahyouMap::GetGridKey(PT(c.x, c.y), key), c.has ? TRUE : FALSE) << c.x << "," << c.y;
    if (c.has) {
      EXPECT_EQ(key, c.key) << c.x << "," << c.y;
    }
  }
}

TEST(PzGrid, APointIsFiledOnceAndOutsideTheGridWhenItHasNoCell) {
  TZahyouMap map;
  // 30 / 20 gives column 1 and 50 / 20 gives row 2, hence the key 0x00020001 checked below.
  ASSERT_TRUE(map.AddGrid(7, PT(30, 50)));
  ASSERT_TRUE(map.AddGrid(7, PT(30, 50)));
  ASSERT_TRUE(map.AddGrid(8, PT(30, 50)));
  DWORD key = 0;
  ASSERT_TRUE(map.GetFiledKey(7, key));
  EXPECT_EQ(key, 0x00020001u);
  ASSERT_NE(map.GetCell(key), nullptr);
  EXPECT_EQ(map.GetCell(key)->GetSize(), 2) << "filed twice, listed once";
  ASSERT_TRUE(map.AddGrid(7, PT(-25, -25)));  // the cell of row -1, column -1
  // 1e9 / 20 is far beyond the last column, 32767, so the point has no cell. Point 7 joined the
  // same outside list before it: its cell would have the key 0xFFFFFFFF.
  ASSERT_TRUE(map.AddGrid(9, PT(1e9, 0)));
  // Filing point 7 at its new position also took it out of its old cell, where point 8 remains.
  EXPECT_EQ(map.GetCell(0x00020001u)->GetSize(), 1);
  ASSERT_EQ(map.GetOutsideList().GetSize(), 2);
  EXPECT_EQ(map.GetOutsideList()[0], 7u);
  map.RemoveGrid(7);
  map.RemoveGrid(42);  // never filed
  ASSERT_EQ(map.GetOutsideList().GetSize(), 1);
  EXPECT_EQ(map.GetOutsideList()[0], 9u);
}

// ---------------------------------------------------------------------------
// the store on a binder

class PzStoreTest : public pztest::PzStore {
 protected:
  // Adds a recording device and logging draw data to the store fixture. With the identity matrix
  // and a rectangle of 1000 by 800, coordinates in the tests can be read as pixels.
  void SetUp() override {
    pztest::PzStore::SetUp();
    dc = std::make_unique<OwnedDC>(svy::CreateRecordingDC(1000, 800));
    dd = std::make_unique<LoggingDrawData>(dc.get(), nullptr);
    dd->SetDrawRect(RECTX(0, 0, 1000, 800));
    // one drawing unit a pixel
    dd->SetMtrx(MTRX());
  }
  void TearDown() override {
    // Clears the two globals the tests set most; a test that changes the text style switches has
    // to reset those itself.
    PzEmphasiseLn = 0;
    V3DViewDrawing = 0;
    // The draw data was built on the device's raw pointer, so it has to go first.
    dd.reset();
    dc.reset();
    pztest::PzStore::TearDown();
  }
  // Runs one complete pass, parts and then points, and returns the names of the calls. The log
  // stays filled afterwards, so a test can go on to look at pens and texts; the next Draw empties
  // it.
  std::vector<std::string> Draw(SVYPZJKN* jkn, int flag = 1) {
    dd->log.clear();
    db->BeginDraw(dd.get(), flag);
    db->DrawPart(jkn, 0);
    db->DrawZa(0xFFFFFFFF, jkn, 0, 0);
    db->EndDraw();
    return dd->Calls();
  }
  std::unique_ptr<OwnedDC> dc;
  std::unique_ptr<LoggingDrawData> dd;
};

TEST_F(PzStoreTest, WhichPartsAreDrawn) {
  SVYPZJKN jkn;
  jkn.AddAttrSet(SVYPZBLK_ATTRSET{3, 0});
  // Each row sets the part's flag word, the display list and, if pass is true, a running pass with
  // its flag and mode. The last three values are the results of IsDrawPart and IsDrawPartDetails
  // and the selection. Selection is reported even for a part that is not drawn.
  struct Case {
    const char* what;
    DWORD code;
    bool pass;
    int flag;
    DWORD mode;
    int listOnly;
    bool listed;
    int draw, details, sel;
  } cases[] = {
      {"a mapped part", 0, false, 1, 0, 0, false, 1, 1, 0},
      {"selected", SVYMAP_SELECT, false, 1, 0, 0, false, 1, 1, (int)SVYMAP_SELECT},
      {"not drawn", SVYMAP_NODRAW | SVYMAP_SELECT, false, 1, 0, 0, false, 0, 0, (int)SVYMAP_SELECT},
      {"display list, not in it", 0, false, 1, 0, 1, false, 0, 0, 0},
      {"display list, in it", 0, false, 1, 0, 1, true, 1, 1, 0},
      {"a pass of condition flag 0 lifts the list", 0, true, 0, 0, 1, false, 1, 1, 0},
      {"mode bit 0x00080000 lifts the list", 0, true, 1, 0x00080000, 1, false, 1, 1, 0},
      {"a pass of flag 1 keeps the list", 0, true, 1, 0, 1, false, 0, 0, 0},
  };
  data->SetAllSw(0);  // the display list is the part's, not every part
  const DWORD part = MapPart(0x00010002);
  db->AppendLn(part, 3, LN(0, 0, 10, 10), 1, 0, 1);  // its only object is switched off
  db->AppendLn(part, 4, LN(0, 0, 10, 10), 1, 0, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pztest::SetFlag(sub->pmap, part, c.code);
    jkn.SetDspListOnly(c.listOnly);
    // The last argument names the part on the display list. For the unlisted rows another number
    // is given, because an empty list would show everything.
    data->ChangePartzuArea(nullptr, 0, c.listed ? part : 0x00090009);
    dd->SetDrawMode(c.mode);
    if (c.pass) db->BeginDraw(dd.get(), c.flag);
    // Preset to -1 so that the comparison with 0 proves the call wrote the selection.
    int sel = -1;
    EXPECT_EQ(db->IsDrawPart(part, &jkn, &sel), c.draw);
    EXPECT_EQ(sel, c.sel);
    EXPECT_EQ(db->IsDrawPartDetails(part, &jkn, &sel), c.details);
    // Also reached when the row began no pass; EndDraw then merely forgets the draw data.
    db->EndDraw();
  }
  pztest::SetFlag(sub->pmap, part, 0);
  jkn.SetDspListOnly(0);
  EXPECT_EQ(db->IsDrawPart(part, nullptr, nullptr), 1) << "no conditions";
  // With the object of set 4 gone, the one left belongs to set 3, which is switched off, so the
  // part has no details to draw.
  db->EmptyPart(part);
  db->AppendLn(part, 3, LN(0, 0, 10, 10), 1, 0, 1);
  EXPECT_EQ(db->IsDrawPartDetails(part, &jkn, nullptr), 0) << "every object switched off";
  db->EmptyPart(part);
  EXPECT_EQ(db->IsDrawPartDetails(part, &jkn, nullptr), 0) << "no objects";
  EXPECT_EQ(db->IsDrawPart(0x00050000, &jkn, nullptr), 1) << "an unmapped part has flag word 0";
  // Without a current document there is no map to read the flag word from, and the answer turns
  // from 1 to 0.
  app->SetCurPartDocument(nullptr);
  EXPECT_EQ(db->IsDrawPart(part, &jkn, nullptr), 0) << "no part map";
}

TEST_F(PzStoreTest, WhichSwitchAPointIsDrawnWith) {
  SVYPZJKN jkn;
  // Each flag bit of a point stands for a point code with its own switch: 0x0200 for 101, 0x0400
  // for 201, 0x0800 for 301. With several bits set, a switch of 1 wins over 2, and 0 counts only
  // when all are off.
  struct Case {
    const char* what;
    DWORD code;
    std::vector<std::pair<int, int>> sw;  // point code, switch
    int expect;
  } cases[] = {
      {"101 at 2 and 301 at 1", 0x0200 | 0x0800, {{101, 2}, {301, 1}}, 1},
      {"101 at 2 and 301 at 0", 0x0200 | 0x0800, {{101, 2}, {301, 0}}, 2},
      {"every bit off", 0x0200 | 0x0400, {{101, 0}, {201, 0}}, 0},
      {"none of the six bits: 901", 0, {{901, 2}}, 2},
      {"none of the six bits, 901 off", 0, {{901, 0}}, 0},
      {"0x4000 never looks at 901", 0x4000, {{304, 0}, {901, 1}}, 0},
      {"a code the conditions lack counts as on", 0x1000, {}, 1},
      {"not drawn", SVYMAP_NODRAW | 0x0200, {}, 0},
  };
  const DWORD addr = AddPoint(100, 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Conditions of the previous row would otherwise stay and switch codes this row leaves out.
    jkn.RemoveAll();
    for (auto [code, sw] : c.sw) {
      // The cast is needed: a plain int in a braced initialiser would be a narrowing conversion.
      jkn.AddPoint(SVYPZBLK_POINT{code, (unsigned char)sw});
    }
    pztest::SetFlag(sub->zmap, addr, c.code);
    int sel = -1;
    EXPECT_EQ(db->IsDrawZa(addr, &jkn, &sel), c.expect);
    EXPECT_EQ(sel, 0);
  }
  // the display list applies outside a pass and without the lifting mode bit
  pztest::SetFlag(sub->zmap, addr, SVYMAP_SELECT);
  jkn.RemoveAll();
  jkn.SetDspListOnly(1);
  int sel = 0;
  // Part 0 leaves the display list empty, and an empty list hides nothing even though the
  // conditions ask for listed items only.
  data->ChangePartzuArea(nullptr, 0, 0);
  EXPECT_EQ(db->IsDrawZa(addr, &jkn, &sel), 1) << "an empty list shows everything";
  EXPECT_EQ(sel, (int)SVYMAP_SELECT);
  // a display list without the point: hidden, unless a pass lifts the list
  data->SetAllSw(0);
  data->ChangePartzuArea(nullptr, 0, 0x00090009);
  EXPECT_EQ(db->IsDrawZa(addr, &jkn, &sel), 0);
  struct Pass {
    // The list is lifted by mode bit 0x00080000 or by a pass begun with flag 0. Flag 1 with mode 0
    // lifts nothing, so the point stays hidden.
    DWORD mode;
    int flag, expect;
  } passes[] = {{0, 1, 0}, {0x00080000, 1, 1}, {0, 0, 1}};
  for (const Pass& p : passes) {
    dd->SetDrawMode(p.mode);
    db->BeginDraw(dd.get(), p.flag);
    EXPECT_EQ(db->IsDrawZa(addr, &jkn, &sel), p.expect) << p.mode << " " << p.flag;
    db->EndDraw();
  }
  dd->SetDrawMode(0);
  // With every part shown again and the draw mode back at 0, the last two checks depend on the
  // database alone: the address has to exist and must not be in the trash can.
  data->SetAllSw(1);
  EXPECT_EQ(db->IsDrawZa(0x7777, &jkn, &sel), 0) << "a point the database does not hold";
  CSvyZaDB(data->GetZaDBHandle()).ToTrashCan(addr);
  EXPECT_EQ(db->IsDrawZa(addr, &jkn, &sel), 0) << "a point in the trash can";
}

TEST_F(PzStoreTest, APassDrawsPartsInOrderAndPointsInView) {
  // appended out of order; drawn by ascending part number, objects in append order
  MapPart(0x00010000);
  // 0x0000FFFF and 0x00010000 are neighbours across the low word. Sorting by the low word alone
  // would put them the wrong way round.
  MapPart(0x0000FFFF);
  MapPart(5, SVYMAP_NODRAW);
  db->AppendCrcl(0x00010000, 0, CRCL(PT(50, 50), 5), 1, 0, 2);
  db->AppendLn(0x0000FFFF, 0, LN(1, 1, 9, 9), 1, 0, 3);
  db->AppendPt(0x0000FFFF, 0, PT(4, 4), 0, 1, 4);
  db->AppendLn(5, 0, LN(1, 1, 9, 9), 1, 0, 3);
  SVYPZJKN jkn;
  // Part 0x0000FFFF gives its line and its point, then part 0x00010000 its circle. Part 5 has the
  // lowest number but is flagged as not drawn.
  EXPECT_EQ(Draw(&jkn), (std::vector<std::string>{"Line", "Pt", "Crcl"}));

  // points: filed in the grid, found by the view; their drawing comes with the point marks, so
  // a point's own figures stand in for it here
  const DWORD in = AddPoint(500, 400), out = AddPoint(5000, 4000), far = AddPoint(1e9, 0);
  // Gives each point a set of its own with one line in it, so every point drawn adds exactly one
  // entry to the log.
  for (DWORD a : {in, out, far}) {
    auto* set = new TPartzuObjectSet;
    ASSERT_TRUE(db->GetZahyouMap()->Set(a, set));
    auto* ln = new TPartzuObjectLN;
    ln->m_ln = LN(0, 0, (double)a, 0);
    set->Append(ln);
  }
  dd->SetDrawRect(RECTX(0, 0, 1000, 800));
  Draw(&jkn);
  // Three figures come from the parts. The point at (500, 400) lies in the view, the one at (5000,
  // 4000) does not, and the one at 1e9 has no cell and is drawn whatever the view.
  ASSERT_EQ(dd->log.size(), 3u + 2u) << "the point in view and the one outside the grid";

  // a view reaching beyond the grid still draws the points of the cells it covers
  dd->SetDrawRect(RECTX(-1e7, -1e7, 1e7, 1e7));
  Draw(&jkn);
  // The edge of this view, 1e7 / 20 = 500000 cells away, is past the grid's limit of 32767, so the
  // range has to be held to the grid. Otherwise the point in column 250, row 200 could be missed.
  EXPECT_EQ(dd->log.size(), 3u + 3u);
}

TEST_F(PzStoreTest, APassHandsEachFigureItsPenUnderTheSwitches) {
  MapPart(1);
  // Width 2, style 3 and colour 6, in that order, become DemPenWord(6, 2, 3), which takes the
  // colour first.
  db->AppendLn(1, 7, LN(0, 0, 5, 5), 2, 3, 6);          // normal set
  db->AppendLn(1, 8, LN(0, 0, 5, 5), 255, 255, 65535);  // background set, none values
  db->AppendLn(1, 9, LN(0, 0, 5, 5), 2, 3, 6);          // switched off
  db->AppendStr(1, 7, GENESTR(PT(10, 10), "A", 150), 6);
  SVYPZJKN jkn;
  jkn.AddAttrSet(SVYPZBLK_ATTRSET{7, 1});
  jkn.AddAttrSet(SVYPZBLK_ATTRSET{8, 2});
  jkn.AddAttrSet(SVYPZBLK_ATTRSET{9, 0});
  // The object of the background set appears with this colour. Its width and style of 255 mean
  // none and come out as 0, hence DemPenWord(15, 0, 0).
  jkn.SetBkcolNo(15);
  // Emphasis is added to the width: 2 becomes 4 and 0 becomes 2. With 40 both stop at 31, the
  // largest value the five width bits hold, so no carry runs into the neighbouring bits. In print
  // mode the emphasis is ignored.
  struct Case {
    const char* what;
    unsigned char dispMode;
    WORD emphasis;
    bool print;
    std::vector<ULONG> pens;
  } cases[] = {
      {"mode 3: normal and background sets", 3, 0, false, {DemPenWord(6, 2, 3), DemPenWord(15, 0, 0)}},
      {"mode 1: normal sets", 1, 0, false, {DemPenWord(6, 2, 3)}},
      {"mode 2: background sets", 2, 0, false, {DemPenWord(15, 0, 0)}},
      {"emphasis thickens on screen", 3, 2, false, {DemPenWord(6, 4, 3), DemPenWord(15, 2, 0)}},
      {"emphasis stops at the thickest pen", 3, 40, false, {DemPenWord(6, 31, 3), DemPenWord(15, 31, 0)}},
      {"not on paper", 3, 2, true, {DemPenWord(6, 2, 3), DemPenWord(15, 0, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    jkn.SetDispMode(c.dispMode);
    PzEmphasiseLn = c.emphasis;
    dd->SetDrawMode(c.print ? PZDRAW_PRINT : 0);
    Draw(&jkn);
    std::vector<ULONG> pens;
    for (const auto& d : dd->log)
      if (d.call == "Line") pens.push_back(d.pen);
    EXPECT_EQ(pens, c.pens);
  }
  PzEmphasiseLn = 0;
  dd->SetDrawMode(0);
  // display mode 16: the fixed attributes replace the objects' own, and every set shows
  jkn.SetFixAttr(9, 2, 65535, 255);
  // Colour 9 and style 2 are fixed, while 65535 and 255 leave the rest alone. The widths therefore
  // stay the objects' own: 2 for the first line, and none, drawn as 0, for the second.
  Draw(&jkn);
  std::vector<ULONG> pens;
  for (const auto& d : dd->log)
    if (d.call == "Line") pens.push_back(d.pen);
  EXPECT_EQ(pens, (std::vector<ULONG>{DemPenWord(9, 2, 2), DemPenWord(9, 0, 2)})) << "switch 0 still draws nothing";
}

TEST_F(PzStoreTest, TextsNeedConditionsAndAreLeftOutOfThe3DView) {
  MapPart(1);
  // The text is appended before the line, and the log must show them in that order.
  db->AppendStr(1, 0, GENESTR(PT(10, 10), "No.1", 150), 6);  // mode 1: 50 device units
  db->AppendLn(1, 0, LN(0, 0, 5, 5), 1, 0, 6);
  SVYPZJKN jkn;
  EXPECT_EQ(Draw(&jkn), (std::vector<std::string>{"Str", "Line"}));
  EXPECT_EQ(dd->log[0].text, "No.1");
  // Null conditions drop the text, but the line is still drawn, so passing null is allowed and is
  // not an empty pass.
  EXPECT_EQ(Draw(nullptr), (std::vector<std::string>{"Line"})) << "without conditions";
  V3DViewDrawing = 1;
  EXPECT_EQ(Draw(&jkn), (std::vector<std::string>{"Line"}));
  V3DViewDrawing = 0;
  dd->SetDrawMode(PZDRAW_NOSTR);
  EXPECT_EQ(Draw(&jkn), (std::vector<std::string>{"Line"})) << "the no-text mode bit";
}

TEST_F(PzStoreTest, APassSetsTheTextStylesAndBackgroundAndPutsThemBack) {
  XGd* gd = dd->GetXGd();
  ASSERT_NE(gd, nullptr);
  // A colour unlike the document's white, so that both the change at the start of the pass and the
  // return at its end can be seen.
  gd->SetBkColor(RGB(1, 2, 3));
  PzEmphasiseStr = 1;
  PzOpenfaceStr = 0;
  // Any value other than 0 switches opaque text on; 7 shows that the switch is not compared with
  // 1.
  PzOpaqueStr = 7;
  db->BeginDraw(dd.get(), 1);
  EXPECT_TRUE(gd->GetFontBold());
  EXPECT_FALSE(gd->GetOpenface());
  EXPECT_TRUE(gd->GetOpaque());
  EXPECT_EQ(gd->GetBkColor(), RGB(255, 255, 255)) << "the document's background";
  db->EndDraw();
  EXPECT_FALSE(gd->GetFontBold());
  EXPECT_FALSE(gd->GetOpaque());
  EXPECT_EQ(gd->GetBkColor(), RGB(1, 2, 3));
  EXPECT_EQ(db->GetDrawData(), nullptr);
  // printing leaves them alone
  dd->SetDrawMode(PZDRAW_PRINT);
  // The bold switch is still 1 here, so a plain font can only be due to the print mode.
  db->BeginDraw(dd.get(), 1);
  EXPECT_FALSE(gd->GetFontBold());
  db->EndDraw();
  // Reset by hand, because this fixture's TearDown does not touch the text style switches.
  PzEmphasiseStr = PzOpaqueStr = 0;
  db->EndDraw();  // without a pass: only forgets the draw data
  EXPECT_EQ(db->GetDrawData(), nullptr);
}

TEST_F(PzStoreTest, DistancesPolygonTestsAndExtentsOfAPart) {
  MapPart(1);
  db->AppendLn(1, 0, LN(0, 0, 10, 0), 1, 0, 1);
  db->AppendCrcl(1, 0, CRCL(PT(20, 0), 2), 1, 0, 1);
  db->AppendArc(1, 0, ARC(PT(0, 0), PT(0, 0), 5, true, true), 1, 0, 1);  // not valid: left out
  SVYPZJKN jkn;
  double r = 3, d = 0;
  // The circle's edge is 3.5 - 2 = 1.5 away, while the line's end at (10, 0) is more than 10 away.
  // The result must be the smallest distance, not that of the first object.
  ASSERT_EQ(db->GetPartDst(1, PT(20, 3.5), r, &jkn, &d), 1);
  EXPECT_NEAR(d, 1.5, 1e-9) << "the nearer of the line and the circle";
  // With no place to return a distance, it is enough to know that some object lies within the
  // radius: the line is 1 away.
  EXPECT_EQ(db->GetPartDst(1, PT(5, 1), r, &jkn, nullptr), 1) << "the first within the radius";
  EXPECT_EQ(db->GetPartDst(1, PT(5, 50), r, &jkn, &d), 0);
  // Part 2 gets its parcel further down; at this point the store has nothing under that number.
  EXPECT_EQ(db->GetPartDst(2, PT(5, 1), r, &jkn, &d), 0) << "no such part";

  // Builds a rectangle from four corners in order. The first corner is not repeated, and it is the
  // one the parcel check below looks at.
  auto box = [](double x1, double y1, double x2, double y2) {
    POLY p(4);
    p.Add(PT(x1, y1));
    p.Add(PT(x2, y1));
    p.Add(PT(x2, y2));
    p.Add(PT(x1, y2));
    return p;
  };
  EXPECT_EQ(db->IsInPart(1, box(-1, -5, 30, 5), 0, &jkn, 0), 1) << "everything inside";
  // The line ends at x = 10 and lies inside, but the circle spans x from 18 to 22. With 0 as the
  // third argument every object has to be inside; with 1 a single one touching the polygon is
  // enough.
  EXPECT_EQ(db->IsInPart(1, box(-1, -5, 15, 5), 0, &jkn, 0), 0) << "the circle outside";
  EXPECT_EQ(db->IsInPart(1, box(-1, -5, 15, 5), 1, &jkn, 0), 1) << "crossing is enough";
  EXPECT_EQ(db->IsInPart(1, box(100, 100, 110, 110), 1, &jkn, 0), 0);
  // a parcel holding the polygon's first point matches with the parcel flag
  POLY ka = box(50, 50, 80, 80);
  db->AppendKa(2, 0, ka, 1, 1, 0, 1, 1, 7, GENESTR(PT(60, 60), "1", 2), ZokStrKA{}, 3, 0, 1, 4);
  // The polygon's first corner (60, 60) lies in the parcel from 50 to 80, although the parcel is
  // not inside the polygon. Only the last argument, 1, makes that a match.
  EXPECT_EQ(db->IsInPart(2, box(60, 60, 200, 200), 0, &jkn, 1), 1);
  EXPECT_EQ(db->IsInPart(2, box(60, 60, 200, 200), 0, &jkn, 0), 0);
  // no drawn object: no match, whatever the polygon
  jkn.AddAttrSet(SVYPZBLK_ATTRSET{5, 0});
  jkn.SetDispMode(3);
  // The part's only object is in set 5, just switched off. It lies within the polygon, so only the
  // missing visible object can explain the 0.
  db->AppendLn(3, 5, LN(0, 0, 1, 1), 1, 0, 1);
  EXPECT_EQ(db->IsInPart(3, box(-10, -10, 10, 10), 0, &jkn, 0), 0);

  RECTX rect;
  ASSERT_EQ(db->GetPartArea(1, nullptr, &rect), 1);
  // The line covers x from 0 to 10 at y = 0, the circle x from 18 to 22 and y from -2 to 2;
  // together that is (0, -2) to (22, 2). The arc that is not valid adds nothing.
  EXPECT_EQ(rect, RECTX(0, -2, 22, 2));
  ASSERT_NE(db->GetPartArea(1), nullptr);
  EXPECT_EQ(*db->GetPartArea(1), rect);
  ASSERT_EQ(db->GetPartArea(1, &jkn, &rect), 1);
  EXPECT_EQ(rect, RECTX(0, -2, 22, 2));
  EXPECT_EQ(db->GetPartArea(3, &jkn, &rect), 0) << "nothing drawn";
  EXPECT_EQ(db->GetPartArea(9, nullptr, &rect), 0);
  EXPECT_EQ(db->GetPartArea(9), nullptr);
}

// Callback for the translucent pass. lData carries the address of the vector that takes the
// polygons. It returns 1 to go on after the first polygon and 0 to stop after the second.
int Collect(VDocPrintData*, long lData, const POLY& poly) {
  auto* got = reinterpret_cast<std::vector<POLY>*>(lData);
  got->push_back(poly);
  return got->size() < 2 ? 1 : 0;
}

TEST_F(PzStoreTest, TheTranslucentPassHandsOverClosedSwitchedParcelsUntilStopped) {
  POLY sq(4);
  for (PT p : {PT(0, 0), PT(10, 0), PT(10, 10), PT(0, 10)}) sq.Add(p);
  POLY two(2);
  two.Add(PT(0, 0));
  two.Add(PT(1, 1));
  const GENESTR name(PT(5, 5), "1", 2);
  db->AppendKa(1, 0, sq, 1, 1, 0, 1, 1, 0, name, ZokStrKA{}, 0, 4, 9, 5);   // paint set off
  db->AppendKa(1, 0, sq, 0, 1, 0, 1, 1, 0, name, ZokStrKA{}, 0, 3, 9, 5);   // open
  db->AppendKa(1, 0, two, 1, 1, 0, 1, 1, 0, name, ZokStrKA{}, 0, 3, 9, 5);  // too few points
  db->AppendKa(1, 0, sq, 1, 1, 0, 1, 1, 0, name, ZokStrKA{}, 0, 3, 9, 5);
  db->AppendKa(1, 0, sq, 1, 1, 0, 1, 1, 0, name, ZokStrKA{}, 0, 3, 9, 5);
  db->AppendKa(1, 0, sq, 1, 1, 0, 1, 1, 0, name, ZokStrKA{}, 0, 3, 9, 5);
  // Set 4 is switched off below, and set 3 is not mentioned, which counts as on. Three of the six
  // parcels therefore qualify, one more than the callback accepts.
  SVYPZJKN jkn;
  jkn.AddAttrSet(SVYPZBLK_ATTRSET{4, 0});
  MTRX m;
  m.Zoom(2);
  std::vector<POLY> got;
  EXPECT_EQ(db->DrawAlphaPaint(1, nullptr, Collect, (long)&got, m, &jkn), 0) << "stopped by the callback";
  ASSERT_EQ(got.size(), 2u);
  // Polygons are handed over already transformed: the corner (10, 10) becomes (20, 20) under the
  // zoom of 2.
  EXPECT_EQ(got[0][2], PT(20, 20));
  got.clear();
  // Nothing to paint is not a stop, so the result is 1 and the callback is never called.
  EXPECT_EQ(db->DrawAlphaPaint(2, nullptr, Collect, (long)&got, m, &jkn), 1) << "a part without objects";
  EXPECT_TRUE(got.empty());
}

TEST_F(PzStoreTest, PointObjectsComeAndGoWithTheirGridEntry) {
  const DWORD a = AddPoint(100, 200, 0, false);
  EXPECT_EQ(db->GetEditZaData(a), nullptr);
  // Creates the point's label object and files the point in the grid at the same time, as the key
  // check below shows.
  db->SetEditZaData(a, GENESTR(PT(101, 201), "label", 3));
  ASSERT_NE(db->GetEditZaData(a), nullptr);
  EXPECT_EQ(db->GetEditZaData(a)->GetPt(), PT(101, 201));
  db->SetEditZaData(a, GENESTR(PT(0, 0), "other", 3));
  EXPECT_EQ(db->GetEditZaData(a)->GetText(), "label") << "a set that holds objects keeps them";
  DWORD key;
  ASSERT_TRUE(db->GetZahyouMap()->GetFiledKey(a, key));
  // 100 / 20 = 5 is the column and 200 / 20 = 10, or 0x000A, the row. The key follows the point's
  // database position, (100, 200), not the label's.
  EXPECT_EQ(key, 0x000A0005u);
  db->EmptyZa(a);
  EXPECT_EQ(db->GetEditZaData(a), nullptr);
  // Emptying the point takes it out of its cell as well, but the cell itself stays and can be
  // asked for its size.
  EXPECT_EQ(db->GetZahyouMap()->GetCell(key)->GetSize(), 0);
  db->SetEditZaData(0x7777, GENESTR());  // not in the database: nothing
  EXPECT_EQ(db->GetZahyouMap()->Get(0x7777), nullptr);
}

TEST_F(PzStoreTest, KindNamesAndSystemDatabasesOutliveOneOfTwoStores) {
  // The kind names are globals filled when the fixture's store came up, not members of a store.
  EXPECT_FALSE(PointKindStrMap.IsEmpty());
  EXPECT_FALSE(StakeKindStrMap.IsEmpty());
  CString name;
  ASSERT_TRUE(PointKindStrMap.Lookup(9, name));
  EXPECT_EQ(name, SJIS("境界点"));
  ASSERT_NE(PointKindSysDB.DBPtr(), nullptr);
  { TSvyPartzuDB other(nullptr); }
  // Destroying the second store must not clear what the two share while the first is still in use.
  EXPECT_NE(PointKindSysDB.DBPtr(), nullptr) << "the binder's store still holds them";
  EXPECT_NE(StakeKindSysDB.DBPtr(), nullptr);
  EXPECT_EQ(PlotStyleName, "Plot3");
}

}  // namespace

namespace {

TEST_F(PzStoreTest, AParcelKeepsItsBoundaryNameAndAttributeLines) {
  POLY sq(4);
  for (PT p : {PT(0, 0), PT(10, 0), PT(10, 10), PT(0, 10)}) sq.Add(p);
  // The name has an angle, a height and a top alignment of its own, so the checks below can tell
  // which of them the attribute lines take over.
  GENESTR name(PT(5, 5), "12-3", 2.5, 0.3, 0.8, GENESTR_H_CENTER | GENESTR_V_TOP);
  ZokStrKA zok;
  zok.str[0] = "line 0";
  zok.str[7] = "line 7";
  // The numbers all differ, so two arguments swapped on their way into the object would fail one
  // of the checks below.
  db->AppendKa(1, 6, sq, 1, 2, 3, 4, 5, 77, name, zok, 88, 9, 10, 11);
  TPartzuObjectSet* set = db->GetPartzuObjectSet(1);
  ASSERT_NE(set, nullptr);
  ASSERT_EQ(set->GetNum(), 1);
  auto* ka = dynamic_cast<TPartzuObjectKA*>(set->Get(0));
  ASSERT_NE(ka, nullptr);
  EXPECT_EQ(ka->m_poly.Type(), TPartzuObject::OBJ_PLYGN);
  EXPECT_EQ(ka->m_poly.m_poly, sq);
  EXPECT_EQ(ka->m_poly.GetAttrSet(), 6);
  EXPECT_EQ(ka->m_name.m_str, name);
  EXPECT_EQ(ka->m_name.m_wColor, 5);
  EXPECT_EQ(ka->m_dwA, 77u);
  EXPECT_EQ(ka->m_dwB, 88u);
  EXPECT_EQ(ka->m_wPaintAttrSet, 9);
  EXPECT_EQ(ka->m_bPaintPattern, 10);
  EXPECT_EQ(ka->m_wPaintColor, 11);
  for (int i : {0, 7}) {
    const GENESTR& s = ka->m_zok[i].m_str;
    EXPECT_EQ(s.GetPt(), name.GetPt());
    EXPECT_EQ(s.GetAng(), 0.3);
    EXPECT_EQ(s.GetHeight(), 2.5);
    // The lines take over the name's horizontal alignment, but its vertical one, top, is replaced
    // by middle.
    EXPECT_EQ(s.GetPlace(), GENESTR_H_CENTER | GENESTR_V_MIDDLE) << "the middle of the cell on the point";
    EXPECT_EQ(s.GetText(), zok.str[i]);
    EXPECT_EQ(ka->m_zok[i].m_wColor, 5);
  }
  EXPECT_EQ(*db->GetPartArea(1), RECTX(0, 0, 10, 10)) << "the boundary's extent";
  bool thrown = false;
  // The exception is thrown as a pointer, as MFC does, so it is caught as one and released with
  // its own Delete. Index 1 is the first invalid one, since the set holds a single object.
  try {
    set->Get(1);
  } catch (CException* e) {
    thrown = true;
    e->Delete();
  }
  EXPECT_TRUE(thrown) << "an index outside the set";
}

}  // namespace
