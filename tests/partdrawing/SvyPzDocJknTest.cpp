/*
 * Checks how a definition file becomes a document's tree of blocks under a survey, a map and a CAD
 * top, and how that tree is queried, updated and stored. The order of calls is fixed: the system
 * conditions exist first, the document is connected to them with its kind (1 part, 0 CAD), and
 * then it loads its blocks. Early tests use the shipped definition, later ones small texts written
 * to a file. The switches go through two stores, a text file and a tagged binary stream, by
 * writing, overwriting them in memory and reading back.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "mfc/WriteFailureHook.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "tests/partdrawing/PzTestUtil.h"

namespace {

using pztest::Sjis;
using pztest::Utf8;

// A null block gives "(none)", so a lookup that finds nothing shows up as a readable mismatch. The
// name is turned into UTF-8 to compare with the literals of this source.
std::string Name(const SvyPzDocJkn_Blk* b) { return b ? Utf8(b->GetDataName().str()) : "(none)"; }

// Follows the sibling chain of the direct children, so comparing the result checks their order as
// well as their names; deeper levels need a call of their own.
std::vector<std::string> Children(const SvyPzDocJkn_Blk& b) {
  std::vector<std::string> out;
  for (SvyPzDocJkn_Blk* c = b.GetChild(); c; c = c->GetNext()) out.push_back(Name(c));
  return out;
}

// The block must not be null. Order and duplicates are kept as stored, which the tests on adding,
// deleting and sorting rely on.
std::vector<int> PrgNos(const SvyPzDocJkn_Blk* b) {
  std::vector<int> out;
  for (INT_PTR i = 0; i < b->PrgNos().GetSize(); ++i) out.push_back(b->PrgNos()[i]);
  return out;
}

// Block names are held in CP932, so the UTF-8 argument is converted before the search. The
// converted string is a temporary that lives until the call returns.
SvyPzDocJkn_Blk* Child(const SvyPzDocJkn_Blk& b, const char* utf8) { return b.FindChildBlk(Sjis(utf8).c_str()); }

// ---- the shipped definition file

class ShippedDefinition : public pztest::PzHost {
 protected:
  void SetUp() override {
    pztest::PzHost::SetUp();
    // the sample binder's part databases: parcels, traverses and a road program
    OpenBinder({{101, "画地", "画地"}, {201, "基準点", "多角"}, {1001, "道路", "道路中心線"}});
    // The first argument selects the folder of the document kind: 3 here for the part document, 4
    // in the test of the CAD document.
    def = TrelkIni().GetSystemDefDataPath(3, 1, 0) + "\\SvyPartZuJkn.Def";
    // the binder survey data read the shipped definition when it was made
    sys = Survey()->GetPzSysJknPtr();
    ASSERT_NE(sys, nullptr);
    ASSERT_EQ(sys->IsOk(), 1);
  }
  CString def;
  // Borrowed from the binder's survey data, so the fixture does not delete it. A test that changes
  // it, as with SetDispSelSw, changes the conditions that a connected document sees.
  SvyPzSysJkn* sys = nullptr;
};

TEST_F(ShippedDefinition, GivesTheSystemSetsAndTables) {
  std::vector<std::string> sets;
  for (int i = 0; i < sys->GetAttrSetCnt(); ++i) sets.push_back(Utf8(sys->GetAttrSet(i)->GetDataName().str()));
  const std::vector<std::string> want = {"境界線設定",
                                         "三斜線設定",
                                         "面塗り潰し設定",
                                         "多角線設定",
                                         "GNSS座標（計画）詳細設定",
                                         "GNSS基線（計画）詳細設定",
                                         "GNSS基線詳細設定",
                                         "GNSS環閉合詳細設定",
                                         "GNSS電子基準点間詳細設定",
                                         "GNSS仮定網平均詳細設定",
                                         "GNSS実用網平均詳細設定",
                                         "GNSS既知点整合詳細設定",
                                         "GNSS点検測量詳細設定",
                                         "観測網（街区点）詳細設定",
                                         "観測網（水準網）詳細設定",
                                         "図形線設定",
                                         "背景地図設定",
                                         "座標点設定"};
  // The order counts too, because GetAttrSetPos reports a set by its position and the tests below
  // compare such positions.
  EXPECT_EQ(sets, want);
  ASSERT_EQ(sys->GetStrSetCnt(), 2);
  SvyPzJkn_StrSet* land = sys->GetStrSet(SJIS("土地文字"));
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(land->IsMultiSelect(), 1);
  EXPECT_EQ(land->GetCnt(), 9);
  // Positions start at 0, so 8 is the last of the nine strings.
  EXPECT_EQ(Utf8(land->GetString(8).str()), "不動産番号");
  EXPECT_EQ(sys->GetStrSet(SJIS("座標文字"))->GetCnt(), 11);

  // the last point set read is the one survey points are drawn with
  SvyPzJkn_PointSet* pts = sys->GetPointSet(nullptr);
  ASSERT_EQ(pts, sys->GetPointSet(SJIS("座標点設定")));
  EXPECT_EQ(pts->GetPlotSize(), 10);
  EXPECT_EQ(pts->GetStrSize(), 3);
  EXPECT_EQ(Utf8(pts->GetSelectAttrName().str()), "ブロック単位");
  EXPECT_EQ(Utf8(pts->FindExtStrSet(SJIS("測点表記"))->GetSelectStr(0).str()), "測点NO(名称)");
  ASSERT_EQ(pts->GetAttrCnt(), 4);
  // GetDicType returns the kind of source and writes the database number through its argument, so
  // dic has to be read after each call: 101 for the point kinds, 102 for the stake kinds.
  WORD dic = 0;
  EXPECT_EQ(pts->GetAttr(SJIS("ブロック単位"))->GetRecType(), SVYPZJKN_RECTYPE_PGMKIND);
  EXPECT_EQ(pts->GetAttr(SJIS("点種別に従う"))->GetDicType(dic), SVYPZJKN_RECTYPE_SYSDB);
  EXPECT_EQ(dic, 101);
  EXPECT_EQ(pts->GetAttr(SJIS("杭種別に従う"))->GetDicType(dic), SVYPZJKN_RECTYPE_SYSDB);
  EXPECT_EQ(dic, 102);
  EXPECT_EQ(Utf8(pts->GetAttr(SJIS("点種別に従う"))->GetRefStrSetName().str()), "座標文字");

  SvyPzJkn_LineSet* kyokai = sys->GetLineSet(SJIS("境界線設定"));
  ASSERT_NE(kyokai, nullptr);
  EXPECT_EQ(kyokai->GetStrSize(), 3);
  EXPECT_EQ(Utf8(kyokai->FindExtStrSet(SJIS("地番表記"))->GetSelectStr(0).str()), "画地No");
  std::vector<std::string> tables;
  for (int i = 0; i < kyokai->GetAttrCnt(); ++i) tables.push_back(Utf8(kyokai->GetAttr(i)->GetDataName().str()));
  EXPECT_EQ(tables, (std::vector<std::string>{"すべて同じ設定にする", "パートインデックス単位", "公簿地目に従う",
                                              "現況地目に従う", "所有権に従う"}));
  // The kind of source decides which refresh fills a table later: the part index here, programs
  // for 路線単位 and program groups for グループ単位 further down.
  EXPECT_EQ(kyokai->GetAttr(1)->GetRecType(), SVYPZJKN_RECTYPE_PRTIDX);
  // This lookup goes by the record's code, not by its position in the table.
  SvyPzJkn_AttrRec* takuchi = kyokai->GetAttr(SJIS("公簿地目に従う"))->GetAttrRecByCode(3);
  ASSERT_NE(takuchi, nullptr);
  EXPECT_EQ(Utf8(takuchi->GetDataName().str()), "宅地");
  EXPECT_EQ(takuchi->GetColorNo(), 1);
  EXPECT_EQ(takuchi->GetWidthNo(), 2);
  SvyPzJkn_PaintSet* nuri = sys->GetPaintSet(SJIS("面塗り潰し設定"));
  ASSERT_NE(nuri, nullptr);
  EXPECT_EQ(nuri->GetAttr(SJIS("公簿地目に従う"))->GetAttrRecByCode(1)->GetPaternNo(), 3);
  EXPECT_EQ(Utf8(sys->GetLineSet(SJIS("三斜線設定"))->FindExtStrSet(SJIS("符号"))->GetSelectStr(0).str()), "いろは");
  EXPECT_EQ(sys->GetLineSet(SJIS("多角線設定"))->GetAttr(SJIS("路線単位"))->GetRecType(), SVYPZJKN_RECTYPE_PRGRAM);
  EXPECT_EQ(sys->GetLineSet(SJIS("図形線設定"))->GetAttr(SJIS("グループ単位"))->GetRecType(), SVYPZJKN_RECTYPE_PGMGRP);
}

TEST_F(ShippedDefinition, GivesThePartDocumentsBlockTree) {
  SvyPzDocJkn doc;
  // The 1 makes this a part document, which decides the map section that LoadDefFile reads; it
  // therefore has to be given before the loading.
  doc.Connect(*sys, 1);
  ASSERT_EQ(doc.LoadDefFile(def), 1);
  SvyPzDocJkn_Blk& svy = doc.GetSvyTopBlk();
  EXPECT_EQ(Name(&svy), "測量データ");
  EXPECT_EQ(svy.GetBlkType(), SVYPZJKN_BLKTYPE_SVY);
  EXPECT_EQ(Children(svy),
            (std::vector<std::string>{"座標点", "画地", "多角", "GNSSﾃﾞｰﾀ", "観測網", "その他のデータ"}));
  EXPECT_EQ(Children(*Child(svy, "座標点")),
            (std::vector<std::string>{"基準点", "境界点", "多角点", "引照点", "細部点", "計算点", "その他の点"}));
  const int codes[] = {101, 201, 301, 302, 303, 304, 901};
  int i = 0;
  for (SvyPzDocJkn_Blk* c = Child(svy, "座標点")->GetChild(); c; c = c->GetNext(), ++i) {
    EXPECT_EQ(c->GetZahyoCode(), codes[i]);
    EXPECT_EQ(c->GetAttrType(), SVYPZJKN_ATTRTYPE_POINT);
    // Depth counts from 1 at the top: 測量データ is 1, 座標点 is 2 and the point blocks below it are 3.
    EXPECT_EQ(c->GetDepth(), 3);
    // The point blocks share one set, the one that GetPointSet gives for a null name, so a change
    // to it shows in all seven.
    EXPECT_EQ(c->GetPointSet(), sys->GetPointSet(nullptr));
  }
  SvyPzDocJkn_Blk* kakuti = Child(svy, "画地");
  EXPECT_EQ(PrgNos(kakuti), std::vector<int>{101});
  EXPECT_EQ(Children(*kakuti), (std::vector<std::string>{"境界線", "三斜線", "面塗り潰し"}));
  EXPECT_EQ(Child(*kakuti, "面塗り潰し")->GetSw(), 0);
  EXPECT_EQ(Child(*kakuti, "面塗り潰し")->GetAttrType(), SVYPZJKN_ATTRTYPE_PAINT);
  // 202 is listed although the binder holds just 101, 201 and 1001: numbers written in the
  // definition are kept whether or not the binder has them.
  EXPECT_EQ(PrgNos(Child(svy, "多角")), (std::vector<int>{201, 202}));
  EXPECT_EQ(PrgNos(Child(svy, "GNSSﾃﾞｰﾀ")), (std::vector<int>{401, 402, 403}));
  EXPECT_EQ(Children(*Child(svy, "GNSSﾃﾞｰﾀ")).size(), 9u);
  EXPECT_EQ(Children(*Child(svy, "観測網")), (std::vector<std::string>{"観測網（街区点）", "観測網（水準網）"}));
  // the catch-all block takes the binder's databases no block before it names
  EXPECT_EQ(PrgNos(Child(svy, "その他のデータ")), std::vector<int>{1001});

  EXPECT_EQ(Name(&doc.GetMapTopBlk()), "背景データ");
  EXPECT_EQ(doc.GetMapTopBlk().GetBlkType(), SVYPZJKN_BLKTYPE_MAP);
  EXPECT_EQ(Children(doc.GetMapTopBlk()), (std::vector<std::string>{"背景地図", "航空写真"}));
  SvyPzDocJkn_Blk& cad = doc.GetCadTopBlk();
  EXPECT_EQ(Name(&cad), "CADデータ");
  EXPECT_EQ(cad.GetBlkType(), SVYPZJKN_BLKTYPE_CAD);
  EXPECT_EQ(cad.IsDivisionParent(), 1);
  EXPECT_EQ(cad.IsOk(), 1);
  EXPECT_EQ(cad.GetSw(), 1);
  // The count covers the whole tree, with the three tops included, and not just the blocks that
  // have switches of interest here.
  EXPECT_EQ(doc.GetBlkCnt(), 34);

  // the builder's queries for parcels (program 101)
  CString table;
  // Set to a value that no answer has, so that the checks prove the query wrote it.
  WORD pos = 99;
  // The program number picks the level-2 block and the name picks its child. The child's set then
  // supplies the selected table, whose name and set position come back through the last two
  // arguments.
  SvyPzJkn_LineAttr& line = doc.GetLineAttr(101, SJIS("境界線"), table, pos);
  EXPECT_EQ(Utf8(table.str()), "すべて同じ設定にする");
  EXPECT_EQ(pos, sys->GetAttrSetPos(SJIS("境界線設定")));
  EXPECT_EQ(Utf8(line.GetAttrRec(0)->GetDataName().str()), "境界線");
  EXPECT_EQ(Utf8(line.GetRefStrSetName().str()), "土地文字");
  SvyPzJkn_PaintAttr& paint = doc.GetPaintAttr(101, SJIS("面塗り潰し"), table, pos);
  EXPECT_EQ(pos, sys->GetAttrSetPos(SJIS("面塗り潰し設定")));
  EXPECT_EQ(paint.GetAttrRec(0)->GetColorNo(), 15);
  EXPECT_EQ(Utf8(doc.GetExtSelectStr(101, SJIS("境界線"), SJIS("地番表記")).str()), "画地No");
  EXPECT_EQ(Utf8(doc.GetExtSelectStr(101, SJIS("三斜線"), SJIS("符号")).str()), "いろは");
  // 符号 is a string set of 三斜線設定, not of 境界線設定, so the question finds the block but no string set
  // and the answer is an empty text.
  EXPECT_TRUE(doc.GetExtSelectStr(101, SJIS("境界線"), SJIS("符号")).IsEmpty());
  EXPECT_EQ(doc.GetStrSize(101, SJIS("境界線")), 3);
  // A paint set has no string size, so its block gives 0. Program 102 gives 0 for another reason:
  // no block holds it.
  EXPECT_EQ(doc.GetStrSize(101, SJIS("面塗り潰し")), 0);
  EXPECT_EQ(doc.GetStrSize(102, SJIS("境界線")), 0);
  // Both questions miss, one because the block is a paint block and one because no block holds
  // program 5. They return the same fallback object, so a caller gets a valid reference with
  // position 0 and an empty table name.
  EXPECT_EQ(&doc.GetLineAttr(101, SJIS("面塗り潰し"), table, pos), &doc.GetLineAttr(5, "x", table, pos));
  EXPECT_EQ(pos, 0);
  EXPECT_TRUE(table.IsEmpty());
  int sel = 0;
  unsigned char sw = 9;
  // The result says whether a block holds the program. sel and sw are outputs, and the 9 above
  // shows that sw is really written.
  EXPECT_EQ(doc.IsInPrgNoToBlk(1001, sel, sw), 1);
  EXPECT_EQ(sel, 1);
  EXPECT_EQ(sw, 1);
  // The selection switch belongs to the system conditions and goes by block name. Program 202 is
  // held by 多角, so turning that name off shows in the document's answer without a reload.
  sys->SetDispSelSw(SJIS("多角"), 0);
  EXPECT_EQ(doc.IsInPrgNoToBlk(202, sel, sw), 1);
  EXPECT_EQ(sel, 0);
  // 999 is neither named in the definition nor in the binder, so even the catch-all block does not
  // hold it.
  EXPECT_EQ(doc.IsInPrgNoToBlk(999, sel, sw), 0);
  EXPECT_EQ(doc.GetDefPlotSize(), 10);
  EXPECT_EQ(doc.GetDefPlotStrSize(), 3);
  CString plot;
  doc.GetPlotAttr(plot);
  EXPECT_EQ(Utf8(plot.str()), "ブロック単位");
}

TEST_F(ShippedDefinition, GivesTheCadDocumentsMapBlocksFromItsOwnSection) {
  SvyPzDocJkn doc;
  doc.Connect(*sys, 0);
  ASSERT_EQ(doc.LoadDefFile(TrelkIni().GetSystemDefDataPath(4, 1, 0) + "\\SvyPartZuJkn.Def"), 1);
  EXPECT_EQ(Children(doc.GetMapTopBlk()), std::vector<std::string>{"背景地図"});
  EXPECT_EQ(Name(&doc.GetCadTopBlk()), "CADデータ");
  EXPECT_EQ(doc.SvyPzJkn().IsDspListOnly(), 0);
  // One block fewer than the part document's 34, in line with the map top having one child here
  // instead of two.
  EXPECT_EQ(doc.GetBlkCnt(), 33);
}

TEST_F(ShippedDefinition, AnUpdateRefreshesTheTablesFromTheBlocksDatabasesAndPrograms) {
  SvyPzDocJkn doc;
  doc.Connect(*sys, 1);
  ASSERT_EQ(doc.LoadDefFile(def), 1);
  // With no model there are no divisions to bring in step, but the tables are still refreshed, and
  // the 1 reports that.
  EXPECT_EQ(doc.Update(nullptr), 1);
  SvyPzJkn_Attr* blk = sys->GetPointSet(nullptr)->GetAttr(SJIS("ブロック単位"));
  ASSERT_EQ(blk->GetRecCnt(), 7);  // one per point block, in the order of the point codes
  // The record name joins the parent and the block with a colon, so blocks of the same name under
  // different parents stay apart.
  EXPECT_EQ(Utf8(blk->GetAttrRec(0)->GetDataName().str()), "座標点:基準点");
  EXPECT_EQ(Utf8(blk->GetAttrRec(6)->GetDataName().str()), "座標点:その他の点");
  SvyPzJkn_Attr* kind = sys->GetPointSet(nullptr)->GetAttr(SJIS("点種別に従う"));
  EXPECT_EQ(kind->GetRecCnt(), 22);  // その他 and the 21 point kinds
  EXPECT_EQ(Utf8(kind->GetAttrRecByCode(16)->GetDataName().str()), "交点（IP）");
  SvyPzJkn_Attr* route = sys->GetLineSet(SJIS("多角線設定"))->GetAttr(SJIS("路線単位"));
  // The records come from the numbers of the 多角 block, 201 and 202. The first takes its name from
  // the binder, and 202 gets a record although the binder lacks it.
  ASSERT_EQ(route->GetRecCnt(), 2);
  EXPECT_EQ(Utf8(route->GetAttrRec(0)->GetDataName().str()), "多角");
  EXPECT_EQ(route->GetAttrRec(1)->GetCode(), 202);
  SvyPzJkn_Attr* group = sys->GetLineSet(SJIS("図形線設定"))->GetAttr(SJIS("グループ単位"));
  // The binder has three groups, but the table takes just 道路, the group of program 1001.
  ASSERT_EQ(group->GetRecCnt(), 1);
  EXPECT_EQ(Utf8(group->GetAttrRec(0)->GetDataName().str()), "道路");
  SvyPzJkn_Attr* idx = sys->GetLineSet(SJIS("境界線設定"))->GetAttr(SJIS("パートインデックス単位"));
  EXPECT_NE(idx->GetAttrRecByName(SJIS("その他")), nullptr);
}

// ---- small definitions

class DocBlocks : public pztest::PzHost {
 protected:
  // The document conditions of a definition whose SECT1 holds one set of each kind.
  SvyPzDocJkn& Load(const std::string& sect2, int part = 1, const std::string& more = "") {
    // The same text serves both loaders: SECT1 gives the sets and SECT2 the blocks. sect2 must not
    // close its section, since the [END] is added here, while more stands after it and can bring
    // whole sections such as kMaps.
    std::string path =
        File("d.def",
             "[START SECT1]\n"
             "[START LINESET]\n[INF DATANAME L, DEFATTR]\n[START LINEATTR]\n[INF DATANAME A]\n[END]\n[END]\n"
             "[START POINTSET]\n[INF DATANAME P]\n[END]\n"
             "[END]\n"
             "[START SECT2]\n" +
                 sect2 + "[END]\n" + more);
    // A test may call Load several times, so the binder is opened once. Its programs 1 to 5 are
    // what a catch-all block can pick from.
    if (!Survey()) OpenBinder({{1, "g", "a"}, {2, "g", "b"}, {3, "g", "c"}, {4, "g", "d"}, {5, "g", "e"}});
    // The old document is connected to the old system conditions, so it has to go before they are
    // replaced. References returned by an earlier Load end here.
    doc.reset();
    sys = std::make_unique<SvyPzSysJkn>();
    EXPECT_EQ(sys->LoadDefFile(path.c_str()), 1);
    doc = std::make_unique<SvyPzDocJkn>();
    doc->Connect(*sys, part);
    // The result is not checked, because some tests load conditions that are meant to stay not
    // loaded and ask IsOk themselves.
    doc->LoadDefFile(path.c_str());
    return *doc;
  }
  void TearDown() override {
    // The document goes first, then the conditions it is connected to, and last the host with its
    // binder.
    doc.reset();
    sys.reset();
    pztest::PzHost::TearDown();
  }
  // SECT4 is for the CAD document and SECT3 for the part document. They stand in reverse order, so
  // a section has to be found by its name.
  static constexpr const char* kMaps =
      "[START SECT4]\n[LBLK DATANAME cadmap]\n[MBLK DATANAME c1]\n[END]\n"
      "[START SECT3]\n[LBLK DATANAME partmap]\n[MBLK DATANAME p1]\n[END]\n";
  std::unique_ptr<SvyPzSysJkn> sys;
  std::unique_ptr<SvyPzDocJkn> doc;
};

TEST_F(DocBlocks, TheCatchAllBlockTakesWhatTheBlocksBeforeItDoNotName) {
  SvyPzDocJkn& d = Load(
      "[LBLK DATANAME top]\n[MBLK DATANAME m1]\n[DBNUMBERS DN 3, DN 4]\n"
      "[MBLK DATANAME all]\n[DBNUMBERS DN 9, DN 0]\n[MBLK DATANAME after]\n[DBNUMBERS DN 2]\n",
      1, kMaps);
  EXPECT_EQ(d.IsOk(), 1);
  // From programs 1 to 5 the block before takes 3 and 4, which leaves 1, 2 and 5. The 9 written
  // beside the 0 is dropped, and 2 stays although a later block names it too.
  EXPECT_EQ(PrgNos(Child(d.GetSvyTopBlk(), "all")), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ(PrgNos(Child(d.GetSvyTopBlk(), "after")), std::vector<int>{2});
}

TEST_F(DocBlocks, TwoCatchAllBlocksLeaveTheConditionsNotLoaded) {
  SvyPzDocJkn& d =
      Load("[LBLK DATANAME top]\n[MBLK DATANAME a]\n[DBNUMBERS DN 0]\n[MBLK DATANAME b]\n[DBNUMBERS DN 0]\n", 1, kMaps);
  EXPECT_EQ(d.IsOk(), 0);
  // With two candidates neither is filled from the binder: the 0 stays in both lists as it was
  // written.
  EXPECT_EQ(PrgNos(Child(d.GetSvyTopBlk(), "a")), std::vector<int>{0});
  EXPECT_EQ(PrgNos(Child(d.GetSvyTopBlk(), "b")), std::vector<int>{0});
}

TEST_F(DocBlocks, ProgramNumbersFollowEveryDn) {
  // DN without a number reads as 0, DN0 needs no blank, and a repeated number is kept, so the list
  // of a is 7, 19999, 0, 7 with 20000 left out.
  SvyPzDocJkn& d = Load(
      "[LBLK DATANAME top]\n[MBLK DATANAME a]\n[DBNUMBERS DN 7, DN 20000, DN 19999, DN, DN 7]\n"
      "[SBLK DATANAME s]\n[DBNUMBERS DN 8]\n[MBLK DATANAME all]\n[DBNUMBERS DN0]\n",
      1, kMaps);
  SvyPzDocJkn_Blk* a = Child(d.GetSvyTopBlk(), "a");
  EXPECT_EQ(PrgNos(a), (std::vector<int>{7, 19999, 0, 7}));  // 20000 and above are no programs
  EXPECT_EQ(PrgNos(Child(*a, "s")).size(), 0u);              // only right after a level-2 block
  // Deleting removes each occurrence of the number: both 7s go here, and the two 5s added below go
  // with one call.
  a->DelPrgNoArray(7);
  EXPECT_EQ(PrgNos(a), (std::vector<int>{19999, 0}));
  a->AddPrgNoArray(5);
  a->AddPrgNoArray(5);
  a->DelPrgNoArray(5);
  EXPECT_EQ(PrgNos(a), (std::vector<int>{19999, 0}));
  a->SortPrgNoArray();
  EXPECT_EQ(PrgNos(a), (std::vector<int>{0, 19999}));
  CWordArray out;
  // The result is 1 while there are numbers to copy and 0 once the list is empty.
  EXPECT_EQ(a->GetPrgNoArray(out), 1);
  EXPECT_EQ(out.GetSize(), 2);
  a->ClearPrgNoArray();
  EXPECT_EQ(a->GetPrgNoArray(out), 0);
  EXPECT_EQ(a->HavePrgList(), 0);
}

TEST_F(DocBlocks, EachDocumentKindReadsItsOwnMapSection) {
  // Name copies the text into a string of its own before the next Load destroys this document.
  EXPECT_EQ(Name(&Load("[LBLK DATANAME top]\n[MBLK DATANAME all]\n[DBNUMBERS DN 0]\n", 1, kMaps).GetMapTopBlk()),
            "partmap");
  EXPECT_EQ(Children(doc->GetMapTopBlk()), std::vector<std::string>{"p1"});
  EXPECT_EQ(Name(&Load("[LBLK DATANAME top]\n[MBLK DATANAME all]\n[DBNUMBERS DN 0]\n", 0, kMaps).GetMapTopBlk()),
            "cadmap");
  EXPECT_EQ(doc->GetMapTopBlk().GetBlkType(), SVYPZJKN_BLKTYPE_MAP);
  // without a map section the map top is made, not loaded, and the conditions are not loaded
  SvyPzDocJkn& d = Load("[LBLK DATANAME top]\n[MBLK DATANAME all]\n[DBNUMBERS DN 0]\n", 1);
  EXPECT_EQ(d.IsOk(), 0);
  EXPECT_EQ(d.GetMapTopBlk().IsOk(), 0);
  EXPECT_EQ(d.GetMapTopBlk().GetBlkType(), SVYPZJKN_BLKTYPE_MAP);
}

TEST_F(DocBlocks, WithoutADefinitionFileTheTopsStillStand) {
  // This local hides the fixture's member and is declared before the document, so it is destroyed
  // after it. Nothing is loaded into it and no binder is open.
  SvyPzSysJkn sys;
  SvyPzDocJkn d;
  d.Connect(sys, 0);
  EXPECT_EQ(d.LoadDefFile(tmp.Mod("none.def").c_str()), 0);
  EXPECT_EQ(d.GetSvyTopBlk().IsOk(), 0);
  EXPECT_EQ(d.GetSvyTopBlk().GetBlkType(), SVYPZJKN_BLKTYPE_SVY);
  EXPECT_EQ(Name(&d.GetCadTopBlk()), "CADデータ");
  EXPECT_EQ(d.GetCadTopBlk().GetSw(), 1);
  EXPECT_EQ(d.GetDivisionSw(1, "a"), 1);
  // The three tops alone: survey, map and CAD exist even when nothing could be read.
  EXPECT_EQ(d.GetBlkCnt(), 3);
  // a survey top that is not loaded answers for every program
  EXPECT_EQ(&d.GetSvyBlk(101, "x"), &d.GetSvyTopBlk());
  CString table;
  WORD pos = 5;
  // The answer is an empty table and not a null, so callers need no test before using the
  // reference.
  EXPECT_EQ(d.GetLineAttr(101, "x", table, pos).GetRecCnt(), 0);
  EXPECT_EQ(d.GetDefPlotSize(), 0);
  EXPECT_EQ(d.Update(nullptr), 0);  // no program table refreshed
}

TEST_F(DocBlocks, ALineSetWithoutSelectedTableStillGivesItsPosition) {
  // L does have a table A, but its DEFATTR names none, so no table is selected. The block is still
  // found for program 3 because the catch-all block holds 1 to 5.
  SvyPzDocJkn& d =
      Load("[LBLK DATANAME top]\n[MBLK DATANAME all]\n[DBNUMBERS DN 0]\n[SBLK DATANAME b, LINESET L]\n", 1, kMaps);
  CString table = "x";
  WORD pos = 99;
  SvyPzJkn_LineAttr& t = d.GetLineAttr(3, "b", table, pos);
  EXPECT_EQ(t.IsOk(), 0);
  EXPECT_TRUE(table.IsEmpty());
  EXPECT_EQ(pos, 0);  // L is the first set
  EXPECT_EQ(&d.GetSvyBlk(3, "b"), Child(*Child(d.GetSvyTopBlk(), "all"), "b"));
  // A miss gives a block that is not loaded, so IsOk is the test for it, both for an unknown name
  // and for a program outside the binder.
  EXPECT_EQ(d.GetSvyBlk(3, "none").IsOk(), 0);
  EXPECT_EQ(d.GetSvyBlk(99, "b").IsOk(), 0);
}

TEST_F(DocBlocks, LayerDivisionsFollowTheModel) {
  SvyPzDocJkn& d = Load("[LBLK DATANAME top]\n[MBLK DATANAME all]\n[DBNUMBERS DN 0]\n", 0, kMaps);
  DEM model;
  ASSERT_TRUE(model.Init(DemInitData{}));
  DEMPAGE page(&model);
  ASSERT_TRUE(page.Append());
  // The name is set before Append so that the division enters the model with it. The object is
  // handed back because the tests later rename or remove the division through it.
  auto add = [&](DEMPAGE& p, const char* name) {
    auto div = std::make_unique<DEMDIVISION>(&model, DEM_NONE, DEM_NONE, &p);
    div->SetName(name);
    EXPECT_TRUE(div->Append());
    return div;
  };
  auto a = add(page, "a");
  auto b = add(page, "b");
  auto c = add(page, "c");
  // A division block is named by number and name, so division 2 called b would give "2@b". The
  // lambda reads the division afresh, so after a rename it gives the new name.
  auto name = [](const DEMDIVISION& div) { return std::to_string(div.GetNo()) + "@" + div.GetName().str(); };
  ASSERT_EQ(d.UpdateDivision(&model), 1);
  SvyPzDocJkn_Blk& cad = d.GetCadTopBlk();
  EXPECT_EQ(Children(cad), (std::vector<std::string>{name(*a), name(*b), name(*c)}));
  SvyPzDocJkn_Blk* bb = Child(cad, name(*b).c_str());
  EXPECT_EQ(bb->IsDivisionBlk(), 1);
  EXPECT_EQ(bb->GetBlkType(), SVYPZJKN_BLKTYPE_CAD);
  EXPECT_EQ(bb->GetDepth(), 2);
  EXPECT_EQ(bb->GetParent(), &cad);
  CString dn;
  bb->GetDivisionName(dn);
  EXPECT_EQ(dn, CString("b"));
  // The 0 marks this block, so that the next update shows whether it was kept or made again.
  Child(cad, name(*c).c_str())->SetSw(0);
  // a division renamed: its block goes, a new one stands after the block of the name
  // before it; the others keep their switches
  b->SetName("bb");
  ASSERT_TRUE(b->Flush());
  ASSERT_EQ(d.UpdateDivision(&model), 1);
  EXPECT_EQ(Children(cad), (std::vector<std::string>{name(*a), name(*b), name(*c)}));
  // The renamed division has a new block with the default 1, while c still has its 0 and was
  // therefore not rebuilt.
  EXPECT_EQ(Child(cad, name(*b).c_str())->GetSw(), 1);
  EXPECT_EQ(Child(cad, name(*c).c_str())->GetSw(), 0);
  // Three tops, the blocks all and c1, and three division blocks.
  EXPECT_EQ(d.GetBlkCnt(), 3 + 2 + 3);
  // the switches of divisions
  EXPECT_EQ(d.GetDivisionSw(c->GetNo(), "c"), 0);
  EXPECT_EQ(d.GetDivisionSw(a->GetNo(), "a"), 1);
  EXPECT_EQ(d.GetDivisionSw(999, "z"), 1);  // no block: shown
  cad.SetSw(2);
  EXPECT_EQ(d.GetDivisionSw(a->GetNo(), "a"), 2);  // 1 under a parent with 2
  // A division's own 0 wins over the parent's 2, and below a parent with 0 even a division with 1
  // gives 0.
  EXPECT_EQ(d.GetDivisionSw(c->GetNo(), "c"), 0);
  cad.SetSw(0);
  EXPECT_EQ(d.GetDivisionSw(a->GetNo(), "a"), 0);
  cad.SetSw(1);
  // deleted divisions and the divisions of deleted pages go; a second page's come after
  ASSERT_TRUE(a->Remove());
  DEMPAGE second(&model);
  ASSERT_TRUE(second.Append());
  auto e = add(second, "e");
  DEMPAGE gone(&model);
  ASSERT_TRUE(gone.Append());
  // This division is never removed itself; it has to disappear because its page is removed.
  auto g = add(gone, "g");
  ASSERT_TRUE(gone.Remove());
  // the refresh brings the divisions in step too (it gives 0: no table of this
  // definition is refreshed by programs)
  EXPECT_EQ(d.Update(&model), 0);
  EXPECT_EQ(Children(cad), (std::vector<std::string>{name(*b), name(*c), name(*e)}));
  EXPECT_EQ(d.UpdateDivision(nullptr), 0);
  // a part document's CAD top holds divisions the same way
  CStringArray none;
  // The array is taken as the full list of division names, so an empty one removes all the
  // division blocks.
  ASSERT_EQ(d.UpdateDivision(none), 1);
  EXPECT_EQ(cad.GetChild(), nullptr);
}

// ---- the switch file

class SwitchFile : public DocBlocks {
 protected:
  // The tree has one name at two levels, a name that begins with END and switches other than 1,
  // which are the cases the line format has to carry.
  SvyPzDocJkn& Tree() {
    return Load(
        "[LBLK DATANAME top]\n[MBLK DATANAME all, DEFSW 2]\n[DBNUMBERS DN 0]\n"
        "[SBLK DATANAME 境界線]\n[SBLK DATANAME ENDの線, DEFSW 0]\n"
        "[MBLK DATANAME 境界線]\n",
        1, kMaps);
  }
};

TEST_F(SwitchFile, IsWrittenBlockByBlockAndReadOntoTheBlocks) {
  SvyPzDocJkn& d = Tree();
  std::string path = tmp.Mod("PzDefSw.Jkn");
  // an older, longer file is replaced whole
  svytest::WriteBytes(tmp.Os("PzDefSw.Jkn"), std::string(4000, 'x'));
  ASSERT_EQ(d.SaveSw(path.c_str()), 1);
  // The blocks are written depth first, with the survey top before the map and CAD tops. Levels
  // are not written, so the two lines for 境界線 cannot be told apart when read.
  const std::string want = Sjis(
      "[VER]2\n"
      "[BLOCK]top, 1\n"
      "[BLOCK]all, 2\n"
      "[BLOCK]境界線, 1\n"
      "[BLOCK]ENDの線, 0\n"
      "[BLOCK]境界線, 1\n"
      "[BLOCK]partmap, 1\n"
      "[BLOCK]p1, 1\n"
      "[BLOCK]CADデータ, 1\n"
      "[END]\n");
  EXPECT_EQ(Bytes("PzDefSw.Jkn"), want);

  // Sets all blocks to 1 first, so the 2 and the 0 checked below can come only from the file.
  for (int i = 0; i < d.GetBlkCnt(); ++i) d.GetBlk(i)->SetSw(1);
  ASSERT_EQ(d.LoadSw(path.c_str()), 1);
  EXPECT_EQ(Child(d.GetSvyTopBlk(), "all")->GetSw(), 2);
  // a block whose name holds END is read: only the end line ends the file
  EXPECT_EQ(Child(*Child(d.GetSvyTopBlk(), "all"), "ENDの線")->GetSw(), 0);
  EXPECT_EQ(d.GetCadTopBlk().GetSw(), 1);
}

TEST_F(SwitchFile, ReadingSetsEveryBlockOfTheNameAndStopsAtShortLines) {
  SvyPzDocJkn& d = Tree();
  std::string path = File("sw.Jkn",
                          "[VER]2\n"
                          "[BLOCK]境界線, 2\n"  // both blocks of the name
                          "[BLOCK]top, 0\n"
                          "[BLOCK]top, 2\n"  // the later line wins
                          "[OTHER]all, 0\n"  // not a block line
                          "[BLOCK]none, 0\n"
                          "[BLOCK]all\n"  // two items: the reading ends
                          "[BLOCK]p1, 0\n"
                          "[END]\n");
  ASSERT_EQ(d.LoadSw(path.c_str()), 1);
  EXPECT_EQ(Child(*Child(d.GetSvyTopBlk(), "all"), "境界線")->GetSw(), 2);
  EXPECT_EQ(Child(d.GetSvyTopBlk(), "境界線")->GetSw(), 2);
  EXPECT_EQ(d.GetSvyTopBlk().GetSw(), 2);
  // This block keeps the 2 of its DEFSW, as [OTHER] is not a block line and [BLOCK]all has no
  // switch. p1 keeps 1 because reading has stopped before its line, and the call still gives 1.
  EXPECT_EQ(Child(d.GetSvyTopBlk(), "all")->GetSw(), 2);
  EXPECT_EQ(Child(d.GetMapTopBlk(), "p1")->GetSw(), 1);
  EXPECT_EQ(d.GetBlkCnt(), 8);  // nothing made or removed
  // a block named with a comma survives the round trip
  CStringArray divisions;
  // The line becomes "[BLOCK]1@a,b, 0", so the comma in the name must not be taken for the one
  // before the switch.
  divisions.Add("1@a,b");
  ASSERT_EQ(d.UpdateDivision(divisions), 1);
  Child(d.GetCadTopBlk(), "1@a,b")->SetSw(0);
  ASSERT_EQ(d.SaveSw(path.c_str()), 1);
  Child(d.GetCadTopBlk(), "1@a,b")->SetSw(1);
  ASSERT_EQ(d.LoadSw(path.c_str()), 1);
  EXPECT_EQ(Child(d.GetCadTopBlk(), "1@a,b")->GetSw(), 0);
  // A switch file that does not exist is no failure; the call gives 1.
  EXPECT_EQ(d.LoadSw(tmp.Mod("none.Jkn").c_str()), 1);
}

TEST_F(SwitchFile, TheDefaultCopiesAreTheDocumentKindsOwn) {
  SvyPzDocJkn& d = Tree();
  EXPECT_EQ(d.GetDefSwPath().str(), TrelkIni().GetSystemDefDataPath(3, 0, 0).str() + "\\PzDefSw.Jkn");
  SvyPzDocJkn cad;
  // No definition is loaded into this document: the kind given to Connect is enough to decide the
  // path.
  cad.Connect(*sys, 0);
  EXPECT_EQ(cad.GetDefSwPath().str(), TrelkIni().GetSystemDefDataPath(4, 0, 0).str() + "\\PzDefSw.Jkn");
  d.GetSvyTopBlk().SetSw(0);
  ASSERT_EQ(d.SaveDefSw(), 1);
  // Changed after saving, so that the 0 found below must come from the saved copy.
  d.GetSvyTopBlk().SetSw(1);
  ASSERT_EQ(d.LoadDefSw(), 1);
  EXPECT_EQ(d.GetSvyTopBlk().GetSw(), 0);
}

TEST_F(SwitchFile, AFailedSaveKeepsTheOldFileAndSaysSo) {
  SvyPzDocJkn& d = Tree();
  std::string path = File("keep.Jkn", "[VER]2\n[END]\n");
  // The hook stays on until it is reset, so the next line must be an EXPECT: an ASSERT that failed
  // would leave the test with writes still failing.
  svy::SetFileWriteFailureHook(1);
  EXPECT_EQ(d.SaveSw(path.c_str()), 0);
  svy::SetFileWriteFailureHook(0);
  EXPECT_EQ(Bytes("keep.Jkn"), Sjis("[VER]2\n[END]\n"));
}

// ---- the block switches in the document stream

std::string Le(uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string Rec(const std::string& cp932, int sw) {
  // A record is its tag, the length with the closing zero counted, the name, the zero and one
  // switch byte. "top" has length 4 and takes 4 + 4 + 3 + 1 + 1 = 13 bytes.
  return Le(0x12345676) + Le((uint32_t)cp932.size() + 1) + cp932 + '\0' + char(sw);
}

class BlockStream : public DocBlocks {
 protected:
  SvyPzDocJkn& Tree() {
    return Load(
        "[LBLK DATANAME top]\n[MBLK DATANAME all, DEFSW 2]\n[DBNUMBERS DN 0]\n"
        "[SBLK DATANAME 境界線]\n[SBLK DATANAME 多角, DEFSW 0]\n[MBLK DATANAME m2]\n[SBLK DATANAME 境界線]\n",
        1, kMaps);
  }
  std::string Expected() {
    // The word ending in 70 starts the data, and 71, 72 and 77 stand before the survey, map and
    // CAD tops. 74 opens a list of children and 75 closes it; a block without children has
    // neither. 73 ends the data.
    return Le(0x12345670) + Le(0x12345671) + Rec("top", 1) + Le(0x12345674) + Rec("all", 2) + Le(0x12345674) +
           Rec(SJIS("境界線"), 1) + Rec(SJIS("多角"), 0) + Le(0x12345675) + Rec("m2", 1) + Le(0x12345674) +
           Rec(SJIS("境界線"), 1) + Le(0x12345675) + Le(0x12345675) + Le(0x12345672) + Rec("partmap", 1) +
           Le(0x12345674) + Rec("p1", 1) + Le(0x12345675) + Le(0x12345677) + Rec(SJIS("CADデータ"), 1) + Le(0x12345673);
  }
  void AllOnes(SvyPzDocJkn& d) {
    for (int i = 0; i < d.GetBlkCnt(); ++i) d.GetBlk(i)->SetSw(1);
  }
  // The level-2 block must exist, since it is dereferenced; the names tell apart the two 境界線
  // blocks below all and m2.
  SvyPzDocJkn_Blk* Deep(SvyPzDocJkn& d, const char* mid, const char* leaf) {
    return Child(*Child(d.GetSvyTopBlk(), mid), leaf);
  }
};

TEST_F(BlockStream, IsWrittenRecordByRecordAndReadBack) {
  SvyPzDocJkn& d = Tree();
  pztest::ByteStream s;
  ASSERT_EQ(d.WriteToStream(&s), 1);
  EXPECT_EQ(s.data, Expected());
  AllOnes(d);
  // Writing and reading share one position, so it is put back to the start.
  s.pos = 0;
  ASSERT_EQ(d.ReadFromStream(&s), 1);
  EXPECT_EQ(s.pos, s.data.size());
  EXPECT_EQ(Child(d.GetSvyTopBlk(), "all")->GetSw(), 2);
  EXPECT_EQ(Deep(d, "all", "多角")->GetSw(), 0);
  EXPECT_EQ(Deep(d, "m2", "境界線")->GetSw(), 1);
}

TEST_F(BlockStream, EveryTruncationGivesZero) {
  SvyPzDocJkn& d = Tree();
  const std::string full = Expected();
  // A stream that gives no size leaves the reader nothing to check ahead of time, so a cut has to
  // be noticed from the read that falls short.
  for (bool stat : {true, false}) {
    for (size_t n = 0; n < full.size(); ++n) {
      pztest::ByteStream s(full.substr(0, n), SIZE_MAX, stat);
      EXPECT_EQ(d.ReadFromStream(&s), 0) << n << (stat ? "" : " (no size)");
    }
  }
  // and every failed write
  for (size_t n = 0; n < full.size(); ++n) {
    // The second argument limits how many bytes the stream accepts, so the write fails once at
    // each possible byte.
    pztest::ByteStream s("", n);
    EXPECT_EQ(d.WriteToStream(&s), 0) << n;
  }
  EXPECT_EQ(d.ReadFromStream(nullptr), 0);
  EXPECT_EQ(d.WriteToStream(nullptr), 0);
}

TEST_F(BlockStream, RecordsApplyBlockByBlockAsTheyMatch) {
  SvyPzDocJkn& d = Tree();
  AllOnes(d);
  // the survey top's record with another name, children of a level-2 block the document
  // lacks, then a known one
  std::string in = Le(0x12345670) + Le(0x12345671) + Rec("renamed", 0) + Le(0x12345674) + Rec("gone", 2) +
                   Le(0x12345674) + Rec(SJIS("境界線"), 0) + Le(0x12345675) + Rec("m2", 2) + Le(0x12345674) +
                   Rec(SJIS("境界線"), 2) + Le(0x12345675) + Le(0x12345675) + Le(0x99999999) +  // unknown tag
                   Le(0x12345672) + Rec("PARTMAP", 0) + Le(0x12345673) + Rec("top", 1);
  pztest::ByteStream s(in);
  ASSERT_EQ(d.ReadFromStream(&s), 1);
  EXPECT_EQ(d.GetSvyTopBlk().GetSw(), 0);  // the survey top is taken without a name test
  // The 0 for this name stood below gone, which the document lacks, so it must not reach the block
  // of the same name below all.
  EXPECT_EQ(Deep(d, "all", "境界線")->GetSw(), 1);
  EXPECT_EQ(Deep(d, "m2", "境界線")->GetSw(), 2);
  EXPECT_EQ(Child(d.GetSvyTopBlk(), "m2")->GetSw(), 2);
  EXPECT_EQ(d.GetMapTopBlk().GetSw(), 0);              // the map top's name compares without case
  EXPECT_EQ(s.pos, in.size() - Rec("top", 1).size());  // reading ends at the end tag

  std::string other = Le(0x12345670) + Le(0x12345672) + Rec("othermap", 2) + Le(0x12345673);
  pztest::ByteStream o(other);
  ASSERT_EQ(d.ReadFromStream(&o), 1);
  // Here the name does not match, so the 2 is passed over and the 0 from before stays, while the
  // call still succeeds.
  EXPECT_EQ(d.GetMapTopBlk().GetSw(), 0);
}

TEST_F(BlockStream, ForeignOrDamagedStreamsAreRefused) {
  SvyPzDocJkn& d = Tree();
  AllOnes(d);
  // another first word: nothing applied, one word used
  pztest::ByteStream foreign(Le(0x12345671) + Rec("top", 0));
  // Data of another kind is no error, so the result is 1 although no switch is read.
  EXPECT_EQ(d.ReadFromStream(&foreign), 1);
  EXPECT_EQ(foreign.pos, 4u);
  EXPECT_EQ(d.GetSvyTopBlk().GetSw(), 1);
  // a name longer than any block's, or longer than the stream, is a damaged record
  for (bool stat : {true, false}) {
    // Without a stream size, only the limit on the length of a name can refuse this one.
    pztest::ByteStream huge(Le(0x12345670) + Le(0x12345671) + Le(0x12345676) + Le(0xFFFFFFF0) + "top", SIZE_MAX, stat);
    EXPECT_EQ(d.ReadFromStream(&huge), 0);
  }
  // A length of 100 is allowed for a name, but just 60 bytes are left, so here the size of the
  // stream has to refuse it.
  pztest::ByteStream past(Le(0x12345670) + Le(0x12345671) + Le(0x12345676) + Le(100) + std::string(60, 'a'));
  EXPECT_EQ(d.ReadFromStream(&past), 0);
  // Four words of four bytes: the start, the survey tag, the record tag and the length.
  EXPECT_EQ(past.pos, 16u);  // refused before reading the name
  // switches applied before a failure stay
  pztest::ByteStream cut(Le(0x12345670) + Le(0x12345671) + Rec("top", 0) + Le(0x12345674));
  EXPECT_EQ(d.ReadFromStream(&cut), 0);
  EXPECT_EQ(d.GetSvyTopBlk().GetSw(), 0);
  // a name is the text before its first zero byte
  pztest::ByteStream z(Le(0x12345670) + Le(0x12345671) + Le(0x12345676) + Le(6) + std::string("top\0xy", 6) + char(2) +
                       Le(0x12345674) + Rec("all", 0) + Le(0x12345673));
  // The list of children is still open when the end tag comes, and that is accepted.
  EXPECT_EQ(d.ReadFromStream(&z), 1);
  EXPECT_EQ(Child(d.GetSvyTopBlk(), "all")->GetSw(), 0);
}

TEST_F(BlockStream, AVeryLongNameIsWrittenCutAtACharacterBoundary) {
  SvyPzDocJkn& d = Tree();
  // In CP932 this is 2 + 3000 + 2 + 3000 = 6004 bytes, more than the 4096 checked below.
  std::string name = "1@" + std::string(3000, 'a') + std::string(SJIS("線")) + std::string(3000, 'b');
  CStringArray divisions;
  divisions.Add(name.c_str());
  ASSERT_EQ(d.UpdateDivision(divisions), 1);
  pztest::ByteStream s;
  ASSERT_EQ(d.WriteToStream(&s), 1);
  s.pos = 0;
  EXPECT_EQ(d.ReadFromStream(&s), 1);
  size_t at = s.data.find("1@aaa");
  ASSERT_NE(at, std::string::npos);
  // The length stands right before the name with its lowest byte at at - 4. The casts keep a byte
  // of 0x80 or more from being extended with its sign. The closing zero is counted, so it is found
  // at at + n - 1.
  uint32_t n = uint8_t(s.data[at - 4]) | uint8_t(s.data[at - 3]) << 8 | uint8_t(s.data[at - 2]) << 16;
  EXPECT_LE(n, 4096u);
  EXPECT_EQ(s.data[at + n - 1], '\0');
}

}  // namespace
