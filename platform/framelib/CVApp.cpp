#include "framelib/CVApp.h"

#include "framelib/TrelkSysDB.h"
#include "framelib/TrelkSysData.h"
#include "framelib/VCmdManager.h"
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
  m_strBinderPath = lpszBinderPath;
  TrelkIni::SetBinderPath(m_strBinderPath);
  pData->SetBinder(m_strBinderPath, (WORD)sysNo);
  if (!pData->InitEx()) {
    delete pData;
    return FALSE;
  }
  auto it = m_partSysData.find(sysNo);
  if (it != m_partSysData.end()) delete it->second;
  m_partSysData[sysNo] = pData;
  return TRUE;
}

void CVApp::CloseBinder() {
  for (auto& [sysNo, data] : m_partSysData) {
    if (TrelkSysDB* db = data->GetSysDB()) db->Save();
    delete data;
  }
  m_partSysData.clear();
  m_pCurPartDoc = nullptr;
  if (!m_strBinderPath.IsEmpty()) TrelkIni::SetBinderPath(nullptr);
  m_strBinderPath.Empty();
}

TrelkSysData* CVApp::GetPartSysData(UINT sysNo) const {
  auto it = m_partSysData.find(sysNo);
  return it == m_partSysData.end() ? nullptr : it->second;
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
