/*
 * Takes part documents (system 3) and CAD documents (system 4) through their whole life: made from
 * templates, saved to compound files, closed, opened again, repaired, copied and activated. The
 * recording documents write each operation they receive to a shared call log, and the tests
 * compare that log with the exact order expected, clearing it before each stage. What reached the
 * disk is checked by reading streams straight from the file. Failed saves and saves killed halfway
 * must leave the last good file as it was.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <memory>
#include <string>
#include <vector>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "framelib/Tlk.h"
#include "platform/framelib/HostFixture.h"
#include "win32/AtomicFile.h"
#include "win32/OsPath.h"

namespace {

using svytest::CallLog;
using svytest::RecCadDoc;
using svytest::RecPartDoc;
using Strings = std::vector<std::string>;

using DocumentLife = svytest::HostTest;

// The bytes of a stream of a compound file.
std::string StreamBytes(const std::string& modPath, const char* name) {
  IStorage* stg = nullptr;
  if (FAILED(
          StgOpenStorage(svy::OleName(modPath.c_str()), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &stg)))
    return "<no file>";
  IStream* s = nullptr;
  // The two marker texts keep a missing file and a missing stream apart from a stream that exists
  // but is empty.
  std::string out = "<no stream>";
  if (SUCCEEDED(stg->OpenStream(svy::OleName(name), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s))) {
    out.clear();
    char buf[256];
    // Reading at the end of a stream succeeds with zero bytes, so the loop has to stop on the
    // count as well as on an error.
    ULONG got = 0;
    while (SUCCEEDED(s->Read(buf, sizeof buf, &got)) && got) out.append(buf, got);
    s->Release();
  }
  stg->Release();
  return out;
}

TEST_F(DocumentLife, NewSaveCloseReopenCallTheOperationsInTheirOrder) {
  // new documents through their templates
  auto* part = dynamic_cast<RecPartDoc*>(app->NewDocument(3));
  ASSERT_NE(part, nullptr);
  auto* cad = dynamic_cast<RecCadDoc*>(app->NewDocument(4));
  ASSERT_NE(cad, nullptr);
  EXPECT_EQ(CallLog(),
            (Strings{"part ctor", "part CreateSubData", "part InitDocument", "part InitDemData", "part CreateNewData",
                     "part OnMDIActivate 1", "CAD ctor", "CAD CreateSubData", "CAD InitDocument", "CAD InitDemData",
                     "CAD CreateNewData", "part OnMDIActivate 0", "CAD OnMDIActivate 1"}));
  EXPECT_EQ(app->GetCurPartDocument(), part);
  EXPECT_EQ(TlkGetActiveDocument(), cad);
  ASSERT_NE(part->GetSubData(), nullptr);
  EXPECT_EQ(part->GetPartSysData(), app->GetPartSysData(3));
  // The CAD document is of system 4 but shares the binder data of system 3 with the part document.
  EXPECT_EQ(cad->GetPartSysData(), app->GetPartSysData(3));
  EXPECT_EQ(cad->GetSysNo(), 4);
  EXPECT_EQ(part->GetSysNo(), 3);
  EXPECT_EQ(cad->GetDem()->GetPageCount(), 1u);
  // Two different values, so that the reopened documents show whether each one read its own file.
  part->Sub()->m_value = 0x1234;
  cad->Sub()->m_value = 0xABCD;

  // saved to compound files in the binder's document folders
  const std::string partPath = DocPath(3, "sample.pdoc"), cadPath = DocPath(4, "sample.cdoc");
  CallLog().clear();
  ASSERT_TRUE(part->DoSave(partPath.c_str()));
  ASSERT_TRUE(cad->DoSave(cadPath.c_str()));
  EXPECT_EQ(CallLog(),
            (Strings{"part OnSaveDocument", "part WriteToStorage", "CAD OnSaveDocument", "CAD WriteToStorage"}));
  EXPECT_STREQ((const char*)cad->GetTitle(), "sample.cdoc");
  EXPECT_FALSE(cad->IsModified());

  // closed
  CallLog().clear();
  // The CAD document is active and is closed first, so the log also shows the activation passing
  // back to the part document.
  cad->OnCloseDocument();
  part->OnCloseDocument();
  // the sub-data goes with the frame library's part of the document, after the rest
  EXPECT_EQ(CallLog(), (Strings{"CAD OnCloseDocument", "CAD OnMDIActivate 0", "part OnMDIActivate 1", "CAD ~doc",
                                "CAD ~sub", "part OnCloseDocument", "part OnMDIActivate 0", "part ~doc", "part ~sub"}));
  // the files: the frame's stream, the model and the sub-data's stream
  EXPECT_EQ(StreamBytes(cadPath, "VDocInfo"), std::string("VDOC\x01\x00\x04\x00\x04\x00\x01\x00\x01\x00", 14));
  EXPECT_EQ(StreamBytes(partPath, "VDocInfo"), std::string("VDOC\x01\x00\x03\x00\x03\x00\x01\x00\x01\x00", 14));
  // The value 0x1234 set above, as four bytes with the lowest first.
  EXPECT_EQ(StreamBytes(partPath, "TestSub"), std::string("\x34\x12\x00\x00", 4));
  EXPECT_NE(StreamBytes(cadPath, "TestSub"), "<no stream>");
  EXPECT_EQ(CVApp::GetDocFileSysNo(cadPath.c_str()), 4u);
  EXPECT_EQ(CVApp::GetDocFileSysNo(partPath.c_str()), 3u);
  EXPECT_EQ(app->GetCurPartDocument(), nullptr);
  EXPECT_EQ(TlkGetActiveDocument(), nullptr);
  EXPECT_TRUE(app->GetAllDocuments().empty());

  // opened again, each by the system its file is of
  CallLog().clear();
  auto* part2 = dynamic_cast<RecPartDoc*>(app->DirectOpenDoc(partPath.c_str()));
  ASSERT_NE(part2, nullptr);
  auto* cad2 = dynamic_cast<RecCadDoc*>(app->DirectOpenDoc(cadPath.c_str()));
  ASSERT_NE(cad2, nullptr);
  // Opening begins with the same four steps as a new document; ReadFromStorage and AfterLoadData
  // then take the place of CreateNewData.
  EXPECT_EQ(CallLog(), (Strings{"part ctor", "part CreateSubData", "part InitDocument", "part InitDemData",
                                "part ReadFromStorage", "part AfterLoadData", "part OnMDIActivate 1", "CAD ctor",
                                "CAD CreateSubData", "CAD InitDocument", "CAD InitDemData", "CAD ReadFromStorage",
                                "CAD AfterLoadData", "part OnMDIActivate 0", "CAD OnMDIActivate 1"}));
  EXPECT_EQ(part2->Sub()->m_value, 0x1234u);
  EXPECT_EQ(cad2->Sub()->m_value, 0xABCDu);
  EXPECT_EQ(cad2->GetDem()->GetPageCount(), 1u);
  EXPECT_EQ(app->GetCurPartDocument(), part2);
  EXPECT_TRUE(app->IsOpenFileName(cadPath.c_str()));
  EXPECT_EQ(app->DirectOpenDoc(cadPath.c_str()), cad2);  // open already: the same document
  EXPECT_FALSE(cad2->IsModified());
}

TEST_F(DocumentLife, ClosingTheBinderClosesItsDocumentsFirst) {
  app->NewDocument(3);
  app->NewDocument(4);
  CallLog().clear();
  app->CloseBinder();
  EXPECT_TRUE(app->GetAllDocuments().empty());
  EXPECT_EQ(app->GetPartSysData(3), nullptr);
  // the documents go, then the frame hears that the data go
  ASSERT_GE(CallLog().size(), 2u);
  // The last entry is the frame's notice, so the one before it must be the end of the last
  // document's sub-data, which shows that the documents went first.
  EXPECT_EQ(CallLog()[CallLog().size() - 2], "part ~sub");
  EXPECT_EQ(CallLog().back(), "frame OnDestroyPartSysData");
}

TEST_F(DocumentLife, WithoutBinderDataThereIsNoSubData) {
  // With the binder closed there are no system data to attach, but the document must still open,
  // save and keep its system number without a sub-data stream.
  app->CloseBinder();
  CallLog().clear();
  auto* cad = dynamic_cast<RecCadDoc*>(app->NewDocument(4));
  ASSERT_NE(cad, nullptr);
  EXPECT_EQ(cad->GetPartSysData(), nullptr);
  EXPECT_EQ(cad->GetSubData(), nullptr);
  const std::string path = DocPath(4, "nobinder.cdoc");
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  cad->OnCloseDocument();
  EXPECT_EQ(StreamBytes(path, "TestSub"), "<no stream>");
  EXPECT_EQ(CVApp::GetDocFileSysNo(path.c_str()), 4u);
}

TEST_F(DocumentLife, AFileOfAnotherSystemIsRefused) {
  auto* part = app->NewDocument(3);
  const std::string path = DocPath(3, "other.pdoc");
  ASSERT_TRUE(part->DoSave(path.c_str()));
  part->OnCloseDocument();
  // Cleared so that the count of one below covers this refusal alone.
  svy::ClearShownLog();
  EXPECT_EQ(app->PreOpenCadDoc(path.c_str()), nullptr);
  auto shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find(SJIS("このシステムのドキュメントではありません")), std::string::npos);
  EXPECT_TRUE(app->GetAllDocuments().empty());
  EXPECT_EQ(app->DirectOpenDoc(DocPath(3, "missing.pdoc").c_str()), nullptr);
}

TEST_F(DocumentLife, UnreadableSubDataIsRepairedWhenTheUserAgrees) {
  auto* cad = dynamic_cast<RecCadDoc*>(app->NewDocument(4));
  const std::string path = DocPath(4, "repair.cdoc");
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  cad->OnCloseDocument();
  // a file whose survey stream is gone
  {
    IStorage* stg = nullptr;
    // Opened transacted, so the stream is not gone until Commit; Release then gives up the
    // exclusive hold, without which the document could not open the file.
    ASSERT_TRUE(SUCCEEDED(StgOpenStorage(svy::OleName(path.c_str()), nullptr,
                                         STGM_READWRITE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE, nullptr, 0, &stg)));
    stg->DestroyElement(svy::OleName("TestSub"));
    stg->Commit(STGC_OVERWRITE);
    stg->Release();
  }
  // Stands in for the user and gives the same answer to every message box.
  struct Answer : svy::Responder {
    int answer;
    explicit Answer(int a) : answer(a) {}
    int OnMessageBox(const svy::UiMessageBox&) override { return answer; }
  };
  {
    // In a block of its own, so this responder is withdrawn before the one that says yes is
    // installed.
    Answer no(IDNO);
    svy::ResponderScope scope(&no);
    CallLog().clear();
    EXPECT_EQ(app->DirectOpenDoc(path.c_str()), nullptr);
    // Declining the repair throws away the half-opened document, sub-data included, and leaves
    // none open.
    EXPECT_EQ(CallLog().back(), "CAD ~sub");
    EXPECT_TRUE(app->GetAllDocuments().empty());
  }
  Answer yes(IDYES);
  svy::ResponderScope scope(&yes);
  CallLog().clear();
  auto* back = dynamic_cast<RecCadDoc*>(app->DirectOpenDoc(path.c_str()));
  ASSERT_NE(back, nullptr);
  // OnRepairDocument comes where AfterLoadData would after a good read, and the document is then
  // activated as usual.
  EXPECT_EQ(CallLog(), (Strings{"CAD ctor", "CAD CreateSubData", "CAD InitDocument", "CAD InitDemData",
                                "CAD ReadFromStorage", "CAD OnRepairDocument", "CAD OnMDIActivate 1"}));
  EXPECT_EQ(back->GetDem()->GetPageCount(), 1u);
}

TEST_F(DocumentLife, AFailedSaveLeavesTheFileAndTellsTheUser) {
  auto* cad = dynamic_cast<RecCadDoc*>(app->NewDocument(4));
  const std::string path = DocPath(4, "keep.cdoc");
  cad->Sub()->m_value = 1;
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  const std::string before = svytest::ReadBytes(svy::ToOsPath(path.c_str()));
  // A changed value makes a save that went through visible in the file's bytes.
  cad->Sub()->m_value = 2;
  cad->SetModifiedFlag(TRUE);
  svy::ClearShownLog();
  // Makes the save fail, and is set back to 0 straight after so that later saves are not affected.
  svy::SetAtomicWriteFailure(1);
  EXPECT_FALSE(cad->DoSave(path.c_str()));
  svy::SetAtomicWriteFailure(0);
  EXPECT_EQ(svytest::ReadBytes(svy::ToOsPath(path.c_str())), before);
  // The document stays modified, since its changes are still not on disk.
  EXPECT_TRUE(cad->IsModified());
  auto shown = svy::ShownLog();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown[0].text.find(SJIS("保存できませんでした")), std::string::npos);
  // a new file that failed is not left behind
  const std::string fresh = DocPath(4, "fresh.cdoc");
  svy::SetAtomicWriteFailure(1);
  EXPECT_FALSE(cad->DoSave(fresh.c_str()));
  svy::SetAtomicWriteFailure(0);
  EXPECT_FALSE(std::filesystem::exists(svy::ToOsPath(fresh.c_str())));
  // A failed save under a new name must not move the document to that name.
  EXPECT_STREQ((const char*)cad->GetPathName(), path.c_str());
}

// A save killed at any moment leaves the file of the last save that finished, byte for
// byte, and the next save takes the temporary file the killed one left with it.
TEST_F(DocumentLife, ASaveKilledAtAnyMomentLeavesTheLastSavedFile) {
  auto* cad = dynamic_cast<RecCadDoc*>(app->NewDocument(4));
  const std::string path = DocPath(4, "killed.cdoc");
  const std::string os = svy::ToOsPath(path.c_str());
  cad->Sub()->m_value = 5;
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  const std::string saved = svytest::ReadBytes(os);
  cad->SetModifiedFlag(TRUE);
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  // The comparison after each kill depends on this: the writer saves unchanged data, so old and
  // new file are the same bytes and any difference means a damaged file.
  ASSERT_EQ(svytest::ReadBytes(os), saved) << "a save of the same document writes the same bytes";
  const std::string folder = std::filesystem::path(os).parent_path().string();
  // Counts the temporary files that saves have left in the document's folder.
  auto temps = [&] {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
      if (e.path().filename().string().find(".~svytmp") != std::string::npos) ++n;
    return n;
  };
  // Seeded afresh on each run, so the moments of the kills differ from run to run.
  std::mt19937 rng(std::random_device{}());
  for (int round = 0; round < 20; ++round) {
    // The pipe lets the parent wait until the child is about to start saving; without it a kill
    // could come before the first save.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      // the writer: saves the document over and over until it is killed
      close(fds[0]);
      char c = 1;
      // The child leaves through _exit so that it runs none of the test's cleanup. Code 3 means
      // the signal could not be sent, code 2 that a save failed.
      if (write(fds[1], &c, 1) != 1) _exit(3);
      for (;;) {
        cad->SetModifiedFlag(TRUE);
        if (!cad->DoSave(path.c_str())) _exit(2);
      }
    }
    // Closed before reading, so that a child that dies early makes the read return 0 and not wait
    // for ever.
    close(fds[1]);
    char c = 0;
    ASSERT_EQ(read(fds[0], &c, 1), 1);
    close(fds[0]);
    // Waits between 0 and 19999 microseconds.
    usleep(rng() % 20000);  // a moment anywhere in a save
    kill(pid, SIGKILL);
    int status = 0;
    // The child has to be gone before its file is compared, and its status shows whether the kill
    // ended it or it stopped by itself.
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself: " << WEXITSTATUS(status);
    ASSERT_EQ(svytest::ReadBytes(os), saved) << "round " << round;
    EXPECT_LE(temps(), 1) << "at most the killed save's own";
  }
  cad->SetModifiedFlag(TRUE);
  ASSERT_TRUE(cad->DoSave(path.c_str()));
  EXPECT_EQ(temps(), 0) << "the next save took the killed one's temporary file with it";
  // Closed first because opening a path that is already open gives back the same document, and the
  // file would not be read.
  cad->OnCloseDocument();
  auto* back = dynamic_cast<RecCadDoc*>(app->PreOpenCadDoc(DocPath(4, "killed.cdoc").c_str()));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Sub()->m_value, 5u);
}

TEST_F(DocumentLife, AFreshCopyOfTheDocumentOpensAsTheDocument) {
  auto* cad = dynamic_cast<RecCadDoc*>(app->NewDocument(4));
  cad->Sub()->m_value = 77;
  const std::string copy = DocPath(4, "copy.cdoc");
  // Without a path nothing is written and the answer is 0.
  EXPECT_EQ(cad->WriteNewDocFile(nullptr, 0), 0);
  ASSERT_EQ(cad->WriteNewDocFile(copy.c_str(), 0), 1);
  EXPECT_STREQ((const char*)cad->GetPathName(), "");  // the document keeps its own file
  // The copy did not become the document's own path, so this opens a second document and reads the
  // value from the file.
  auto* back = dynamic_cast<RecCadDoc*>(app->PreOpenCadDoc(copy.c_str()));
  ASSERT_NE(back, nullptr);
  EXPECT_NE(back, cad);
  EXPECT_EQ(back->Sub()->m_value, 77u);
  EXPECT_EQ(app->PreOpenVfmDoc(1, copy.c_str()), back);  // open already
  // A path at which no file was written gives null.
  EXPECT_EQ(app->PreOpenVfmDoc(1, DocPath(4, "form.vfm").c_str()), nullptr);
}

TEST_F(DocumentLife, ActivationFollowsTheChildFrames) {
  auto* a = app->NewDocument(4);
  auto* b = app->NewDocument(4);
  EXPECT_EQ(TlkGetActiveDocument(), b);
  EXPECT_TRUE(b->IsActiveDocument());
  EXPECT_FALSE(a->IsActiveDocument());
  CallLog().clear();
  // With two child frames the next one after b is a, so b hears 0 before a hears 1.
  frame->MDINext();
  EXPECT_EQ(TlkGetActiveDocument(), a);
  EXPECT_EQ(CallLog(), (Strings{"CAD OnMDIActivate 0", "CAD OnMDIActivate 1"}));
  EXPECT_EQ(frame->GetCurrentDocument(), a);
  ASSERT_NE(TlkGetActiveView(), nullptr);
  EXPECT_EQ(TlkGetActiveView()->GetDocument(), a);
  // A document is found by its own model even when it is not the active one; a null model finds
  // none.
  EXPECT_EQ(TlkSrchDocFromDem(b->GetDem()), b);
  EXPECT_EQ(TlkSrchDocFromDem(nullptr), nullptr);
}

}  // namespace
