// The archive convention shared by every drawing-condition class: the schema word,
// text fields of schema-dependent width, little-endian record images, and the
// file and stream wrappers that turn class-library exceptions into 0.
#pragma once
#include <cstddef>
#include <cstring>
#include <vector>

#include "mfc/CArchive.h"
#include "mfc/CArray.h"
#include "mfc/CFile.h"
#include "mfc/CString.h"
#include "ole/StreamArchive.h"
#include "win32/WinTypes.h"

// Every writer writes this schema; readers accept it and everything older.
constexpr WORD ZSK_SCHEMA = 189;
// From this schema on several readers take the layout for a future one and skip their fields.
constexpr unsigned long ZSK_SCHEMA_FUTURE = 200;
// Width of every fixed name field in memory and in the current layout.
constexpr size_t ZSK_NAME_SIZE = 256;

// Bytes a fixed name field takes in an archive of the given schema.
UINT GetJknNameLen(unsigned long schema);

// Full path of a file in the CadJkn folder of the host's current system definition
// data; the folder is made when missing. The extension carries its dot.
CString MakeCadJknFileName(const char* name, const char* ext);

namespace zsk {

// Copies at most size-1 bytes and always terminates. A double-byte character that
// does not fit whole is left out rather than cut in half.
void CopyText(char* dst, size_t size, const char* src);
// Letter case ignored, double-byte characters compared as they stand; each side is
// read up to its terminator or the end of its field.
bool TextEqualNoCase(const char* a, size_t sizeA, const char* b, size_t sizeB);
template <size_t N, size_t M>
bool TextEqualNoCase(const char (&a)[N], const char (&b)[M]) {
  return TextEqualNoCase(a, N, b, M);
}
CString FieldText(const char* field, size_t size);

// Reads exactly n bytes or raises the end-of-file archive exception.
void ReadBlock(CArchive& ar, void* buf, UINT n);
void Skip(CArchive& ar, UINT n);
// Reads a block of n bytes whose length came from the archive itself: checked against
// the bytes that remain, and read in bounded pieces where the archive cannot tell, so
// that a false length allocates little.
void ReadBytes(CArchive& ar, DWORD n, std::vector<BYTE>& out);
// Reads n bytes of text into a fixed field: the field is cleared first, so a short
// text leaves no old tail, and it is terminated at its last byte. The field is left
// as it was when the archive ends early.
void ReadText(CArchive& ar, char* field, size_t size, UINT n);
// Writes all size bytes of a fixed field.
void WriteText(CArchive& ar, const char* field, size_t size);
void WriteZeros(CArchive& ar, UINT n);
// Fixed blocks of doubles that older programs kept in the layouts; written with
// their values, skipped when read.
void WriteReserved3(CArchive& ar);   // 0.5, 1.0, 0.5 (24 bytes)
void WriteReserved11(CArchive& ar);  // 0.0, 0.0, 1e-16, 1.1, then seven times 0.5 (88 bytes)

// The word of a Snk set inside a drawing style's archive: there from schema 150 to
// 199, otherwise the caller's schema stands for it. Sets word and returns the schema
// the set's parts load under.
unsigned long LoadSnkSchema(CArchive& ar, unsigned long schema, WORD& word);

template <class T>
T Load(CArchive& ar) {
  T v{};
  ar >> v;
  return v;
}

// Stores or loads one value, as the archive goes.
template <class T>
void Exchange(CArchive& ar, T& v) {
  if (ar.IsStoring()) ar << v;
  else ar >> v;
}

// A switch kept in a byte and archived as a word of type W: stored as 1 or 0, and any
// nonzero word loads as on.
template <class W>
void StoreSwitch(CArchive& ar, DWORD on) {
  ar << W(on ? 1 : 0);
}
template <class W>
BYTE LoadSwitch(CArchive& ar) {
  return Load<W>(ar) != 0 ? 1 : 0;
}

// An array of condition records: a 32-bit count, then the records in order. A loaded
// count is signed and not trusted: nothing is reserved from it, each record is read
// whole before it is appended, and a short archive ends with the end-of-file exception.
// The array is emptied before loading.
template <class R, class F>
void SerializeConds(CArchive& ar, CArray<R>& conds, F serializeOne) {
  if (ar.IsStoring()) {
    ar << DWORD(conds.GetSize());
    for (INT_PTR i = 0; i < conds.GetSize(); i++) serializeOne(conds[i]);
    return;
  }
  conds.RemoveAll();
  const LONG n = Load<LONG>(ar);
  for (LONG i = 0; i < n; i++) {
    R rec;
    serializeOne(rec);
    conds.Add(rec);
  }
}

// Equal lengths and equal records at each index; the order counts.
template <class R>
bool SameConds(const CArray<R>& a, const CArray<R>& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (INT_PTR i = 0; i < a.GetSize(); i++)
    if (!(a[i] == b[i])) return false;
  return true;
}

// Empties the destination and appends a copy of every source record in order.
template <class R>
void CopyConds(CArray<R>& dst, const CArray<R>& src) {
  if (&dst == &src) return;
  dst.RemoveAll();
  for (INT_PTR i = 0; i < src.GetSize(); i++) dst.Add(src[i]);
}

// Little-endian record images, field by field, whatever the compiler's layout.
class ImageWriter {
 public:
  explicit ImageWriter(BYTE* p) : m_p(p) {}
  void U8(BYTE v) { *m_p++ = v; }
  void U16(WORD v) {
    U8(BYTE(v));
    U8(BYTE(v >> 8));
  }
  void U32(DWORD v) {
    U16(WORD(v));
    U16(WORD(v >> 16));
  }
  void I32(LONG v) { U32(DWORD(v)); }
  void F64(double v) {
    ULONGLONG u;
    std::memcpy(&u, &v, 8);
    U32(DWORD(u));
    U32(DWORD(u >> 32));
  }
  BYTE* Pos() const { return m_p; }

