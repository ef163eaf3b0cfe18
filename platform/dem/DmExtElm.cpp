/*
 * Moves DM records between their typed form and the byte blocks of an element: the record type
 * picks the block code and does its own conversion.
 */
#include "dem/DmExtElm.h"

#include "dem/DemExtRec.h"

namespace {

template <class R>
BOOL GetDm(const DEMELM* elm, R& rec) {
  std::vector<BYTE> b;
  // A missing block stops here before the record is touched.
  return DemGetElmBlock(elm, R::kCode, b) && rec.FromBytes(b.data(), b.size());
}

template <class R>
BOOL SetDm(DEMELM* elm, const R& rec) {
  std::vector<BYTE> b;
  rec.ToBytes(b);
  return DemSetElmBlock(elm, R::kCode, b);
}

}  // namespace

BOOL GetDM_ExtElm(const DEMELM* elm, CDMElementRec& rec, int nIdx) { return nIdx == 0 && GetDm(elm, rec); }
BOOL GetDM_ExtElm(const DEMELM* elm, CDMGrupRec& rec) { return GetDm(elm, rec); }
BOOL GetDM_ExtElm(const DEMELM* elm, CDMAttrRecTbl& rec) { return GetDm(elm, rec); }
// Element and group records share a code, so storing one replaces the other.
BOOL SetDM_ExtElm(DEMELM* elm, const CDMElementRec& rec) { return SetDm(elm, rec); }
BOOL SetDM_ExtElm(DEMELM* elm, const CDMGrupRec& rec) { return SetDm(elm, rec); }
BOOL SetDM_ExtElm(DEMELM* elm, const CDMAttrRecTbl& rec) { return SetDm(elm, rec); }
