#include "framelib/CVApp.h"

#include "framelib/TrelkSysDB.h"
#include "framelib/TrelkSysData.h"
#include "framelib/VCmdManager.h"
#include "partdb/CPartList.h"
#include "partdb/PartDbMng.h"
#include "suite/TrelkIni.h"

IMPLEMENT_DYNAMIC(CVApp, CWinApp)

CVApp* TlkGetApp() { return dynamic_cast<CVApp*>(AfxGetApp()); }

CVApp::CVApp(LPCSTR lpszAppName) : CWinApp(lpszAppName) {}

CVApp::~CVApp() { CloseBinder(); }

BOOL CVApp::OpenBinder(LPCSTR lpszBinderPath, UINT sysNo, TrelkSysData* pData) {
  if (!pData) return FALSE;
  if (!lpszBinderPath || !*lpszBinderPath) {
    delete pData;
    return FALSE;
  }
  if (!m_strBinderPath.IsEmpty() && m_strBinderPath.CompareNoCase(lpszBinderPath) != 0) CloseBinder();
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
  bs.hPartDB = PartDB_Open(dbPath, TRUE, 1, abort, &TrelkPartDbEventProc, reinterpret_cast<long>(static_cast<CObject*>(pData)));
  if (bs.hPartDB) {
    // the programs of the system's command table are the binder's part databases
    if (VCmdManager* cmds = GetCmdManager(sysNo, false))
      for (VCmdInf* prg : cmds->GetPrgInfs()) {
        CString name;
        if (PartDB_GetPrgName(bs.hPartDB, prg->GetPrgNo(), name) != 0)
          PartDB_AddDB(bs.hPartDB, prg->GetPrgNo(), prg->GetGroupName(), prg->GetProName(), 0);
      }
    bs.pPartList = new CPartList(bs.hPartDB);
  }
  pData->SetPartDB(bs.hPartDB, bs.pPartList);
  m_partSysData[sysNo] = bs;
  if (!pData->InitEx()) {
    CloseSystem(sysNo, FALSE);
    return FALSE;
  }
  return TRUE;
}

void CVApp::CloseSystem(UINT sysNo, BOOL bSave) {
  auto it = m_partSysData.find(sysNo);
  if (it == m_partSysData.end()) return;
  BinderSystem bs = it->second;
  m_partSysData.erase(it);
  if (bSave)
    if (TrelkSysDB* db = bs.pData->GetSysDB()) db->Save();
  delete bs.pData;
  delete bs.pPartList;
  if (bs.hPartDB) PartDB_Close(bs.hPartDB);
}

void CVApp::CloseBinder() {
  while (!m_partSysData.empty()) CloseSystem(m_partSysData.begin()->first);
  m_pCurPartDoc = nullptr;
  if (!m_strBinderPath.IsEmpty()) TrelkIni::SetBinderPath(nullptr);
  m_strBinderPath.Empty();
}

TrelkSysData* CVApp::GetPartSysData(UINT sysNo) const {
  auto it = m_partSysData.find(sysNo);
  return it == m_partSysData.end() ? nullptr : it->second.pData;
}

int CVApp::IsNewDocQuery(int) const { return m_nNewDocQuery; }

CString CVApp::GetProgramName() const { return CString(m_pszExeName ? m_pszExeName : ""); }

VCmdManager* CVApp::GetCmdManager(UINT nKind, bool bCreate) {
  auto it = m_cmdManagers.find(nKind);
  if (it != m_cmdManagers.end()) return it->second.get();
  if (!bCreate) return nullptr;
  VCmdManager* m = new VCmdManager(nKind);
  m_cmdManagers[nKind].reset(m);
  return m;
}

int CVApp::AllDocCmdEnd_of_AllSystem() { return 1; }
