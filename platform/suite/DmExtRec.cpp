#include "suite/DmExtRec.h"

namespace {

struct Out {
  std::vector<BYTE>& v;
  void U8(BYTE b) { v.push_back(b); }
  void U16(WORD w) {
    U8((BYTE)w);
    U8((BYTE)(w >> 8));
  }
  void U32(DWORD d) {
    U16((WORD)d);
    U16((WORD)(d >> 16));
  }
};

// reads inside the block only; once short it stays failed
struct In {
  const BYTE* p;
  size_t n;
  size_t at = 0;
  bool ok = true;
  bool Need(size_t k) {
    if (!ok || !p || k > n - at) ok = false;
    return ok;
  }
  BYTE U8() { return Need(1) ? p[at++] : 0; }
  WORD U16() {
    WORD lo = U8();
    return (WORD)(lo | (U8() << 8));
  }
  DWORD U32() {
    DWORD lo = U16();
    return lo | ((DWORD)U16() << 16);
  }
  bool Done() const { return ok && at == n; }
};

}  // namespace

void CDMElementRec::ToBytes(std::vector<BYTE>& out) const {
  out.clear();
  Out o{out};
  o.U8(DMREC_KIND_ELEMENT);
  o.U16(wDmCode);
  o.U8(bSubNo);
  o.U8(bTypeClass);
  o.U16(wLevel);
  o.U16(wFlags);
  o.U32(dwDataNo);
}

BOOL CDMElementRec::FromBytes(const BYTE* p, size_t n) {
  In in{p, n};
  if (in.U8() != DMREC_KIND_ELEMENT) return FALSE;
  CDMElementRec r;
  r.wDmCode = in.U16();
  r.bSubNo = in.U8();
  r.bTypeClass = in.U8();
  r.wLevel = in.U16();
  r.wFlags = in.U16();
  r.dwDataNo = in.U32();
  if (!in.Done()) return FALSE;
  *this = r;
  return TRUE;
}

void CDMGrupRec::ToBytes(std::vector<BYTE>& out) const {
  out.clear();
  Out o{out};
  o.U8(DMREC_KIND_GROUP);
  o.U16(wDmCode);
  o.U8(bSubNo);
  o.U16(wGrupKind);
  o.U32(dwCount);
}

BOOL CDMGrupRec::FromBytes(const BYTE* p, size_t n) {
  In in{p, n};
  if (in.U8() != DMREC_KIND_GROUP) return FALSE;
  CDMGrupRec r;
  r.wDmCode = in.U16();
  r.bSubNo = in.U8();
  r.wGrupKind = in.U16();
  r.dwCount = in.U32();
  if (!in.Done()) return FALSE;
  *this = r;
  return TRUE;
}

void CDMAttrRecTbl::ToBytes(std::vector<BYTE>& out) const {
  out.clear();
  Out o{out};
  const size_t count = entries.size() > DMATTR_MAX ? DMATTR_MAX : entries.size();
  o.U16((WORD)count);
  for (size_t i = 0; i < count; i++) {
    const Entry& e = entries[i];
    const size_t len = e.strValue.GetLength() > 0xFFFF ? 0xFFFF : (size_t)e.strValue.GetLength();
    o.U16(e.wNo);
    o.U16((WORD)len);
    out.insert(out.end(), (const BYTE*)e.strValue.GetString(), (const BYTE*)e.strValue.GetString() + len);
  }
}

BOOL CDMAttrRecTbl::FromBytes(const BYTE* p, size_t n) {
  In in{p, n};
  const WORD count = in.U16();
  if (!in.ok || count > DMATTR_MAX) return FALSE;
  std::vector<Entry> got;
  got.reserve(count);
  for (WORD i = 0; i < count; i++) {
    Entry e;
    e.wNo = in.U16();
    const WORD len = in.U16();
    if (!in.Need(len)) return FALSE;
    e.strValue = CString((const char*)p + in.at, (int)len);
    in.at += len;
    got.push_back(std::move(e));
  }
  if (!in.Done()) return FALSE;
  entries = std::move(got);
  return TRUE;
}
