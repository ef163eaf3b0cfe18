/*
 * Keeps a document's DM filter in a stream of its storage. Saving builds the whole stream in
 * memory before it is created; loading reads it whole and hands the bytes to ParseDmFilter. The
 * parser fills a separate filter first and changes the held one only after the last check has
 * passed.
 */
#include "dem/DmDbDocManager.h"

#include <vector>

#include "dem/DemBytes.h"
#include "ole/Storage.h"
#include "ole/StreamIo.h"

namespace {

void PutSw(DemByteWriter& w, const DMFILTER_SW& sw) {
  w.U8(sw.bDraw ? 1 : 0);
  w.U8(sw.bSelect ? 1 : 0);
  w.U8(sw.bExport ? 1 : 0);
}

// each switch is stored as 0 or 1
bool GetSw(DemByteReader& r, DMFILTER_SW& sw) {
  sw.bDraw = r.U8();
  sw.bSelect = r.U8();
  sw.bExport = r.U8();
  // The reader's state is asked once, after the three reads, so a short read fails here together
  // with a switch above 1.
  return r.Ok() && sw.bDraw <= 1 && sw.bSelect <= 1 && sw.bExport <= 1;
}

}  // namespace

int DmDbDocManager::SaveDmFilter(IStorage* pStg) const {
  if (!pStg) return 0;
  std::vector<BYTE> b;
  // A chosen selector is kept even while it is not in use; ID 0 counts as chosen.
  const bool selector = m_filter.GetUseSelector() || m_filter.GetSelectorID() >= 0;
  const auto& base = m_filter.BaseSwitches();
  // ParseDmFilter refuses a larger count, so such a filter is not written at all.
  if (base.size() > DMDBFILTER_MAXBASE) return 0;
  {
    DemByteWriter w(b);
    w.U32(DMDBFILTER_TAG);
    w.U16(selector ? DMDBFILTER_VERSION_SELECTOR : DMDBFILTER_VERSION);
    w.U16(WORD(base.size()));
    for (const auto& [kind, sw] : base) {
      w.U32(DWORD(kind));
      PutSw(w, sw);
    }
    const auto& codes = m_filter.CodeSwitches();
    w.U32(DWORD(codes.size()));
    for (const auto& [key, sw] : codes) {
      w.U16(std::get<0>(key));
      w.U8(std::get<1>(key));
      w.U8(std::get<2>(key));
      PutSw(w, sw);
    }
    if (selector) {
      w.U8(m_filter.GetUseSelector() ? 1 : 0);
      w.U32(DWORD(m_filter.GetSelectorID()));
    }
  }
  IStream* pStm = nullptr;
  if (FAILED(pStg->CreateStream(svy::OleName(DMDBFILTER_STREAM), STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                &pStm)))
    return 0;
  // The commit is attempted only after every byte has been written.
  bool ok = svy::StmWriteAll(pStm, b.data(), (ULONG)b.size()) && SUCCEEDED(pStm->Commit(STGC_OVERWRITE));
  pStm->Release();
  return ok ? 1 : 0;
}

int DmDbDocManager::LoadDmFilter(IStorage* pStg) {
  if (!pStg) return 0;
  IStream* pStm = nullptr;
  HRESULT hr = pStg->OpenStream(svy::OleName(DMDBFILTER_STREAM), nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, &pStm);
  if (hr == STG_E_FILENOTFOUND) return 1;
  if (FAILED(hr)) return 0;
  int result = 0;
  ULONGLONG left = 0;
  // the filter is small; a stream far larger than any filter is not one
  if (svy::StmRemaining(pStm, left) && left <= 16u * 1024 * 1024) {
    std::vector<BYTE> b((size_t)left);
    if (svy::StmReadExact(pStm, b.data(), (ULONG)b.size())) result = ParseDmFilter(b.data(), b.size());
  }
  pStm->Release();
  return result;
}

int DmDbDocManager::ParseDmFilter(const BYTE* p, size_t n) {
  if (!p && n) return 0;
  DemByteReader c(p, n);
  if (c.Left() < 8 || c.U32() != DMDBFILTER_TAG) return 0;
  const WORD version = c.U16();
  if (version != DMDBFILTER_VERSION && version != DMDBFILTER_VERSION_SELECTOR) return 0;
  // The selector tail is one flag byte and a four-byte ID.
  const size_t tail = version == DMDBFILTER_VERSION_SELECTOR ? 5 : 0;
  WORD nBase = c.U16();
  // A base entry takes 7 bytes: four for the kind and three switches.
  if (nBase > DMDBFILTER_MAXBASE || c.Left() < size_t(nBase) * 7) return 0;
  DmFilterManager f;
  for (WORD i = 0; i < nBase; i++) {
    int kind = (int)(LONG)c.U32();
    DMFILTER_SW sw;
    if (!GetSw(c, sw)) return 0;
    // A kind that occurs twice in the stream ends up with its later switches.
    f.SetBaseSw(kind, sw);
  }
  if (c.Left() < 4) return 0;
  DWORD nCode = c.U32();
  // Dividing the bytes left avoids the overflow that multiplying nCode could cause, and the
  // remainder test rules out stray bytes. In version 2 with 19 bytes left, 19 - 5 = 14 allows
  // exactly two 7-byte entries.
  if (c.Left() < tail || (c.Left() - tail) / 7 != nCode || (c.Left() - tail) % 7) return 0;
  for (DWORD i = 0; i < nCode; i++) {
    WORD code = c.U16();
    BYTE sub = c.U8(), cls = c.U8();
    DMFILTER_SW sw;
    if (!GetSw(c, sw)) return 0;
    f.SetCodeSw(code, sub, cls, sw);
  }
  if (tail) {
    BYTE use = c.U8();
    LONG id = (LONG)c.U32();
    if (!c.Ok() || use > 1 || id < -1) return 0;
    f.SetUseSelector(use);
    f.SetSelector(id);
  }
  // the switches are taken; the selector list the manager has read stays
  m_filter.Clear();
  for (const auto& [kind, sw] : f.BaseSwitches()) m_filter.SetBaseSw(kind, sw);
  for (const auto& [key, sw] : f.CodeSwitches())
    m_filter.SetCodeSw(std::get<0>(key), std::get<1>(key), std::get<2>(key), sw);
  // For a version 1 stream these two calls carry over the state of a fresh manager, so an earlier
  // selector choice does not survive the load.
  m_filter.SetUseSelector(f.GetUseSelector());
  m_filter.SetSelector(f.GetSelectorID());
  return 1;
}

void DmDbDocManager::DrawZukaku(DEM*, CDC*, WORD wPage, const MTRX&) {
  m_nDrawZukaku++;
  m_wDrawZukakuPage = wPage;
}
