/*
 * The tests drive the frame's note sheets through creation, numbering, loading, saving and
 * deletion, then through the mouse, keyboard and menu. The frame holds the sheets in an array, and
 * each sheet has an ini file, in the system folder or in the binder's. Sheets take their starting
 * colour from a settings file with one section per kind. Most tests compare three things: the
 * sheet's members, the bytes of its file and its window. The clock is fixed and user input is
 * scripted, so dates and dialogs come out the same on each run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "documents/SvyModule.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/MsgDlgBar.h"
#include "frame/SvyFrameSettings.h"
#include "framelib/CVApp.h"
#include "mfc/CWinThread.h"
#include "platform/framelib/FrameTestUtil.h"
#include "tests/frame/ModuleStart.h"
#include "tests/frame/WindowPicture.h"
#include "suite/TrelkIni.h"
#include "suite/VfxUtil.h"
#include "win32/AtomicFile.h"
#include "win32/Clock.h"
#include "win32/InputState.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "win32/Profile.h"
#include "win32/Responder.h"
#include "win32/ScriptedResponder.h"

namespace {

namespace fs = std::filesystem;

// Starts each test with a loaded frame that has no sheets yet. Files a test writes later are
// unknown to this frame's array, though they still count when a new sheet looks for a free number.
class MsgSheets : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    svytest::FrameFolders::SetUp();
    svy::ClearShownLog();
    // The fields run year, month, day of week, day, hour, minute, second, so this is 2026/12/26
    // 6:05:09, the text expected in the files' date keys.
    SYSTEMTIME t{2026, 12, 6, 26, 6, 5, 9, 0};
    svy::SetLocalTimeForTest(&t);
    // the sheets' templates are the module's
    module = std::make_unique<svytest::ModuleStart>();
    // The module has to be attached before the frame is loaded, since the templates come from it.
    ASSERT_TRUE(module->Attached());
    frame = new CVSvyFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(128));
    app.m_pMainWnd = frame;
  }
  // The frame's window goes before the module whose templates it uses. A test that destroys the
  // frame itself sets the pointer to null so that it isn't destroyed twice. The fixed clock is
  // lifted at the end because it would otherwise carry over into later tests.
  void TearDown() override {
    app.m_pMainWnd = nullptr;
    if (frame) frame->DestroyWindow();
    module.reset();
    svy::SetLocalTimeForTest(nullptr);
    svytest::FrameFolders::TearDown();
  }
  static std::string SystemFolder() { return svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_MSGDLG)); }
  // This is the fixture's own binder, whatever binder path is set at the time; the deletion test
  // relies on that after switching to another binder.
  std::string BinderFolder() const { return svy::ToOsPath(binder.c_str()); }
  static std::string Name(const MsgDlgBar* s) { return std::string(s->GetFileName()); }
  // Needs at least one sheet: with an empty array the index would be -1. New sheets are appended,
  // so this is the one made last.
  MsgDlgBar* Last() const { return frame->GetMsgSheets().GetAt(frame->GetMsgSheets().GetSize() - 1); }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (int i = 0; i < frame->GetMsgSheets().GetSize(); ++i) out.push_back(Name(frame->GetMsgSheets().GetAt(i)));
    return out;
  }
  // As a member, the application outlives the frame, which TearDown destroys before the fixture's
  // members go.
  CVApp app{"msgsheets"};
  std::unique_ptr<svytest::ModuleStart> module;
  CVSvyFrameWnd* frame = nullptr;
};

// Numbers 0 and 2 are taken by empty files alone, so the gap at 1 is filled. The default text
// counts from one, which is why file 0001 carries "(2)".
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
  // The starting position is the default 14, 87 moved by the corner of the work area and 10 more
  // each way. With a work area at 0, 0 that gives 24, 97.
  const std::string px = std::to_string(14 + work.left + 10), py = std::to_string(87 + work.top + 10);
  std::string want = "[MSGDLGBAR]\r\n" + std::string("STRING=") + SJIS("(2)付箋システム共通") +
                     "\r\n"
                     "COLOR_R=255\r\nCOLOR_G=255\r\nCOLOR_B=0\r\n"
                     "PX=" +
                     px + "\r\nPY=" + py +
                     "\r\n"
                     "DefW=87\r\nDefH=14\r\n"
                     "CreateTime=2026/12/26 6:05:09\r\nUpdateTime=2026/12/26 6:05:09\r\n";
  // The whole file is compared, so key order, line ends and the unpadded hour are all fixed by
  // this text.
  EXPECT_EQ(svytest::ReadBytes(SystemFolder() + "/MsgDlg0001.ini"), want);
  // the window: the system template, the frame as its owner, shown
  ASSERT_NE(s->GetSafeHwnd(), nullptr);
  EXPECT_TRUE(s->GetExStyle() & WS_EX_TOOLWINDOW);
  EXPECT_EQ(s->GetParent(), frame);
  EXPECT_TRUE(s->IsWindowVisible());
  EXPECT_EQ(s->m_bInitialized, 1);
  // read back, the file gives the same sheet and the same bytes
  MsgDlgBar again("MsgDlg0001.ini", "", 0, 0, TRUE);
  // The second object has no window; it gets its values from the file alone, and saving it must
  // not alter a byte.
  EXPECT_EQ(again.m_strText, s->m_strText);
  EXPECT_EQ(again.m_nLeft, s->m_nLeft);
  EXPECT_EQ(again.m_strCreateTime, s->m_strCreateTime);
  ASSERT_TRUE(again.SaveSettings());
  EXPECT_EQ(svytest::ReadBytes(SystemFolder() + "/MsgDlg0001.ini"), want);
}

TEST_F(MsgSheets, ATitleIsTheTextAndTheKindsColourComesFromTheSettings) {
  // Only the red part is set, so green and blue fall back to the binder kind's built-in 255 and 0.
  // The colour passed to CreateMsgSheet is 0 and doesn't show in the result.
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
  // Files 0000 to 0098 make 99 sheets. The names around index 9 and 10 show that the number is
  // padded to four digits.
  for (int i = 0; i < 99; ++i) ASSERT_TRUE(frame->CreateMsgSheet("", 0, TRUE)) << i;
  std::vector<std::string> names = Names();
  EXPECT_EQ(names.front(), "MsgDlg0000.ini");
  EXPECT_EQ(names[9], "MsgDlg0009.ini");
  EXPECT_EQ(names[10], "MsgDlg0010.ini");
  EXPECT_EQ(names.back(), "MsgDlg0098.ini");
  EXPECT_EQ(Last()->m_strText.Utf8(), "(99)付箋システム共通");
  EXPECT_TRUE(svy::ShownLog().empty());
  // The hundredth request must fail without side effects: the array stays at 99, one stop message
  // appears and no file 0099 is left.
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
  // With the file gone, only the array still knows number 0. Handing it out again would give two
  // sheets the same file.
  fs::remove(SystemFolder() + "/MsgDlg0000.ini");
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, TRUE));
  EXPECT_EQ(Name(Last()), "MsgDlg0001.ini");
}

TEST_F(MsgSheets, WithoutABinderNoBinderSheetIsMade) {
  // With no binder path there is no folder for the file, so the call has to fail before it adds an
  // entry or creates a folder.
  TrelkIni::SetBinderPath(nullptr);
  EXPECT_FALSE(frame->CreateMsgSheet("", 0, FALSE));
  EXPECT_EQ(frame->GetMsgSheets().GetSize(), 0);
  EXPECT_FALSE(fs::exists(svy::ToOsPath(TrelkIni().GetBinderPath())));
}

TEST_F(MsgSheets, DeletionRemovesTheEntryAndTheFileWhereTheSheetCameFrom) {
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, FALSE));
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, TRUE));
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, TRUE));
  // The pointers are taken now because the array's indexes shift as soon as a sheet is deleted.
  MsgDlgBar* binderSheet = frame->GetMsgSheets().GetAt(0);
  MsgDlgBar* first = frame->GetMsgSheets().GetAt(1);
  // another binder is open now: the sheet still goes from its own
  std::string other = tmp.Mod("other");
  TrelkIni::CreateBinderFolders(other.c_str(), {3});
  TrelkIni::SetBinderPath(other.c_str());
  // The sheet has to remember its own folder. A path built from the binder open now would miss the
  // file and leave it behind.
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
  // The stranger names the same file as a sheet in the array, so sheets have to be matched by
  // object and not by file name; otherwise a live sheet's file would be lost.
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
  // Creating a sheet while the others are hidden turns the switch back on for the whole array, not
  // just for the new one.
  ASSERT_TRUE(frame->CreateMsgSheet("", 0, TRUE));
  EXPECT_EQ(frame->IsDrawMsg(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(frame->GetMsgSheets().GetAt(i)->IsWindowVisible()) << i;
  // the switch the sheets are left with is the one the frame keeps
  frame->DrawMsgSheet(FALSE);
  frame->DestroyWindow();
  // Cleared so that TearDown doesn't use the destroyed frame.
  frame = nullptr;
  // The default 9 is neither state of the switch, so a 0 here proves that the value was really
  // stored.
  EXPECT_EQ(app.GetProfileInt(SVYFRAME_SECTION, "_bShowHusenwnd", 9), 0);
  // The next frame gets no window: its constructor alone reads the switch and finds the three
  // sheets through their files.
  CVSvyFrameWnd next;
  EXPECT_EQ(next.IsDrawMsg(), 0);
  EXPECT_EQ(next.GetMsgSheets().GetSize(), 3);
}

TEST_F(MsgSheets, TheFramesCreationGivesEveryLoadedSheetItsWindow) {
  // The files must exist before the new frames are constructed, since the constructor loads them.
  // The fixture's own frame is older and doesn't hold them.
  svytest::WriteBytes(SystemFolder() + "/MsgDlg0004.ini", "[MSGDLGBAR]\r\nSTRING=sys\r\nPX=30\r\nPY=40\r\n");
  svytest::WriteBytes(BinderFolder() + "/MsgBnd0001.ini", "[MSGDLGBAR]\r\nSTRING=bnd\r\n");
  svytest::WriteBytes(BinderFolder() + "/MsgDlg0009.ini", "");  // not a binder sheet's name
  for (BOOL show : {TRUE, FALSE}) {
    auto* f = new CVSvyFrameWnd;
    // Two and not three: in the binder folder only names with the binder prefix count.
    EXPECT_EQ(f->GetMsgSheets().GetSize(), 2);
    // The switch is set before any sheet has a window, so LoadFrame has to apply it when it
    // creates them.
    f->DrawMsgSheet(show);
    ASSERT_TRUE(f->LoadFrame(128));
    for (int i = 0; i < 2; ++i) {
      MsgDlgBar* s = f->GetMsgSheets().GetAt(i);
      ASSERT_NE(s->GetSafeHwnd(), nullptr);
      EXPECT_EQ(s->GetParent(), f);
      EXPECT_EQ(s->IsWindowVisible(), show);
      // The tool-window style tells the two templates apart: system sheets have it and binder
      // sheets don't.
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
  // Asks for the work area that applies to a rectangle far outside the monitors, the same
  // situation the sheets below are in.
  ASSERT_TRUE(VfxGetWorkArea(&far, &work, 2));
  svytest::WriteBytes(SystemFolder() + "/MsgDlg0001.ini", "[MSGDLGBAR]\r\nPX=100000\r\nPY=100000\r\n");
  svytest::WriteBytes(SystemFolder() + "/MsgDlg0002.ini", "[MSGDLGBAR]\r\nPX=100000\r\nPY=100000\r\nDefW=" +
                                                              std::to_string(work.right - work.left + 1) + "\r\n");
  // The second sheet is one pixel wider than the work area, so no position could show it whole,
  // and it keeps the stored one.
  MsgDlgBar fits("MsgDlg0001.ini", "", 0, 0, TRUE), wide("MsgDlg0002.ini", "", 0, 0, TRUE);
  ASSERT_TRUE(fits.Create(IDD_MSGDLGBAR_SYSTEM, frame));
  ASSERT_TRUE(wide.Create(IDD_MSGDLGBAR_SYSTEM, frame));
  // The sheet is moved just far enough to touch the right and bottom edges. With a work area
  // ending at 1920, 1040 and the default size 87 by 14, it lands at 1833, 1026.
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
  // Text is cut at 254 bytes and never inside a character: after 253 letters a double-byte
  // character would need bytes 254 and 255, so it is dropped whole. Colour parts keep their low 8
  // bits, so 300 becomes 44 and -1 becomes 255. Sizes below one fall back to the default, while
  // positions may be negative and are held at the limits of an int.
  const Case cases[] = {
      {"no file", "", 14, 87, 87, 14, RGB(255, 255, 0), "given"},
      {"empty section", "[MSGDLGBAR]\r\n", 14, 87, 87, 14, RGB(255, 255, 0), "given"},
      {"every key",
       "[MSGDLGBAR]\r\nSTRING=x\r\nCOLOR_R=1\r\nCOLOR_G=2\r\nCOLOR_B=3\r\nPX=-5\r\nPY=6\r\nDefW=70\r\nDefH=20\r\n", -5,
       6, 70, 20, RGB(1, 2, 3), "x"},
      // numbers are read as atoi reads them: what is no number gives 0
      {"text for numbers", "[MSGDLGBAR]\r\nPX=abc\r\nPY=\r\nDefW=12px\r\nCOLOR_G=green\r\n", 0, 0, 12, 14,
       RGB(255, 0, 0), "given"},
      {"signs", "[MSGDLGBAR]\r\nPX=+12\r\nPY=-7x\r\n", 12, -7, 87, 14, RGB(255, 255, 0), "given"},
      {"numbers beyond an int", "[MSGDLGBAR]\r\nPX=99999999999\r\nPY=-99999999999\r\n", INT_MAX, INT_MIN, 87, 14,
       RGB(255, 255, 0), "given"},
      {"sizes below one", "[MSGDLGBAR]\r\nDefW=0\r\nDefH=-3\r\n", 14, 87, 87, 14, RGB(255, 255, 0), "given"},
      {"the smallest size", "[MSGDLGBAR]\r\nDefW=1\r\nDefH=1\r\n", 14, 87, 1, 1, RGB(255, 255, 0), "given"},
      {"a double-byte character across the buffer's end",
       "[MSGDLGBAR]\r\nSTRING=" + std::string(253, 'a') + SJIS("ア") + "\r\n", 14, 87, 87, 14, RGB(255, 255, 0),
       std::string(253, 'a')},
      {"colour beyond a byte", "[MSGDLGBAR]\r\nCOLOR_R=300\r\nCOLOR_B=-1\r\n", 14, 87, 87, 14, RGB(44, 255, 255),
       "given"},
      {"text beyond the buffer", "[MSGDLGBAR]\r\nSTRING=" + longText + "\r\n", 14, 87, 87, 14, RGB(255, 255, 0),
       longText.substr(0, 254)},
      {"another section", "[OTHER]\r\nPX=1\r\n", 14, 87, 87, 14, RGB(255, 255, 0), "given"},
  };
  for (const Case& c : cases) {
    // The file of the case before has to go, or the "no file" case would read it.
    fs::remove(SystemFolder() + "/MsgDlg0050.ini");
    if (!c.file.empty()) svytest::WriteBytes(SystemFolder() + "/MsgDlg0050.ini", c.file);
    MsgDlgBar s("MsgDlg0050.ini", "given", 0, 0, TRUE);
    EXPECT_EQ(s.m_nLeft, c.left) << c.what;
    EXPECT_EQ(s.m_nTop, c.top) << c.what;
    EXPECT_EQ(s.m_nWidth, c.width) << c.what;
    EXPECT_EQ(s.m_nHeight, c.height) << c.what;
    EXPECT_EQ(s.m_color, c.color) << c.what;
    EXPECT_EQ(std::string(s.m_strText), c.text) << c.what;
    // No case gives a creation date, so each shows the text for "not registered".
    EXPECT_EQ(s.m_strCreateTime.Utf8(), "未登録") << c.what;
  }
}

// ---- the sheet window and its files

std::string ColorIniPath() { return svy::ToOsPath(TrelkIni().GetTrelkPath(TRELKPATH_USERSETTING) + "\\MSGDLGBAR.INI"); }

// A sheet file as the layout gives it: section, then the ten keys in their order.
std::string SheetBytes(const std::string& text, int r, int g, int b, int px, int py, int w, int h,
                       const std::string& created, const std::string& updated) {
  // The text and dates go in as they are, so the caller passes them in CP932. Line ends are CR LF,
  // the last line included.
  return "[MSGDLGBAR]\r\nSTRING=" + text + "\r\nCOLOR_R=" + std::to_string(r) + "\r\nCOLOR_G=" + std::to_string(g) +
         "\r\nCOLOR_B=" + std::to_string(b) + "\r\nPX=" + std::to_string(px) + "\r\nPY=" + std::to_string(py) +
         "\r\nDefW=" + std::to_string(w) + "\r\nDefH=" + std::to_string(h) + "\r\nCreateTime=" + created +
         "\r\nUpdateTime=" + updated + "\r\n";
}

TEST_F(MsgSheets, SheetFilesAndDefaultColoursAreWrittenKeyByKeyInTheirOrder) {
  // a system sheet without a file: the defaults
  {
    MsgDlgBar s("MsgDlg0000.ini", "", 0, 0, TRUE);
    // Saving directly, without the frame, stamps no date: both date keys keep the "not registered"
    // text.
    ASSERT_TRUE(s.SaveSettings());
    EXPECT_EQ(svytest::ReadBytes(SystemFolder() + "/MsgDlg0000.ini"),
              SheetBytes("", 255, 255, 0, 14, 87, 87, 14, SJIS("未登録"), SJIS("未登録")));
  }
  // a binder sheet read and written again: its dates stay as they were written
  const std::string bnd = BinderFolder() + "/MsgBnd0001.ini";
  // The update date is deliberately no date at all; it has to pass through reading and writing as
  // plain text.
  const std::string given =
      SheetBytes(SJIS("境界確認"), 0, 0, 128, -20, 300, 120, 30, "2025/01/02 3:04:05", "whenever");
  svytest::WriteBytes(bnd, given);
  MsgDlgBar s("MsgBnd0001.ini", "", 0, 0, FALSE);
  EXPECT_EQ(s.m_strText.Utf8(), "境界確認");
  EXPECT_EQ(s.m_color, RGB(0, 0, 128));
  EXPECT_EQ(s.m_strUpdateTime, "whenever");
  ASSERT_TRUE(s.SaveSettings());
  EXPECT_EQ(svytest::ReadBytes(bnd), given);
  s.m_strText = "x";
  s.m_nLeft = 7;
  ASSERT_TRUE(s.SaveSettings());
  // Changing members and saving leaves the update date alone. It moves when the text is edited in
  // the window, as a later test shows.
  EXPECT_EQ(svytest::ReadBytes(bnd), SheetBytes("x", 0, 0, 128, 7, 300, 120, 30, "2025/01/02 3:04:05", "whenever"));
  // keys of an edited file keep their places, others stay, missing ones follow in order
  svytest::WriteBytes(bnd, "; mine\r\n[MSGDLGBAR]\r\nPY=5\r\nNOTE=keep\r\nSTRING=old\r\n[OTHER]\r\nA=1\r\n");
  MsgDlgBar edited("MsgBnd0001.ini", "", 0, 0, FALSE);
  // The file lacks most keys, so saving has to add them inside the sheet's own section, ahead of
  // [OTHER], without moving PY or STRING to their usual places.
  ASSERT_TRUE(edited.SaveSettings());
  EXPECT_EQ(svytest::ReadBytes(bnd),
            "; mine\r\n[MSGDLGBAR]\r\nPY=5\r\nNOTE=keep\r\nSTRING=old\r\nCOLOR_R=128\r\n"
            "COLOR_G=255\r\nCOLOR_B=0\r\nPX=14\r\nDefW=87\r\nDefH=14\r\nCreateTime=" +
                std::string(SJIS("未登録")) + "\r\nUpdateTime=" + SJIS("未登録") + "\r\n[OTHER]\r\nA=1\r\n");

  // the kinds' default colours, each section in its key order
  WriteMsgDlgBarIniColor(RGB(1, 2, 3), TRUE);
  // Writing the second kind must add its section and leave the first one as it was.
  WriteMsgDlgBarIniColor(RGB(200, 100, 50), FALSE);
  EXPECT_EQ(svytest::ReadBytes(ColorIniPath()),
            "[SysSetting]\r\nColR=1\r\nColG=2\r\nColB=3\r\n[BndSetting]\r\nColR=200\r\nColG=100\r\nColB=50\r\n");
  COLORREF sys = 0, bndColor = 0;
  ReadMsgDlgBarIniColor(sys, TRUE);
  ReadMsgDlgBarIniColor(bndColor, FALSE);
  EXPECT_EQ(sys, RGB(1, 2, 3));
  EXPECT_EQ(bndColor, RGB(200, 100, 50));
  // a missing key keeps the colour given; bytes beyond 8 bits are dropped
  svytest::WriteBytes(ColorIniPath(), "[SysSetting]\r\nColR=257\r\nColB=x\r\n");
  COLORREF c = RGB(9, 8, 7);
  ReadMsgDlgBarIniColor(c, TRUE);
  // Red 257 keeps its low 8 bits and becomes 1, green is missing and stays 8, and blue "x" is no
  // number and becomes 0.
  EXPECT_EQ(c, RGB(1, 8, 0));
}

TEST_F(MsgSheets, AFailedWriteLeavesTheOldSheetOrTheNewOne) {
  const std::string file = SystemFolder() + "/MsgDlg0003.ini";
  // Each step of the file write is made to fail at its first, second and third occurrence. A save
  // that wrote key by key straight into the file would then leave a mix of old and new values.
  for (svy::FileStep step : {svy::FileStep::Write, svy::FileStep::Sync, svy::FileStep::Close, svy::FileStep::Rename})
    for (int nth = 1; nth <= 3; ++nth) {
      // Both files are removed and written afresh, so each round starts from the same old state
      // whatever the round before left.
      fs::remove(file);
      fs::remove(ColorIniPath());
      MsgDlgBar s("MsgDlg0003.ini", "old", 0, 0, TRUE);
      ASSERT_TRUE(s.SaveSettings());
      WriteMsgDlgBarIniColor(RGB(1, 1, 1), TRUE);
      const std::string oldSheet = svytest::ReadBytes(file), oldColor = svytest::ReadBytes(ColorIniPath());
      s.m_strText = "new";
      s.m_nLeft = 500;
      s.m_nTop = 600;
      // Armed only after the old files are in place. The sheet and the colours are both written
      // under it, so the failure may hit either of them.
      svy::SetFileStepFailure(step, nth);
      BOOL saved = s.SaveSettings();
      WriteMsgDlgBarIniColor(RGB(2, 2, 2), TRUE);
      // Disarmed before the results are read, so it can't reach the next round's preparation.
      svy::SetFileStepFailure(step, 0);
      const std::string sheet = svytest::ReadBytes(file), color = svytest::ReadBytes(ColorIniPath());
      const std::string newSheet = SheetBytes("new", 255, 255, 0, 500, 600, 87, 14, SJIS("未登録"), SJIS("未登録"));
      EXPECT_TRUE(sheet == oldSheet || sheet == newSheet) << (int)step << " " << nth << "\n" << sheet;
      // The return value has to tell the truth: success exactly when the new bytes are in the
      // file. Position and text changed together, so a file with only some of the new values
      // equals neither version.
      EXPECT_EQ(sheet == newSheet, saved != FALSE) << (int)step << " " << nth;
      EXPECT_TRUE(color == oldColor || color == "[SysSetting]\r\nColR=2\r\nColG=2\r\nColB=2\r\n") << color;
    }
  // the first write failing: nothing of the new sheet is there
  MsgDlgBar s("MsgDlg0003.ini", "", 0, 0, TRUE);
  const std::string before = svytest::ReadBytes(file);
  // This text differs from both versions the loop may have left, so an unchanged file can't be
  // mistaken for a successful save.
  s.m_strText = "newer";
  svy::SetAtomicWriteFailure(1);
  EXPECT_FALSE(s.SaveSettings());
  svy::SetAtomicWriteFailure(0);
  EXPECT_EQ(svytest::ReadBytes(file), before);
}

TEST(MsgDlgBarText, TheTextIsBlackOnLightAndWhiteOnDarkSheets) {
  struct Case {
    COLORREF back, text;
  };
  // The limit lies between grey 128, which still gets white text, and grey 129, which gets black.
  // Full blue counts as dark and full green as light, so a plain average of the three parts would
  // not do.
  const Case cases[] = {
      {RGB(255, 255, 224), RGB(0, 0, 0)},        // light yellow
      {RGB(255, 255, 0), RGB(0, 0, 0)},          // the system sheets' yellow
      {RGB(128, 255, 0), RGB(0, 0, 0)},          // the binder sheets' yellow-green
      {RGB(0, 0, 128), RGB(255, 255, 255)},      // navy
      {RGB(128, 128, 128), RGB(255, 255, 255)},  // exactly 128
      {RGB(129, 129, 129), RGB(0, 0, 0)},       {RGB(0, 0, 255), RGB(255, 255, 255)},  // blue counts least
      {RGB(0, 255, 0), RGB(0, 0, 0)},                                                  // green most
  };
  for (const Case& c : cases) EXPECT_EQ(MsgDlgBarTextColor(c.back), c.text) << std::hex << c.back;
}

// The sheets that the frame has made, with their windows.
class MsgSheetWindows : public MsgSheets {
 protected:
  // A failed creation is only recorded and the test goes on, so the result would then be the sheet
  // made before, if there is one.
  MsgDlgBar* NewSheet(const char* text, BOOL bSystem) {
    EXPECT_TRUE(frame->CreateMsgSheet(text, 0, bSystem));
    return Last();
  }
  static HWND Edit(MsgDlgBar* s) { return s->GetDlgItem(IDC_MSGDLGBAR_EDIT)->GetSafeHwnd(); }
  // the user's press at a client point of the sheet, a move by (dx, dy) and the release
  static void Drag(MsgDlgBar* s, POINT at, int dx, int dy) {
    // Messages are pumped after each event so that the sheet handles the press before the move and
    // the move before the release. The move is relative to the cursor, which was first put on the
    // given client point in screen coordinates.
    POINT p = at;
    ::ClientToScreen(s->GetSafeHwnd(), &p);
    ::SetCursorPos(p.x, p.y);
    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    AfxPumpWaitingMessages();
    mouse_event(MOUSEEVENTF_MOVE, (DWORD)dx, (DWORD)dy, 0, 0);
    AfxPumpWaitingMessages();
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    AfxPumpWaitingMessages();
  }
  static CRect WindowRect(MsgDlgBar* s) {
    CRect r;
    s->GetWindowRect(&r);
    return r;
  }
};

TEST_F(MsgSheetWindows, TheSheetMovesOnlyWhenDraggedMoreThanAPixel) {
  MsgDlgBar* s = NewSheet("drag", TRUE);
  struct Case {
    int dx, dy;
    bool moves;
  };
  // Each axis counts on its own: (1, 1) stays within one pixel both ways and doesn't move the
  // sheet, while (2, 0) is enough.
  const Case cases[] = {{1, 0, false}, {0, -1, false}, {1, 1, false}, {-1, 1, false},
                        {2, 0, true},  {0, -2, true},  {5, 7, true},  {-30, 12, true}};
  for (const Case& c : cases) {
    // Read anew for each case, since the moves add up from one case to the next.
    const CRect before = WindowRect(s);
    Drag(s, POINT{20, 5}, c.dx, c.dy);
    const CRect after = WindowRect(s);
    // Once the limit is passed the sheet follows the full distance, without subtracting the first
    // pixel.
    const CPoint want = c.moves ? CPoint(before.left + c.dx, before.top + c.dy) : before.TopLeft();
    EXPECT_EQ(after.TopLeft(), want) << c.dx << "," << c.dy;
    EXPECT_EQ(after.Size(), before.Size());
    // the sheet keeps where it is; the capture ends with the release
    EXPECT_EQ(s->m_nLeft, after.left);
    EXPECT_EQ(s->m_nTop, after.top);
    EXPECT_EQ(::GetCapture(), nullptr);
  }
  // a size change is kept too
  s->SetWindowPos(nullptr, 0, 0, 150, 30, SWP_NOMOVE | SWP_NOZORDER);
  // The members follow the window on resizing, without a save in between; SaveSettings then writes
  // what they hold.
  EXPECT_EQ(s->m_nWidth, 150);
  EXPECT_EQ(s->m_nHeight, 30);
  ASSERT_TRUE(s->SaveSettings());
  MsgDlgBar again(s->GetFileName(), "", 0, 0, TRUE);
  EXPECT_EQ(again.m_nLeft, s->m_nLeft);
  EXPECT_EQ(again.m_nWidth, 150);
}

TEST_F(MsgSheetWindows, OnlyAChangeBeyondLetterCaseMovesTheUpdateDate) {
  struct Case {
    const char* from;
    const char* to;
    bool moves;
  };
  // "ア" is 83 41 and "ヂ" 83 61: lowering bytes would take them for the same text
  const Case cases[] = {{"Memo", "MEMO", false}, {"memo", "memo", false}, {"ア", "ヂ", true},
                        {"abc", "abd", true},    {"abc", "", true},       {"テスト", "てすと", true}};
  for (const Case& c : cases) {
    SYSTEMTIME t0{2026, 12, 6, 26, 6, 5, 9, 0}, t1{2026, 12, 0, 27, 10, 0, 0, 0};
    svy::SetLocalTimeForTest(&t0);
    MsgDlgBar* s = NewSheet(svy::Utf8ToCp932(c.from).c_str(), FALSE);
    // The clock moves on a day after creation, so an update date that moves can be told from the
    // creation date.
    svy::SetLocalTimeForTest(&t1);
    s->PostMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(10, 5));
    AfxPumpWaitingMessages();
    // The double click was only posted, so the edit is open once the messages have been pumped,
    // and it must have the focus before typing.
    ASSERT_TRUE(::IsWindowVisible(Edit(s)));
    EXPECT_EQ(::GetFocus(), Edit(s));
    ASSERT_TRUE(svy::UserReplaceText(Edit(s), svy::Utf8ToCp932(c.to)));
    AfxPumpWaitingMessages();
    ::SetFocus(frame->GetSafeHwnd());
    AfxPumpWaitingMessages();
    // Taking the focus away is what ends the editing: the edit hides and its text goes to the
    // sheet.
    EXPECT_FALSE(::IsWindowVisible(Edit(s))) << c.from;
    // The new text is kept even where only the letter case changed and the date therefore stays.
    EXPECT_EQ(s->m_strText.Utf8(), c.to);
    EXPECT_EQ(s->m_strCreateTime, "2026/12/26 6:05:09") << c.from;
    EXPECT_EQ(s->m_strUpdateTime, c.moves ? "2026/12/27 10:00:00" : "2026/12/26 6:05:09") << c.from << " " << c.to;
    frame->DeleteMsgSheet(s);
  }
}

TEST_F(MsgSheetWindows, TheMenuOffersItsCommandsAndAColourSetsTheKindsDefaultOnly) {
  MsgDlgBar* a = NewSheet("a", FALSE);
  MsgDlgBar* b = NewSheet("b", FALSE);
  // The bytes are taken before the colour is chosen, to compare with the file afterwards.
  const std::string aFile = svytest::ReadBytes(BinderFolder() + "/" + Name(a));
  svy::ScriptedResponder user;
  svy::ResponderScope scope(&user);
  // The answers are queued before the click, since the menu and the colour dialog take them while
  // the click is being handled.
  user.Menu(ID_MSGDLGBAR_COLOR);
  user.Color(RGB(0, 0, 128));
  svy::ClearShownLog();
  const POINT at{30, 6};
  ASSERT_TRUE(svy::UserHand(a->GetSafeHwnd(), [] { AfxPumpWaitingMessages(); }).RightClick(0, &at));
  std::vector<svy::UiShown> log = svy::ShownLog();
  // Two entries in this order: the menu first, then the dialog its command opened.
  ASSERT_EQ(log.size(), 2u);
  ASSERT_EQ(log[0].kind, svy::UiShown::PopupMenu);
  EXPECT_TRUE(log[0].type & TPM_RIGHTBUTTON);
  const std::vector<std::pair<UINT, std::string>> items = {
      {9049, "編集"}, {0, ""}, {9046, "色設定"}, {9047, "削除"}, {9048, "プロパティ"}};
  ASSERT_EQ(log[0].menu.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(log[0].menu[i].id, items[i].first);
    EXPECT_EQ(log[0].menu[i].separator, items[i].first == 0);
    EXPECT_EQ(svy::Cp932ToUtf8(log[0].menu[i].text), items[i].second);
    EXPECT_FALSE(log[0].menu[i].grayed);
  }
  EXPECT_EQ(log[1].kind, svy::UiShown::ColorDialog);
  // No queued answer is left, so the menu and the dialog each took theirs.
  EXPECT_EQ(user.Remaining(), 0u);
  EXPECT_EQ(a->m_color, RGB(0, 0, 128));
  EXPECT_EQ(b->m_color, RGB(128, 255, 0));
  // the kind's default changed, the sheet's file waits for its saving
  COLORREF def = 0;
  ReadMsgDlgBarIniColor(def, FALSE);
  EXPECT_EQ(def, RGB(0, 0, 128));
  EXPECT_EQ(svytest::ReadBytes(BinderFolder() + "/" + Name(a)), aFile);
  // A sheet made after the choice shows the new default, while the other binder sheet keeps its
  // colour and the system kind keeps its own default.
  EXPECT_EQ(NewSheet("c", FALSE)->m_color, RGB(0, 0, 128));
  EXPECT_EQ(NewSheet("d", TRUE)->m_color, RGB(255, 255, 0));
  // a cancelled dialog changes nothing
  user.CancelCommonDialog();
  // The command goes straight to the sheet without the menu, so only the cancelled dialog needs an
  // answer.
  b->SendMessage(WM_COMMAND, ID_MSGDLGBAR_COLOR);
  EXPECT_EQ(b->m_color, RGB(128, 255, 0));
  // "編集" shows the edit, "削除" takes the sheet and its file away
  user.Menu(ID_MSGDLGBAR_EDIT);
  ASSERT_TRUE(svy::UserHand(b->GetSafeHwnd(), [] { AfxPumpWaitingMessages(); }).RightClick(0, &at));
  EXPECT_TRUE(::IsWindowVisible(Edit(b)));
  // The path is built while the sheet still exists. After the deletion its pointer is only
  // compared, not followed.
  const std::string bPath = BinderFolder() + "/" + Name(b);
  ASSERT_TRUE(fs::exists(bPath));
  user.Menu(ID_MSGDLGBAR_DELETE);
  ASSERT_TRUE(svy::UserHand(b->GetSafeHwnd(), [] { AfxPumpWaitingMessages(); }).RightClick(0, &at));
  EXPECT_FALSE(fs::exists(bPath));
  EXPECT_EQ(frame->GetMsgSheets().Find(b), -1);
  EXPECT_EQ(user.Remaining(), 0u);
}

TEST_F(MsgSheetWindows, ThePropertiesShowTheDatesAndTheKind) {
  struct Case {
    BOOL system;
    const char* kind;
  };
  for (const Case c : {Case{TRUE, "システム共通"}, Case{FALSE, "バインダー単位"}}) {
    MsgDlgBar* s = NewSheet("p", c.system);
    // Changed in memory and not saved, so the dialog must show the sheet's member and not what its
    // file holds.
    s->m_strUpdateTime = "later";
    svy::ClearShownLog();
    s->SendMessage(WM_COMMAND, ID_MSGDLGBAR_PROPERTY);
    std::vector<svy::UiShown> log = svy::ShownLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].kind, svy::UiShown::Dialog);
    const svy::UiDialog& d = log[0].dialog;
    EXPECT_EQ(d.templateId, 10056u);
    // Find gives null for a control that isn't there, so all three are checked before their texts
    // are read.
    ASSERT_TRUE(d.Find(10072) && d.Find(10073) && d.Find(10099));
    EXPECT_EQ(svy::Cp932ToUtf8(d.Find(10072)->text), "  作成日：2026/12/26 6:05:09");
    EXPECT_EQ(svy::Cp932ToUtf8(d.Find(10073)->text), "  更新日：later");
    EXPECT_EQ(svy::Cp932ToUtf8(d.Find(10099)->text), c.kind);
  }
}

TEST_F(MsgSheetWindows, EscapeNeverClosesTheSheet) {
  MsgDlgBar* s = NewSheet("esc", TRUE);
  svy::UserHand hand(s->GetSafeHwnd(), [] { AfxPumpWaitingMessages(); });
  // on the sheet itself, then in its edit
  ASSERT_TRUE(hand.Key(VK_ESCAPE));
  EXPECT_TRUE(s->IsWindowVisible());
  // Opens the edit so that the second Escape is tried with text being typed. It must neither close
  // the sheet nor end the editing.
  s->SendMessage(WM_COMMAND, ID_MSGDLGBAR_EDIT);
  ASSERT_TRUE(svy::UserReplaceText(Edit(s), "typed"));
  AfxPumpWaitingMessages();
  ASSERT_TRUE(hand.Key(VK_ESCAPE));
  EXPECT_TRUE(s->IsWindowVisible());
  EXPECT_TRUE(::IsWindowVisible(Edit(s)));
  // keys pressed while Escape is held go nowhere
  svy::SetKeyDown(VK_ESCAPE, true);
  EXPECT_TRUE(hand.Key(VK_RETURN));
  EXPECT_TRUE(hand.Key('Q'));
  // Released again so that the held key doesn't affect whatever runs next.
  svy::SetKeyDown(VK_ESCAPE, false);
  EXPECT_TRUE(s->IsWindowVisible());
  EXPECT_EQ(frame->GetMsgSheets().Find(s), frame->GetMsgSheets().GetSize() - 1);
  char text[32] = {};
  ::GetWindowText(Edit(s), text, sizeof text);
  // Neither Return nor Q reached the edit while Escape was down, so the text is unchanged.
  EXPECT_STREQ(text, "typed");
}

TEST_F(MsgSheetWindows, TheDialogLibrarysFrameSwitchIsOffOnlyWhileTheSheetIsMade) {
  // Both stored values are tried: the sheet must come out without the attribute either way, and
  // the user's setting must be back afterwards, not simply left at 0 or 1.
  for (int stored : {1, 0}) {
    app.WriteProfileInt("Vfx\\VfxDialog", "_mode_SetDwmAttr", stored);
    MsgDlgBar* s = NewSheet("dwm", TRUE);
    EXPECT_FALSE(s->IsDwmAttrSet());
    EXPECT_EQ(app.GetProfileInt("Vfx\\VfxDialog", "_mode_SetDwmAttr", 9), (UINT)stored);
  }
  // the edit follows the sheet's width, the height stays
  MsgDlgBar* s = Last();
  CRect edit0;
  ::GetWindowRect(Edit(s), &edit0);
  s->SetWindowPos(nullptr, 0, 0, WindowRect(s).Width() + 40, WindowRect(s).Height(), SWP_NOMOVE | SWP_NOZORDER);
  CRect edit1;
  ::GetWindowRect(Edit(s), &edit1);
  // Only the width is compared, and it grows by exactly the 40 pixels added to the sheet.
  EXPECT_EQ(edit1.Width(), edit0.Width() + 40);
}

TEST_F(MsgSheetWindows, ASystemAndABinderSheetLookAsTheReferenceImages) {
  MsgDlgBar* sys = NewSheet(SJIS("境界杭 No.12 確認"), TRUE);
  // A fixed size is set because the picture must match the reference in its dimensions as well.
  sys->SetWindowPos(nullptr, 0, 0, 160, 28, SWP_NOMOVE | SWP_NOZORDER);
  svytest::CompareWindowPicture(*sys, tmp.Os("msgsheet-system.png"), "msgsheet-system.png");
  // a dark binder sheet: white text
  WriteMsgDlgBarIniColor(RGB(0, 0, 128), FALSE);
  // Made after the default colour was written, because a sheet takes its colour when it is
  // created.
  MsgDlgBar* bnd = NewSheet(SJIS("立会い 12/26"), FALSE);
  bnd->SetWindowPos(nullptr, 0, 0, 160, 28, SWP_NOMOVE | SWP_NOZORDER);
  svytest::CompareWindowPicture(*bnd, tmp.Os("msgsheet-binder.png"), "msgsheet-binder.png");
}

}  // namespace
