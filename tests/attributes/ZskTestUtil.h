// Helpers of the attribute tests: an independent little-endian byte builder for the
// expected layouts, and storing/loading through a class-library archive in memory.
#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mfc/CArchive.h"
#include "mfc/CFile.h"
#include "mfc/CException.h"
#include "mfc/CMemFile.h"

namespace zsktest {

using Bytes = std::vector<uint8_t>;

// Builds expected bytes field by field, the way the layouts describe them.
class B {
 public:
  B& u8(unsigned v) {
    m_b.push_back(uint8_t(v));
    return *this;
  }
  B& u16(unsigned v) {
    u8(v & 0xFF);
    return u8((v >> 8) & 0xFF);
  }
  B& u32(uint32_t v) {
    u16(v & 0xFFFF);
    return u16(v >> 16);
  }
  B& i32(int32_t v) { return u32(uint32_t(v)); }
  B& f64(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    u32(uint32_t(u));
    return u32(uint32_t(u >> 32));
  }
  // A text in a field of the given width, zero-filled.
  B& text(const std::string& s, size_t width) {
    for (size_t i = 0; i < width; i++) u8(i < s.size() ? uint8_t(s[i]) : 0);
    return *this;
  }
  B& zeros(size_t n) { return text("", n); }
  B& raw(const Bytes& b) {
    m_b.insert(m_b.end(), b.begin(), b.end());
    return *this;
  }
  const Bytes& bytes() const { return m_b; }
  size_t size() const { return m_b.size(); }
  operator const Bytes&() const { return m_b; }

 private:
  Bytes m_b;
};

// True when fn raises the class library's invalid-argument exception (which is deleted).
inline bool ThrowsInvalidArg(const std::function<void()>& fn) {
  try {
    fn();
  } catch (CInvalidArgException* e) {
    e->Delete();
    return true;
  }
  return false;
}

// Runs fn on a storing archive over memory and returns the bytes written.
inline Bytes Store(const std::function<void(CArchive&)>& fn) {
  CMemFile mf;
  {
    CArchive ar(&mf, CArchive::store);
    fn(ar);
    ar.Close();
  }
  Bytes out((size_t)mf.GetLength());
  mf.SeekToBegin();
  if (!out.empty()) mf.Read(out.data(), (UINT)out.size());
  return out;
}

// Runs fn on a loading archive over the bytes; returns how many bytes fn consumed,
// or -1 when it raised a class-library exception.
inline long Load(const Bytes& in, const std::function<void(CArchive&)>& fn) {
  Bytes copy = in;
  CMemFile mf(copy.empty() ? nullptr : copy.data(), (UINT)copy.size());
  long used = -1;
  try {
    CArchive ar(&mf, CArchive::load);
    fn(ar);
    ar.Close();
    used = (long)mf.GetPosition();
  } catch (CException* e) {
    e->Delete();
  }
  return used;
}

}  // namespace zsktest

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace zsktest {

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zskXXXXXX").string();
    m_path = mkdtemp(tmpl.data()) ? tmpl : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!m_path.empty()) std::filesystem::remove_all(m_path, ec);
  }
  std::string File(const std::string& name) const { return m_path + "/" + name; }
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

inline Bytes ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void WriteAll(const std::string& path, const Bytes& b) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(b.data()), (std::streamsize)b.size());
}

}  // namespace zsktest

#include "attributes/ARROWINFO.h"
#include "attributes/CADJKN_FONT.h"
#include "suite/ArwRatio.h"

