#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/QRXCooperate.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdManager.h"
#include "framelib/VCmdProcMng.h"
#include "platform/framelib/HostFixture.h"
#include "suite/QRXLibraries.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/Responder.h"

namespace {

using Strings = std::vector<std::string>;

// The stand-ins' record as text: "entry argument stocker-loads", the main window as "main".
Strings Calls(HWND main) {
  Strings out;
  // The test on main comes first so that a null main window does not turn an argument of 0 into
  // "main". A call with a null parent therefore reads "QRXSettingBaseDlgFunc 0 1".
  for (const svy::QRXCall& c : svy::QRXLibraries().calls)
    out.push_back(c.entry + " " + (main && c.arg == (UINT_PTR)main ? "main" : std::to_string(c.arg)) + " " +
                  std::to_string(c.stockerLoads));
  return out;
}

class QRXExchange : public svytest::HostTest {
 protected:
  void SetUp() override {
    svytest::HostTest::SetUp();
    svy::ResetQRXLibraries();
  }
  void TearDown() override {
    svy::ResetQRXLibraries();
    svytest::HostTest::TearDown();
  }
  HWND Main() const { return frame->GetSafeHwnd(); }
  // Looks at the loads still held, not at those ever made, so a library that was loaded and freed
  // again passes.
  void ExpectNothingLoaded() {
    EXPECT_EQ(svy::NamedLibraryLoadCount(QRX_STOCKER_LIBNAME), 0);
    EXPECT_EQ(svy::NamedLibraryLoadCount(QRX_CONVERTER_LIBNAME), 0);
  }
};

TEST_F(QRXExchange, CooperateRunsTheEntriesInOrderAndFreesBothLibraries) {
  struct Row {
    const char* what;
    const char* missingLibrary;  // or null
    const char* missingEntry;    // of the library that has it, or null
    DWORD start;
    int answer;
    bool writes;  // whether a confirming dialog writes the value
    Strings calls;
    int converterLoads;
  };
  // The dialog shows 2 stocker loads because it takes its own load on top of the one held since
  // the start. By the read that second load is gone, and the first lasts until after the end call.
  const char* kStart = "QRXCalStartFunc 0 1";
  const char* kDialog = "QRXCooperationDlgFunc main 2";
  const char* kRead = "SvyCnvReadQRX 7 1";
  const char* kEnd = "QRXCalEndFunc 5 1";
  // The end entry is called only for a start handle other than 0, and gets that handle, here 5.
  // The read needs a dialog answer of 1. An absent start entry leaves the handle at 0, so the
  // dialog and read still run but no end follows. Without the stocker itself nothing is called at
  // all.
  const Row rows[] = {
      {"confirmed", nullptr, nullptr, 5, 1, true, {kStart, kDialog, kRead, kEnd}, 1},
      {"declined", nullptr, nullptr, 5, 0, true, {kStart, kDialog, kEnd}, 0},
      {"no calculation, confirmed", nullptr, nullptr, 0, 1, true, {kStart, kDialog, kRead}, 1},
      {"no calculation, declined", nullptr, nullptr, 0, 0, true, {kStart, kDialog}, 0},
      {"confirmed without a value", nullptr, nullptr, 5, 1, false, {kStart, kDialog, "SvyCnvReadQRX 0 1", kEnd}, 1},
      {"no stocker", QRX_STOCKER_LIBNAME, nullptr, 5, 1, true, {}, 0},
      {"no converter", QRX_CONVERTER_LIBNAME, nullptr, 5, 1, true, {kStart, kDialog, kEnd}, 0},
      {"no start entry", QRX_STOCKER_LIBNAME, QRX_ENTRY_CALSTART, 5, 1, true, {kDialog, kRead}, 1},
      {"no end entry", QRX_STOCKER_LIBNAME, QRX_ENTRY_CALEND, 5, 1, true, {kStart, kDialog, kRead}, 1},
      {"no dialog entry", QRX_STOCKER_LIBNAME, QRX_ENTRY_COOPERATIONDLG, 5, 1, true, {kStart, kEnd}, 0},
      {"no read entry", QRX_CONVERTER_LIBNAME, QRX_ENTRY_READQRX, 5, 1, true, {kStart, kDialog, kEnd}, 1},
  };
  for (const Row& r : rows) {
    svy::ResetQRXLibraries();
    svy::QRXStandIns& s = svy::QRXLibraries();
    s.startHandle = r.start;
    s.dialogAnswer = r.answer;
    s.dialogResult = 7;
    // Only ever switched off here. The reset at the head of the loop has to switch it on again, as
    // the rows after "confirmed without a value" expect the read to get 7. In that row itself the
    // read gets 0, the value's state before the dialog.
    if (!r.writes) s.dialogWrites = false;
    // Taken as a difference, so loads made by earlier rows do not count. "No read entry" expects 1
    // with no read call: the converter was loaded before the entry was looked up.
    int loadsBefore = svy::NamedLibraryLoadsEver(QRX_CONVERTER_LIBNAME);
    {
      // Held by pointer because some rows take nothing away. The block ends its life before the
      // checks, so the library is absent for the exchange alone.
      std::unique_ptr<svy::NamedLibraryMissing> gone;
      if (r.missingLibrary) gone = std::make_unique<svy::NamedLibraryMissing>(r.missingLibrary, r.missingEntry);
      QRXCooperate();
    }
    EXPECT_EQ(Calls(Main()), r.calls) << r.what;
    EXPECT_EQ(svy::NamedLibraryLoadsEver(QRX_CONVERTER_LIBNAME) - loadsBefore, r.converterLoads) << r.what;
    ExpectNothingLoaded();
    EXPECT_FALSE(QRXIsExchanging());
  }
}

// The answers are odd on purpose: 42, -3, 9 and all bits set would not survive being turned into a
// yes or no or cut short. With the library or entry gone, the setting dialog and the read both
// answer 0.
TEST_F(QRXExchange, TheSingleCallsPassTheirAnswersThrough) {
  svy::QRXStandIns& s = svy::QRXLibraries();
  s.settingAnswer = 42;
  s.converterAnswer = -3;
  s.dialogAnswer = 9;
  s.dialogResult = 0xFFFFFFFF;
  EXPECT_EQ(QRXSettingBaseDlg(frame), 42);
  EXPECT_EQ(QRXSettingBaseDlg(nullptr), 42);
  EXPECT_EQ(QRXReadConverted(12), -3);
  DWORD v = 0;
  EXPECT_EQ(QRXCooperationDlg(frame, &v), 9);
  EXPECT_EQ(v, 0xFFFFFFFFu);
  // The read shows 0 stocker loads because it needs the converter alone. The other calls show 1,
  // each loading the stocker for itself.
  EXPECT_EQ(Calls(Main()), (Strings{"QRXSettingBaseDlgFunc main 1", "QRXSettingBaseDlgFunc 0 1", "SvyCnvReadQRX 12 0",
                                    "QRXCooperationDlgFunc main 1"}));
  ExpectNothingLoaded();
  {
    svy::NamedLibraryMissing gone(QRX_STOCKER_LIBNAME, QRX_ENTRY_SETTINGBASEDLG);
    EXPECT_EQ(QRXSettingBaseDlg(frame), 0);
  }
  {
    svy::NamedLibraryMissing gone(QRX_CONVERTER_LIBNAME);
    EXPECT_EQ(QRXReadConverted(1), 0);
  }
  // Both start with values that are neither null nor 0, so the checks below prove that QRXCalStart
  // clears them when the stocker cannot be loaded. It answers 1 in that case, unlike the calls
  // above, which answer 0.
  HINSTANCE h = (HINSTANCE)1;
  DWORD calc = 99;
  {
    svy::NamedLibraryMissing gone(QRX_STOCKER_LIBNAME);
    EXPECT_EQ(QRXCalStart(h, calc), 1);
  }
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(calc, 0u);
  QRXCalEnd(nullptr, 5);  // nothing for a null module
  ExpectNothingLoaded();
}

TEST_F(QRXExchange, AnExchangeThatArrivesDuringTheDialogIsRefused) {
  ASSERT_NE(app->NewDocument(4), nullptr);  // so that the field-data load would run
  int nested = 0;
  svy::QRXLibraries().onDialog = [&] {
    ++nested;
    QRXCooperate();
    CVSvyFrameWnd().QRXStockerLoad();
  };
  svy::QRXLibraries().dialogResult = 7;
  QRXCooperate();
  EXPECT_EQ(nested, 1);
  EXPECT_EQ(Calls(Main()),
            (Strings{"QRXCalStartFunc 0 1", "QRXCooperationDlgFunc main 2", "SvyCnvReadQRX 7 1", "QRXCalEndFunc 1 1"}));
  ExpectNothingLoaded();
}

// A command that runs until it is ended.
class Running : public VCmdProc {
 public:
  using VCmdProc::VCmdProc;
};
// The creation function handed to SetCreateProc; the command manager calls it to make the command
// for a document.
VCmdProc* MakeRunning(CVDocument* doc, UINT id) { return new Running(doc, id); }
// A command that refuses to end.
class Stubborn : public VCmdProc {
 public:
  using VCmdProc::VCmdProc;
  BOOL CanEnd() const override { return FALSE; }
};
VCmdProc* MakeStubborn(CVDocument* doc, UINT id) { return new Stubborn(doc, id); }

// The two refusals come at different points. A busy flag stops the load before any library call,
// while a running command is noticed after the start, so the record keeps the start and end
// without a read and one message is shown. No dialog opens on this path, and the read gets 0.
TEST_F(QRXExchange, StockerLoadReadsIntoTheActiveDocumentUnlessBusyOrACommandRuns) {
  CVSvyFrameWnd svyFrame;
  static const char kRunning[] =
      "コマンドご利用中は展開処理が行えません。\nコマンドを終了して再度展開を行ってください。";
  svyFrame.QRXStockerLoad();  // no document
  EXPECT_TRUE(svy::QRXLibraries().calls.empty());

  app->GetCmdManager(4, true)->AddInf(new VCmdInf(0x8101, "test"))->SetCreateProc(&MakeRunning);
  CVDocument* doc = app->NewDocument(4);
  ASSERT_NE(doc, nullptr);
  ASSERT_EQ(TlkGetActiveDocument(), doc);
  // The flags are raised one at a time and put back, so each is shown to block the load on its
  // own.
  doc->m_dwBusy = 1;
  svyFrame.QRXStockerLoad();
  doc->m_dwBusy = 0;
  svyFrame.m_dwBusy = 1;
  svyFrame.QRXStockerLoad();
  svyFrame.m_dwBusy = 0;
  EXPECT_TRUE(svy::QRXLibraries().calls.empty());

  svyFrame.QRXStockerLoad();
  EXPECT_EQ(Calls(Main()), (Strings{"QRXCalStartFunc 0 1", "SvyCnvReadQRX 0 1", "QRXCalEndFunc 1 1"}));
  EXPECT_TRUE(svy::ShownLog().empty());

  svy::ResetQRXLibraries();
  // SendMessage returns after the command has been handled, so the command must be current by the
  // next line.
  frame->SendMessage(WM_COMMAND, 0x8101, 0);
  ASSERT_NE(doc->GetCmdProcMng()->CurrentCmdData(), nullptr);
  svyFrame.QRXStockerLoad();
  EXPECT_EQ(Calls(Main()), (Strings{"QRXCalStartFunc 0 1", "QRXCalEndFunc 1 1"}));
  ASSERT_EQ(svy::ShownLog().size(), 1u);
  EXPECT_EQ(svy::ShownLog()[0].text, SJIS(kRunning));
  // The type also carries the button bits; the mask leaves the icon to compare.
  EXPECT_EQ(svy::ShownLog()[0].type & MB_ICONMASK, (UINT)MB_ICONINFORMATION);
  ExpectNothingLoaded();
}

}  // namespace

