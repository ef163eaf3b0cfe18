/*
 * Checks the attribute tables of the drawing conditions in their three forms: sections of a
 * definition file, lines of a condition file, and records refreshed from outside data. Definition
 * text is read through SvyPzDefFile into sets, which hold tables of records and string sets.
 * Condition lines are split into items, applied to records or sets that already exist, and made
 * again with MakeJknStr. A refresh then brings a table's records in step with a database, a list
 * of names, programs or the part index, and the kind of source in the table's information line
 * decides which refresh applies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "partdb/CPartList.h"
#include "partdrawing/SvyPzDefFile.h"
#include "partdrawing/SvyPzJknFile.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "tests/partdrawing/PzTestUtil.h"

namespace {

using pztest::Sjis;
using pztest::Utf8;

// The items of a condition line written in UTF-8; alive until the next call.
const CStringArray& Items(const std::string& utf8Line) {
  static CStringArray items;
  SvyPzJknFile::SplitLine(CString(Sjis(utf8Line)), items);
  return items;
}

// A record does not know where it belongs, so the names of its set and table are passed in; S and
// T are just fillers.
std::string Line(const SvyPzJkn_AttrRec& r, const char* set = "S", const char* table = "T") {
  CString out;
  r.MakeJknStr(set, table, out);
  return Utf8(out.str());
}

TEST(AttrRecords, ARecordLineOfTheDefinitionFileGivesEveryAttribute) {
  SvyPzJkn_LineAttrRec r;
  // The keys run straight into their values because the definition reader takes blanks out, as "my
  // set" coming back as "myset" shows further down.
  ASSERT_EQ(r.GetLine(Sjis("[RECCODE7,DATANAME境界線,PTN3,COL2,TCOL4,STR画地NO名称/地目,WID5,STY6]").c_str()), 1);
  CString name, str;
  EXPECT_EQ(r.GetCodeName(name), 7);
  EXPECT_EQ(Utf8(name.str()), "境界線");
  r.GetString(str);
  EXPECT_EQ(Utf8(str.str()), "画地NO名称/地目");
  EXPECT_EQ(r.GetPaternNo(), 3);
  EXPECT_EQ(r.GetColorNo(), 2);
  EXPECT_EQ(r.GetTextColorNo(), 4);
  EXPECT_EQ(r.GetWidthNo(), 5);
  EXPECT_EQ(r.GetStyleNo(), 6);
  // TCOL written first: the first "COL" of the header is that of TCOL
  ASSERT_EQ(r.GetLine("[RECCODE1,TCOL9,COL2]"), 1);
  EXPECT_EQ(r.GetColorNo(), 9);
  EXPECT_EQ(r.GetTextColorNo(), 9);
  EXPECT_EQ(r.GetPaternNo(), 0);  // missing keys give 0 and an empty text
  r.GetString(str);
  EXPECT_TRUE(str.IsEmpty());
  EXPECT_EQ(r.GetLine("[RECDATANAMEx,COL2]"), 0);  // no CODE
}

TEST(AttrRecords, ConditionLinesFollowTheNineElevenAndThirteenItemRules) {
  // The constructor takes pattern, colour, width, style and then text colour, while the line has
  // pattern, colour, text colour, text, width and style. That is why 3, 4, 5, 6, 7 come out as 3,
  // 4, 7, then 5, 6.
  SvyPzJkn_LineAttrRec r(12, SJIS("田"), 3, 4, 5, 6, 7, SJIS("地目"));
  EXPECT_EQ(Line(r), "[REC]S, T, 12, 田, 3, 4, 7, 地目, 5, 6\n");

  SvyPzJkn_LineAttrRec back(12, "x", 0, 0, 0, 0, 0, "");
  back.SetJknData(Items("[REC]S, T, 12, 田, 3, 4, 7, 地目, 5, 6"));
  EXPECT_EQ(Line(back), "[REC]S, T, 12, x, 3, 4, 7, 地目, 5, 6\n");  // the code and name stay

  struct Case {
    const char* line;
    int ptn, col, tcol, wid, sty;
    const char* str;
  };
  // The tag counts as an item of its own: "[REC]S, T, 1, n, 9, 9, 9" has eight, and the text after
  // it makes nine.
  const Case cases[] = {
      // eight items change nothing
      {"[REC]S, T, 1, n, 9, 9, 9", 1, 2, 3, 4, 5, "s"},
      // nine or ten: the style follows the pattern, the width stays
      {"[REC]S, T, 1, n, 9, 8, 7, t", 9, 8, 7, 4, 9, "t"},
      {"[REC]S, T, 1, n, 9, 8, 7, t, 6", 9, 8, 7, 4, 9, "t"},
      // eleven: width and style
      {"[REC]S, T, 1, n, 9, 8, 7, t, 6, 5", 9, 8, 7, 6, 5, "t"},
      // an empty text is an item of its own
      {"[REC]S, T, 1, n, 9, 8, 7, , 6, 5", 9, 8, 7, 6, 5, ""},
  };
  for (const Case& c : cases) {
    // The starting values differ from those in the lines, so each check shows whether a field was
    // set or left alone.
    SvyPzJkn_LineAttrRec x(1, "n", 1, 2, 4, 5, 3, "s");
    x.SetJknData(Items(c.line));
    CString s;
    x.GetString(s);
    EXPECT_EQ(x.GetPaternNo(), c.ptn) << c.line;
    EXPECT_EQ(x.GetColorNo(), c.col) << c.line;
    EXPECT_EQ(x.GetTextColorNo(), c.tcol) << c.line;
    EXPECT_EQ(x.GetWidthNo(), c.wid) << c.line;
    EXPECT_EQ(x.GetStyleNo(), c.sty) << c.line;
    EXPECT_EQ(s, CString(c.str)) << c.line;
  }
}

TEST(AttrRecords, PointRecordsCarryTheirStoredSizesInThirteenItems) {
  SvyPzJkn_PointAttrRec p(101, SJIS("三角点"), 3, 1, 1, 0, 1, SJIS("座標NO名称"));
  p.SetMarkVal(150);
  p.SetStrVal(203);
  EXPECT_EQ(Line(p), "[REC]S, T, 101, 三角点, 3, 1, 1, 座標NO名称, 1, 0, 150, 203\n");
  // SetMarkVal keeps the value as given and GetMarkSize decodes it: 150 gives 50, and the string
  // value 203 gives 3.
  EXPECT_EQ(p.GetMarkSize(), 50);
  EXPECT_EQ(p.GetStrSize(), 3);

  SvyPzJkn_PointAttrRec q;
  q.SetJknData(Items("[REC]S, T, 101, 三角点, 3, 1, 1, 座標NO名称, 1, 0, 150, 203"));
  EXPECT_EQ(q.GetMarkVal(), 150);
  EXPECT_EQ(q.GetStrVal(), 203);
  q.SetJknData(Items("[REC]S, T, 101, 三角点, 3, 1, 1, 座標NO名称, 1, 0"));  // eleven: sizes stay
  EXPECT_EQ(q.GetMarkVal(), 150);

  // a stored value carries a size mode from 101 to 300; the setters store the size alone
  const int decode[][2] = {{100, 100}, {101, 1}, {200, 100}, {201, 1}, {300, 100}, {301, 301}, {-5, -5}, {0, 0}};
  // From 101 to 200 the size is the value less 100, from 201 to 300 it is less 200, and other
  // values pass unchanged. So 200 gives 100, 201 gives 1 and 301 stays 301.
  for (const auto& d : decode) EXPECT_EQ(SvyPzJkn_PointAttrRec::Decode(d[0]), d[1]) << d[0];
  q.SetMarkSize(150);
  EXPECT_EQ(q.GetMarkVal(), 50);
  SvyPzJkn_PointAttrRec copy(p);
  EXPECT_EQ(copy.GetStrVal(), 203);
}

TEST(StrSets, SelectionsSplitAtSlashesWithoutEmptyPieces) {
  // "a//b/" has the two pieces a and b, since nothing counts between the slashes or after the
  // last. An index past the pieces gives an empty text.
  EXPECT_EQ(SvyPzJkn_StrSet::s_GetSelectStr(1, "a//b/"), CString("b"));
  EXPECT_EQ(SvyPzJkn_StrSet::s_GetSelectStrNum("a//b/"), 2);
  EXPECT_EQ(SvyPzJkn_StrSet::s_GetSelectStr(0, ""), CString());
  EXPECT_EQ(SvyPzJkn_StrSet::s_GetSelectStrNum(""), 0);
  EXPECT_EQ(SvyPzJkn_StrSet::s_GetSelectStrNum("a"), 1);
  EXPECT_EQ(SvyPzJkn_StrSet::s_GetSelectStr(2, "a//b/"), CString());
  SvyPzJkn_StrSet s;
  CStringArray a;
  s.SetSelectStr(a);
  EXPECT_TRUE(s.GetSelectText().IsEmpty());
  a.Add(SJIS("地目"));
  a.Add(SJIS("所有者"));
  s.SetSelectStr(a);
  EXPECT_EQ(Utf8(s.GetSelectText().str()), "地目/所有者");
  EXPECT_EQ(Utf8(s.GetSelectStr(1).str()), "所有者");
  // The selection is kept apart from the strings on offer: two are selected here, yet the list
  // itself is still empty.
  EXPECT_EQ(s.GetString(0), CString());
}

using AttrSections = pztest::PzHost;

TEST_F(AttrSections, SectionsReadTheirInformationLineRecordsAndEnd) {
  std::string path = File("s.def",
                          "[START POINTSET]\n"
                          "[INF DATANAME my set, DEFATTR table 1, DEFPLTSIZE 7, DEFSTRSIZE 4]\n"
                          "[START STRSET]\n"
                          "[INF DATANAME 表記, SUBNAME sub, DEFSTR b, MLTSEL]\n"
                          "[REC DATANAME a]\n"
                          "[REC DATANAME b]\n"
                          "[REC CODE 1]\n"
                          "[END]\n"
                          "[START POINTATTR]\n"
                          "[INF DATANAME table 1, SYSDB 0, USERDB 5]\n"
                          "[REC CODE 2, DATANAME two]\n"
                          "[REC DATANAME no code]\n"
                          "[REC CODE 1, DATANAME one]\n"
                          "[END]\n"
                          "[START LINEATTR]\n"
                          "[INF DATANAME t2, USERDB 102, REFSTRSET 表記]\n"
                          "[END]\n"
                          "[START PAINTATTR]\n"
                          "[INF DATANAME t3, PGMGRP]\n"
                          "[END]\n"
                          "[END]\n");
  SvyPzDefFile f;
  ASSERT_TRUE(f.Open(path.c_str()));
  CString h;
  // Read starts at the information line, so the caller has to take the [START ...] line off first.
  ASSERT_TRUE(f.ReadHeader(h));
  SvyPzJkn_PointSet set;
  ASSERT_EQ(set.Read(f), 1);
  EXPECT_EQ(set.GetDataName(), CString("myset"));
  EXPECT_EQ(set.GetSelectAttrName(), CString("table1"));
  EXPECT_EQ(set.GetPlotSize(), 7);
  EXPECT_EQ(set.GetStrSize(), 4);
  ASSERT_EQ(set.GetExtStrSetCnt(), 1);
  SvyPzJkn_StrSet* ss = set.FindExtStrSet(SJIS("表記"));
  ASSERT_NE(ss, nullptr);
  EXPECT_EQ(ss->GetSubName(), CString("sub"));
  EXPECT_EQ(ss->GetSelectText(), CString("b"));
  EXPECT_EQ(ss->IsMultiSelect(), 1);
  // The third record has a code but no name, so it does not become a string.
  EXPECT_EQ(ss->GetCnt(), 2);
  ASSERT_EQ(set.GetAttrCnt(), 3);
  SvyPzJkn_Attr* t = set.GetSelectAttr();
  ASSERT_NE(t, nullptr);
  WORD dic = 99;
  EXPECT_EQ(t->GetDicType(dic), SVYPZJKN_RECTYPE_DEF);  // SYSDB 0: USERDB is not looked at
  EXPECT_EQ(dic, 0);
  ASSERT_EQ(t->GetRecCnt(), 2);  // the record without a code is dropped
  EXPECT_EQ(t->GetAttrRec(0)->GetCode(), 2);
  EXPECT_EQ(t->GetAttrRecByCode(1)->GetDataName(), CString("one"));
  EXPECT_EQ(t->GetAttrRecByName("two"), t->GetAttrRec(0));
  EXPECT_EQ(t->GetAttrRec(2), nullptr);
  // The type of the records follows the section's keyword, so a POINTATTR section makes point
  // records.
  EXPECT_NE(dynamic_cast<SvyPzJkn_PointAttrRec*>(t->GetAttrRec(0)), nullptr);
  EXPECT_EQ(set.GetAttr(1)->GetDicType(dic), SVYPZJKN_RECTYPE_USERDB);
  EXPECT_EQ(dic, 102);
  EXPECT_EQ(Utf8(set.GetAttr(1)->GetRefStrSetName().str()), "表記");
  EXPECT_EQ(set.GetAttr(1)->GetType(), SVYPZJKN_ATTRTYPE_LINE);  // a set holds tables of any kind
  EXPECT_EQ(set.GetAttr("t3")->GetRecType(), SVYPZJKN_RECTYPE_PGMGRP);
  // An unknown name is refused and the old selection stays, whereas GetJknData, tested below,
  // takes a name without this check.
  EXPECT_EQ(set.SetSelectAttr("none"), 0);
  EXPECT_EQ(set.GetSelectAttrName(), CString("table1"));
  EXPECT_EQ(set.SetSelectAttr("t2"), 1);
  EXPECT_EQ(set.GetSelectAttr(), set.GetAttr(1));
}

TEST_F(AttrSections, BrokenSectionsFail) {
  const char* sets[] = {
      // no information line
      "[START LINESET]\n[END]\n",
      // no end
      "[START LINESET]\n[INF DATANAME a]\n",
      // a section begins inside a table
      "[START LINESET]\n[INF DATANAME a]\n[START LINEATTR]\n[INF DATANAME t]\n[START STRSET]\n[END]\n[END]\n",
      // a table without its information line
      "[START LINESET]\n[INF DATANAME a]\n[START LINEATTR]\n[REC CODE 1]\n[END]\n[END]\n",
      // an information line without a name
      "[START LINESET]\n[INF DEFATTR a]\n[END]\n",
      // a string set that does not end
      "[START LINESET]\n[INF DATANAME a]\n[START STRSET]\n[INF DATANAME s]\n",
  };
  for (const char* text : sets) {
    std::string path = File("b.def", text);
    SvyPzDefFile f;
    ASSERT_TRUE(f.Open(path.c_str()));
    CString h;
    ASSERT_TRUE(f.ReadHeader(h));
    // A fresh set for each text, so that IsOk cannot be left over from an earlier one.
    SvyPzJkn_LineSet set;
    EXPECT_EQ(set.Read(f), 0) << text;
    EXPECT_EQ(set.IsOk(), 0) << text;
  }
}

TEST_F(AttrSections, SetLinesCarryTheSelectionSizesAndStringSets) {
  std::string path = File("c.def",
                          "[START SECT1]\n"
                          "[START POINTSET]\n[INF DATANAME P, DEFATTR A, DEFPLTSIZE 8, DEFSTRSIZE 3]\n"
                          "[START STRSET]\n[INF DATANAME 測点表記, DEFSTR 測点NO/測点名称]\n[END]\n"
                          "[START STRSET]\n[INF DATANAME X]\n[END]\n"
                          "[START POINTATTR]\n[INF DATANAME A]\n[END]\n"
                          "[START POINTATTR]\n[INF DATANAME B]\n[END]\n[END]\n"
                          "[START LINESET]\n[INF DATANAME L, DEFATTR A, DEFSTRSIZE 5]\n[END]\n"
                          "[START PAINTSET]\n[INF DATANAME N, DEFATTR A]\n[END]\n"
                          "[END]\n");
  SvyPzSysJkn sys;
  ASSERT_EQ(sys.LoadDefFile(path.c_str()), 1);
  CString out;
  sys.GetAttrSet("P")->MakeJknStr(out);
  // The string size comes before the plot size, although the definition gives them the other way
  // round. Each string set follows as name and selection; here just the first piece of 測点NO/測点名称
  // is written, and a set without a selection still writes its colon.
  EXPECT_EQ(Utf8(out.str()), "[ATTRSET_POINT]P, A, 3, 8, 測点表記:測点NO, X:\n");
  sys.GetAttrSet("L")->MakeJknStr(out);
  EXPECT_EQ(Utf8(out.str()), "[ATTRSET_LINE]L, A, 5\n");
  sys.GetAttrSet("N")->MakeJknStr(out);
  EXPECT_EQ(Utf8(out.str()), "[ATTRSET_PAINT]N, A\n");

  SvyPzJkn_PointSet* p = sys.GetPointSet("P");
  p->GetJknData(Items("[ATTRSET_POINT]P, B, 4"));  // four items change nothing
  EXPECT_EQ(p->GetSelectAttrName(), CString("A"));
  // Seven items with the tag. The selection of 測点表記 changes, while 未知 is a string set that P lacks
  // and is passed over.
  p->GetJknData(Items("[ATTRSET_POINT]P, B, 4, 9, 測点表記:測点名称, 未知:y"));
  EXPECT_EQ(p->GetSelectAttrName(), CString("B"));
  EXPECT_EQ(p->GetStrSize(), 4);
  EXPECT_EQ(p->GetPlotSize(), 9);
  EXPECT_EQ(Utf8(p->FindExtStrSet(SJIS("測点表記"))->GetSelectText().str()), "測点名称");
  EXPECT_TRUE(p->FindExtStrSet("X")->GetSelectText().IsEmpty());
  // an item without ":" or naming a string set the set lacks is passed over; items past
  // the number of string sets are not read
  p->GetJknData(Items("[ATTRSET_POINT]P, A, 4, 9, nocolon, 未知:y, X:late"));
  EXPECT_EQ(Utf8(p->FindExtStrSet(SJIS("測点表記"))->GetSelectText().str()), "測点名称");
  EXPECT_TRUE(p->FindExtStrSet("X")->GetSelectText().IsEmpty());
  p->GetJknData(Items("[ATTRSET_POINT]P, A, 4, 9, X:a/b"));
  EXPECT_EQ(p->FindExtStrSet("X")->GetSelectText(), CString("a/b"));

  SvyPzJkn_LineSet* l = sys.GetLineSet("L");
  // Three items with the tag leave a line set as it is; the fourth, the string size, is needed
  // before anything is taken.
  l->GetJknData(Items("[ATTRSET_LINE]L, Z"));
  EXPECT_EQ(l->GetSelectAttrName(), CString("A"));
  l->GetJknData(Items("[ATTRSET_LINE]L, Z, 7"));
  // L has no table Z, but the name is stored all the same, so a selected name does not prove that
  // the table exists.
  EXPECT_EQ(l->GetSelectAttrName(), CString("Z"));
  EXPECT_EQ(l->GetStrSize(), 7);
  SvyPzJkn_LineSet copy;
  copy = *l;
  EXPECT_EQ(copy.GetDataName(), CString("L"));
  EXPECT_EQ(copy.GetStrSize(), 7);
  EXPECT_EQ(copy.GetAttrCnt(), 0);  // the tables stay with their one owner
  // A paint set has no sizes, so its line is complete with three items; these two change nothing.
  sys.GetPaintSet("N")->GetJknData(Items("[ATTRSET_PAINT]N"));
  EXPECT_EQ(sys.GetPaintSet("N")->GetSelectAttrName(), CString("A"));
  sys.GetPaintSet("N")->GetJknData(Items("[ATTRSET_PAINT]N, Q"));
  EXPECT_EQ(sys.GetPaintSet("N")->GetSelectAttrName(), CString("Q"));
}

// The table of a set read from one section of text.
class OneTable : public pztest::PzHost {
 protected:
  SvyPzJkn_Attr* Read(const std::string& inf, const std::string& recs = "") {
    std::string path = File("t.def", "[START SECT1]\n[START POINTSET]\n[INF DATANAME P]\n[START POINTATTR]\n" + inf +
                                         "\n" + recs + "[END]\n[END]\n[END]\n");
    // The system conditions own the table, so each call ends the life of the pointer returned by
    // the one before.
    sys = std::make_unique<SvyPzSysJkn>();
    EXPECT_EQ(sys->LoadDefFile(path.c_str()), 1);
    return sys->GetPointSet("P")->GetAttr(0);
  }
  static std::vector<std::string> Recs(const SvyPzJkn_Attr* t) {
    std::vector<std::string> out;
    // Code and name go into one text in table order, so one comparison checks codes, names and
    // order together.
    for (int i = 0; i < t->GetRecCnt(); ++i)
      out.push_back(std::to_string(t->GetAttrRec(i)->GetCode()) + " " + Utf8(t->GetAttrRec(i)->GetDataName().str()));
    return out;
  }
  std::unique_ptr<SvyPzSysJkn> sys;
};

TEST_F(OneTable, ADatabaseRefreshGivesOtherFirstThenTheCodesInOrder) {
  SvyPzJkn_Attr* t = Read("[INF DATANAME T, SYSDB 102]");
  ASSERT_EQ(t->UpDateDic(), 1);
  std::vector<std::string> r = Recs(t);
  // The record その他 with code 0 and fourteen records from the database.
  ASSERT_EQ(r.size(), 15u);
  EXPECT_EQ(r[0], "0 その他");
  EXPECT_EQ(r[1], "1 コンクリート杭");
  EXPECT_EQ(r[14], "99 その他の標識");

  // records the database holds keep their attributes and take its names; others go
  t = Read("[INF DATANAME T, SYSDB 102]",
           "[REC CODE 50, DATANAME gone]\n[REC CODE 4, DATANAME old, COL 9]\n[REC CODE 0, DATANAME mine]\n");
  ASSERT_EQ(t->UpDateDic(), 1);
  r = Recs(t);
  // Again fourteen from the database and one with code 0: mine already has that code, so no その他 is
  // added. Codes 1, 2 and 3 go in before 4, which puts 4 at position 3 and mine right after it.
  ASSERT_EQ(r.size(), 15u);
  EXPECT_EQ(r[0], "1 コンクリート杭");  // new codes go before the first larger one
  EXPECT_EQ(r[3], "4 木杭");
  EXPECT_EQ(t->GetAttrRecByCode(4)->GetColorNo(), 9);
  EXPECT_EQ(r[4], "0 mine");  // a code-0 record stays where it is
  EXPECT_EQ(t->GetAttrRecByCode(50), nullptr);

  // a table whose database cannot be opened stays as it is
  t = Read("[INF DATANAME T, SYSDB 9999]", "[REC CODE 1, DATANAME a]\n");
  EXPECT_EQ(t->UpDateDic(), 0);
  EXPECT_EQ(Recs(t), std::vector<std::string>{"1 a"});
  // A program table is not refreshed by this call, which gives 0, while a table without a source
  // has nothing to refresh and gives 1. Neither loses its record.
  t = Read("[INF DATANAME T, PRGRAM]", "[REC CODE 1, DATANAME a]\n");
  EXPECT_EQ(t->UpDateDic(), 0);
  EXPECT_EQ(t->GetRecCnt(), 1);
  t = Read("[INF DATANAME T]", "[REC CODE 1, DATANAME a]\n");
  EXPECT_EQ(t->UpDateDic(), 1);
}

TEST_F(OneTable, PointBlockNamesBecomeRecordsWithFreeCodes) {
  SvyPzJkn_Attr* t = Read("[INF DATANAME T, PGMKIND]",
                          "[REC CODE 2, DATANAME keep]\n[REC CODE 5, DATANAME old]\n"
                          "[REC CODE 7, DATANAME あのその他]\n");
  // A name proposes its place in this list, counted from 1, as its code: a is first and c third.
  // keep is already in the table, so it stays with its code 2 and new records go to the end.
  CStringArray names;
  names.Add("a");
  names.Add("keep");
  names.Add("c");
  ASSERT_EQ(t->UpDateKind(names), 1);
  // "a" proposes 1 (free), "c" proposes 3 (free); "old" goes, a name holding その他 stays
  std::vector<std::string> want = {"2 keep", "7 あのその他", "1 a", "3 c"};
  EXPECT_EQ(Recs(t), want);
  names.RemoveAll();
  names.Add("d");
  names.Add("keep");
  ASSERT_EQ(t->UpDateKind(names), 1);
  want = {"2 keep", "7 あのその他", "8 d"};  // 1 is taken by a until it goes: one above the largest
  EXPECT_EQ(Recs(t), want);
  // other sources are left alone
  t = Read("[INF DATANAME T]", "[REC CODE 1, DATANAME a]\n");
  EXPECT_EQ(t->UpDateKind(names), 1);
  EXPECT_EQ(Recs(t), std::vector<std::string>{"1 a"});
}

TEST_F(OneTable, ProgramRefreshesNeedTheBinderSurveyData) {
  SvyPzJkn_Attr* t = Read("[INF DATANAME T, PRGRAM]");
  CWordArray prgs;
  // The numbers are not sorted on purpose: the records below follow this array, 5 before 3, and
  // not the binder.
  prgs.Add(5);
  prgs.Add(3);
  EXPECT_EQ(t->UpDatePgm(prgs), 0);  // no host
  OpenBinder({{3, "基準点", "多角"}, {5, "土地", "画地"}, {7, "土地", "分筆"}});
  ASSERT_EQ(t->UpDatePgm(prgs), 1);
  std::vector<std::string> want = {"5 画地", "3 多角"};
  EXPECT_EQ(Recs(t), want);
  prgs.RemoveAll();
  // An empty list is a valid refresh that leaves no records, not a failure.
  ASSERT_EQ(t->UpDatePgm(prgs), 1);
  EXPECT_EQ(t->GetRecCnt(), 0);
  EXPECT_EQ(t->UpDatePgmGrp(prgs), 0);  // not a group table

  t = Read("[INF DATANAME T, PGMGRP]");
  // The order 7, 3, 5 differs from the binder's, and 5 and 7 share the group 土地, so both the
  // ordering and the merging of groups show in the result.
  prgs.Add(7);
  prgs.Add(3);
  prgs.Add(5);
  ASSERT_EQ(t->UpDatePgmGrp(prgs), 1);
  want = {"1 基準点", "2 土地"};  // each group once, in the binder's order
  EXPECT_EQ(Recs(t), want);
}

TEST_F(OneTable, PartIndexRefreshTakesTheIndexBlocksOfThePartList) {
  SvyPzJkn_Attr* t = Read("[INF DATANAME T, PRTIDX]", "[REC CODE 4, DATANAME gone]\n");
  // No binder is open yet, so there is no part list to take index blocks from.
  EXPECT_EQ(t->UpDatePartIndex(), 0);
  TrelkSysData* d = OpenBinder({{101, "土地", "画地"}});
  ASSERT_NE(d->GetPartList(), nullptr);
  // The last argument 1 has the block made when the list does not have it, so the refresh finds
  // both index blocks.
  d->GetPartList()->SrchBlk(PARTDB_BLK_INDEX, SJIS("一工区"), 1);
  d->GetPartList()->SrchBlk(PARTDB_BLK_INDEX, SJIS("二工区"), 1);
  ASSERT_EQ(t->UpDatePartIndex(), 1);
  std::vector<std::string> r = Recs(t);
  // Only a lower bound, because the test requires その他 and its own two blocks and leaves room for
  // others in the part list.
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r[0], "0 その他");
  EXPECT_EQ(t->GetAttrRecByName("gone"), nullptr);
  EXPECT_NE(t->GetAttrRecByName(SJIS("一工区")), nullptr);
  EXPECT_NE(t->GetAttrRecByName(SJIS("二工区")), nullptr);
}

TEST_F(OneTable, WithPartSystemDataOfAnotherKindTheRefreshesGiveZero) {
  SvyPzJkn_Attr* t = Read("[INF DATANAME T, PRGRAM]");
  // The binder does hold program 5, so the 0 below comes from the kind of the system data and not
  // from an unknown program.
  OpenBinder({{5, "土地", "画地"}}, new TrelkSysData);
  CWordArray prgs;
  prgs.Add(5);
  EXPECT_EQ(t->UpDatePgm(prgs), 0);
  EXPECT_EQ(t->GetRecCnt(), 0);
}

}  // namespace
