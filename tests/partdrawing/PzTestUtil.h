// Helpers of the part-drawing condition tests: text files written as the system writes
// them (CP932, CRLF) from readable UTF-8, the shipped system data, and a host with a
// binder and its survey data.
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "datamodel/TrelkSvySysData.h"
#include "framelib/CVApp.h"
#include "framelib/TrelkSysData.h"
#include "framelib/VCmdInf.h"
#include "framelib/VCmdManager.h"
#include "mfc/CStringArray.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "platform/win32/Win32TestUtil.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"

namespace pztest {

// CP932 bytes of UTF-8 text, every "\n" made "\r\n".
inline std::string Sjis(const std::string& utf8) {
  std::string crlf;
  for (char c : utf8) {
    if (c == '\n') crlf += '\r';
    crlf += c;
  }
  return svy::Utf8ToCp932(crlf);
}

inline std::string Utf8(const std::string& cp932) { return svy::Cp932ToUtf8(cp932); }

// The shipped system data of a system, as an operating-system path.
inline std::string Shipped(unsigned sysNo, const std::string& name) {
  char sys[16];
  snprintf(sys, sizeof sys, "Sys%05u", sysNo);
  return std::string(SVY_SOURCE_DIR) + "/resources/system/" + sys + "/DefData/" + name;
}

// A product folder (with the shipped system data laid out), a binder and a host
// application in a fresh temporary folder.
class PzHost : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SVY_PRODUCT_ROOT", tmp.Os("product").c_str(), 1);
    TrelkIni::CreateProductFolders({3, 4});
    binder = tmp.Mod("binder");
    TrelkIni::CreateBinderFolders(binder.c_str(), {3, 4});
  }
  void TearDown() override {
    app.reset();
    TrelkIni::SetBinderPath(nullptr);
    unsetenv("SVY_PRODUCT_ROOT");
  }
  // Opens the binder with part databases of these programs (number, group, name) and
  // part system data of the given kind (the binder survey data unless told).
  TrelkSysData* OpenBinder(const std::vector<std::tuple<WORD, std::string, std::string>>& prgs,
                           TrelkSysData* data = nullptr) {
    if (!data) data = new TrelkSvySysData;
    app = std::make_unique<CVApp>("pztest");
    VCmdManager* cmds = app->GetCmdManager(3, true);
    for (const auto& [no, group, name] : prgs)
      cmds->AddPrgInf(new VCmdInf(0, svy::Utf8ToCp932(name).c_str(), "", no, svy::Utf8ToCp932(group).c_str()));
    EXPECT_TRUE(app->OpenBinder(binder.c_str(), 3, data));
    return app->GetPartSysData(3);
  }
  TrelkSvySysData* Survey() { return app ? dynamic_cast<TrelkSvySysData*>(app->GetPartSysData(3)) : nullptr; }
  // A file in the temporary folder with the given UTF-8 text; its module path.
  std::string File(const std::string& name, const std::string& utf8) {
    svytest::WriteBytes(tmp.Os(name), Sjis(utf8));
    return tmp.Mod(name);
  }
  std::string Bytes(const std::string& name) { return svytest::ReadBytes(tmp.Os(name)); }

  svytest::TempFolder tmp;
  std::string binder;
  std::unique_ptr<CVApp> app;
};

}  // namespace pztest

#include "ole/Storage.h"

namespace pztest {

// A stream over bytes in memory that takes at most `limit` bytes of writes (then fails,
// as a full disk would) and, when `stat` is off, cannot tell its size.
class ByteStream : public IStream {
 public:
  explicit ByteStream(std::string bytes = "", size_t limit = SIZE_MAX, bool stat = true)
      : data(std::move(bytes)), m_limit(limit), m_stat(stat) {}
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Read(void* pv, ULONG cb, ULONG* pcbRead) override {
    size_t n = pos < data.size() ? std::min<size_t>(cb, data.size() - pos) : 0;
    if (n) memcpy(pv, data.data() + pos, n);
    pos += n;
    if (pcbRead) *pcbRead = (ULONG)n;
    return n < cb ? S_FALSE : S_OK;
  }
  HRESULT Write(const void* pv, ULONG cb, ULONG* pcbWritten) override {
    size_t n = std::min<size_t>(cb, m_limit > data.size() ? m_limit - data.size() : 0);
    data.append(static_cast<const char*>(pv), n);
    pos = data.size();
    if (pcbWritten) *pcbWritten = (ULONG)n;
    return n < cb ? STG_E_MEDIUMFULL : S_OK;
  }
  HRESULT Seek(LARGE_INTEGER d, DWORD origin, ULARGE_INTEGER* p) override {
    if (!m_stat) return E_NOTIMPL;
    long long base = origin == STREAM_SEEK_SET   ? 0
                     : origin == STREAM_SEEK_CUR ? (long long)pos
                                                 : (long long)data.size();
    if (base + d.QuadPart < 0) return STG_E_INVALIDFUNCTION;
    pos = (size_t)(base + d.QuadPart);
    if (p) p->QuadPart = pos;
    return S_OK;
  }
  HRESULT SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT Commit(DWORD) override { return S_OK; }
  HRESULT Revert() override { return E_NOTIMPL; }
  HRESULT LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT Stat(STATSTG* st, DWORD) override {
    if (!m_stat) return E_NOTIMPL;
    *st = STATSTG{};
    st->type = STGTY_STREAM;
    st->cbSize.QuadPart = data.size();
    return S_OK;
  }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }

  std::string data;
  size_t pos = 0;

 private:
  size_t m_limit;
  bool m_stat;
};

}  // namespace pztest
