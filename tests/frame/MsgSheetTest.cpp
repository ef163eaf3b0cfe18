#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "documents/SvyModule.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/MsgDlgBar.h"
#include "frame/SvyFrameSettings.h"
#include "framelib/CVApp.h"
#include "platform/framelib/FrameTestUtil.h"
#include "suite/TrelkIni.h"
#include "suite/VfxUtil.h"
#include "win32/Clock.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "win32/Profile.h"
#include "win32/Responder.h"

namespace {

namespace fs = std::filesystem;

class MsgSheets : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    svytest::FrameFolders::SetUp();
    svy::ClearShownLog();
    SYSTEMTIME t{2026, 12, 6, 26, 6, 5, 9, 0};
    svy::SetLocalTimeForTest(&t);
    // the sheets' templates are the module's
    module = LoadLibrary(SVY_MODULE_FILENAME);
    ASSERT_EQ(DllMain((HINSTANCE)module, DLL_PROCESS_ATTACH, nullptr), 1);
    frame = new CVSvyFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(128));
    app.m_pMainWnd = frame;
  }
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    if (frame) frame->DestroyWindow();
    if (module) {
      DllMain((HINSTANCE)module, DLL_PROCESS_DETACH, nullptr);
      FreeLibrary(module);
    }
    svy::SetLocalTimeForTest(nullptr);
    svytest::FrameFolders::TearDown();
  }
  static std::string SystemFolder() { return svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_MSGDLG)); }
  std::string BinderFolder() const { return svy::ToOsPath(binder.c_str()); }
  static std::string Name(const MsgDlgBar* s) { return std::string(s->GetFileName()); }
  MsgDlgBar* Last() const { return frame->GetMsgSheets().GetAt(frame->GetMsgSheets().GetSize() - 1); }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (int i = 0; i < frame->GetMsgSheets().GetSize(); ++i) out.push_back(Name(frame->GetMsgSheets().GetAt(i)));
    return out;
  }
  CVApp app{"msgsheets"};
  HMODULE module = nullptr;
  CVSvyFrameWnd* frame = nullptr;
};

TEST_F(MsgSheets, ANewSystemSheetTakesTheFirstFreeNumberAndWritesItsFile) {
  svytest::WriteBytes(SystemFolder() + "/MsgDlg0000.ini", "");
  svytest::WriteBytes(SystemFolder() + "/MsgDlg0002.ini", "");
  ASSERT_TRUE(frame->CreateMsgSheet("", RGB(1, 2, 3), TRUE));
  MsgDlgBar* s = Last();
  EXPECT_EQ(Name(s), "MsgDlg0001.ini");
  EXPECT_EQ(s->m_strText.Utf8(), "(2)付箋システム共通");
  EXPECT_EQ(s->m_dwValue, RGB(1, 2, 3));  // kept; the colour is the kind's
  RECT work{};
  ASSERT_TRUE(VfxGetWorkArea(frame->GetSafeHwnd(), &work, 2));
  const std::string px = std::to_string(14 + work.left + 10), py = std::to_string(87 + work.top + 10);
  std::string want = "[MSGDLGBAR]\r\n" + std::string("STRING=") + SJIS("(2)付箋システム共通") +
                     "\r\n"
                     "COLOR_R=255\r\nCOLOR_G=255\r\nCOLOR_B=0\r\n"
                     "PX=" +
                     px + "\r\nPY=" + py +
                     "\r\n"
                     "DefW=87\r\nDefH=14\r\n"
                     "CreateTime=2026/12/26 6:05:09\r\nUpdateTime=2026/12/26 6:05:09\r\n";
  EXPECT_EQ(svytest::ReadBytes(SystemFolder() + "/MsgDlg0001.ini"), want);
  // the window: the system template, the frame as its owner, shown
  ASSERT_NE(s->GetSafeHwnd(), nullptr);
  EXPECT_TRUE(s->GetExStyle() & WS_EX_TOOLWINDOW);
  EXPECT_EQ(s->GetParent(), frame);
  EXPECT_TRUE(s->IsWindowVisible());
  EXPECT_EQ(s->m_bInitialized, 1);
  // read back, the file gives the same sheet and the same bytes
  MsgDlgBar again("MsgDlg0001.ini", "", 0, 0, TRUE);
  EXPECT_EQ(again.m_strText, s->m_strText);
  EXPECT_EQ(again.m_nLeft, s->m_nLeft);
  EXPECT_EQ(again.m_strCreateTime, s->m_strCreateTime);
  ASSERT_TRUE(again.SaveSettings());
  EXPECT_EQ(svytest::ReadBytes(SystemFolder() + "/MsgDlg0001.ini"), want);
}

