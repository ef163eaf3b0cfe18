#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "datamodel/BinderFixture.h"
#include "datamodel/SvyNoNameMgr.h"
#include "datamodel/TrelkSvySysDB.h"
#include "datamodel/TrelkSvySysData.h"
#include "mfc/WriteFailureHook.h"
#include "partdb/CPartDB.h"
#include "partdb/PartData.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"

namespace {

using svytest::Cp932Crlf;
using svytest::ReadBytes;
using svytest::WriteBytes;

std::string U8(const CString& s) { return svy::Cp932ToUtf8(s.GetString()); }
CString J(const char* utf8) { return CString(svy::Utf8ToCp932(utf8)); }

// A binder whose part databases are parcels and boundaries (group 土地), a traverse and
// the stakes (group 基準点), and a road (group 道路).
class Numbering : public svytest::BinderTest {
 protected:
  void SetUp() override {
    BinderTest::SetUp();
    AddProgram(101, "画地", "土地");
    AddProgram(102, "筆界", "土地");
    AddProgram(301, "多角", "基準点");
    AddProgram(329, "設置", "基準点");
    AddProgram(1001, "道路", "道路");
    data = Open();
    ASSERT_NE(data, nullptr);
    mgr = data->GetSvyNoNameMng();
    ASSERT_NE(mgr, nullptr);
  }
  // A numbering file in the binder's definition folder, from UTF-8 lines.
  std::string File(const std::string& utf8, const char* name = "test.inf") {
    WriteBytes(BinderDef(name), Cp932Crlf(utf8));
    return tmp.Mod(std::string("binder/Sys00003/DefData/") + name);
  }
  void AddPoint(DWORD no, const char* utf8Name, int kind = 0) {
    CSvyZaDB db(data->GetZaDBHandle());
    SvyZaRec rec;
    rec.No(no);
    rec.Name(svy::Utf8ToCp932(utf8Name).c_str());
    rec.XY(no * 1.0, no * 2.0);
    ASSERT_NE(db.Append(rec, kind), 0xFFFFFFFFu) << utf8Name;
  }
  void AddPart(WORD prg, DWORD no, const char* utf8Name) {
    CPartDB db(data->GetPartDBHandle(), prg);
    PartData d(prg);
    d.SetName(svy::Utf8ToCp932(utf8Name).c_str());
    d.SetCode(no);
    DWORD rec = db.Append(d);
    ASSERT_NE(rec, PARTDB_NOREC) << utf8Name;
    ASSERT_TRUE(db.SetPartCode(rec, no));
  }

