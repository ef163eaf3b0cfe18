#include "launcher/CVSvyWinsCadDlg.h"

#include <set>
#include <string>

#include "framelib/CVApp.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "mfc/CFile.h"
#include "mfc/CWinApp.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/WinUser.h"

IMPLEMENT_DYNAMIC(CVSvyWinsCadDlg, CVfxDialog)

namespace {

constexpr char kSection[] = "SvyWinsCadDlg";
constexpr char kIconSizeEntry[] = "IconSize";
constexpr char kTableFile[] = "WinsCadCmd.dat";

// The user hears of an unreadable table file once a session.
void TellKeptOnce(const CString& path) {
  static std::set<std::string> told;
  if (!told.insert(std::string(path)).second) return;
  const CString text =
      path + "\r\n" +
      SJIS("このファイルは読めないため使わず、書き換えずに残します (コマンドパレットの内容を読み取れません)");
  ::MessageBox(::GetActiveWindow(), text, nullptr, MB_OK | MB_ICONEXCLAMATION);
}

CString TablePathIn(UINT pathCode) { return TrelkIni().GetTrelkPath(pathCode) + "\\" + kTableFile; }

}  // namespace

CString CVSvyWinsCadDlg::UserTablePath() { return TablePathIn(TRELKPATH_USERSETTING); }

CVSvyWinsCadDlg::CVSvyWinsCadDlg(CWnd* pParent) : CVfxDialog(IDD, pParent), m_pCmdTbl(new CWinsCadCmdTbl) {
  const CString path = UserTablePath();
  if (!m_pCmdTbl->LoadFile(path)) {
    // A file that is there but unreadable stays for the user to mend.
    CFileStatus st;
    if (CFile::GetStatus(path, st)) {
      m_bKeepUserFile = true;
      TellKeptOnce(path);
    }
    LoadDefaultCmdTbl();
  }
  if (CWinApp* app = AfxGetApp()) m_nIconSize = (int)app->GetProfileInt(kSection, kIconSizeEntry, 2);
}

CVSvyWinsCadDlg::~CVSvyWinsCadDlg() {
  if (CWinApp* app = AfxGetApp()) app->WriteProfileInt(kSection, kIconSizeEntry, m_nIconSize);
  if (m_pCmdTbl && !m_bKeepUserFile) m_pCmdTbl->SaveFile(UserTablePath());
}

void CVSvyWinsCadDlg::LoadDefaultCmdTbl() {
  if (!m_pCmdTbl) return;
  if (m_pCmdTbl->LoadFile(TablePathIn(TRELKPATH_STDJKN))) return;
  CVApp* app = TlkGetApp();
  VCmdManager* mgr = app ? app->GetCmdManager(3, true) : nullptr;
  m_pCmdTbl->RemoveAll();
  MakeSvyCadCmdGroups(mgr, m_pCmdTbl->AddNote(SJIS("測量CADコマンド"), "winsmenu001.bmp"));
  MakeUserMenuGroups(mgr, m_pCmdTbl->AddNote(SJIS("ユーザーメニュー"), "winsmenu002.bmp"));
}

void CVSvyWinsCadDlg::AddDefaultCadGroup(VCmdManager* pMgr, CWinsCadCmdNote* pNote, LPCTSTR lpszName,
                                         LPCTSTR lpszBitmap, const DWORD* pRows, int nRows) {
  CWinsCadCmdGroup* group = pNote ? pNote->AddGroup(lpszName, lpszBitmap) : nullptr;
  if (!group || !pRows || nRows <= 0) return;
  for (int i = 0; i < nRows; ++i) AddDefaultCadRec(pMgr, group, pRows[i]);
}

void CVSvyWinsCadDlg::AddDefaultCadRec(VCmdManager* pMgr, CWinsCadCmdGroup* pGroup, DWORD dwID) {
  if (!pGroup) return;
  CString name;
  if (dwID != 0 && pMgr) {
    if (VCmdInf* inf = pMgr->GetInf(dwID)) name = inf->GetProName();
  }
  pGroup->AddRec(name, dwID);
}

void CVSvyWinsCadDlg::NextPage() {
  const int n = m_pCmdTbl ? (int)m_pCmdTbl->m_aNote.GetSize() : 0;
  if (n < 2) return;
  m_nCurPage = (m_nCurPage + 1) % n;
}

void CVSvyWinsCadDlg::KeepPageInTable() {
  if (!m_pCmdTbl || m_nCurPage >= m_pCmdTbl->m_aNote.GetSize()) m_nCurPage = 0;
}