TEST_F(MsgSheets, ATitleIsTheTextAndTheKindsColourComesFromTheSettings) {
  WritePrivateProfileString("BndSetting", "ColR", "10",
                            (TrelkIni().GetTrelkPath(TRELKPATH_USERSETTING) + "\\MSGDLGBAR.INI"));
  ASSERT_TRUE(frame->CreateMsgSheet(SJIS("現場メモ"), 0, FALSE));
  MsgDlgBar* s = Last();
  EXPECT_EQ(Name(s), "MsgBnd0000.ini");
  EXPECT_EQ(s->m_strText.Utf8(), "現場メモ");
  EXPECT_EQ(s->m_color, RGB(10, 255, 0));
  EXPECT_FALSE(s->GetExStyle() & WS_EX_TOOLWINDOW);
  EXPECT_TRUE(fs::exists(BinderFolder() + "/MsgBnd0000.ini"));
}

TEST_F(MsgSheets, NinetyNineOfEachKindThenTheLimitMessage) {
  for (int i = 0; i < 99; ++i) ASSERT_TRUE(frame->CreateMsgSheet("", 0, TRUE)) << i;
  std::vector<std::string> names = Names();
  EXPECT_EQ(names.front(), "MsgDlg0000.ini");
  EXPECT_EQ(names[9], "MsgDlg0009.ini");
  EXPECT_EQ(names[10], "MsgDlg0010.ini");
  EXPECT_EQ(names.back(), "MsgDlg0098.ini");
  EXPECT_EQ(Last()->m_strText.Utf8(), "(99)付箋システム共通");
  EXPECT_TRUE(svy::ShownLog().empty());
  EXPECT_FALSE(frame->CreateMsgSheet("", 0, TRUE));
  EXPECT_EQ(frame->GetMsgSheets().GetSize(), 99);
  ASSERT_EQ(svy::ShownLog().size(), 1u);
  EXPECT_EQ(svy::ShownLog()[0].text, SJIS("制限エラー：\n作成できる付箋は99個までです。"));
  EXPECT_EQ(svy::ShownLog()[0].type & MB_ICONMASK, (UINT)MB_ICONSTOP);
  EXPECT_FALSE(fs::exists(SystemFolder() + "/MsgDlg0099.ini"));
  // binder sheets are numbered on their own
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, FALSE));
  EXPECT_EQ(Name(Last()), "MsgBnd0000.ini");
}

TEST_F(MsgSheets, ANumberHeldInTheArrayIsTakenEvenWithoutItsFile) {
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, TRUE));
  fs::remove(SystemFolder() + "/MsgDlg0000.ini");
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, TRUE));
  EXPECT_EQ(Name(Last()), "MsgDlg0001.ini");
}

TEST_F(MsgSheets, WithoutABinderNoBinderSheetIsMade) {
  TrelkIni::SetBinderPath(nullptr);
  EXPECT_FALSE(frame->CreateMsgSheet("", 0, FALSE));
  EXPECT_EQ(frame->GetMsgSheets().GetSize(), 0);
  EXPECT_FALSE(fs::exists(svy::ToOsPath(TrelkIni().GetBinderPath())));
}