  TrelkSvySysData* data = nullptr;
  SvyNoNameMgr* mgr = nullptr;
};

TEST_F(Numbering, DefaultsWithoutFilesGiveEveryGroupItsRule) {
  // neither the binder's nor the system's file is there
  EXPECT_EQ(data->GetSysDB()->IsKindOf(RUNTIME_CLASS(TrelkSvySysDB)), TRUE);
  EXPECT_EQ(static_cast<TrelkSvySysDB*>(data->GetSysDB())->GetNoNameSource(), TrelkSvySysDB::NONAME_DEFAULT);
  for (int k = 0; k < 2; ++k) {
    SvyZhyNoNameInfo* z = mgr->GetZhyInfomation(k);
    EXPECT_EQ(z->m_wIdMode, 0);
    EXPECT_EQ(z->m_ulNextNo, 1u);
    EXPECT_EQ(std::string(z->m_strMacro), "&N");
    EXPECT_EQ(z->m_nKind, k);
  }
  SvyGrpNoNameInfo* land = mgr->FindGrpInfo(J("土地"));
  ASSERT_NE(land, nullptr);
  EXPECT_EQ(std::string(land->m_strMacro), "&P[&N]");
  ASSERT_EQ(land->m_prgNos.GetSize(), 2);
  EXPECT_EQ(land->m_prgNos[0], 101);
  EXPECT_EQ(land->m_prgNos[1], 102);
  EXPECT_EQ(mgr->FindPrgInfo(329), nullptr);  // the file never opened
  EXPECT_EQ(mgr->ZaGetIdMode(0), 3);          // the common mode
  EXPECT_EQ(mgr->PrgGetIdMode(9999), 3);      // a program without a rule
  EXPECT_EQ(U8(mgr->GetZhyString(0)), "測点");
  EXPECT_EQ(U8(mgr->GetZhyString(1)), "計算点");
}

TEST_F(Numbering, SaveWritesTheFileByteForByteAndReadsItBack) {
  ASSERT_EQ(mgr->Load(File("V,2\n").c_str()), 1);  // program 329 gets its own rule
  SvyZhyNoNameInfo* z0 = mgr->GetZhyInfomation(0);
  z0->m_wIdMode = 1;
  z0->m_ulNextNo = 10;
  SvyZhyNoNameInfo* z1 = mgr->GetZhyInfomation(1);
  z1->m_wIdMode = 2;
  z1->m_strMacro = "K-007";
  SvyGrpNoNameInfo* stake = mgr->FindGrpInfo(J("基準点"));
  ASSERT_NE(stake, nullptr);
  stake->m_wIdMode = 3;
  stake->m_ulNextNo = 5;
  stake->m_strMacro = "&P-&N";
  std::string path = tmp.Mod("binder/Sys00003/DefData/SvyNoName.inf");
  ASSERT_EQ(mgr->Save(path.c_str()), 1);

  std::string want = Cp932Crlf(
      "// 座標\n"
      "V,2\n"
      "// 座標\n"
      "Z, 0, 1, 10, \"&N\"\t// 測点\n"
      "Z, 1, 2, 1, \"K-007\"\t// 計算点\n"
      "\n"
      "// パート\n"
      "G, \"土地\", 0, 1, \"&P[&N]\"\n"
      "G, \"基準点\", 3, 5, \"&P-&N\"\n"
      "\tP, 329, 0, 1, \"設置-&N\"\t// 設置\n"
      "G, \"道路\", 0, 1, \"&P[&N]\"\n");
  EXPECT_EQ(ReadBytes(BinderDef("SvyNoName.inf")), want);

  SvyNoNameMgr other(data);
  ASSERT_EQ(other.Load(path.c_str()), 1);
  EXPECT_EQ(other.GetZhyInfomation(0)->m_wIdMode, 1);
  EXPECT_EQ(other.GetZhyInfomation(0)->m_ulNextNo, 10u);
  EXPECT_EQ(std::string(other.GetZhyInfomation(1)->m_strMacro), "K-007");
  SvyGrpNoNameInfo* g = other.FindGrpInfo(J("基準点"));
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->m_wIdMode, 3);
  EXPECT_EQ(g->m_ulNextNo, 5u);
  EXPECT_EQ(std::string(g->m_strMacro), "&P-&N");
  ASSERT_EQ(g->m_prgNos.GetSize(), 1);  // 329 numbers on its own
  EXPECT_EQ(g->m_prgNos[0], 301);
  SvyPrgNoNameInfo* p = other.FindPrgInfo(329);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(U8(p->m_strMacro), "設置-&N");
  std::string again = tmp.Mod("binder/Sys00003/DefData/again.inf");
  ASSERT_EQ(other.Save(again.c_str()), 1);
  EXPECT_EQ(ReadBytes(BinderDef("again.inf")), want);
}

