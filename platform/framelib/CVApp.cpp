/*
 * Hosts the open binder, the data of each system in it, and the documents. OpenBinder opens the
 * part database for a system's data object, records both in m_partSysData and then runs InitEx;
 * CloseSystem takes this apart again, documents first and the database last. Document searches
 * walk the templates through GetAllDocuments, and the functions that open a path return an already
 * open document before they ask a template. The main frame is told when a system's data arrives or
 * goes and when the current system changes.
 */
#include "framelib/CVApp.h"

#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocument.h"
#include "dem/DemDrawData.h"
#include "framelib/CVDocView.h"
#include "framelib/CVFrameWnd.h"
#include "framelib/Tlk.h"
#include "framelib/VDemDrawDC.h"
#include "framelib/TrelkSysDB.h"
#include "framelib/TrelkSysData.h"
#include "framelib/VCmdManager.h"
#include "mfc/CWnd.h"
#include "partdb/CPartList.h"
#include "partdb/PartDbMng.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/WriteBack.h"

IMPLEMENT_DYNAMIC(CVApp, CWinApp)

CVApp* TlkGetApp() { return dynamic_cast<CVApp*>(AfxGetApp()); }

namespace {

// The model asks the document of an object's model whether it takes part in a work.
int SystemCheck(WORD wKind, DEMOBJ* pObj, DemObjFuncData* pData) {
  // When no document is found for the model the answer is 1, without asking further.
  CVDocument* doc = TlkSrchDocFromDem(pData ? pData->GetDem() : nullptr);
  return doc ? doc->DemObjFuncSystemCheck(wKind, pObj, pData) : 1;
}

// The places that show a document: its drawing views, each with its page and matrix.
DEM* DrawTargets(CVDocument* pDoc, int views, int, std::vector<VDemDrawTarget>& out) {
  // Views without a window are left out. The model is returned even when views is 0 or no view
  // qualifies, so an empty out does not mean failure.
  if (!pDoc) return nullptr;
  POSITION pos = nullptr;
  if (views)
    for (CVDocView* v = pDoc->_GetFirstView(pos); v; v = pDoc->_GetNextView(pos))
      if (v->GetSafeHwnd()) out.push_back({VDEMDRAW_VIEW, v->GetSafeHwnd(), v->GetPageOrder(), v->GetMtrx()});
  return pDoc->GetDem();
}

}  // namespace

CVApp::CVApp(LPCSTR lpszAppName) : CWinApp(lpszAppName) {
  DemSetObjFuncSystemCheck(&SystemCheck);
  VDemDrawDC::SetSource(&DrawTargets);
}

CVApp::~CVApp() {
  // documents left open go before the binder data they are linked to
  for (CVDocument* d : GetAllDocuments()) d->OnCloseDocument();
  CloseBinder();
  // The templates must outlive CloseBinder, because CloseSystem still walks them to find the
  // documents linked to its data.
  m_templates.clear();
}

