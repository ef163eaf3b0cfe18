#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "documents/CVSvyCadDocument.h"
#include "framelib/CVDocument.h"
#include "framelib/TrelkSysData.h"
#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Host.h"
#include "svyhost/HostDocs.h"
#include "svyhost/Script.h"
#include "win32/Module.h"

namespace {

using HostProgram = svytest::FrameFolders;

// a module of the test's own, so that the module's real registration stays as it is
const char kModule[] = "tamrel_hosttest.dll";

int g_attach = 0, g_detach = 0;
BOOL ModuleMain(HINSTANCE, DWORD reason, LPVOID) {
  (reason == 1 ? g_attach : g_detach)++;
  return TRUE;
}

TEST_F(HostProgram, StartsTheModuleAndRunsTheDocumentsThroughTheirLife) {
  svy::RegisterNamedLibrary(kModule, {{SVYHOST_MODULE_ENTRY, &ModuleMain}});
  {
    svyhost::Host host(kModule);
    ASSERT_TRUE(host.Start());
    EXPECT_TRUE(host.ModuleStarted());
    EXPECT_EQ(g_attach, 1);
    EXPECT_EQ(svy::NamedLibraryLoadCount(kModule), 1);  // loaded while it runs
    ASSERT_TRUE(host.OpenBinder(binder.c_str()));
    ASSERT_NE(host.GetPartSysData(), nullptr);
    EXPECT_EQ(host.GetPartSysData()->GetDBCnt(), 3);  // the command table's programs

    svyhost::HostCallLog().clear();
    CVDocument* part = host.NewDocument(3);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(host.ActiveDocument(), part);
    ASSERT_TRUE(host.DrawActiveView(tmp.Mod("part.png")));
    ASSERT_TRUE(host.PrintActiveDocument(tmp.Mod("part.pdf")));
    EXPECT_EQ(svytest::ReadBytes(tmp.Os("part.png")).substr(1, 3), "PNG");
    EXPECT_EQ(svytest::ReadBytes(tmp.Os("part.pdf")).substr(0, 4), "%PDF");
    const CString path = CString(binder.c_str()) + "\\Sys00003\\DocFile\\t.pdoc";
    ASSERT_TRUE(host.SaveDocument(part, path));
    host.CloseDocument(part);
    EXPECT_EQ(host.ActiveDocument(), nullptr);
    part = host.OpenDocument(path);
    ASSERT_NE(part, nullptr);
    auto* sub = dynamic_cast<svyhost::HostSubData*>(part->GetSubData());
    ASSERT_NE(sub, nullptr);
    EXPECT_STREQ((const char*)sub->m_strBinder, binder.c_str());
    std::vector<std::string> want = {"part made",
                                     "part CreateSubData",
                                     "part InitDocument",
                                     "part InitDemData",
                                     "part CreateNewData",
                                     "part DrawData screen",
                                     "part DrawData print",
                                     "part OnSaveDocument",
                                     "part WriteToStorage",
                                     "part OnCloseDocument",
                                     "part ~doc",
                                     "part ~sub",
                                     "part made",
                                     "part CreateSubData",
                                     "part InitDocument",
                                     "part InitDemData",
                                     "part ReadFromStorage",
                                     "part AfterLoadData"};
    EXPECT_EQ(svyhost::HostCallLog(), want);
  }
  EXPECT_EQ(g_detach, 1);
  EXPECT_EQ(svy::NamedLibraryLoadCount(kModule), 0);
  svy::UnregisterNamedLibrary(kModule);
}

TEST_F(HostProgram, WithoutTheModulesEntryTheHostStillRuns) {
  svyhost::Host host(kModule);
  ASSERT_TRUE(host.Start());
  EXPECT_FALSE(host.ModuleStarted());
  EXPECT_EQ(svy::NamedLibraryLoadCount(kModule), 0);
  ASSERT_TRUE(host.OpenBinder(binder.c_str()));
  CVDocument* cad = host.NewDocument(4);
  ASSERT_NE(cad, nullptr);
  EXPECT_TRUE(cad->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument))) << "the module's own CAD document";
  host.Command(ID_FILE_CLOSE);  // through the main window's queue
  EXPECT_EQ(host.ActiveDocument(), nullptr);
}

}  // namespace

namespace {

TEST_F(HostProgram, AScriptRunsTheDocumentsInTheHost) {
  std::ostringstream out;
  std::string script = "binder " + tmp.Os("scripted") +
                       "\n"
                       "new part\n"
                       "new cad\n"
                       "documents\n"
                       "png " +
                       tmp.Os("cad.png") +
                       "\n"
                       "save " +
                       tmp.Os("scripted/Sys00004/DocFile/s.cdoc") +
                       "\n"
                       "command 57602\n"  // close the active document, through the main window
                       "documents\n"
                       "open " +
                       tmp.Os("scripted/Sys00004/DocFile/s.cdoc") +
                       "\n"
                       "documents\n"
                       "pdf " +
                       tmp.Os("cad.pdf") +
                       "\n"
                       "view-click 10 10\n"
                       "close-document\n"
                       "close-document\n"
                       "save " +
                       tmp.Os("none.pdoc") + "\n";
  int rc = svyhost::RunScriptText(script, "h.svy", out);
  std::string s = out.str();
  EXPECT_EQ(rc, 1) << s;  // the last line has no document to save
  // untitled documents are counted per template
  EXPECT_NE(s.find("* Document1 (system 4)\n  Document1 (system 3)\npng"), std::string::npos) << s;
  EXPECT_NE(s.find("png " + tmp.Os("cad.png") + "\n* Document1 (system 3)\n"), std::string::npos) << s;
  EXPECT_NE(s.find("* s.cdoc (system 4)\n  Document1 (system 3)\n"), std::string::npos) << s;
  EXPECT_NE(s.find("h.svy:15: save: no document is active"), std::string::npos) << s;
  EXPECT_FALSE(std::filesystem::exists(tmp.Os("none.pdoc")));
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("cad.png")).substr(1, 3), "PNG");
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("cad.pdf")).substr(0, 4), "%PDF");
  std::ostringstream out2;
  EXPECT_EQ(svyhost::RunScriptText("new part\n", "n.svy", out2), 1);
  EXPECT_NE(out2.str().find("no binder is open"), std::string::npos) << out2.str();
}

}  // namespace