TEST_F(Numbering, QuotedTextsKeepCommasAndCommentMarksAndCommentsMayHoldDoubleByteText) {
  std::string path = File(
      "// 座標の規則、表示ソフト用\n"
      "V,2   // 版\n"
      "Z, 0, 1, 20, \"点//&N\"  // 注記 \"引用\", 付き\n"
      "Z, 1, 2, 7, \"計算,&N\"\t// 計算点\n"
      "  G, \"土地\", 3, 40, \"画地「&N」\"   // 土地の規則 // 二つ目\n"
      "\tP, 102, 1, 5, \"筆, 界ソ&N\"\t// 筆界\n"
      "G, \"基準点\", 2, 9, \"未完\n");
  ASSERT_EQ(mgr->Load(path.c_str()), 1);
  SvyZhyNoNameInfo* z0 = mgr->GetZhyInfomation(0);
  EXPECT_EQ(z0->m_wIdMode, 1);
  EXPECT_EQ(z0->m_ulNextNo, 20u);
  EXPECT_EQ(U8(z0->m_strMacro), "点//&N");
  EXPECT_EQ(U8(mgr->GetZhyInfomation(1)->m_strMacro), "計算,&N");
  SvyGrpNoNameInfo* land = mgr->FindGrpInfo(J("土地"));
  EXPECT_EQ(land->m_wIdMode, 3);
  EXPECT_EQ(land->m_ulNextNo, 40u);
  EXPECT_EQ(U8(land->m_strMacro), "画地「&N」");
  // 102 has its own rule now and left its group's list
  SvyPrgNoNameInfo* own = mgr->FindPrgInfo(102);
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->m_wIdMode, 1);
  EXPECT_EQ(own->m_ulNextNo, 5u);
  EXPECT_EQ(U8(own->m_strMacro), "筆, 界ソ&N");
  ASSERT_EQ(land->m_prgNos.GetSize(), 1);
  EXPECT_EQ(land->m_prgNos[0], 101);
  // a line that ends inside quotes: only the fields before the open quote count
  SvyGrpNoNameInfo* stake = mgr->FindGrpInfo(J("基準点"));
  EXPECT_EQ(stake->m_wIdMode, 2);
  EXPECT_EQ(stake->m_ulNextNo, 9u);
  EXPECT_EQ(std::string(stake->m_strMacro), "&P[&N]");
}

TEST_F(Numbering, ShortLinesUnknownKeysAndMissingVersionsAreReadAsTheRulesSay) {
  struct Case {
    const char* text;
    int load;
    WORD z0Mode;
    ULONG z0Next;
    const char* z0Macro;
    WORD z1Mode;
    ULONG z1Next;
  };
  const Case cases[] = {
      {"Z, 0, 2, 8, \"A&N\"\n", 0, 2, 8, "A&N", 0, 1},                        // no version line: applied, 0
      {"V,0\nZ, 0, 2, 8, \"A&N\"\n", 0, 2, 8, "A&N", 0, 1},                   // version 0
      {"V,2\nZ, 2, 2, 8, \"A&N\"\n", 1, 0, 1, "&N", 0, 1},                    // index 2 ignored
      {"V,2\nZ, 1, 3\n", 1, 0, 1, "&N", 3, 1},                                // only the id mode
      {"V,2\nX, 0, 2\nZ\n\n   \n,,\n", 1, 0, 1, "&N", 0, 1},                  // nothing to read
      {"V,2\nZ, 0, 1, 4294967296, \"&N\"\n", 1, 1, 0xFFFFFFFFu, "&N", 0, 1},  // past 32 bits
      {"V,2\nZ, 0, 1, -1\n", 1, 1, 0xFFFFFFFFu, "&N", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(mgr->Load(File(c.text).c_str()), c.load);
    SvyZhyNoNameInfo* z0 = mgr->GetZhyInfomation(0);
    SvyZhyNoNameInfo* z1 = mgr->GetZhyInfomation(1);
    EXPECT_EQ(z0->m_wIdMode, c.z0Mode);
    EXPECT_EQ(z0->m_ulNextNo, c.z0Next);
    EXPECT_EQ(std::string(z0->m_strMacro), c.z0Macro);
    EXPECT_EQ(z1->m_wIdMode, c.z1Mode);
    EXPECT_EQ(z1->m_ulNextNo, c.z1Next);
  }
  std::string missing = tmp.Mod("binder/none.inf");
  EXPECT_EQ(mgr->Load(missing.c_str()), 0);
  EXPECT_EQ(mgr->FindGrpInfo(J("土地"))->m_ulNextNo, 1u);  // the defaults
  EXPECT_EQ(mgr->Load(nullptr), 0);
}

TEST_F(Numbering, ALineLongerThanAnyBufferIsOneLine) {
  // the key of this line is its first field, however long: no piece of it is a V line
  std::string longLine = "X" + std::string(300, 'a') + "V,2\n";
  EXPECT_EQ(mgr->Load(File(longLine).c_str()), 0);
  std::string longMacro = "V,2\nZ, 0, 1, 3, \"" + std::string(1000, 'b') + "\"\n";
  EXPECT_EQ(mgr->Load(File(longMacro).c_str()), 1);
  EXPECT_EQ(mgr->GetZhyInfomation(0)->m_strMacro.GetLength(), 1000);
}

TEST_F(Numbering, Program329NumbersOnItsOwnUnlessTheFileSaysOtherwise) {
  ASSERT_EQ(mgr->Load(File("V,2\n").c_str()), 1);
  SvyPrgNoNameInfo* p = mgr->FindPrgInfo(329);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_wIdMode, 0);
  EXPECT_EQ(p->m_ulNextNo, 1u);
  EXPECT_EQ(U8(p->m_strMacro), "設置-&N");
  ASSERT_EQ(mgr->Load(File("V,2\n\tP, 329, 2, 17, \"杭&N\"\n").c_str()), 1);
  p = mgr->FindPrgInfo(329);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->m_wIdMode, 2);
  EXPECT_EQ(p->m_ulNextNo, 17u);
  EXPECT_EQ(U8(p->m_strMacro), "杭&N");
  // a P line for a program without group rule or database is ignored
  ASSERT_EQ(mgr->Load(File("V,2\n\tP, 777, 2, 17, \"x\"\n").c_str()), 1);
  EXPECT_EQ(mgr->FindPrgInfo(777), nullptr);
}