namespace zsktest {

// The default layouts of the embedded records, built from their field tables.
inline Bytes DefaultFont() { return B().u8(0).f64(1.5).u32(0).f64(0.0).f64(1.2).f64(1.0); }

// The font and the arrow image of a record in hand, field by field.
inline Bytes FontBytes(const CADJKN_FONT& f) {
  return B().u8(f.FontByte).f64(f.FontValue1).u32(f.FontWord).f64(0).f64(f.FontValue2).f64(f.FontValue3);
}
inline Bytes ArrowBytes(const ARROWINFO& a) {
  return B()
      .u8(a.Byte1)
      .u8(a.Byte2)
      .u8(a.Byte3)
      .u8(a.Byte4)
      .u32(a.Value1)
      .u8(a.Byte5)
      .i32(a.ArrowKind)
      .f64(a.ArrowSize)
      .u32(a.Value2)
      .f64(a.DimParam.Param1)
      .f64(a.DimParam.Param2)
      .f64(a.DimParam.Param3)
      .f64(a.DimParam.Param4)
      .f64(a.DimParam.Param5);
}

inline Bytes DefaultArrowInfo() {
  return B()
      .u8(0)
      .u8(0)
      .u8(0)
      .u8(0)
      .u32(0)
      .u8(0)
      .i32(8)
      .f64(ArwRatioToSize(8, 1.0))
      .u32(0)
      .f64(0.75)
      .f64(0.5)
      .f64(0.75)
      .f64(0.3)
      .f64(1.0);
}

inline Bytes DefaultArcDimInfo() {
  return B()
      .u8(0)
      .u8(0)
      .u8(0)
      .u8(0)
      .u32(0)
      .i32(8)
      .f64(ArwRatioToSize(8, 1.0))
      .i32(8)
      .f64(ArwRatioToSize(8, 1.0))
      .f64(6.0)
      .f64(1.0);
}

inline Bytes DefaultLnAttr() {
  return B()
      .i32(1)
      .i32(0)
      .f64(20.0)
      .f64(5.0)
      .f64(3.0)
      .f64(20.0)
      .u8(0)
      .u8(0)
      .u8(0)
      .u32(1)
      .zeros(256)
      .i32(0)
      .u8(0)
      .f64(0.5)
      .f64(1.0)
      .f64(0.5)
      .u32(0)
      .u8(0)
      .i32(-1)
      .f64(ArwRatioToSize(-1, 1.0));
}

inline Bytes DefaultCadJknStr() {
  return B().u16(189).i32(1).u8(0).u8(0).u32(1).zeros(256).u32(0).u8(0).raw(DefaultFont());
}

// The two fixed blocks of doubles of the text layouts.
inline B& Reserved11(B& b) {
  b.f64(0.0).f64(0.0).f64(1e-16).f64(1.1);
  for (int i = 0; i < 7; i++) b.f64(0.5);
  return b;
}
inline B& Reserved3(B& b) { return b.f64(0.5).f64(1.0).f64(0.5); }

inline Bytes DefaultArrge(unsigned dispDir, int drawFlg = 1) {
  B b;
  b.i32(drawFlg).u8(0).u8(dispDir).f64(0.1).u8(0).u8(0).u8(4).u8(0).f64(2.0).u32(1).zeros(256);
  b.i32(0).i32(0).f64(3.0).i32(0);
  Reserved11(b);
  Reserved3(b);
  b.u32(0).u32(0).u8(0).raw(DefaultArrowInfo()).raw(DefaultFont());
  return b;
}

// A whole default point set, its mark file name aside, and a whole default line set.
inline Bytes DefaultPointZsk(const std::string& markFile = "") {
  B b;
  b.u16(189);
  b.i32(1).i32(1).f64(2.0).u8(0).u8(0).text(markFile, 30).u32(1).zeros(256).u32(0).u8(0);
  b.i32(1).f64(3.0).u8(0).u8(4).u8(0).f64(2.0).u8(0).u32(1).zeros(256);
  b.u32(0).u32(1).u32(8).u32(1).u32(0).u32(8).u32(2).u32(0).u32(8).u32(3).u32(0).u32(8);
  b.f64(3.0).i32(0).i32(0);
  Reserved11(b);
  Reserved3(b);
  return b.u32(0).u32(0).u8(0).raw(DefaultArrowInfo()).raw(DefaultFont());
}

inline Bytes DefaultLineZsk() { return B().u16(189).raw(DefaultArrge(0)).raw(DefaultArrge(1)).raw(DefaultLnAttr()); }

// The default land-number layout, its font included.
inline Bytes DefaultTiban() {
  B b;
  b.i32(1).u8(0).u8(0).u32(1).zeros(256).u8(4).u8(0).f64(2.0).u8(0);
  Reserved11(b);
  Reserved3(b);
  b.i32(0).f64(3.0).i32(0).u32(0).u32(0).u8(0).raw(DefaultArrowInfo());
  return b.u8(0).f64(2.0).u32(0).f64(0.0).f64(1.2).f64(1.0);
}

// The point mark and the point name of a default point set, without its schema word.
inline Bytes DefaultMark() {
  const Bytes p = DefaultPointZsk();
  return Bytes(p.begin() + 2, p.begin() + 2 + 313);
}
inline Bytes DefaultPtName() {
  const Bytes p = DefaultPointZsk();
  return Bytes(p.begin() + 2 + 313, p.end());
}

// A text in the class library's string form, for texts below 255 bytes.
inline Bytes ArchiveText(const std::string& s) { return B().u8(unsigned(s.size())).text(s, s.size()); }

// The default cadastral face and line sets; the face and line sets of the Tsi family's
// records hold them too.
inline Bytes DefaultCskFaceZsk() {
  return B()
      .u16(189)
      .u16(0)
      .u16(0)
      .f64(0.0)
      .u32(0)
      .u32(0)
      .raw(DefaultTiban())
      .u32(0)
      .u32(0)
      .u32(0)
      .u32(0xFFFFFF)
      .raw(DefaultLnAttr());
}
inline Bytes DefaultCskLineZsk() { return B().u16(189).raw(DefaultArrge(0)).raw(DefaultLnAttr()); }

// The header of a condition record: its four parameters p, p+1, p+2, p+3, the flag and
// the name.
inline Bytes CondHead(unsigned p, unsigned flag, const std::string& name) {
  return B().u32(p).u32(p + 1).u32(p + 2).u32(p + 3).u32(flag).raw(ArchiveText(name));
}
// n keys: the first given, the others unset (0xFFFE).
inline Bytes CondKeys(size_t n, unsigned first) {
  B b;
  b.u16(first);
  for (size_t i = 1; i < n; i++) b.u16(0xFFFE);
  return b;
}

inline size_t NameLen(unsigned schema) { return schema < 130 ? 31 : 256; }

}  // namespace zsktest

