/*
 * Takes a binder's part document through its life: settings at construction, a new or loaded
 * model, saving, closing, and the small services the host and frame call. Creation and loading
 * both work from the element model outwards, to the sub-data and then to converter libraries
 * called by entry name, and a failed step usually ends in a result of 0. Settings sit in one
 * process-wide state that the static accessors expose, so documents open together share them. The
 * 3D view is written on save only after creation or loading has raised its flag. Commands to the
 * main window are posted, so they run after the current call.
 */
#include "documents/CVSvyPartDocument.h"

#include <cstdlib>
#include <memory>

#include "datamodel/SvyAreaMapTbl.h"
#include "datamodel/TrelkSvySysDB.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "documents/CVTamrelSubData.h"
#include "documents/SvyCompanionProbe.h"
#include "documents/VDocPrintDataEx.h"
#include "frame/CVSvy3DViewBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CDrawMap.h"
#include "framelib/CV3DViewFrame.h"
#include "framelib/CVApp.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/SvyPaperSet.h"
#include "framelib/Tlk.h"
#include "launcher/CVSvyWinsBar.h"
#include "ole/OleAuto.h"
#include "partdrawing/PARTPRINTJKN.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzDocJkn_Blk.h"
#include "suite/BndJkn.h"
#include "suite/CBaseSystemEnv.h"
#include "suite/SvyCmdJkn.h"
#include "suite/SvyCndDb.h"
#include "suite/SvyConverters.h"
#include "suite/TrelkIni.h"
#include "suite/VUtility.h"
#include "win32/FileApi.h"
#include "win32/HtmlHelp.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "win32/OsPath.h"
#include "win32/Profile.h"
#include "win32/Registry.h"
#include "win32/WinUser.h"
#include "win32/WriteBack.h"
#include "zadb/SvyZaDbMng.h"

IMPLEMENT_DYNCREATE(CVSvyPartDocument, CVPartDocument)