// Group names of old files and the groups their rules now go to.
class OldFiles : public Numbering {
 protected:
  void SetUp() override {
    svytest::BinderTest::SetUp();
    const char* groups[] = {
        "GNSS観測計画", "基準点手簿作成", "基準点共通計算",      "厳密網",     "線形計算", "路線補助計算",
        "成果作成",     "線形成果作成",   "図上街区点･復元測量", "GPS手簿記簿"};
    WORD prg = 401;
    for (const char* g : groups) AddProgram(prg++, g, g);
    data = Open();
    ASSERT_NE(data, nullptr);
    mgr = data->GetSvyNoNameMng();
  }
  const SvyGrpNoNameInfo* G(const char* utf8) { return mgr->FindGrpInfo(J(utf8)); }
};

TEST_F(OldFiles, RenamedAndSplitGroupsTakeTheOldRules) {
  ASSERT_EQ(mgr->Load(File("V,1\n"
                           "G, \"GPS観測計画\", 0, 5, \"&P[&N]\"\n"
                           "G, \"基準点測量\", 2, 30, \"基&N\"\n"
                           "G, \"線形計算\", 1, 40\n"
                           "G, \"成果作成\", 3, 50, \"成&N\"\n"
                           "G, \"図上街区点・復元測量\", 1, 60, \"街&N\"\n"
                           "G, \"GPS手簿記簿\", 1, 70, \"手&N\"\n")
                          .c_str()),
            1);
  EXPECT_EQ(G("GNSS観測計画")->m_ulNextNo, 5u);
  for (const char* g : {"基準点手簿作成", "基準点共通計算", "厳密網"}) {
    SCOPED_TRACE(g);
    EXPECT_EQ(G(g)->m_wIdMode, 2);
    EXPECT_EQ(G(g)->m_ulNextNo, 30u);
    EXPECT_EQ(U8(G(g)->m_strMacro), "基&N");
  }
  for (const char* g : {"線形計算", "路線補助計算"}) {
    SCOPED_TRACE(g);
    EXPECT_EQ(G(g)->m_wIdMode, 1);
    EXPECT_EQ(G(g)->m_ulNextNo, 40u);
    EXPECT_EQ(std::string(G(g)->m_strMacro), "&P[&N]");  // the short line leaves the macro
  }
  for (const char* g : {"成果作成", "線形成果作成"}) EXPECT_EQ(G(g)->m_ulNextNo, 50u) << g;
  EXPECT_EQ(G("図上街区点･復元測量")->m_ulNextNo, 60u);
  // the old name was replaced, so the group still named the old way keeps its rule
  EXPECT_EQ(G("GPS手簿記簿")->m_ulNextNo, 1u);

  // the same lines in a current file: only groups of those very names take them
  ASSERT_EQ(mgr->Load(File("V,2\n"
                           "G, \"GPS観測計画\", 0, 5, \"&P[&N]\"\n"
                           "G, \"基準点測量\", 2, 30, \"基&N\"\n"
                           "G, \"線形計算\", 1, 40\n"
                           "G, \"GPS手簿記簿\", 1, 70, \"手&N\"\n")
                          .c_str()),
            1);
  EXPECT_EQ(G("GNSS観測計画")->m_ulNextNo, 1u);
  EXPECT_EQ(G("厳密網")->m_ulNextNo, 1u);
  EXPECT_EQ(G("線形計算")->m_ulNextNo, 40u);
  EXPECT_EQ(G("路線補助計算")->m_ulNextNo, 1u);
  EXPECT_EQ(G("GPS手簿記簿")->m_ulNextNo, 70u);
}

