#include "svyhost/HostDemo.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dem/DEM.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/TrelkSysData.h"
#include "suite/TrelkIni.h"
#include "svyhost/Host.h"
#include "svyhost/HostDocs.h"
#include "win32/OsPath.h"

namespace svyhost {

namespace {

// Prints the operations called since the last print, on one line.
void PrintCalls(const char* what) {
  std::vector<std::string>& log = HostCallLog();
  std::string line;
  for (const std::string& s : log) line += (line.empty() ? "" : ", ") + s;
  std::printf("  %s: %s\n", what, line.empty() ? "(none)" : line.c_str());
  log.clear();
}

// What the module's survey CAD document holds: its kind, areas and active area.
void PrintCadDocument(const char* what, CVDocument* cad) {
  auto* sub = dynamic_cast<CVTamrelSubData*>(cad->GetSubData());
  int areas = 0;
  if (sub) {
    std::unique_ptr<Svypz_NoName> list(sub->MakeArealist(0xFFFF));
    for (Svypz_NoName* p = list.get(); p; p = p->pNext) ++areas;
  }
  std::printf("  CAD document %s: %s with %d survey area(s), area %u active\n", what,
              cad->GetRuntimeClass()->m_lpszClassName, areas, sub ? (unsigned)sub->GetActiveAreaNo() : 0u);
}

bool Fail(const char* what) {
  std::fprintf(stderr, "svyhost: %s\n", what);
  return false;
}

bool Run(const std::filesystem::path& out) {
  Host host;
  if (!host.Start()) return Fail("the main frame cannot be made");
  std::printf("host: main frame made; module start-up: %s\n", host.ModuleStarted() ? "done" : "failed");
  // the frame's bars and panes, as it made them
  for (const auto* list : {&host.Frame()->EnumToolBars(), &host.Frame()->EnumPanes()}) {
    std::string line;
    for (CBasePane* p : *list) {
      CString caption;
      p->GetWindowText(caption);
      line += (line.empty() ? "" : ", ") + std::to_string(p->GetDlgCtrlID()) + " " + caption.Utf8();
    }
    std::printf("host: %s: %s\n", list == &host.Frame()->EnumToolBars() ? "tool bars" : "panes", line.c_str());
  }

  CString binder = TrelkIni().GetBinderPath();
  if (!host.OpenBinder(binder)) return Fail("the sample binder cannot be opened");
  TrelkSysData* data = host.GetPartSysData();
  std::printf(
      "host: binder opened with its part system data (%s, made through the module's constructor), %d part "
      "databases\n",
      data->GetRuntimeClass()->m_lpszClassName, data->GetDBCnt());

  HostCallLog().clear();
  CVDocument* part = host.NewDocument(TRELKSYS_PART);
  if (!part) return Fail("the part document cannot be made");
  PrintCalls("part document made");
  CVDocument* cad = host.NewDocument(TRELKSYS_CAD);
  if (!cad) return Fail("the CAD document cannot be made");
  PrintCadDocument("made", cad);
  host.Pump();
  HostCallLog().clear();

  std::string cadPng = svy::FromOsPath((out / "cad-view.png").string());
  std::string partPng = svy::FromOsPath((out / "part-view.png").string());
  std::string partPdf = svy::FromOsPath((out / "part-document.pdf").string());
  if (!host.DrawActiveView(cadPng)) return Fail("the CAD view cannot be drawn");
  std::printf("host: CAD view drawn to %s\n", (out / "cad-view.png").c_str());
  static_cast<CMDIFrameWnd*>(host.Frame())->MDINext();
  if (host.ActiveDocument() != part) return Fail("the part document did not become active");
  if (!host.DrawActiveView(partPng)) return Fail("the part view cannot be drawn");
  std::printf("host: part view drawn to %s\n", (out / "part-view.png").c_str());
  if (!host.PrintActiveDocument(partPdf)) return Fail("the part document cannot be printed");
  std::printf("host: part document printed to %s\n", (out / "part-document.pdf").c_str());
  PrintCalls("drawing and printing");

  TrelkIni ini;
  CString partPath = ini.GetDocFilePath(binder, TRELKSYS_PART) + "\\Sample.pdoc";
  CString cadPath = ini.GetDocFilePath(binder, TRELKSYS_CAD) + "\\Sample.cdoc";
  TrelkIni::CreateDir(ini.GetDocFilePath(binder, TRELKSYS_PART));
  TrelkIni::CreateDir(ini.GetDocFilePath(binder, TRELKSYS_CAD));
  if (!host.SaveDocument(part, partPath) || !host.SaveDocument(cad, cadPath)) return Fail("a document cannot be saved");
  std::printf("host: saved %s\n      and %s\n", svy::ToOsPath(partPath).c_str(), svy::ToOsPath(cadPath).c_str());
  PrintCalls("saving");

  host.CloseDocument(cad);
  host.CloseDocument(part);
  PrintCalls("closing");

  part = host.OpenDocument(partPath);
  cad = host.OpenDocument(cadPath);
  if (!part || !cad) return Fail("a saved document cannot be opened again");
  PrintCalls("reopening");
  PrintCadDocument("reopened", cad);
  auto* sub = dynamic_cast<HostSubData*>(part->GetSubData());
  std::printf("host: reopened both; the part document was made in binder %s, its model has %lu page(s)\n",
              sub ? svy::ToOsPath(sub->m_strBinder).c_str() : "?", (unsigned long)part->GetDem()->GetPageCount());
  host.CloseDocument(cad);
  host.CloseDocument(part);
  host.CloseBinder();
  HostCallLog().clear();
  return true;
}

}  // namespace

int RunHostDemo(const std::filesystem::path& outFolder) { return Run(outFolder) ? 0 : 1; }

}  // namespace svyhost
