// The launcher's built-in command table: three pages of groups, their rows, and the names
// the rows take from their presets or the command manager.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framelib/CVApp.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "launcher/CVSvyWinsDlg.h"
#include "win32/Mbcs.h"

namespace {

// One expected row. preset tells that the name comes from the built-in table itself and not from
// the command manager.
struct Row {
  DWORD id;
  bool preset;
};

// A list as written in the tables of groups: ids by commas, * for a preset name, - for none.
std::vector<Row> List(const std::string& text) {
  std::vector<Row> rows;
  // The dash needs its own exit, since stoul would throw on it.
  if (text == "-") return rows;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) {
    bool star = item.find('*') != std::string::npos;
    // stoul stops at the star, so 33600* gives the id 33600 with the preset flag set.
    rows.push_back({(DWORD)std::stoul(item), star});
  }
  return rows;
}

// One expected group; list1 and list2 are compared with m_aRec1 and m_aRec2. A 0 in a list is a
// row of its own with id 0 and a blank name, so it counts towards the length.
struct GroupDef {
  const char* name;  // UTF-8
  DWORD colour;
  DWORD kind;
  const char* list1;
  const char* list2;
};

// All three pages use this second list for their settings group, while the first list differs: the
// first page has its own and the other two share kJokenB.
const char* kJoken2 = "33546, 33271, 0, 21810, 22987, 33264, 0, 33600*, 33665*, 33915*, 33598*, 33633*, 33632*";
const char* kJokenB = "33799, 33148, 0, 0, 0, 33802, 0, 33834, 33595*, 0, 33558*, 33594*";
const char* kShikichi1 = "501, 502, 0, 21211, 21219, 0, 21220";
const char* kShinseiB2 = "21263, 21264, 21265, 21266";

// Order counts here: groups are compared by index, and the page has 18 of them.
const std::vector<GroupDef> kTochi = {
    {"条件設定", 0x80FFFF, 1, "33799, 33148, 0, 33800, 33801, 33802, 33810, 33834, 33595*, 0, 33558*, 33594*", kJoken2},
    {"座標外部", 0x80FFFF, 1,
     "33542, 20412, 0, 20406, 20402, 20400, 20404, 20408, 0, 0, 20531, 20414, 0, 20419, 172, 20420, 33961*, 33977*",
     "33216, 33217, 0, 20407, 20403, 20401, 20405, 20409, 33938*, 20410, 20532, 20415, 20417, 20418, 33913*, 33919*, "
     "33912*"},
    {"登記申請", 0x8CFF8C, 0, "602, 603, 604, 601", "33220, 33228, 33229, 33230, 33221, 33225, 33226"},
    {"画地", 0xFFFF8C, 0, "33545, 0, 101, 0, 22251, 22260", "0, 0, 102, 103, 104, 105"},
    {"計測値", 0xFFFF8C, 0, "33543, 0, 220, 253", "0, 0, 223, 242, 241, 0, 335, 334"},
    {"基準点", 0xFFFF8C, 0,
     "300, 262, 286, 264, 336, 295, 266, 290, 267, 269, 270, 271, 272, 268, 282, 283, 284, 285, 280, 281",
     "0, 263, 274, 293, 276, 277, 278, 273, 294, 275, 301, 292, 299, 298, 0, 179, 20171"},
    {"多角測量", 0xFFFF8C, 0, "107, 109, 111, 113, 0, 255, 21009", "190, 191, 192, 193, 0, 33218, 33219, 33227"},
    {"座標計算", 0xFFFF8C, 0,
     "22271, 229, 116, 177, 178, 119, 120, 122, 123, 124, 115, 117, 118, 231, 232, 0, 233, 154, 327",
     "0, 125, 126, 127, 128, 129, 130, 131, 132, 133, 331, 332, 333, 234, 235, 0, 252, 0, 134, 135, 326"},
    {"面積計算", 0xFFFF8C, 0, "136, 137, 139, 140, 138", "239, 148, 0, 150"},
    {"逆算計算", 0xFFFF8C, 0, "141, 142, 143, 144", "145, 324, 325, 0, 0, 146, 195, 0"},
    {"線形", 0xFFFF8C, 0, "322, 243, 244, 0, 257, 258, 166", "211, 212, 213, 245, 0, 260, 259, 321"},
    {"UTL･特殊", 0xFFFF8C, 0,
     "21202, 21203, 0, 22242, 22243, 21204, 22246, 22250, 22251, 22260, 20380, 20390, 20385, 0, 174, 175, 176, 2720, "
     "0, 20311, 20321",
     "22241, 21021, 0, 22247, 22244, 22248, 22245, 21205, 22249, 0, 320, 311, 312, 313, 314, 315, 316, 317"},
    {"測量図", 0xFFFF8C, 0, "152, 256, 254, 0, 171, 173, 0, 249, 251, 0", "153, 162, 0, 170"},
    {"総合既存", 0xFF8CFF, 2, "0, 0", "-"},
    {"成果図面", 0x8C8CFF, 3, "32773, 0", "-"},
    {"申請書", 0x8CFF8C, 4, "21250, 21251, 0, 21267, 21268, 0, 21231",
     "21252, 21253, 21254, 21255, 21256, 21257, 21258"},
    {"計算書", 0xEAD999, 8, "170, 0", "-"},
    {"ファイル", 0xEAD999, 9, "33932*, 0", "-"},
};