#include <gtest/gtest.h>

#include "mfc/WriteFailureHook.h"

namespace zsktest {

// The set files of the cadastral and Tsi families, whose fixed names are the reverse of
// the other families': Read stores, Write loads.
template <class T>
void CheckSetFile(T& filled, const char* name) {
  SCOPED_TRACE(name);
  TempDir dir;
  const std::string path = dir.File(name);
  EXPECT_EQ(T::MakeFileName(dir.Path().c_str(), 1), CString(""));
  EXPECT_EQ(T::MakeFileName("", 0), CString(""));
  ASSERT_EQ(filled.Read(path.c_str()), 1);
  const Bytes file = ReadAll(path);
  EXPECT_EQ(file, Store([&](CArchive& ar) { filled.Serialize(ar); }));
  ASSERT_GE(file.size(), 2u);
  EXPECT_EQ(file[0], 0xBD);
  EXPECT_EQ(file[1], 0x00);
  T back;
  ASSERT_EQ(back.Write(path.c_str()), 1);
  EXPECT_TRUE(back == filled);

  T untouched = filled;
  EXPECT_EQ(untouched.Write(dir.File("missing").c_str()), 0);
  EXPECT_TRUE(untouched == filled);
  EXPECT_EQ(filled.Read(dir.File("no/folder/set").c_str()), 0);

  // A store that fails on its way leaves the old file byte for byte.
  T fresh;
  svy::SetFileWriteFailureHook(1);
  EXPECT_EQ(fresh.Read(path.c_str()), 0);
  svy::SetFileWriteFailureHook(0);
  EXPECT_EQ(ReadAll(path), file);
}

// The default Tsi sets, built from their layouts.
inline Bytes DefaultTsiTibanOwn() { return B().u16(0).u8(0).u16(0).f64(0.0).u32(0).u32(0); }
inline Bytes DefaultTsiFaceZsk() {
  return B()
      .u16(189)
      .raw(DefaultTsiTibanOwn())
      .raw(DefaultTiban())
      .u32(0)
      .u32(0)
      .u32(0)
      .u32(0xFFFFFF)
      .raw(DefaultLnAttr());
}
inline Bytes DefaultTsiHenZsk() { return B().u16(189).raw(DefaultArrge(0)); }
inline Bytes DefaultTsiLineZsk() {
  return B().u16(189).raw(DefaultLnAttr()).raw(DefaultArrge(0)).raw(DefaultArrge(0)).raw(DefaultArrge(0));
}
inline Bytes DefaultTsiPointZsk() { return B().u16(189).u32(1).u32(1).raw(DefaultMark()).u32(1).raw(DefaultPtName()); }

}  // namespace zsktest