BEGIN_MESSAGE_MAP(CVSvyPartDocument, CVPartDocument)
ON_COMMAND(ID_FILE_CLOSE, &CVSvyPartDocument::OnFileClose)
ON_COMMAND(ID_FILE_SAVE, &CVSvyPartDocument::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CVSvyPartDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

// Gives null for no document, no sub-data, or sub-data of another class. The class test comes
// before the static_cast, which checks nothing itself.
CVTamrelSubData* SubOf(CVDocument* doc) {
  CVDocSubData* s = doc ? doc->GetSubData() : nullptr;
  return s && s->IsKindOf(RUNTIME_CLASS(CVTamrelSubData)) ? static_cast<CVTamrelSubData*>(s) : nullptr;
}

const UINT kIndicators[] = {32817, 32802, 32803, 32804, 32805, 32806, 32814, 32810, 32813, 32812, 0xFFFFFFFF};

// The module-wide state of the part documents.
struct PartDocState {
  BYTE kaNameMode = 0;
  BYTE northMode = 0;
  // The import and export choices are handed out by address, so the host's import and export work
  // directly on these two values.
  int importChoice = 1;
  int exportChoice = 1;
  BYTE view3DSave = 0;
  UINT waitCmdID = 0;
  // Held as 0 or 1; both VewPaperRect and LoadSettings reduce other values to that.
  int paperRectView = 0;
};

// The state is built on the first call and then shared by the whole process, which is why the
// accessors can be static and need no document.
PartDocState& State() {
  static PartDocState s;
  return s;
}

const char kPrintSec[] = "PartPrintJknSec";
const char kDocSec[] = "SVYPARTDOC";
const char kPaperKey[] = "PaperRectView";
const char k3DFile[] = "\\GlViewData\\~Temp3Dview.tmp";

// the fields of PARTPRINTJKN in their order, as the file keys them
template <class F>
void ForEachPrintField(PARTPRINTJKN& j, F f) {
  // Loading and saving both run through this list, so a field added here is read and written
  // alike. The strings are the keys in existing files; changing one makes the stored value
  // unreachable.
  f("flgChangeColor", j.flgChangeColor);
  f("flgDirectSize", j.flgDirectSize);
  f("Color_pln", j.Color_pln);
  f("Color_zstr", j.Color_zstr);
  f("Color_kstr", j.Color_kstr);
  f("Color_mark", j.Color_mark);
  f("StrSize", j.StrSize);
  f("MarkSize", j.MarkSize);
  f("StrPointC", j.StrPointC);
  f("flgDrawPlot", j.flgDrawPlot);
  f("flgDrawZaName", j.flgDrawZaName);
  f("flgDrawKaName", j.flgDrawKaName);
  f("IdMode", j.IdMode);
}

// A settings file is taken only when it reads as one (a missing file counts as read).
bool ReadableIni(const CString& path) {
  // Four bytes are enough because only the presence of a section matters: with a longer list
  // Windows cuts the names and returns the size less two, here 2, which is still above 0.
  char names[4];
  const bool parsed = GetPrivateProfileSectionNames(names, sizeof names, path) > 0;
  return svy::NoteFileRead(svy::ToOsPath(path), parsed, "設定の区分がありません");
}

int CallDocEntry(const char* lib, const char* entry, CVDocument* doc) {
  return svy::CallNamedEntry<PFN_CnvBinder>(lib, entry, 0, doc);
}

// The zone converter's request: its value goes to the registry for the host, which opens
// that document on the command.
void PreOpenDocument(const VARIANT& v) {
  if (v.vt == VT_EMPTY || v.vt == VT_NULL) return;
  // The conversion goes into a second variant, so the caller's value stays as it was and remains
  // the caller's to clear. A VT_I4 holds no memory of its own and needs no clearing.
  VARIANT i4;
  VariantInit(&i4);
  if (FAILED(VariantChangeType(&i4, &v, 0, VT_I4))) return;
  const DWORD value = (DWORD)i4.lVal;
  // Zero stands for no document, so nothing is stored and no command is posted.
  if (value == 0) return;
  HKEY key = nullptr;
  DWORD disp = 0;
  if (RegCreateKeyEx(HKEY_CURRENT_USER, CBaseSystemEnv::CatRegRootSubkey(SVY_PREOPEN_REGKEY), 0, nullptr,
                     REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr, &key, &disp) == ERROR_SUCCESS) {
    // The value is stored before the command is posted, because the command itself carries no
    // document number.
    RegSetValueEx(key, SVY_PREOPEN_REGVALUE, 0, REG_DWORD, (const BYTE*)&value, sizeof value);
    RegCloseKey(key);
  }
  if (CWnd* main = TlkGetMainWnd(TlkGetApp())) main->PostMessage(WM_COMMAND, ID_SVY_PREOPEN_DOC, 0);
}

CString View3DFilePath() { return TrelkIni().GetBinderPath() + k3DFile; }

CV3DViewFrame* View3DFrame(CVSvyFrameWnd* frame) {
  CVSvy3DViewBar* bar = frame ? frame->PSvy3DViewiBar() : nullptr;
  return bar ? bar->GetViewFrame() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// module-wide settings

BYTE CVSvyPartDocument::GetKaNoNameMode() { return State().kaNameMode; }
void CVSvyPartDocument::SetKaNoNameMode(BYTE bMode) { State().kaNameMode = bMode; }
BYTE CVSvyPartDocument::GetNorthMode() { return State().northMode; }
void CVSvyPartDocument::SetNorthMode(BYTE bMode) { State().northMode = bMode; }
int CVSvyPartDocument::IsVewPaperRect() { return State().paperRectView ? 1 : 0; }
void CVSvyPartDocument::VewPaperRect(int bOn) { State().paperRectView = bOn ? 1 : 0; }
int& CVSvyPartDocument::ImportChoice() { return State().importChoice; }
int& CVSvyPartDocument::ExportChoice() { return State().exportChoice; }
BYTE& CVSvyPartDocument::View3DSaveFlag() { return State().view3DSave; }
UINT& CVSvyPartDocument::WaitCmdID() { return State().waitCmdID; }

CString CVSvyPartDocument::GetPartPrintJknPath() {
  return TrelkIni().GetTrelkPath(TRELKPATH_SETTING) + "\\SvyPartPrintJkn.ini";
}

CString CVSvyPartDocument::GetPartDocIniPath() {
  const CString folder = GetBndJknPath();
  // An empty folder is passed on as an empty path, not as "\\SvyPartDoc.INI"; LoadSettings and
  // SaveSettings test for that.
  return folder.IsEmpty() ? folder : folder + "\\SvyPartDoc.INI";
}

void CVSvyPartDocument::LoadSettings() {
  const CString doc = GetPartDocIniPath();
  if (doc.IsEmpty()) {
    State().paperRectView = 0;  // no binder: the flag's default
  } else if (ReadableIni(doc)) {
    // A file that fails the check skips this branch, so the flag keeps the value it already has in
    // memory.
    char buf[260] = {};
    GetPrivateProfileString(kDocSec, kPaperKey, "0", buf, sizeof buf, doc);
    // Text that is not a positive number counts as off: "1" and "2" give 1, while "0", "-3" and
    // "abc" give 0.
    State().paperRectView = std::atoi(buf) > 0 ? 1 : 0;
  }
  const CString print = GetPartPrintJknPath();
  if (!ReadableIni(print)) return;
  // Each field's present value is passed as the default, so a key missing from the file leaves
  // that field unchanged.
  ForEachPrintField(PzPartPrintJkn, [&](const char* key, auto& field) {
    using T = std::remove_reference_t<decltype(field)>;
    // The branch is chosen at compile time for each field: doubles have their own reader, and the
    // other types go through int and are cast back.
    if constexpr (std::is_same_v<T, double>) {
      field = V_GetProfileDouble(print, kPrintSec, key, field);
    } else {
      field = (T)V_GetProfileInt(print, kPrintSec, key, (int)field);
    }
  });
}

void CVSvyPartDocument::SaveSettings() {
  const CString print = GetPartPrintJknPath();
  // Works with the check made in ReadableIni: a file that was found but could not be read is not
  // overwritten with the values in memory.
  if (svy::MayWriteBack(svy::ToOsPath(print)))
    ForEachPrintField(PzPartPrintJkn, [&](const char* key, auto& field) {
      using T = std::remove_reference_t<decltype(field)>;
      if constexpr (std::is_same_v<T, double>) {
        V_WriteProfileDouble(print, kPrintSec, key, field);
      } else {
        V_WriteProfileInt(print, kPrintSec, key, (int)field);
      }
    });
  // The binder's file comes last because this return leaves the function; the two files are judged
  // separately, so one being refused does not hold back the other.
  const CString doc = GetPartDocIniPath();
  if (doc.IsEmpty() || !svy::MayWriteBack(svy::ToOsPath(doc))) return;
  WritePrivateProfileString(kDocSec, kPaperKey, State().paperRectView ? "1" : "0", doc);
}

// ---------------------------------------------------------------------------
// construction

CVSvyPartDocument::CVSvyPartDocument()
    : m_pPrintJyoken(std::make_unique<VJyoken>(nullptr, -1, 0)),
      m_pCmdJkn(std::make_unique<SvyCmdJkn>()),
      m_pCmdDrwJkn(std::make_unique<SvyCmdDrwJkn>(3)),
      m_pCmdMsgBox(std::make_unique<CmdMsgBox>()) {
  // These values belong to the process, so constructing another document reads the two modes again
  // and resets the choices, the waiting command and the 3D flag for documents already open too.
  PartDocState& s = State();
  s.kaNameMode = LoadKaNameMode();
  s.northMode = LoadNorthMode();
  s.importChoice = 1;
  s.exportChoice = 1;
  s.waitCmdID = 0;
  s.view3DSave = 0;
  svy::CallNamedEntry<PFN_SvyZaDbEx_InitZokuGuide>(SVYZADBEX_LIBNAME, "SvyZaDbEx_InitZokuGuide", 0);
  LoadSettings();
}

CVSvyPartDocument::~CVSvyPartDocument() {
  // The settings live outside the object, so saving them does not depend on the members released
  // below.
  SaveSettings();
  m_pCmdMsgBox.reset();
  m_pPrintJyoken.reset();
  m_pCmdJkn.reset();
  m_pCmdDrwJkn.reset();
  m_numbers.RemoveAll();
}

CVTamrelSubData* CVSvyPartDocument::Sub() { return SubOf(this); }

CVDocSubData* CVSvyPartDocument::CreateSubData(HWND hWnd) {
  return GetPartSysData() ? new CVTamrelSubData(this, hWnd, 1) : nullptr;
}

int CVSvyPartDocument::InitDocument(LPCTSTR lpszPath) {
  const int result = CVPartDocument::InitDocument(lpszPath);
  CVTamrelSubData* sub = Sub();
  CDrawMap* map = GetDrawMap();
  // The map's setup word works as a once-only mark: the first document to find it 0 switches the
  // map block on and sets it to 1. Later documents on the same map leave the switch as the user
  // has it.
  if (sub && map && map->GetSetupWord() == 0) {
    sub->PzDocJkn().GetMapTopBlk().SetSw(1);
    map->SetSetupWord(1);
  }
  return result;
}

VDocPrintData* CVSvyPartDocument::CreateVDocPrintData() { return VDocPrintDataEx::CreateFor(this); }

// ---------------------------------------------------------------------------
// new, load, repair

int CVSvyPartDocument::CreateNewData() {
  // Lets OnSaveDocument write the 3D view. The constructor cleared the flag, so a document that
  // was neither created nor loaded does not replace the stored view.
  View3DSaveFlag() = 1;
  DEM* dem = GetDem();
  CVTamrelSubData* sub = Sub();
  if (!dem || !sub) return 0;
  MTRX area;
  area.Move(0, 0);
  area.Zoom(1.0);
  area.Axis();
  // the one page of the part drawings, 800 x 600 at 1:1000
  DEMPAGE page(dem);
  page.CrtSw(1);
  page.DevSw(1);
  page.SelectSw(1, 0);
  CString name;
  // The width of two pads with a space, so page 0 is named "P 0".
  name.Format("P%2d", 0);
  page.SetName(name);
  page.SetId(0);
  page.SetPageArea(800, 600, 0);
  {
    DEMROOT root(dem);
    root.Rect(RECTX(0, 0, 800, 600));
    MTRX up;
    up.Move(-0.0, -0.0);
    // At 1:1000 the factor is 1000 / 1000 = 1, so the root rectangle of 800 x 600 has the same
    // numbers as the page area. Another scale would need both to be worked out again.
    up.Zoom(1000.0 / 1000.0);
    up.Axis();
    root.SetUPMtrx(up);
    root.Flush();
  }
  if (!page.Append()) return 0;
  // The number is read after Append has put the page into the model; the default division and the
  // reopening below both refer to the page by it.
  const ULONG pageNo = page.GetNo();
  if (!CreateDefDivision(pageNo)) return 0;
  if (!sub->CreatePartArea(area)) return 0;
  if (GetApp()) GetApp()->SetCurPartDocument(this);
  {
    // The page is opened afresh by number, since the object above was filled before the divisions
    // existed. The base division then becomes current on both the page and the root.
    DEMPAGE p(dem, pageNo);
    const ULONG div = p.IsError() ? DEM_NONE : p.GetDivisionNoFromID(SVYAREA_DIVID_BASE);
    if (div != DEM_NONE) {
      p.SetCurrentDivisionNo(div);
      p.Flush();
      DEMROOT root(dem);
      root.DivisionNo(div);
      root.Flush();
    }
  }
  // The new model is flushed before the sub-data and the converters start on it. From here on a
  // failing step returns 0 with the page already in the model.
  SetFlushSw(1);
  Flush();
  if (!sub->OnAfterCreateData()) return 0;
  if (!CallDocEntry(SVYCNVBINDER_LIBNAME, "CnvBinder", this)) return 0;
  if (!CallDocEntry(SVYCNVSRSTATE_LIBNAME, "CnvSrsTateBinder", this)) return 0;
  VARIANT v;
  VariantInit(&v);
  // The answer has three outcomes: 0 fails the creation, 2 also asks for another document to be
  // opened, and any other value is plain success. The variant is cleared in all three cases.
  const int zone = svy::CallNamedEntry<PFN_CnvZoneBinder>(SVYCNVZONE_LIBNAME, "CnvZoneBinder", 0, &v);
  if (zone == 2) PreOpenDocument(v);
  VariantClear(&v);
  return zone != 0 ? 1 : 0;
}

int CVSvyPartDocument::AfterLoadData() {
  svy::CallNamedEntry<PFN_SvyZaDbEx_TrashZadb>(SVYZADBEX_LIBNAME, "SvyZaDbEx_TrashZadb", 0, (CVDocument*)this);
  DEM* dem = GetDem();
  TrelkSysData* sys = GetPartSysData();
  if (dem) {
    const WORD ver = dem->GetVersion();
    // The two limits differ by one version: 0x600 runs both converters, 0x601 only the second, and
    // 0x602 neither. The first also needs an open part database.
    if (ver < 0x601 && sys && sys->GetPartDBHandle())
      svy::CallNamedEntry<PFN_RoadConverter>(SVYROADCNV_LIBNAME, "RoadConverter", 0, (CVDocument*)this,
                                             sys->GetPartDBHandle());
    if (ver <= 0x601 && sys)
      svy::CallNamedEntry<PFN_SuiConverter>(SVYSUICNV_LIBNAME, "SuiConverter", 0, (CVDocument*)this, sys);
    std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
    if (page && !page->IsError()) {
      DEMDIVISION div(dem);
      page->ResetChild();
      while (page->GetNextChild(div, DEMWALK_ALL)) {
        // Only divisions still in real mode are changed and flushed, so a model already converted
        // is walked without being written.
        if (div.GetObjFlag() != DEMOBJ_DIVISION || !div.IsRealMode()) continue;
        div.RealMode(0);
        div.Flush();
      }
    }
  }
  // Made current before the sub-data and the survey data run their load steps, as in creation and
  // repair.
  if (GetApp()) GetApp()->SetCurPartDocument(this);
  int result = 0;
  CVTamrelSubData* sub = Sub();
  TrelkSvySysData* svy = TrelkSvySysData::FromDocument(this);
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  // The tests run from left to right, so the survey data is loaded only after the sub-data
  // succeeded. On failure the result stays 0, but the 3D view below is still set up.
  if (sub && sub->OnAfterLoadData(0) && svy && svy->OnAfterLoadData(this, 0)) {
    CVSvyWinsBar* wins = frame ? frame->PSvyWinsBar() : nullptr;
    if (wins && wins->IsVisibleEx(1)) wins->AfterLoadData();
    result = CallDocEntry(SVYCNVSRSTATE_LIBNAME, "CnvSrsTateBinder", this);
  }
  if (frame && frame->PSvy3DViewiBar()) {
    View3DSaveFlag() = 1;
    if (CV3DViewFrame* view = View3DFrame(frame)) {
      // a damaged file leaves the view as it was; the document loads all the same
      view->LoadFile(View3DFilePath(), 1);
      view->ReDrawView(1);
    }
  }
  return result;
}

int CVSvyPartDocument::OnRepairDocument(int nCode, LPCTSTR lpszPath) {
  if (!CVPartDocument::OnRepairDocument(nCode, lpszPath)) return 0;
  if (GetApp()) GetApp()->SetCurPartDocument(this);
  CVTamrelSubData* sub = Sub();
  // The argument 1 marks a repair, where AfterLoadData passes 0. Missing sub-data fails the
  // repair, while missing survey data does not.
  if (!sub || !sub->OnAfterLoadData(1)) return 0;
  TrelkSvySysData* svy = TrelkSvySysData::FromDocument(this);
  return svy ? svy->OnAfterLoadData(this, 1) : 1;
}

// ---------------------------------------------------------------------------
// save, flush, close

BOOL CVSvyPartDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  if (CDrawMap* map = GetDrawMap()) map->WriteDrawSw(GetApp() ? GetApp()->GetBinderPath() : CString());
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  const CString binder = TrelkIni().GetBinderPath();
  // The view file lies inside the binder, so nothing is written unless the binder folder exists;
  // the subfolder is created when needed. The outcome does not affect the save that follows.
  if (View3DSaveFlag() && frame && _access(binder, 0) == 0) {
    const CString folder = binder + "\\GlViewData";
    if (_access(folder, 0) != 0) TrelkIni::CreateDir(folder);
    if (CV3DViewFrame* view = View3DFrame(frame)) view->SaveFile(View3DFilePath(), 1);
  }
  return CVPartDocument::OnSaveDocument(lpszPathName);
}

BOOL CVSvyPartDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) {
  // The conditions and modes are written before the base runs, so they are kept even when the save
  // itself fails or is cancelled.
  if (m_pPrintJyoken) m_pPrintJyoken->Write(nullptr);
  SaveKaNameMode(GetKaNoNameMode());
  SaveNorthMode(GetNorthMode());
  return CVPartDocument::DoSave(lpszPathName, bReplace);
}

