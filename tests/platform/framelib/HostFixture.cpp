/*
 * Starts and ends a running application for the frame library tests and stores the recording
 * sub-data's number. SetUp makes the folders, the application, the main frame and two document
 * templates, then opens the binder; TearDown closes the documents first and clears the folder
 * settings last. Recorders share one log for the whole process, which SetUp empties both at its
 * start and at its end.
 */
#include "platform/framelib/HostFixture.h"

#include "mfc/CWinThread.h"
#include "suite/TrelkIni.h"

namespace svytest {

std::vector<std::string>& CallLog() {
  static std::vector<std::string> log;
  return log;
}

IMPLEMENT_DYNCREATE(RecCadDoc, CVCadDocument)
IMPLEMENT_DYNCREATE(RecPartDoc, CVPartDocument)

int RecSubData::WriteToStorage(IStorage* stg) {
  Log(m_tag + " WriteToStorage");
  IStream* s = nullptr;
  if (FAILED(stg->CreateStream(svy::OleName("TestSub"), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s)))
    return 0;
  // The lowest byte comes first: 0x01020304 is written as 04 03 02 01.
  BYTE b[4] = {(BYTE)m_value, (BYTE)(m_value >> 8), (BYTE)(m_value >> 16), (BYTE)(m_value >> 24)};
  ULONG done = 0;
  HRESULT hr = s->Write(b, 4, &done);
  s->Release();
  return SUCCEEDED(hr) && done == 4;
}

int RecSubData::ReadFromStorage(IStorage* stg) {
  Log(m_tag + " ReadFromStorage");
  // Fails before the stream is opened, so m_value keeps its old number.
  if (m_failRead) return 0;
  IStream* s = nullptr;
  if (FAILED(stg->OpenStream(svy::OleName("TestSub"), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s))) return 0;
  BYTE b[4];
  ULONG got = 0;
  HRESULT hr = s->Read(b, 4, &got);
  s->Release();
  if (FAILED(hr) || got != 4) return 0;
  m_value = b[0] | (b[1] << 8) | (b[2] << 16) | ((DWORD)b[3] << 24);
  return 1;
}

void HostTest::SetUp() {
  FrameFolders::SetUp();
  CallLog().clear();
  svy::ClearShownLog();
  app = new CVApp("svytest");
  frame = new RecFrame;
  ASSERT_TRUE(frame->LoadFrame(128));
  app->m_pMainWnd = frame;
  frame->ShowWindow(SW_SHOW);
  app->AddDocTemplate(
      new CVDocTemplate(129, 4, RUNTIME_CLASS(RecCadDoc), RUNTIME_CLASS(CVMDIChildWnd), RUNTIME_CLASS(CVDocView)));
  app->AddDocTemplate(
      new CVDocTemplate(130, 3, RUNTIME_CLASS(RecPartDoc), RUNTIME_CLASS(CVMDIChildWnd), RUNTIME_CLASS(CVDocView)));
  ASSERT_TRUE(app->OpenBinder(binder.c_str(), 3, new TrelkSysData));
  // Drops what start-up logged, so a test sees only the calls it causes.
  CallLog().clear();
}

void HostTest::TearDown() {
  // Documents are closed while the frame and the application they belong to still exist.
  for (CVDocument* d : app->GetAllDocuments()) d->OnCloseDocument();
  if (frame->GetSafeHwnd()) frame->DestroyWindow();
  app->m_pMainWnd = nullptr;
  delete app;
  app = nullptr;
  FrameFolders::TearDown();
}

std::string HostTest::DocPath(UINT sysNo, const char* name) const {
  CString folder = TrelkIni().GetDocFilePath(binder.c_str(), sysNo);
  // The folder is made here so that a document can be saved to the path at once.
  TrelkIni::CreateDir(folder);
  return std::string(folder) + "\\" + name;
}

void HostTest::Pump() { AfxPumpWaitingMessages(); }

}  // namespace svytest
