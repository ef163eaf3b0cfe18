/*
 * Moves bytes between a CFile and the code that stores or loads through it, using one buffer in
 * either direction. On top of the raw bytes sit text lines, counts, strings and object graphs.
 * Classes and objects share one running index, given out in the same order on both sides, so a
 * loader has to read in exactly the order the storing code wrote. WriteObject and ReadObject
 * handle the class tag first and then enter the object's own Serialize, which calls back into the
 * archive.
 */
#include "mfc/CArchive.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <string>

namespace {

constexpr WORD wNullTag = 0;
constexpr WORD wNewClassTag = 0xFFFF;
constexpr WORD wClassTag = 0x8000;
constexpr DWORD dwBigClassTag = 0x80000000;
// Indexes below 0x7FFF fit in the tag word. From there on the word holds this marker and a DWORD
// with the index follows.
constexpr WORD wBigObjectTag = 0x7FFF;
// Keeps each index clear of the top bit, which dwBigClassTag uses to tell a class from an object.
constexpr DWORD nMaxMapCount = 0x3FFFFFFE;
constexpr size_t nBufSizeMin = 128;
// Bytes read at a time when the file cannot tell how many remain.
constexpr size_t kChunk = 1 << 20;
constexpr ULONGLONG kUnknown = ~0ULL;

}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize, void* lpBuf)
    : m_pFile(pFile), m_nMode(nMode), m_nUncaughtAtOpen(std::uncaught_exceptions()) {
  if (pFile == nullptr) AfxThrowInvalidArgException();
  m_nBufSize = std::max<size_t>(nBufSize > 0 ? (size_t)nBufSize : 0, nBufSizeMin);
  if (lpBuf) {
    m_buf = static_cast<BYTE*>(lpBuf);
  } else {
    m_ownBuf.resize(m_nBufSize);
    m_buf = m_ownBuf.data();
  }
  // With m_max at the buffer's end, m_max - m_cur is the free space when storing, just as it is
  // the unread bytes when loading; WriteValue and ReadValue both test that difference.
  if (IsStoring()) m_max = m_nBufSize;
  // Entry 0 makes tag 0 resolve to the null object and keeps the array's size equal to
  // m_nMapCount.
  if (IsLoading()) m_loadArray.push_back({nullptr, false});
  try {
    m_strFileName = pFile->GetFilePath();
  } catch (CException* e) {
    e->Delete();
  }
}

CArchive::~CArchive() {
  if (m_pFile != nullptr && !(m_nMode & bNoFlushOnDelete)) {
    // Handing back the read-ahead bytes is always right; writing a half-built buffer
    // while an exception unwinds is not.
    if (IsLoading() || std::uncaught_exceptions() <= m_nUncaughtAtOpen) {
      // An exception must not leave the destructor, so a failed last write is dropped here. Code
      // that needs to know of it calls Close itself first.
      try {
        Close();
      } catch (CException* e) {
        e->Delete();
      }
    }
  }
  Abort();
}

UINT CArchive::GetObjectSchema() {
  UINT n = m_nObjectSchema;
  m_nObjectSchema = (UINT)-1;
  return n;
}

void CArchive::FlushStore() {
  if (m_cur == 0) return;
  size_t n = m_cur;
  // Emptied before the write, so that if Write throws, a later Flush or Close does not send the
  // same bytes again.
  m_cur = 0;
  m_pFile->Write(m_buf, (UINT)n);
}

void CArchive::Write(const void* lpBuf, UINT nMax) {
  if (m_pFile == nullptr) AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
  if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
  if (nMax == 0) return;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  const BYTE* p = static_cast<const BYTE*>(lpBuf);
  // Example with a 4096-byte buffer holding 4000: 10000 new bytes fill the last 96, the buffer is
  // flushed, 8192 go directly to the file and 1712 stay buffered. Flushing first keeps the bytes
  // in order.
  size_t space = m_nBufSize - m_cur;
  if (nMax <= space) {
    std::memcpy(m_buf + m_cur, p, nMax);
    m_cur += nMax;
    return;
  }
  std::memcpy(m_buf + m_cur, p, space);
  m_cur += space;
  p += space;
  size_t left = nMax - space;
  FlushStore();
  // Whole buffers go straight to the file; the tail waits in the buffer.
  size_t direct = left - left % m_nBufSize;
  if (direct) {
    m_pFile->Write(p, (UINT)direct);
    p += direct;
    left -= direct;
  }
  std::memcpy(m_buf, p, left);
  m_cur = left;
}

