/*
 * Checks the line format of the conditions files and how the system conditions are saved to and
 * loaded from them. The static helpers are tried first on single strings: splitting a line,
 * joining items, renaming older texts and recognising the end line. The fixture then builds sets,
 * attributes and records from a small definition; its tests change them, save, compare bytes and
 * load again. The definition has to be loaded before the conditions, because a conditions line
 * gives values to sets and records that already exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mfc/WriteFailureHook.h"
#include "partdrawing/SvyPzJknFile.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "tests/partdrawing/PzTestUtil.h"

namespace {

using pztest::Sjis;
using pztest::Utf8;

// Converts to the double-byte code page before splitting and back afterwards, so that trail bytes
// equal to "]" or "," really reach SplitLine while the expectations stay readable.
std::vector<std::string> Split(const std::string& utf8) {
  CStringArray items;
  SvyPzJknFile::SplitLine(CString(Sjis(utf8)), items);
  std::vector<std::string> out;
  for (INT_PTR i = 0; i < items.GetSize(); ++i) out.push_back(Utf8(items[i].str()));
  return out;
}

TEST(ConditionLines, SplitAtCommasDroppingLeadingBlanks) {
  using V = std::vector<std::string>;
  // The first item keeps its "[" because the "]" is what ends it. Blanks are dropped in front of
  // an item but not behind it, hence "d ".
  EXPECT_EQ(Split("[REC]a, b,c,  d "), (V{"[REC", "a", "b", "c", "d "}));
  EXPECT_EQ(Split("[END]"), (V{"[END"}));
  EXPECT_EQ(Split("[ZAHYOSW]0"), (V{"[ZAHYOSW", "0"}));
  // A blank item stays as an empty string, so the items after it keep their positions.
  EXPECT_EQ(Split("[REC]a, , b"), (V{"[REC", "a", "", "b"}));
  // Commas separate items only after a bracketed key; without one the whole line is a single item.
  EXPECT_EQ(Split("no bracket, x"), (V{"no bracket, x"}));
  // An empty line still gives one item, an empty one, not an empty list.
  EXPECT_EQ(Split(""), (V{""}));
  // "]" and "," inside double-byte characters are no syntax ("‐" ends in "]")
  EXPECT_EQ(Split("[BLOCK‐]x‐, 1"), (V{"[BLOCK‐", "x‐", "1"}));
}

TEST(ConditionLines, ACommaInsideAnItemIsWrittenTwiceAndReadAsOne) {
  CStringArray items;
  items.Add("1@a,b");
  items.Add("2");
  CString line = SvyPzJknFile::MakeLine("BLOCK", items);
  EXPECT_EQ(line, CString("[BLOCK]1@a,,b, 2\n"));
  EXPECT_EQ(Split("[BLOCK]1@a,,b, 2"), (std::vector<std::string>{"[BLOCK", "1@a,b", "2"}));
  // commas at either end of an item, and the plain separator of PARTSW lines
  const std::vector<std::string> names = {",a", "a,", ",", ",,", "a,,b"};
  // These names put doubled commas right beside a separator. "a," followed by "7" is written
  // "a,,,7": read from the left, the first two commas are one comma of the text and the third
  // separates.
  for (const std::string& n : names) {
    for (const char* sep : {", ", ","}) {
      CStringArray in;
      in.Add(n.c_str());
      in.Add("7");
      CString l = SvyPzJknFile::MakeLine("PARTSW", in, sep);
      CStringArray out;
      // MakeLine ends the line with a newline, which is cut off so that SplitLine gets the bare
      // line.
      SvyPzJknFile::SplitLine(l.Left(l.GetLength() - 1), out);
      // Key, name and "7" make three items; another count means that a comma of the name was taken
      // for a separator or the reverse.
      ASSERT_EQ(out.GetSize(), 3) << l;
      EXPECT_EQ(out[1], CString(n.c_str())) << l;
      EXPECT_EQ(out[2], CString("7")) << l;
    }
  }
  // items without commas are written as they always were
  items.RemoveAll();
  items.Add(SJIS("境界線設定"));
  items.Add("");
  items.Add("3");
  EXPECT_EQ(Utf8(SvyPzJknFile::MakeLine("ATTRSET_LINE", items).str()), "[ATTRSET_LINE]境界線設定, , 3\n");
}

TEST(ConditionLines, OlderGnssNamesAreReplacedByTheFirstTextThatFits) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"GPS座標", "GNSS座標"},
      {"GPS座標（計画）詳細設定", "GNSS座標（計画）詳細設定"},
      // only the first entry that fits is applied, wherever it occurs
      {"GPSﾃﾞｰﾀ GPS座標 GPSﾃﾞｰﾀ", "GNSSﾃﾞｰﾀ GPS座標 GNSSﾃﾞｰﾀ"},
      {"GPS基線（計画）", "GNSS基線（計画）"},
      {"GPS基線", "GNSS基線"},
      {"GPS点検測量", "GNSS点検測量"},
      {"GPS", "GPS"},
      {"GPS受信機", "GPS受信機"},
      {"座標", "座標"},
  };
  // ReplaceGnss changes the string in place. "GPS" becomes "GNSS" only as part of a known phrase,
  // so "GPS" alone and "GPS受信機" stay. In the third case both copies of the matched phrase change,
  // while the other phrase between them is left.
  for (const Case& c : cases) {
    CString s(Sjis(c.in));
    SvyPzJknFile::ReplaceGnss(s);
    EXPECT_EQ(Utf8(s.str()), c.out) << c.in;
  }
}

TEST(ConditionLines, TheEndLineIsTheWholeLineInAnyCase) {
  EXPECT_TRUE(SvyPzJknFile::IsEndLine("[END]"));
  EXPECT_TRUE(SvyPzJknFile::IsEndLine("[end]"));
  // Upper or lower case makes no difference, but a single trailing blank already turns the line
  // into an ordinary one.
  EXPECT_FALSE(SvyPzJknFile::IsEndLine("[END] "));
  EXPECT_FALSE(SvyPzJknFile::IsEndLine("[BLOCK]END, 1"));
}

// System conditions read from a small definition.
class ConditionFile : public pztest::PzHost {
 protected:
  void SetUp() override {
    pztest::PzHost::SetUp();
    std::string def =
        File("c.def",
             "[START SECT1]\n"
             "[START LINESET]\n[INF DATANAME GNSS座標, DEFATTR A, DEFSTRSIZE 3]\n"
             "[START STRSET]\n[INF DATANAME 符号, DEFSTR いろは]\n[REC DATANAME いろは]\n"
             "[REC DATANAME ＡＢＣ]\n[END]\n"
             "[START LINEATTR]\n[INF DATANAME A]\n"
             "[REC CODE 1, DATANAME 線, PTN 0, COL 2, TCOL 2, STR x, WID 1, STY 0]\n"
             "[REC CODE 2, DATANAME 線2, PTN 0, COL 3, TCOL 3, WID 1, STY 0]\n[END]\n"
             "[START LINEATTR]\n[INF DATANAME B]\n[REC CODE 1, DATANAME 別]\n[END]\n[END]\n"
             "[START PAINTSET]\n[INF DATANAME 面, DEFATTR A]\n"
             "[START PAINTATTR]\n[INF DATANAME A]\n[REC CODE 1, DATANAME 面, COL 15]\n[END]\n[END]\n"
             "[START POINTSET]\n[INF DATANAME 点, DEFATTR A, DEFPLTSIZE 10, DEFSTRSIZE 3]\n"
             "[START POINTATTR]\n[INF DATANAME A]\n[REC CODE 1, DATANAME 点, PTN 1, COL 7]\n[END]\n[END]\n"
             "[END]\n");
    // A fatal failure in SetUp keeps the test body from running, so no test works on conditions
    // without sets.
    ASSERT_EQ(sys.LoadDefFile(def.c_str()), 1);
  }
  SvyPzSysJkn sys;
};

TEST_F(ConditionFile, IsWrittenLineByLineAndReadBack) {
  // Of the part switches only this one, turned off, reaches the file below. 多角 gets no line there
  // and reads back as 1.
  sys.SetDispSelSw(SJIS("画地"), 0);
  sys.SetZahyouSel(2);
  sys.SetBkcolNo(7);
  sys.GetAttrSet(SJIS("GNSS座標"))->FindExtStrSet(SJIS("符号"))->SetSelectStr(SJIS("ＡＢＣ"));
  sys.GetPointSet(nullptr)->GetSelectAttr()->GetAttrRec(0)->SetColorNo(12);
  // SetMarkVal is reached through the point record type; the cast relies on the record coming from
  // a POINTATTR block of the definition.
  static_cast<SvyPzJkn_PointAttrRec*>(sys.GetPointSet(nullptr)->GetSelectAttr()->GetAttrRec(0))->SetMarkVal(105);
  std::string path = tmp.Mod("SvySysPzJkn.Jkn");
  ASSERT_EQ(sys.SaveJkn(path.c_str()), 1);
  // After set, attribute, code and name, a record line holds PTN, COL, TCOL, STR, WID and STY; a
  // point record adds two more values, the first being the mark value 105. The missing STR of code
  // 2 is written as an empty item so that the later items keep their places. The point set's text
  // size 3 comes before its plot size 10, the reverse of the definition's order.
  const std::string want = Sjis(
      "[VER]2\n"
      "[PARTSW]画地,0\n"
      "[ZAHYOSW]2\n"
      "[BACKCOLOR]7\n"
      "[ATTRSET_LINE]GNSS座標, A, 3, 符号:ＡＢＣ\n"
      "[REC]GNSS座標, A, 1, 線, 0, 2, 2, x, 1, 0\n"
      "[REC]GNSS座標, A, 2, 線2, 0, 3, 3, , 1, 0\n"
      "[REC]GNSS座標, B, 1, 別, 0, 0, 0, , 0, 0\n"
      "[ATTRSET_PAINT]面, A\n"
      "[REC]面, A, 1, 面, 0, 15, 0, , 0, 0\n"
      "[ATTRSET_POINT]点, A, 3, 10\n"
      "[REC]点, A, 1, 点, 1, 12, 0, , 0, 0, 105, 0\n"
      "[END]\n");
  EXPECT_EQ(Bytes("SvySysPzJkn.Jkn"), want);

  SvyPzSysJkn again;
  ASSERT_EQ(again.LoadDefFile(tmp.Mod("c.def").c_str()), 1);
  ASSERT_EQ(again.LoadJkn(path.c_str()), 1);
  EXPECT_EQ(again.GetDispSelSw(SJIS("画地")), 0);
  EXPECT_EQ(again.GetDispSelSw(SJIS("多角")), 1);
  EXPECT_EQ(again.GetZahyouSel(), 2);
  EXPECT_EQ(again.GetBkcolNo(), 7);
  // Saving once more and comparing the bytes also finds values lost in loading that no getter
  // above looks at.
  ASSERT_EQ(again.SaveJkn(tmp.Mod("again.Jkn").c_str()), 1);
  EXPECT_EQ(Bytes("again.Jkn"), want);
}

TEST_F(ConditionFile, ReadingAppliesOnlyTheLinesThatFit) {
  std::string path = File("in.Jkn",
                          "[VER]2\n"
                          "[PARTSW]画地,0,9\n"  // a fourth item: skipped
                          "[PARTSW]多角,0\n"
                          "[ZAHYOSW]1,2\n"    // three items: skipped
                          "[BACKCOLOR]300\n"  // low eight bits
                          "[ATTRSET_LINE]未知, B, 9\n"
                          "[REC]GNSS座標, B, 1, 別, 4, 5, 6, s, 7, 8\n"
                          "[REC]GNSS座標, B, 9, none, 4, 5, 6, s, 7, 8\n"
                          "[REC]GNSS座標, C, 1, none, 4, 5, 6, s, 7, 8\n"
                          "[REC]未知, A, 1, none, 4, 5, 6, s, 7, 8\n"
                          "[REC]GNSS座標, A, 2\n"            // three items
                          "[ATTRSET_POINT]GNSS座標, B, 5\n"  // any kind of set: read as a line set
                          "[REC]面, A, 1, 面, 3, 4, 5, t\n"  // nine items: the style follows the pattern
                          "[END] \n"                         // not the end line
                          "[end]\n"
                          "[BACKCOLOR]1\n");
  ASSERT_EQ(sys.LoadJkn(path.c_str()), 1);
  // The skipped four-item line leaves this switch on, while the well-formed line for 多角 turns the
  // other one off.
  EXPECT_EQ(sys.GetDispSelSw(SJIS("画地")), 1);
  EXPECT_EQ(sys.GetDispSelSw(SJIS("多角")), 0);
  EXPECT_EQ(sys.GetZahyouSel(), 0);
  // 300 - 256 = 44. The value also shows that reading stopped at "[end]", since the line behind it
  // would have set 1.
  EXPECT_EQ(sys.GetBkcolNo(), 44);
  SvyPzJkn_AttrSet* g = sys.GetAttrSet(SJIS("GNSS座標"));
  EXPECT_EQ(g->GetSelectAttrName(), CString("B"));
  EXPECT_EQ(static_cast<SvyPzJkn_LineSet*>(g)->GetStrSize(), 5);
  SvyPzJkn_AttrRec* r = g->GetAttr("B")->GetAttrRec(0);
  EXPECT_EQ(r->GetPaternNo(), 4);
  EXPECT_EQ(r->GetStyleNo(), 8);
  // The record line that breaks off after the code changes nothing, so code 2 keeps COL 3 from the
  // definition.
  EXPECT_EQ(g->GetAttr("A")->GetAttrRec(1)->GetColorNo(), 3);
  SvyPzJkn_AttrRec* paint = sys.GetAttrSet(SJIS("面"))->GetAttr(0)->GetAttrRec(0);
  EXPECT_EQ(paint->GetPaternNo(), 3);
  // With no width and style items in the line, the pattern 3 is used as the style as well.
  EXPECT_EQ(paint->GetStyleNo(), 3);
  EXPECT_EQ(paint->GetColorNo(), 4);
  // an unreadable file changes nothing and still gives 1
  EXPECT_EQ(sys.LoadJkn(tmp.Mod("none.Jkn").c_str()), 1);
  EXPECT_EQ(sys.GetBkcolNo(), 44);
}

TEST_F(ConditionFile, AFileWithoutVersionLineIsOfVersionOneAndNamesGpsData) {
  std::string path = File("old.Jkn",
                          "[BACKCOLOR]3\n"
                          "[REC]GPS座標, A, 1, 線, 4, 5, 6, GPS基線, 7, 8\n");
  ASSERT_EQ(sys.LoadJkn(path.c_str()), 1);
  EXPECT_EQ(sys.GetBkcolNo(), 3);  // the first line is data
  // The set is found only because GPS座標 in the line was renamed before the lookup; the record's
  // own text is renamed too.
  SvyPzJkn_AttrRec* r = sys.GetAttrSet(SJIS("GNSS座標"))->GetAttr("A")->GetAttrRec(0);
  EXPECT_EQ(r->GetPaternNo(), 4);
  CString s;
  r->GetString(s);
  EXPECT_EQ(Utf8(s.str()), "GNSS基線");

  // a version line that says 1 replaces too; version 2 (and 0) does not
  path = File("v1.Jkn", "[VER]1\n[REC]GPS座標, A, 1, 線, 1, 1, 1, x\n");
  // The pointer r is used across the loads, which put values into existing records and do not
  // build new ones.
  sys.LoadJkn(path.c_str());
  EXPECT_EQ(r->GetPaternNo(), 1);
  path = File("v0.Jkn", "[VER]0\n[REC]GPS座標, A, 1, 線, 2, 2, 2, x\n");
  sys.LoadJkn(path.c_str());
  // The names were not replaced for [VER]0, so GPS座標 matches no set and the pattern stays 1 from
  // the load before.
  EXPECT_EQ(r->GetPaternNo(), 1);
  // One object can be opened again and again, each time taking the version of the new file. A 0 or
  // a missing number counts as 2, and 3 is kept as it is.
  SvyPzJknFile f;
  ASSERT_TRUE(f.Open(path.c_str()));
  EXPECT_EQ(f.GetVersion(), 2);
  ASSERT_TRUE(f.Open(File("v.Jkn", "[VER]\n").c_str()));
  EXPECT_EQ(f.GetVersion(), 2);
  ASSERT_TRUE(f.Open(File("v3.Jkn", "[VER]3\n").c_str()));
  EXPECT_EQ(f.GetVersion(), 3);
}

TEST_F(ConditionFile, AFailedSaveKeepsTheOldFile) {
  std::string path = File("keep.Jkn", "[VER]2\n[BACKCOLOR]3\n[END]\n");
  std::string before = Bytes("keep.Jkn");
  svy::SetFileWriteFailureHook(1);
  EXPECT_EQ(sys.SaveJkn(path.c_str()), 0);
  // The hook outlives the call, so it is turned off before the next save; that one has to fail
  // because of its missing folder alone.
  svy::SetFileWriteFailureHook(0);
  EXPECT_EQ(Bytes("keep.Jkn"), before);
  EXPECT_EQ(sys.SaveJkn(tmp.Mod("no\\such\\folder\\x.Jkn").c_str()), 0);
}

TEST_F(ConditionFile, TheDefaultCopyLiesInThePartSystemsDefinitionFolder) {
  std::string want = TrelkIni().GetSystemDefDataPath(3, 0, 0).str() + "\\PzDefJkn.Jkn";
  EXPECT_EQ(SvyPzSysJkn::GetDefJknPath().str(), want);
  sys.SetBkcolNo(9);
  ASSERT_EQ(sys.SaveDefJkn(), 1);
  // This object has no definition loaded. That is enough here, because the background colour
  // belongs to no set.
  SvyPzSysJkn other;
  other.LoadDefJkn();
  EXPECT_EQ(other.GetBkcolNo(), 9);
}

}  // namespace
