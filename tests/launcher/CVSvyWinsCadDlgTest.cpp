// The CAD palette's table: the built-in pages, where the palette reads its table from,
// and what it writes back when it is destroyed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "framelib/CVApp.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "launcher/CVSvyWinsCadDlg.h"
#include "launcher/LauncherTestUtil.h"
#include "platform/win32/Win32TestUtil.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/Responder.h"

namespace {

// Splits at commas; stoul skips the blank after each one. A 0 is kept as an entry, because the
// palette holds a slot for it too.
std::vector<DWORD> Ids(const std::string& text) {
  std::vector<DWORD> ids;
  std::stringstream ss(text);
  std::string item;
  while (std::getline(ss, item, ',')) ids.push_back((DWORD)std::stoul(item));
  return ids;
}

struct GroupDef {
  const char* name;  // UTF-8
  const char* bitmap;
  const char* ids;
};

// The first page as the palette's built-in content gives it.
const GroupDef kSvyCad[] = {
    {"円図形", "winscad001.bmp",
     "22330, 22331, 22332, 22333, 22334, 22340, 22341, 22342, 22343, 22344, 22400, 22402, 22403, 22404, 0, 22410, "
     "22411, 22412, 22413, 0, 22770, 22773"},
    {"線図形", "winscad002.bmp",
     "22310, 22311, 22312, 22313, 22314, 22320, 22350, 22301, 22360, 22416, 22370, 22700, 22703, 22704, 22415"},
    {"マーク結線", "winscad003.bmp", "20041, 20111, 20246, 20091, 20048, 20181, 20191, 20201, 20291"},
    {"文字・符号・寸法", "winscad004.bmp",
     "22380, 22390, 22401, 22966, 22960, 20001, 20011, 20021, 20121, 22480, 20081, 22417, 20071, 20031, 20051, 22708, "
     "22711, 22714, 22715, 22716, 22717, 22718"},
    {"補助図形", "winscad005.bmp",
     "22801, 22802, 22803, 22800, 0, 22130, 22131, 22132, 22133, 22134, 22135, 22136, 22126, 22110, 22111, 22112, "
     "22113, 22114, 22120, 22121, 22122, 22129, 22123"},
    {"表編集", "winscad006.bmp", "20221, 20211, 20251, 20151, 20261, 20101, 20271, 20272, 20161, 20321"},
    {"特殊図形", "winscad007.bmp",
     "20045, 22440, 22620, 22630, 22780, 20131, 20141, 20311, 22721, 22722, 22423, 22426, 22430, 22433, 22640, 22435, "
     "20810, 22987, 22980, 22984, 20900, 22719, 22720, 22977, 22978"},
    {"現況図形", "winscad008.bmp",
     "22440, 22450, 22460, 22470, 22630, 22760, 22634, 22635, 22632, 21330, 21350, 22631, 21370, 21380, 21400, 21410, "
     "21430, 21440, 21460, 20880, 21311, 21312, 21480, 22750, 0, 20820, 20840, 20830, 21520, 20780, 20870, 20770, "
     "20850, 22730, 22740, 20890, 20790, 20361, 20800, 20801, 20802, 20910, 20231, 20241"},
    {"変形", "winscad009.bmp", "22570, 22950, 22560, 22580, 22610, 22590, 22600"},
    {"図形編集", "winscad010.bmp",
     "22500, 22510, 22520, 22955, 22976, 22530, 22540, 22550, 22900, 22910, 22970, 22975, 22940, 22695, 0, 22660, "
     "22670, 22690, 22650, 22680"},
};

// The only commands these tests add to the manager. Every other id, and 0, is therefore expected
// with a blank name; 22440 is included because two groups list it.
const std::map<DWORD, const char*> kKnown = {{22330, "円"}, {22440, "現況"}, {20241, "最後"}};

// Answers each message box with OK so that no test waits for a user, and counts them so that a
// test can require silence.
struct Answer : svy::Responder {
  int boxes = 0;
  int OnMessageBox(const svy::UiMessageBox&) override {
    ++boxes;
    return IDOK;
  }
};

class CadPaletteTable : public ::testing::Test {
 protected:
  void SetUp() override {
    // The product folder is looked up through this variable, so it is set before the first path is
    // asked for; the files then land in the temporary folder.
    setenv("SVY_PRODUCT_ROOT", tmp.Os("product/").c_str(), 1);
    VCmdManager* m = app.GetCmdManager(3, true);
    for (const auto& [id, name] : kKnown) m->AddInf(new VCmdInf(id, svy::Utf8ToCp932(name).c_str()));
    // Both folders are made beforehand, so that a file missing in a test is missing by itself and
    // not for want of its folder.
    std::filesystem::create_directories(svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_STDJKN)));
    std::filesystem::create_directories(svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_USERSETTING)));
  }
  void TearDown() override { unsetenv("SVY_PRODUCT_ROOT"); }
  std::string UserFile() { return svy::ToOsPath(CVSvyWinsCadDlg::UserTablePath()); }
  std::string StdFile() { return svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_STDJKN) + "\\WinsCadCmd.dat"); }
  svytest::TempFolder tmp;
  CVApp app{"svytest"};
  Answer answer;
  // Declared after answer, whose address it holds: members go in reverse order, so the scope ends
  // before the responder does.
  svy::ResponderScope scope{&answer};
};

