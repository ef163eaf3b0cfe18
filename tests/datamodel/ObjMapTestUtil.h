// Fixtures of the object-map, connection-line and figure tests: the host application, a CAD
// and a part document with their element models, an in-memory stream, a byte builder for the
// expected layouts, and a listener that hands the model's undo and redo of survey extension
// objects to the maps and the index, as the CAD document does.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datamodel/CKessenIndex.h"
#include "datamodel/CVSvyObjMap.h"
#include "dem/DEM.h"
#include "dem/DEMEXT.h"
#include "framelib/CVApp.h"
#include "framelib/CVCadDocument.h"
#include "framelib/CVPartDocument.h"
#include "ole/Storage.h"
#include "platform/framelib/FrameTestUtil.h"

namespace objmaptest {

using Bytes = std::vector<uint8_t>;

// expected bytes, field by field
class B {
 public:
  B& u8(unsigned v) {
    m_b.push_back(uint8_t(v));
    return *this;
  }
  B& u16(unsigned v) { return u8(v & 0xFF).u8((v >> 8) & 0xFF); }
  B& u32(uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
  B& f64(double v) {
    uint64_t u;
    std::memcpy(&u, &v, 8);
    return u32(uint32_t(u)).u32(uint32_t(u >> 32));
  }
  B& text(const std::string& s, size_t width) {
    for (size_t i = 0; i < width; i++) u8(i < s.size() ? uint8_t(s[i]) : 0);
    return *this;
  }
  B& raw(const Bytes& b) {
    m_b.insert(m_b.end(), b.begin(), b.end());
    return *this;
  }
  const Bytes& bytes() const { return m_b; }
  operator const Bytes&() const { return m_b; }

 private:
  Bytes m_b;
};

// a stream in an in-memory storage
class MemStream {
 public:
  MemStream() {
    EXPECT_EQ(svy::StgCreateInMemory(&m_stg), S_OK);
    EXPECT_EQ(m_stg->CreateStream(svy::OleName("S"), STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_CREATE, 0, 0, &m_stm),
              S_OK);
  }
  explicit MemStream(const Bytes& b) : MemStream() {
    Put(b);
    Rewind();
  }
  ~MemStream() {
    if (m_stm) m_stm->Release();
    if (m_stg) m_stg->Release();
  }
  IStream* operator->() const { return m_stm; }
  operator IStream*() const { return m_stm; }
  void Rewind() {
    LARGE_INTEGER zero{};
    m_stm->Seek(zero, STREAM_SEEK_SET, nullptr);
  }
  uint64_t Tell() const {
    LARGE_INTEGER zero{};
    ULARGE_INTEGER pos{};
    m_stm->Seek(zero, STREAM_SEEK_CUR, &pos);
    return pos.QuadPart;
  }
  void Put(const Bytes& b) {
    ULONG n = 0;
    m_stm->Write(b.data(), (ULONG)b.size(), &n);
  }
  // every byte of the stream
  Bytes All() {
    Rewind();
    Bytes b;
    BYTE buf[4096];
    ULONG n = 0;
    while (m_stm->Read(buf, sizeof buf, &n) == S_OK && n) b.insert(b.end(), buf, buf + n);
    Rewind();
    return b;
  }

