/*
 * Carries out file operations on an IStream and turns failed HRESULTs into file exceptions.
 * Opening and creating both end in Opened, which either keeps the stream as owned or fills in the
 * caller's error object. Every way of dropping a stream except Detach goes through Let, which
 * releases it only when it is owned. Reading, writing and positioning first call CheckStream, so
 * using the file with no stream throws invalidFile.
 */
#include "ole/COleStreamFile.h"

IMPLEMENT_DYNAMIC(COleStreamFile, CFile)

namespace {
// The file's flags that mean something to a stream; the rest (text or binary,
// inheritance, no-truncate) are the file's own.
constexpr DWORD kStreamFlags = 0x3 | 0x70 | CFile::modeCreate;

// Sharing bits of zero become exclusive, since a stream inside a storage must be opened that way.
DWORD StreamMode(DWORD nOpenFlags) {
  DWORD mode = nOpenFlags & kStreamFlags;
  if ((mode & 0x70) == 0) mode |= STGM_SHARE_EXCLUSIVE;
  return mode;
}
}  // namespace

COleStreamFile::COleStreamFile(LPSTREAM lpStream) : m_lpStream(lpStream) {}

COleStreamFile::~COleStreamFile() { Let(); }

// Safe to repeat: the pointer and the flag are cleared together, so a second call, or the
// destructor after Close, releases nothing.
void COleStreamFile::Let() {
  if (m_lpStream && m_bOwned) m_lpStream->Release();
  m_lpStream = nullptr;
  m_bOwned = FALSE;
}

// No reference is added, and Let leaves m_bOwned false, so the caller must keep the stream alive
// while it is attached.
void COleStreamFile::Attach(LPSTREAM lpStream) {
  Let();
  m_lpStream = lpStream;
}

// If the stream was opened or created here, its reference passes to the caller, who must then
// release it.
LPSTREAM COleStreamFile::Detach() {
  LPSTREAM s = m_lpStream;
  m_lpStream = nullptr;
  m_bOwned = FALSE;
  return s;
}

// Several codes share one cause, and an unlisted one such as E_INVALIDARG becomes
// genericException. Throw and Opened also store the HRESULT itself, so the detail is not lost.
int PASCAL COleStreamFile::CauseFromHresult(HRESULT hr) {
  switch (hr) {
    case S_OK: return CFileException::none;
    case STG_E_FILENOTFOUND: return CFileException::fileNotFound;
    case STG_E_PATHNOTFOUND:
    case STG_E_INVALIDNAME: return CFileException::badPath;
    case STG_E_TOOMANYOPENFILES: return CFileException::tooManyOpenFiles;
    case STG_E_ACCESSDENIED:
    case STG_E_FILEALREADYEXISTS:
    case STG_E_INVALIDFLAG: return CFileException::accessDenied;
    case STG_E_INVALIDHANDLE:
    case STG_E_REVERTED: return CFileException::invalidFile;
    case STG_E_SEEKERROR:
    case STG_E_INVALIDFUNCTION: return CFileException::badSeek;
    case STG_E_READFAULT:
    case STG_E_WRITEFAULT: return CFileException::hardIO;
    case STG_E_SHAREVIOLATION: return CFileException::sharingViolation;
    case STG_E_LOCKVIOLATION: return CFileException::lockViolation;
    case STG_E_MEDIUMFULL: return CFileException::diskFull;
    default: return CFileException::genericException;
  }
}

void COleStreamFile::Throw(HRESULT hr) const { AfxThrowFileException(CauseFromHresult(hr), hr, m_strFileName); }

void COleStreamFile::CheckStream() const {
  if (!m_lpStream) AfxThrowFileException(CFileException::invalidFile, -1, m_strFileName);
}

// Callers set m_strFileName and call Let beforehand: the error takes its name from there, and on
// failure the file is left without a stream.
BOOL COleStreamFile::Opened(HRESULT hr, IStream* s, CFileException* pError) {
  if (FAILED(hr)) {
    if (pError) {
      pError->m_cause = CauseFromHresult(hr);
      pError->m_lOsError = hr;
      pError->m_strFileName = m_strFileName;
    }
    return FALSE;
  }
  m_lpStream = s;
  m_bOwned = TRUE;
  return TRUE;
}

