// The part manager's search list filled from outside, and part extraction on the sample
// binder's parts and points: what stays drawn, what the binder's conditions remember, and
// which points are drawn with the parts.
#include "documents/TamrelExtract.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

#include "datamodel/CVSvyObjMap.h"
#include "documents/SubDataTestUtil.h"
#include "documents/TamrelParts.h"
#include "framelib/CVPartMngBar.h"
#include "framelib/CVPartPane.h"
#include "partdb/CPartDB.h"
#include "partdb/CPartList.h"
#include "partdb/PartDbMng.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "svyhost/SampleBinder.h"
#include "svyhost/SampleParts.h"
#include "win32/Mbcs.h"
#include "win32/ScriptedResponder.h"
#include "zadb/CSvyZaDB.h"

namespace {

// Lets a test write the part numbers as a braced list where a CDWordArray is expected.
struct A : CDWordArray {
  A(std::initializer_list<DWORD> l) {
    for (DWORD d : l) Add(d);
  }
};

TEST(TamrelPointSwMap, OrKeepsASetSwitchAndAndNeedsBoth) {
  struct Case {
    const char* what;
    bool orMode;
    bool there;
    DWORD before, s, after;
  } cases[] = {
      {"or, new", true, false, 0, 5, 5},         {"or, set stays", true, true, 3, 0, 3},
      {"or, zero takes s", true, true, 0, 1, 1}, {"and, new", false, false, 0, 1, 1},
      {"and, both set", false, true, 1, 1, 1},   {"and, one clear", false, true, 1, 0, 0},
      {"and, was clear", false, true, 0, 1, 0},
  };
  // The or rule keeps a nonzero switch as it is, 3 with 0 stays 3, and takes the new value when
  // the old one is 0. The and rule gives 1 only for an existing set switch and a set new value.
  for (const Case& c : cases) {
    TamrelPointSwMap m;
    // On a new key this stores the value as given, even 0, which sets up the state the case starts
    // from.
    if (c.there) m.MergeOr(7, c.before);
    if (c.orMode) m.MergeOr(7, c.s);
    else m.MergeAnd(7, c.s);
    // The and rule also enters a point it did not know, with the value 0, so unknown counts as
    // off.
    ASSERT_EQ(m.Entries().count(7), 1u) << c.what;
    EXPECT_EQ(m.Entries().at(7), c.after) << c.what;
  }
}

// The sample binder's parts and points, with a part document active and the part pane's
// bar on the binder's part list.
class TamrelExtractTest : public subdatatest::SubDataTest {
 protected:
  // The sample points and parts are written into the binder's folder first, so that the databases
  // opened in SetUp already hold them.
  void BeforeOpen() override {
    ASSERT_GT(svyhost::FillSampleZaDB(binder.c_str()), 0);
    ASSERT_GT(svyhost::FillSampleParts(binder.c_str()), 0);
  }
  void SetUp() override {
    SubDataTest::SetUp();
    // A failed ASSERT in the base class leaves only that function, so without this check the code
    // below would go on with a half-built fixture.
    if (HasFatalFailure()) return;
    sys = dynamic_cast<TrelkSvySysData*>(app->GetPartSysData(3));
    ASSERT_NE(sys, nullptr);
    list = sys->GetPartList();
    ASSERT_NE(list, nullptr);
    part = NewPart();
    ASSERT_NE(part, nullptr);
    // Parts are kept in one database for each program, so the record numbers are gathered by
    // walking each of them to its end.
    for (int i = 0; i < sys->GetDBCnt(); ++i) {
      CString group, name;
      WORD prg = 0;
      ASSERT_TRUE(sys->EnumDBNoName(i, group, prg, name));
      CPartDB db(sys->GetPartDBHandle(), prg);
      for (DWORD rec = db.GetTopRecNo(); rec != PARTDB_NOREC; rec = db.GetNextRecNo(rec)) all.push_back(rec);
    }
    // The tests below use all[0] to all[2] without checking the size again.
    ASSERT_GE(all.size(), 3u);
    // the part document shows every part and point
    for (DWORD r : all) sys->GetPMap()->NewMap(r);
    CSvyZaDB za(sys->GetZaDBHandle());
    SVYZAFFBLK blk;
    while (za.FindNext(blk)) sys->GetZMap()->NewMap(blk.dwAddr);
    jkn = &Sub(part)->PzDocJkn();
    ASSERT_NE(jkn->GetSysJkn(), nullptr);
    // The direct children of the survey top block are the ones whose selection switches the
    // extraction tests compare.
    for (SvyPzDocJkn_Blk* b = jkn->GetSvyTopBlk().GetChild(); b; b = b->GetNext()) blocks.push_back(b);
    ASSERT_FALSE(blocks.empty());
  }
  void TearDown() override {
    // The frame must let go of the pane before its window and object are destroyed, and the pane
    // must go before the base class takes the frame down.
    frame->SetPartPane(nullptr);
    if (pane && pane->GetSafeHwnd()) pane->DestroyWindow();
    pane.reset();
    SubDataTest::TearDown();
  }
  // The bar is reached through the frame, so the pane must be set there first. Returns null when
  // the pane could not be created or has no bar.
  CVPartMngBar* MakeBar() {
    pane = std::make_unique<CVPartPane>();
    if (!pane->Create(frame)) return nullptr;
    frame->SetPartPane(pane.get());
    CVPartMngBar* bar = frame->PPartMngBar();
    if (bar) bar->SetPartList(list);
    return bar;
  }
  std::vector<DWORD> SearchList() {
    std::vector<DWORD> v;
    // Starts the enumeration and gives the count. EnumDataEnd must close it again, after the last
    // EnumData.
    const int n = list->EnumDataStat(PARTDB_BLK_SEARCH, 0);
    for (int i = 0; i < n; ++i) v.push_back(list->EnumData(PARTDB_BLK_SEARCH, 0, i));
    list->EnumDataEnd(PARTDB_BLK_SEARCH, 0);
    return v;
  }
  bool Drawn(DWORD rec) { return !(sys->GetPMap()->GetCode(rec) & SVYMAP_NODRAW); }
  // the points a part names in its point fields
  std::set<DWORD> PointsOf(DWORD rec) {
    std::set<DWORD> out;
    PartData d;
    if (!list->GetPartData(rec, d)) return out;
    for (int r = 0; r < d.GetRecTypeNum(); ++r)
      for (int f = 0; f < d.GetFieldNum(r); ++f) {
        DWORD code = d.GetFieldCode(r, f), v = 0;
        if (!TrelkSvySysData::IsSvyZaCode(code)) continue;
        for (int k = 0; k < d.GetRepCnt(r); ++k) {
          // Record type 1 holds fixed fields, which are read without a repeat index. The other
          // types are read once for each repeat k.
          const bool got = d.GetRecType(r) == 1 ? d.GetFixFieldData(r, code, v) : d.GetRepFieldData(r, k, code, v);
          // Neither 0 nor 0xFFFFFFFF names a point. The set drops points that several fields
          // share.
          if (got && v && v != 0xFFFFFFFF) out.insert(v);
        }
      }
    return out;
  }
  bool PointDrawn(DWORD addr) { return !(sys->GetZMap()->GetCode(addr) & SVYMAP_NODRAW); }

