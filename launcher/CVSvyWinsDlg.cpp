#include "launcher/CVSvyWinsDlg.h"

#include <new>

#include "framelib/CVApp.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "launcher/CWinsCmdGroup.h"
#include "launcher/CWinsCmdNote.h"
#include "win32/Mbcs.h"

CVSvyWinsDlg::CVSvyWinsDlg() : m_pCmdTbl(new (std::nothrow) CWinsCmdTbl) {
  if (m_pCmdTbl) MakeDefaultCmdTbl();
}

CVSvyWinsDlg::~CVSvyWinsDlg() = default;

void CVSvyWinsDlg::DrawPartPreview(const CDWordArray&) {}

void CVSvyWinsDlg::DrawDocPreview(const DocInfoEx*) {}

void CVSvyWinsDlg::MakeDefaultCmdTbl() {
  if (!m_pCmdTbl) return;
  CVApp* app = TlkGetApp();
  VCmdManager* mgr = app ? app->GetCmdManager(3, true) : nullptr;
  m_pCmdTbl->RemoveAll();
  MakeTochiTokiGroups(mgr, m_pCmdTbl->AddNote(SJIS("土地登記"), 1));
  MakeFutsuTatemonoGroups(mgr, m_pCmdTbl->AddNote(SJIS("普通建物"), 1));
  MakeKubunTatemonoGroups(mgr, m_pCmdTbl->AddNote(SJIS("区分建物"), 1));
}

void CVSvyWinsDlg::AddDefaultGroup(VCmdManager* pMgr, CWinsCmdNote* pNote, LPCTSTR lpszName, COLORREF color,
                                   DWORD dwKind, const WINSDEFCMD* pRows, int nRows) {
  CWinsCmdGroup* group = pNote ? pNote->AddGroup(lpszName, color, dwKind) : nullptr;
  if (!group || nRows <= 0 || !pRows) return;
  for (int i = 0; i < nRows; ++i) {
    const WINSDEFCMD& row = pRows[i];
    CString preset(row.pszName ? svy::Utf8ToCp932(row.pszName).c_str() : "");
    AddDefaultCmdRec(pMgr, group, row.dwID, row.bList1, preset);
  }
}

void AddDefaultCmdRec(VCmdManager* pMgr, CWinsCmdGroup* pGroup, DWORD dwID, DWORD bList1, const CString& strPreset) {
  if (!pGroup) return;
  CString name(strPreset);
  if (dwID != 0 && name.IsEmpty() && pMgr) {
    if (VCmdInf* inf = pMgr->GetInf(dwID)) name = inf->GetProName();
  }
  if (bList1) pGroup->AddRec1(name, dwID);
  else pGroup->AddRec2(name, dwID);
}