BOOL COleStreamFile::OpenStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags, CFileException* pError) {
  if (pError) pError->Clear();
  Let();
  m_strFileName = lpszStreamName ? lpszStreamName : "";
  if (!lpStorage || !lpszStreamName) return Opened(E_INVALIDARG, nullptr, pError);
  IStream* s = nullptr;
  // The create flag is stripped because opening must not ask for a new stream.
  HRESULT hr =
      lpStorage->OpenStream(svy::OleName(lpszStreamName), nullptr, StreamMode(nOpenFlags) & ~modeCreate, 0, &s);
  return Opened(hr, s, pError);
}

BOOL COleStreamFile::CreateStream(LPSTORAGE lpStorage, LPCTSTR lpszStreamName, DWORD nOpenFlags,
                                  CFileException* pError) {
  // No error object is passed, because a failed open here is not yet an error: creation is tried
  // next.
  if ((nOpenFlags & modeNoTruncate) && OpenStream(lpStorage, lpszStreamName, nOpenFlags, nullptr)) {
    if (pError) pError->Clear();
    return TRUE;
  }
  if (pError) pError->Clear();
  Let();
  m_strFileName = lpszStreamName ? lpszStreamName : "";
  if (!lpStorage || !lpszStreamName) return Opened(E_INVALIDARG, nullptr, pError);
  IStream* s = nullptr;
  HRESULT hr = lpStorage->CreateStream(svy::OleName(lpszStreamName), StreamMode(nOpenFlags), 0, 0, &s);
  return Opened(hr, s, pError);
}

ULONGLONG COleStreamFile::GetPosition() const {
  CheckStream();
  LARGE_INTEGER zero{};
  ULARGE_INTEGER pos{};
  HRESULT hr = m_lpStream->Seek(zero, STREAM_SEEK_CUR, &pos);
  if (FAILED(hr)) Throw(hr);
  return pos.QuadPart;
}

ULONGLONG COleStreamFile::Seek(LONGLONG lOff, UINT nFrom) {
  CheckStream();
  // An unknown nFrom is passed on as 3, which is none of the three stream origins, leaving the
  // stream to refuse it.
  DWORD origin = nFrom == begin     ? STREAM_SEEK_SET
                 : nFrom == current ? STREAM_SEEK_CUR
                 : nFrom == end     ? STREAM_SEEK_END
                                    : 3;
  LARGE_INTEGER move;
  move.QuadPart = lOff;
  ULARGE_INTEGER pos{};
  HRESULT hr = m_lpStream->Seek(move, origin, &pos);
  if (FAILED(hr)) Throw(hr);
  return pos.QuadPart;
}

void COleStreamFile::SetLength(ULONGLONG dwNewLen) {
  CheckStream();
  ULARGE_INTEGER size;
  size.QuadPart = dwNewLen;
  HRESULT hr = m_lpStream->SetSize(size);
  if (FAILED(hr)) Throw(hr);
}

ULONGLONG COleStreamFile::GetLength() const {
  CheckStream();
  STATSTG st;
  // STATFLAG_NONAME keeps Stat from allocating a name that would have to be freed here.
  HRESULT hr = m_lpStream->Stat(&st, STATFLAG_NONAME);
  if (FAILED(hr)) Throw(hr);
  return st.cbSize.QuadPart;
}

UINT COleStreamFile::Read(void* lpBuf, UINT nCount) {
  CheckStream();
  if (nCount == 0) return 0;
  ULONG got = 0;
  HRESULT hr = m_lpStream->Read(lpBuf, nCount, &got);
  if (FAILED(hr)) Throw(hr);
  // Fewer bytes than asked for is not an error; the count tells the caller where the data ended.
  return got;
}

void COleStreamFile::Write(const void* lpBuf, UINT nCount) {
  CheckStream();
  if (nCount == 0) return;
  ULONG put = 0;
  HRESULT hr = m_lpStream->Write(lpBuf, nCount, &put);
  if (FAILED(hr)) Throw(hr);
  // A write that succeeds but falls short is reported as a full disk, since Write has no count to
  // return.
  if (put < nCount) Throw(STG_E_MEDIUMFULL);
}

void COleStreamFile::Flush() {
  CheckStream();
  HRESULT hr = m_lpStream->Commit(STGC_DEFAULT);
  if (FAILED(hr)) Throw(hr);
}

void COleStreamFile::Close() { Let(); }

void COleStreamFile::Abort() { Let(); }
