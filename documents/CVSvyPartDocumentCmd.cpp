// The survey part document's commands, their states, the sheet output, the waiting command,
// the cabinet's form files and the background-map commands.
#include <memory>

#include "datamodel/TrelkSvySysDB.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "documents/Svy3DSync.h"
#include "documents/SvyDocCmd.h"
#include "documents/SvyPaperProfile.h"
#include "documents/TamrelDrawMapUtil.h"
#include "documents/TamrelMapSw.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CDrawMap.h"
#include "framelib/CVApp.h"
#include "framelib/SvyPaperSet.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdProcMng.h"
#include "mfc/CCmdUI.h"
#include "suite/CdEdit.h"
#include "suite/PelorinDocExDLL.h"
#include "suite/SuiteLibraries.h"
#include "win32/Module.h"
#include "win32/WinUser.h"

namespace {

// the cabinet of the form files
constexpr int kFormCabinet = 999;

bool In(UINT id, std::initializer_list<UINT> ids) {
  for (UINT i : ids)
    if (i == id) return true;
  return false;
}

}  // namespace

// The base handler is passed as a callback with its class name spelled out, so the call from
// SvyDocCmd reaches CVPartDocument and does not come back to this override.
int CVSvyPartDocument::OnDocCmd(UINT nID) {
  return SvyDocCmd(nID, [this](UINT id) { return CVPartDocument::OnDocCmd(id); });
}

// File conversion is tried first and ends the command with 1 when it takes it. Otherwise a map
// switch may be toggled, and the same ID still goes on to OnCmdSetup, whose result is returned.
int CVSvyPartDocument::OnDocExCmd(UINT nID) {
  if (SvyFileConvertCmd(nID)) return 1;
  SvyToggleMapSw(this, nID);
  return OnCmdSetup(nID);
}

// The three listed IDs are disabled without asking the base class, which could otherwise enable
// them again.
void CVSvyPartDocument::OnUpdateUIDoc(CCmdUI* pCmdUI) {
  if (In(pCmdUI->m_nID, {32780, 33144, 33151})) pCmdUI->Enable(FALSE);
  else CVPartDocument::OnUpdateUIDoc(pCmdUI);
}

// The base class is not consulted here: what the list does not name is enabled. The area lock
// leaves early, before the check mark is touched.
void CVSvyPartDocument::OnUpdateUIDocEx(CCmdUI* pCmdUI) {
  const UINT id = pCmdUI->m_nID;
  if (id == ID_SVY_AREALOCK) {
    pCmdUI->Enable(FALSE);
    return;
  }
  // A result of 0 or more is the switch state and becomes the check mark; a negative one leaves
  // the item's check as it is.
  if (const int sw = SvyMapSw(this, id); sw >= 0) pCmdUI->SetCheck(sw);
  pCmdUI->Enable(In(id, {33793, 33804, 33944, 33945, 33982, 33983}) ? FALSE : TRUE);
}

// While the sub data holds a non-zero stay mode, the three listed edit commands are off. Without
// sub data the base class decides for them too.
void CVSvyPartDocument::OnUpdateUIEditCmd(CCmdUI* pCmdUI) {
  CVTamrelSubData* sub = Sub();
  if (In(pCmdUI->m_nID, {57634, 57635, 57637}) && sub && sub->GetStayGcsrMode()) pCmdUI->Enable(FALSE);
  else CVPartDocument::OnUpdateUIEditCmd(pCmdUI);
}

int CVSvyPartDocument::PartCalcRun(int nMode) {
  return SvyPartCalcRun(this, nMode, [this](int mode) { return CVPartDocument::PartCalcRun(mode); });
}

// The same event goes to the 3D view, the survey data, the sub data and last the base class. The
// system data and the sub data may be missing, and the others are still told.
void CVSvyPartDocument::OnDemEvent(ULONG ulSource, const DEM_EVENT_DATA& ev) {
  SyncDemEventTo3DView(this, ev);
  if (TrelkSvySysData* data = TrelkSvySysData::FromDocument(this)) data->OnDemEvent(ulSource, ev);
  if (CVTamrelSubData* sub = Sub()) sub->OnDemEvent(ev);
  CVPartDocument::OnDemEvent(ulSource, ev);
}

