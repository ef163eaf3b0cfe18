/*
 * Passes block and part calls on to the shared PartDbStore and turns its answers into 1 or 0, or
 * into the "none" values when the handle is null. Two things are kept here and not in the store:
 * the member lists taken by EnumDataStat, stacked by type and block, and one pending reorder. A
 * reorder runs ResetBlkStart, ResetBlkAppendData, ResetBlkEnd, and the new order reaches the store
 * only at the end. WalkRefParts reads part after part from the store and follows their references
 * by recursion.
 */
#include "partdb/CPartList.h"

#include <algorithm>

#include "partdb/PartDbStore.h"

namespace {
// Bounds the recursion of Walk: a reference at depth 64 is still told to `visit` but not entered.
const int kMaxWalkDepth = 64;
}

WORD CPartList::SrchBlk(int type, const char* name, int create) {
  return m_store ? m_store->SrchBlk(type, name, create) : PARTDB_NOBLK;
}

int CPartList::GetNextBlk(int type, WORD& blk, CString& name, CTime& time, int mask) const {
  if (!m_store) {
    blk = PARTDB_NOBLK;
    return 0;
  }
  long t = 0;
  // `time` keeps its old value when there is no further block.
  if (!m_store->GetNextBlk(type, blk, name, t, mask)) return 0;
  time = CTime((time_t)t);
  return 1;
}

WORD CPartList::GetCurrentIndexBlkNo() const { return m_store ? m_store->GetCurrentIndexBlkNo() : PARTDB_NOBLK; }

int CPartList::SetCurrentIndexBlkNo(WORD blk) { return m_store && m_store->SetCurrentIndexBlkNo(blk) ? 1 : 0; }

int CPartList::EnumDataStat(int type, WORD blk) {
  std::vector<DWORD> recs;
  if (m_store) m_store->Members(type, blk, recs);
  int n = (int)recs.size();
  // The list is pushed even when empty or without a store, so that every start has an entry for
  // its EnumDataEnd to pop.
  m_enum[{type, blk}].push_back(std::move(recs));
  return n;
}

DWORD CPartList::EnumData(int type, WORD blk, int index) const {
  auto it = m_enum.find({type, blk});
  std::vector<DWORD> live;
  const std::vector<DWORD>* recs = nullptr;
  if (it != m_enum.end() && !it->second.empty()) {
    // The newest list answers. If an outer enumeration took 5 parts and a nested one 4, index 4
    // gives PARTDB_NOREC until the nested one ends, then the outer list's fifth part again.
    recs = &it->second.back();
  } else if (m_store) {
    // without a taken list the block is read as it stands
    m_store->Members(type, blk, live);
    recs = &live;
  }
  if (!recs || index < 0 || (size_t)index >= recs->size()) return PARTDB_NOREC;
  return (*recs)[(size_t)index];
}

void CPartList::EnumDataEnd(int type, WORD blk) {
  auto it = m_enum.find({type, blk});
  if (it == m_enum.end()) return;
  if (!it->second.empty()) it->second.pop_back();
  // Once the last list is gone the key goes too, and EnumData reads the block live again.
  if (it->second.empty()) m_enum.erase(it);
}

int CPartList::AllDelFromBlk(int type, WORD blk) { return m_store && m_store->AllDelFromBlk(type, blk) ? 1 : 0; }

int CPartList::AppendToBlk(int type, WORD blk, DWORD rec) {
  return m_store && m_store->AppendToBlk(type, blk, rec) ? 1 : 0;
}

int CPartList::MoveInBlk(int type, WORD blk, DWORD anchor, DWORD rec) {
  return m_store && m_store->MoveInBlk(type, blk, anchor, rec) ? 1 : 0;
}

int CPartList::ResetBlkStart(int type, WORD blk) {
  std::vector<DWORD> cur;
  // A reorder already under way is dropped here, even if this start then fails.
  m_reset = Reset();
  if (!m_store || !m_store->Members(type, blk, cur)) return 0;
  m_reset.on = true;
  m_reset.type = type;
  m_reset.blk = blk;
  return 1;
}

int CPartList::ResetBlkAppendData(int type, WORD blk, DWORD rec) {
  // Only the block named at the start is accepted; `rec` itself is not tested at this point.
  if (!m_reset.on || m_reset.type != type || m_reset.blk != blk) return 0;
  m_reset.recs.push_back(rec);
  return 1;
}

int CPartList::ResetBlkEnd() {
  if (!m_reset.on || !m_store) return 0;
  // The pending state is cleared before the store is called, so a failed ResetBlk also ends the
  // reorder. The fresh Reset is needed because moving from m_reset leaves its `on` set.
  Reset r = std::move(m_reset);
  m_reset = Reset();
  return m_store->ResetBlk(r.type, r.blk, r.recs) ? 1 : 0;
}

int CPartList::GetDataBlkNoName(DWORD rec, WORD& grpBlk, WORD& idxBlk, CString& grpName, CString& idxName) const {
  return m_store && m_store->GetDataBlkNoName(rec, grpBlk, idxBlk, grpName, idxName) ? 1 : 0;
}

