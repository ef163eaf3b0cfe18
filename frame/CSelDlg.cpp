/*
 * Lists the matching files of the program folder by name without extension and hands the chosen
 * one back through the caller's string, which is written only on OK.
 */
#include "frame/CSelDlg.h"

#include "mfc/CDataExchange.h"
#include "suite/TrelkIni.h"
#include "win32/FileApi.h"

IMPLEMENT_DYNAMIC(CSelDlg, CDialog)

CSelDlg::CSelDlg(CWnd* pParent, CString* pResult) : CDialog(IDD, pParent), m_pResult(pResult) {}

void CSelDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, 10000, m_list);
}

BOOL CSelDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CString pattern;
  pattern.Format("%s\\%s", (LPCTSTR)TrelkIni().GetTrelkPath(TRELKPATH_PROGRAM), DLL_PATTERN);
  WIN32_FIND_DATA fd;
  HANDLE h = FindFirstFile(pattern, &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
      CString title(fd.cFileName);
      const int dot = title.ReverseFind('.');
      // Cuts at the last dot: "SvyExtA.Dll" becomes "SvyExtA".
      if (dot > 0) title = title.Left(dot);
      m_list.AddString(title);
    } while (FindNextFile(h, &fd));
    FindClose(h);
  }
  m_list.SetCurSel(0);
  return TRUE;
}

void CSelDlg::OnOK() {
  const int sel = m_list.GetCurSel();
  // Without a selection, as when no file was found, the dialog stays open.
  if (sel < 0) return;
  CString text;
  m_list.GetLBText(sel, text);
  if (!text.IsEmpty() && m_pResult) *m_pResult = text;
  EndDialog(IDOK);
}