TEST_F(CadPaletteTable, WithoutFilesTheBuiltInPagesAreBuilt) {
  CVSvyWinsCadDlg dlg;
  CWinsCadCmdTbl* t = dlg.GetCmdTbl();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->m_strName, "");
  ASSERT_EQ(t->m_aNote.GetSize(), 2);
  const CWinsCadCmdNote* p1 = t->GetNote(0);
  EXPECT_EQ(std::string(p1->m_strName), svy::Utf8ToCp932("測量CADコマンド"));
  EXPECT_EQ(p1->m_strBitmap, "winsmenu001.bmp");
  ASSERT_EQ(p1->m_aGroup.GetSize(), 10);
  int slots = 0;
  for (int g = 0; g < 10; ++g) {
    const CWinsCadCmdGroup* grp = p1->GetGroup(g);
    const GroupDef& def = kSvyCad[g];
    EXPECT_EQ(std::string(grp->m_strName), svy::Utf8ToCp932(def.name)) << def.name;
    EXPECT_EQ(grp->m_strBitmap, def.bitmap) << def.name;
    EXPECT_EQ(grp->m_nLeft, 0);
    EXPECT_EQ(grp->m_dwFloat, 0u);
    EXPECT_EQ(grp->m_dwColumns, 5u);
    const std::vector<DWORD> ids = Ids(def.ids);
    // Stops here on a wrong count, as the loop below would otherwise ask for slots that are not
    // there.
    ASSERT_EQ(grp->GetRecCount(), (int)ids.size()) << def.name;
    for (size_t i = 0; i < ids.size(); ++i) {
      const CWinsCadCmdRec* r = grp->GetRec((int)i);
      EXPECT_EQ(r->m_dwID, ids[i]) << def.name << " slot " << i;
      const auto known = kKnown.find(ids[i]);
      EXPECT_EQ(std::string(r->m_strName), known == kKnown.end() ? "" : svy::Utf8ToCp932(known->second))
          << def.name << " slot " << i;
    }
    slots += grp->GetRecCount();
  }
  // Sum of the ten lists, zeros included (22 + 15 + 9 + 22 + 23 + 10 + 25 + 44 + 7 + 20); it
  // guards the expected table itself against a lost entry.
  EXPECT_EQ(slots, 197);
  // 22440 is a slot of its own in both groups that list it
  EXPECT_EQ(std::string(p1->GetGroup(6)->GetRec(1)->m_strName), svy::Utf8ToCp932("現況"));
  EXPECT_EQ(std::string(p1->GetGroup(7)->GetRec(0)->m_strName), svy::Utf8ToCp932("現況"));

  const CWinsCadCmdNote* p2 = t->GetNote(1);
  EXPECT_EQ(std::string(p2->m_strName), svy::Utf8ToCp932("ユーザーメニュー"));
  EXPECT_EQ(p2->m_strBitmap, "winsmenu002.bmp");
  ASSERT_EQ(p2->m_aGroup.GetSize(), 10);
  const char* users[] = {"グループ１", "グループ２", "グループ３", "グループ４", "グループ５",
                         "グループ６", "グループ７", "グループ８", "グループ９", "グループ１０"};
  for (int g = 0; g < 10; ++g) {
    char bmp[32];
    // Numbered from 1 with three digits: g = 0 gives winsusr001.bmp and g = 9 gives
    // winsusr010.bmp.
    snprintf(bmp, sizeof bmp, "winsusr%03d.bmp", g + 1);
    EXPECT_EQ(std::string(p2->GetGroup(g)->m_strName), svy::Utf8ToCp932(users[g]));
    EXPECT_EQ(p2->GetGroup(g)->m_strBitmap, bmp);
    EXPECT_EQ(p2->GetGroup(g)->GetRecCount(), 0);
  }
  EXPECT_EQ(answer.boxes, 0);
}

