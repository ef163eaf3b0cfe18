/*
 * Keeps a document's drawing model, a DEM, with its sub-data, running commands, selection and
 * board. MakeDem builds the model, empty for OnNewDocument or from the file's storage in
 * LoadFromStorage, and registers the document as its listener, so that model events reach
 * OnDemEvent and set the modified flag. Menu commands come through OnCmdMsg to OnCmdSetup, mouse
 * messages through RouteMouseMsg to the current command. InitDemData and _SetSubData must run
 * before loading, because the model is made with those limits and the sub-data reads its part of
 * the same storage. Without a model m_pDem is null, and commands cannot start.
 */
#include "framelib/CVDocument.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "dem/DemDrawData.h"
#include "dem/DemSnapData.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocSubData.h"
#include "framelib/CVDocView.h"
#include "framelib/CVPartPrg.h"
#include "framelib/CVPartPrgLoader.h"
#include "framelib/TrelkSysData.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "framelib/VCmdProcMng.h"
#include "framelib/VDocBoardData.h"
#include "framelib/VDocPrintData.h"
#include "gdi/CDC.h"
#include "mfc/CCmdUI.h"
#include "suite/TrelkIni.h"
#include "win32/OsPath.h"
#include "win32/Mbcs.h"

IMPLEMENT_DYNAMIC(CVDocument, COleDocument)

namespace {

const char kDocInfoStream[] = "VDocInfo";
const char kDocInfoMagic[4] = {'V', 'D', 'O', 'C'};
constexpr WORD kDocInfoVersion = 1;
// Four bytes of magic and five 16-bit words: version at 4, system number at 6, file system number
// at 8, division count at 10 and division mask at 12. WriteDocInfo and the readers share these
// offsets.
constexpr size_t kDocInfoSize = 14;

// Low byte first, so 0x1234 is stored as 34 12 whatever the machine's own byte order.
void PutW(BYTE* p, WORD w) {
  p[0] = (BYTE)(w & 0xFF);
  p[1] = (BYTE)(w >> 8);
}
WORD GetW(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }

const UINT kIndicators[] = {0xFFFFFFFF};

}  // namespace

CVDocument::CVDocument() : m_pCmdProcMng(std::make_unique<VCmdProcMng>(this)) {}

CVDocument::~CVDocument() {
  // the commands and the sub-data go before the model they work on
  m_pCmdProcMng.reset();
  m_pSubData.reset();
  // The listener goes before the model, so that nothing the model does while it is destroyed calls
  // back into a document half taken down.
  if (m_pDem) m_pDem->RemoveListener(this);
  m_pDem.reset();
  if (m_pApp && m_pApp->GetCurPartDocument() == this) m_pApp->SetCurPartDocument(nullptr);
  if (!m_strTempPath.IsEmpty()) {
    // The error_code form does not throw for file system errors, which a destructor could not let
    // out; a folder that cannot be removed is left behind.
    std::error_code ec;
    std::filesystem::remove_all(svy::ToOsPath(m_strTempPath), ec);
  }
}

void CVDocument::_Link(CVApp* pApp, TrelkSysData* pPartSysData, DWORD dwRegNo) {
  m_pApp = pApp;
  m_pPartSysData = pPartSysData;
  m_dwRegNo = dwRegNo;
}

// Takes ownership of pSub and deletes any sub-data held before. Null is allowed and leaves the
// document without any.
void CVDocument::_SetSubData(CVDocSubData* pSub) { m_pSubData.reset(pSub); }

void* CVDocument::GetPartDBHandle() const { return m_pPartSysData ? m_pPartSysData->GetPartDBHandle() : nullptr; }

// Zero in m_wFileSysNo means that the file belongs to the document's own system; ReadDocInfo
// stores it that way.
WORD CVDocument::GetFileSysNo() { return m_wFileSysNo ? m_wFileSysNo : GetSysNo(); }

void CVDocument::SetDivision(WORD wNum, WORD wMsk) {
  // a count beyond the mask's 16 bits could give no number at all
  m_wDivNum = (wNum >= 1 && wNum <= 16) ? wNum : 1;
  // An empty mask would match no number, so it becomes 1, which matches the numbers with remainder
  // 0.
  m_wDivMsk = wMsk ? wMsk : 1;
}

// The remainder picks a bit of the mask. With a count of 4 and a mask of 5 (bits 0 and 2), number
// 6 has remainder 2 and belongs, while number 7 has remainder 3 and does not. The count must not
// be zero, which SetDivision sees to.
BOOL CVDocument::IsDivNo(ULONG ulNo) const { return (m_wDivMsk >> (ulNo % m_wDivNum)) & 1 ? TRUE : FALSE; }

