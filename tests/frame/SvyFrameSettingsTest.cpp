#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "frame/CVSvyFrameWnd.h"
#include "frame/PzDispValues.h"
#include "framelib/CVApp.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/Profile.h"

namespace {

class SvyFrameSettingsTest : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = std::make_unique<CVApp>("svytest");
  }
  void TearDown() override {
    app.reset();
    FrameFolders::TearDown();
  }
  std::string Bytes(const CString& path) {
    std::ifstream in(svy::ToOsPath(path), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  CString Profile() { return app->GetProfilePath(); }
  CString BinderIni() { return CVSvyFrameWnd::BuildFrameSettingsPath(); }
  std::unique_ptr<CVApp> app;
};

// The frame's sections as the Part lays them out: the application's keys in their order,
// the binder's five.
const char kProfile[] =
    "[vframe\\SvyFrameWnd]\r\n"
    "_AreaMarkMode=1\r\n"
    "_ZukakuMarkMode=1\r\n"
    "_bShowDmFilterMode=0\r\n"
    "_bShowWinsInit@101=0\r\n"
    "_bShowHusenwnd=1\r\n"
    "_nPzOrder_PartDoc=2\r\n"
    "_nPzOrder_CadDoc=2\r\n"
    "_nPzOrder_Paint=0\r\n"
    "_bDrawTempImageMode=0\r\n"
    "_PzExFontSw=0\r\n"
    "_PzExFontName=";
const char kBinder[] =
    "[vframe\\SvyFrameWnd]\r\n"
    "_bPzOrder_Pzemphasise=0\r\n"
    "_bPzOrder_PzemphasiseStr=0\r\n"
    "_bPzOrder_PzopenfaceStr=0\r\n"
    "_bPzOrder_PzopaqueStr=0\r\n"
    "_bPzOrder_PzadjustStr=0.1\r\n";

TEST_F(SvyFrameSettingsTest, AFirstStartHasTheDefaultsAndLeavesThemInBothFiles) {
  {
    CVSvyFrameWnd frame;
    const SvyFrameSettings* s = frame.GetSettings();
    EXPECT_EQ(s->nAreaMarkMode, 1);
    EXPECT_EQ(s->nZukakuMarkMode, 1);
    EXPECT_EQ(s->bShowDmFilterMode, 0);
    EXPECT_EQ(s->bShowWinsInit, 1);  // read with 1 although made with 0
    EXPECT_EQ(s->bShowHusenwnd, 1);
    EXPECT_EQ(s->nPzOrderPartDoc, 2);
    EXPECT_EQ(s->nPzOrderCadDoc, 2);
    EXPECT_EQ(s->nPzOrderPaint, 0);
    EXPECT_EQ(s->bPzEmphasiseLn + s->bPzEmphasiseStr + s->bPzOpenfaceStr + s->bPzOpaqueStr, 0);
    EXPECT_EQ(s->dPzAdjustStr, 0.1);
    EXPECT_EQ(s->bDrawTempImageMode, 0);
    EXPECT_EQ(s->bPzExFontSw, 0);
    EXPECT_EQ(s->strPzExFontName.Utf8(), "ＭＳ ゴシック");
    EXPECT_EQ(frame.IsDrawMsg(), 1);
  }
  EXPECT_EQ(Bytes(Profile()), kProfile + svy::Utf8ToCp932("ＭＳ ゴシック") + "\r\n");
  EXPECT_EQ(Bytes(BinderIni()), kBinder);
}

TEST_F(SvyFrameSettingsTest, StoredValuesComeBackAndBadOnesGiveTheDefaults) {
  struct Case {
    const char* key;
    const char* stored;
  } app_values[] = {
      {"_AreaMarkMode", "5"},                // any non-zero is on
      {"_ZukakuMarkMode", "abc"},            // text: the default
      {"_bShowHusenwnd", "0"},               // the sheets hidden
      {"_nPzOrder_CadDoc", "300"},           // the low 8 bits
      {"_nPzOrder_PartDoc", "99999999999"},  // beyond a number: the default
      {"_bDrawTempImageMode", "1"},
      {"_PzExFontName", "Font A"},
  };
  for (const Case& c : app_values) WritePrivateProfileString("vframe\\SvyFrameWnd", c.key, c.stored, Profile());
  WritePrivateProfileString("vframe\\SvyFrameWnd", "_bPzOrder_PzemphasiseStr", "65537", BinderIni());
  WritePrivateProfileString("vframe\\SvyFrameWnd", "_bPzOrder_PzadjustStr", "0.25", BinderIni());
  WritePrivateProfileString("vframe\\SvyFrameWnd", "_bPzOrder_PzopaqueStr", "x1", BinderIni());
  CVSvyFrameWnd frame;
  const SvyFrameSettings* s = frame.GetSettings();
  EXPECT_EQ(s->nAreaMarkMode, 1);
  EXPECT_EQ(s->nZukakuMarkMode, 1);
  EXPECT_EQ(s->bShowHusenwnd, 0);
  EXPECT_EQ(frame.IsDrawMsg(), 0);
  EXPECT_EQ(s->nPzOrderCadDoc, 44);
  EXPECT_EQ(s->nPzOrderPartDoc, 2);
  EXPECT_EQ(s->bDrawTempImageMode, 1);
  EXPECT_EQ(s->strPzExFontName, "Font A");
  EXPECT_EQ(s->bPzEmphasiseStr, 1);  // the low 16 bits
  EXPECT_EQ(s->bPzOpaqueStr, 0);
  EXPECT_EQ(s->dPzAdjustStr, 0.25);
  // part drawing reads the binder's values without a frame
  EXPECT_EQ(PzEmphasiseStr, 1);
  EXPECT_EQ(PzAdjustStr, 0.25);
}

TEST_F(SvyFrameSettingsTest, TheBinderValuesGoBackToTheBinderTheyCameFrom) {
  CString first = BinderIni();
  std::string other = tmp.Mod("other");
  TrelkIni::CreateBinderFolders(other.c_str(), {3, 4});
  {
    CVSvyFrameWnd frame;
    frame.SetPzEmphasiseLn(1);
    frame.SetPzAdjustStr(0.5);
    TrelkIni::SetBinderPath(other.c_str());  // another binder is open when the frame goes
  }
  EXPECT_NE(Bytes(first).find("_bPzOrder_Pzemphasise=1\r\n"), std::string::npos) << Bytes(first);
  EXPECT_NE(Bytes(first).find("_bPzOrder_PzadjustStr=0.5\r\n"), std::string::npos);
  EXPECT_EQ(Bytes(BinderIni()), "");
}

TEST_F(SvyFrameSettingsTest, WithoutABinderNoBinderFileIsWritten) {
  TrelkIni::SetBinderPath(nullptr);
  { CVSvyFrameWnd frame; }
  EXPECT_EQ(Bytes(BinderIni()), "");
  EXPECT_NE(Bytes(Profile()).find("_bShowWinsInit@101=0\r\n"), std::string::npos);
}

}  // namespace