TEST_F(Numbering, PointNumbersAndNamesSkipWhatIsTaken) {
  AddPoint(1, "1");
  AddPoint(2, "2");
  AddPoint(3, "3");
  AddPoint(5, "T-001");
  AddPoint(6, "A12");
  SvyZhyNoNameInfo* z0 = mgr->GetZhyInfomation(0);
  // "&N" and next number 1: the database's next vacant number
  EXPECT_EQ(mgr->ZaGenerateNextNo(0), 4u);
  EXPECT_EQ(std::string(mgr->ZaGenerateNextName(0, 0)), "4");
  EXPECT_EQ(std::string(mgr->ZaGenerateNextName(0, 77)), "77");
  z0->m_strMacro = "P&N-&N";
  EXPECT_EQ(std::string(mgr->ZaGenerateNextName(0, 9)), "P9-&N");  // the first "&N" only

  struct Case {
    const char* macro;
    ULONG next;
    ULONG wantNo;
    const char* wantName;
  };
  // numbers 1, 2, 3, 5, 6 are taken; the names 1, 2, 3, T-001 and A12
  const Case cases[] = {
      // number 4 is free but the name T-001 is not (T-1 is): the name is tested as it is
      // proposed, padding and all, so both move on to the next free number, 7
      {"T-001", 4, 7, "T-004"}, {"T-1", 4, 4, "T-1"},
      {"A12", 4, 7, "A15"},     {"A12", 1, 4, "A15"},      // the name follows the number's offset from the next number
      {"ABC", 1, 4, "ABC"},                                // no digits: the macro itself, the vacant number
      {"", 1, 4, ""},           {"T-000", 1, 4, "T-003"},  // counting from 0: the vacant number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.macro);
    z0->m_strMacro = c.macro;
    z0->m_ulNextNo = c.next;
    EXPECT_EQ(mgr->ZaGenerateNextNo(0), c.wantNo);
    EXPECT_EQ(std::string(mgr->ZaGenerateNextName(0, 0)), c.wantName);
  }
  // a name longer than a point name may be fails
  z0->m_strMacro = "ABCDEFGHIJKLMNOP1";
  z0->m_ulNextNo = 1;
  EXPECT_EQ(mgr->ZaGenerateNextNo(0), 0u);
  EXPECT_EQ(std::string(mgr->ZaGenerateNextName(0, 0)), "");
  // computed points follow rule 1, every kind but 0
  mgr->GetZhyInfomation(1)->m_strMacro = "K&N";
  EXPECT_EQ(std::string(mgr->ZaGenerateNextName(7, 3)), "K3");
}

