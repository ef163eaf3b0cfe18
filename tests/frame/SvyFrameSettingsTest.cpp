/*
 * Takes the survey frame's stored settings through their whole life: a new frame loads them,
 * setters change them in memory, the frame's destruction writes them, and the next frame reads
 * them back. The values are split over two places, the application profile and a settings file in
 * the current binder, so the tests check both as raw bytes. Frames therefore live in inner scopes
 * wherever a test reads what their end has written. Later tests cover the fallbacks without a
 * record, the values written at the call itself, and the background map's own file in the binder.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frame/CVSvyFrameWnd.h"
#include "frame/PzDispValues.h"
#include "frame/SvyFrameSettings.h"
#include "framelib/CDrawMap.h"
#include "framelib/CVAllWinPane.h"
#include "framelib/CVApp.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "suite/VUtility.h"
#include "win32/OsPath.h"

namespace {

// Ends in CR LF because the expected text is compared with the file byte for byte.
std::string Line(const std::string& key, const std::string& value) { return key + "=" + value + "\r\n"; }

// The application profile's section as the frame leaves it, in the record's save order.
std::string ProfileSection(int area, int zukaku, int dm, int husen, int partDoc, int cadDoc, int paint, int temp,
                           int fontSw, const std::string& font) {
  // _bShowWinsInit@101 is fixed at 0: a record loads with 1, but by the time a frame has gone the
  // file holds 0. The font name goes in as it is, so callers must pass it already converted to
  // code page 932.
  return "[vframe\\SvyFrameWnd]\r\n" + Line("_AreaMarkMode", std::to_string(area)) +
         Line("_ZukakuMarkMode", std::to_string(zukaku)) + Line("_bShowDmFilterMode", std::to_string(dm)) +
         Line("_bShowWinsInit@101", "0") + Line("_bShowHusenwnd", std::to_string(husen)) +
         Line("_nPzOrder_PartDoc", std::to_string(partDoc)) + Line("_nPzOrder_CadDoc", std::to_string(cadDoc)) +
         Line("_nPzOrder_Paint", std::to_string(paint)) + Line("_bDrawTempImageMode", std::to_string(temp)) +
         Line("_PzExFontSw", std::to_string(fontSw)) + Line("_PzExFontName", font);
}

// The part of the record kept per binder. The adjust size is passed as text, so that a test also
// pins how the number is written, "0.1" and not a longer form of the same double.
std::string BinderSection(int ln, int str, int open, int opaque, const std::string& adjust) {
  return "[vframe\\SvyFrameWnd]\r\n" + Line("_bPzOrder_Pzemphasise", std::to_string(ln)) +
         Line("_bPzOrder_PzemphasiseStr", std::to_string(str)) + Line("_bPzOrder_PzopenfaceStr", std::to_string(open)) +
         Line("_bPzOrder_PzopaqueStr", std::to_string(opaque)) + Line("_bPzOrder_PzadjustStr", adjust);
}

class FrameSettings : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = std::make_unique<CVApp>("svyframe-settings");
  }
  void TearDown() override {
    // Reverse order of SetUp: the application goes while the folders made by the base still exist.
    app.reset();
    FrameFolders::TearDown();
  }
  std::string ProfileFile() const { return svy::ToOsPath(app->GetProfilePath()); }
  // Built anew at each call, because the path follows the binder that is current at that moment.
  std::string BinderFile() const { return svy::ToOsPath(BuildFrameSettingsPath()); }
  std::unique_ptr<CVApp> app;
};

TEST_F(FrameSettings, AFirstStartLoadsTheInitialValuesAndLeavesBothFilesInTheirLayout) {
  {
    // The inner scope matters: the files are written when the frame is destroyed, so they can only
    // be compared after the closing brace.
    CVSvyFrameWnd frame;
    const SvyFrameSettings& s = *frame.GetSettings();
    EXPECT_EQ(s.nAreaMarkMode, 1);
    EXPECT_EQ(s.nZukakuMarkMode, 1);
    EXPECT_EQ(s.bShowDmFilterMode, 0);
    EXPECT_EQ(s.bShowWinsInit, 1) << "loaded with default 1 until the layout has been loaded";
    EXPECT_EQ(s.bShowHusenwnd, 1);
    EXPECT_EQ(s.nPzOrderPartDoc, 2);
    EXPECT_EQ(s.nPzOrderCadDoc, 2);
    EXPECT_EQ(s.nPzOrderPaint, 0);
    EXPECT_EQ(s.bPzEmphasiseLn, 0);
    EXPECT_EQ(s.bPzOpaqueStr, 0);
    EXPECT_EQ(s.dPzAdjustStr, 0.1);
    EXPECT_EQ(s.bDrawTempImageMode, 0);
    EXPECT_EQ(s.bPzExFontSw, 0);
    EXPECT_EQ(s.strPzExFontName.Utf8(), "ＭＳ ゴシック");
    EXPECT_EQ(frame.IsDrawMsg(), 1);
  }
  EXPECT_EQ(svytest::ReadBytes(ProfileFile()),
            ProfileSection(1, 1, 0, 1, 2, 2, 0, 0, 0, svy::Utf8ToCp932("ＭＳ ゴシック")));
  EXPECT_EQ(svytest::ReadBytes(BinderFile()), BinderSection(0, 0, 0, 0, "0.1"));
}

TEST_F(FrameSettings, ChangedValuesAreWrittenWhenTheFrameGoesAndComeBackAtTheNextStart) {
  {
    CVSvyFrameWnd frame;
    frame.SetAreaMarkMode(0);
    // Any value but 0 counts as on: 7 is written as 1 below and read back as 1. The line emphasis
    // is a number instead, and its 3 survives unchanged.
    frame.SetShowDmFilterMode(7);
    frame.SetPzOrderCadDoc(1);
    frame.SetPzPaintOrder(1);
    frame.SetPzEmphasiseLn(3);
    frame.SetPzOpaqueStr(1);
    frame.SetPzAdjustStr(0.3);
    frame.SetDemDrawTempImageMode(1);
    frame.SetPZExFontSw(1);
    frame.SetPZExFontName(SJIS("ＭＳ 明朝"));
    // nothing is written before the frame goes
    EXPECT_EQ(svytest::ReadBytes(ProfileFile()), "");
  }
  // The second, fourth and fifth arguments were never set and still show the defaults 1, 1 and 2,
  // so saving writes the whole record and not just the changes.
  EXPECT_EQ(svytest::ReadBytes(ProfileFile()),
            ProfileSection(0, 1, 1, 1, 2, 1, 1, 1, 1, svy::Utf8ToCp932("ＭＳ 明朝")));
  EXPECT_EQ(svytest::ReadBytes(BinderFile()), BinderSection(3, 0, 0, 1, "0.3"));
  CVSvyFrameWnd again;
  EXPECT_EQ(again.GetAreaMarkMode(), 0);
  EXPECT_EQ(again.GetShowDmFilterMode(), 1);
  EXPECT_EQ(again.GetPzOrderCadDoc(), 1);
  EXPECT_EQ(again.IsPzEmphasiseLn(), 3);
  // These three are read without going through the frame; they have to agree with the values in
  // its record.
  EXPECT_EQ(PzEmphasiseLn, 3);
  EXPECT_EQ(PzOpaqueStr, 1);
  // An exact comparison works because the text "0.3" parses back to the very double that was set.
  EXPECT_EQ(PzAdjustStr, 0.3);
  EXPECT_EQ(again.GetDemDrawTempImageMode(), 1);
  EXPECT_EQ(again.GetPZExFontName().Utf8(), "ＭＳ 明朝");
}

// User-edited values: flags count as 0 or 1, bytes and words keep their low bits.
TEST_F(FrameSettings, OutOfRangeValuesTakeTheirLowBits) {
  // The marks are flags, so 5 and -2 both become 1. The orders and the image mode keep 8 bits: 300
  // - 256 = 44, 257 - 256 = 1 and 511 - 256 = 255. The line emphasis keeps 16 bits: 65538 - 65536
  // = 2. The binder member chooses which of the two files the value is put in.
  struct Case {
    const char* key;
    int stored;
    bool binder;
    int want;
  } cases[] = {
      {"_AreaMarkMode", 5, false, 1},
      {"_ZukakuMarkMode", -2, false, 1},
      {"_bShowHusenwnd", 0, false, 0},
      {"_nPzOrder_CadDoc", 300, false, 44},
      {"_nPzOrder_PartDoc", 257, false, 1},
      {"_bDrawTempImageMode", 511, false, 255},
      {"_bPzOrder_Pzemphasise", 65538, true, 2},
  };
  for (const Case& c : cases) {
    if (c.binder) V_WriteProfileInt(BuildFrameSettingsPath(), SVYFRAME_SECTION, c.key, c.stored);
    else app->WriteProfileInt(SVYFRAME_SECTION, c.key, c.stored);
  }
  SvyFrameSettings s;
  LoadFrameSettings(&s);
  for (const Case& c : cases) {
    // Each key needs its own line below. One without it leaves got at 0, which fails unless 0 is
    // also the wanted value.
    int got = 0;
    const std::string k = c.key;
    if (k == "_AreaMarkMode") got = s.nAreaMarkMode;
    if (k == "_ZukakuMarkMode") got = s.nZukakuMarkMode;
    if (k == "_bShowHusenwnd") got = s.bShowHusenwnd;
    if (k == "_nPzOrder_CadDoc") got = s.nPzOrderCadDoc;
    if (k == "_nPzOrder_PartDoc") got = s.nPzOrderPartDoc;
    if (k == "_bDrawTempImageMode") got = s.bDrawTempImageMode;
    if (k == "_bPzOrder_Pzemphasise") got = s.bPzEmphasiseLn;
    EXPECT_EQ(got, c.want) << c.key;
  }
  SaveFrameSettings(&s);
  // The default 9 differs from both possible flags, so a key missing from the profile could not
  // pass for a saved one.
  EXPECT_EQ(app->GetProfileInt(SVYFRAME_SECTION, "_AreaMarkMode", 9), 1u) << "5 is written back as 1";
}

TEST_F(FrameSettings, TwoBindersGiveTheSameUserTheirOwnEmphasisAndAdjustSize) {
  const std::string second = tmp.Mod("second");
  TrelkIni::CreateBinderFolders(second.c_str(), {3, 4});
  // Creating the second binder's folders does not switch to it, so these two values still go to
  // the first binder.
  V_WriteProfileInt(BuildFrameSettingsPath(), SVYFRAME_SECTION, "_bPzOrder_PzemphasiseStr", 1);
  V_WriteProfileDouble(BuildFrameSettingsPath(), SVYFRAME_SECTION, "_bPzOrder_PzadjustStr", 3.0);
  {
    CVSvyFrameWnd frame;
    EXPECT_EQ(frame.IsPzEmphasiseStr(), 1);
    EXPECT_EQ(frame.GetPzAdjustStr(), 3.0);
  }
  TrelkIni::SetBinderPath(second.c_str());
  {
    CVSvyFrameWnd frame;
    // The second binder has no settings file yet, so the frame falls back to the defaults and
    // takes nothing over from the first.
    EXPECT_EQ(frame.IsPzEmphasiseStr(), 0);
    EXPECT_EQ(frame.GetPzAdjustStr(), 0.1);
  }
  // without a binder the values keep their defaults and no file is written
  TrelkIni::SetBinderPath(nullptr);
  {
    CVSvyFrameWnd frame;
    // Gives the frame a changed value to save, so the empty read below shows that its end wrote no
    // file.
    frame.SetPzEmphasiseStr(1);
    EXPECT_EQ(frame.GetPzAdjustStr(), 0.1);
  }
  EXPECT_EQ(svytest::ReadBytes(svy::ToOsPath(BuildFrameSettingsPath())), "");
}

// A frame whose settings record has gone, as it is while the frame is destroyed.
class FrameWithoutRecord : public CVSvyFrameWnd {
 public:
  // The base constructor has already made and loaded the record, so it is dropped only here. The
  // base destructor then also runs without one.
  FrameWithoutRecord() { m_pSettings.reset(); }
};

TEST_F(FrameSettings, WithoutRecordOrPanesTheAccessorsGiveTheirFallbacks) {
  FrameWithoutRecord frame;
  EXPECT_EQ(frame.GetPzOrderPartDoc(), 2);
  EXPECT_EQ(frame.GetPzOrderCadDoc(), 2);
  EXPECT_EQ(frame.GetPzPaintOrder(), 1) << "1, although the record starts at 0";
  EXPECT_EQ(frame.GetPzAdjustStr(), 0.1);
  EXPECT_EQ(frame.GetDemDrawTempImageMode(), 0);
  EXPECT_EQ(frame.GetPZExFontName().Utf8(), "ＭＳ ゴシック");
  // The setters must accept a missing record and leave the getters at their fallbacks, as the 2
  // below shows.
  frame.SetPzOrderCadDoc(1);  // nothing to set
  frame.SetPZExFontName("x");
  frame.SetDemDrawTempImageMode(1);
  EXPECT_EQ(frame.GetPzOrderCadDoc(), 2);
  // no DM filter pane
  EXPECT_TRUE(frame.GetDmDraw(33588));
  EXPECT_FALSE(frame.SetDmDraw(33588, FALSE));
}

TEST_F(FrameSettings, TheTemporaryImageModeSetsBit29AndClearsBit30OfTheOverallViewPane) {
  CVSvyFrameWnd frame;
  CVAllWinPane pane;
  frame.SetAllWinPane(&pane);
  // Both bits are cleared first and bit 29 is then set for mode 1; all others are kept. 0xFFFFFFFF
  // with mode 0 loses 0x60000000 and gives 0x9FFFFFFF. The third case repeats mode 1 on an option
  // of 0 and still expects bit 29, so the setter must reach the pane even when the mode does not
  // change.
  struct Case {
    DWORD before;
    BYTE mode;
    DWORD after;
  } cases[] = {
      {0xFFFFFFFF, 0, 0x9FFFFFFF},
      {0x40000001, 1, 0x20000001},
      {0x00000000, 1, 0x20000000},
      {0x60000010, 0, 0x00000010},
  };
  for (const Case& c : cases) {
    pane.SetDrawOption(c.before);
    frame.SetDemDrawTempImageMode(c.mode);
    EXPECT_EQ(pane.GetDrawOption(), c.after) << std::hex << c.before << " mode " << (int)c.mode;
    EXPECT_EQ(frame.GetDemDrawTempImageMode(), c.mode);
  }
  // The pane was declared after the frame and is destroyed before it, so the frame must let go of
  // its pointer first.
  frame.SetAllWinPane(nullptr);
}

TEST_F(FrameSettings, TheModesAndNamesThatTheProfileKeepsPerCall) {
  CVSvyFrameWnd frame;
  EXPECT_TRUE(frame.GetModeCmdPain());
  EXPECT_FALSE(frame.GetModeCmdSheet());
  EXPECT_TRUE(frame.ReadArrangeToolBarMode());
  EXPECT_TRUE(frame.ReadAutoPartPaneMode());
  EXPECT_TRUE(frame.ReadAutoSvyFlowBarMode());
  EXPECT_EQ(frame.ReadRecentCategory(), CString());
  frame.SetModeCmdPain(FALSE);
  // Stored as a flag, so 5 becomes 1, unlike the tool bar mode below, which keeps its 7. These
  // calls write at once: the profile is read while the frame still lives.
  frame.SetModeCmdSheet(5);
  frame.WriteArrangeToolBarMode(7);
  frame.WriteAutoPartPaneMode(0);
  frame.WriteRecentCategory(SJIS("座標"));
  frame.WriteDetachMiniCmdPaneGroup("G", 4);
  EXPECT_EQ(app->GetProfileInt(SVYFRAME_SECTION, "_ModePainCmd", 9), 0u);
  EXPECT_EQ(app->GetProfileInt(SVYFRAME_SECTION, "_ModeSheetCmd", 9), 1u);
  EXPECT_EQ(app->GetProfileInt(SVYFRAME_SECTION, "_ARRANGETOOLBAR", 9), 7u) << "written unchanged";
  EXPECT_FALSE(frame.ReadAutoPartPaneMode());
  EXPECT_EQ(frame.ReadRecentCategory().Utf8(), "座標");
  EXPECT_EQ(frame.ReadDetachMiniCmdPaneGroup(4), CString("G"));
  // The system number is padded to five digits in the key, so 4 gives _DetachCmdGroup_00004.
  EXPECT_EQ(app->GetProfileString(SVYFRAME_SECTION, "_DetachCmdGroup_00004"), CString("G"));
  // Number 0 stands for the active document's system. Without a document that is 3, for which no
  // group was written.
  EXPECT_EQ(frame.ReadDetachMiniCmdPaneGroup(0), CString()) << "no active document: system 3";
  CVSvyFrameWnd::SetflgPutZavle(1);
  EXPECT_EQ(CVSvyFrameWnd::GetflgPutZavle(), 1);
  CVSvyFrameWnd second;
  EXPECT_EQ(CVSvyFrameWnd::GetflgPutZavle(), 0) << "a new frame clears the module-wide switches";
}

// The frame makes its background map, which reads the switches the part document left in
// the binder ("DrawMapSw.ini", written when it closed).
TEST_F(FrameSettings, TheFramesBackgroundMapReadsItsSwitchesFromTheBinder) {
  // A missing key, a negative number, text that is no number and a foreign section all count as 0,
  // each count on its own: GrpCnt=3 is still read when DivCnt is absent.
  struct Case {
    const char* file;  // the file's text; null: no file
    int div, grp;
  } cases[] = {
      {nullptr, 0, 0},
      {"[DrawMapSw]\r\nDivCnt=2\r\nGrpCnt=1\r\n", 2, 1},
      {"[DrawMapSw]\r\nGrpCnt=3\r\n", 0, 3},
      {"[DrawMapSw]\r\nDivCnt=-5\r\nGrpCnt=x\r\n", 0, 0},
      {"[Other]\r\nDivCnt=4\r\n", 0, 0},
  };
  const std::string file = svy::ToOsPath(CString(binder.c_str()) + "\\DrawMapSw.ini");
  for (const Case& c : cases) {
    // Removed before each case so that no text is left from the last one. The new text must be in
    // place before the frame is made, as its map reads the file then.
    std::remove(file.c_str());
    if (c.file) svytest::WriteBytes(file, c.file);
    CVSvyFrameWnd frame;
    CDrawMap* map = frame.GetDrawMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->GetDivCnt(), c.div) << (c.file ? c.file : "no file");
    EXPECT_EQ(map->GetGrpCnt(), c.grp) << (c.file ? c.file : "no file");
  }
  // what the map writes, the next frame's map reads
  std::remove(file.c_str());
  {
    CVSvyFrameWnd frame;
    frame.GetDrawMap()->SetDivGrpCnt(7, 0);
    // The map's counts are written by this explicit call, not by the frame's end as the settings
    // are.
    ASSERT_TRUE(frame.GetDrawMap()->WriteDrawSw(binder.c_str()));
  }
  EXPECT_EQ(svytest::ReadBytes(file), "[DrawMapSw]\r\nDivCnt=7\r\nGrpCnt=0\r\n");
  CVSvyFrameWnd again;
  EXPECT_EQ(again.GetDrawMap()->GetDivCnt(), 7);
  // without a binder the map starts empty
  TrelkIni::SetBinderPath(nullptr);
  // The file with DivCnt=7 is still on disk, so the 0 shows that it was not read.
  CVSvyFrameWnd none;
  ASSERT_NE(none.GetDrawMap(), nullptr);
  EXPECT_EQ(none.GetDrawMap()->GetDivCnt(), 0);
}

}  // namespace