// The second page, with 9 groups; several of its lists are shared with the third.
const std::vector<GroupDef> kFutsu = {
    {"現場属性", 0xFFB4B4, 1, "500, 21210", "-"},
    {"条件設定", 0x80FFFF, 1, kJokenB, kJoken2},
    {"登記申請", 0x8CFF8C, 0, "631", "-"},
    {"敷地", 0xFFFF8C, 0, kShikichi1, "0, 0, 0, 504, 505"},
    {"普通建物", 0xFFFF8C, 0, "506, 507, 0, 508", "-"},
    {"図面作成", 0xFFFF8C, 0, "509", "-"},
    {"成果図面", 0x8C8CFF, 3, "32773, 0", "-"},
    {"申請書", 0x8CFF8C, 4, "21259", kShinseiB2},
    {"ファイル", 0xEAD999, 9, "33932*, 0", "-"},
};

const std::vector<GroupDef> kKubun = {
    {"現場属性", 0xFFB4B4, 1, "500, 21210", "-"},
    {"条件設定", 0x80FFFF, 1, kJokenB, kJoken2},
    {"登記申請", 0x8CFF8C, 0, "632, 633, 635", "-"},
    {"敷地", 0xFFFF8C, 0, kShikichi1, "0, 0, 0, 504, 505"},
    {"棟", 0xFFFF8C, 0, "521, 0, 525", "-"},
    {"タイプ", 0xFFFF8C, 0, "522", "-"},
    {"専有部分", 0xFFFF8C, 0, "523, 524, 0, 21222, 21223", "-"},
    {"図面作成", 0xFFFF8C, 0, "531", "532, 533"},
    {"成果図面", 0x8C8CFF, 3, "32773, 0", "-"},
    {"申請書", 0x8CFF8C, 4, "21260, 21261, 21262", kShinseiB2},
    {"ファイル", 0xEAD999, 9, "33932*, 0", "-"},
};

// Names for the starred ids. ExpectList looks them up with at, which throws on a missing key, so a
// new starred id needs its entry here.
const std::map<DWORD, const char*> kPresets = {
    {33595, "バインダー合成"},
    {33558, "付箋(システム共通)の作成"},
    {33594, "付箋(バインダ単位)の作成"},
    {33600, "地図データ条件"},
    {33665, "地理院地図の設定"},
    {33915, "数値地図1/25000の登録"},
    {33598, "数値地図1/25000の設定"},
    {33633, "地図画像の登録"},
    {33632, "地図画像の設定"},
    {33961, "Google Earth(KMZ/KML出力)"},
    {33977, "Google Earthで表示"},
    {33938, "地図XML入力"},
    {33913, "Quorvelお気に入り情報入力"},
    {33919, "測点撮影情報入力"},
    {33912, "Google Earth(KMZ/KML入力)"},
    {33932, "イメージファイルの登録"},
};

// What the host's command manager knows: a few of the rows' numbers, among them one with
// a preset name of its own.
const std::map<DWORD, const char*> kKnown = {
    {33799, "条件の設定"}, {101, "画地計算"}, {33913, "お気に入り"}, {21250, "申請書作成"}, {32773, "成果"}};

class BuiltInTable : public ::testing::Test {
 protected:
  // The commands are registered before a test makes its dialog, because the constructor already
  // builds the table and takes the names then.
  void SetUp() override {
    VCmdManager* m = app.GetCmdManager(3, true);
    for (const auto& [id, name] : kKnown) m->AddInf(new VCmdInf(id, svy::Utf8ToCp932(name).c_str()));
  }
  CVApp app{"svytest"};
};

// Compares one list of rows with its text form, in order. A preset name wins over the manager's:
// 33913 is known there as well, yet the preset is expected. An id that neither knows, or 0, must
// have a blank name.
void ExpectList(const CTypedPtrArray<CObArray, CWinsCmdRec*>& got, const std::string& text, const std::string& where) {
  const std::vector<Row> want = List(text);
  // Leaves only this helper on a wrong count; the caller goes on with the next list, so one run
  // can report several that differ.
  ASSERT_EQ(got.GetSize(), (INT_PTR)want.size()) << where;
  for (size_t i = 0; i < want.size(); ++i) {
    std::string name;
    if (want[i].preset) name = svy::Utf8ToCp932(kPresets.at(want[i].id));
    else if (want[i].id && kKnown.count(want[i].id)) name = svy::Utf8ToCp932(kKnown.at(want[i].id));
    EXPECT_EQ(got[(INT_PTR)i]->m_dwID, want[i].id) << where << " row " << i;
    EXPECT_EQ(std::string(got[(INT_PTR)i]->m_strName), name) << where << " row " << i;
    EXPECT_EQ(got[(INT_PTR)i]->m_dwMarker, 0u) << where << " row " << i;
  }
}

