// Bytes of the launcher's command archives, built from their layout, and objects stored
// to and read from memory.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "mfc/CArchive.h"
#include "mfc/CMemFile.h"
#include "mfc/CObject.h"

namespace launchertest {

// Little-endian fields and strings in the class library's archive form.
struct Bytes {
  std::string b;
  Bytes& U8(unsigned v) {
    b += char(v & 0xFF);
    return *this;
  }
  Bytes& U16(unsigned v) { return U8(v).U8(v >> 8); }
  Bytes& U32(unsigned long v) { return U16(v & 0xFFFF).U16((v >> 16) & 0xFFFF); }
  // length below 255: one byte; below 0xFFFE: FF and u16; else FF FFFF and u32
  Bytes& Str(const std::string& s) {
    if (s.size() < 255) U8((unsigned)s.size());
    else if (s.size() < 0xFFFE) U8(0xFF).U16((unsigned)s.size());
    else U8(0xFF).U16(0xFFFF).U32((unsigned long)s.size());
    b += s;
    return *this;
  }
  // the frame's head: "tcW@" (or the palette's "taW@"), version 0x0100, marker
  Bytes& Head(unsigned long marker = 0, const char* magic = "tcW@") {
    b += magic;
    return U16(0x0100).U32(marker);
  }
  Bytes& Raw(const std::string& s) {
    b += s;
    return *this;
  }
};

inline std::string Store(CObject& ob) {
  CMemFile f;
  {
    CArchive ar(&f, CArchive::store);
    ob.Serialize(ar);
    ar.Close();
  }
  std::string out((size_t)f.GetLength(), '\0');
  f.SeekToBegin();
  f.Read(out.data(), (UINT)out.size());
  return out;
}

// Reads the object from the bytes; the cause of the archive exception it raised, -1 when
// it raised none (another exception of the class library: -2).
inline int Load(CObject& ob, const std::string& bytes) {
  std::string copy = bytes;
  CMemFile f(reinterpret_cast<BYTE*>(copy.data()), (UINT)copy.size());
  try {
    CArchive ar(&f, CArchive::load);
    ob.Serialize(ar);
    ar.Close();
  } catch (CArchiveException* e) {
    int cause = e->m_cause;
    e->Delete();
    return cause;
  } catch (CException* e) {
    e->Delete();
    return -2;
  }
  return -1;
}

}  // namespace launchertest
