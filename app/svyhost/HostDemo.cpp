/*
 * Takes a Host through a whole session on the current binder and stops at the first step that
 * fails. Run makes the part document before the CAD document, draws and prints them, moves a
 * point, then saves, reopens and saves again to compare the bytes. The printing helpers reach the
 * module's data by casting what a document hands out, and show zeros where a cast or lookup gives
 * null. ZoomToDrawings sets the view before each first drawing; the drawing after the move keeps
 * the part view's zoom, so the two part images can be compared.
 */
#include "svyhost/HostDemo.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dem/DEM.h"
#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/TrelkSysData.h"
#include "suite/TrelkIni.h"
#include "svyhost/Host.h"
#include "partdrawing/TSvyPartzuDB.h"
#include "win32/AtomicFile.h"
#include "win32/OsPath.h"
#include "zadb/CSvyZaDB.h"
#include "zadb/SvyZaRec.h"

namespace svyhost {

namespace {

// What the module's survey CAD document holds: its kind, areas and active area.
void PrintCadDocument(const char* what, CVDocument* cad) {
  auto* sub = dynamic_cast<CVTamrelSubData*>(cad->GetSubData());
  int areas = 0;
  if (sub) {
    // The unique_ptr keeps the head of the chain while a plain pointer walks pNext, so counting
    // does not disturb ownership.
    std::unique_ptr<Svypz_NoName> list(sub->MakeArealist(0xFFFF));
    for (Svypz_NoName* p = list.get(); p; p = p->pNext) ++areas;
  }
  std::printf("  CAD document %s: %s with %d survey area(s), area %u active\n", what,
              cad->GetRuntimeClass()->m_lpszClassName, areas, sub ? (unsigned)sub->GetActiveAreaNo() : 0u);
}

// What the part document shows: the points and parts in its maps, the parts drawn.
void PrintPartDocument(const char* what, CVDocument* part) {
  auto* sub = dynamic_cast<CVTamrelSubData*>(part->GetSubData());
  CVSvyObjMap* zmap = sub ? sub->GetObjMap(0, SVYMAP_ZAHYOU) : nullptr;
  CVSvyObjMap* pmap = sub ? sub->GetObjMap(0, SVYMAP_PART) : nullptr;
  auto* data = dynamic_cast<TrelkSvySysData*>(part->GetPartSysData());
  TSvyPartzuDB* store = data ? data->GetPartzuDB() : nullptr;
  int drawn = 0;
  if (pmap && store) {
    DWORD no = 0, code = 0;
    // GetNext fills no and code and moves pos on, with a null pos ending the loop. Only parts that
    // have an object set in the store count as drawn, so the figure can be lower than the number
    // of parts in the map.
    for (POSITION pos = pmap->GetStartPosition(); pos && pmap->GetNext(pos, no, code);)
      if (store->GetPartzuObjectSet(no)) ++drawn;
  }
  std::printf("  part document %s: %s with %ld point(s) and %ld part(s) in its maps, %d part(s) drawn\n", what,
              part->GetRuntimeClass()->m_lpszClassName, zmap ? (long)zmap->GetCount() : 0L,
              pmap ? (long)pmap->GetCount() : 0L, drawn);
}

// Moves the first point that a part uses 2 m north through the coordinate database, as the
// point-entry dialog does, and remakes the parts that use it; the parts remade.
int MovePointUsedByParts(CVDocument* part) {
  auto* data = dynamic_cast<TrelkSvySysData*>(part->GetPartSysData());
  CVSvyObjMap* zmap = data ? data->GetZMap() : nullptr;
  CVSvyObjMap* pmap = data ? data->GetPMap() : nullptr;
  // Failure is -1, because 0 is a valid answer meaning that no part was marked.
  if (!zmap || !pmap || !data->GetZaDBHandle()) return -1;
  DWORD addr = 0, no = 0, code = 0;
  // addr doubles as the stop flag, with 0 meaning not found yet. If points 1, 2 and 3 are used by
  // 0, 2 and 1 parts, the loop ends with addr at 2.
  for (POSITION pos = zmap->GetStartPosition(); !addr && pos && zmap->GetNext(pos, no, code);)
    if (zmap->GetPartPartCnt(no) > 0) addr = no;
  CSvyZaDB db(data->GetZaDBHandle());
  SvyZaRec rec;
  if (!addr || !db.GetRec(addr, rec) || !rec.HasXY()) return -1;
  // X is the northing here, so only X changes.
  rec.XY(rec.X() + 2.0, rec.Y());
  if (!db.PutRec(addr, rec)) return -1;
  int marked = 0;
  // Counted after PutRec has stored the move and before ReMakePartzu runs, so the number is that
  // of the parts carrying the mark when the remake starts.
  for (POSITION pos = pmap->GetStartPosition(); pos && pmap->GetNext(pos, no, code);)
    if (code & 0x20000000) ++marked;
  data->ReMakePartzu(1);
  std::printf("  point %s moved 2 m north: %d part(s) that use it remade\n", rec.Name().GetString(), marked);
  return marked;
}

}  // namespace

// Shows the drawn points of the binder in the document's view, with a margin, as the user
// zooms to the parcels: on the part document's paper, or in the CAD document's active area.
void ZoomToDrawings(CVDocView* view, CVDocument* doc) {
  auto* sub = doc ? dynamic_cast<CVTamrelSubData*>(doc->GetSubData()) : nullptr;
  auto* part = dynamic_cast<CVSvyPartDocument*>(doc);
  // A CAD document has no part points of its own to measure, so the application's current part
  // document supplies them; the matrix still comes from the document being shown.
  if (!part && doc && doc->GetApp()) part = dynamic_cast<CVSvyPartDocument*>(doc->GetApp()->GetCurPartDocument());
  RECTX r;
  MTRX area;  // of the part document's area, or of the CAD document's active one
  if (!view || !part || !sub || !part->GetZahyouRectU(r) || !sub->GetUPMtrx(0, area)) return;
  // Starts empty and grows to take in both corners once they are mapped to paper, so the box does
  // not rely on the mapping keeping their order.
  RECTX paper = RECTX::Empty();
  for (const PT& p : {PT(r.x1, r.y1), PT(r.x2, r.y2)}) paper |= area.XY(p);
  // A tenth of the longer side plus 1 on every edge: a box of 200 by 100 gets a margin of 21 and
  // is shown as 242 by 142. The added 1 keeps the area from collapsing when the box is a single
  // point.
  const double m = std::max(paper.Width(), paper.Height()) * 0.1 + 1.0;
  view->ZoomArea(paper.x1 - m, paper.y1 - m, paper.x2 + m, paper.y2 + m, TRUE);
}

namespace {

// A file that cannot be read gives an empty string, the same as an empty file.
std::string ReadFile(const CString& path) {
  std::string bytes;
  return svy::ReadWholeFile(svy::ToOsPath(path), bytes) ? bytes : std::string();
}

// Returns false so that Run can report and leave in one statement.
bool Fail(const char* what) {
  std::fprintf(stderr, "svyhost: %s\n", what);
  return false;
}

bool Run(const std::filesystem::path& out) {
  // Being local, the host is torn down on every return, and its destructor closes documents and
  // binder still open after an early failure.
  Host host;
  if (!host.Start()) return Fail("the main frame cannot be made");
  // A module that did not start is only reported here, since Start answers false just for the
  // frame.
  std::printf("host: main frame made; module start-up: %s\n", host.ModuleStarted() ? "done" : "failed");
  // the frame's bars and panes, as it made them
  for (const auto* list : {&host.Frame()->EnumToolBars(), &host.Frame()->EnumPanes()}) {
    std::string line;
    for (CBasePane* p : *list) {
      CString caption;
      p->GetWindowText(caption);
      line += (line.empty() ? "" : ", ") + std::to_string(p->GetDlgCtrlID()) + " " + caption.Utf8();
    }
    // The label is chosen by comparing addresses, which relies on EnumToolBars returning a
    // reference to the same list on each call.
    std::printf("host: %s: %s\n", list == &host.Frame()->EnumToolBars() ? "tool bars" : "panes", line.c_str());
  }

  // Start was called without a path, so the binder set earlier as current is still the one read
  // here.
  CString binder = TrelkIni().GetBinderPath();
  if (!host.OpenBinder(binder)) return Fail("the sample binder cannot be opened");
  TrelkSysData* data = host.GetPartSysData();
  std::printf(
      "host: binder opened with its part system data (%s, made through the module's constructor), %d part "
      "databases\n",
      data->GetRuntimeClass()->m_lpszClassName, data->GetDBCnt());

  CVDocument* part = host.NewDocument(TRELKSYS_PART);
  if (!part) return Fail("the part document cannot be made");
  PrintPartDocument("made", part);
  CVDocument* cad = host.NewDocument(TRELKSYS_CAD);
  if (!cad) return Fail("the CAD document cannot be made");
  PrintCadDocument("made", cad);
  // Hands out what was posted while the documents were made, before anything is drawn.
  host.Pump();

  std::string cadPng = svy::FromOsPath((out / "cad-view.png").string());
  std::string partPng = svy::FromOsPath((out / "part-view.png").string());
  std::string partPdf = svy::FromOsPath((out / "part-document.pdf").string());
  // The CAD document was made last, so its view is taken to be the active one. The part document
  // must still be open, as the zoom gets its points from there.
  ZoomToDrawings(host.ActiveView(), cad);
  if (!host.DrawActiveView(cadPng)) return Fail("the CAD view cannot be drawn");
  std::printf("host: CAD view drawn to %s\n", (out / "cad-view.png").c_str());
  // With two child windows, one step leads from the CAD document to the part document; the next
  // line checks that it did.
  static_cast<CMDIFrameWnd*>(host.Frame())->MDINext();
  if (host.ActiveDocument() != part) return Fail("the part document did not become active");
  ZoomToDrawings(host.ActiveView(), part);
  if (!host.DrawActiveView(partPng)) return Fail("the part view cannot be drawn");
  std::printf("host: part view drawn to %s\n", (out / "part-view.png").c_str());
  if (!host.PrintActiveDocument(partPdf)) return Fail("the part document cannot be printed");
  std::printf("host: part document printed to %s\n", (out / "part-document.pdf").c_str());
  // Done after the first image and the PDF, so those show the old position and only the next image
  // shows the new one.
  if (MovePointUsedByParts(part) < 0) return Fail("no point of a part could be moved");
  std::string movedPng = svy::FromOsPath((out / "part-view-moved.png").string());
  if (!host.DrawActiveView(movedPng)) return Fail("the part view cannot be drawn again");
  std::printf("host: part view after the move drawn to %s\n", (out / "part-view-moved.png").c_str());

  TrelkIni ini;
  CString partPath = ini.GetDocFilePath(binder, TRELKSYS_PART) + "\\Sample.pdoc";
  CString cadPath = ini.GetDocFilePath(binder, TRELKSYS_CAD) + "\\Sample.cdoc";
  // The document folders are made before the saves that write into them.
  TrelkIni::CreateDir(ini.GetDocFilePath(binder, TRELKSYS_PART));
  TrelkIni::CreateDir(ini.GetDocFilePath(binder, TRELKSYS_CAD));
  if (!host.SaveDocument(part, partPath) || !host.SaveDocument(cad, cadPath)) return Fail("a document cannot be saved");
  std::printf("host: saved %s\n      and %s\n", svy::ToOsPath(partPath).c_str(), svy::ToOsPath(cadPath).c_str());

  // Both are closed so that the reopened documents come from the saved files. The old pointers
  // must not be used after this; part and cad are assigned anew below.
  host.CloseDocument(cad);
  host.CloseDocument(part);

  part = host.OpenDocument(partPath);
  cad = host.OpenDocument(cadPath);
  if (!part || !cad) return Fail("a saved document cannot be opened again");
  PrintPartDocument("reopened", part);
  PrintCadDocument("reopened", cad);
  std::printf("host: reopened both; the part document's model has %lu page(s)\n",
              (unsigned long)part->GetDem()->GetPageCount());
  // saved again unchanged, both come out as they were read
  const std::string partBytes = ReadFile(partPath), cadBytes = ReadFile(cadPath);
  // This writes over the same two paths, so the earlier bytes had to be read before it.
  if (!host.SaveDocument(part, partPath) || !host.SaveDocument(cad, cadPath))
    return Fail("a reopened document cannot be saved");
  const bool same = ReadFile(partPath) == partBytes && ReadFile(cadPath) == cadBytes;
  std::printf("host: saved again: %s\n", same ? "both files byte for byte as before" : "the files changed");
  if (!same) return Fail("a second save changed a document's file");
  // Documents go before the binder whose data they use, the order the Host destructor also keeps.
  host.CloseDocument(cad);
  host.CloseDocument(part);
  host.CloseBinder();
  return true;
}

}  // namespace

int RunHostDemo(const std::filesystem::path& outFolder) { return Run(outFolder) ? 0 : 1; }

}  // namespace svyhost