TEST_F(Numbering, AnEmptyDatabaseTakesTheFirstNameAsItIs) {
  SvyZhyNoNameInfo* z0 = mgr->GetZhyInfomation(0);
  z0->m_strMacro = "T-001";
  z0->m_ulNextNo = 5;
  EXPECT_EQ(mgr->ZaGenerateNextNo(0), 5u);
  EXPECT_EQ(std::string(mgr->ZaGenerateNextName(0, 0)), "T-001");
}

TEST_F(Numbering, UpdatesMoveTheRuleOn) {
  SvyZhyNoNameInfo* z0 = mgr->GetZhyInfomation(0);
  mgr->ZaUpdateNextNo(0, 41);
  EXPECT_EQ(z0->m_ulNextNo, 42u);
  mgr->ZaUpdateNextName(0, "A12");  // the macro holds "&N": nothing changes
  EXPECT_EQ(std::string(z0->m_strMacro), "&N");
  struct Case {
    const char* name;
    const char* macro;
  };
  const Case cases[] = {{"A12", "A13"}, {"ABC", "ABC"}, {"T-009", "T-010"}, {"99", "100"}, {"測点07", "測点08"}};
  for (const Case& c : cases) {
    z0->m_strMacro = "X";
    mgr->ZaUpdateNextName(0, J(c.name));
    EXPECT_EQ(U8(z0->m_strMacro), c.macro) << c.name;
  }
  mgr->ZaSetIdMode(1, 2);
  EXPECT_EQ(mgr->ZaGetIdMode(1), 2);
  data->SetCommonIdMode(1);
  EXPECT_EQ(mgr->ZaGetIdMode(0), 1);

  // programs: the rule that applies moves on, "&P" or "&N" macros keep their names
  mgr->PrgUpdateNextNo(101, 9);
  EXPECT_EQ(mgr->FindGrpInfo(J("土地"))->m_ulNextNo, 10u);
  mgr->PrgUpdateNextName(101, "X1");
  EXPECT_EQ(std::string(mgr->FindGrpInfo(J("土地"))->m_strMacro), "&P[&N]");
  mgr->FindGrpInfo(J("土地"))->m_strMacro = "L";
  mgr->PrgUpdateNextName(102, "L-08");
  EXPECT_EQ(std::string(mgr->FindGrpInfo(J("土地"))->m_strMacro), "L-09");
  mgr->PrgSetIdMode(101, 2);
  EXPECT_EQ(mgr->PrgGetIdMode(102), 2);  // the group's mode
  mgr->PrgSetIdMode(9999, 2);            // no rule: nothing
  EXPECT_EQ(mgr->PrgGetIdMode(9999), 3);
}

TEST_F(Numbering, ProgramNumbersAndNamesOfAGroupAreSharedByItsPrograms) {
  AddPart(101, 1, "画地[1]");
  AddPart(101, 2, "画地[2]");
  AddPart(102, 3, "筆界[3]");
  AddPart(102, 5, "x");
  // the group's programs share numbers: 1, 2 in 101 and 3 in 102, so 4 is free
  EXPECT_EQ(mgr->PrgGenerateNextNo(101), 4u);
  EXPECT_EQ(mgr->PrgGenerateNextNo(102), 4u);
  EXPECT_EQ(U8(mgr->PrgGenerateNextName(101, 0)), "画地[4]");
  EXPECT_EQ(U8(mgr->PrgGenerateNextName(102, 12)), "筆界[12]");
  EXPECT_EQ(U8(mgr->PrgGenerateNextNameEx(102, 101, 12)), "画地[12]");
  EXPECT_EQ(data->PartGenerateNextNo(101), 4u);
  EXPECT_EQ(U8(data->PartGenerateNextName(101, 0)), "画地[4]");

  // a counting macro without "&P" asks the whole group for numbers and names
  SvyGrpNoNameInfo* land = mgr->FindGrpInfo(J("土地"));
  land->m_strMacro = "L01";
  land->m_ulNextNo = 1;
  AddPart(101, 4, "L01");
  AddPart(102, 6, "L03");
  // numbers 1..6 but 5? 5 is taken in 102: first free is 7... each number is paired with
  // a name, L01 + offset, and both must be free
  EXPECT_EQ(mgr->PrgGenerateNextNo(101), 7u);
  EXPECT_EQ(U8(mgr->PrgGenerateNextName(102, 0)), "L07");

  // an own rule counts in its own program
  ASSERT_EQ(mgr->Load(File("V,2\n\tP, 329, 0, 1, \"設置-&N\"\n").c_str()), 1);
  AddPart(329, 1, "設置-1");
  EXPECT_EQ(mgr->PrgGenerateNextNo(329), 2u);
  EXPECT_EQ(U8(mgr->PrgGenerateNextName(329, 0)), "設置-2");
  // the traverse keeps the group's rule; "&P" is the traverse's name
  EXPECT_EQ(U8(mgr->PrgGenerateNextName(301, 0)), "多角[1]");
  // no rule: nothing
  EXPECT_EQ(mgr->PrgGenerateNextNo(9999), 0u);
  EXPECT_EQ(std::string(mgr->PrgGenerateNextName(9999, 0)), "");
}

