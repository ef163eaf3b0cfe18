// The model inside the document's compound file: the storage "DemModel" with the model
// stream "Model" and the attribute set "Attr".
#include "dem/DEM.h"
#include "dem/DemAttr.h"
#include "ole/Storage.h"

namespace {
const char* const kModelStorage = "DemModel";
const char* const kModelStream = "Model";
const char* const kAttrStream = "Attr";
// streams are written in pieces, so that no single call needs a 32-bit count near its end
constexpr ULONG kPiece = 1u << 24;

// io(at, n, done) moves n bytes at offset at; true when every piece moved whole
template <class Io>
bool InPieces(size_t size, Io io) {
  for (size_t at = 0; at < size;) {
    ULONG n = size - at > kPiece ? kPiece : (ULONG)(size - at);
    ULONG done = 0;
    if (FAILED(io(at, n, &done)) || done != n) return false;
    at += n;
  }
  return true;
}

bool WriteStream(IStorage* stg, const char* name, const std::vector<BYTE>& bytes) {
  svy::ComPtr<IStream> s;
  if (FAILED(stg->CreateStream(svy::OleName(name), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, s.Put())) ||
      !s)
    return false;
  auto write = [&](size_t at, ULONG n, ULONG* done) { return s->Write(bytes.data() + at, n, done); };
  return InPieces(bytes.size(), write) && SUCCEEDED(s->Commit(STGC_DEFAULT));
}

// the whole stream, or false when it is missing or cannot be read whole
bool ReadStream(IStorage* stg, const char* name, std::vector<BYTE>& bytes) {
  svy::ComPtr<IStream> s;
  if (FAILED(stg->OpenStream(svy::OleName(name), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, s.Put())) || !s)
    return false;
  STATSTG st{};
  if (FAILED(s->Stat(&st, STATFLAG_NONAME)) || st.cbSize.QuadPart >= ((ULONGLONG)1 << 32)) return false;
  bytes.resize((size_t)st.cbSize.QuadPart);
  auto read = [&](size_t at, ULONG n, ULONG* done) { return s->Read(bytes.data() + at, n, done); };
  return InPieces(bytes.size(), read);
}
}  // namespace

int DEM::Save(IStorage* root) {
  if (!root) return m_lastError = DEM_ERR_NOSTORAGE;
  svy::ComPtr<IStorage> stg;
  if (FAILED(root->CreateStorage(svy::OleName(kModelStorage), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                 stg.Put())) ||
      !stg)
    return m_lastError = DEM_ERR_WRITE;
  std::vector<BYTE> bytes;
  SaveToBytes(bytes);
  bool ok = WriteStream(stg.Get(), kModelStream, bytes);
  if (ok) {
    bytes.clear();
    m_attr->ToBytes(bytes);
    ok = WriteStream(stg.Get(), kAttrStream, bytes);
  }
  if (ok) ok = SUCCEEDED(stg->Commit(STGC_DEFAULT));
  stg.Reset();
  if (!ok) return m_lastError = DEM_ERR_WRITE;
  m_wVersion = m_saveVersion ? m_saveVersion : DEM_VERSION;
  return m_lastError = DEM_OK;
}

int DEM::Load(IStorage* root) {
  if (!root) return m_lastError = DEM_ERR_NOSTORAGE;
  svy::ComPtr<IStorage> stg;
  if (FAILED(root->OpenStorage(svy::OleName(kModelStorage), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, nullptr, 0,
                               stg.Put())) ||
      !stg)
    return m_lastError = DEM_ERR_NOSTORAGE;
  std::vector<BYTE> model, attr;
  bool haveModel = ReadStream(stg.Get(), kModelStream, model);
  bool haveAttr = haveModel && ReadStream(stg.Get(), kAttrStream, attr);
  stg.Reset();
  if (!haveModel || !haveAttr) return m_lastError = DEM_ERR_NOSTORAGE;
  DemAttr a(0, 0, 0, 0, 0, 0, 0);
  if (!a.FromBytes(attr.data(), attr.size())) return m_lastError = DEM_ERR_ATTR;
  // the attribute set changes only together with the model
  int rc = LoadFromBytes(model.data(), model.size());
  if (rc != DEM_OK) return rc;
  *m_attr = std::move(a);
  return m_lastError = DEM_OK;
}