void CVSvyPartDocument::SetFlushSw(int nSw) {
  CVPartDocument::SetFlushSw(nSw);
  // Without the survey database only the base is switched. Flush makes the same test, so the
  // switch and the flush reach the same set of stores.
  if (!TrelkSvySysDB::FromDocument(this)) return;
  GetPartSysData()->SetPartFlushSw(nSw);
  SvyZaDB::FlushSw(nSw);
  if (CVTamrelSubData* sub = Sub()) sub->SetFlushSw(nSw);
}

int CVSvyPartDocument::Flush() {
  // A failed base flush stops here and leaves the databases unflushed. Once past it the result is
  // 1, so the return value speaks for the base only.
  if (!CVPartDocument::Flush()) return 0;
  if (TrelkSvySysDB::FromDocument(this)) {
    GetPartSysData()->PartFlush();
    SvyZaDB::AllFlush();
    if (CVTamrelSubData* sub = Sub()) sub->Flush();
  }
  return 1;
}

// Each check waits while its program runs: OK asks again, Cancel stops waiting (and, where
// the close may be refused, keeps the document open).
BOOL CVSvyPartDocument::WaitForCompanions(BOOL bCanRefuse) {
  SvyCompanionProbe& probe = SvyGetCompanionProbe();
  struct Check {
    int (SvyCompanionProbe::*running)();
    const char* name;
  };
  const Check checks[] = {
      {&SvyCompanionProbe::IsFormEditorRunning, SJIS("「MELQUA Vorden」")},
      {&SvyCompanionProbe::IsDocCadRunning, SJIS("「MELQUA Sabrel」")},
      {&SvyCompanionProbe::Is3DViewerRunning, SJIS("「MELQUA Kestaro」")},
      {&SvyCompanionProbe::IsCompanionCadRunning, SJIS("「MELQUA Pilvane」")},
  };
  CWnd* main = TlkGetMainWnd(GetApp());
  for (const Check& c : checks) {
    // The program is probed again after each OK, so the loop ends by itself once it has closed.
    while ((probe.*c.running)()) {
      CString text = CString(c.name) + SJIS("が起動中です、システムを終了できません。\n") +
                     SJIS("「OKボタン」をクリックする前に上記を終了させてください。");
      if (::MessageBox(main ? main->GetSafeHwnd() : nullptr, text, nullptr, MB_OKCANCEL | MB_ICONEXCLAMATION) ==
          IDCANCEL) {
        // Cancel at the second of the four programs returns at once when the close may be refused.
        // Otherwise the break leaves only the inner loop, and the third and fourth are still asked
        // about.
        if (bCanRefuse) return FALSE;
        break;
      }
    }
  }
  return TRUE;
}

