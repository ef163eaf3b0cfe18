/*
 * Reads DM codes from the extension records of elements and gathers the distinct codes a whole
 * model uses. The gathering walks depth first from the root and asks the single-element query
 * about each element it meets. A set shared by the whole recursion spots repeats, while the vector
 * keeps the order of first meeting.
 */
#include "dem/VDmExtAPI.h"

#include <memory>
#include <unordered_set>

#include "dem/DEM.h"
#include "dem/DEMELM.h"
#include "dem/DEMROOT.h"
#include "dem/DmCommon.h"
#include "dem/DmExtElm.h"

BOOL VDmExtAPI_GetDmInfoSimple(const DEMELM* pElm, WORD* pCode, BYTE* pSub, BYTE* pThird, int bGroup) {
  if (!pElm) return FALSE;
  CDMElementRec rec;
  if (GetDM_ExtElm(pElm, rec)) {
    if (pCode) *pCode = rec.wDmCode;
    if (pSub) *pSub = rec.bSubNo;
    if (pThird) *pThird = rec.bTypeClass;
    return TRUE;
  }
  CDMGrupRec grp;
  if (bGroup && pElm->IsSubBlk() && GetDM_ExtElm(pElm, grp)) {
    if (pCode) *pCode = grp.wDmCode;
    if (pSub) *pSub = grp.bSubNo;
    if (pThird) *pThird = 0xFF;
    return TRUE;
  }
  return FALSE;
}

namespace {

void Collect(DEMOBJ& parent, std::unordered_set<DWORD>& seen, std::vector<DWORD>& table, int depth) {
  // the model's own nesting is bounded, but a damaged one is not trusted to be
  if (depth > 64) return;
  parent.ResetChild();
  while (std::unique_ptr<DEMOBJ> child{parent.GetNextChild(DEMWALK_LIVE)}) {
    if (auto* e = dynamic_cast<DEMELM*>(child.get())) {
      WORD code = 0;
      BYTE sub = 0, third = 0;
      if (VDmExtAPI_GetDmInfoSimple(e, &code, &sub, &third, 0)) {
        // The low byte comes from the element's present type, not from the third byte of its
        // record. Code 0x0834, sub-number 1 and class 2 pack to 0x08340102.
        DWORD w = (DWORD(code) << 16) | (DWORD(sub) << 8) | DmElmTypeClass(DmGetElmType(e));
        if (seen.insert(w).second) table.push_back(w);
      }
      // Of the elements, just groups are descended into; children that are not elements skip this
      // test and always are.
      if (!e->IsSubBlk()) continue;
    }
    Collect(*child, seen, table, depth + 1);
  }
}

}  // namespace

int VDmExtAPI_GetUseDmInfoTable(DEM* pDem, int, int, std::vector<DWORD>& table) {
  table.clear();
  if (!pDem) return 0;
  DEMROOT root(pDem);
  std::unordered_set<DWORD> seen;
  Collect(root, seen, table, 0);
  return (int)table.size();
}
