#include "svyhost/Host.h"

#include "suite/TrelkIni.h"

#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "frame/CVDmFilterBar.h"
#include "frame/CVSvyMenuBar.h"
#include "frame/CVSvyDrawSwBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/CVMDIChildWnd.h"
#include "framelib/Tlk.h"
#include "framelib/TrelkSysData.h"
#include "framelib/VCmdManager.h"
#include "mfc/CWinThread.h"
#include "svyhost/HostFrame.h"
#include "suite/SvyConverters.h"
#include "svyhost/HostParcels.h"
#include "suite/TrelkIni.h"
#include "svyhost/SampleParts.h"
#include "svyhost/SamplePrograms.h"
#include "svyhost/SuiteLibraries.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"

namespace svyhost {

namespace {

constexpr UINT kIdrMainFrame = 128;
constexpr UINT kIdrCadDoc = 129;
constexpr UINT kIdrPartDoc = 130;
typedef BOOL (*PFN_DLLMAIN)(HINSTANCE, DWORD, LPVOID);

// The part programs the suite ships with, as the part system's command table lists them.
void FillCommandTables(CVApp& app) {
  VCmdManager* part = app.GetCmdManager(3, true);
  part->AddPrgInf(new VCmdInf(0, SJIS("画地"), "kakuti.ico", kSamplePrgKakuti, SJIS("土地")));
  part->AddPrgInf(new VCmdInf(0, SJIS("多角"), "takaku.ico", kSamplePrgTraverse, SJIS("測量")));
  part->AddPrgInf(new VCmdInf(0, SJIS("道路中心線"), "road.ico", kSamplePrgRoad, SJIS("道路")));
  for (VCmdInf* prg : part->GetPrgInfs())
    part->AddInf(new VCmdInf(VCMD_PARTPRG_BASE + prg->GetPrgNo(), prg->GetProName(), prg->GetImageFileName(),
                             prg->GetPrgNo(), prg->GetGroupName()));
  app.GetCmdManager(4, true);
}

}  // namespace

// As the loader does: the entry sees the first load attach and the last free detach,
// so that a script and the host inside it share one start of the module.
bool StartModule(const char* library) {
  bool first = svy::NamedLibraryLoadCount(library) == 0;
  HMODULE h = LoadLibrary(library);
  if (!h) return false;
  auto entry = reinterpret_cast<PFN_DLLMAIN>(GetProcAddress(h, SVYHOST_MODULE_ENTRY));
  if (entry && (!first || entry((HINSTANCE)h, DLL_PROCESS_ATTACH, nullptr))) return true;
  FreeLibrary(h);  // kept loaded only while it runs
  return false;
}

void StopModule(const char* library) {
  HMODULE h = LoadLibrary(library);  // the handle, without a start of its own
  if (!h) return;
  if (svy::NamedLibraryLoadCount(library) == 2) {
    if (auto entry = reinterpret_cast<PFN_DLLMAIN>(GetProcAddress(h, SVYHOST_MODULE_ENTRY)))
      entry((HINSTANCE)h, DLL_PROCESS_DETACH, nullptr);
  }
  FreeLibrary(h);
  FreeLibrary(h);  // the load that StartModule kept
}

TrelkSysData* CreatePartSysData() { return new HostSvySysData; }

namespace {
// The binder conversion of a new part document brings the binder's points and parts into it,
// as a repair does.
int BringBinderIn(CVDocument* pDoc) {
  auto* data = pDoc ? dynamic_cast<TrelkSvySysData*>(pDoc->GetPartSysData()) : nullptr;
  return data ? data->OnAfterLoadData(pDoc, 1) : 1;
}
}  // namespace

Host::Host(const char* moduleLibrary)
    : m_app(std::make_unique<CVApp>("svyhost")), m_moduleLibrary(moduleLibrary ? moduleLibrary : "") {}

Host::~Host() {
  if (!m_app) return;
  CloseParcelPane();
  for (CVDocument* d : m_app->GetAllDocuments()) d->OnCloseDocument();
  m_app->CloseBinder();
  if (m_frame && m_frame->GetSafeHwnd()) m_frame->DestroyWindow();
  m_app->m_pMainWnd = nullptr;
  if (m_moduleStarted) StopModule(m_moduleLibrary.c_str());
  svy::SvyConverters().cnvBinderWork = nullptr;
}

bool Host::Start(const CString& binderPath) {
  RegisterSuiteLibraries();
  if (!binderPath.IsEmpty()) TrelkIni::SetBinderPath(binderPath);
  RegisterSamplePrograms();
  svy::SvyConverters().cnvBinderWork = &BringBinderIn;
  // the module first, so that its classes and resources are there for the frame
  m_moduleStarted = StartModule(m_moduleLibrary.c_str());
  FillCommandTables(*m_app);
  m_app->SetCurCabinetNo(kHostCabinetNo);
  // the product's folders with the shipped files the frame's bars and palette read
  TrelkIni::CreateProductFolders({TRELKSYS_PART, TRELKSYS_CAD});
  if (!MakeFrame()) return false;
  m_app->AddDocTemplate(new CVDocTemplate(kIdrCadDoc, 4, RUNTIME_CLASS(CVSvyCadDocument), RUNTIME_CLASS(CVMDIChildWnd),
                                          RUNTIME_CLASS(CVDocView)));
  m_app->AddDocTemplate(new CVDocTemplate(kIdrPartDoc, 3, RUNTIME_CLASS(CVSvyPartDocument),
                                          RUNTIME_CLASS(CVMDIChildWnd), RUNTIME_CLASS(CVDocView)));
  return true;
}

bool Host::MakeFrame() {
  m_frame = new HostFrame;
  if (!m_frame->LoadFrame(kIdrMainFrame)) {
    m_frame = nullptr;
    m_app->m_pMainWnd = nullptr;
    return false;
  }
  m_app->m_pMainWnd = m_frame;
  m_frame->ShowWindow(SW_SHOW);
  return true;
}

bool Host::RestartFrame() {
  if (!m_frame || !m_app->GetAllDocuments().empty()) return false;
  m_frame->DestroyWindow();  // saves its layout first
  m_frame = nullptr;
  m_app->m_pMainWnd = nullptr;
  if (!MakeFrame()) return false;
  // the binder stays open: the new frame is told of its data as the first one was
  if (TrelkSysData* data = m_app->GetPartSysData(m_app->GetPartSysNo())) m_frame->OnCreatePartSysData(data);
  return true;
}

bool Host::OpenBinder(const CString& binderPath) {
  return m_app->OpenBinder(binderPath, m_app->GetPartSysNo(), CreatePartSysData()) != FALSE;
}

void Host::CloseBinder() { m_app->CloseBinder(); }

TrelkSysData* Host::GetPartSysData() const { return m_app->GetPartSysData(m_app->GetPartSysNo()); }

CVDocument* Host::NewDocument(UINT sysNo) {
  CVDocument* d = m_app->NewDocument(sysNo);
  BindFilterPanes();
  return d;
}

CVDocument* Host::OpenDocument(const CString& path) {
  CVDocument* d = m_app->DirectOpenDoc(path);
  BindFilterPanes();
  return d;
}

bool Host::SaveDocument(CVDocument* doc, const CString& path) { return doc && doc->DoSave(path); }

void Host::CloseDocument(CVDocument* doc) {
  if (doc) doc->OnCloseDocument();
  BindFilterPanes();
}

void Host::BindFilterPanes() {
  auto* frame = dynamic_cast<CVSvyFrameWnd*>(m_frame);
  if (!frame) return;
  CVDocument* active = ActiveDocument();
  if (CVDmFilterBar* dm = frame->PDmFilterBar()) dm->SetDocument(active);
  if (frame->PDrawSwBar()) {
    if (active) frame->UpdateSvyDrawSwBar();
    else frame->PDrawSwBar()->RemoveData();
  }
  // the classic menu bar's tabs follow the active document's kind
  if (CVSvyMenuBar* menu = frame->PSvyMenuBar()) menu->ResetMenuTab();
}

CVDocument* Host::ActiveDocument() const { return TlkGetActiveDocument(m_app.get()); }

CVDocView* Host::ActiveView() const { return TlkGetActiveView(m_app.get()); }

void Host::Command(UINT id) {
  if (m_frame) m_frame->PostMessage(WM_COMMAND, id, 0);
  Pump();
}

void Host::Click(int x, int y, bool right) {
  CVDocView* v = ActiveView();
  if (!v) return;
  UINT down = right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, up = right ? WM_RBUTTONUP : WM_LBUTTONUP;
  v->PostMessage(down, right ? MK_RBUTTON : MK_LBUTTON, MAKELPARAM(x, y));
  v->PostMessage(up, 0, MAKELPARAM(x, y));
  Pump();
}

void Host::Pump() { AfxPumpWaitingMessages(); }

bool Host::DrawActiveView(const std::string& pngModulePath) {
  CVDocView* v = ActiveView();
  return v && v->DrawToPng(pngModulePath.c_str());
}

bool Host::PrintActiveDocument(const std::string& pdfModulePath) {
  CVDocument* d = ActiveDocument();
  return d && d->PrintToPdf(pdfModulePath.c_str());
}

}  // namespace svyhost