void CArchive::FillBuffer(UINT nBytesNeeded) {
  // Keep the unread bytes, then read ahead as far as the buffer goes.
  size_t unread = m_max - m_cur;
  if (unread && m_cur) std::memmove(m_buf, m_buf + m_cur, unread);
  m_cur = 0;
  m_max = unread;
  while (m_max < nBytesNeeded) {
    UINT n = m_pFile->Read(m_buf + m_max, (UINT)(m_nBufSize - m_max));
    if (n == 0) break;
    m_max += n;
  }
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  if (m_pFile == nullptr) AfxThrowArchiveException(CArchiveException::genericException, m_strFileName);
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
  if (nMax == 0) return 0;
  if (lpBuf == nullptr) AfxThrowInvalidArgException();
  BYTE* p = static_cast<BYTE*>(lpBuf);
  size_t done = std::min<size_t>(nMax, m_max - m_cur);
  std::memcpy(p, m_buf + m_cur, done);
  m_cur += done;
  // Reaching the loop means the buffer has been drained, so reading straight into the caller's
  // memory cannot skip any bytes.
  while (done < nMax) {
    size_t left = nMax - done;
    if (left >= m_nBufSize) {
      // Large blocks are read straight from the file, with nothing read ahead.
      UINT n = m_pFile->Read(p + done, (UINT)left);
      if (n == 0) break;
      done += n;
      continue;
    }
    FillBuffer((UINT)left);
    size_t n = std::min(left, m_max - m_cur);
    if (n == 0) break;
    std::memcpy(p + done, m_buf + m_cur, n);
    m_cur += n;
    done += n;
  }
  return (UINT)done;
}

