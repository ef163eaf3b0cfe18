/*
 * Supplies the part programs that draw parcels, traverses and road centre lines. One factory is
 * registered under the library name of each program number, and the object it makes tells the
 * three apart by that number. Parcels go to the builder's own parcel drawing; for the other two
 * the point addresses are read from the part record, turned into coordinates and stored as a
 * polyline.
 */
#include "svyhost/SamplePrograms.h"

#include <vector>

#include "documents/CVSvyPartDocument.h"
#include "framelib/CVPartPrg.h"
#include "framelib/CVPartPrgLoader.h"
#include "partdb/CPartDB.h"
#include "partdb/PartDbDef.h"
#include "partdrawing/SvyPartZu.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzJkn_Attr.h"
#include "partdrawing/SvyPzJkn_AttrRec.h"
#include "svyhost/SampleParts.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"
#include "zadb/SvyZaRec.h"

namespace svyhost {

namespace {

constexpr DWORD kTraversePoint = 0x0800;

class SamplePrg : public CVPartPrg {
 public:
  SamplePrg(CVDocument* pDoc, WORD wPrgNo) : CVPartPrg(pDoc, wPrgNo) {}

  // Returns 1 when the part was drawn and 0 otherwise, which SamplePartzu::Build takes as a
  // failure. PartEnd closes what PartStart opened even when DrawLine gives 0.
  int Calc(ULONG ulRecNo, int nMode, void*) override {
    auto* doc = dynamic_cast<CVSvyPartDocument*>(GetDocument());
    if (nMode != PARTPRG_CALC_DRAW || !doc) return 0;
    SvyPartZu zu(doc);
    if (!zu.IsOk()) return 0;
    zu.PartStart(ulRecNo);
    int done = 1;
    if (GetPrgNo() == kSamplePrgKakuti) zu.MakeKakuti(ulRecNo, 1, 0, 0, 0, nullptr);
    else done = DrawLine(zu, ulRecNo);
    zu.PartEnd(1);
    return done;
  }

 private:
  // the points of the part's first point field, in order
  std::vector<DWORD> Points(ULONG ulRecNo) const {
    std::vector<DWORD> out;
    void* h = GetDocument()->GetPartDBHandle();
    PartData d;
    if (!h || !CPartDB(h, GetPrgNo()).Get(ulRecNo, d)) return out;
    // Must match the fields that MakeTraverse and MakeRoad write.
    const DWORD field = GetPrgNo() == kSamplePrgTraverse ? PARTFC_ZA1(1) : PARTFC_ZA2(1);
    const int r = d.FindRecType(field);
    // A negative r means the part has no such field; the result is then empty and DrawLine returns
    // 0.
    for (int i = 0; r >= 0 && i < d.GetRepCnt(r); ++i) {
      DWORD a = 0;
      if (d.GetRepFieldData(r, i, field, a)) out.push_back(a);
    }
    return out;
  }

  int DrawLine(SvyPartZu& zu, ULONG ulRecNo) {
    const std::vector<DWORD> pts = Points(ulRecNo);
    // POLY takes its size as an unsigned short, so a larger count would wrap in the cast below.
    if (pts.size() < 2 || pts.size() > 0xFFFF) return 0;
    POLY line((unsigned short)pts.size());
    for (DWORD a : pts) {
      SvyZaRec r;
      if (zu.GetZahyouRec(a, r) && r.HasXY()) line.Add(r.GetPT());
    }
    const bool traverse = GetPrgNo() == kSamplePrgTraverse;
    // Only the inner points get the flag: of five points, those at index 1, 2 and 3. The existing
    // code bits are kept.
    if (traverse)
      for (size_t i = 1; i + 1 < pts.size(); ++i) zu.SetZahyouCode(pts[i], zu.GetZahyouCode(pts[i]) | kTraversePoint);
    // the block of the program's lines in the document's conditions, when it has one
    WORD set = 0, color = traverse ? 4 : 1;
    BYTE width = traverse ? 1 : 2, style = traverse ? 0 : 1;
    if (traverse && zu.PzDocJkn()) {
      CString table;
      SvyPzJkn_LineAttr& attr = zu.PzDocJkn()->GetLineAttr(kSamplePrgTraverse, SJIS("多角線"), table, set);
      if (SvyPzJkn_AttrRec* rec = attr.IsOk() ? attr.GetAttrRec(0) : nullptr) {
        color = (WORD)rec->GetColorNo();
        width = (BYTE)rec->GetWidthNo();
        style = (BYTE)rec->GetStyleNo();
      }
    }
    zu.MakePartPly(set, line, color, style, width, 0);
    return 1;
  }
};

CVPartPrg* CreatePartPrg(CVDocument* pDoc, WORD wPrgNo) { return new SamplePrg(pDoc, wPrgNo); }

}  // namespace

// Build calls this before it opens the binder, so the names are registered when the programs are
// asked for.
void RegisterSamplePrograms() {
  for (WORD prg : {kSamplePrgKakuti, kSamplePrgTraverse, kSamplePrgRoad})
    svy::RegisterNamedLibrary(CVPartPrgLoader::LibraryName(prg), {{PARTPRG_ENTRY, &CreatePartPrg}});
}

}  // namespace svyhost