TEST_F(CadPaletteTable, TheUserFileComesFirstThenTheStandardOne) {
  CWinsCadCmdTbl std1;
  std1.AddNote("standard", "s.bmp")->AddGroup("g", "b")->AddRec("c", 7);
  // No user file exists yet, so the first palette has to fall back to this one.
  ASSERT_EQ(std1.SaveFile(svy::FromOsPath(StdFile()).c_str()), 1);
  {
    CVSvyWinsCadDlg dlg;
    ASSERT_EQ(dlg.GetCmdTbl()->m_aNote.GetSize(), 1);
    EXPECT_EQ(dlg.GetCmdTbl()->GetNote(0)->m_strName, "standard");
    // Changed in memory only, to show that the reset really replaces the table.
    dlg.GetCmdTbl()->GetNote(0)->m_strName = "edited";
    // reset takes the standard file again, not the built-in pages
    dlg.LoadDefaultCmdTbl();
    EXPECT_EQ(dlg.GetCmdTbl()->GetNote(0)->m_strName, "standard");
    // Set after the reset, so this name can reach the second palette only through the file written
    // on destruction; the standard file still says standard.
    dlg.GetCmdTbl()->GetNote(0)->m_strName = "mine";
  }
  // destruction wrote the user's file, which the next palette reads
  CVSvyWinsCadDlg again;
  EXPECT_EQ(again.GetCmdTbl()->GetNote(0)->m_strName, "mine");
  EXPECT_EQ(answer.boxes, 0);
}

TEST_F(CadPaletteTable, DestructionWritesTheTableAndTheIconSize) {
  app.WriteProfileInt("SvyWinsCadDlg", "IconSize", 3);
  std::string written;
  {
    CVSvyWinsCadDlg dlg;
    EXPECT_EQ(dlg.GetIconSize(), 3);
    EXPECT_EQ(dlg.DoModal(), 3);
    // Taken while the palette is alive, because its destructor writes the table and the table goes
    // with it.
    written = launchertest::Store(*dlg.GetCmdTbl());
  }
  EXPECT_EQ(svytest::ReadBytes(UserFile()), written);  // written though nothing changed
  EXPECT_EQ(app.GetProfileInt("SvyWinsCadDlg", "IconSize", -1), 3u);
  // A null value removes the entry, so the next palette falls back to its default size of 2.
  app.WriteProfileString("SvyWinsCadDlg", "IconSize", nullptr);
  CVSvyWinsCadDlg fresh;
  EXPECT_EQ(fresh.GetIconSize(), 2);
}

TEST_F(CadPaletteTable, AnUnreadableUserFileIsKeptAndTheUserToldOnce) {
  // The length is given because the bytes contain zeros, at which a plain C string would end.
  const std::string damaged = std::string("taW@\x00\x01\x00\x00\x00\x00\x05", 11);
  svytest::WriteBytes(UserFile(), damaged);
  // Two palettes in turn: each finds the file unreadable, builds the pages itself and leaves the
  // file alone on destruction. The box comes up once for both, so the notice is remembered beyond
  // one palette.
  for (int i = 0; i < 2; ++i) {
    CVSvyWinsCadDlg dlg;
    EXPECT_EQ(dlg.GetCmdTbl()->m_aNote.GetSize(), 2);  // the built-in pages
  }
  EXPECT_EQ(svytest::ReadBytes(UserFile()), damaged);
  EXPECT_EQ(answer.boxes, 1);
}

TEST_F(CadPaletteTable, ThePageCycleWrapsAndStaysWithOnePage) {
  CVSvyWinsCadDlg dlg;
  CWinsCadCmdTbl* t = dlg.GetCmdTbl();
  t->RemoveAll();
  t->AddNote("one", "");
  dlg.NextPage();
  // With one page the next page is the same one, so the index stays at 0.
  EXPECT_EQ(dlg.GetCurPage(), 0);
  t->AddNote("two", "");
  t->AddNote("three", "");
  std::string seen;
  for (int i = 0; i < 4; ++i) {
    dlg.NextPage();
    seen += std::to_string(dlg.GetCurPage());
  }
  // Starting at 0 with three pages, four steps give 1, 2, 0, 1.
  EXPECT_EQ(seen, "1201");
  // a table with fewer pages than the current index shows page 0
  t->RemoveAll();
  t->AddNote("only", "");
  // The index is 1 after the loop and the table now has just one page, so it falls back to 0.
  dlg.KeepPageInTable();
  EXPECT_EQ(dlg.GetCurPage(), 0);
}

}  // namespace