BOOL CVSvyPartDocument::SaveModified() {
  // The companions are checked before the base asks about saving, so a refused close raises no
  // save question.
  if (!WaitForCompanions(TRUE)) return FALSE;
  return CVPartDocument::SaveModified();
}

void CVSvyPartDocument::OnCloseDocument() {
  // The result can be ignored: with FALSE passed in, the wait cannot refuse.
  WaitForCompanions(FALSE);
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (frame)
    if (CVSvy3DViewBar* bar = frame->PSvy3DViewiBar()) bar->ResetView();
  if (TrelkSvySysData* svy = TrelkSvySysData::FromDocument(this)) svy->ClearPrgPtr();
  // IsRoadBarActive is true only when there is a frame with a road bar, so the pointers need no
  // test of their own here.
  if (IsRoadBarActive()) frame->PRoadBar()->OnCloseDoc(this);
  // Must stay last: in MFC the base close normally deletes the document, so no member may be used
  // after it.
  CVPartDocument::OnCloseDocument();
}

BOOL CVSvyPartDocument::IsRoadBarActive() const {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  return frame && frame->PRoadBar() && frame->PRoadBar()->IsActive();
}

void CVSvyPartDocument::OnFileClose() {
  // While the road bar is active the command is dropped without a message; save and save-as below
  // behave the same.
  if (!IsRoadBarActive()) CVPartDocument::OnFileClose();
}