// Makes the folder at the first request and remembers it. If no folder can be made in 100000
// tries, the result is empty and the next call tries again.
CString CVDocument::GetTempPathA() {
  if (m_strTempPath.IsEmpty()) {
    CString base = TrelkIni().GetSystemTempPath(GetSysNo());
    for (unsigned n = 0; n < 100000; ++n) {
      CString p;
      p.Format("%s\\Doc%05u_%u", (const char*)base, (unsigned)m_dwRegNo, n);
      std::error_code ec;
      // create_directories gives true only for a folder it has just made, so one left by another
      // document is passed over. The destructor deletes the whole folder, which is why it must be
      // this document's own.
      if (std::filesystem::create_directories(svy::ToOsPath(p), ec) && !ec) {
        m_strTempPath = p;
        break;
      }
    }
  }
  return m_strTempPath;
}

// ---- creation and loading

CVDocSubData* CVDocument::CreateSubData(HWND) { return nullptr; }

int CVDocument::InitDocument(LPCTSTR) { return 1; }

// Only models made after this call get these limits: MakeDem copies m_demInit each time, for a
// repair as well.
void CVDocument::InitDemData() {
  m_demInit.wMaxDivision = 10000;
  m_demInit.ulMaxElement = 2500000;
  m_demInit.wMaxPage = 10000;
  m_demInit.ulMaxExt = 2500000;
  m_demInit.ulUndoSize = 0xF00000;
  m_demInit.ulWorkSize = 0x500000;
}

int CVDocument::CreateNewData() { return CreatePage(); }

int CVDocument::AfterLoadData() { return 1; }

int CVDocument::AfterNewPage(WORD) { return 1; }

int CVDocument::CreateBaseDivision(ULONG ulPageNo) { return CreateDefDivision(ulPageNo); }

// Takes the sheet size from the model's root. If a page of order 0 is already there it is only
// resized; otherwise a page is appended with its default division, and AfterNewPage has the last
// word on the result.
int CVDocument::CreatePage() {
  if (!m_pDem) return 0;
  DEMROOT root(m_pDem.get());
  RECTX r = root.Rect();
  double w = r.x2 - r.x1, h = r.y2 - r.y1;
  // The negated comparisons refuse a NaN size too.
  if (!(w > 0) || !(h > 0)) return 0;
  std::unique_ptr<DEMPAGE> first(m_pDem->CreatePageObjFromOrder(0));
  if (first) {
    first->SetPageArea(w, h, 0);
    return first->Flush() ? 1 : 0;
  }
  DEMPAGE page(m_pDem.get());
  page.SetId(0);
  CString name;
  // The field is two wide and padded with a space, so the name is "P 0".
  name.Format("P%2d", 0);
  page.SetName(name);
  page.CrtSw(1);
  page.DevSw(1);
  page.SelectSw(1, 0);
  page.SetPageArea(w, h, 0);
  // The page must be in the model before its number can be handed to CreateDefDivision.
  if (!page.Append()) return 0;
  if (!CreateDefDivision(page.GetNo())) return 0;
  return AfterNewPage(page.GetPageOrderNo());
}

// Makes sure that the page has a division of id 0 and makes it current. A division already there
// is used again, so a second call adds none.
int CVDocument::CreateDefDivision(ULONG ulPageNo) {
  if (!m_pDem) return 0;
  DEMPAGE page(m_pDem.get(), ulPageNo);
  if (page.IsError()) return 0;
  ULONG divNo = page.GetDivisionNoFromID(0);
  if (divNo == DEM_NONE) {
    DEMDIVISION div(m_pDem.get(), DEM_NONE, ulPageNo);
    div.SetId(0);
    div.SetName("0");
    div.SetUserCanSel(1);
    if (!div.Append()) return 0;
    divNo = div.GetNo();
  }
  page.SetCurrentDivisionNo(divNo);
  if (!page.Flush()) return 0;
  DEMROOT root(m_pDem.get());
  // The root gets a division only while it has none, so later pages do not move it away from the
  // first one's.
  if (root.DivisionNo() == DEM_NONE) {
    root.DivisionNo(divNo);
    root.Flush();
  }
  return 1;
}

BOOL CVDocument::MakeDem(IStorage* pStg) {
  if (m_pDem) m_pDem->RemoveListener(this);
  auto dem = std::make_unique<DEM>();
  DemInitData data = m_demInit;
  data.strDocName = GetTitle();
  data.strDocFile = GetPathName();
  data.strWorkPath = GetTempPathA();
  data.pStorage = pStg;
  if (!dem->Init(data)) {
    // The code is kept because the failed model is destroyed on return; LoadFromStorage shows it
    // in its message.
    m_nDemError = dem->GetLastError();
    return FALSE;
  }
  m_nDemError = 0;
  m_pDem = std::move(dem);
  // Listening starts after Init, so events raised while the model is set up do not mark the
  // document as modified.
  m_pDem->AddListener(this);
  return TRUE;
}