TEST_F(Numbering, APaddedProgramNameIsTestedAsProposed) {
  ASSERT_EQ(mgr->Load(File("V,2\n\tP, 301, 0, 1, \"T-001\"\n").c_str()), 1);
  // number 1 is free, the name T-001 is not, T-1 would be
  AddPart(301, 5, "T-001");
  EXPECT_EQ(U8(mgr->PrgGenerateNextName(301, 0)), "T-002");
  EXPECT_EQ(mgr->PrgGenerateNextNo(301), 2u);
  // an empty program takes the first name as it is
  ASSERT_EQ(mgr->Load(File("V,2\n\tP, 1001, 0, 1, \"R01\"\n").c_str()), 1);
  EXPECT_EQ(U8(mgr->PrgGenerateNextName(1001, 0)), "R01");
}

TEST_F(Numbering, CopiesOwnTheirRules) {
  ASSERT_EQ(mgr->Load(File("V,2\n").c_str()), 1);
  SvyNoNameMgr copy(*mgr);
  copy.FindGrpInfo(J("土地"))->m_ulNextNo = 99;
  copy.FindPrgInfo(329)->m_strMacro = "x";
  copy.GetZhyInfomation(0)->m_ulNextNo = 50;
  EXPECT_EQ(mgr->FindGrpInfo(J("土地"))->m_ulNextNo, 1u);
  EXPECT_EQ(U8(mgr->FindPrgInfo(329)->m_strMacro), "設置-&N");
  EXPECT_EQ(mgr->GetZhyInfomation(0)->m_ulNextNo, 1u);
  EXPECT_EQ(copy.GetOwner(), data);
  *mgr = copy;  // the dialog's OK
  EXPECT_EQ(mgr->FindGrpInfo(J("土地"))->m_ulNextNo, 99u);
  EXPECT_EQ(mgr->FindGrpInfo(J("土地"))->m_prgNos.GetSize(), 2);
  EXPECT_EQ(std::string(mgr->FindPrgInfo(329)->m_strMacro), "x");
  SvyNoNameMgr& self = *mgr;
  self = *mgr;
  EXPECT_EQ(mgr->FindGrpInfo(J("土地"))->m_ulNextNo, 99u);
}

TEST_F(Numbering, AFileThatCannotBeWrittenLeavesTheOldOne) {
  std::string path = tmp.Mod("binder/Sys00003/DefData/SvyNoName.inf");
  ASSERT_EQ(mgr->Save(path.c_str()), 1);
  std::string before = ReadBytes(BinderDef("SvyNoName.inf"));
  std::string nowhere = tmp.Mod("binder/missing/SvyNoName.inf");
  EXPECT_EQ(mgr->Save(nowhere.c_str()), 0);
  mgr->GetZhyInfomation(0)->m_ulNextNo = 77;
  svy::SetFileWriteFailureHook(1);
  EXPECT_EQ(mgr->Save(path.c_str()), 0);
  svy::SetFileWriteFailureHook(0);
  EXPECT_EQ(ReadBytes(BinderDef("SvyNoName.inf")), before);
}

}  // namespace