// ---- paper scale, background drawing and raster

void CVSvyPartDocument::SetPaperScale() {
  SvyPaperScaleTarget t;
  if (!SvyBeginPaperScale(this, t) || !SvyIsScalableDivision(*t.div)) return;
  DEMDIVISION& div = *t.div;
  double w = 0, h = 0;
  t.page->GetPageArea(w, h);
  // The matrix and the page size are held in locals while the dialog runs. They are written to the
  // division and the page further down, once the dialog has reported success.
  MTRX m = div.GetUPMtrx(1);
  int scl = 0, ang = 0, move = 0, key = 0, cut = 0;
  ReadFixTypesProfile(scl, ang, move, key, cut);
  if (!svy::CallNamedEntry<PFN_SvyPaperSetDlgEntry>(SVYPAPERSET_LIBNAME, "SvyPaperSetDlgEntry", 0,
                                                    TlkGetMainWnd(GetApp()), (CVDocument*)this, m, &w, &h, nullptr, scl,
                                                    ang))
    return;
  WriteFixTypesProfile(scl, ang, move, key, cut);
  svy::CallNamedEntry<PFN_SvyPartDocDemDoMove>(SVYPAPERSET_LIBNAME, "SvyPartDocDemDoMove", 0, (CVDocument*)this,
                                               div.GetNo(), (const MTRX&)m, 0, scl, ang);
  // the paper's rectangle shows from now on
  VewPaperRect(1);
  DEM* dem = GetDem();
  // Map flushing is held back while the division and the page are both changed, then switched on
  // again and done once, so no flush sees a new matrix with an old page size.
  dem->SetDemMapFlushSw(0);
  div.SetUPMtrx(m);
  div.Flush();
  t.page->SetPageArea(w, h, 0);
  t.page->Flush();
  dem->SetDemMapFlushSw(1);
  dem->DemMapAllFlush();
  SvyEndPaperScale(this, t);
}

// Running commands are ended first. The five settings are read from the profile and passed by
// address, and they are stored again when the entry returns success.
void CVSvyPartDocument::SetBackZu() {
  AllCmdEnd();
  int scl = 0, ang = 0, move = 0, key = 0, cut = 0;
  ReadFixTypesProfile(scl, ang, move, key, cut);
  if (svy::CallNamedEntry<PFN_SvySetBackZu>(SVYPAPERSET_LIBNAME, "SvySetBackZu", 0, (CVDocument*)this, 1, &scl, &ang,
                                            &move, &key, &cut))
    WriteFixTypesProfile(scl, ang, move, key, cut);
}

void CVSvyPartDocument::SetBackRaster() { AfxMessageBox("CVSvyPartDocument::SetBackRaster()"); }

// ---- the waiting command

void CVSvyPartDocument::OpenWaitCmdID() {
  // The waiting command is started if the active document can start commands, has none running and
  // a main window exists. In every other case, such as no active document, the waiting ID is
  // dropped to 0.
  CVDocument* active = TlkGetActiveDocument(GetApp());
  VCmdProcMng* mng = active && active->CanStartCmd() ? active->GetCmdProcMng() : nullptr;
  CWnd* main = TlkGetMainWnd(GetApp());
  // Posting lets the message being handled finish before the command starts. The mask keeps the
  // high word of the parameter 0, as WM_COMMAND from a menu has it.
  if (mng && !mng->CurrentCmdData() && WaitCmdID() && main) main->PostMessage(WM_COMMAND, WaitCmdID() & 0xFFFF, 0);
  else WaitCmdID() = 0;
}

// ---- the cabinet's form files

