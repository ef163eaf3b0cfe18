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
#include "partdrawing/SvyPartZu.h"
#include "partdrawing/TSvyPartzuDB.h"

// Finds the paper rectangle of a part's drawing and gathers the points its record names. When
// m_partDspArray has at least two entries and starts with the asked part, the rectangles of all
// its entries are joined, and entries without one are passed over; otherwise the part is measured
// alone. GetZahyouInPart empties the output and hands over to GetZahyouInPartContinue, which only
// appends, so several parts can be gathered in one array.
int TrelkSvySysData::GetPartPRect(CVDocument* pDoc, ULONG ulPart, WORD& wFlag, RECTX& rect) {
  CVDocument* active = TlkGetActiveDocument();
  if (!active || !active->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument))) return 0;
  DemInitRectx(rect);
  wFlag = 0;
  const CDWordArray& list = m_partDspArray;
  if (list.GetSize() < 2 || list[0] != ulPart) return SvyPartZu::GetPartPRect(pDoc, 0, ulPart, rect);
  bool found = false;
  for (INT_PTR i = 0; i < list.GetSize(); i++) {
    RECTX r;
    if (!SvyPartZu::GetPartPRect(pDoc, 0, list[i], r)) continue;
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
        // Values are added as they are found, so a point named in two fields appears twice.
        if (fix ? data.GetFixFieldData(r, code, v) : data.GetRepFieldData(r, i, code, v)) out.Add(v);
      }
    }
  }
  return 1;
}