void CVSvyPartDocument::OnFileSave() {
  if (!IsRoadBarActive()) CVPartDocument::OnFileSave();
}

void CVSvyPartDocument::OnFileSaveAs() {
  if (!IsRoadBarActive()) CVPartDocument::OnFileSaveAs();
}

// ---------------------------------------------------------------------------
// host services

int CVSvyPartDocument::OnImport() {
  if (GetApp()) GetApp()->ImportData(this, "xcnv_sr1.ini", &ImportChoice());
  return 1;
}

int CVSvyPartDocument::OnExport() {
  if (GetApp()) GetApp()->ExportData(this, "xcnv_sw1.ini", &ExportChoice());
  return 1;
}

int CVSvyPartDocument::OnDropFile(LPCTSTR lpszPath) {
  return GetApp() ? GetApp()->ImportDropFile(this, "xcnv_sr1.ini", lpszPath) : 0;
}

void CVSvyPartDocument::HelpIndexOpen(int) {
  const CString file = TrelkIni().GetTrelkHelpPath() + "\\qzv_svy.chm";
  // The index is ignored and the same topic opens each time. For HH_DISPLAY_TOPIC the last
  // argument is the topic's name, passed as an integer.
  HtmlHelp(GetDesktopWindow(), file, HH_DISPLAY_TOPIC, (DWORD_PTR) "SurveyBase.htm");
}

