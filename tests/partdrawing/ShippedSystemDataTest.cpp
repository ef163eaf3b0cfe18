// The definition, condition and switch files the product ships for the part and CAD
// systems: what a new binder gets, and that a binder refreshed from them is up to date.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "suite/SysDBBase.h"
#include "suite/VUtility.h"
#include "tests/partdrawing/PzTestUtil.h"
#include "win32/CFileIo.h"

namespace {

using pztest::Sjis;

// ---- the binder data's refresh checks, as its load runs them

// Whether a line of the file begins with the marker; lines as fgets reads them into a
// buffer of 255 characters.
bool HasLineBeginning(const std::string& path, const char* marker) {
  FILE* f = _tfopen(path.c_str(), "r");
  if (!f) return false;
  char buf[255];
  bool found = false;
  while (!found && fgets(buf, sizeof buf, f)) found = strncmp(buf, marker, strlen(marker)) == 0;
  fclose(f);
  return found;
}

// The version that the first line beginning with the marker gives: the number after the
// marker when the line as read is at least two characters longer, `shortLine` when it
// is shorter, `none` without such a line or file.
int DefVersion(const std::string& path, const char* marker, int shortLine, int none) {
  FILE* f = _tfopen(path.c_str(), "r");
  if (!f) return none;
  char buf[255];
  int v = none;
  size_t n = strlen(marker);
  while (fgets(buf, sizeof buf, f)) {
    if (strncmp(buf, marker, n) != 0) continue;
    v = strlen(buf) >= n + 2 ? atoi(buf + n) : shortLine;
    break;
  }
  fclose(f);
  return v;
}

bool Exists(const std::string& path) {
  FILE* f = _tfopen(path.c_str(), "r");
  if (f) fclose(f);
  return f != nullptr;
}

struct Refresh {
  bool definition = false;  // SvyPartZuJkn.Def copied from the system
  bool conditions = false;  // PzDefJkn.Jkn, PzDefSw.Jkn and SvySysPzJkn.Jkn copied
};

// Checks A and B on the binder's definition folder "<binder>\\Sys00003\\DefData".
Refresh CheckBinder(const std::string& binder) {
  const std::string dir = binder + "\\Sys00003\\DefData\\";
  const std::string jkn = dir + "SvySysPzJkn.Jkn", def = dir + "SvyPartZuJkn.Def";
  Refresh r;
  // A: satellite-positioning definitions
  bool outOfDate = Exists(jkn) && ((!HasLineBeginning(jkn, SJIS("[ATTRSET_LINE]GPS座標（計画）詳細設定")) &&
                                    !HasLineBeginning(jkn, SJIS("[ATTRSET_LINE]GNSS座標（計画）詳細設定"))) ||
                                   HasLineBeginning(jkn, SJIS("[ATTRSET_LINE]GPS基線（優先）詳細設定")));
  if (outOfDate || DefVersion(def, SJIS("//GPSデータ設定定義"), 1, 0) < 2) r.definition = r.conditions = true;
  // B: observation-network definitions
  outOfDate = Exists(jkn) && (!HasLineBeginning(jkn, SJIS("[ATTRSET_LINE]観測網（街区点）詳細設定")) ||
                              !HasLineBeginning(jkn, SJIS("[ATTRSET_LINE]観測網（水準網）詳細設定")));
  if (outOfDate || DefVersion(def, SJIS("//観測線設定定義"), -1, -1) < 3) r.definition = true;
  return r;
}

// The refreshes themselves, from the system's folders.
void RefreshBinder(const std::string& binder, const Refresh& r) {
  TrelkIni ini;
  const std::string dir = binder + "\\Sys00003\\DefData\\";
  const std::string sys = ini.GetSystemDefDataPath(3, 1, 0).str() + "\\";
  if (r.definition) V_CopyFile((sys + "SvyPartZuJkn.Def").c_str(), (dir + "SvyPartZuJkn.Def").c_str());
  if (r.conditions) {
    V_CopyFile((sys + "PzDefJkn.Jkn").c_str(), (dir + "PzDefJkn.Jkn").c_str());
    V_CopyFile((sys + "PzDefSw.Jkn").c_str(), (dir + "PzDefSw.Jkn").c_str());
    V_CopyFile((sys + "PzDefJkn.Jkn").c_str(), (dir + "SvySysPzJkn.Jkn").c_str());
  }
}

using ShippedData = pztest::PzHost;

TEST_F(ShippedData, TheProductLayoutPutsTheFilesIntoTheSystemsFolders) {
  TrelkIni ini;
  for (const auto& [sys, name] : std::vector<std::pair<unsigned, std::string>>{{3, "SvyPartZuJkn.Def"},
                                                                               {3, "PzDefJkn.Jkn"},
                                                                               {3, "PzDefSw.Jkn"},
                                                                               {4, "SvyPartZuJkn.Def"},
                                                                               {4, "PzDefSw.Jkn"}}) {
    std::string installed =
        svytest::ReadBytes(svy::ToOsPath(ini.GetSystemDefDataPath(sys, 0, 0) + "\\" + name.c_str()));
    EXPECT_FALSE(installed.empty()) << sys << " " << name;
    EXPECT_EQ(installed, svytest::ReadBytes(pztest::Shipped(sys, name))) << sys << " " << name;
  }
  // a file the user changed stays his
  std::string mine = svy::ToOsPath(ini.GetSystemDefDataPath(3, 0, 0) + "\\PzDefJkn.Jkn");
  svytest::WriteBytes(mine, "[VER]2\r\n[END]\r\n");
  TrelkIni::CreateProductFolders({3, 4});
  EXPECT_EQ(svytest::ReadBytes(mine), "[VER]2\r\n[END]\r\n");
}

TEST_F(ShippedData, ShippedTextIsCp932WithCrLf) {
  for (const auto& [sys, name] : std::vector<std::pair<unsigned, std::string>>{
           {3, "SvyPartZuJkn.Def"}, {3, "PzDefJkn.Jkn"}, {3, "PzDefSw.Jkn"}, {4, "PzDefSw.Jkn"}}) {
    std::string b = svytest::ReadBytes(pztest::Shipped(sys, name));
    ASSERT_FALSE(b.empty());
    size_t bare = 0;
    for (size_t i = 0; i < b.size(); ++i)
      if (b[i] == '\n' && (i == 0 || b[i - 1] != '\r')) ++bare;
    EXPECT_EQ(bare, 0u) << name;
    EXPECT_EQ(b.substr(b.size() - 2), "\r\n") << name;
    EXPECT_EQ(svy::Utf8ToCp932(pztest::Utf8(b)), b) << name;  // converts both ways unchanged
  }
  EXPECT_EQ(svytest::ReadBytes(pztest::Shipped(3, "SvyPartZuJkn.Def")),
            svytest::ReadBytes(pztest::Shipped(4, "SvyPartZuJkn.Def")));
}

TEST_F(ShippedData, ABinderRefreshedFromThemIsNotRefreshedAgain) {
  // a binder of older definitions: no version numbers, no GNSS and observation lines
  std::string dir = tmp.Os("binder/Sys00003/DefData/");
  svytest::WriteBytes(dir + "SvyPartZuJkn.Def", Sjis("//GPSデータ設定定義\n[START SECT1]\n[END]\n"));
  svytest::WriteBytes(dir + "SvySysPzJkn.Jkn", Sjis("[VER]2\n[ATTRSET_LINE]GPS基線（優先）詳細設定, A, 3\n[END]\n"));
  Refresh r = CheckBinder(binder);
  EXPECT_TRUE(r.definition);
  EXPECT_TRUE(r.conditions);
  RefreshBinder(binder, r);
  r = CheckBinder(binder);
  EXPECT_FALSE(r.definition);
  EXPECT_FALSE(r.conditions);
  EXPECT_EQ(svytest::ReadBytes(dir + "SvySysPzJkn.Jkn"), svytest::ReadBytes(pztest::Shipped(3, "PzDefJkn.Jkn")));

  // a new binder: no files at all gives a refresh of everything, and then none
  std::string fresh = tmp.Mod("fresh");
  TrelkIni::CreateBinderFolders(fresh.c_str(), {3, 4});
  r = CheckBinder(fresh);
  EXPECT_TRUE(r.definition && r.conditions);
  RefreshBinder(fresh, r);
  r = CheckBinder(fresh);
  EXPECT_FALSE(r.definition || r.conditions);

  // the binder's own save of its conditions keeps it up to date
  SvyPzSysJkn sys;
  ASSERT_EQ(sys.LoadDefFile((fresh + "\\Sys00003\\DefData\\SvyPartZuJkn.Def").c_str()), 1);
  ASSERT_EQ(sys.UpDateDic(), 1);
  ASSERT_EQ(sys.LoadJkn((fresh + "\\Sys00003\\DefData\\SvySysPzJkn.Jkn").c_str()), 1);
  ASSERT_EQ(sys.SaveJkn((fresh + "\\Sys00003\\DefData\\SvySysPzJkn.Jkn").c_str()), 1);
  r = CheckBinder(fresh);
  EXPECT_FALSE(r.definition || r.conditions);
}

TEST_F(ShippedData, TheBinderDataRefreshesANewBinderOnceAndNotOnItsNextLoad) {
  std::string dir = tmp.Os("binder/Sys00003/DefData/");
  ASSERT_NE(OpenBinder({{101, "画地", "画地"}}), nullptr);
  EXPECT_EQ(svytest::ReadBytes(dir + "SvyPartZuJkn.Def"), svytest::ReadBytes(pztest::Shipped(3, "SvyPartZuJkn.Def")));
  EXPECT_EQ(svytest::ReadBytes(dir + "PzDefSw.Jkn"), svytest::ReadBytes(pztest::Shipped(3, "PzDefSw.Jkn")));
  EXPECT_EQ(svytest::ReadBytes(dir + "SvySysPzJkn.Jkn"), svytest::ReadBytes(pztest::Shipped(3, "PzDefJkn.Jkn")));
  app->CloseBinder();  // saves the binder's conditions
  // marks that a second refresh would overwrite
  svytest::WriteBytes(dir + "PzDefSw.Jkn", "mine");
  std::string def = svytest::ReadBytes(dir + "SvyPartZuJkn.Def") + "// mine\r\n";
  svytest::WriteBytes(dir + "SvyPartZuJkn.Def", def);
  ASSERT_NE(OpenBinder({{101, "画地", "画地"}}), nullptr);
  EXPECT_EQ(svytest::ReadBytes(dir + "PzDefSw.Jkn"), "mine");
  EXPECT_EQ(svytest::ReadBytes(dir + "SvyPartZuJkn.Def"), def);
  Refresh r = CheckBinder(binder);
  EXPECT_FALSE(r.definition || r.conditions);
}

TEST_F(ShippedData, TheChecksSeeOldVersionsAndMissingLines) {
  std::string dir = tmp.Os("binder/Sys00003/DefData/");
  RefreshBinder(binder, {true, true});
  ASSERT_FALSE(CheckBinder(binder).definition);
  std::string def = svytest::ReadBytes(dir + "SvyPartZuJkn.Def");
  // a version line without its number: check A counts 1, check B -1
  std::string old = def;
  old.replace(old.find(Sjis("//GPSデータ設定定義2")), Sjis("//GPSデータ設定定義2").size(), Sjis("//GPSデータ設定定義"));
  svytest::WriteBytes(dir + "SvyPartZuJkn.Def", old);
  EXPECT_TRUE(CheckBinder(binder).conditions);
  old = def;
  old.replace(old.find(Sjis("//観測線設定定義3")), Sjis("//観測線設定定義3").size(), Sjis("//観測線設定定義2"));
  svytest::WriteBytes(dir + "SvyPartZuJkn.Def", old);
  Refresh r = CheckBinder(binder);
  EXPECT_TRUE(r.definition);
  EXPECT_FALSE(r.conditions);
  svytest::WriteBytes(dir + "SvyPartZuJkn.Def", def);
  // a condition file without the observation network's lines
  std::string jkn = svytest::ReadBytes(dir + "SvySysPzJkn.Jkn");
  std::string cut = jkn;
  size_t at = cut.find(Sjis("[ATTRSET_LINE]観測網（水準網）詳細設定"));
  ASSERT_NE(at, std::string::npos);
  cut.erase(at, 1);
  svytest::WriteBytes(dir + "SvySysPzJkn.Jkn", cut);
  r = CheckBinder(binder);
  EXPECT_TRUE(r.definition);
  EXPECT_FALSE(r.conditions);
}

TEST_F(ShippedData, TheConditionFileIsWhatTheConditionsWriteAfterReadingIt) {
  SvyPzSysJkn sys;
  ASSERT_EQ(sys.LoadDefFile(TrelkIni().GetSystemDefDataPath(3, 1, 0) + "\\SvyPartZuJkn.Def"), 1);
  ASSERT_EQ(sys.UpDateDic(), 1);
  ASSERT_EQ(sys.LoadDefJkn(), 1);
  // the point kinds carry their own marks and colours
  SvyPzJkn_AttrRec* sankaku = sys.GetPointSet(nullptr)->GetAttr(SJIS("点種別に従う"))->GetAttrRecByCode(1);
  EXPECT_EQ(sankaku->GetPaternNo(), 3);
  EXPECT_EQ(sankaku->GetColorNo(), 1);
  ASSERT_EQ(sys.SaveJkn(tmp.Mod("again.Jkn").c_str()), 1);
  EXPECT_EQ(Bytes("again.Jkn"), svytest::ReadBytes(pztest::Shipped(3, "PzDefJkn.Jkn")));
}

TEST_F(ShippedData, TheSwitchFilesAreThoseOfTheDefinitionsBlocks) {
  OpenBinder({{101, "画地", "画地"}});
  for (int part : {1, 0}) {
    TrelkIni ini;
    SvyPzSysJkn sys;
    ASSERT_EQ(sys.LoadDefFile(ini.GetSystemDefDataPath(part ? 3 : 4, 1, 0) + "\\SvyPartZuJkn.Def"), 1);
    SvyPzDocJkn doc;
    doc.Connect(sys, part);
    ASSERT_EQ(doc.LoadDefFile(ini.GetSystemDefDataPath(part ? 3 : 4, 1, 0) + "\\SvyPartZuJkn.Def"), 1);
    ASSERT_EQ(doc.LoadDefSw(), 1);
    SvyPzDocJkn_Blk* nuri = doc.GetSvyTopBlk().FindChildBlk(SJIS("画地"))->FindChildBlk(SJIS("面塗り潰し"));
    EXPECT_EQ(nuri->GetSw(), 0);
    ASSERT_EQ(doc.SaveSw(tmp.Mod("sw.Jkn").c_str()), 1);
    EXPECT_EQ(Bytes("sw.Jkn"), svytest::ReadBytes(pztest::Shipped(part ? 3 : 4, "PzDefSw.Jkn"))) << part;
    doc.SetAllBlkSw();
    EXPECT_EQ(doc.SvyPzJkn().GetAttrSetSw(sys.GetAttrSetPos(SJIS("面塗り潰し設定"))), 0);
    EXPECT_EQ(doc.SvyPzJkn().GetAttrSetSw(sys.GetAttrSetPos(SJIS("境界線設定"))), 1);
  }
}

// The same bytes with every CRLF made `end`.
std::string WithLineEnds(const std::string& crlf, const char* end) {
  std::string out;
  for (size_t i = 0; i < crlf.size(); ++i) {
    if (crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n') {
      out += end;
      ++i;
    } else {
      out += crlf[i];
    }
  }
  return out;
}

// Files copied through other systems come back with CR-only or LF-only line ends: they
// read as the originals do, so what the conditions write after reading them is the
// original byte for byte.
TEST_F(ShippedData, CrOnlyAndLfOnlyCopiesReadAsTheOriginals) {
  OpenBinder({{101, "画地", "画地"}});
  TrelkIni ini;
  const std::string def = (ini.GetSystemDefDataPath(3, 1, 0) + "\\SvyPartZuJkn.Def").str();
  const std::string jkn = svytest::ReadBytes(pztest::Shipped(3, "PzDefJkn.Jkn"));
  const std::string sw = svytest::ReadBytes(pztest::Shipped(3, "PzDefSw.Jkn"));
  for (const char* end : {"\r", "\n", "\r\n"}) {
    SCOPED_TRACE(end[0] == '\r' ? (end[1] ? "CRLF" : "CR") : "LF");
    svytest::WriteBytes(tmp.Os("copy.Jkn"), WithLineEnds(jkn, end));
    SvyPzSysJkn sys;
    ASSERT_EQ(sys.LoadDefFile(def.c_str()), 1);
    ASSERT_EQ(sys.UpDateDic(), 1);
    ASSERT_EQ(sys.LoadJkn(tmp.Mod("copy.Jkn").c_str()), 1);
    ASSERT_EQ(sys.SaveJkn(tmp.Mod("out.Jkn").c_str()), 1);
    EXPECT_TRUE(Bytes("out.Jkn") == jkn);

    svytest::WriteBytes(tmp.Os("copy.Sw"), WithLineEnds(sw, end));
    SvyPzDocJkn doc;
    doc.Connect(sys, 1);
    ASSERT_EQ(doc.LoadDefFile(def.c_str()), 1);
    doc.GetSvyTopBlk().FindChildBlk(SJIS("画地"))->FindChildBlk(SJIS("面塗り潰し"))->SetSw(1);
    ASSERT_EQ(doc.LoadSw(tmp.Mod("copy.Sw").c_str()), 1);
    ASSERT_EQ(doc.SaveSw(tmp.Mod("out.Sw").c_str()), 1);
    EXPECT_TRUE(Bytes("out.Sw") == sw);
  }
  // the system tables too
  for (const char* table : {"101", "102"}) {
    const std::string crlf = svytest::ReadBytes(std::string(SVY_SOURCE_DIR) + "/resources/sysdb/" + table + ".txt");
    ASSERT_FALSE(crlf.empty()) << table;
    SysDBBase want;
    std::string why;
    ASSERT_TRUE(want.LoadText((DWORD)std::stoul(table), crlf, why)) << why;
    for (const char* end : {"\r", "\n"}) {
      SysDBBase got;
      ASSERT_TRUE(got.LoadText((DWORD)std::stoul(table), WithLineEnds(crlf, end), why)) << table << ": " << why;
      EXPECT_EQ(got.GetCount(), want.GetCount()) << table;
      EXPECT_EQ(std::string(got.GetTitle()), std::string(want.GetTitle())) << table;
      std::vector<DWORD> a, b;
      want.GetCodeArray(a);
      got.GetCodeArray(b);
      ASSERT_EQ(a, b) << table;
      for (DWORD code : a) EXPECT_EQ(std::string(got.GetDispString(code)), std::string(want.GetDispString(code)));
    }
  }
}

}  // namespace
