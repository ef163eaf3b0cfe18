// The paper rectangle of a part's drawing and the coordinate points a part's record holds.
#include <algorithm>

#include "datamodel/TrelkSvySysData.h"
#include "dem/DemFunc.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/Tlk.h"
#include "geometry/RECTX.h"
#include "partdb/PartData.h"
#include "partdb/PartDbMng.h"
#include "partdrawing/TSvyPartzuDB.h"

namespace {

// The stored extent of a part on the paper of a document: its four corners through the
// document's area matrix; 0, and the rectangle untouched, without matrix or extent.
int PartPaperRect(TSvyPartzuDB* db, CVDocument* pDoc, ULONG ulPart, RECTX& rect) {
  MTRX m;
  if (!db || !Tamrel_GetPartzuUPMtrx(pDoc, 0, m)) return 0;
  const RECTX* ext = db->GetPartArea(ulPart);
  if (!ext) return 0;
  const PT c[4] = {m.XY(PT(ext->x1, ext->y1)), m.XY(PT(ext->x2, ext->y1)), m.XY(PT(ext->x2, ext->y2)),
                   m.XY(PT(ext->x1, ext->y2))};
  RECTX r(c[0].x, c[0].y, c[0].x, c[0].y);
  for (const PT& p : c) {
    r.x1 = std::min(r.x1, p.x);
    r.y1 = std::min(r.y1, p.y);
    r.x2 = std::max(r.x2, p.x);
    r.y2 = std::max(r.y2, p.y);
  }
  rect = r;
  return 1;
}

}  // namespace

int TrelkSvySysData::GetPartPRect(CVDocument* pDoc, ULONG ulPart, WORD& wFlag, RECTX& rect) {
  CVDocument* active = TlkGetActiveDocument();
  if (!active || !active->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument))) return 0;
  TSvyPartzuDB* db = GetPartzuDB();
  DemInitRectx(rect);
  wFlag = 0;
  const CDWordArray& list = m_partDspArray;
  if (list.GetSize() < 2 || list[0] != ulPart) return PartPaperRect(db, pDoc, ulPart, rect);
  bool found = false;
  for (INT_PTR i = 0; i < list.GetSize(); i++) {
    RECTX r;
    if (!PartPaperRect(db, pDoc, list[i], r)) continue;
    if (!found) rect = r;
    else rect |= r;
    found = true;
  }
  return found ? 1 : 0;
}

int TrelkSvySysData::GetZahyouInPart(ULONG ulPart, CDWordArray& out) {
  out.RemoveAll();
  return GetZahyouInPartContinue(ulPart, out);
}

int TrelkSvySysData::GetZahyouInPartContinue(ULONG ulPart, CDWordArray& out) {
  PartData data;
  if (!m_hPartDB || PartDB_Get(m_hPartDB, ToPrgNo(ulPart), ulPart, data, 0) != 0) return 0;
  for (int r = 0; r < data.GetRecTypeNum(); ++r) {
    const bool fix = data.GetRecType(r) == PARTRT_FIX;
    const int rows = fix ? 1 : data.GetRepCnt(r);
    for (int f = 0; f < data.GetFieldNum(r); ++f) {
      const DWORD code = data.GetFieldCode(r, f);
      if (!IsSvyZaCode(code)) continue;
      for (int i = 0; i < rows; ++i) {
        DWORD v = 0;
        if (fix ? data.GetFixFieldData(r, code, v) : data.GetRepFieldData(r, i, code, v)) out.Add(v);
      }
    }
  }
  return 1;
}
