/*
 * Runs the generator that turns a part drawing definition into a C header of #define names, and
 * compares the bytes it writes. Small definitions written by the tests pin down the naming, the
 * layout and the cases that yield no file; the shipped definition is then checked for well-formed,
 * distinct names. The return value is 1 when a header was written and 0 otherwise, and a failed
 * run must leave an existing header as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "mfc/WriteFailureHook.h"
#include "partdrawing/MAKESVYPARTZUDEFFILE.h"
#include "tests/partdrawing/PzTestUtil.h"

namespace {

using pztest::Sjis;
using pztest::Utf8;

// The fixed text at the head of each generated header. It must match byte for byte once converted
// to Shift-JIS, so a change of wording in the generator has to be repeated here.
const std::string kBanner =
    "//////////////////////////////////////////////////////////\n"
    "// パート図条件取得用ヘッダファイル（自動生成）\n"
    "// ★注意！本ヘッダーファイルの内容を直接変更してはいけません。\n"
    "// 本ファイルはパート図条件ツールがSvyPartZuJkn.Defの内容から自動的に作成します。\n"
    "// ＜パート図定義の手順＞\n"
    "// 1:SvyPartZuJkn.Defに定義を追加する\n"
    "// 2:パート図条件ツールで本ヘッダファイルを生成する\n"
    "// 3:関連ソースに処理を追加後メイクを行う。\n"
    "//////////////////////////////////////////////////////////\n";

using HeaderOfNames = pztest::PzHost;

// A record's macro is the kind's prefix, the DEFINE of its INF and its own DEFINE run together:
// CTL and NO1 give SVYPZ_POINTATTRSET_CTLNO1. A record without a DEFINE is left out. Blocks work
// alike, with MBLK as the parent of the SBLKs after it: KO is dropped because its MBLK has no
// DEFINE, and the LBLK's TOP appears nowhere.
TEST_F(HeaderOfNames, NamesEveryItemWithItsKindsPrefix) {
  std::string def = File("n.def",
                         "[START SECT1]\n"
                         "[START POINTSET]\n"
                         "[INF DATANAME 基準点, DEFINE:CTL]\n"
                         "[REC CODE 1, DATANAME 1級, DEFINE:NO1]\n"
                         "[START STRSET]\n"
                         "[INF DATANAME 表記, DEFINE:HYOKI]\n"
                         "[REC DATANAME 番号, DEFINE:NO]\n"
                         "[END]\n"
                         "[START POINTATTR]\n"
                         "[INF DATANAME 表, DEFINE:TBL]\n"
                         "[REC CODE 1, DATANAME 行, DEFINE:ROW]\n"
                         "[REC CODE 2, DATANAME 名無し]\n"
                         "[END]\n"
                         "[END]\n"
                         "[START LINESET]\n"
                         "[INF DATANAME 線]\n"  // no DEFINE: nothing for its records
                         "[REC CODE 1, DATANAME 線1, DEFINE:L1]\n"
                         "[END]\n"
                         "[START PAINTATTR]\n"
                         "[REC CODE 1, DATANAME 先, DEFINE:FIRST]\n"  // a record before the INF ends the search
                         "[INF DATANAME 面, DEFINE:MEN]\n"
                         "[END]\n"
                         "[START LINEATTR]\n"
                         "[INF DATANAME 長い名前, DEFINE:ABCDEFGHIJKLMNOPQRSTUV]\n"
                         "[REC CODE 1, DATANAME x, DEFINE:W]\n"
                         "[END]\n"
                         "[END]\n"
                         "[START SECT2]\n"
                         "[LBLK DATANAME 測量データ, DEFINE:TOP]\n"
                         "[MBLK DATANAME 画地, DEFINE:KAKUTI]\n"
                         "[DBNUMBERS DN 101]\n"
                         "[SBLK DATANAME 境界線, LINESET 線, DEFINE:KYOKAI]\n"
                         "[MBLK DATANAME 名無し]\n"
                         "[SBLK DATANAME 子, DEFINE:KO]\n"
                         "[MBLK DATANAME 多角, DEFINE:TAKAKU]\n"
                         "[SBLK DATANAME 多角線, DEFINE:SEN]\n"
                         "[SBLK DATANAME 名前だけ]\n"
                         "[END]\n");
  std::string header = tmp.Mod("SvyPzDef.h");
  ASSERT_EQ(MAKESVYPARTZUDEFFILE(def.c_str(), header.c_str()), 1);
  // Each set of SECT1 puts out one empty line before its names, even if it has none, hence three
  // in a row ahead of LINEATTR. Names are padded to 30 characters plus a space; a longer one is
  // not cut and keeps just the single space. The blocks of SECT2 follow without an empty line.
  const std::string want = Sjis(kBanner +
                                "\n"
                                "#define SVYPZ_POINTATTRSET_CTL         _T(\"基準点\")\n"
                                "#define SVYPZ_POINTATTRSET_CTLNO1      _T(\"1級\")\n"
                                "\n"
                                "#define SVYPZ_STRSET_HYOKI             _T(\"表記\")\n"
                                "#define SVYPZ_STRSET_HYOKINO           _T(\"番号\")\n"
                                "\n"
                                "#define SVYPZ_POINTATTR_TBL            _T(\"表\")\n"
                                "#define SVYPZ_POINTATTR_TBLROW         _T(\"行\")\n"
                                "\n"
                                "\n"
                                "\n"
                                "#define SVYPZ_LINEATTR_ABCDEFGHIJKLMNOPQRSTUV _T(\"長い名前\")\n"
                                "#define SVYPZ_LINEATTR_ABCDEFGHIJKLMNOPQRSTUVW _T(\"x\")\n"
                                "#define SVYPZ_BLK_KAKUTI               _T(\"画地\")\n"
                                "#define SVYPZ_BLK_KAKUTIKYOKAI         _T(\"境界線\")\n"
                                "#define SVYPZ_BLK_TAKAKU               _T(\"多角\")\n"
                                "#define SVYPZ_BLK_TAKAKUSEN            _T(\"多角線\")\n");
  // The comparison is on raw bytes; the conversion to UTF-8 only makes a failure message readable.
  EXPECT_EQ(Bytes("SvyPzDef.h"), want) << Utf8(Bytes("SvyPzDef.h"));
}

TEST_F(HeaderOfNames, SectionsWithoutNamesGiveTheBannerAndEmptyLines) {
  std::string def =
      File("e.def", "[START SECT1]\n[START LINESET]\n[INF DATANAME 線]\n[END]\n[START STRSET]\n[END]\n[END]\n");
  ASSERT_EQ(MAKESVYPARTZUDEFFILE(def.c_str(), tmp.Mod("e.h").c_str()), 1);
  // One empty line for each of the two sets. That already counts as output, so the result is 1
  // although no name was defined.
  EXPECT_EQ(Bytes("e.h"), Sjis(kBanner + "\n\n"));
}

TEST_F(HeaderOfNames, NothingToNameWritesNothing) {
  // The only DEFINE is on the LBLK, which gives no macro, and without sets there are no empty
  // lines either, so no file is created.
  std::string def = File("z.def", "[START SECT2]\n[LBLK DATANAME top, DEFINE:TOP]\n[MBLK DATANAME m]\n[END]\n");
  EXPECT_EQ(MAKESVYPARTZUDEFFILE(def.c_str(), tmp.Mod("z.h").c_str()), 0);
  EXPECT_FALSE(std::filesystem::exists(tmp.Os("z.h")));
  // A definition file that does not exist gives the same 0 as one with nothing to name.
  EXPECT_EQ(MAKESVYPARTZUDEFFILE(tmp.Mod("none.def").c_str(), tmp.Mod("z.h").c_str()), 0);
}

TEST_F(HeaderOfNames, AHeaderThatCannotBeWrittenGivesZeroAndKeepsTheOldOne) {
  std::string def = File("w.def", "[START STRSET]\n[INF DATANAME s, DEFINE:S]\n[END]\n");
  // The definition itself is good, so the 0 can only come from the target folder that does not
  // exist.
  EXPECT_EQ(MAKESVYPARTZUDEFFILE(def.c_str(), tmp.Mod("no\\such\\folder\\w.h").c_str()), 0);
  svytest::WriteBytes(tmp.Os("old.h"), "old");
  // Makes the write itself fail on a path that can be opened. The hook is global, so it is set
  // back to 0 before anything else writes.
  svy::SetFileWriteFailureHook(1);
  EXPECT_EQ(MAKESVYPARTZUDEFFILE(def.c_str(), tmp.Mod("old.h").c_str()), 0);
  svy::SetFileWriteFailureHook(0);
  EXPECT_EQ(Bytes("old.h"), "old");
}

TEST_F(HeaderOfNames, TheShippedDefinitionGivesDistinctNames) {
  CString def = TrelkIni().GetSystemDefDataPath(3, 1, 0) + "\\SvyPartZuJkn.Def";
  ASSERT_EQ(MAKESVYPARTZUDEFFILE(def, tmp.Mod("s.h").c_str()), 1);
  std::string text = Bytes("s.h");
  // Must stop the test on a mismatch, because the next line cuts off the banner by its length
  // alone.
  ASSERT_EQ(text.compare(0, Sjis(kBanner).size(), Sjis(kBanner)), 0);
  std::istringstream in(text.substr(Sjis(kBanner).size()));
  std::string line;
  std::set<std::string> names;
  int defines = 0;
  while (std::getline(in, line)) {
    // getline removes the \n but leaves the \r, so even an empty line arrives as one character. A
    // line with nothing in it would mean a bare \n in the file.
    ASSERT_FALSE(line.empty());
    ASSERT_EQ(line.back(), '\r');
    if (line == "\r") continue;
    ++defines;
    ASSERT_EQ(line.compare(0, 8, "#define "), 0) << Utf8(line);
    // "#define " is 8 characters long, so the name runs from offset 8 to the next space.
    std::string name = line.substr(8, line.find(' ', 8) - 8);
    // insert reports false for a name already in the set; two definitions under one name would
    // clash in the header.
    EXPECT_TRUE(names.insert(name).second) << name;
  }
  // A lower bound rather than an exact count, so the shipped definition can gain entries without
  // breaking the test, while a run that stops early is still noticed.
  EXPECT_GT(defines, 100);
  EXPECT_TRUE(names.count("SVYPZ_BLK_KAKUTIKYOKAISEN"));
  EXPECT_TRUE(names.count("SVYPZ_LINEATTRSET_KYOKAI"));
  EXPECT_TRUE(names.count("SVYPZ_STRSET_SOKUTENNONAME"));
}

}  // namespace
