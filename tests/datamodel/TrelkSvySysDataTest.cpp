/*
 * Opens survey binders over real files in temporary folders and checks what is read, what is
 * written back and what is released. Most tests write files into the system and binder folders,
 * call Open, question the TrelkSvySysData it returns, then Close and read the files again, because
 * closing also writes settings. Where the start itself must fail, a local object is given its
 * binder and InitEx is called directly. The later tests build parts that refer to one another for
 * the display filter and swap the application's current part document. Named libraries and the
 * count of live programs are shared by the whole process, so load counts and order matter.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "datamodel/BinderFixture.h"
#include "datamodel/ModelPartDoc.h"
#include "datamodel/SvyNoNameMgr.h"
#include "datamodel/TrelkSvySysDB.h"
#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "frame/CVSvyBar.h"
#include "frame/CVSvyClassicBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVCadDocument.h"
#include "framelib/CVPartDocument.h"
#include "framelib/CVPartPrg.h"
#include "framelib/CVSvyFlowBar.h"
#include "partdb/CPartDB.h"
#include "partdb/PartData.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "suite/RoadKz.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/Profile.h"
#include "win32/WinUser.h"
#include "zadb/CSvyZaDB.h"

namespace {

using svytest::Cp932Crlf;
using svytest::ReadBytes;
using svytest::WriteBytes;

// A settings file of the SVYSYSDB section, from "KEY=value" lines.
std::string Ini(const std::string& lines) { return Cp932Crlf("[SVYSYSDB]\n" + lines); }

class SurveyBinder : public svytest::BinderTest {
 protected:
  // A missing file or key reads as an empty string, which lets the tests tell a setting that was
  // never written from one written as 0.
  std::string Value(const std::string& os, const char* key) {
    char buf[64];
    GetPrivateProfileString("SVYSYSDB", key, "", buf, sizeof buf, svy::FromOsPath(os).c_str());
    return buf;
  }
  std::string SysIni() const { return SysDef("SvySysDB.ini"); }
  std::string BinderIni() const { return BinderDef("SvySysDB.ini"); }
};

// ---------------------------------------------------------------------------
// the settings table

TEST_F(SurveyBinder, SettingsComeFromTheBinderOrForANewBinderFromTheSystem) {
  // An optional without a value means that the file does not exist for the case. The later columns
  // are the values expected in memory after opening, and the same values are looked for in the
  // files after closing.
  struct Case {
    const char* what;
    std::optional<std::string> sysIni, binderIni;
    bool dbExists;
    WORD idMode;
    int pickMode;
    int zkei, allSw, zoomSw;
    bool binderKept = false;  // the binder copy did not read: it stays as it was
  };
  // With the system at IDMODE=1 and the binder at IDMODE=2, a new binder ends with 1 and an old
  // one with 2. Left without a usable value, the id mode is 3, the coordinate system 9, AllSw 1
  // and ZoomSw 0; ZKEI=0 also counts as unusable and gives 9.
  const Case cases[] = {
      {"no files", std::nullopt, std::nullopt, false, 3, 0, 9, 1, 0},
      {"a new binder takes the system's modes", "IDMODE=1\nPICKMODE=1\nZKEI=5\nAllSw=0\nZoomSw=1\n",
       "IDMODE=2\nPICKMODE=0\nZKEI=0\n", false, 1, 1, 5, 0, 1},
      {"an old binder keeps its own", "IDMODE=1\nPICKMODE=1\nZKEI=5\n", "IDMODE=2\nPICKMODE=0\nZKEI=12\n", true, 2, 0,
       12, 1, 0},
      {"any pick mode above 0 is 1", std::nullopt, "PICKMODE=5\n", true, 3, 1, 9, 1, 0},
      {"a negative pick mode is 0", std::nullopt, "PICKMODE=-4\nZKEI=0\n", true, 3, 0, 9, 1, 0},
      {"switches above 0 are 1", "AllSw=7\nZoomSw=3\n", std::nullopt, true, 3, 0, 9, 1, 1},
      {"an unreadable binder file gives the defaults", std::nullopt, std::string("\x01\xff\0garbage", 10), true, 3, 0,
       9, 1, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The presence of the coordinate database decides whether the binder counts as new. For an old
    // binder it is made by opening and closing once, and the settings files are removed only after
    // that, since closing writes them.
    std::filesystem::remove(BinderSys("SvyZadb.dat"));
    if (c.dbExists) {
      ASSERT_NE(Open(), nullptr);
      Close();
    }
    std::filesystem::remove(SysIni());
    std::filesystem::remove(BinderIni());
    if (c.sysIni) WriteBytes(SysIni(), Ini(*c.sysIni));
    // Plain KEY=value lines are wrapped in the section header. Text without an equals sign, as in
    // the unreadable case, is written byte for byte so that it stays unreadable.
    if (c.binderIni)
      WriteBytes(BinderIni(), c.binderIni->find("[") == 0 || c.binderIni->find('=') == std::string::npos
                                  ? *c.binderIni
                                  : Ini(*c.binderIni));
    const std::string binderBefore = ReadBytes(BinderIni());
    TrelkSvySysData* d = Open();
    ASSERT_NE(d, nullptr);
    auto* db = static_cast<TrelkSvySysDB*>(d->GetSysDB());
    EXPECT_EQ(d->GetCommonIdMode(), c.idMode);
    EXPECT_EQ(d->IsAllowedNewZaOnPick(), c.pickMode);
    EXPECT_EQ(db->GetCurZKEI(), c.zkei);
    EXPECT_EQ(d->GetAllSw(), c.allSw);
    EXPECT_EQ(d->GetZoomSw(), c.zoomSw);
    Close();
    // written back: the modes to the binder (the id mode to the system too), the
    // coordinate system to the binder, the switches to the system
    EXPECT_EQ(Value(SysIni(), "IDMODE"), std::to_string(c.idMode));
    // A binder file that could not be read must come out of the session with the same bytes, while
    // the defaults still reach the system file.
    if (c.binderKept) {
      EXPECT_EQ(ReadBytes(BinderIni()), binderBefore);
    } else {
      EXPECT_EQ(Value(BinderIni(), "IDMODE"), std::to_string(c.idMode));
      EXPECT_EQ(Value(BinderIni(), "PICKMODE"), std::to_string(c.pickMode));
      EXPECT_EQ(Value(BinderIni(), "ZKEI"), std::to_string(c.zkei));
    }
    EXPECT_EQ(Value(SysIni(), "AllSw"), std::to_string(c.allSw));
    EXPECT_EQ(Value(SysIni(), "ZoomSw"), std::to_string(c.zoomSw));
  }
}

TEST_F(SurveyBinder, SettersWriteTheBinderCopyAndOnRequestTheSystemCopy) {
  TrelkSvySysData* d = Open();
  ASSERT_NE(d, nullptr);
  auto* db = static_cast<TrelkSvySysDB*>(d->GetSysDB());
  // The second argument asks for the system copy as well. With 0 only the binder file gets the 7
  // and the system key stays absent; with 1 both files get the 11.
  db->SetCurZKEI(7, 0);
  EXPECT_EQ(db->GetCurZKEI(), 7);
  EXPECT_EQ(Value(BinderIni(), "ZKEI"), "7");
  EXPECT_EQ(Value(SysIni(), "ZKEI"), "");
  db->SetCurZKEI(11, 1);
  EXPECT_EQ(Value(BinderIni(), "ZKEI"), "11");
  EXPECT_EQ(Value(SysIni(), "ZKEI"), "11");
  // The mode is brought down to 0 or 1 before it is written, so the 3 given here is stored as 1.
  d->SetAllowNewZaOnPick(3, 0);
  EXPECT_EQ(Value(BinderIni(), "PICKMODE"), "1");
  EXPECT_EQ(Value(SysIni(), "PICKMODE"), "");
  d->SetAllowNewZaOnPick(0, 1);
  EXPECT_EQ(Value(SysIni(), "PICKMODE"), "0");
  d->AllowNewZaOnPick(1);  // stores only
  EXPECT_EQ(Value(BinderIni(), "PICKMODE"), "0");
  EXPECT_EQ(d->IsAllowedNewZaOnPick(), 1);
  // Save writes the coordinate system and the numbering rules
  db->SetCurZKEI(4, 0);
  WriteBytes(BinderIni(), Ini("ZKEI=1\n"));
  EXPECT_EQ(db->Save(), 1);
  EXPECT_EQ(Value(BinderIni(), "ZKEI"), "4");
  EXPECT_TRUE(Exists(BinderDef("SvyNoName.inf")));
}

// ---------------------------------------------------------------------------
// the refresh of out-of-date definition and condition files

TEST_F(SurveyBinder, OutOfDateDefinitionAndConditionFilesAreCopiedFromTheSystem) {
  // The last line of each text names where it came from, so a comparison of the contents shows
  // whether a file is the system's or the binder's own.
  const std::string sysJkn = Cp932Crlf(
      "[ATTRSET_LINE]GNSS座標（計画）詳細設定\n[ATTRSET_LINE]観測網（街区点）詳細設定\n"
      "[ATTRSET_LINE]観測網（水準網）詳細設定\n// system conditions\n");
  const std::string sysDef = Cp932Crlf("//GPSデータ設定定義2\n//観測線設定定義3\n// system definitions\n");
  const std::string sysSw = Cp932Crlf("// system switches\n");
  const std::string upJkn = Cp932Crlf(
      "[ATTRSET_LINE]GPS座標（計画）詳細設定\n[ATTRSET_LINE]観測網（街区点）詳細設定\n"
      "[ATTRSET_LINE]観測網（水準網）詳細設定\n// binder conditions\n");
  const std::string upDef = Cp932Crlf("//GPSデータ設定定義2\n//観測線設定定義3\n// binder definitions\n");
  // a line longer than the reader's buffer whose tail starts with a marker
  const std::string tail = std::string(254, 'x');

  // DEF means that only the part definition file is replaced. ALL replaces that file and the three
  // condition files; two of those, SvySysPzJkn.Jkn and PzDefJkn.Jkn, both receive the system's
  // PzDefJkn.Jkn.
  enum Copied { NONE, DEF, ALL };
  struct Case {
    const char* what;
    std::optional<std::string> jkn, def;
    Copied copied;
    bool systemFiles = true;
  };
  // A missing condition file alone triggers nothing as long as the definitions are current. The
  // planned satellite point set is accepted under its GPS name, as in upJkn, and under its GNSS
  // name, as in the levelling-net row. That row therefore asks for DEF and not ALL.
  const Case cases[] = {
      {"up to date", upJkn, upDef, NONE},
      {"no condition file, definitions up to date", std::nullopt, upDef, NONE},
      {"no files at all", std::nullopt, std::nullopt, ALL},
      {"satellite definitions of version 1", upJkn, Cp932Crlf("//GPSデータ設定定義1\n//観測線設定定義3\n"), ALL},
      {"a version line without its number", upJkn, Cp932Crlf("//GPSデータ設定定義\n//観測線設定定義3\n"), ALL},
      {"the old base-line set", upJkn + Cp932Crlf("[ATTRSET_LINE]GPS基線（優先）詳細設定\n"), upDef, ALL},
      {"no planned satellite point set", Cp932Crlf("[ATTRSET_LINE]観測網（街区点）詳細設定\n"), upDef, ALL},
      {"no levelling-net set",
       Cp932Crlf("[ATTRSET_LINE]GNSS座標（計画）詳細設定\n[ATTRSET_LINE]観測網（街区点）詳細設定\n"), upDef, DEF},
      {"observation lines of version 2", upJkn, Cp932Crlf("//GPSデータ設定定義2\n//観測線設定定義2\n"), DEF},
      {"an observation-line version without its number", upJkn, Cp932Crlf("//GPSデータ設定定義2\n//観測線設定定義\n"),
       DEF},
      {"no observation-line version", upJkn, Cp932Crlf("//GPSデータ設定定義2\n"), DEF},
      {"markers in the tail of long lines", upJkn + tail + Cp932Crlf("[ATTRSET_LINE]GPS基線（優先）詳細設定\n"),
       tail + Cp932Crlf("//GPSデータ設定定義1\n//GPSデータ設定定義2\n//観測線設定定義3\n"), NONE},
      {"no system copies", std::nullopt, std::nullopt, NONE, false},
  };
  const char* files[] = {"SvySysPzJkn.Jkn", "SvyPartZuJkn.Def", "PzDefJkn.Jkn", "PzDefSw.Jkn"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one binder folder, so copies made by the case before have to go first, or
    // they would pass for copies made by this one.
    for (const char* f : files) std::filesystem::remove(BinderDef(f));
    for (const char* f : {"SvyPartZuJkn.Def", "PzDefJkn.Jkn", "PzDefSw.Jkn"}) std::filesystem::remove(SysDef(f));
    if (c.systemFiles) {
      WriteBytes(SysDef("SvyPartZuJkn.Def"), sysDef);
      WriteBytes(SysDef("PzDefJkn.Jkn"), sysJkn);
      WriteBytes(SysDef("PzDefSw.Jkn"), sysSw);
    }
    if (c.jkn) WriteBytes(BinderDef("SvySysPzJkn.Jkn"), *c.jkn);
    if (c.def) WriteBytes(BinderDef("SvyPartZuJkn.Def"), *c.def);
    // looked at while the binder is open: closing saves the binder's conditions
    ASSERT_NE(Open(), nullptr);
    // A dash stands for a file that does not exist, matching value_or below. A file that was
    // absent and not copied must therefore still be absent.
    auto content = [&](const char* f) { return Exists(BinderDef(f)) ? ReadBytes(BinderDef(f)) : std::string("-"); };
    EXPECT_EQ(content("SvyPartZuJkn.Def"), c.copied != NONE ? sysDef : c.def.value_or("-"));
    EXPECT_EQ(content("SvySysPzJkn.Jkn"), c.copied == ALL ? sysJkn : c.jkn.value_or("-"));
    EXPECT_EQ(content("PzDefJkn.Jkn"), c.copied == ALL ? sysJkn : "-");
    EXPECT_EQ(content("PzDefSw.Jkn"), c.copied == ALL ? sysSw : "-");
    Close();
  }
}

// ---------------------------------------------------------------------------
// numbering files that are missing or unreadable

TEST_F(SurveyBinder, TheSystemsNumberingRulesStandInForTheBindersWhenTheyCannotBeRead) {
  // The next number for kind 0 shows which source was used: 500 from this system file, 70 from the
  // binder's, 1 from the built-in defaults.
  WriteBytes(SysDef("SvyNoName.inf"), Cp932Crlf("V,2\nZ, 0, 1, 500, \"S&N\"\n"));
  struct Case {
    const char* what;
    int source;
  };
  // The order counts. The last case removes the system file, which is written only once before the
  // loop, so no case that needs it may follow.
  const Case cases[] = {{"binder copy valid", TrelkSvySysDB::NONAME_BINDER},
                        {"binder copy without version", TrelkSvySysDB::NONAME_SYSTEM},
                        {"binder copy a folder", TrelkSvySysDB::NONAME_SYSTEM},
                        {"neither readable", TrelkSvySysDB::NONAME_DEFAULT}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case before may have left a folder under this name, which is why remove_all is used. A
    // folder in place of the file makes it exist and yet be unreadable.
    std::filesystem::remove_all(BinderDef("SvyNoName.inf"));
    if (c.source == TrelkSvySysDB::NONAME_BINDER)
      WriteBytes(BinderDef("SvyNoName.inf"), Cp932Crlf("V,2\nZ, 0, 1, 70\n"));
    if (std::string(c.what) == "binder copy without version")
      WriteBytes(BinderDef("SvyNoName.inf"), Cp932Crlf("Z, 0, 1, 70\n"));
    if (std::string(c.what) == "binder copy a folder") std::filesystem::create_directory(BinderDef("SvyNoName.inf"));
    if (c.source == TrelkSvySysDB::NONAME_DEFAULT) {
      std::filesystem::remove(SysDef("SvyNoName.inf"));
      std::filesystem::create_directory(BinderDef("SvyNoName.inf"));
    }
    TrelkSvySysData* d = Open();
    ASSERT_NE(d, nullptr);
    auto* db = static_cast<TrelkSvySysDB*>(d->GetSysDB());
    EXPECT_EQ(db->GetNoNameSource(), c.source);
    ULONG want = c.source == TrelkSvySysDB::NONAME_BINDER ? 70 : c.source == TrelkSvySysDB::NONAME_SYSTEM ? 500 : 1;
    EXPECT_EQ(d->GetSvyNoNameMng()->GetZhyInfomation(0)->m_ulNextNo, want);
    Close();
  }
}

// ---------------------------------------------------------------------------
// a database that cannot be opened

TEST_F(SurveyBinder, InitExFailsCleanlyWhenTheCoordinateDatabaseCannotBeOpened) {
  // The text makes the database exist without being one, so opening it must fail. The settings
  // files are filled with values that differ from the defaults to show which of them were read
  // before the failure.
  WriteBytes(BinderSys("SvyZadb.dat"), "not a database at all");
  WriteBytes(BinderIni(), Ini("IDMODE=1\nPICKMODE=1\nZKEI=6\n"));
  WriteBytes(SysIni(), Ini("IDMODE=2\n"));
  WriteBytes(BinderDef("SvyNoName.inf"), Cp932Crlf("V,2\nZ, 0, 1, 70\n"));
  const std::string binderIni = ReadBytes(BinderIni()), sysIni = ReadBytes(SysIni());
  {
    // The host normally does this set-up; here it is done by hand because Open would give back no
    // object to look into. The inner block destroys d before the files are compared, so anything
    // its destructor writes would be noticed.
    TrelkIni::SetBinderPath(binder.c_str());
    TrelkSvySysData d;
    d.SetBinder(binder.c_str(), 3);
    EXPECT_EQ(d.InitEx(), 0);
    EXPECT_EQ(d.IsPartzuDB(), 0);
    EXPECT_EQ(d.GetZaDBHandle(), nullptr);
    ASSERT_NE(d.GetSysDB(), nullptr);
    EXPECT_FALSE(d.GetSysDB()->IsActive());
    // The coordinate system is read before the database is tried, so it has the file's 6. The id
    // mode is still the default 3 and not the binder's 1, and numbering kind -1 shows that the
    // rules were not loaded although their file is valid.
    EXPECT_EQ(static_cast<TrelkSvySysDB*>(d.GetSysDB())->GetCurZKEI(), 6);  // read before the test
    EXPECT_EQ(d.GetCommonIdMode(), 3);                                      // nothing else was read
    EXPECT_EQ(d.GetSvyNoNameMng()->GetZhyInfomation(0)->m_nKind, -1);
  }
  // the binder's modes were never read, so they are not overwritten
  EXPECT_EQ(ReadBytes(BinderIni()), binderIni);
  // Had the untouched default been written back on closing, this would read 3.
  EXPECT_EQ(Value(SysIni(), "IDMODE"), "2");
  // the host is told: it keeps no data for the binder
  EXPECT_EQ(Open(), nullptr);
  EXPECT_EQ(app->GetPartSysData(3), nullptr);
  EXPECT_EQ(ReadBytes(BinderIni()), binderIni);
}

TEST_F(SurveyBinder, ABinderFolderThatCannotBeMadeGivesNoDatabase) {
  // An ordinary file takes the place of the parent folder, so making a folder below it has to
  // fail.
  WriteBytes(tmp.Os("file"), "x");
  std::string inFile = tmp.Mod("file/binder");  // a folder under a file cannot be
  TrelkIni::SetBinderPath(inFile.c_str());
  TrelkSvySysData d;
  d.SetBinder(inFile.c_str(), 3);
  EXPECT_EQ(d.InitEx(), 0);
  EXPECT_EQ(static_cast<TrelkSvySysDB*>(d.GetSysDB())->GetCurZKEI(), 9);
  TrelkSvySysData none;  // no binder set at all
  EXPECT_EQ(none.InitEx(), 0);
}

// ---------------------------------------------------------------------------
// the frame: the common id mode, the part-zoom button and the work-flow pane

class RecordingFrame : public CVSvyFrameWnd {
 public:
  // Commands are noted and then passed on to the real frame, so its own handling still takes place
  // while the test sees the order in which they came.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    commands.push_back((UINT)wParam);
    return CVSvyFrameWnd::OnCommand(wParam, lParam);
  }
  std::vector<UINT> commands;
};

// The image a bar's button of a command shows (-2 without the button).
int ButtonImage(CMFCToolBar& bar, UINT nID) {
  // A button that is not on the bar gives a null pointer. The answer is then -2, because -1 is a
  // value that a toolbar button can hold when it has no image.
  const CMFCToolBarButton* b = bar.GetButton(bar.CommandToIndex(nID));
  return b ? b->GetImage() : -2;
}

TEST_F(SurveyBinder, TheFrameShowsTheModesTheBinderReadAndIsToldOfItsChanges) {
  // the mode buttons only: the survey bar shows base 0 + 1 + mode, the classic bar base + mode
  CVSvyBar bar;
  const UINT svyButtons[] = {33539};
  bar.SetButtons(svyButtons, 1);
  CVSvyClassicBar classic;
  const UINT classicButtons[] = {33569, 33570};
  classic.SetButtons(classicButtons, 2);
  CVSvyFlowBar flow;
  // a main frame deletes itself with its window
  auto* pFrame = new RecordingFrame;
  RecordingFrame& frame = *pFrame;
  ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_OVERLAPPEDWINDOW, 0, 0, 800, 600, nullptr, nullptr));
  ASSERT_TRUE(flow.Init(&frame));
  frame.SetSvyBar(&bar);
  frame.SetSvyClassicBar(&classic);
  frame.SetSvyFlowBar(&flow);
  // The binder data reaches the bars through the application's main window, so the frame has to be
  // in place before the binder is opened.
  app->m_pMainWnd = &frame;
  WriteBytes(SysIni(), Ini("IDMODE=1\nZoomSw=1\n"));

  TrelkSvySysData* d = Open();
  ASSERT_NE(d, nullptr);
  // Id mode 1 shows as image 1 on the survey bar and image 0 on the classic bar. After mode 7,
  // which the frame takes as 3, the images are 3 and 2.
  EXPECT_EQ(ButtonImage(bar, 33539), 1);
  EXPECT_EQ(ButtonImage(classic, 33569), 0);
  EXPECT_EQ(frame.GetButtonImageCommandId(ID_SVY_NONAME_MODE), (UINT)ID_SVY_NONAME_NO);
  EXPECT_EQ(ButtonImage(classic, 33570), 5);  // zoom on

  d->SetCommonIdMode(2);
  EXPECT_EQ(ButtonImage(bar, 33539), 2);
  EXPECT_EQ(frame.GetButtonImageCommandId(ID_SVY_NONAME_MODE), (UINT)ID_SVY_NONAME_NAME);
  d->SetCommonIdMode(7);  // taken AND 3
  EXPECT_EQ(ButtonImage(classic, 33569), 2);
  EXPECT_EQ(frame.GetButtonImageCommandId(ID_SVY_NONAME_MODE), (UINT)ID_SVY_NONAME_NONAME);
  // The value is stored whole, but 4 AND 3 is 0, so the buttons keep the state of mode 3 from the
  // call before.
  d->SetCommonIdMode(4);  // 0 changes nothing on the frame
  EXPECT_EQ(d->GetCommonIdMode(), 4);
  EXPECT_EQ(ButtonImage(bar, 33539), 3);

  // This change arrives at once, both as a notice in the flow pane and as a command on the frame.
  // The display switch below differs in being posted.
  static_cast<TrelkSvySysDB*>(d->GetSysDB())->SetCurZKEI(8, 0);
  ASSERT_EQ(flow.GetNotifies().size(), 1u);
  EXPECT_EQ(flow.GetNotifies()[0].wParam, 0u);
  EXPECT_EQ(flow.GetNotifies()[0].lParam, SVYFLOW_NOTIFY_ZKEI);
  EXPECT_EQ(frame.commands, std::vector<UINT>{ID_SVY_UPDATE_ZKEI});

  d->SetPartDspSw();  // posted: it arrives when the queue is pumped
  EXPECT_EQ(frame.commands.size(), 1u);
  MSG msg;
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  EXPECT_EQ(frame.commands, (std::vector<UINT>{ID_SVY_UPDATE_ZKEI, ID_SVY_PART_DSPSW}));

  d->SetDrawPhotoMark(1);
  EXPECT_EQ(d->IsDrawPhotoMark(), 1);
  // The binder is closed while the frame still exists, then the application forgets the frame, and
  // only then is the window destroyed. The reference must not be used after that, since the object
  // deletes itself with its window.
  Close();
  app->m_pMainWnd = nullptr;
  frame.DestroyWindow();
  pFrame = nullptr;
  // The photo mark is read here through the class, without a frame object, so the value set
  // through the binder outlives the window.
  EXPECT_EQ(CVSvyFrameWnd::IsDrawPhotoMark(), 1);
  TrelkSvySysData alone;  // without a survey frame the switch reads 0 and is not set
  EXPECT_EQ(alone.IsDrawPhotoMark(), 0);
}

// ---------------------------------------------------------------------------
// the part-program loader cache

int g_livePrgs = 0;
// Constructor and destructor keep the count, so a test can tell from g_livePrgs whether the cache
// really deleted its programs and did not merely forget them.
class CountedPrg : public CVPartPrg {
 public:
  CountedPrg(CVDocument* d, WORD p) : CVPartPrg(d, p) { ++g_livePrgs; }
  ~CountedPrg() override { --g_livePrgs; }
  int Calc(ULONG, int, void*) override { return 1; }
};
CVPartPrg* CreateCounted(CVDocument* d, WORD p) { return new CountedPrg(d, p); }

std::string PrgLib(int prg) { return std::string(CVPartPrgLoader::LibraryName((WORD)prg)); }

TEST_F(SurveyBinder, TheLoaderCacheHoldsNineHundredNinetyNinePrograms) {
  for (int prg = 1; prg <= 1000; ++prg)
    svy::RegisterNamedLibrary(PrgLib(prg).c_str(), {{PARTPRG_ENTRY, &CreateCounted}});
  TrelkSvySysData* d = Open();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->GetPartProgram(1), nullptr);  // no part document yet
  CVCadDocument cad;
  // Two refusals are checked before the cache is filled: no current part document, and a current
  // document that is only a CAD document. Neither may use up a place, or the count of 999 below
  // would not come out.
  app->SetCurPartDocument(&cad);
  EXPECT_EQ(d->GetPartProgram(1), nullptr);  // nor is a CAD document one
  CVPartDocument part;
  CVDocument* doc = &part;
  app->SetCurPartDocument(doc);
  std::vector<CVPartPrg*> prgs;
  for (int prg = 1; prg <= 999; ++prg) {
    CVPartPrg* p = d->GetPartProgram((WORD)prg);
    ASSERT_NE(p, nullptr) << prg;
    EXPECT_EQ(p->GetPrgNo(), prg);
    EXPECT_EQ(p->GetDocument(), doc);
    prgs.push_back(p);
  }
  EXPECT_EQ(d->GetPrgLoaderCnt(), 999);
  // The cache is full, so the request is refused before the library is loaded, as the load count
  // of 0 shows.
  EXPECT_EQ(d->GetPartProgram(1000), nullptr);
  EXPECT_EQ(svy::NamedLibraryLoadCount(PrgLib(1000).c_str()), 0);
  // Programs were added from number 1 up, so number 5 sits at index 4. The same pointer and a load
  // count still at 1 show that the cached one was returned.
  EXPECT_EQ(d->GetPartProgram(5), prgs[4]);  // cached: not loaded again
  EXPECT_EQ(svy::NamedLibraryLoadCount(PrgLib(5).c_str()), 1);
  EXPECT_EQ(g_livePrgs, 999);
  d->ClearPrgPtr();
  EXPECT_EQ(d->GetPrgLoaderCnt(), 0);
  EXPECT_EQ(g_livePrgs, 0);
  EXPECT_EQ(svy::NamedLibraryLoadCount(PrgLib(5).c_str()), 0);
  // The number that was refused a moment ago now succeeds, so the limit concerns how many programs
  // are held and not how high their numbers go.
  EXPECT_NE(d->GetPartProgram(1000), nullptr);
  // a program without its library takes no place in the cache (a number no other test
  // registers a library for)
  svy::UnregisterNamedLibrary(PrgLib(60001).c_str());
  EXPECT_EQ(d->GetPartProgram(60001), nullptr);
  EXPECT_EQ(d->GetPrgLoaderCnt(), 1);
  Close();  // the binder closes the programs it loaded
  EXPECT_EQ(g_livePrgs, 0);
  EXPECT_EQ(svy::NamedLibraryLoadCount(PrgLib(1000).c_str()), 0);
  for (int prg = 1; prg <= 1000; ++prg) svy::UnregisterNamedLibrary(PrgLib(prg).c_str());
}

// ---------------------------------------------------------------------------
// the road-plan handle

void* CreateNothing(CVDocument*, const char*, const char*) { return nullptr; }
void FreeNothing(void*) {}

TEST_F(SurveyBinder, TheRoadPlanHandleIsMadeOnceAndFreedWithTheBinder) {
  svy::RegisterRoadKzLibrary();
  TrelkSvySysData* d = Open();
  ASSERT_NE(d, nullptr);
  // The first request loads the library and makes the handle, later ones return the same handle.
  // One load and one live handle after two requests confirm it.
  void* h = d->GetRoadKzDBHandle();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(d->GetRoadKzDBHandle(), h);
  EXPECT_EQ(svy::NamedLibraryLoadCount(ROADKZ_LIBNAME), 1);
  EXPECT_EQ(svy::RoadKzLiveHandles(), 1);
  EXPECT_EQ(std::string(svy::RoadKzDefFolder(h, 0)), tmp.Mod("product/Sys00003/DefData"));
  EXPECT_EQ(RoadKzMake(h, 0xFFFFFFFF).RemoveRecInAllPart(12), 1);
  EXPECT_EQ(svy::RoadKzRemovedParts(h), std::vector<DWORD>{12});
  Close();
  EXPECT_EQ(svy::NamedLibraryLoadCount(ROADKZ_LIBNAME), 0);
  EXPECT_EQ(svy::RoadKzLiveHandles(), 0);
  // The old handle value is used on purpose after closing: the library is unloaded by then, and
  // the call has to answer 0.
  EXPECT_EQ(RoadKzMake(h, 0xFFFFFFFF).RemoveRecInAllPart(12), 0);  // the handle is gone
}

TEST_F(SurveyBinder, AMissingRoadPlanLibraryOrEntryGivesNoHandleAndIsTriedAgain) {
  svy::RegisterRoadKzLibrary();
  TrelkSvySysData* d = Open();
  ASSERT_NE(d, nullptr);
  {
    // The guard makes the library unavailable until the end of its block. The second block hides
    // only the creating entry: the library can then be loaded but is of no use, and it must be
    // released again.
    svy::NamedLibraryMissing gone(ROADKZ_LIBNAME);
    EXPECT_EQ(d->GetRoadKzDBHandle(), nullptr);
  }
  {
    svy::NamedLibraryMissing gone(ROADKZ_LIBNAME, "ROADKZCREATE");
    EXPECT_EQ(d->GetRoadKzDBHandle(), nullptr);
    EXPECT_EQ(svy::NamedLibraryLoadCount(ROADKZ_LIBNAME), 0);
  }
  // This library loads and has both entries, but its create function returns null. That counts as
  // a failure too, and the load count must be back at 0.
  svy::RegisterNamedLibrary(ROADKZ_LIBNAME, {{"ROADKZCREATE", &CreateNothing}, {"ROADKZFREE", &FreeNothing}});
  EXPECT_EQ(d->GetRoadKzDBHandle(), nullptr);
  EXPECT_EQ(svy::NamedLibraryLoadCount(ROADKZ_LIBNAME), 0);
  svy::RegisterRoadKzLibrary();
  // None of the three failures is remembered; the next request starts over and succeeds once the
  // real library is registered.
  EXPECT_NE(d->GetRoadKzDBHandle(), nullptr);
  Close();
  EXPECT_EQ(svy::RoadKzLiveHandles(), 0);
}

// ---------------------------------------------------------------------------
// code tests and road programs

TEST(BinderCodes, FieldCodesAndRoadPrograms) {
  struct Case {
    ULONG code;
    int za, sp1, sp2, part;
  };
  // Rows differ by little to find the borders of each test. 0x2460300 and 0x2460301 differ in the
  // last digit, and just the second is also of kind 2. 0x560301 is of kind 2 although IsSvyZaCode
  // refuses it, so the two tests do not imply each other.
  const Case cases[] = {
      {0x460301, 1, 0, 1, 0},
      {0x2460300, 1, 1, 0, 0},
      {0x2460309, 1, 1, 0, 0},
      {0x2460301, 1, 1, 1, 0},
      {0x560301, 0, 0, 1, 0},
      {0x2360300, 0, 0, 0, 0},
      {0x8300065, 0, 0, 0, 1},
      {0x83D0065, 0, 0, 0, 0},
      {0x83F0065, 0, 0, 0, 0},
      {0x0300065, 0, 0, 0, 0},
      {PARTFC_ZA1(5), 1, 1, 0, 0},
      {PARTFC_ZA2(7), 1, 0, 1, 0},
      {PARTFC_SVYPART(301, 2), 0, 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(TrelkSvySysData::IsSvyZaCode(c.code), c.za);
    EXPECT_EQ(TrelkSvySysData::IsSvyZaCodeSp(c.code, 1), c.sp1);
    EXPECT_EQ(TrelkSvySysData::IsSvyZaCodeSp(c.code, 2), c.sp2);
    // Only kinds 1 and 2 exist for this test, so kind 3 gives 0 for every code in the table.
    EXPECT_EQ(TrelkSvySysData::IsSvyZaCodeSp(c.code, 3), 0);
    EXPECT_EQ(TrelkSvySysData::IsSvyPartCode(c.code), c.part);
  }
  // Both ends are checked from inside and outside: 1001 to 1999 are road programs, 1000 and 2000
  // are not.
  EXPECT_FALSE(TrelkSvySysData::IsRoadPrgNo(1000));
  EXPECT_TRUE(TrelkSvySysData::IsRoadPrgNo(1001));
  EXPECT_TRUE(TrelkSvySysData::IsRoadPrgNo(1999));
  EXPECT_FALSE(TrelkSvySysData::IsRoadPrgNo(2000));
}

// ---------------------------------------------------------------------------
// the display filter

class DisplayFilter : public svytest::BinderTest {
 protected:
  void SetUp() override {
    BinderTest::SetUp();
    // The programs are made known before the binder is opened. They cover the cases the filter
    // tells apart: a parcel, a traverse (301), an observation and a road program.
    AddProgram(101, "画地", "土地");
    AddProgram(301, "多角", "基準点");
    AddProgram(401, "観測", "基準点");
    AddProgram(1001, "道路", "道路");
    data = Open();
    ASSERT_NE(data, nullptr);
  }
  DWORD AddPart(WORD prg) {
    CPartDB db(data->GetPartDBHandle(), prg);
    DWORD rec = db.Append(PartData(prg));
    // EXPECT is used because ASSERT can only stand in a function that returns nothing. The record
    // starts out empty; SetRefs fills it later, since parts that refer to each other need both
    // numbers first.
    EXPECT_NE(rec, PARTDB_NOREC);
    return rec;
  }
  // A point field and a plain value, then a repeated point field and a repeated part field.
  void SetRefs(DWORD rec, DWORD point, std::vector<DWORD> points, std::vector<DWORD> parts) {
    // The program number is taken from the record number, so callers need not pass it along.
    WORD prg = data->ToPrgNo(rec);
    PartData d(prg);
    PARTFIELDDEF fix[] = {{PARTFC_ZA1(0), PARTFK_DWORD, 4}, {PARTFC_VAL(1), PARTFK_DWORD, 4}};
    PARTFIELDDEF za[] = {{PARTFC_ZA2(1), PARTFK_DWORD, 4}};
    PARTFIELDDEF part[] = {{PARTFC_PART(0, 1), PARTFK_DWORD, 4}};
    // AddRecType returns the index of the new record type. The indexes 0, 1 and 2 are checked
    // because the calls below use them as fixed numbers.
    ASSERT_EQ(d.AddRecType(PARTRT_FIX, fix, 2), 0);
    ASSERT_EQ(d.AddRecType(PARTRT_REP, za, 1), 1);
    ASSERT_EQ(d.AddRecType(PARTRT_REP, part, 1), 2);
    ASSERT_TRUE(d.SetFixFieldData(0, PARTFC_ZA1(0), point));
    // A value that is no point reference. The 99 must not turn up in the lists of points the tests
    // compare.
    ASSERT_TRUE(d.SetFixFieldData(0, PARTFC_VAL(1), (DWORD)99));
    ASSERT_TRUE(d.SetRepCnt(1, (int)points.size()));
    for (size_t i = 0; i < points.size(); ++i) ASSERT_TRUE(d.SetRepFieldData(1, (int)i, PARTFC_ZA2(1), points[i]));
    ASSERT_TRUE(d.SetRepCnt(2, (int)parts.size()));
    for (size_t i = 0; i < parts.size(); ++i) ASSERT_TRUE(d.SetRepFieldData(2, (int)i, PARTFC_PART(0, 1), parts[i]));
    CPartDB db(data->GetPartDBHandle(), prg);
    ASSERT_TRUE(db.Put(rec, d));
  }
  std::vector<DWORD> Parts() const {
    // An empty array is answered first, so no range is built from its data pointer.
    const CDWordArray& a = data->GetPartDspArray();
    if (a.GetSize() == 0) return {};
    return std::vector<DWORD>(a.GetData(), a.GetData() + a.GetSize());
  }
  std::vector<DWORD> Points() const {
    const CDWordArray& a = data->GetZaDspArray();
    if (a.GetSize() == 0) return {};
    return std::vector<DWORD>(a.GetData(), a.GetData() + a.GetSize());
  }
  TrelkSvySysData* data = nullptr;
};

TEST_F(DisplayFilter, PartsThatReferToOneAnotherEndTheWalk) {
  DWORD p1 = AddPart(101), p2 = AddPart(301), p3 = AddPart(301), p4 = AddPart(401), p5 = AddPart(401);
  // The walk from p1 takes p2, its direct reference. p2 is a traverse, so p3 follows, while its
  // reference back to p1 adds nothing. p3 leads to p4, but p4 is of program 401, and the walk does
  // not go on to p5.
  SetRefs(p1, 11, {12, 13}, {p2});
  SetRefs(p2, 21, {}, {p3, p1});  // traverses that refer to each other
  SetRefs(p3, 31, {}, {p2, p4});
  SetRefs(p4, 41, {}, {p5});
  SetRefs(p5, 51, {}, {});
  data->ChangePartzuArea(nullptr, 0, p1);
  // p1's reference p2 always; past it only through traverses (301): p3 and p4, not p5
  EXPECT_EQ(Parts(), (std::vector<DWORD>{p1, p2, p3, p4}));
  // The points come in the order of the parts that hold them: three from p1, then one each from
  // p2, p3 and p4.
  EXPECT_EQ(Points(), (std::vector<DWORD>{11, 12, 13, 21, 31, 41}));

  EXPECT_TRUE(data->IsThisDispPartNo(p5));  // the all switch is on
  // With the all switch off the lists decide, and p5 and its point 51 are hidden. Both stay in the
  // database and are only filtered from display.
  data->SetAllSw(0);
  EXPECT_TRUE(data->IsThisDispPartNo(p3));
  EXPECT_FALSE(data->IsThisDispPartNo(p5));
  EXPECT_TRUE(data->IsThisDispZahyouNo(41));
  EXPECT_FALSE(data->IsThisDispZahyouNo(51));

  // From p4 as the start, p5 is a direct reference and so is included, though the walk from p1
  // left it out.
  data->ChangePartzuArea(nullptr, 0, p4);
  EXPECT_EQ(Parts(), (std::vector<DWORD>{p4, p5}));
  EXPECT_EQ(Points(), (std::vector<DWORD>{41, 51}));

  // no part: the lists are empty and everything shows
  data->ChangePartzuArea(nullptr, 0, 0);
  EXPECT_TRUE(Parts().empty());
  EXPECT_TRUE(data->IsThisDispPartNo(p5));
  EXPECT_TRUE(data->IsThisDispZahyouNo(51));
  int depth = 0;
  data->SetDspArray(0xFFFFFFFF, depth);
  EXPECT_TRUE(Parts().empty());
}

TEST_F(DisplayFilter, APartThatRefersToItselfIsAddedOncePerLevelItReaches) {
  DWORD self = AddPart(101), loop = AddPart(301);
  SetRefs(self, 1, {}, {self});
  SetRefs(loop, 2, {}, {loop});
  data->ChangePartzuArea(nullptr, 0, self);
  // The part is listed once as the start and once more as its own direct reference; then the walk
  // ends instead of going round for ever. The traverse gives the same result, though walks do go
  // on through its program.
  EXPECT_EQ(Parts(), (std::vector<DWORD>{self, self}));
  data->ChangePartzuArea(nullptr, 0, loop);
  EXPECT_EQ(Parts(), (std::vector<DWORD>{loop, loop}));
}

TEST_F(DisplayFilter, ThePointsOfAPartsRecord) {
  DWORD p1 = AddPart(101), p2 = AddPart(301);
  SetRefs(p1, 11, {12, 13, 12}, {p2});
  SetRefs(p2, 21, {}, {});
  CDWordArray out;
  // A leftover value shows the difference between the two calls: GetZahyouInPart replaces what the
  // array held, GetZahyouInPartContinue adds to it.
  out.Add(5);
  ASSERT_EQ(data->GetZahyouInPart(p1, out), 1);
  auto v = [&] { return std::vector<DWORD>(out.GetData(), out.GetData() + out.GetSize()); };
  // The reference to p2 is not followed, so point 21 is missing until p2 is asked for by itself
  // below.
  EXPECT_EQ(v(), (std::vector<DWORD>{11, 12, 13, 12})) << "fixed and repeated values, repeats kept";
  ASSERT_EQ(data->GetZahyouInPartContinue(p2, out), 1);
  EXPECT_EQ(v(), (std::vector<DWORD>{11, 12, 13, 12, 21}));
  // The number has the program 101 in its upper half and a record that was never made in its lower
  // half. The call fails and leaves the five values in the array alone.
  EXPECT_EQ(data->GetZahyouInPartContinue((101u << 16) | 999, out), 0) << "no such record";
  EXPECT_EQ(out.GetSize(), 5);
}

TEST_F(DisplayFilter, RoadPartsAreThoseOfRoadPrograms) {
  DWORD road = AddPart(1001), parcel = AddPart(101);
  EXPECT_TRUE(data->IsRoadPartNo(road));
  EXPECT_FALSE(data->IsRoadPartNo(parcel));
  // The invalid number has to be answered with false as well, since callers may pass it on
  // unchecked from a field without a value.
  EXPECT_FALSE(data->IsRoadPartNo(0xFFFFFFFF));
}

}  // namespace

namespace {

using svytest::ModelPartDoc;

TEST_F(SurveyBinder, ThePointAndPartMapsAreThoseOfTheCurrentSurveyPartDocument) {
  TrelkSvySysData* d = Open();
  ASSERT_NE(d, nullptr);
  // The test climbs the chain one step at a time: a current document, of the survey part type,
  // with survey data, with a part area. Each step that is still missing must give a null map and
  // not fail.
  EXPECT_EQ(d->GetZMap(), nullptr);  // no part document
  CVPartDocument plain;
  app->SetCurPartDocument(&plain);
  EXPECT_EQ(d->GetPMap(), nullptr);  // not a survey part document
  ModelPartDoc doc;
  ASSERT_TRUE(doc.NewModel());
  app->SetCurPartDocument(&doc);
  EXPECT_EQ(d->GetZMap(), nullptr);  // no survey data yet
  auto* sub = new CVTamrelSubData(&doc, nullptr, 1);
  doc._SetSubData(sub);
  EXPECT_EQ(d->GetZMap(), nullptr);  // no part area yet
  ASSERT_EQ(sub->CreatePartArea(MTRX()), 1);
  ASSERT_NE(sub->GetObjMap(0, 1), nullptr);
  // The object map with index 1 belongs to points and the one with index 2 to parts, both from
  // part area 0.
  EXPECT_EQ(d->GetZMap(), sub->GetObjMap(0, 1));
  EXPECT_EQ(d->GetPMap(), sub->GetObjMap(0, 2));
  // The document is a local object, so the application must forget it before the test returns.
  app->SetCurPartDocument(nullptr);
}

}  // namespace

namespace {

// Closing the binder saves its system conditions only when they came from the binder's own
// file (or there is none yet): conditions that never read it would wipe the saved choices.
TEST_F(SurveyBinder, ClosingKeepsTheSavedConditionsOfABinderThatNeverReadThem) {
  const std::string saved = Cp932Crlf(
      "[ATTRSET_LINE]GNSS座標（計画）詳細設定\n[ATTRSET_LINE]観測網（街区点）詳細設定\n"
      "[ATTRSET_LINE]観測網（水準網）詳細設定\n[ZAHYOSW]2\n// the user's choices\n");
  WriteBytes(BinderDef("SvySysPzJkn.Jkn"), saved);
  // an up-to-date binder, so that opening it refreshes nothing
  WriteBytes(BinderDef("SvyPartZuJkn.Def"), Cp932Crlf("//GPSデータ設定定義2\n//観測線設定定義3\n"));
  // This session never loads the conditions from the file, so closing must leave it as it was,
  // byte for byte.
  ASSERT_NE(Open(), nullptr);
  Close();
  EXPECT_EQ(ReadBytes(BinderDef("SvySysPzJkn.Jkn")), saved);

  TrelkSvySysData* data = Open();
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->GetPzSysJknPtr(), nullptr);
  // Loading from the binder's own file is what allows closing to save. The file's selection 2 is
  // read, changed to 1 in memory, and has to be in the file after Close.
  ASSERT_EQ(data->GetPzSysJknPtr()->LoadJkn(data->GetSvySysPzJknFileName()), 1);
  EXPECT_EQ(data->GetPzSysJknPtr()->GetZahyouSel(), 2);
  data->GetPzSysJknPtr()->SetZahyouSel(1);
  Close();
  EXPECT_NE(ReadBytes(BinderDef("SvySysPzJkn.Jkn")).find("[ZAHYOSW]1\r\n"), std::string::npos);
}

}  // namespace