DWORD CPartList::GetIDataNo(int type, DWORD rec, WORD& blk, int mask) const {
  blk = PARTDB_NOBLK;
  return m_store ? m_store->GetIDataNo(type, rec, blk, mask) : PARTDB_NOREC;
}

int CPartList::IsActive(DWORD rec) const { return m_store && m_store->IsActive(rec) ? 1 : 0; }

int CPartList::IsHidePrg(WORD prg) const { return m_store && m_store->IsHidePrg(prg) ? 1 : 0; }

int CPartList::GetPartData(DWORD rec, PartData& data) const {
  if (!m_store) {
    data.Init();
    return 0;
  }
  return m_store->Get(rec, data) ? 1 : 0;
}

int CPartList::GetPartHeader(DWORD rec, PartRecHeader& head) const {
  if (!m_store) {
    head.Init();
    return 0;
  }
  return m_store->GetHeader(rec, head) ? 1 : 0;
}

CString CPartList::GetPrgName(WORD prg) const {
  CString name;
  if (m_store) m_store->GetPrgName(prg, name);
  return name;
}

WORD CPartList::GetDBNoFromRecNo(DWORD rec) const {
  WORD prg = 0;
  return m_store && m_store->GetPrgNo(rec, prg) ? prg : (WORD)0xFFFF;
}

int CPartList::GetEditSw(DWORD rec) const {
  PartRecHeader h;
  return GetPartHeader(rec, h) ? h.GetEditSw() : 0;
}

int CPartList::GetCalcSw(DWORD rec) const {
  PartRecHeader h;
  return GetPartHeader(rec, h) ? h.GetCalcSw() : 0;
}

int CPartList::GetPrintSw(DWORD rec) const {
  PartRecHeader h;
  return GetPartHeader(rec, h) ? h.GetPrintSw() : 0;
}

int CPartList::GetKannizuSw(DWORD rec) const {
  PartRecHeader h;
  return GetPartHeader(rec, h) ? h.GetKannizuSw() : 0;
}

int CPartList::SetKannizuSw(DWORD rec, int sw) {
  // Any nonzero `sw` becomes the switch's own bit, so 1 and 2 ask for the same thing.
  return m_store && m_store->SetSw(rec, PARTSW_KANNIZU, sw ? PARTSW_KANNIZU : 0, PARTDB_EVT_MARK) ? 1 : 0;
}

int CPartList::SetTei(DWORD rec, int sw) {
  return m_store && m_store->SetSw(rec, PARTSW_TEI, sw ? PARTSW_TEI : 0, PARTDB_EVT_MARK) ? 1 : 0;
}

int CPartList::ToTrashCan(DWORD rec, int mode) { return m_store && m_store->ToTrashCan(rec, mode ? 1 : 0) ? 1 : 0; }

int CPartList::Remove(DWORD rec) { return m_store && m_store->Remove(rec) ? 1 : 0; }

void CPartList::WalkRefParts(DWORD rec, const std::function<bool(DWORD part, int depth)>& visit) const {
  if (!m_store || !visit) return;
  // The starting part is on the path from the outset, so a reference back to it is told but not
  // entered.
  std::vector<DWORD> path{rec};
  Walk(rec, 1, path, visit);
}

// Needs a non-null m_store and a `path` that ends with `rec`. A part that cannot be read ends its
// branch without a sign to the caller.
void CPartList::Walk(DWORD rec, int depth, std::vector<DWORD>& path,
                     const std::function<bool(DWORD, int)>& visit) const {
  PartData d;
  if (!m_store->Get(rec, d)) return;
  for (int r = 0; r < d.GetRecTypeNum(); ++r) {
    for (int f = 0; f < d.GetFieldNum(r); ++f) {
      DWORD code = d.GetFieldCode(r, f);
      if (!PartDB_IsFieldCodePartAddr(code)) continue;
      bool fix = d.GetRecType(r) == PARTRT_FIX;
      // A fixed record has a single row and its own getter; the repeating getter would refuse it.
      int n = fix ? 1 : d.GetRepCnt(r);
      for (int i = 0; i < n; ++i) {
        DWORD v = 0;
        // A field whose code marks a part but whose kind is text or double fails here and is
        // passed over.
        if (!(fix ? d.GetFixFieldData(r, code, v) : d.GetRepFieldData(r, i, code, v))) continue;
        if (v == 0 || v == PARTDB_NOREC) continue;
        bool enter = visit(v, depth);
        // Only the way down is searched, not everything seen. With A to B to A the visitor hears B
        // at 1 and A at 2, and the walk stops there; a part D reached through both B and C is
        // told, and may be entered, twice.
        bool onPath = std::find(path.begin(), path.end(), v) != path.end();
        if (!enter || onPath || depth >= kMaxWalkDepth) continue;
        path.push_back(v);
        Walk(v, depth + 1, path, visit);
        path.pop_back();
      }
    }
  }
}
