// Small helpers of the storage tests: a temporary folder with module paths into
// it, stream bytes in and out, and a listing of a storage tree.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "ole/Storage.h"
#include "win32/Mbcs.h"

namespace oletest {

using Bytes = std::vector<uint8_t>;

inline std::filesystem::path U8Path(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string PathUtf8(const std::filesystem::path& p) {
  std::u8string u = p.u8string();
  return std::string(u.begin(), u.end());
}

// A fresh folder under the system temporary folder, removed with the object. Its
// last component is Japanese, so that every path goes through the conversion.
class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "svyole-XXXXXX").string();
    char* made = mkdtemp(tmpl.data());
    EXPECT_NE(made, nullptr);
    m_base = tmpl;
    m_dir = m_base / U8Path("測量データ");
    std::filesystem::create_directory(m_dir);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(m_base, ec);
  }
  const std::filesystem::path& Dir() const { return m_dir; }
  // The module form of a file in the folder: code page 932 with backslashes.
  std::string ModulePath(const std::string& utf8Name) const {
    std::string p = svy::Utf8ToCp932(PathUtf8(m_dir / U8Path(utf8Name)));
    for (char& c : p)
      if (c == '/') c = '\\';
    return p;
  }
  std::filesystem::path OsPath(const std::string& utf8Name) const { return m_dir / U8Path(utf8Name); }
  std::vector<std::string> Files() const {
    std::vector<std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(m_dir)) out.push_back(PathUtf8(e.path().filename()));
    return out;
  }

 private:
  std::filesystem::path m_base, m_dir;
};

inline Bytes ReadOsFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  return Bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

inline void WriteOsFile(const std::filesystem::path& p, const Bytes& b) {
  std::ofstream f(p, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(b.data()), (std::streamsize)b.size());
}

// Bytes that differ from stream to stream and from offset to offset.
inline Bytes Pattern(size_t n, uint32_t seed) {
  Bytes b(n);
  uint32_t x = seed * 2654435761u + 1;
  for (size_t i = 0; i < n; ++i) {
    x = x * 1103515245u + 12345u;
    b[i] = (uint8_t)(x >> 16);
  }
  return b;
}

inline HRESULT WriteStream(IStorage* stg, const std::u16string& name, const Bytes& data) {
  IStream* s = nullptr;
  HRESULT hr = stg->CreateStream(name.c_str(), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s);
  if (FAILED(hr)) return hr;
  ULONG w = 0;
  if (!data.empty()) hr = s->Write(data.data(), (ULONG)data.size(), &w);
  s->Release();
  return FAILED(hr) ? hr : (w == data.size() ? S_OK : E_FAIL);
}

inline Bytes ReadStream(IStorage* stg, const std::u16string& name) {
  IStream* s = nullptr;
  Bytes out;
  if (FAILED(stg->OpenStream(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &s))) {
    ADD_FAILURE() << "stream missing: " << svy::Utf16ToUtf8(name);
    return out;
  }
  uint8_t buf[7000];
  ULONG n = 0;
  while (SUCCEEDED(s->Read(buf, sizeof buf, &n)) && n > 0) out.insert(out.end(), buf, buf + n);
  s->Release();
  return out;
}

// Every element below a storage: path ("a/b", UTF-8) -> stream bytes; storages
// are listed with the one-byte content "<dir>" so that empty ones show.
inline void ListTree(IStorage* stg, const std::string& prefix, std::map<std::string, Bytes>& out) {
  IEnumSTATSTG* e = nullptr;
  ASSERT_EQ(stg->EnumElements(0, nullptr, 0, &e), S_OK);
  STATSTG st;
  ULONG got = 0;
  while (e->Next(1, &st, &got) == S_OK && got == 1) {
    std::u16string name(st.pwcsName);
    CoTaskMemFree(st.pwcsName);
    std::string path = prefix + svy::Utf16ToUtf8(name);
    if (st.type == STGTY_STREAM) {
      out[path] = ReadStream(stg, name);
      EXPECT_EQ(out[path].size(), st.cbSize.QuadPart) << path;
    } else {
      out[path] = Bytes{'<', 'd', 'i', 'r', '>'};
      IStorage* sub = nullptr;
      ASSERT_EQ(stg->OpenStorage(name.c_str(), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0, &sub), S_OK);
      ListTree(sub, path + "/", out);
      sub->Release();
    }
  }
  e->Release();
}

}  // namespace oletest