BOOL CVDocument::OnNewDocument() {
  if (!COleDocument::OnNewDocument()) return FALSE;
  if (!MakeDem(nullptr)) return FALSE;
  if (!CreateNewData()) return FALSE;
  // The first page belongs to the blank document and must not be undoable. The flag is cleared
  // last, since making the page can have set it through OnDemEvent.
  m_pDem->ClearUndo();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CVDocument::OnOpenDocument(LPCTSTR lpszPathName) {
  m_bRepaired = FALSE;
  // The path is set ahead of the base class's loading because LoadFromStorage names it in its
  // messages and MakeDem passes it to the model. FALSE keeps a file that may yet fail to open out
  // of the recent file list.
  SetPathName(lpszPathName, FALSE);
  if (!COleDocument::OnOpenDocument(lpszPathName)) return FALSE;
  // a repaired document finished its loading in the repair
  if (!m_bRepaired && !AfterLoadData()) {
    AfxMessageBox(AfxGetFilePromptText(AFX_IDP_FAILED_TO_OPEN_DOC) + "\n" + lpszPathName, MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (m_pDem) m_pDem->ClearUndo();
  SetModifiedFlag(FALSE);
  return TRUE;
}

// Reads the document information first, so that a file of another system is refused before its
// model is touched, then the model, then the sub-data. Only a failure in the last can be repaired;
// the user is asked, and any answer but yes fails the opening.
BOOL CVDocument::LoadFromStorage(IStorage* pStg) {
  if (!ReadDocInfo(pStg)) {
    AfxMessageBox(CString(SJIS("このファイルはこのシステムのドキュメントではありません。\n")) + GetPathName(),
                  MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (!MakeDem(pStg)) {
    CString text = AfxGetFilePromptText(AFX_IDP_FAILED_TO_OPEN_DOC);
    text.AppendFormat(SJIS("\n%s\n図形データを読み込めませんでした（エラー %d）。"), (const char*)GetPathName(),
                      m_nDemError);
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    return FALSE;
  }
  if (m_pSubData && !m_pSubData->ReadFromStorage(pStg)) {
    // the model stands; the rest can be rebuilt from the binder's databases
    if (AfxMessageBox(SJIS("ドキュメントのデータを読み込めませんでした。\n修復しますか？"),
                      MB_YESNO | MB_ICONQUESTION) != IDYES)
      return FALSE;
    m_bRepaired = TRUE;
    return OnRepairDocument(1, GetPathName()) ? TRUE : FALSE;
  }
  return TRUE;
}

int CVDocument::OnRepairDocument(int, LPCTSTR) {
  // With no root storage to read from, the model at hand decides the result; otherwise it is made
  // again from that storage.
  if (!m_lpRootStg) return m_pDem ? 1 : 0;
  return MakeDem(m_lpRootStg) ? 1 : 0;
}

// Stops at the first part that fails, so after FALSE the storage may hold some parts and lack
// others. The caller has to discard it or leave it uncommitted.
BOOL CVDocument::SaveToStorage(IStorage* pStg) {
  if (!m_pDem) return FALSE;
  if (!WriteDocInfo(pStg)) return FALSE;
  if (m_pDem->Save(pStg) != DEM_OK) return FALSE;
  if (m_pSubData && !m_pSubData->WriteToStorage(pStg)) return FALSE;
  return TRUE;
}

BOOL CVDocument::WriteDocInfo(IStorage* pStg) {
  BYTE b[kDocInfoSize];
  std::memcpy(b, kDocInfoMagic, 4);
  PutW(b + 4, kDocInfoVersion);
  PutW(b + 6, GetSysNo());
  PutW(b + 8, GetFileSysNo());
  PutW(b + 10, m_wDivNum);
  PutW(b + 12, m_wDivMsk);
  IStream* s = nullptr;
  if (FAILED(
          pStg->CreateStream(svy::OleName(kDocInfoStream), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s)))
    return FALSE;
  ULONG done = 0;
  HRESULT hr = s->Write(b, sizeof b, &done);
  s->Release();
  // A stream can report success and still have taken fewer bytes, so the count is checked as well.
  return SUCCEEDED(hr) && done == sizeof b;
}

namespace {
// The frame's stream of a document file; FALSE when it is missing or not of our form.
BOOL ReadDocInfoBytes(IStorage* pStg, BYTE (&b)[kDocInfoSize]) {
  IStream* s = nullptr;
  if (FAILED(pStg->OpenStream(svy::OleName(kDocInfoStream), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s)))
    return FALSE;
  // One byte more than needed is asked for, so a longer stream shows itself: it gives 15 bytes
  // instead of 14 and is refused, as a shorter one is.
  BYTE buf[kDocInfoSize + 1];
  ULONG got = 0;
  HRESULT hr = s->Read(buf, sizeof buf, &got);
  s->Release();
  if (FAILED(hr) || got != kDocInfoSize || std::memcmp(buf, kDocInfoMagic, 4) != 0 || GetW(buf + 4) != kDocInfoVersion)
    return FALSE;
  std::memcpy(b, buf, kDocInfoSize);
  return TRUE;
}
}  // namespace

// Tells which system a file belongs to without loading it. The result is 0 for an empty path, a
// file that does not open as a compound file, or one without a valid information stream.
WORD CVDocument::ReadFileSysNo(LPCTSTR lpszPath) {
  if (!lpszPath || !*lpszPath) return 0;
  IStorage* stg = nullptr;
  if (FAILED(StgOpenStorage(svy::OleName(lpszPath), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, &stg)))
    return 0;
  BYTE b[kDocInfoSize];
  WORD sysNo = ReadDocInfoBytes(stg, b) ? GetW(b + 6) : 0;
  stg->Release();
  return sysNo;
}

BOOL CVDocument::ReadDocInfo(IStorage* pStg) {
  BYTE b[kDocInfoSize];
  if (!ReadDocInfoBytes(pStg, b) || GetW(b + 6) != GetSysNo()) return FALSE;
  WORD fileSys = GetW(b + 8);
  // Kept as 0 when both numbers are equal, so GetFileSysNo falls back to GetSysNo.
  m_wFileSysNo = fileSys == GetSysNo() ? 0 : fileSys;
  SetDivision(GetW(b + 10), GetW(b + 12));
  return TRUE;
}

BOOL CVDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  AllCmdEnd();
  return COleDocument::OnSaveDocument(lpszPathName);
}

BOOL CVDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace) { return COleDocument::DoSave(lpszPathName, bReplace); }

// Saves into a new compound file at lpszPath and leaves the document's path and root storage
// alone. The result is 1 only after the commit has succeeded.
int CVDocument::WriteNewDocFile(LPCTSTR lpszPath, int) {
  if (!lpszPath || !*lpszPath || !m_pDem) return 0;
  IStorage* stg = nullptr;
  if (FAILED(StgCreateDocfile(svy::OleName(lpszPath), SVY_STGM_NEWDOCFILE, 0, &stg))) return 0;
  // A failed save is given an error code of its own, so that it takes the same way out as a failed
  // commit.
  HRESULT hr = SaveToStorage(stg) ? stg->Commit(STGC_OVERWRITE) : STG_E_WRITEFAULT;
  // The storage keeps the file open, so it is released before the incomplete file is removed.
  stg->Release();
  if (FAILED(hr)) {
    std::error_code ec;
    std::filesystem::remove(svy::ToOsPath(lpszPath), ec);
    return 0;
  }
  return 1;
}

// Gives up the storage of the loaded file; FALSE means that none was held. m_bSameAsLoad is
// cleared because the next save can no longer go into that storage.
BOOL CVDocument::FreeFromLoadFile() {
  if (!m_lpRootStg) return FALSE;
  ReleaseRootStorage();
  m_bSameAsLoad = FALSE;
  return TRUE;
}

void CVDocument::OnCloseDocument() {
  // a closing document ends its commands whatever they say
  m_pCmdProcMng = std::make_unique<VCmdProcMng>(this);
  ClearBoardAll();
  if (m_pApp && m_pApp->GetCurPartDocument() == this) m_pApp->SetCurPartDocument(nullptr);
  // Comes last because the base class may delete the document here.
  COleDocument::OnCloseDocument();
}

void CVDocument::SetModifiedFlag(BOOL bModified) { COleDocument::SetModifiedFlag(bModified); }

void CVDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault) {
  COleDocument::ReportSaveLoadException(lpszPathName, e, bSaving, nIDPDefault);
}

// ---- commands

int CVDocument::OnDocCmd(UINT nID) { return OnCmdSetup(nID); }

int CVDocument::OnDocExCmd(UINT nID) { return OnCmdSetup(nID); }

void CVDocument::OnUpdateUIDoc(CCmdUI* pCmdUI) { pCmdUI->Enable(CanStartCmd()); }

void CVDocument::OnUpdateUIDocEx(CCmdUI* pCmdUI) { pCmdUI->Enable(CanStartCmd()); }

void CVDocument::OnUpdateUIEditCmd(CCmdUI* pCmdUI) { pCmdUI->Enable(!m_selection.empty()); }

BOOL CVDocument::CanStartCmd() { return m_pDem != nullptr && m_dwBusy == 0; }

// Looks for a registered command with a creation function first and falls back to the range of
// part-program numbers. The result is 0 when the document is busy or has no model, when the number
// is unknown, or when the start fails.
int CVDocument::OnCmdSetup(UINT nID) {
  if (!CanStartCmd()) return 0;
  VCmdManager* mng = m_pApp ? m_pApp->GetCmdManager(GetSysNo(), false) : nullptr;
  VCmdInf* inf = mng ? mng->GetInf(nID) : nullptr;
  if (inf && inf->GetCreateProc()) {
    VCmdProc* proc = inf->GetCreateProc()(this, nID);
    return proc && m_pCmdProcMng->StartCmd(proc) ? 1 : 0;
  }
  if (nID > VCMD_PARTPRG_BASE && nID <= VCMD_PARTPRG_LAST) {
    // a part-program command makes a new part of that program
    if (!AllCmdEnd()) return 0;
    CVPartPrgLoader loader;
    // The distance from the base is the program number: VCMD_PARTPRG_BASE + 12 loads program 12.
    // The base itself is outside the range, so program 0 is never asked for.
    if (!loader.Load(this, (WORD)(nID - VCMD_PARTPRG_BASE))) return 0;
    return loader.PartPrgPtr()->Calc(0xFFFFFFFF, PARTPRG_CALC_RUN, nullptr);
  }
  return 0;
}

BOOL CVDocument::AllCmdEnd() { return m_pCmdProcMng->AllCmdEnd(); }

// Walks the parts that the part system data lists for calculation and runs each one's program.
// Parts without a program number are passed over, and a failed load or calculation does not stop
// the rest; m_nPartCalcRun counts the successes, and one is enough for a result of 1.
int CVDocument::PartCalcRun(int nMode) {
  m_nPartCalcRun = 0;
  if (!m_pPartSysData) return 0;
  // The position lives in the shared system data, so it is set to the start here and again after
  // the walk.
  m_pPartSysData->SetCalcPartPos(0);
  ULONG part = 0xFFFFFFFF;
  while (m_pPartSysData->GetNextCalcPart(part)) {
    WORD prg = m_pPartSysData->ToPrgNo(part);
    if (!prg) continue;
    CVPartPrgLoader loader;
    if (loader.Load(this, prg) && loader.PartPrgPtr()->Calc(part, nMode, nullptr)) ++m_nPartCalcRun;
  }
  m_pPartSysData->SetCalcPartPos(0);
  return m_nPartCalcRun > 0 ? 1 : 0;
}

const UINT* CVDocument::GetStatusBarIndicators() { return kIndicators; }

int CVDocument::OnImport() { return m_pApp ? m_pApp->ImportData(this, "", nullptr) : 0; }

int CVDocument::OnExport() { return m_pApp ? m_pApp->ExportData(this, "", nullptr) : 0; }

int CVDocument::OnDropFile(LPCTSTR lpszPath) { return m_pApp ? m_pApp->ImportDropFile(this, "", lpszPath) : 0; }

void CVDocument::HelpIndexOpen(int) {}

UINT CVDocument::HelpPush(UINT nContext) {
  m_helpStack.push_back(nContext);
  return (UINT)m_helpStack.size();
}

// If a push returned 3 and two more followed, the depth is 5; HelpPop(3) cuts it to 2. Token 0 and
// tokens beyond the depth are ignored, so popping twice does no harm unless the stack has grown
// again.
void CVDocument::HelpPop(UINT nToken) {
  // the token is the depth after its push: everything pushed since goes with it
  if (nToken >= 1 && nToken <= m_helpStack.size()) m_helpStack.resize(nToken - 1);
}

// The message maps of the base class come first; only what they leave is matched against the
// number ranges here. FALSE lets the search for a handler go on to other targets.
BOOL CVDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (COleDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  bool doc = (nID >= 0x8000 && nID <= 0x83FF) || (nID > VCMD_PARTPRG_BASE && nID <= VCMD_PARTPRG_LAST);
  bool ex = nID >= 0x8400 && nID <= 0x84FF;
  bool edit = nID == 57634 || nID == 57635 || nID == 57637;
  // The three edit numbers are taken for updating their items only; their commands go on to other
  // handlers.
  if (!doc && !ex && !(edit && nCode == (int)CN_UPDATE_COMMAND_UI)) return FALSE;
  // A caller that passes pHandlerInfo only asks whether a handler exists, so nothing may be run.
  if (pHandlerInfo) return TRUE;
  if (nCode == (int)CN_UPDATE_COMMAND_UI) {
    auto* ui = static_cast<CCmdUI*>(pExtra);
    if (!ui) return FALSE;
    if (edit) OnUpdateUIEditCmd(ui);
    else if (ex) OnUpdateUIDocEx(ui);
    else OnUpdateUIDoc(ui);
    return TRUE;
  }
  if (nCode != CN_COMMAND) return FALSE;
  if (ex) OnDocExCmd(nID);
  else OnDocCmd(nID);
  // The command counts as handled even if it returned 0, so no other target tries it again.
  return TRUE;
}

// ---- mouse, snap, selection, events

int CVDocument::OnMouseMsg(CVDocView*, UINT, UINT, CPoint) { return 0; }

// The document's own OnMouseMsg can use up a message before the current command sees it. The
// result is 1 when either of them used it.
int CVDocument::RouteMouseMsg(CVDocView* pView, UINT nMsg, UINT nFlags, CPoint point) {
  if (OnMouseMsg(pView, nMsg, nFlags, point)) return 1;
  VCmdProc* cur = m_pCmdProcMng->CurrentCmdData();
  if (!cur) return 0;
  BOOL used = cur->OnMouseMsg(pView, nMsg, nFlags, point);
  // Done after the command has returned, so that one which finishes during its own mouse message
  // is not ended while its code is still running.
  m_pCmdProcMng->EndFinished();
  return used ? 1 : 0;
}

void CVDocSnapResult::SetDemSnapResult(const CDemSnapResult& res) {
  m_pt = res.pt;
  m_ulObjNo = res.ulObjNo;
  m_ulDivNo = res.ulDivNo;
  m_wKind = res.wMode;
  m_bFigure = res.bFigure;
}

// Looks for a snap point near a window position on the page the view shows. ptResult and pResult
// are written only when a point is found, so after a result of 0 the caller's values still stand.
int CVDocument::Snap(CVDocView* pView, WORD wMode, CPoint point, PT& ptResult, CVDocSnapResult* pResult) {
  if (!m_pDem || !pView || !wMode) return 0;
  WORD order = pView->GetPageOrder();
  std::unique_ptr<DEMPAGE> page(m_pDem->CreatePageObjFromOrder(order));
  if (!page) return 0;
  DEM_GRIDDATA grid;
  BOOL hasGrid = pView->GetGridData(grid);
  DemSnapData sd(m_pDem.get(), nullptr, order, pView->GetMtrx(), wMode, point, hasGrid ? &grid : nullptr, 9999);
  page->SnapPt(sd);
  PT found;
  if (!sd.GetResault(found)) return 0;
  ptResult = found;
  if (pResult) pResult->SetDemSnapResult(sd.GetSnapResult());
  return 1;
}

int CVDocument::OnSetSelectSw(int nParam) {
  if (nParam == 0) ClearSelection();
  return 1;
}

// Each number is held at most once, in the order of selection. Selecting twice or removing an
// absent number changes nothing, and OnDemEvent relies on that for deleted elements that were not
// selected.
void CVDocument::SelectElm(ULONG ulNo, BOOL bOn) {
  auto it = std::find(m_selection.begin(), m_selection.end(), ulNo);
  if (bOn && it == m_selection.end()) m_selection.push_back(ulNo);
  if (!bOn && it != m_selection.end()) m_selection.erase(it);
}

BOOL CVDocument::IsSelected(ULONG ulNo) const {
  return std::find(m_selection.begin(), m_selection.end(), ulNo) != m_selection.end();
}

void CVDocument::ClearSelection() { m_selection.clear(); }

void CVDocument::OnDemEvent(ULONG, const DEM_EVENT_DATA& ev) {
  // a deleted element leaves the selection; any change marks the document
  if ((ev.wCode & 0xF000) == DEM_EVK_ELEMENT && (ev.wCode & 0x00F0) == DEM_EVOP_DELETE) SelectElm(ev.ulObjNo, FALSE);
  // The base class is named outright, so a derived document's SetModifiedFlag does not run for
  // every model event.
  COleDocument::SetModifiedFlag(TRUE);
}

// ---- undo and redo

// The document's other stores label their changes by the number a named step gets, so a
// step is made also when the model did not change, and undo and redo give the number of the
// step they undid or redid (the model's position after an undo is one less).
int CVDocument::UndoStep() {
  int r = m_pDem ? m_pDem->UndoStep() : -1;
  if (r < 0) return -1;
  AllViewUpdate();
  // If the model stood at step 5, its undo gives position 4 and the caller gets 5, the step that
  // was undone.
  return r + 1;
}

int CVDocument::UndoStep(LPCTSTR lpszName) { return m_pDem ? m_pDem->CloseStep(lpszName ? lpszName : "") : -1; }

int CVDocument::UndoStart() { return m_pDem && m_pDem->UndoStart() ? 1 : 0; }

int CVDocument::UndoStop() { return m_pDem && m_pDem->UndoStop() ? 1 : 0; }

int CVDocument::UndoAll() {
  int r = m_pDem ? m_pDem->UndoAll() : -1;
  if (r >= 0) AllViewUpdate();
  return r;
}

// After step 5 has been redone the position is 5 itself, so nothing is added here as it is in
// UndoStep.
int CVDocument::RedoStep() {
  int r = m_pDem ? m_pDem->RedoStep() : -1;
  if (r >= 0) AllViewUpdate();
  return r;
}

int CVDocument::RedoAll() {
  int r = m_pDem ? m_pDem->RedoAll() : -1;
  if (r >= 0) AllViewUpdate();
  return r;
}

int CVDocument::GetStepPos() { return m_pDem ? m_pDem->GetStepPos() : -1; }

// Gives the model's result unchanged, or -1 without a model; the views are drawn again only when
// it is not negative.
int CVDocument::UndoToPos(int nPos) {
  int r = m_pDem ? m_pDem->UndoToPos(nPos) : -1;
  if (r >= 0) AllViewUpdate();
  return r;
}

// ---- flushing

void CVDocument::SetFlushSw(int nSw) {
  int was = m_nFlushSw;
  m_nFlushSw = nSw;
  if (m_pDem) m_pDem->SetDemMapFlushSw(nSw);
  // Only the change from off to on flushes. m_nFlushSw must already be set by then, since Flush
  // draws the views again only while the switch is on.
  if (nSw && !was) Flush();
}

int CVDocument::Flush() {
  if (!m_pDem || !m_pDem->DemMapAllFlush()) return 0;
  if (m_nFlushSw) AllViewUpdate();
  return 1;
}

// ---- drawing and printing

void CVDocument::DrawData(CDC* pDC, WORD wPage, const CRect& rect, const MTRX& m, int nPrint) {
  DrawModel(pDC, wPage, rect, m, nPrint);
  if (!m_pSubData) return;
  // The sub-data takes a rectangle it may change, so it gets a copy and the caller's stays as it
  // was.
  CRect r = rect;
  m_pSubData->DrawData(pDC, wPage, r, m);
}

// The bottom divisions in their passes first, then the visible top divisions (with the
// divisions under them) pass by pass, as a page of the model is drawn.
void CVDocument::DrawModel(CDC* pDC, WORD wPage, const CRect& rect, const MTRX& m, int nPrint) {
  if (!m_pDem || !pDC) return;
  std::unique_ptr<DEMPAGE> page(m_pDem->CreatePageObjFromOrder(wPage));
  if (!page) return;
  // the caller's rectangle bounds the drawing (rectangle mode 0x2000)
  DemDrawData dd(pDC, m_pDem.get(), page.get(), wPage, m, 0x2000);
  dd.SetDrawRect(RECTX(rect.left, rect.top, rect.right, rect.bottom));
  if (nPrint) dd.SetDrawMode(dd.GetDrawMode() | DEMDRAW_PRINT);
  static const BYTE kPasses[] = {4, 3, 0, 2, 1};
  DEMDIVISION div(m_pDem.get());
  for (BYTE pass : kPasses) {
    // The walk over the divisions leaves the page at its end, so each pass has to start it again.
    // A Draw that gives 0 ends the whole drawing, not just this pass.
    dd.SetDrawPass(pass);
    page->ResetChild();
    while (page->GetNextChild(div, DEMWALK_LIVE))
      if (div.IsBtm() && !div.Draw(&dd)) return;
  }
  // The active list is filled once, ahead of the passes, with the divisions that have no parent
  // and are neither hidden nor bottom ones; DrawChildDivision gets it through dd.
  dd.RemoveAllActiveDivision();
  page->ResetChild();
  while (page->GetNextChild(div, DEMWALK_LIVE))
    if (div.GetParentWord() == 0 && !div.IsHide() && !div.IsBtm()) dd.AppendActiveDivision(div.GetNo());
  for (BYTE pass : kPasses) {
    dd.SetDrawPass(pass);
    page->ResetChild();
    while (page->GetNextChild(div, DEMWALK_LIVE))
      if (!div.IsBtm() && !page->DrawChildDivision(&div, &dd)) return;
  }
}

int CVDocument::DemObjFuncSystemCheck(WORD, DEMOBJ*, DemObjFuncData*) { return 1; }

// The caller owns the result and must delete it, as PrintToPdf does through a unique_ptr. Null
// means that Setup failed.
VDocPrintData* CVDocument::CreateVDocPrintData() {
  VDocPrintData* pd = new VDocPrintData;
  if (!pd->Setup(this)) {
    delete pd;
    return nullptr;
  }
  return pd;
}

// The paper starts at (0, 0), so the rectangle's far corner is its width and height. Without a
// model, page or size the result is 0 and rect keeps its value.
int CVDocument::GetRealPaperArea(WORD wPage, RECTX& rect) {
  if (!m_pDem) return 0;
  std::unique_ptr<DEMPAGE> page(m_pDem->CreatePageObjFromOrder(wPage));
  double w = 0, h = 0;
  if (!page || !page->GetPageArea(w, h)) return 0;
  rect = RECTX(0.0, 0.0, w, h);
  return 1;
}

int CVDocument::PrintToPdf(LPCTSTR lpszPdfPath) {
  std::unique_ptr<VDocPrintData> pd(CreateVDocPrintData());
  return pd ? pd->PrintToPdf(lpszPdfPath) : 0;
}

// Null and windows already listed are ignored, so each window gets one message per drawing.
void CVDocument::AddPaintObserver(HWND hWnd) {
  if (hWnd && std::find(m_paintObservers.begin(), m_paintObservers.end(), hWnd) == m_paintObservers.end())
    m_paintObservers.push_back(hWnd);
}

void CVDocument::RemovePaintObserver(HWND hWnd) {
  m_paintObservers.erase(std::remove(m_paintObservers.begin(), m_paintObservers.end(), hWnd), m_paintObservers.end());
}

void CVDocument::NotifyPaintObservers(CVDocView* pView, CDC* pDC) {
  // Works on a copy because a window may add or remove observers while it handles the message;
  // such a change counts from the next drawing. SendMessage returns after the window has handled
  // it, so pDC is still valid there.
  std::vector<HWND> obs = m_paintObservers;
  for (HWND h : obs)
    if (::IsWindow(h)) ::SendMessage(h, VMSG_PAINTOBSERVER, (WPARAM)pView, (LPARAM)pDC);
}

// ---- activation and divisions

void CVDocument::OnActivate(BOOL, CVDocView*, int) {}

void CVDocument::OnMDIActivate(BOOL bActivate) { m_bActive = bActivate; }

int CVDocument::SetCurrentDivision(CVDocView* pView, LPCTSTR, int, int) {
  if (!m_pDem) return 0;
  WORD order = pView ? pView->GetPageOrder() : 0;
  std::unique_ptr<DEMPAGE> page(m_pDem->CreatePageObjFromOrder(order));
  return page ? 1 : 0;
}

ULONG CVDocument::OnSelectDivision(CWnd*, WORD, ULONG ulDivision) { return ulDivision; }

int CVDocument::CreateViewProc(int) { return 1; }

// ---- views

void CVDocument::AllViewUpdate() {
  POSITION pos = nullptr;
  for (CVDocView* v = _GetFirstView(pos); v; v = _GetNextView(pos)) v->ReDraw();
}

CVDocView* CVDocument::_GetFirstView(POSITION& pos, DWORD dwMask) const {
  pos = GetFirstViewPosition();
  return _GetNextView(pos, dwMask);
}

// GetNextView moves pos on before the view is tested, so pos already points past the view returned
// and can be passed straight back in. Views of another class, or with no kind bit in dwMask, are
// skipped; null marks the end.
CVDocView* CVDocument::_GetNextView(POSITION& pos, DWORD dwMask) const {
  while (pos) {
    CVDocView* v = dynamic_cast<CVDocView*>(GetNextView(pos));
    if (v && (v->GetViewKind() & dwMask)) return v;
  }
  return nullptr;
}

// Each view fits the same area to its own window and keeps its page. The result is 0 only when
// there is no view to show it.
int CVDocument::ShowAreaInViews(const RECTX& rect) {
  int n = 0;
  POSITION pos = nullptr;
  for (CVDocView* v = _GetFirstView(pos); v; v = _GetNextView(pos)) {
    v->SetDispArea(rect);
    v->SetDisp(TRUE);
    ++n;
  }
  return n ? 1 : 0;
}

// ---- the board

void CVDocument::ClearBoardAll() { m_board.clear(); }

void CVDocument::ClearBoard(DWORD dwKind) { m_board.erase(dwKind); }

// The board owns pData from here on and deletes it when its kind or the whole board is cleared.
// Several entries of one kind keep the order in which they were added.
int CVDocument::AppendBoard(DWORD dwKind, VDocBoardData* pData) {
  if (!pData) return 0;
  m_board[dwKind].emplace_back(pData);
  return 1;
}

int CVDocument::GetBoardCnt(DWORD dwKind) const {
  // Looked up with find, so asking about an unknown kind gives 0 and adds no empty entry.
  auto it = m_board.find(dwKind);
  return it == m_board.end() ? 0 : (int)it->second.size();
}

// The entry still belongs to the board, and the pointer is good only until ClearBoard or
// ClearBoardAll removes it. An unknown kind or an index out of range gives null.
VDocBoardData* CVDocument::GetBoard(DWORD dwKind, int nIndex) const {
  auto it = m_board.find(dwKind);
  if (it == m_board.end() || nIndex < 0 || nIndex >= (int)it->second.size()) return nullptr;
  return it->second[(size_t)nIndex].get();
}
