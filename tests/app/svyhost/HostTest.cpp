#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framelib/CVDocument.h"
#include "framelib/TrelkSysData.h"
#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Host.h"
#include "svyhost/HostDocs.h"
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
    std::vector<std::string> want = {
        "part made", "part CreateSubData", "part InitDocument", "part InitDemData", "part CreateNewData",
        "part DrawData screen", "part DrawData print", "part OnSaveDocument", "part WriteToStorage",
        "part OnCloseDocument", "part ~doc", "part ~sub", "part made", "part CreateSubData", "part InitDocument",
        "part InitDemData", "part ReadFromStorage", "part AfterLoadData"};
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
  svyhost::HostCallLog().clear();
  host.Command(ID_FILE_CLOSE);  // through the main window's queue
  EXPECT_EQ(host.ActiveDocument(), nullptr);
  EXPECT_EQ(svyhost::HostCallLog().front(), "CAD OnCloseDocument");
}

}  // namespace