  TrelkSvySysData* sys = nullptr;
  CPartList* list = nullptr;
  CVSvyPartDocument* part = nullptr;
  SvyPzDocJkn* jkn = nullptr;
  std::vector<SvyPzDocJkn_Blk*> blocks;
  std::vector<DWORD> all;
  std::unique_ptr<CVPartPane> pane;
};

TEST_F(TamrelExtractTest, TheSearchListAsksWhetherToClearItAndShowsTheLastPart) {
  // Called before MakeBar, while the frame has no part pane, so the list cannot be filled and the
  // result is 0.
  EXPECT_EQ(Tamrel_PartAddSarchList(A({all[0]})), 0) << "no part manager";
  CVPartMngBar* bar = MakeBar();
  ASSERT_NE(bar, nullptr);
  CVPartMngView* view = bar->GetView(3);
  ASSERT_NE(view, nullptr);

  // an empty list asks nothing
  svy::ClearShownLog();
  EXPECT_EQ(Tamrel_PartAddSarchList(A({all[0], all[1]})), 1);
  EXPECT_TRUE(svy::ShownLog().empty());
  EXPECT_EQ(SearchList(), (std::vector<DWORD>{all[0], all[1]}));
  EXPECT_EQ(bar->GetActiveViewType(), 3);
  CListCtrl* lc = view->GetListCtrl();
  ASSERT_NE(lc, nullptr);
  ASSERT_EQ(lc->GetItemCount(), 2);
  // The part given last is selected in the list and the first row is not.
  const int item = view->FindPartItem(all[1]);
  ASSERT_EQ(item, 1);
  EXPECT_EQ(view->GetListCtrl()->GetItemState(item, LVIS_SELECTED), (UINT)LVIS_SELECTED);
  EXPECT_EQ(view->GetListCtrl()->GetItemState(0, LVIS_SELECTED), 0u);

  // The cases build on each other: each starts with the list the one before it left, so their
  // order must not change. In the last one the result is 0 because the final number is no part,
  // yet the part before it has been added.
  struct Case {
    const char* what;
    int button;
    std::vector<DWORD> given;
    int result;
    std::vector<DWORD> after;
  } cases[] = {
      {"cancel", IDCANCEL, {all[2]}, 0, {all[0], all[1]}},
      {"no keeps the list; a listed part is not added again, one given twice goes in twice",
       IDNO,
       {all[1], all[2], all[2]},
       1,
       {all[0], all[1], all[2], all[2]}},
      {"yes clears it first", IDYES, {all[1]}, 1, {all[1]}},
      {"nothing given", IDNO, {}, 0, {all[1]}},
      {"the last is no part", IDNO, {all[0], PARTDB_NOREC}, 0, {all[1], all[0]}},
  };
  for (const Case& c : cases) {
    svy::ScriptedResponder user;
    // Sets the answer for the one question of this case. The list is never empty here, so the
    // question comes up each time, even when no parts are given.
    user.Button(c.button);
    svy::ResponderScope scope(&user);
    svy::ClearShownLog();
    CDWordArray given;
    for (DWORD d : c.given) given.Add(d);
    EXPECT_EQ(Tamrel_PartAddSarchList(given), c.result) << c.what;
    EXPECT_EQ(SearchList(), c.after) << c.what;
    auto shown = svy::ShownLog();
    ASSERT_EQ(shown.size(), 1u) << c.what;
    EXPECT_EQ(shown[0].text, SJIS("現在の検索一覧の内容をクリアしますか?"));
    // The low byte holds the button and icon bits of the box type.
    EXPECT_EQ(shown[0].type & 0xFF, (UINT)(MB_YESNOCANCEL | MB_ICONEXCLAMATION));
  }
}

TEST_F(TamrelExtractTest, ExtractionDrawsTheGivenPartsAndTheirPointsOnly) {
  const DWORD kept = all[0];
  const std::set<DWORD> keptPoints = PointsOf(kept);
  ASSERT_FALSE(keptPoints.empty());
  // Points named by other parts only. One that the kept part shares must stay drawn, so it is left
  // out of this set.
  std::set<DWORD> otherPoints;
  for (DWORD r : all)
    if (r != kept)
      for (DWORD p : PointsOf(r))
        if (!keptPoints.count(p)) otherPoints.insert(p);
  ASSERT_FALSE(otherPoints.empty());

  // No leaves everything
  {
    svy::ScriptedResponder user;
    user.Button(IDNO);
    svy::ResponderScope scope(&user);
    svy::ClearShownLog();
    EXPECT_EQ(Tamrel_PartExtractOn(A({kept})), 0);
    auto shown = svy::ShownLog();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, SJIS("指定されたパートのみ描画されるように、パート図設定（対象選択）の内容を変更します。\n"
                                  "変更を実行してよろしいですか？"));
    // The second button, No, is the default, so confirming without thought changes nothing.
    EXPECT_EQ(shown[0].type & (MB_TYPEMASK | MB_ICONMASK | MB_DEFMASK),
              (UINT)(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_TRUE(Drawn(all[1]));
  }
  // This answer stays in force to the end of the test. The later steps check for themselves that
  // no box was shown.
  svy::ScriptedResponder user;
  user.Button(IDYES);
  svy::ResponderScope scope(&user);
  ASSERT_EQ(Tamrel_PartExtractOn(A({kept})), 1);
  EXPECT_TRUE(Drawn(kept));
  // The choice is held in two places: the map's no-draw flag, which governs drawing now, and the
  // part list's own switch. Both must agree after an extraction.
  EXPECT_EQ(list->GetKannizuSw(kept), 1);
  for (DWORD r : all)
    if (r != kept) {
      EXPECT_FALSE(Drawn(r)) << r;
      EXPECT_EQ(list->GetKannizuSw(r), 0) << r;
    }
  for (DWORD p : keptPoints) EXPECT_TRUE(PointDrawn(p)) << p;
  for (DWORD p : otherPoints) EXPECT_FALSE(PointDrawn(p)) << p;
  // Each block's selection switch goes to 0 while an extraction is on and back to 1 when it is
  // cancelled, and Tamrel_IsPartExtract changes along with them.
  for (SvyPzDocJkn_Blk* b : blocks) EXPECT_EQ(jkn->GetSysJkn()->GetDispSelSw(b->GetDataName()), 0);
  EXPECT_EQ(Tamrel_IsPartExtract(), 1);

  // cancelling draws every part and point again but leaves the parts' own switches
  svy::ClearShownLog();
  ASSERT_EQ(Tamrel_PartExtractOff(), 1);
  EXPECT_TRUE(svy::ShownLog().empty());
  // From here the two places differ on purpose: the parts are drawn again although their own
  // switches are still 0.
  for (DWORD r : all) EXPECT_TRUE(Drawn(r)) << r;
  EXPECT_EQ(list->GetKannizuSw(all[1]), 0) << "left as the extraction set it";
  for (DWORD p : otherPoints) EXPECT_TRUE(PointDrawn(p)) << p;
  for (SvyPzDocJkn_Blk* b : blocks) EXPECT_EQ(jkn->GetSysJkn()->GetDispSelSw(b->GetDataName()), 1);
  EXPECT_EQ(Tamrel_IsPartExtract(), 0);

  // no parts: nothing asked, every part off
  svy::ClearShownLog();
  // An empty list is a valid request that hides every part without asking, so a caller who means
  // "no change" must not make this call.
  ASSERT_EQ(Tamrel_PartExtractOn(CDWordArray()), 1);
  EXPECT_TRUE(svy::ShownLog().empty());
  for (DWORD r : all) EXPECT_FALSE(Drawn(r)) << r;
}

TEST_F(TamrelExtractTest, HidingLeavesOutTheGivenPartsAndTheirBlocksSelection) {
  // every part a drawing target, every block displayed
  for (DWORD r : all) list->SetKannizuSw(r, 1);
  for (SvyPzDocJkn_Blk* b : blocks) jkn->GetSysJkn()->SetDispSelSw(b->GetDataName(), 1);
  const DWORD hidden = all[0];
  const WORD prg = sys->ToPrgNo(hidden);
  svy::ScriptedResponder user;
  user.Button(IDYES);
  svy::ResponderScope scope(&user);
  svy::ClearShownLog();
  ASSERT_EQ(Tamrel_PartExtractNonDraw(A({hidden})), 1);
  auto shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].text, SJIS("指定されたパートを非表示になるように、パート図設定（対象選択）の内容を変更します。\n"
                                "変更を実行してよろしいですか？"));
  EXPECT_FALSE(Drawn(hidden));
  EXPECT_EQ(list->GetKannizuSw(hidden), 0);
  for (DWORD r : all) {
    if (r == hidden) continue;
    EXPECT_TRUE(Drawn(r)) << r;
  }
  bool listed = false;
  for (SvyPzDocJkn_Blk* b : blocks) {
    // The size is tested first, so a block with an empty program list counts as not holding the
    // program whatever CheckPrgNo would answer.
    const bool holds = b->PrgNos().GetSize() && b->CheckPrgNo(prg);
    listed |= holds;
    // Only blocks that list the hidden part's program lose their selection; unlike extraction, the
    // others keep theirs.
    EXPECT_EQ(jkn->GetSysJkn()->GetDispSelSw(b->GetDataName()), holds ? 0 : 1) << b->GetDataName().GetString();
  }
  // Without one such block the loop above would have checked nothing but unchanged switches.
  EXPECT_TRUE(listed) << "a block lists the hidden part's program";
  EXPECT_EQ(Tamrel_IsPartExtract(), 1);
}

