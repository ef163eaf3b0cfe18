/*
 * Shows the file dialog through svy::ShowFileDialog and turns the answer into a path. DoModal
 * completes the name with folder and default extension, applies the checks chosen by the flags,
 * and stores m_strPath only when it returns IDOK. The getters just split m_strPath, so call them
 * after an accepted DoModal.
 */
#include "mfc/CFileDialog.h"

#include <filesystem>

#include "mfc/CWnd.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/Responder.h"

IMPLEMENT_DYNAMIC(CFileDialog, CDialog)

namespace {

bool Exists(const std::string& modulePath, bool folder) {
  // With an error code the queries return false for an unreachable path instead of throwing.
  std::error_code ec;
  std::filesystem::path p = svy::ToOsPath(modulePath.c_str());
  return folder ? std::filesystem::is_directory(p, ec) : std::filesystem::is_regular_file(p, ec);
}

bool IsFullPath(const std::string& s) {
  // "C:\a" and "\a" count as full, "sub\a" does not.
  return (s.size() >= 2 && s[1] == ':') || (!s.empty() && (s[0] == '\\' || s[0] == '/'));
}

}  // namespace

CFileDialog::CFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                         LPCTSTR lpszFilter, CWnd* pParentWnd, DWORD, BOOL)
    : m_bOpenFileDialog(bOpenFileDialog), m_pOwner(pParentWnd) {
  m_strDefExt = lpszDefExt ? lpszDefExt : "";
  m_strFilter = lpszFilter ? lpszFilter : "";
  m_strInitialName = lpszFileName ? lpszFileName : "";
  m_ofn.lStructSize = sizeof m_ofn;
  m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLESIZING;
  m_ofn.nFilterIndex = 1;
  m_ofn.lpstrDefExt = lpszDefExt;
}

INT_PTR CFileDialog::DoModal() {
  // the proposed name may carry its folder
  std::string proposed = (LPCTSTR)m_strInitialName;
  std::string folder = m_ofn.lpstrInitialDir ? m_ofn.lpstrInitialDir : "";
  std::string proposedFolder = svy::ModulePathFolder(proposed.c_str());
  if (!proposedFolder.empty()) {
    // An initial folder set in m_ofn wins over the one carried by the proposed name.
    if (folder.empty()) folder = proposedFolder;
    proposed = svy::ModulePathFileName(proposed.c_str());
  }
  CWnd* owner = m_pOwner ? m_pOwner : AfxGetMainWnd();
  // Read here rather than in the constructor, so changes the caller makes to m_ofn beforehand take
  // effect.
  DWORD flags = m_ofn.Flags;
  // a few turns at most: each refusal is told and the user asked again
  for (int turn = 0; turn < 8; ++turn) {
    // Built anew on each turn, so the user starts again from the proposed name, not the refused
    // one.
    svy::UiFileDialog d;
    d.owner = owner ? owner->GetSafeHwnd() : nullptr;
    d.open = m_bOpenFileDialog;
    d.title = m_ofn.lpstrTitle ? m_ofn.lpstrTitle : "";
    d.folder = folder;
    d.fileName = proposed;
    d.filter = (LPCTSTR)m_strFilter;
    d.flags = flags;
    if (!svy::ShowFileDialog(d) || d.fileName.empty()) return IDCANCEL;
    // With folder "C:\d" and default extension "txt", the answer "a" becomes "C:\d\a.txt".
    std::string path = IsFullPath(d.fileName) || folder.empty() ? d.fileName : folder + "\\" + d.fileName;
    std::string name = svy::ModulePathFileName(path.c_str());
    // Only the name is searched for a dot, so one in a folder name does not suppress the
    // extension. It is added before the checks, which then test the final path.
    if (!m_strDefExt.IsEmpty() && name.find('.') == std::string::npos) path += "." + std::string((LPCTSTR)m_strDefExt);
    std::string dir = svy::ModulePathFolder(path.c_str());
    HWND hOwner = d.owner;
    if ((flags & OFN_FILEMUSTEXIST) && !Exists(path, false)) {
      ::MessageBox(hOwner,
                   (path + SJIS("\nファイルが見つかりません。\nファイル名を確認して再実行してください。")).c_str(),
                   d.title.c_str(), MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    if ((flags & OFN_PATHMUSTEXIST) && !dir.empty() && !Exists(dir, true)) {
      ::MessageBox(hOwner, (path + SJIS("\nパスが存在しません。\nパスを確認してください。")).c_str(), d.title.c_str(),
                   MB_OK | MB_ICONEXCLAMATION);
      continue;
    }
    if (!m_bOpenFileDialog && (flags & OFN_OVERWRITEPROMPT) && Exists(path, false) &&
        ::MessageBox(hOwner, (path + SJIS(" は既に存在します。\n上書きしますか?")).c_str(), d.title.c_str(),
                     MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
      continue;
    m_strPath = path.c_str();
    return IDOK;
  }
  // Reached when the last turn was refused too; the caller sees it as a cancel.
  return IDCANCEL;
}

CString CFileDialog::GetPathName() const { return m_strPath; }

CString CFileDialog::GetFileName() const { return CString(svy::ModulePathFileName(m_strPath).c_str()); }

CString CFileDialog::GetFileExt() const {
  std::string n = (LPCTSTR)GetFileName();
  // The last dot counts: "a.tar.gz" gives "gz".
  size_t dot = n.rfind('.');
  return CString(dot == std::string::npos ? "" : n.substr(dot + 1).c_str());
}

CString CFileDialog::GetFileTitle() const {
  std::string n = (LPCTSTR)GetFileName();
  size_t dot = n.rfind('.');
  // Without a dot, npos as the length takes the whole name.
  return CString(n.substr(0, dot).c_str());
}

CString CFileDialog::GetFolderPath() const { return CString(svy::ModulePathFolder(m_strPath).c_str()); }