TEST_F(MsgSheets, DeletionRemovesTheEntryAndTheFileWhereTheSheetCameFrom) {
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, FALSE));
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, TRUE));
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, TRUE));
  MsgDlgBar* binderSheet = frame->GetMsgSheets().GetAt(0);
  MsgDlgBar* first = frame->GetMsgSheets().GetAt(1);
  // another binder is open now: the sheet still goes from its own
  std::string other = tmp.Mod("other");
  TrelkIni::CreateBinderFolders(other.c_str(), {3});
  TrelkIni::SetBinderPath(other.c_str());
  frame->DeleteMsgSheet(binderSheet);
  EXPECT_FALSE(fs::exists(BinderFolder() + "/MsgBnd0000.ini"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"MsgDlg0000.ini", "MsgDlg0001.ini"}));
  // the file removed meanwhile: the entry still goes
  fs::remove(SystemFolder() + "/MsgDlg0000.ini");
  frame->DeleteMsgSheet(first);
  // the sheet is alive until the handler that asked has returned
  EXPECT_EQ(first->m_strText.Utf8(), "(1)付箋システム共通");
  EXPECT_EQ(Names(), (std::vector<std::string>{"MsgDlg0001.ini"}));
  EXPECT_TRUE(fs::exists(SystemFolder() + "/MsgDlg0001.ini"));
  // a sheet not in the array: nothing
  MsgDlgBar stranger("MsgDlg0001.ini", "", 0, 0, TRUE);
  frame->DeleteMsgSheet(&stranger);
  frame->DeleteMsgSheet(nullptr);
  EXPECT_TRUE(fs::exists(SystemFolder() + "/MsgDlg0001.ini"));
  EXPECT_EQ(frame->GetMsgSheets().GetSize(), 1);
}

TEST_F(MsgSheets, DrawingShowsOrHidesEverySheetAndANewSheetShowsThemAll) {
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, TRUE));
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, FALSE));
  frame->DrawMsgSheet(FALSE);
  EXPECT_EQ(frame->IsDrawMsg(), 0);
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(frame->GetMsgSheets().GetAt(i)->IsWindowVisible());
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, TRUE));
  EXPECT_EQ(frame->IsDrawMsg(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame->GetMsgSheets().GetAt(i)->IsWindowVisible()) << i;
  // the switch the sheets are left with is the one the frame keeps
  frame->DrawMsgSheet(FALSE);
  frame->DestroyWindow();
  frame = nullptr;
  EXPECT_EQ(app.GetProfileInt(SVYFRAME_SECTION, "_bShowHusenwnd", 9), 0);
  CVSvyFrameWnd next;
  EXPECT_EQ(next.IsDrawMsg(), 0);
  EXPECT_EQ(next.GetMsgSheets().GetSize(), 3);
}

TEST_F(MsgSheets, TheFramesCreationGivesEveryLoadedSheetItsWindow) {
  svytest::WriteBytes(SystemFolder() + "/MsgDlg0004.ini", "[MSGDLGBAR]\r\nSTRING=sys\r\nPX=30\r\nPY=40\r\n");
  svytest::WriteBytes(BinderFolder() + "/MsgBnd0001.ini", "[MSGDLGBAR]\r\nSTRING=bnd\r\n");
  svytest::WriteBytes(BinderFolder() + "/MsgDlg0009.ini", "");  // not a binder sheet's name
  for (BOOL show : {TRUE, FALSE}) {
    auto* f = new CVSvyFrameWnd;
    EXPECT_EQ(f->GetMsgSheets().GetSize(), 2);
    f->DrawMsgSheet(show);
    ASSERT_TRUE(f->LoadFrame(128));
    for (int i = 0; i < 2; ++i) {
      MsgDlgBar* s = f->GetMsgSheets().GetAt(i);
      ASSERT_NE(s->GetSafeHwnd(), nullptr);
      EXPECT_EQ(s->GetParent(), f);
      EXPECT_EQ(s->IsWindowVisible(), show);
      EXPECT_EQ((s->GetExStyle() & WS_EX_TOOLWINDOW) != 0, s->IsSystem() != 0);
      if (s->IsSystem()) {
        CRect r;
        s->GetWindowRect(&r);
        EXPECT_EQ(r.left, 30);
        EXPECT_EQ(r.top, 40);
        EXPECT_EQ(s->m_strText, "sys");
      }
    }
    f->DestroyWindow();
  }
}

