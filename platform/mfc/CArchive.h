// The class library's archive: a buffered store or load over any CFile, with the
// library's binary forms (little-endian numbers, length-prefixed strings, counts,
// class and object tags). A loading archive that is flushed or closed seeks its file
// back over the bytes it read ahead, so the file stands right after the last byte the
// archive handed out. Truncated or malformed input throws CArchiveException*; a length
// or count larger than the bytes that remain fails before anything is allocated.
#pragma once
#include <unordered_map>
#include <vector>

#include "mfc/CArchiveException.h"
#include "mfc/CFile.h"
#include "mfc/CObject.h"
#include "mfc/CString.h"

class CDocument;

class CArchive {
 public:
  enum Mode { store = 0, load = 1, bNoFlushOnDelete = 2, bNoByteSwap = 4 };

  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096, void* lpBuf = nullptr);
  // Closes the archive unless bNoFlushOnDelete; a storing archive destroyed while an
  // exception unwinds is abandoned instead of writing its buffer.
  ~CArchive();
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  BOOL IsLoading() const { return (m_nMode & load) != 0; }
  BOOL IsStoring() const { return (m_nMode & load) == 0; }
  BOOL IsByteSwapping() const { return FALSE; }
  BOOL IsBufferEmpty() const { return m_cur == m_max; }
  CFile* GetFile() const { return m_pFile; }

  // The schema of the object being loaded (valid once, then -1).
  UINT GetObjectSchema();
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  // Raw bytes. Read returns fewer than asked only at the end of the data.
  UINT Read(void* lpBuf, UINT nMax);
  void Write(const void* lpBuf, UINT nMax);
  void Flush();
  void Close();
  void Abort();

  // Text lines: a line ends at CR LF, LF or a lone CR, which is not returned.
  // The buffer form reads at most nMax bytes into lpsz[nMax + 1]; null at the end.
  LPTSTR ReadString(LPTSTR lpsz, UINT nMax);
  BOOL ReadString(CString& rString);
  // The bytes of the text, without terminator or line end.
  void WriteString(LPCTSTR lpsz);

  // Object graphs: each object once, later as a reference to its first appearance.
  CObject* ReadObject(const CRuntimeClass* pClass);
  void WriteObject(const CObject* pOb);
  void MapObject(const CObject* pOb);
  CRuntimeClass* ReadClass(const CRuntimeClass* pClassRefRequested = nullptr, UINT* pSchema = nullptr,
                           DWORD* pObTag = nullptr);
  void WriteClass(const CRuntimeClass* pClassRef);
  void SerializeClass(const CRuntimeClass* pClassRef);

  // Element counts: u16, or 0xFFFF and u32 from 0xFFFF on (0xFFFFFFFF and u64 beyond).
  DWORD_PTR ReadCount();
  void WriteCount(DWORD_PTR dwCount);

  // Our own: throws CArchiveException(endOfFile) when fewer than nBytes remain to be
  // read. When the file cannot tell its length nothing is thrown, and the reader
  // must then read in bounded pieces.
  void CheckRemaining(ULONGLONG nBytes);
  // Our own: the bytes that remain to be read, or ~0 when the file cannot tell.
  ULONGLONG GetRemaining();

  CArchive& operator<<(BYTE by) { return WriteValue(by); }
  CArchive& operator<<(char ch) { return WriteValue(ch); }
  CArchive& operator<<(signed char ch) { return WriteValue(ch); }
  CArchive& operator<<(WORD w) { return WriteValue(w); }
  CArchive& operator<<(short w) { return WriteValue(w); }
  CArchive& operator<<(int l) { return WriteValue((int32_t)l); }
  CArchive& operator<<(DWORD dw) { return WriteValue(dw); }
  CArchive& operator<<(float f) { return WriteValue(f); }
  CArchive& operator<<(double d) { return WriteValue(d); }
  CArchive& operator<<(LONGLONG ll) { return WriteValue(ll); }
  CArchive& operator<<(ULONGLONG ull) { return WriteValue(ull); }
  // No `long`: it is 64 bits here and 32 in the stored files; say LONG, DWORD or LONGLONG.
  // No bool: its width differs between compilers of the stored files; say BYTE or BOOL.
  CArchive& operator<<(bool) = delete;

  CArchive& operator>>(BYTE& by) { return ReadValue(by); }
  CArchive& operator>>(char& ch) { return ReadValue(ch); }
  CArchive& operator>>(signed char& ch) { return ReadValue(ch); }
  CArchive& operator>>(WORD& w) { return ReadValue(w); }
  CArchive& operator>>(short& w) { return ReadValue(w); }
  CArchive& operator>>(int& l) { return ReadValue(l); }
  CArchive& operator>>(DWORD& dw) { return ReadValue(dw); }
  CArchive& operator>>(float& f) { return ReadValue(f); }
  CArchive& operator>>(double& d) { return ReadValue(d); }
  CArchive& operator>>(LONGLONG& ll) { return ReadValue(ll); }
  CArchive& operator>>(ULONGLONG& ull) { return ReadValue(ull); }
  CArchive& operator>>(bool&) = delete;

  CString m_strFileName;
  CDocument* m_pDocument = nullptr;

 private:
  template <class T>
  CArchive& WriteValue(T v) {
    static_assert(sizeof(T) <= 8);
    if (!IsStoring()) AfxThrowArchiveException(CArchiveException::readOnly, m_strFileName);
    // The archive is little-endian, as is every machine we build for.
    if (m_max - m_cur >= sizeof(T)) {
      __builtin_memcpy(&m_buf[m_cur], &v, sizeof(T));
      m_cur += sizeof(T);
    } else {
      Write(&v, sizeof(T));
    }
    return *this;
  }
  template <class T>
  CArchive& ReadValue(T& v) {
    if (!IsLoading()) AfxThrowArchiveException(CArchiveException::writeOnly, m_strFileName);
    if (m_max - m_cur >= sizeof(T)) {
      __builtin_memcpy(&v, &m_buf[m_cur], sizeof(T));
      m_cur += sizeof(T);
    } else {
      T tmp;
      ReadExact(&tmp, sizeof(T));
      v = tmp;
    }
    return *this;
  }
  void ReadExact(void* p, UINT n);
  int PeekByte();
  void FillBuffer(UINT nBytesNeeded);
  void FlushStore();
  void CheckCount() const;

  struct LoadEntry {
    void* p;
    bool isClass;
  };

  CFile* m_pFile;
  UINT m_nMode;
  BYTE* m_buf;
  std::vector<BYTE> m_ownBuf;
  size_t m_nBufSize;
  size_t m_cur = 0;  // next byte to hand out (load) or to fill (store)
  size_t m_max = 0;  // end of the bytes read ahead (load) or of the buffer (store)
  UINT m_nObjectSchema = (UINT)-1;
  DWORD m_nMapCount = 1;  // index 0 is the null object
  std::vector<LoadEntry> m_loadArray;
  std::unordered_map<const void*, DWORD> m_storeMap;
  std::unordered_map<const CRuntimeClass*, UINT> m_schemaMap;
  int m_nUncaughtAtOpen;
};

// Strings in the class library's form: a length prefix of 1 byte up to 254, 0xFF and
// u16 up to 65533, 0xFF 0xFFFF and u32 beyond, then the bytes. Reading also accepts the
// wide form (0xFF 0xFFFE, a length in the same scheme, UTF-16LE), converted to CP932.
CArchive& operator<<(CArchive& ar, const CString& s);
CArchive& operator>>(CArchive& ar, CString& s);

CArchive& operator<<(CArchive& ar, const CObject* pOb);
CArchive& operator>>(CArchive& ar, CObject*& pOb);
CArchive& operator>>(CArchive& ar, const CObject*& pOb);