TEST_F(BuiltInTable, ThreePagesOfGroupsAsTheTablesGiveThem) {
  CVSvyWinsDlg dlg;
  CWinsCmdTbl* t = dlg.GetCmdTbl();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->m_strName, "");
  const struct {
    const char* name;
    const std::vector<GroupDef>* groups;
  } pages[] = {{"土地登記", &kTochi}, {"普通建物", &kFutsu}, {"区分建物", &kKubun}};
  ASSERT_EQ(t->m_aNote.GetSize(), 3);
  for (int p = 0; p < 3; ++p) {
    const CWinsCmdNote* note = t->GetNote(p);
    EXPECT_EQ(note->m_strName, CString(svy::Utf8ToCp932(pages[p].name).c_str())) << p;
    EXPECT_EQ(note->m_dwTabFlag, 1u) << p;
    const std::vector<GroupDef>& defs = *pages[p].groups;
    // Ends the test on a wrong count, as the loop below takes the groups by index.
    ASSERT_EQ(note->m_aGroup.GetSize(), (INT_PTR)defs.size()) << pages[p].name;
    for (size_t g = 0; g < defs.size(); ++g) {
      const CWinsCmdGroup* grp = note->GetGroup((int)g);
      const std::string where = std::string(pages[p].name) + " " + defs[g].name;
      EXPECT_EQ(std::string(grp->m_strName), svy::Utf8ToCp932(defs[g].name)) << where;
      EXPECT_EQ(grp->m_dwColor, defs[g].colour) << where;
      EXPECT_EQ(grp->m_dwKind, defs[g].kind) << where;
      EXPECT_EQ(grp->m_nSortCol, -1) << where;
      EXPECT_EQ(grp->m_dwSortAsc, 1u) << where;
      ExpectList(grp->m_aRec1, defs[g].list1, where + " list 1");
      ExpectList(grp->m_aRec2, defs[g].list2, where + " list 2");
    }
  }
}

TEST_F(BuiltInTable, EveryConstructionBuildsTheSameTableAfresh) {
  CVSvyWinsDlg first;
  // The first table is spoilt in two ways, an emptied page and a fourth page. The rebuild has to
  // clear it first: appending would leave 7 pages instead of 3.
  first.GetCmdTbl()->GetNote(0)->RemoveAll();
  first.GetCmdTbl()->AddNote("extra", 0);
  first.MakeDefaultCmdTbl();
  CVSvyWinsDlg second;
  ASSERT_EQ(first.GetCmdTbl()->m_aNote.GetSize(), 3);
  // Page 0 was emptied above, so its 18 groups show that it was built again.
  EXPECT_EQ(first.GetCmdTbl()->GetNote(0)->m_aGroup.GetSize(), 18);
  // Made after the changes to the first, the second dialog still has a full third page of 11
  // groups.
  EXPECT_EQ(second.GetCmdTbl()->GetNote(2)->m_aGroup.GetSize(), 11);
}

TEST_F(BuiltInTable, RowsWithoutACommandManagerKeepTheirPlaces) {
  CVSvyWinsDlg dlg;
  CWinsCmdGroup g("g", 0, 1);
  // The second field picks the list: nonzero goes to list 1 and 0 to list 2, so these three rows
  // split into one and two. The third is the preset name, where null leaves the name to the
  // command manager.
  const WINSDEFCMD rows[] = {{7, 1, nullptr}, {0, 0, nullptr}, {33913, 0, "お気に入り入力"}};
  dlg.AddDefaultGroup(nullptr, nullptr, "none", 0, 1, rows, 3);  // no page: nothing, no crash
  CWinsCmdNote page;
  // Without a command manager the ids still get their rows: 7 has a blank name, and just the
  // preset name is filled in.
  dlg.AddDefaultGroup(nullptr, &page, "g", 0x123, 1, rows, 3);
  // A count of 0 still adds the group, with both lists empty.
  dlg.AddDefaultGroup(nullptr, &page, "empty", 0x123, 1, rows, 0);
  ASSERT_EQ(page.m_aGroup.GetSize(), 2);
  const CWinsCmdGroup* made = page.GetGroup(0);
  ASSERT_EQ(made->m_aRec1.GetSize(), 1);
  ASSERT_EQ(made->m_aRec2.GetSize(), 2);
  EXPECT_EQ(made->GetRec1(0)->m_dwID, 7u);
  EXPECT_EQ(made->GetRec1(0)->m_strName, "");
  EXPECT_EQ(made->GetRec2(0)->m_dwID, 0u);
  EXPECT_EQ(made->GetRec2(1)->m_strName, SJIS("お気に入り入力"));
  EXPECT_EQ(page.GetGroup(1)->m_aRec1.GetSize() + page.GetGroup(1)->m_aRec2.GetSize(), 0);
}

}  // namespace