namespace {

TEST_F(QRXExchange, TheSurveyDocumentsRunTheFieldDataCommands) {
  svy::QRXLibraries().settingAnswer = 0;
  svy::QRXLibraries().dialogResult = 3;
  CVSvyCadDocument cad;
  CVSvyPartDocument part;
  // The casts give both pointers one type, which the braced list needs to be deduced.
  for (CVDocument* doc : {(CVDocument*)&cad, (CVDocument*)&part}) {
    svy::ResetQRXLibraries();
    svy::QRXLibraries().dialogResult = 3;
    doc->OnDocCmd(ID_QRX_SETTINGBASE);
    // The record is not cleared after the setting command, so the list below holds the calls of
    // both commands in order.
    EXPECT_EQ(doc->OnDocCmd(ID_QRX_COOPERATE), 1);
    EXPECT_EQ(Calls(Main()), (Strings{"QRXSettingBaseDlgFunc main 1", "QRXCalStartFunc 0 1",
                                      "QRXCooperationDlgFunc main 2", "SvyCnvReadQRX 3 1", "QRXCalEndFunc 1 1"}));
  }
  // while a command of any system cannot end, the exchange waits
  svy::ResetQRXLibraries();
  app->GetCmdManager(4, true)->AddInf(new VCmdInf(0x8101, "test"))->SetCreateProc(&MakeStubborn);
  ASSERT_NE(app->NewDocument(4), nullptr);
  frame->SendMessage(WM_COMMAND, 0x8101, 0);
  // The command still answers 1, as handled, although no library was called. The command in the
  // way belongs to another document, not to cad.
  EXPECT_EQ(cad.OnDocCmd(ID_QRX_COOPERATE), 1);
  EXPECT_TRUE(svy::QRXLibraries().calls.empty());
}

}  // namespace