 private:
  IStorage* m_stg = nullptr;
  IStream* m_stm = nullptr;
};

// documents that make their model on request (new, or loaded from a storage)
#define OBJMAPTEST_DOC(NAME, BASE)          \
  class NAME : public BASE {                \
   public:                                  \
    BOOL NewModel(ULONG maxExt = 2500000) { \
      InitDemData();                        \
      m_demInit.ulMaxExt = maxExt;          \
      return MakeDem(nullptr);              \
    }                                       \
    BOOL LoadModel(IStorage* stg) {         \
      InitDemData();                        \
      return MakeDem(stg);                  \
    }                                       \
  };
OBJMAPTEST_DOC(TestCadDoc, CVCadDocument)
OBJMAPTEST_DOC(TestPartDoc, CVPartDocument)
#undef OBJMAPTEST_DOC

// the bytes of an extension object: its header fields and its data
struct ExtImage {
  WORD sys = 0;
  ULONG code = 0;
  Bytes data;
};
inline ExtImage ImageOf(DEM* dem, ULONG no) {
  DEMEXT e(dem, no);
  ExtImage im;
  im.sys = e.GetSysNo();
  im.code = e.GetExtCode();
  im.data.assign(e.GetDataPtr(), e.GetDataPtr() + e.GetDataSize());
  return im;
}
// the children of an object, in order
inline std::vector<ULONG> Children(DEM* dem, ULONG no) {
  std::vector<ULONG> v;
  DEMOBJ o(dem, no);
  for (ULONG c = o.GetFirstChildNo(); c != DEM_NONE;) {
    v.push_back(c);
    DEMOBJ k(dem, c);
    c = k.GetNextNo();
  }
  return v;
}
// the live top objects with a code
inline std::vector<ULONG> TopObjects(DEM* dem, ULONG code) {
  std::vector<ULONG> v;
  DEMEXTROOT root(dem);
  DEMEXT e(dem);
  while (root.GetNextExt(e, code)) v.push_back(e.GetNo());
  return v;
}

// a model saved into a compound file's bytes and loaded into another document
inline Bytes SaveModel(DEM* dem) {
  IStorage* stg = nullptr;
  EXPECT_EQ(svy::StgCreateInMemory(&stg), S_OK);
  EXPECT_EQ(dem->Save(stg), DEM_OK);
  std::vector<uint8_t> bytes;
  EXPECT_EQ(svy::StgSaveToBytes(stg, bytes), S_OK);
  stg->Release();
  return bytes;
}
template <class Doc>
inline bool LoadModel(Doc& doc, const Bytes& file) {
  IStorage* stg = nullptr;
  if (svy::StgOpenStorageOnBytes(file.data(), file.size(), STGM_READ | STGM_SHARE_EXCLUSIVE, &stg) != S_OK)
    return false;
  bool ok = doc.LoadModel(stg);
  stg->Release();
  return ok;
}

// Hands the undo and redo of survey extension objects to the maps and the index.
class Router : public DemEventListener {
 public:
  explicit Router(DEM* dem) : m_dem(dem) { dem->AddListener(this); }
  ~Router() override { m_dem->RemoveListener(this); }
  void AddMap(CVSvyObjMap* m) { m_maps[{m->GetAreaNo(), m->GetKind()}] = m; }
  void SetIndex(CKessenIndex* k) { m_kessen = k; }
  void OnDemEvent(const DEM_EVENT_DATA& ev) override {
    if ((ev.wCode & 0xF000) != DEM_EVK_EXT) return;
    const WORD op = ev.wCode & 0x00F0, how = ev.wCode & 0x000F;
    if (how == DEM_EVHOW_DONE || op == DEM_EVOP_CHANGE) return;
    const int on = (op == DEM_EVOP_ADD) == (how == DEM_EVHOW_REDONE);
    if (ev.ulValue == SVYEXT_MAPTOP) {
      CVSvyObjMap::HEADDATA h;
      if (!CVSvyObjMap::GetHeadData(m_dem, ev.ulObjNo, h)) return;
      auto it = m_maps.find({h.wArea, h.wKind});
      if (it != m_maps.end()) it->second->ActivateObj(ev.ulObjNo, on);
    } else if (m_kessen && ev.ulValue >= KESSEN_EXT_RECORD && ev.ulValue <= KESSEN_EXT_RECORD + 14 &&
               (ev.ulValue - KESSEN_EXT_RECORD) % 2 == 0) {
      m_kessen->ActivateObj(ev.ulObjNo, on);
    }
  }

 private:
  DEM* m_dem;
  std::map<std::pair<WORD, WORD>, CVSvyObjMap*> m_maps;
  CKessenIndex* m_kessen = nullptr;
};

// the host application, a CAD and a part document, each with a fresh model
class DocTest : public svytest::FrameFolders {
 protected:
  void SetUp() override {
    FrameFolders::SetUp();
    app = std::make_unique<CVApp>();
    cad = std::make_unique<TestCadDoc>();
    part = std::make_unique<TestPartDoc>();
    ASSERT_TRUE(cad->NewModel());
    ASSERT_TRUE(part->NewModel());
  }
  void TearDown() override {
    cad.reset();
    part.reset();
    app.reset();
    FrameFolders::TearDown();
  }
  DEM* CadDem() const { return cad->GetDem(); }

  std::unique_ptr<CVApp> app;
  std::unique_ptr<TestCadDoc> cad;
  std::unique_ptr<TestPartDoc> part;
};

}  // namespace objmaptest