// Takes over pData whatever the outcome: a failure deletes it, here or through CloseSystem, and
// success keeps it in m_partSysData. The caller must not use it after FALSE.
BOOL CVApp::OpenBinder(LPCSTR lpszBinderPath, UINT sysNo, TrelkSysData* pData) {
  if (!pData) return FALSE;
  if (!lpszBinderPath || !*lpszBinderPath) {
    delete pData;
    return FALSE;
  }
  // Paths are compared without case. The same path with another sysNo adds a system beside those
  // already open, while a different path closes the old binder first.
  if (!m_strBinderPath.IsEmpty() && m_strBinderPath.CompareNoCase(lpszBinderPath) != 0) CloseBinder();
  // Opening a system again saves and closes its old entry first; otherwise the map assignment
  // below would drop the old pointers without freeing them.
  if (m_partSysData.count(sysNo)) CloseSystem(sysNo);
  m_strBinderPath = lpszBinderPath;
  TrelkIni::SetBinderPath(m_strBinderPath);
  pData->SetBinder(m_strBinderPath, (WORD)sysNo);

  BinderSystem bs;
  bs.pData = pData;
  CString folder = pData->GetSysFolderPath();
  TrelkIni::CreateDir(folder);
  CString dbPath = folder + "\\" PARTDB_FILENAME;
  BOOL abort = PartDB_IsAbortFile(dbPath) == 0;
  bs.hPartDB =
      PartDB_Open(dbPath, TRUE, 1, abort, &TrelkPartDbEventProc, reinterpret_cast<long>(static_cast<CObject*>(pData)));
  // A part database that cannot be opened whole refuses the binder: going on without it
  // would write the binder's other files back without their parts.
  if (!bs.hPartDB) {
    AfxMessageBox(PartDB_GetLastError(), MB_OK | MB_ICONEXCLAMATION);
    delete pData;
    TrelkIni::SetBinderPath(nullptr);
    m_strBinderPath.Empty();
    svy::ForgetFileReads();
    return FALSE;
  }
  if (*PartDB_GetOpenNotice(bs.hPartDB)) AfxMessageBox(PartDB_GetOpenNotice(bs.hPartDB), MB_OK | MB_ICONEXCLAMATION);
  {
    // the programs of the system's command table are the binder's part databases
    if (VCmdManager* cmds = GetCmdManager(sysNo, false))
      for (VCmdInf* prg : cmds->GetPrgInfs()) {
        CString name;
        // Only programs whose name lookup fails are added, so opening an existing database again
        // does not enter its programs twice.
        if (PartDB_GetPrgName(bs.hPartDB, prg->GetPrgNo(), name) != 0)
          PartDB_AddDB(bs.hPartDB, prg->GetPrgNo(), prg->GetGroupName(), prg->GetProName(), 0);
      }
    bs.pPartList = new CPartList(bs.hPartDB);
  }
  pData->SetPartDB(bs.hPartDB, bs.pPartList);
  // Recorded before InitEx runs, so GetPartSysData already finds the data during it, and
  // CloseSystem can find the entry to undo everything if it fails.
  m_partSysData[sysNo] = bs;
  if (!pData->InitEx()) {
    // Copied out now, because CloseSystem below deletes pData.
    CString why = pData->GetOpenError();
    if (why.IsEmpty()) why = SJIS("バインダーを開けません: ") + m_strBinderPath;
    AfxMessageBox(why, MB_OK | MB_ICONEXCLAMATION);
    // FALSE skips the Save of the system database, so data that did not load fully is not written
    // back over the binder.
    CloseSystem(sysNo, FALSE);
    // Another system of the same binder may still be open, and then the path must stay set.
    if (m_partSysData.empty()) {
      TrelkIni::SetBinderPath(nullptr);
      m_strBinderPath.Empty();
      svy::ForgetFileReads();
    }
    return FALSE;
  }
  if (CVFrameWnd* frame = dynamic_cast<CVFrameWnd*>(m_pMainWnd)) frame->OnCreatePartSysData(pData);
  return TRUE;
}

void CVApp::CloseSystem(UINT sysNo, BOOL bSave) {
  auto it = m_partSysData.find(sysNo);
  if (it == m_partSysData.end()) return;
  // A copy, because the map entry is erased before the pointers in it are released.
  BinderSystem bs = it->second;
  // the documents linked to the data go first: none may outlive what they work on
  for (CVDocument* d : GetAllDocuments())
    if (d->GetPartSysData() == bs.pData) d->OnCloseDocument();
  // Erased before the frame is told, so from here on GetPartSysData gives null for this system and
  // cannot hand out data about to be deleted.
  m_partSysData.erase(it);
  if (CVFrameWnd* frame = dynamic_cast<CVFrameWnd*>(m_pMainWnd)) frame->OnDestroyPartSysData(bs.pData);
  if (bSave)
    if (TrelkSysDB* db = bs.pData->GetSysDB()) db->Save();
  // The data were given the part list and the database handle through SetPartDB, so they are
  // deleted while both still exist.
  delete bs.pData;
  delete bs.pPartList;
  if (bs.hPartDB) PartDB_Close(bs.hPartDB);
}

// Each CloseSystem call erases its own entry, so taking the first one until the map is empty comes
// to an end. Every system is saved on the way, as bSave defaults to TRUE.
void CVApp::CloseBinder() {
  while (!m_partSysData.empty()) CloseSystem(m_partSysData.begin()->first);
  // the next binder's files are read anew
  svy::ForgetFileReads();
  // The document it points to may just have been closed with its system.
  m_pCurPartDoc = nullptr;
  if (!m_strBinderPath.IsEmpty()) TrelkIni::SetBinderPath(nullptr);
  m_strBinderPath.Empty();
}

TrelkSysData* CVApp::GetPartSysData(UINT sysNo) const {
  auto it = m_partSysData.find(sysNo);
  return it == m_partSysData.end() ? nullptr : it->second.pData;
}

void CVApp::SetCurSysNo(UINT sysNo) {
  if (sysNo == m_nCurSysNo) return;
  // Stored before the frame is told, so a handler that calls GetCurSysNo gets the new number. The
  // test above keeps a repeated number from raising a change.
  m_nCurSysNo = sysNo;
  if (CVFrameWnd* frame = dynamic_cast<CVFrameWnd*>(m_pMainWnd)) frame->OnChangeSystem(sysNo);
}

void CVApp::AddDocTemplate(CVDocTemplate* pTemplate) {
  if (pTemplate) m_templates.emplace_back(pTemplate);
}

CVDocTemplate* CVApp::GetDocTemplate(int i) const {
  return i >= 0 && i < (int)m_templates.size() ? m_templates[(size_t)i].get() : nullptr;
}

CVDocTemplate* CVApp::FindDocTemplate(UINT sysNo) const {
  for (const auto& t : m_templates)
    if (t->GetSysNo() == sysNo) return t.get();
  return nullptr;
}