void CArchive::ReadExact(void* p, UINT n) {
  if (Read(p, n) != n) AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

int CArchive::PeekByte() {
  if (m_cur == m_max) FillBuffer(1);
  // A byte comes back as 0 to 255, so 0xFF is not mistaken for the -1 that marks the end. m_cur
  // stays put; the caller steps over the byte.
  return m_cur < m_max ? m_buf[m_cur] : -1;
}

ULONGLONG CArchive::GetRemaining() {
  if (m_pFile == nullptr || !IsLoading()) return 0;
  ULONGLONG buffered = m_max - m_cur;
  try {
    ULONGLONG len = m_pFile->GetLength();
    ULONGLONG pos = m_pFile->GetPosition();
    // The file position lies past the read-ahead bytes, so those are added: length 1000, position
    // 600 and 100 unread bytes leave 500.
    return buffered + (len > pos ? len - pos : 0);
  } catch (CException* e) {
    e->Delete();
    return kUnknown;
  }
}

void CArchive::CheckRemaining(ULONGLONG nBytes) {
  if (nBytes <= m_max - m_cur) return;
  ULONGLONG left = GetRemaining();
  if (left != kUnknown && left < nBytes) AfxThrowArchiveException(CArchiveException::endOfFile, m_strFileName);
}

void CArchive::Flush() {
  if (m_pFile == nullptr) return;
  if (IsLoading()) {
    // Hand the read-ahead bytes back to the file.
    size_t unread = m_max - m_cur;
    m_cur = m_max = 0;
    if (unread) m_pFile->Seek(-(LONGLONG)unread, CFile::current);
  } else {
    FlushStore();
  }
}

// Only lets go of the file: the CFile is not closed here. Read and Write of one or more bytes
// throw from then on.
void CArchive::Close() {
  Flush();
  m_pFile = nullptr;
}

void CArchive::Abort() {
  m_pFile = nullptr;
  m_cur = 0;
  m_max = IsStoring() ? m_nBufSize : 0;
}

void CArchive::WriteString(LPCTSTR lpsz) {
  if (lpsz == nullptr) AfxThrowInvalidArgException();
  Write(lpsz, (UINT)std::strlen(lpsz));
}

LPTSTR CArchive::ReadString(LPTSTR lpsz, UINT nMax) {
  if (lpsz == nullptr) AfxThrowInvalidArgException();
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
  UINT nRead = 0;
  bool sawEnd = false;
  // A full buffer stops the loop before the line end is consumed: with nMax 3, "abc" and LF come
  // back as "abc" and then as an empty line.
  while (nRead < nMax) {
    int c = PeekByte();
    if (c < 0) break;
    ++m_cur;
    if (c == '\n' || c == '\r') {
      if (c == '\r' && PeekByte() == '\n') ++m_cur;
      sawEnd = true;
      break;
    }
    lpsz[nRead++] = (char)c;
  }
  lpsz[nRead] = '\0';
  // An empty line gives an empty string, so null is left to mean the end of the data.
  return (nRead == 0 && !sawEnd && nMax > 0) ? nullptr : lpsz;
}

BOOL CArchive::ReadString(CString& rString) {
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
  std::string line;
  bool any = false;
  for (;;) {
    int c = PeekByte();
    if (c < 0) break;
    any = true;
    ++m_cur;
    if (c == '\n') break;
    if (c == '\r') {
      if (PeekByte() == '\n') ++m_cur;
      break;
    }
    line += (char)c;
  }
  rString = CString(std::move(line));
  return any;
}

DWORD_PTR CArchive::ReadCount() {
  WORD w;
  *this >> w;
  if (w != 0xFFFF) return w;
  DWORD dw;
  *this >> dw;
  if (dw != 0xFFFFFFFF) return dw;
  ULONGLONG qw;
  *this >> qw;
  return (DWORD_PTR)qw;
}

void CArchive::WriteCount(DWORD_PTR dwCount) {
  if (dwCount < 0xFFFF) {
    *this << (WORD)dwCount;
    return;
  }
  *this << (WORD)0xFFFF;
  if (dwCount < 0xFFFFFFFF) {
    *this << (DWORD)dwCount;
  } else {
    *this << (DWORD)0xFFFFFFFF;
    *this << (ULONGLONG)dwCount;
  }
}

void CArchive::CheckCount() const {
  if (m_nMapCount >= nMaxMapCount) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
}

// Takes an index without any bytes in the stream, so both sides have to call it at the same point
// or later references resolve to the wrong entry.
void CArchive::MapObject(const CObject* pOb) {
  if (IsStoring()) {
    if (pOb && m_storeMap.find(pOb) == m_storeMap.end()) {
      CheckCount();
      m_storeMap[pOb] = m_nMapCount++;
    }
  } else {
    CheckCount();
    m_loadArray.push_back({const_cast<CObject*>(pOb), false});
    ++m_nMapCount;
  }
}

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  if (pClassRef == nullptr) AfxThrowInvalidArgException();
  if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
  if (pClassRef->m_wSchema == 0xFFFF) AfxThrowNotSupportedException();  // not serialisable
  auto it = m_storeMap.find(pClassRef);
  if (it != m_storeMap.end()) {
    DWORD nClassIndex = it->second;
    // Below 0x7FFF the combined word is at most 0xFFFE, so it cannot be read as wNewClassTag.
    if (nClassIndex < wBigObjectTag) {
      *this << (WORD)(wClassTag | nClassIndex);
    } else {
      *this << wBigObjectTag;
      *this << (DWORD)(dwBigClassTag | nClassIndex);
    }
    return;
  }
  *this << wNewClassTag;
  pClassRef->Store(*this);
  CheckCount();
  m_storeMap[pClassRef] = m_nMapCount++;
}

void CArchive::WriteObject(const CObject* pOb) {
  if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
  if (pOb == nullptr) {
    *this << wNullTag;
    return;
  }
  auto it = m_storeMap.find(pOb);
  if (it != m_storeMap.end()) {
    DWORD nObIndex = it->second;
    if (nObIndex < wBigObjectTag) {
      *this << (WORD)nObIndex;
    } else {
      *this << wBigObjectTag;
      *this << nObIndex;
    }
    return;
  }
  WriteClass(pOb->GetRuntimeClass());
  CheckCount();
  // Mapped before Serialize, so that an object reached again from its own members, as in a cycle,
  // is written as an index instead of recursing. In a fresh archive the first class takes index 1
  // and its object 2.
  m_storeMap[pOb] = m_nMapCount++;
  const_cast<CObject*>(pOb)->Serialize(*this);
}

CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRefRequested, UINT* pSchema, DWORD* pObTag) {
  if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
  WORD wTag;
  *this >> wTag;
  // Widens word tags to the big form: 0x8001 becomes 0x80000001, class index 1, and 0x0005 stays
  // object index 5. wNewClassTag also gets the top bit and so passes as a class.
  DWORD obTag;
  if (wTag == wBigObjectTag) *this >> obTag;
  else obTag = ((DWORD)(wTag & wClassTag) << 16) | (wTag & ~wClassTag);

  // An object tag where a class was expected.
  if (!(obTag & dwBigClassTag)) {
    if (pObTag == nullptr) AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    *pObTag = obTag;
    return nullptr;
  }

  CRuntimeClass* pClassRef;
  UINT nSchema;
  if (wTag == wNewClassTag) {
    pClassRef = CRuntimeClass::Load(*this, &nSchema);
    if (pClassRef == nullptr) AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    if ((pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA) != nSchema) {
      if (!(pClassRef->m_wSchema & VERSIONABLE_SCHEMA))
        AfxThrowArchiveException(CArchiveException::badSchema, m_strFileName);
      // Written by another version: the object asks which one (GetObjectSchema).
      m_schemaMap[pClassRef] = nSchema;
    }
    CheckCount();
    m_loadArray.push_back({pClassRef, true});
    ++m_nMapCount;
  } else {
    DWORD nClassIndex = obTag & ~dwBigClassTag;
    if (nClassIndex == 0 || nClassIndex >= m_loadArray.size() || !m_loadArray[nClassIndex].isClass)
      AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    pClassRef = static_cast<CRuntimeClass*>(m_loadArray[nClassIndex].p);
    // A repeated class tag carries no schema, so the one read with the first is looked up; no
    // entry means it matched the program's.
    auto it = m_schemaMap.find(pClassRef);
    nSchema = it != m_schemaMap.end() ? it->second : (pClassRef->m_wSchema & ~VERSIONABLE_SCHEMA);
  }

  if (pClassRefRequested && !pClassRef->IsDerivedFrom(pClassRefRequested))
    AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);

  if (pSchema) *pSchema = nSchema;
  else m_nObjectSchema = nSchema;
  if (pObTag) *pObTag = obTag;
  return pClassRef;
}

void CArchive::SerializeClass(const CRuntimeClass* pClassRef) {
  if (IsStoring()) WriteClass(pClassRef);
  else ReadClass(pClassRef);
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRefRequested) {
  UINT nSchema = 0;
  DWORD obTag = 0;
  CRuntimeClass* pClassRef = ReadClass(pClassRefRequested, &nSchema, &obTag);
  if (pClassRef == nullptr) {
    // A reference to an object already read (or the null object).
    if (obTag >= m_loadArray.size() || m_loadArray[obTag].isClass)
      AfxThrowArchiveException(CArchiveException::badIndex, m_strFileName);
    CObject* pOb = static_cast<CObject*>(m_loadArray[obTag].p);
    if (pOb && pClassRefRequested && !pOb->IsKindOf(pClassRefRequested))
      AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
    return pOb;
  }

  CObject* pOb = pClassRef->CreateObject();
  if (pOb == nullptr) AfxThrowArchiveException(CArchiveException::badClass, m_strFileName);
  size_t index = m_loadArray.size();
  try {
    CheckCount();
    // Entered before Serialize, in step with WriteObject, so references back to this object find
    // it while it is still being read.
    m_loadArray.push_back({pOb, false});
    ++m_nMapCount;
    // A member object is read inside the outer object's Serialize, so the outer schema is put back
    // afterwards in case it has not been asked for yet.
    UINT nSchemaSave = m_nObjectSchema;
    m_nObjectSchema = nSchema;
    pOb->Serialize(*this);
    m_nObjectSchema = nSchemaSave;
  } catch (...) {
    // The half-read object goes, and no later reference may reach it or the objects
    // read inside it.
    for (size_t i = index; i < m_loadArray.size(); ++i)
      if (!m_loadArray[i].isClass) m_loadArray[i].p = nullptr;
    delete pOb;
    throw;
  }
  return pOb;
}

void CRuntimeClass::Store(CArchive& ar) const {
  WORD nLen = (WORD)std::strlen(m_lpszClassName);
  ar << (WORD)m_wSchema << nLen;
  ar.Write(m_lpszClassName, nLen);
}