void CVSvyPartDocument::OpenChFile() {
  // Asks the user for one of the cabinet's files and opens it in the editor. Each step that fails
  // or is cancelled ends the command silently.
  PelorinDocExDLL cabinet;
  if (!cabinet.Create(kFormCabinet)) return;
  PelorinDocTable* table = cabinet.GetTable();
  if (!table || !table->IsLoaded()) return;
  COleVariant sysNo, kind;
  sysNo.vt = VT_I4, sysNo.lVal = GetPartSysNo();
  kind.vt = VT_I4, kind.lVal = kFormCabinet;
  table->SetTable(sysNo, kind);
  COleVariant initial, choice;
  initial.vt = VT_I4, initial.lVal = 0;
  if (!table->SelectDoc(TlkGetMainWnd(GetApp()), kFormCabinet, initial, choice)) return;
  // SelectDoc can succeed with nothing picked, so an empty, a null and a zero record number are
  // turned away before a path is looked up.
  if (choice.vt == VT_EMPTY || choice.vt == VT_NULL || (choice.vt == VT_I4 && choice.lVal == 0)) return;
  CString file;
  if (!table->GetDataFilePath(choice, file)) return;
  VDocTable::INFO info;
  // the record's title goes to the editor as an argument of its own, whatever it holds
  const CString text = table->ReadDocInfo(choice, info) ? info.strTitle : CString();
  OpenCdedit(file, text);
}

// ---- the background map

namespace {

// the frame's map and the binder's coordinate system, for the map commands
bool MapAndZkei(CVDocument* doc, CDrawMap*& map, BYTE& zkei) {
  // The map pointer is set even when the result is false; the coordinate system is set only on
  // success, so callers must test the result before using either.
  map = doc->GetDrawMap();
  TrelkSvySysDB* db = TrelkSvySysDB::FromDocument(doc);
  if (!map || !db) return false;
  zkei = db->GetCurZKEI();
  return true;
}

}  // namespace

void CVSvyPartDocument::EditMapImg() {
  if (CDrawMap* map = GetDrawMap(); map && Tamrel_DrawMapEditMapImg(map, nullptr)) Tamrel_RefuleshMapRect(0);
}

void CVSvyPartDocument::SetMapImg() {
  if (CDrawMap* map = GetDrawMap(); map && Tamrel_DrawMapSetMapImg(map, nullptr)) Tamrel_RefuleshMapRect(0);
}

void CVSvyPartDocument::SetMapImgFile(LPCTSTR lpszPath) {
  if (CDrawMap* map = GetDrawMap(); map && Tamrel_DrawMapSetMapImgFile(map, lpszPath, nullptr))
    Tamrel_RefuleshMapRect(0);
}

void CVSvyPartDocument::OpenDrawMapSw() {
  CDrawMap* map = nullptr;
  BYTE zkei = 0;
  if (MapAndZkei(this, map, zkei) && Tamrel_DrawMapDrawSwDlg(map, zkei, nullptr)) Tamrel_RefuleshMapRect(0);
}

// One body serves the tile commands: the name is used for the method and is pasted behind Tamrel_
// for the function it calls, so MekeHTile_Conta runs Tamrel_MekeHTile_Conta. The two names must
// therefore stay equal. The map area is refreshed whatever that function returns, unlike in the
// image commands above, which refresh on success.
#define SVY_TILE_COMMAND(NAME)                \
  void CVSvyPartDocument::NAME() {            \
    CDrawMap* map = nullptr;                  \
    BYTE zkei = 0;                            \
    if (!MapAndZkei(this, map, zkei)) return; \
    Tamrel_##NAME(map, zkei, nullptr);        \
    Tamrel_RefuleshMapRect(0);                \
  }
SVY_TILE_COMMAND(MekeHTile_Conta)
SVY_TILE_COMMAND(MekeHTile_HPtElm)
SVY_TILE_COMMAND(MekeHTile_SketchUp)
SVY_TILE_COMMAND(MekeHTile_ViewGsi3d)
SVY_TILE_COMMAND(MekeHTile_ViewGsi)
SVY_TILE_COMMAND(MekeVTile_ToElm)
#undef SVY_TILE_COMMAND
