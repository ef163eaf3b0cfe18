/*
 * Keeps a document in a compound file whose root storage stays open after a load or save. Derived
 * classes read and write their data in LoadFromStorage and SaveToStorage, while the code here
 * opens, commits, reverts and releases the storage around them. m_lpRootStg holds one reference,
 * given up on a new document, an open, a close or destruction, or when a save moves to another
 * file.
 */
#include "framelib/COleDocument.h"

#include <filesystem>

#include "mfc/CFileException.h"
#include "win32/OsPath.h"

IMPLEMENT_DYNAMIC(COleDocument, CDocument)

COleDocument::COleDocument() = default;

COleDocument::~COleDocument() { ReleaseRootStorage(); }

void COleDocument::ReleaseRootStorage() {
  if (m_lpRootStg) m_lpRootStg->Release();
  m_lpRootStg = nullptr;
}

// Compares text without regard to case and does not resolve paths, so a relative and a full path
// to one file count as different.
BOOL COleDocument::IsSamePath(LPCTSTR a, LPCTSTR b) {
  if (!a || !b) return FALSE;
  CString sa(a);
  return sa.GetLength() == CString(b).GetLength() && sa.CompareNoCase(b) == 0;
}

int COleDocument::StorageErrorCause(HRESULT hr) {
  switch (hr) {
    case STG_E_FILENOTFOUND: return CFileException::fileNotFound;
    case STG_E_PATHNOTFOUND: return CFileException::badPath;
    case STG_E_ACCESSDENIED:
    case STG_E_DISKISWRITEPROTECTED: return CFileException::accessDenied;
    case STG_E_SHAREVIOLATION: return CFileException::sharingViolation;
    case STG_E_LOCKVIOLATION: return CFileException::lockViolation;
    case STG_E_MEDIUMFULL: return CFileException::diskFull;
    case STG_E_INVALIDHEADER:
    case STG_E_DOCFILECORRUPT:
    case STG_E_OLDFORMAT: return CFileException::invalidFile;
    case STG_E_WRITEFAULT:
    case STG_E_READFAULT: return CFileException::hardIO;
    default: return CFileException::genericException;
  }
}

BOOL COleDocument::OnNewDocument() {
  ReleaseRootStorage();
  m_bSameAsLoad = TRUE;
  m_hrLast = S_OK;
  return CDocument::OnNewDocument();
}

BOOL COleDocument::OnOpenDocument(LPCTSTR lpszPathName) {
  if (!m_bCompoundFile) return CDocument::OnOpenDocument(lpszPathName);
  DeleteContents();
  // The old storage may hold this same file exclusively, which would make opening it again fail.
  ReleaseRootStorage();
  svy::OleName name(lpszPathName ? lpszPathName : "");
  IStorage* stg = nullptr;
  // In transacted mode changes reach the file only at Commit, which is what lets a failed save be
  // reverted.
  HRESULT hr = StgOpenStorage(name, nullptr, STGM_READWRITE | STGM_TRANSACTED | STGM_SHARE_EXCLUSIVE, nullptr, 0, &stg);
  if (hr == STG_E_ACCESSDENIED)  // a read-only file opens for reading
    hr = StgOpenStorage(name, nullptr, STGM_READ | STGM_TRANSACTED | STGM_SHARE_DENY_WRITE, nullptr, 0, &stg);
  m_hrLast = hr;
  if (FAILED(hr)) {
    CFileException e(StorageErrorCause(hr), hr, lpszPathName);
    ReportSaveLoadException(lpszPathName, &e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
    return FALSE;
  }
  m_lpRootStg = stg;
  m_bSameAsLoad = TRUE;
  // A failed load empties the document again; no message is shown from this branch.
  if (!LoadFromStorage(stg)) {
    DeleteContents();
    ReleaseRootStorage();
    return FALSE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL COleDocument::OnSaveDocument(LPCTSTR lpszPathName) {
  if (!m_bCompoundFile && !m_lpRootStg) return CDocument::OnSaveDocument(lpszPathName);
  m_hrLast = S_OK;
  // Saving to the path already open writes into the existing root storage; another path, or no
  // open storage, creates a new file.
  if (m_lpRootStg && m_bSameAsLoad && IsSamePath(lpszPathName, m_strPathName)) {
    // A FALSE from SaveToStorage carries no code, so it is given STG_E_WRITEFAULT, which
    // StorageErrorCause reports as hardIO.
    HRESULT hr = SaveToStorage(m_lpRootStg) ? m_lpRootStg->Commit(STGC_OVERWRITE) : STG_E_WRITEFAULT;
    if (FAILED(hr)) {
      m_hrLast = hr;
      // Drops the partly written changes, so the open storage is back at its last commit.
      m_lpRootStg->Revert();
      CFileException e(StorageErrorCause(hr), hr, lpszPathName);
      ReportSaveLoadException(lpszPathName, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
      return FALSE;
    }
  } else {
    std::string os = svy::ToOsPath(lpszPathName ? lpszPathName : "");
    std::error_code ec;
    // Has to be asked before StgCreateDocfile, which creates the file and would make the answer
    // true.
    bool existed = !os.empty() && std::filesystem::exists(os, ec);
    IStorage* stg = nullptr;
    HRESULT hr = StgCreateDocfile(svy::OleName(lpszPathName ? lpszPathName : ""), SVY_STGM_NEWDOCFILE, 0, &stg);
    if (SUCCEEDED(hr)) hr = SaveToStorage(stg) ? stg->Commit(STGC_OVERWRITE) : STG_E_WRITEFAULT;
    if (FAILED(hr)) {
      m_hrLast = hr;
      // The file is still open through this storage and can be removed only once it is released.
      if (stg) stg->Release();
      // the empty file a new compound file starts as goes with the failed save
      if (!existed && !os.empty()) std::filesystem::remove(os, ec);
      CFileException e(StorageErrorCause(hr), hr, lpszPathName);
      ReportSaveLoadException(lpszPathName, &e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
      return FALSE;
    }
    // The old storage is let go only after the new one has committed, so a failed save leaves the
    // document attached to its former file.
    ReleaseRootStorage();
    m_lpRootStg = stg;
    m_bSameAsLoad = TRUE;
  }
  SetModifiedFlag(FALSE);
  return TRUE;
}

void COleDocument::OnCloseDocument() {
  // Comes before the base call, which may delete the document object.
  ReleaseRootStorage();
  CDocument::OnCloseDocument();
}

// The defaults succeed without touching the storage, so a class that overrides neither saves an
// empty compound file.
BOOL COleDocument::SaveToStorage(IStorage*) { return TRUE; }
BOOL COleDocument::LoadFromStorage(IStorage*) { return TRUE; }
