// The part search: the parts whose name or remarks fit the pattern, or whose fields refer to a
// point or a parcel that fits it, go to search block 2 in list order.
#include <cstdlib>
#include <cstring>

#include "datamodel/SvyPartFindData.h"
#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "frame/CPartFindDlg.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "framelib/CVPartMngBar.h"
#include "framelib/Tlk.h"
#include "partdb/CPartList.h"
#include "partdb/PartData.h"
#include "suite/VUtility.h"
#include "win32/Mbcs.h"
#include "zadb/CSvyZaDB.h"

// Searches the parts and puts the hits in block 2. PartFind runs the dialog on the document's own
// search data, gathers once the points that fit the pattern, then tests each active part by name,
// by remarks and, through _IsFindPart, by what its fields refer to. IsFindText is the shared
// comparison for names, remarks and parcel names. Hits are held in an array and written only after
// the enumeration has ended.
BOOL TrelkSvySysData::IsFindText(const SVY_PART_FINDDATA& data, const char* pszText) {
  CString pattern = data.strPattern, text = pszText ? pszText : "";
  if (data.bIgnoreCase) {
    // lowered character by character: a trail byte is never a letter
    pattern.MakeLower();
    text.MakeLower();
  }
  // Without wildcards or the whole-text option, a part of the text is enough: "12" fits "A-12b".
  // _mbsstr steps by whole characters, so a match cannot begin in the middle of a double-byte one.
  if (!data.bWhole && !V_IsWildcard(pattern))
    return _mbsstr((const unsigned char*)(LPCTSTR)text, (const unsigned char*)(LPCTSTR)pattern) != nullptr;
  return text.GetLength() >= pattern.GetLength() && V_WildcardFit(pattern, text) == 1;
}

int TrelkSvySysData::_IsFindPart(const PartData& rec, const SVY_PART_FINDDATA& data, const CDWordArray& points) {
  CPartList* list = GetPartList();
  auto listed = [&points](DWORD v) {
    for (INT_PTR i = 0; i < points.GetSize(); ++i)
      if (points[i] == v) return true;
    return false;
  };
  for (int r = 0; r < rec.GetRecTypeNum(); ++r) {
    const bool fix = rec.GetRecType(r) == PARTRT_FIX;
    const int rows = fix ? 1 : rec.GetRepCnt(r);
    for (int f = 0; f < rec.GetFieldNum(r); ++f) {
      const DWORD code = rec.GetFieldCode(r, f);
      const bool za = data.bZaRef && IsSvyZaCode(code);
      // The low word may be 0 or 101, so 0x300000 and 0x300065 both pass. A field with 0 does not
      // fix the kind of part, so the value's own program number is tested again below.
      const bool kaku = data.bKakuRef && (code & 0xF0000) != 0xD0000 && (code & 0xF0000) != 0xF0000 &&
                        (code & 0xF00000) == 0x300000 && ((code & 0xFFFF) == 0 || (code & 0xFFFF) == 101);
      if (!za && !kaku) continue;
      for (int i = 0; i < rows; ++i) {
        DWORD v = 0;
        if (!(fix ? rec.GetFixFieldData(r, code, v) : rec.GetRepFieldData(r, i, code, v))) continue;
        if (za && listed(v)) return TRUE;
        if (kaku && list && ToPrgNo(v) == 101 && list->IsActive(v)) {
          PartRecHeader head;
          if (list->GetPartHeader(v, head) && IsFindText(data, head.GetReportName())) return TRUE;
        }
      }
    }
  }
  return FALSE;
}

int TrelkSvySysData::PartFind() {
  CPartList* list = GetPartList();
  CVApp* app = TlkGetApp();
  auto* doc = dynamic_cast<CVSvyPartDocument*>(app ? app->GetCurPartDocument() : nullptr);
  if (!doc) doc = dynamic_cast<CVSvyPartDocument*>(TlkGetActiveDocument());
  CVDocSubData* s = doc ? doc->GetSubData() : nullptr;
  if (!list || !s || !s->IsKindOf(RUNTIME_CLASS(CVTamrelSubData))) return 0;
  SVY_PART_FINDDATA& data = static_cast<CVTamrelSubData*>(s)->PartFindData();
  CPartFindDlg dlg(AfxGetMainWnd(), &data);
  if (dlg.DoModal() != IDOK) return 0;
  const int n = list->EnumDataStat(1, 0);
  if (n == 0) {
    // The enumeration is closed even when it is empty. This return leaves the earlier hits in
    // block 2 as they were.
    list->EnumDataEnd(1, 0);
    return 0;
  }
  // the points the pattern names, by name and, when it reads as one, by number
  CDWordArray points;
  points.SetSize(0, 1000);
  if (data.bZaRef && GetZaDBHandle()) {
    CSvyZaDB db(GetZaDBHandle());
    auto collect = [&](SVYZAFFBLK& blk) {
      while (db.FindNext(blk))
        if (blk.dwAddr != 0 && blk.dwAddr != SVYZA_NOADDR) points.Add(blk.dwAddr);
    };
    SVYZAFFBLK byName;
    byName.dwFlag = 0x10000008;
    byName.SetName(data.strPattern);
    collect(byName);
    // atoi reads leading digits: "12A" also searches for number 12, while "A12" gives 0 and skips
    // the number search. Both ends of the range are the same, so just that number fits.
    if (const int no = std::atoi(data.strPattern)) {
      SVYZAFFBLK byNo;
      byNo.dwFlag = 0x10000010;
      byNo.dwNo[0] = byNo.dwNo[1] = (DWORD)no;
      collect(byNo);
    }
  }
  CDWordArray found;
  found.SetSize(0, 1000);
  for (int i = 0; i < n; ++i) {
    const DWORD part = list->EnumData(1, 0, i);
    if (part == 0 || part == PARTDB_NOREC || !list->IsActive(part)) continue;
    PartData rec;
    if (!list->GetPartData(part, rec)) continue;
    const bool fits = (data.bPartName && IsFindText(data, rec.GetName())) ||
                      (data.bBikou && IsFindText(data, rec.GetBikou())) ||
                      ((data.bKakuRef || data.bZaRef) && _IsFindPart(rec, data, points));
    if (fits) found.Add(part);
  }
  list->EnumDataEnd(1, 0);
  // Block 2 is emptied even when nothing was found, so old hits do not remain; if emptying fails,
  // nothing is appended.
  if (list->AllDelFromBlk(2, 0) && found.GetSize() > 0) {
    for (INT_PTR i = 0; i < found.GetSize(); ++i)
      if (!list->AppendToBlk(2, 0, found[i])) break;
  }
  if (CVSvyFrameWnd* frame = dynamic_cast<CVSvyFrameWnd*>(AfxGetMainWnd()))
    if (CVPartMngBar* bar = frame->PPartMngBar()) bar->SetActiveViewType(3);
  return 1;
}
