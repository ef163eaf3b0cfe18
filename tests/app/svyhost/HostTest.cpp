/*
 * Runs the survey host inside the test process: its module's start and stop, the documents it
 * makes for a binder, and the script runner that drives the same steps from text. The tests work
 * in the folders of the FrameFolders fixture, where binder is the binder's path and tmp builds
 * file names. A host is started and given a binder before it makes documents; the last test shows
 * the refusal when no binder is open. The first test registers a module entry under kModule and
 * takes it away again, and the third relies on that name having no entry.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVDocument.h"
#include "framelib/TrelkSysData.h"
#include "platform/framelib/FrameTestUtil.h"
#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "svyhost/Host.h"
#include "svyhost/SampleBinder.h"
#include "svyhost/SampleParts.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaRec.h"
#include "svyhost/Script.h"
#include "win32/Module.h"

namespace {

using HostProgram = svytest::FrameFolders;

// a module of the test's own, so that the module's real registration stays as it is
const char kModule[] = "tamrel_hosttest.dll";

// Shared by the whole process and not reset between tests; the exact counts below hold because a
// single test registers ModuleMain.
int g_attach = 0, g_detach = 0;
// Reason 1 is the process attach; whatever other reason arrives counts as a detach. TRUE tells the
// loader that the attach succeeded.
BOOL ModuleMain(HINSTANCE, DWORD reason, LPVOID) {
  (reason == 1 ? g_attach : g_detach)++;
  return TRUE;
}

TEST_F(HostProgram, StartsTheModuleAndRunsTheDocumentsThroughTheirLife) {
  // The entry must be registered before Start, because the attach is expected to have happened by
  // the time Start returns.
  svy::RegisterNamedLibrary(kModule, {{SVYHOST_MODULE_ENTRY, &ModuleMain}});
  {
    // The inner block ends the host's life before the detach count and the load count are read;
    // both depend on the host's destructor having run.
    svyhost::Host host(kModule);
    ASSERT_TRUE(host.Start());
    EXPECT_TRUE(host.ModuleStarted());
    EXPECT_EQ(g_attach, 1);
    EXPECT_EQ(svy::NamedLibraryLoadCount(kModule), 1);  // loaded while it runs
    ASSERT_TRUE(host.OpenBinder(binder.c_str()));
    ASSERT_NE(host.GetPartSysData(), nullptr);
    EXPECT_EQ(host.GetPartSysData()->GetDBCnt(), 3);  // the command table's programs

    CVDocument* part = host.NewDocument(3);
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument))) << "the module's own part document";
    EXPECT_EQ(host.ActiveDocument(), part);
    ASSERT_TRUE(host.DrawActiveView(tmp.Mod("part.png")));
    ASSERT_TRUE(host.PrintActiveDocument(tmp.Mod("part.pdf")));
    // A PNG file begins with the byte 0x89, so its name is read from the second byte on; a PDF has
    // its mark at the very start.
    EXPECT_EQ(svytest::ReadBytes(tmp.Os("part.png")).substr(1, 3), "PNG");
    EXPECT_EQ(svytest::ReadBytes(tmp.Os("part.pdf")).substr(0, 4), "%PDF");
    const CString path = CString(binder.c_str()) + "\\Sys00003\\DocFile\\t.pdoc";
    ASSERT_TRUE(host.SaveDocument(part, path));
    // Closing first means the document opened next has to come from the saved file. The old
    // pointer is not used after this; part is set anew.
    host.CloseDocument(part);
    EXPECT_EQ(host.ActiveDocument(), nullptr);
    part = host.OpenDocument(path);
    ASSERT_NE(part, nullptr);
    EXPECT_TRUE(part->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)));
    EXPECT_NE(dynamic_cast<CVTamrelSubData*>(part->GetSubData()), nullptr) << "with the survey data";
    EXPECT_EQ(host.App().GetCurPartDocument(), part);
  }
  EXPECT_EQ(g_detach, 1);
  EXPECT_EQ(svy::NamedLibraryLoadCount(kModule), 0);
  svy::UnregisterNamedLibrary(kModule);
}

TEST_F(HostProgram, ANewPartDocumentShowsTheSampleBinderAndFollowsAMovedPoint) {
  // The sample points and parts have to be in the binder's folder before OpenBinder, which brings
  // them into the maps checked below.
  const long points = svyhost::FillSampleZaDB(binder.c_str());
  ASSERT_GT(points, 0);
  ASSERT_GT(svyhost::FillSampleParts(binder.c_str()), 0);
  svyhost::Host host(kModule);
  ASSERT_TRUE(host.Start());
  ASSERT_TRUE(host.OpenBinder(binder.c_str()));
  CVDocument* part = host.NewDocument(3);
  ASSERT_NE(part, nullptr);
  auto* data = dynamic_cast<TrelkSvySysData*>(host.GetPartSysData());
  ASSERT_NE(data, nullptr);
  CVSvyObjMap* zmap = data->GetZMap();
  CVSvyObjMap* pmap = data->GetPMap();
  ASSERT_TRUE(zmap && pmap && data->GetPartzuDB());
  // the binder conversion brought every point and part in, each part drawn by its program
  EXPECT_EQ(zmap->GetCount(), points);
  ASSERT_GT(pmap->GetCount(), 0);
  // A corner of 0 means that none is found yet: it keeps the search loop going, stops it at the
  // first hit, and fails the check after the loop if no parcel uses a point.
  DWORD no = 0, code = 0, parcel = 0, corner = 0;
  for (POSITION pos = pmap->GetStartPosition(); pos && pmap->GetNext(pos, no, code);)
    EXPECT_NE(data->GetPartzuDB()->GetPartzuObjectSet(no), nullptr) << no;
  // a point that a parcel uses, moved far north through the coordinate database
  for (POSITION pos = zmap->GetStartPosition(); !corner && pos && zmap->GetNext(pos, no, code);)
    if (zmap->GetPartPartCnt(no) > 0 && data->ToPrgNo(zmap->GetPartPartNo(no, 0)) == 101) {
      corner = no;
      parcel = zmap->GetPartPartNo(no, 0);
    }
  ASSERT_NE(corner, 0u);
  // Copied by value, since the remake below changes the parcel's area and the old one is still
  // needed for the comparison.
  const RECTX before = *data->GetPartzuDB()->GetPartArea(parcel);
  CSvyZaDB db(data->GetZaDBHandle());
  SvyZaRec r;
  ASSERT_TRUE(db.GetRec(corner, r));
  // Y is kept and X goes 100 past the parcel's y2, so with y2 = 50 the new X is 150: outside the
  // old area wherever the point was before.
  r.XY(before.y2 + 100.0, r.Y());  // survey x is north: the paper's y
  ASSERT_TRUE(db.PutRec(corner, r));
  // Nothing but the point record was written, so the mark on the parcel's entry comes from PutRec.
  // ReMakePartzu then returns 1 for this one parcel and clears the mark.
  EXPECT_TRUE(pmap->GetCode(parcel) & 0x20000000) << "marked for remaking";
  EXPECT_EQ(data->ReMakePartzu(1), 1);
  EXPECT_FALSE(pmap->GetCode(parcel) & 0x20000000);
  const RECTX after = *data->GetPartzuDB()->GetPartArea(parcel);
  EXPECT_GT(after.Height() + after.Width(), before.Height() + before.Width()) << "the parcel reaches the moved point";
}

TEST_F(HostProgram, WithoutTheModulesEntryTheHostStillRuns) {
  svyhost::Host host(kModule);
  // No entry is registered under kModule here, yet Start succeeds; ModuleStarted is what tells the
  // two cases apart.
  ASSERT_TRUE(host.Start());
  EXPECT_FALSE(host.ModuleStarted());
  EXPECT_EQ(svy::NamedLibraryLoadCount(kModule), 0);
  ASSERT_TRUE(host.OpenBinder(binder.c_str()));
  CVDocument* cad = host.NewDocument(4);
  ASSERT_NE(cad, nullptr);
  EXPECT_TRUE(cad->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument))) << "the module's own CAD document";
  // The result is checked on the next line, so Command must have worked off the queued message by
  // the time it returns.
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
  // The star marks the active document. With the CAD document closed, the part document made
  // before it becomes active again.
  EXPECT_NE(s.find("png " + tmp.Os("cad.png") + "\n* Document1 (system 3)\n"), std::string::npos) << s;
  EXPECT_NE(s.find("* s.cdoc (system 4)\n  Document1 (system 3)\n"), std::string::npos) << s;
  // Two documents were open and two close-document lines ran, so this save finds none and must not
  // leave a file behind.
  EXPECT_NE(s.find("h.svy:15: save: no document is active"), std::string::npos) << s;
  EXPECT_FALSE(std::filesystem::exists(tmp.Os("none.pdoc")));
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("cad.png")).substr(1, 3), "PNG");
  EXPECT_EQ(svytest::ReadBytes(tmp.Os("cad.pdf")).substr(0, 4), "%PDF");
  std::ostringstream out2;
  // A separate run starts without the binder of the run before, so "new part" has nowhere to go.
  EXPECT_EQ(svyhost::RunScriptText("new part\n", "n.svy", out2), 1);
  EXPECT_NE(out2.str().find("no binder is open"), std::string::npos) << out2.str();
}

}  // namespace