TEST_F(MsgSheets, ASheetOffTheMonitorsComesBackWhenItFits) {
  RECT work{};
  RECT far{100000, 100000, 100001, 100001};
  ASSERT_TRUE(VfxGetWorkArea(&far, &work, 2));
  svytest::WriteBytes(SystemFolder() + "/MsgDlg0001.ini", "[MSGDLGBAR]\r\nPX=100000\r\nPY=100000\r\n");
  svytest::WriteBytes(SystemFolder() + "/MsgDlg0002.ini", "[MSGDLGBAR]\r\nPX=100000\r\nPY=100000\r\nDefW=" +
                                                              std::to_string(work.right - work.left + 1) + "\r\n");
  MsgDlgBar fits("MsgDlg0001.ini", "", 0, 0, TRUE), wide("MsgDlg0002.ini", "", 0, 0, TRUE);
  ASSERT_TRUE(fits.Create(IDD_MSGDLGBAR_SYSTEM, frame));
  ASSERT_TRUE(wide.Create(IDD_MSGDLGBAR_SYSTEM, frame));
  EXPECT_EQ(fits.m_nLeft, work.right - 87);
  EXPECT_EQ(fits.m_nTop, work.bottom - 14);
  EXPECT_EQ(wide.m_nLeft, 100000);
  EXPECT_EQ(wide.m_nTop, 100000);
}

TEST_F(MsgSheets, ASheetFileReadsWhatItCanAndDefaultsTheRest) {
  struct Case {
    const char* what;
    std::string file;
    int left, top, width, height;
    COLORREF color;
    std::string text;
  };
  std::string longText(300, 'a');
  const Case cases[] = {
      {"no file", "", 14, 87, 87, 14, RGB(255, 255, 0), "given"},
      {"empty section", "[MSGDLGBAR]\r\n", 14, 87, 87, 14, RGB(255, 255, 0), "given"},
      {"every key",
       "[MSGDLGBAR]\r\nSTRING=x\r\nCOLOR_R=1\r\nCOLOR_G=2\r\nCOLOR_B=3\r\nPX=-5\r\nPY=6\r\nDefW=70\r\nDefH=20\r\n", -5,
       6, 70, 20, RGB(1, 2, 3), "x"},
      {"text for numbers", "[MSGDLGBAR]\r\nPX=abc\r\nPY=\r\nDefW=12px\r\nCOLOR_G=green\r\n", 14, 87, 12, 14,
       RGB(255, 255, 0), "given"},
      {"numbers beyond an int", "[MSGDLGBAR]\r\nPX=99999999999\r\nPY=-99999999999\r\n", 14, 87, 87, 14,
       RGB(255, 255, 0), "given"},
      {"colour beyond a byte", "[MSGDLGBAR]\r\nCOLOR_R=300\r\nCOLOR_B=-1\r\n", 14, 87, 87, 14, RGB(44, 255, 255),
       "given"},
      {"text beyond the buffer", "[MSGDLGBAR]\r\nSTRING=" + longText + "\r\n", 14, 87, 87, 14, RGB(255, 255, 0),
       longText.substr(0, 254)},
      {"another section", "[OTHER]\r\nPX=1\r\n", 14, 87, 87, 14, RGB(255, 255, 0), "given"},
  };
  for (const Case& c : cases) {
    fs::remove(SystemFolder() + "/MsgDlg0050.ini");
    if (!c.file.empty()) svytest::WriteBytes(SystemFolder() + "/MsgDlg0050.ini", c.file);
    MsgDlgBar s("MsgDlg0050.ini", "given", 0, 0, TRUE);
    EXPECT_EQ(s.m_nLeft, c.left) << c.what;
    EXPECT_EQ(s.m_nTop, c.top) << c.what;
    EXPECT_EQ(s.m_nWidth, c.width) << c.what;
    EXPECT_EQ(s.m_nHeight, c.height) << c.what;
    EXPECT_EQ(s.m_color, c.color) << c.what;
    EXPECT_EQ(std::string(s.m_strText), c.text) << c.what;
    EXPECT_EQ(s.m_strCreateTime.Utf8(), "未登録") << c.what;
  }
}

}  // namespace