ULONG CVSvyPartDocument::OnSelectDivision(CWnd*, WORD, ULONG ulDivision) {
  // The choice is returned unchanged; the posted command reaches the main window after this call
  // has returned.
  if (CWnd* main = TlkGetMainWnd(GetApp())) main->PostMessage(WM_COMMAND, ID_SVY_SELECT_DIVISION, 0);
  return ulDivision;
}

BYTE CVSvyPartDocument::GetCurZKEI() {
  TrelkSvySysDB* db = TrelkSvySysDB::FromDocument(this);
  return db ? db->GetCurZKEI() : 0;
}

const UINT* CVSvyPartDocument::GetStatusBarIndicators() { return kIndicators; }

void* CVSvyPartDocument::GetZaDBHandle() {
  TrelkSvySysDB* db = TrelkSvySysDB::FromDocument(this);
  return db ? db->GetZaDBHandle() : nullptr;
}

// The || binds tighter than the ?:, so the result is 1 when either count is above 0.
int CVSvyPartDocument::IsDrawMapActive() { return IsDrawMapDivActive() || IsDrawMapGrpActive() ? 1 : 0; }

int CVSvyPartDocument::IsDrawMapDivActive() {
  CDrawMap* map = GetDrawMap();
  return map && map->GetDivCnt() > 0 ? 1 : 0;
}

