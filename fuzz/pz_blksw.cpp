// The block switches of a document stream on arbitrary bytes: reading stops inside the
// bytes given, and the switches it leaves write and read back whole.
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <string>

#include "ole/Storage.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "win32/OsPath.h"

namespace {

// A stream over bytes; the fuzzer's second stream cannot tell its size.
class Bytes : public IStream {
 public:
  // With stat false, both Stat and the position query in Seek answer E_NOTIMPL, so a reader has to
  // find the end from short reads alone.
  Bytes(std::string b, bool stat) : data(std::move(b)), m_stat(stat) {}
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  // The count is a constant because each Bytes lives on the stack of the fuzz target; Release must
  // not delete it.
  ULONG AddRef() override { return 1; }
  ULONG Release() override { return 1; }
  HRESULT Read(void* pv, ULONG cb, ULONG* got) override {
    // The test against data.size() comes first because the subtraction is unsigned and would wrap
    // if pos lay beyond the end. With 10 bytes, pos 8 and cb 4, n is 2, pos becomes 10 and the
    // result is S_FALSE; the next read gives 0 bytes.
    size_t n = pos < data.size() ? std::min<size_t>(cb, data.size() - pos) : 0;
    if (n) memcpy(pv, data.data() + pos, n);
    pos += n;
    if (got) *got = (ULONG)n;
    return n < cb ? S_FALSE : S_OK;
  }
  HRESULT Write(const void* pv, ULONG cb, ULONG* done) override {
    // Bytes go to the end whatever pos is, and pos does not move, so one object can be written
    // first and then read from the start.
    data.append(static_cast<const char*>(pv), cb);
    if (done) *done = cb;
    return S_OK;
  }
  HRESULT Seek(LARGE_INTEGER d, DWORD origin, ULARGE_INTEGER* p) override {
    // The one seek answered is a move of zero from the current place, the usual way to ask for the
    // position; nothing here moves pos.
    if (!m_stat || origin != STREAM_SEEK_CUR || d.QuadPart != 0) return E_NOTIMPL;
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
    st->cbSize.QuadPart = data.size();
    return S_OK;
  }
  HRESULT Clone(IStream**) override { return E_NOTIMPL; }
  std::string data;
  size_t pos = 0;

 private:
  bool m_stat;
};

std::string DefPath() {
  static std::string p = [] {
    // memory-backed when the machine has it: every save syncs its file to the disk
    char tmpl[] = "/dev/shm/svyfuzzpzblkXXXXXX";
    const char* d = mkdtemp(tmpl);
    char tmpl2[] = "/tmp/svyfuzzpzblkXXXXXX";
    if (!d) d = mkdtemp(tmpl2);
    // Static because atexit takes a plain function pointer, so its lambda cannot capture. The name
    // stays empty when both mkdtemp calls fail; the file then goes straight into /tmp, and the
    // exit handler must not remove that folder.
    static std::string made = d ? d : "";
    atexit([] {
      std::error_code ec;
      if (!made.empty()) std::filesystem::remove_all(made, ec);
    });
    std::string os = std::string(d ? d : "/tmp") + "/d.def";
    // The SBLK name "a" stands under two different MBLKs, so a name alone does not tell one block
    // from another.
    const char def[] =
        "[START SECT1]\r\n[START POINTSET]\r\n[INF DATANAME P]\r\n[END]\r\n[END]\r\n"
        "[START SECT2]\r\n[LBLK DATANAME top]\r\n[MBLK DATANAME all]\r\n[DBNUMBERS DN 0]\r\n"
        "[SBLK DATANAME a]\r\n[SBLK DATANAME b]\r\n[MBLK DATANAME m2]\r\n[SBLK DATANAME a]\r\n[END]\r\n"
        "[START SECT3]\r\n[LBLK DATANAME map]\r\n[MBLK DATANAME m1]\r\n[END]\r\n";
    if (FILE* f = fopen(os.c_str(), "wb")) {
      // The size less one leaves the terminating NUL out of the file.
      fwrite(def, 1, sizeof def - 1, f);
      fclose(f);
    }
    return svy::FromOsPath(os);
  }();
  return p;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SvyPzSysJkn sys;
  // Loaded once per process and shared by all inputs; if it fails, each input returns at once.
  static bool loaded = sys.LoadDefFile(DefPath().c_str()) != 0;
  if (!loaded) return 0;
  for (bool stat : {true, false}) {
    SvyPzDocJkn doc;
    doc.Connect(sys, 1);
    doc.LoadDefFile(DefPath().c_str());
    CStringArray divisions;
    divisions.Add("1@a");
    doc.UpdateDivision(divisions);
    Bytes in(std::string(reinterpret_cast<const char*>(data), size), stat);
    // The result is not checked, since arbitrary bytes may be refused; the document must be able
    // to write its switches either way.
    doc.ReadFromStream(&in);
    if (in.pos > in.data.size()) __builtin_trap();
    Bytes out("", true);
    if (!doc.WriteToStream(&out)) __builtin_trap();
    out.pos = 0;
    // The position must end exactly at the size: bytes left over would mean that the writer and
    // the reader disagree about the length of the block.
    if (doc.ReadFromStream(&out) != 1 || out.pos != out.data.size()) __builtin_trap();
  }
  return 0;
}