 private:
  BYTE* m_p;
};

class ImageReader {
 public:
  explicit ImageReader(const BYTE* p) : m_p(p) {}
  BYTE U8() { return *m_p++; }
  WORD U16() {
    WORD lo = U8();
    return WORD(lo | (WORD(U8()) << 8));
  }
  DWORD U32() {
    DWORD lo = U16();
    return lo | (DWORD(U16()) << 16);
  }
  LONG I32() { return LONG(U32()); }
  double F64() {
    ULONGLONG lo = U32();
    ULONGLONG u = lo | (ULONGLONG(U32()) << 32);
    double v;
    std::memcpy(&v, &u, 8);
    return v;
  }
  const BYTE* Pos() const { return m_p; }

 private:
  const BYTE* m_p;
};

// Records that travel as raw images (ImageSize, GetImage, SetImage).
template <class R>
void WriteImage(CArchive& ar, const R& rec) {
  BYTE buf[R::ImageSize];
  rec.GetImage(buf);
  ar.Write(buf, R::ImageSize);
}

template <class R>
void ReadImage(CArchive& ar, R& rec) {
  BYTE buf[R::ImageSize];
  ReadBlock(ar, buf, R::ImageSize);
  rec.SetImage(buf);
}

// Byte for byte over the stored images: a NaN equals itself, 0.0 and -0.0 differ.
template <class R>
bool SameImage(const R& a, const R& b) {
  BYTE ia[R::ImageSize], ib[R::ImageSize];
  a.GetImage(ia);
  b.GetImage(ib);
  return std::memcmp(ia, ib, R::ImageSize) == 0;
}

// The set-file wrappers: 1 on success, 0 when a class-library exception was caught.
template <class T>
int ReadFile(T& obj, const char* path) {
  try {
    CFile file(path, CFile::modeRead | CFile::shareCompat);
    CArchive ar(&file, CArchive::load, 4096);
    obj.Serialize(ar);
    ar.Close();
    file.Close();
    return 1;
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}

// A file created for writing replaces its target only when closed whole, so a
// failed write leaves the old file as it was.
template <class T>
int WriteFile(T& obj, const char* path) {
  try {
    CFile file(path, CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store, 4096);
    obj.Serialize(ar);
    ar.Close();
    file.Close();
    return 1;
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}

// The stream wrappers: the caller keeps the stream, and a load leaves it right after
// the last byte the object consumed.
template <class T>
int ReadFromStream(T& obj, IStream* pStream) {
  return svy::LoadFromStream(pStream, [&](CArchive& ar) { obj.Serialize(ar); });
}

template <class T>
int WriteToStream(T& obj, IStream* pStream) {
  return svy::StoreToStream(pStream, [&](CArchive& ar) { obj.Serialize(ar); });
}

}  // namespace zsk