int CVSvyPartDocument::IsDrawMapGrpActive() {
  CDrawMap* map = GetDrawMap();
  return map && map->GetGrpCnt() > 0 ? 1 : 0;
}

int CVSvyPartDocument::PartPringJkn(CWnd* pParent, int bEndCmds) {
  if (bEndCmds) {
    // Commands are ended in the active document, which need not be this one, although the dialog
    // is opened for this one.
    if (CVDocument* active = TlkGetActiveDocument(GetApp())) active->AllCmdEnd();
  }
  CWnd* parent = pParent ? pParent : TlkGetMainWnd(GetApp());
  return svy::CallNamedEntry<PFN_SvyPartPrintJkn>(SVYPAPERSET_LIBNAME, "SvyPartPrintJkn", 0, parent, (CVDocument*)this,
                                                  0);
}

CDrawMap* CVSvyPartDocument::GetDrawMap() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  return frame ? frame->GetDrawMap() : nullptr;
}

int CVSvyPartDocument::GetDrawMapRect(RECTX& rect) {
  CDrawMap* map = GetDrawMap();
  TrelkSvySysDB* db = TrelkSvySysDB::FromDocument(this);
  // On 0 the caller's rectangle is left untouched, so it must not be read without testing the
  // result.
  if (!map || !db) return 0;
  map->GetRect(db->GetCurZKEI(), rect);
  return 1;
}