TEST_F(TamrelExtractTest, APointsOwnSwitchCountsWhileTheConditionsSelectPoints) {
  const std::set<DWORD> points = PointsOf(all[0]);
  ASSERT_FALSE(points.empty());
  const DWORD addr = *points.begin();
  CSvyZaDB za(sys->GetZaDBHandle());
  SvyZaRec rec;
  ASSERT_TRUE(za.GetRec(addr, rec));
  // Switches this one point off in its stored record. The drawing map does not change until it is
  // worked out again below.
  rec.UserKannizu(0);
  ASSERT_TRUE(za.PutRec(addr, rec));
  struct Case {
    int zahyouSel;
    bool drawn;
  } cases[] = {{0, true}, {1, false}};
  for (const Case& c : cases) {
    // With 0 the point's own switch is ignored and it is drawn; with 1 that switch counts and the
    // point is left out.
    jkn->GetSysJkn()->SetZahyouSel(c.zahyouSel);
    // Cancelling works out the drawn points anew, even with no extraction on, so it makes the new
    // condition take effect.
    ASSERT_EQ(Tamrel_PartExtractOff(), 1);
    EXPECT_EQ(PointDrawn(addr), c.drawn) << c.zahyouSel;
    // The other points of the same part must be drawn in both cases.
    for (DWORD p : points) {
      if (p == addr) continue;
      EXPECT_TRUE(PointDrawn(p)) << p;
    }
  }
}

TEST_F(TamrelExtractTest, WithoutTheDocumentsConditionsNothingChanges) {
  // Remembers the switches before the calls. An empty list would otherwise turn every part off, so
  // equal values at the end show that the calls stopped before touching the parts.
  std::map<DWORD, int> kannizu;
  for (DWORD r : all) kannizu[r] = list->GetKannizuSw(r);
  // With its document closed there are no conditions to work on, and each of the three calls must
  // return 0.
  part->OnCloseDocument();
  svy::ClearShownLog();
  EXPECT_EQ(Tamrel_PartExtractOn(CDWordArray()), 0);
  EXPECT_EQ(Tamrel_PartExtractOff(), 0);
  EXPECT_EQ(Tamrel_PartExtractNonDraw(CDWordArray()), 0);
  for (DWORD r : all) EXPECT_EQ(list->GetKannizuSw(r), kannizu[r]) << r;
}

}  // namespace
