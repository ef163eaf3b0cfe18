/*
 * Turns the element record, the group record and the attribute table into little-endian blocks and
 * back. Each writer empties the output buffer and appends its fields in a fixed order; the
 * matching reader takes them in the same order, so the two must be changed together. A reader
 * fills a local value first and stores it in the object once the whole block has passed its
 * checks.
 */
#include "suite/DmExtRec.h"

#include "win32/LeBytes.h"

namespace {

using Out = svy::LeWriter<std::vector<BYTE>>;
using In = svy::LeReader;

}  // namespace

void CDMElementRec::ToBytes(std::vector<BYTE>& out) const {
  out.clear();
  Out o(out);
  o.U8(DMREC_KIND_ELEMENT);
  o.U16(wDmCode);
  o.U8(bSubNo);
  o.U8(bTypeClass);
  o.U16(wLevel);
  o.U16(wFlags);
  o.U32(dwDataNo);
}

BOOL CDMElementRec::FromBytes(const BYTE* p, size_t n) {
  In in(p, n);
  // Element and group records share one block code, so this byte is what tells them apart.
  if (in.U8() != DMREC_KIND_ELEMENT) return FALSE;
  CDMElementRec r;
  r.wDmCode = in.U16();
  r.bSubNo = in.U8();
  r.bTypeClass = in.U8();
  r.wLevel = in.U16();
  r.wFlags = in.U16();
  r.dwDataNo = in.U32();
  // The field reads above go untested; this one check covers them and also refuses surplus bytes.
  if (!in.Done()) return FALSE;
  *this = r;
  return TRUE;
}

void CDMGrupRec::ToBytes(std::vector<BYTE>& out) const {
  out.clear();
  Out o(out);
  o.U8(DMREC_KIND_GROUP);
  o.U16(wDmCode);
  o.U8(bSubNo);
  o.U16(wGrupKind);
  o.U32(dwCount);
}

BOOL CDMGrupRec::FromBytes(const BYTE* p, size_t n) {
  In in(p, n);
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
  Out o(out);
  // FromBytes refuses more than DMATTR_MAX entries, so the rest are dropped: 1500 entries are
  // written as 1024.
  const size_t count = entries.size() > DMATTR_MAX ? DMATTR_MAX : entries.size();
  o.U16((WORD)count);
  for (size_t i = 0; i < count; i++) {
    const Entry& e = entries[i];
    // The length field has 16 bits, so a longer value is cut to its first 65535 bytes.
    const size_t len = e.strValue.GetLength() > 0xFFFF ? 0xFFFF : (size_t)e.strValue.GetLength();
    o.U16(e.wNo);
    o.U16((WORD)len);
    o.Bytes(e.strValue.GetString(), len);
  }
}

BOOL CDMAttrRecTbl::FromBytes(const BYTE* p, size_t n) {
  In in(p, n);
  const WORD count = in.U16();
  if (!in.Ok() || count > DMATTR_MAX) return FALSE;
  std::vector<Entry> got;
  got.reserve(count);
  for (WORD i = 0; i < count; i++) {
    Entry e;
    e.wNo = in.U16();
    const WORD len = in.U16();
    const BYTE* text = in.Take(len);
    // Tested in each round, before the text pointer and length are used.
    if (!in.Ok()) return FALSE;
    e.strValue = len ? CString((const char*)text, (int)len) : CString();
    got.push_back(std::move(e));
  }
  if (!in.Done()) return FALSE;
  entries = std::move(got);
  return TRUE;
}