CRuntimeClass* PASCAL CRuntimeClass::Load(CArchive& ar, UINT* pwSchemaNum) {
  WORD wSchema = 0, nLen = 0;
  ar >> wSchema >> nLen;
  if (pwSchemaNum) *pwSchemaNum = wSchema;
  // Class names are short; a long one is no class of ours.
  char szClassName[64];
  // Leaves room for the terminator, so 63 characters is the longest name. ReadClass turns null
  // into badClass.
  if (nLen >= sizeof szClassName) return nullptr;
  if (ar.Read(szClassName, nLen) != nLen) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  szClassName[nLen] = '\0';
  return FromName(szClassName);
}

namespace {

// The length prefix of a string; nCharSize is 2 for the wide form.
ULONGLONG ReadStringLength(CArchive& ar, int& nCharSize) {
  nCharSize = 1;
  BYTE b;
  ar >> b;
  if (b < 0xFF) return b;
  WORD w;
  ar >> w;
  // 0xFFFE announces the wide form, after which the length starts again from a single byte: FF, FE
  // FF, 05 means 5 wide characters.
  if (w == 0xFFFE) {
    nCharSize = 2;
    ar >> b;
    if (b < 0xFF) return b;
    ar >> w;
  }
  if (w < 0xFFFF) return w;
  DWORD dw;
  ar >> dw;
  if (dw < 0xFFFFFFFF) return dw;
  ULONGLONG qw;
  ar >> qw;
  return qw;
}

// Reads n bytes, all at once when the archive knows they are there, otherwise in
// pieces so that a false length cannot make us allocate what the file does not hold.
std::string ReadBytes(CArchive& ar, ULONGLONG n) {
  ar.CheckRemaining(n);
  std::string bytes;
  bool known = ar.GetRemaining() != ~0ULL;
  while (bytes.size() < n) {
    // One piece when the length could be checked, else at most 1 MiB at a time; each piece must
    // arrive in full before the next is allocated.
    size_t piece = (size_t)std::min<ULONGLONG>(n - bytes.size(), known ? n : kChunk);
    piece = std::min<size_t>(piece, 0x7FFFFFFF);
    size_t old = bytes.size();
    bytes.resize(old + piece);
    if (ar.Read(bytes.data() + old, (UINT)piece) != piece)
      AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  }
  return bytes;
}

}  // namespace

CArchive& operator<<(CArchive& ar, const CString& s) {
  ULONGLONG n = (ULONGLONG)s.GetLength();
  // The word form ends before 0xFFFE, since that value marks wide text to the reader: length 65534
  // already takes the DWORD form.
  if (n < 255) {
    ar << (BYTE)n;
  } else if (n < 0xFFFE) {
    ar << (BYTE)0xFF << (WORD)n;
  } else if (n < 0xFFFFFFFF) {
    ar << (BYTE)0xFF << (WORD)0xFFFF << (DWORD)n;
  } else {
    ar << (BYTE)0xFF << (WORD)0xFFFF << (DWORD)0xFFFFFFFF << (ULONGLONG)n;
  }
  ar.Write(s.GetString(), (UINT)n);
  return ar;
}

CArchive& operator>>(CArchive& ar, CString& s) {
  int nCharSize;
  ULONGLONG n = ReadStringLength(ar, nCharSize);
  if (nCharSize == 1) {
    s = CString(ReadBytes(ar, n));
    return ar;
  }
  // Two bytes per character: the test stops n * 2 from wrapping to a small count that would pass
  // ReadBytes.
  if (n > (~0ULL) / 2) AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  std::string raw = ReadBytes(ar, n * 2);
  std::u16string wide(n, u'\0');
  // Low byte first. The BYTE casts stop bytes from 0x80 up from being sign-extended over the other
  // half.
  for (size_t i = 0; i < n; ++i) wide[i] = (char16_t)((BYTE)raw[2 * i] | ((BYTE)raw[2 * i + 1] << 8));
  s = CString(svy::Utf16ToCp932(wide));
  return ar;
}

CArchive& operator<<(CArchive& ar, const CObject* pOb) {
  ar.WriteObject(pOb);
  return ar;
}

CArchive& operator>>(CArchive& ar, CObject*& pOb) {
  // No class is asked for, so an object of any class may come back, or null.
  pOb = ar.ReadObject(nullptr);
  return ar;
}

CArchive& operator>>(CArchive& ar, const CObject*& pOb) {
  pOb = ar.ReadObject(nullptr);
  return ar;
}