// Returns a separate list, so callers may close documents while looping over it, as CloseSystem
// and the destructor do. Documents not derived from CVDocument are left out.
std::vector<CVDocument*> CVApp::GetAllDocuments() const {
  std::vector<CVDocument*> out;
  for (const auto& t : m_templates) {
    POSITION pos = t->GetFirstDocPosition();
    while (pos)
      if (auto* d = dynamic_cast<CVDocument*>(t->GetNextDoc(pos))) out.push_back(d);
  }
  return out;
}

// Compares addresses and does not look inside pDoc, so a pointer to a document already deleted may
// be passed.
BOOL CVApp::IsDocumentOpen(const CVDocument* pDoc) const {
  if (!pDoc) return FALSE;
  for (CVDocument* d : GetAllDocuments())
    if (d == pDoc) return TRUE;
  return FALSE;
}

CVDocument* CVApp::FindOpenDocument(LPCSTR lpszPath) const {
  if (!lpszPath || !*lpszPath) return nullptr;
  for (CVDocument* d : GetAllDocuments())
    if (COleDocument::IsSamePath(d->GetPathName(), lpszPath)) return d;
  return nullptr;
}

CVDocument* CVApp::FindDocument(DWORD dwRegNo) const {
  for (CVDocument* d : GetAllDocuments())
    if (d->GetRegNo() == dwRegNo) return d;
  return nullptr;
}

UINT CVApp::GetDocFileSysNo(LPCSTR lpszPath) { return CVDocument::ReadFileSysNo(lpszPath); }

CVDocument* CVApp::PreOpenCadDoc(LPCSTR lpszPath) {
  if (CVDocument* d = FindOpenDocument(lpszPath)) return d;
  CVDocTemplate* t = FindDocTemplate(4);
  return t ? dynamic_cast<CVDocument*>(t->OpenDocumentFile(lpszPath)) : nullptr;
}

CVDocument* CVApp::DirectOpenDoc(LPCSTR lpszPath) {
  if (CVDocument* d = FindOpenDocument(lpszPath)) return d;
  // A file that is not a document gives system number 0, and the result is null unless a template
  // is registered under 0.
  CVDocTemplate* t = FindDocTemplate(GetDocFileSysNo(lpszPath));
  return t ? dynamic_cast<CVDocument*>(t->OpenDocumentFile(lpszPath)) : nullptr;
}

CVDocument* CVApp::PreOpenVfmDoc(DWORD, LPCSTR lpszPath) {
  if (CVDocument* d = FindOpenDocument(lpszPath)) return d;
  CVDocTemplate* t = FindDocTemplate(997);
  return t ? dynamic_cast<CVDocument*>(t->OpenDocumentFile(lpszPath)) : nullptr;
}

BOOL CVApp::DirectShellOpenFile(LPCSTR) { return FALSE; }

CVDocument* CVApp::NewDocument(UINT sysNo) {
  CVDocTemplate* t = FindDocTemplate(sysNo);
  // A null path makes the template create a new, untitled document instead of reading a file.
  return t ? dynamic_cast<CVDocument*>(t->OpenDocumentFile(nullptr)) : nullptr;
}

BOOL CVApp::ChangeDocRegistry(UINT sysNo, DWORD dwRegNo, LPCSTR lpszPath) {
  CVDocument* d = FindDocument(dwRegNo);
  // The registry number and the system must both match the open document, or nothing is changed.
  if (!d || d->GetSysNo() != sysNo || !lpszPath || !*lpszPath) return FALSE;
  d->SetPathName(lpszPath);
  return TRUE;
}

BOOL CVApp::ImportData(CVDocument*, LPCSTR, int*) { return FALSE; }
BOOL CVApp::ExportData(CVDocument*, LPCSTR, int*) { return FALSE; }
BOOL CVApp::ImportDropFile(CVDocument*, LPCSTR, LPCSTR) { return FALSE; }

int CVApp::IsNewDocQuery(int) const { return m_nNewDocQuery; }

CString CVApp::GetProgramName() const { return CString(m_pszExeName ? m_pszExeName : ""); }

VCmdManager* CVApp::GetCmdManager(UINT nKind, bool bCreate) {
  auto it = m_cmdManagers.find(nKind);
  if (it != m_cmdManagers.end()) return it->second.get();
  if (!bCreate) return nullptr;
  VCmdManager* m = new VCmdManager(nKind);
  // The map owns the manager, so callers must not delete the returned pointer. Later calls for the
  // same kind get the same object.
  m_cmdManagers[nKind].reset(m);
  return m;
}

int CVApp::AllDocCmdEnd_of_AllSystem() {
  int all = 1;
  // The loop goes on after a document refuses, so commands that can end are ended even when the
  // result is 0.
  for (CVDocument* d : GetAllDocuments())
    if (!d->AllCmdEnd()) all = 0;
  return all;
}
