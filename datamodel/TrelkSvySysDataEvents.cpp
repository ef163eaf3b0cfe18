// How the binder's survey data follows its databases: coordinate-point and part events keep
// the current part document's object maps, the points' use counts and the part drawings in
// step; the filling after a part document is loaded or repaired; the remaking of parts after
// a point they use changed.
#include <algorithm>
#include <vector>

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/TrelkSvySysData.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyKktBar.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocTemplate.h"
#include "framelib/CVDocView.h"
#include "framelib/CVPartMngBar.h"
#include "framelib/CVPartPrg.h"
#include "framelib/CVSvyFlowBar.h"
#include "framelib/Tlk.h"
#include "launcher/CVSvyWinsBar.h"
#include "mfc/CWaitCursor.h"
#include "partdb/CPartList.h"
#include "partdb/PartData.h"
#include "partdb/PartDbMng.h"
#include "partdb/PartRecHeader.h"
#include "partdrawing/SvyPartZu.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "suite/RoadKz.h"
#include "zadb/CSvyZaDB.h"

namespace {

// Bit 14 of a part record's switch word: the part shows while its block's display selection is off.
constexpr DWORD kPartDrawFlag = 0x4000;
// Bit 29 of the code that MapEntries returns with a part number. ReMakePartzu passes over a part
// whose code lacks it.
constexpr DWORD kRemakeMark = 0x20000000;
constexpr ULONG kNone = 0xFFFFFFFF;

// The application's current document when it is a survey part document: the active one,
// or without an active document the current part document.
CVSvyPartDocument* CurPartDoc() {
  CVApp* app = TlkGetApp();
  if (!app) return nullptr;
  // An active document of another kind still wins here: the cast below then gives null and there
  // is no second try with the current part document, so the event handlers do nothing while such a
  // document is active.
  CVDocument* cur = TlkGetActiveDocument(app);
  if (!cur) cur = app->GetCurPartDocument();
  return dynamic_cast<CVSvyPartDocument*>(cur);
}

// Every value of every field of a record, with its field code.
template <class F>
void ForEachValue(const PartData& d, F f) {
  for (int r = 0; r < d.GetRecTypeNum(); ++r) {
    const bool fix = d.GetRecType(r) == PARTRT_FIX;
    // A fixed record type has one row, a repeated one has GetRepCnt rows, so a repeated type with
    // no rows gives no calls at all.
    const int rows = fix ? 1 : d.GetRepCnt(r);
    for (int fi = 0; fi < d.GetFieldNum(r); ++fi) {
      const DWORD code = d.GetFieldCode(r, fi);
      for (int i = 0; i < rows; ++i) {
        DWORD v = 0;
        // A value that cannot be read is skipped, so f never receives the preset 0 in its place. A
        // point held in two fields is passed twice, and the use counts rely on that being the same
        // when adding and when taking back.
        if (fix ? d.GetFixFieldData(r, code, v) : d.GetRepFieldData(r, i, code, v)) f(r, code, v);
      }
    }
  }
}

// The top four bits of the code are ignored, so 0x10E60000 counts as mixed just like 0x00E60000.
bool IsMixedCode(DWORD code) { return (code & 0x0FFFFFFF) == 0xE60000; }
// a mixed value with the top bit set is a point's address (0xFFFFFFFF stays none)
bool MixedIsAddr(DWORD v) { return (v & 0x80000000) != 0; }
// 0x80000012 gives address 0x12. All ones is kept apart because clearing its top bit would turn
// "none" into 0x7FFFFFFF, which looks like an address.
DWORD MixedAddr(DWORD v) { return v == kNone ? kNone : (v & 0x7FFFFFFF); }

// Bits 20 to 23 must be 3 and bits 16 to 19 neither D nor F: 0x320065 passes, 0x3D0000 does not.
bool IsMapPartCode(DWORD code) {
  const DWORD nib = code & 0xF0000;
  return nib != 0xD0000 && nib != 0xF0000 && (code & 0xF00000) == 0x300000;
}

// Reads the part's record; false when its program or record cannot be had.
bool ReadPart(void* hPartDB, ULONG part, WORD& prg, PartData& data) {
  // PartDB_Get needs the program number as well, so it is looked up from the record number first.
  // Both calls report success as 0.
  if (!hPartDB || PartDB_GetDBNoFromRecNo(hPartDB, part, prg) != 0) return false;
  return PartDB_Get(hPartDB, prg, part, data, 0) == 0;
}

// the object numbers of a map, taken before handlers that may change it run
std::vector<std::pair<DWORD, DWORD>> MapEntries(CVSvyObjMap* map) {
  std::vector<std::pair<DWORD, DWORD>> out;
  if (!map) return out;
  DWORD no = 0, code = 0;
  for (POSITION pos = map->GetStartPosition(); pos && map->GetNext(pos, no, code);) out.push_back({no, code});
  return out;
}

}  // namespace

// ---------------------------------------------------------------------------
// events

void TrelkSvySysData::OnZDbEvent(tagSVYZADB_EVT_TYPE type, unsigned short flag, unsigned long address) {
  if (!CurPartDoc() || type < 1 || type > 11) return;
  // Flag 0 makes the change set m_bZaNeedUndo; with another flag the maps and drawings are still
  // kept in step, but the undo mark is left alone.
  const bool undoable = flag == 0;
  switch (type) {
    case SVYZADB_EVT_APPEND:
      NewObjMap(address, 0);
      if (undoable) m_bZaNeedUndo = 1;
      CreateZahyouZu(address);
      break;
    case SVYZADB_EVT_PREPUT:
      // The parts that use the point are only marked here; ReMakePartzu recalculates them later.
      // The point's old drawing is removed now, and the put event that follows draws it anew.
      SetRemakePartOnZaChange(address);
      RemoveZahyouZu(address);
      break;
    case SVYZADB_EVT_PUT:
    case SVYZADB_EVT_RESTORE:
      if (undoable) m_bZaNeedUndo = 1;
      CreateZahyouZu(address);
      break;
    case SVYZADB_EVT_PREDELETE:
    // The drawing goes before the record does. The delete and trash events that come afterwards
    // have only the undo mark left to set.
    case SVYZADB_EVT_PRETRASH: RemoveZahyouZu(address); break;
    case SVYZADB_EVT_DELETE:
    case SVYZADB_EVT_TRASH:
      if (undoable) m_bZaNeedUndo = 1;
      break;
    default: break;
  }
}

void TrelkSvySysData::OnPartDbEvent(tagPARTDB_EVT_TYPE type, tagPARTDB_EVT_MODE mode, unsigned long ulRecNo,
                                    PARTDB_BLKTYPE block, unsigned short wN) {
  TrelkSysData::OnPartDbEvent(type, mode, ulRecNo, block, wN);
  CVSvyPartDocument* doc = CurPartDoc();
  if (!doc) return;
  auto* sub = dynamic_cast<CVTamrelSubData*>(doc->GetSubData());
  // The maps, counts and drawings are touched only in mode 1 or when the document's sub data
  // reports IsPartzuDB. The bars at the end are told of the event in either case.
  const bool update = (mode == 1 || (sub && sub->IsPartzuDB())) && m_hPartDB && type >= 101 && type <= 120;
  WORD prg = 0;
  PartData rec;
  if (update && (type == 101 || (type >= 114 && type <= 116) || type == 119 || type == 120) &&
      ReadPart(m_hPartDB, ulRecNo, prg, rec)) {
    const ULONG part = rec.GetRecNo();
    switch (type) {
      // The record is read as it stands at the time of the event. If an edit moves a part from
      // point 5 to point 7, the event before the put lowers the count of 5 and the put itself
      // raises that of 7. Both branches must therefore handle the same fields, or the counts
      // drift.
      case PARTDB_EVT_APPEND:
        NewObjMap(part, 1);
        SetUseZaCnt(rec, +1);
        SetObjMap(rec, 0);
        CreatePartZu(rec);
        break;
      case PARTDB_EVT_PREPUT:
        RemovePartZu(part);
        SetObjMap(rec, 1);
        SetUseZaCnt(rec, -1);
        break;
      case PARTDB_EVT_PUT:
      case PARTDB_EVT_RESTORE:
        SetUseZaCnt(rec, +1);
        SetObjMap(rec, 0);
        CreatePartZu(rec);
        break;
      case PARTDB_EVT_PRETRASH:
        SetSelectSw(ulRecNo, 0, 1);
        RemovePartZu(part);
        SetUseZaCnt(rec, -1);
        SetObjMap(rec, 1);
        break;
      // Removal goes further than trashing: with link delete on, parts this one refers to that
      // nobody else uses go to the trash can, and so can its kind-2 points. The selection is
      // cleared first, while the part's drawing and map links still exist.
      case PARTDB_EVT_PREREMOVE:
        SetSelectSw(ulRecNo, 0, 1);
        RemovePartZu(part);
        DeleteUsePartADDCAL(rec);
        SetUseZaCntZaDelete(rec, -1);
        SetObjMap(rec, 1);
        break;
      default: break;
    }
  }
  // The bars are told last, so they find the maps and counts already brought up to date.
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  if (!frame) return;
  if (CVSvyKktBar* kkt = frame->PKktBar()) kkt->OnPartDbEvent(type, mode, ulRecNo, block, wN);
  if (CVSvyWinsBar* wins = frame->PSvyWinsBar()) wins->OnPartDbEvent(type, mode, ulRecNo, block, wN);
  if (CVSvyFlowBar* flow = frame->PSvyFlowBar()) flow->OnPartDbEvent(type, mode, ulRecNo, block, wN);
}

// Works in two passes: the first sets the use count of each point to 0, the second adds the
// references of the active parts. A point stored with count 7 but used once each by two active
// parts ends with 2. Swapping the passes would wipe the new counts.
int TrelkSvySysData::OnAfterLoadData(CVDocument* pDoc, int bFillMaps) {
  auto* doc = dynamic_cast<CVSvyPartDocument*>(pDoc);
  if (!doc) return 0;
  if (void* h = GetZaDBHandle()) {
    CSvyZaDB db(h);
    SVYZAFFBLK blk;
    // The addresses are gathered first, so the search is finished before counts are written to the
    // same database.
    std::vector<DWORD> addrs;
    while (db.FindNext(blk)) addrs.push_back(blk.dwAddr);
    SvyPartZu zu(doc);
    for (DWORD a : addrs) {
      if (bFillMaps) NewObjMap(a, 0);
      // the counts are counted afresh below, so that a load never adds to what was stored
      if (db.GetRef(a) != 0) db.SetRef(a, 0);
      // This test comes after the reset, so points that are not valid have their old count cleared
      // too, though they get no drawing.
      if (!db.IsValid(a) || !zu.IsOk()) continue;
      zu.MakeZahyou(a, 0);
      if (!(zu.GetZahyouCode(a) & 0xFFFF00)) zu.SetZahyouCode(a, zu.GetZahyouCode(a) | 0x100);
    }
  }
  if (bFillMaps && m_hPartDB) {
    for (int i = 0; i < GetDBCnt(); ++i) {
      CString group, name;
      WORD prg = 0;
      if (!EnumDBNoName(i, group, prg, name)) continue;
      DWORD rec = 0;
      if (PartDB_GetTopNo(m_hPartDB, prg, rec) != 0) continue;
      // The chain ends at 0, at all ones or at a failed step to the next record, whichever comes
      // first.
      while (rec != kNone && rec != 0) {
        NewObjMap(rec, 1);
        if (PartDB_GetNextNo(m_hPartDB, prg, rec) != 0) break;
      }
    }
  }
  // The walk goes over the part map, not the database: with bFillMaps 0 only parts already in the
  // map are counted and drawn.
  for (const auto& [part, code] : MapEntries(GetPMap())) {
    (void)code;
    if (!m_hPartDB || PartDB_IsActive(m_hPartDB, part) != 0) continue;
    const WORD prg = ToPrgNo(part);
    PartData rec;
    CVPartPrg* program = GetPartProgram(prg);
    // Program 301 may lack a program object. Its parts still add to the point counts, but are
    // neither linked in the maps nor calculated.
    if (!program && prg != 301) continue;
    if (PartDB_Get(m_hPartDB, prg, part, rec, 0) != 0) continue;
    SetUseZaCnt(rec, +1);
    if (!program) continue;
    if (bFillMaps) SetObjMap(rec, 0);
    program->Calc(part, 4, nullptr);
  }
  return 1;
}

// ---------------------------------------------------------------------------
// object maps

void TrelkSvySysData::NewObjMap(ULONG ulNo, int bPart) {
  if (CVSvyObjMap* map = bPart ? GetPMap() : GetZMap()) map->NewMap(ulNo);
}

void TrelkSvySysData::RemoveObjMap(ULONG ulNo, int bPart) {
  if (CVSvyObjMap* map = bPart ? GetPMap() : GetZMap()) map->RemoveMap(ulNo);
}

void TrelkSvySysData::SetSelectSw(ULONG ulNo, int bSelect, int bPart) {
  if (CVSvyObjMap* map = bPart ? GetPMap() : GetZMap()) map->SetSelectSw(ulNo, bSelect);
}

// Links or unlinks the part with the points and parts its fields name, then settles whether each
// such point is drawn. The part's own draw switch is set before the fields are walked, because the
// points ask CanDraw of their users, this part included.
void TrelkSvySysData::SetObjMap(const PartData& rec, int bRemove) {
  CVSvyObjMap* zmap = GetZMap();
  CVSvyObjMap* pmap = GetPMap();
  if (!zmap || !pmap) return;
  const ULONG part = rec.GetRecNo();
  // the part's draw switch: shown, unless its block's display selection is off, when the
  // record's own display flag decides
  CVDocView* view = TlkGetActiveView(TlkGetApp());
  CVDocument* viewDoc = view ? view->GetDocument() : nullptr;
  auto* sub = dynamic_cast<CVTamrelSubData*>(viewDoc ? viewDoc->GetSubData() : nullptr);
  // When the active view's document has no fitting sub data, the document that owns the point map
  // supplies the display settings. With neither, the part's draw switch stays as it was.
  if (!sub) sub = dynamic_cast<CVTamrelSubData*>(zmap->GetDoc() ? zmap->GetDoc()->GetSubData() : nullptr);
  if (sub) {
    int dispSel = 1;
    BYTE blkSw = 0;
    int sw = 1;
    if (sub->PzDocJkn().IsInPrgNoToBlk(ToPrgNo(part), dispSel, blkSw) && dispSel == 0)
      sw = (rec.GetSwFlag() & kPartDrawFlag) ? 1 : 0;
    pmap->SetDrawSw(part, sw, 0);
  }
  void* h = GetZaDBHandle();
  const int zahyouSel = m_pPzSysJkn ? m_pPzSysJkn->GetZahyouSel() : 0;
  ForEachValue(rec, [&](int, DWORD code, DWORD v) {
    if (IsSvyZaCode(code)) {
      if (bRemove) zmap->DelPartPart(v, part);
      else zmap->AddPartPart(v, part);
      // Without a point database the links above are still kept; only the draw switches and the
      // redrawing are left out.
      if (!h) return;
      CSvyZaDB db(h);
      int sw = 1;
      const int users = zmap->GetPartPartCnt(v);
      bool anyDrawn = false;
      for (int i = 0; i < users && !anyDrawn; ++i) anyDrawn = pmap->CanDraw(zmap->GetPartPartNo(v, i)) != 0;
      // The link was changed first, so a part being removed no longer has a say. Two users both
      // hidden give 0; one shown of two gives 1, unless the point selection is on, when
      // IsUserKannizu decides. A point with no users is not hidden by this rule.
      if (users > 0 && !anyDrawn) sw = 0;
      else if (zahyouSel) sw = db.IsUserKannizu(v) ? 1 : 0;
      zmap->SetDrawSw(v, sw, 0);
      DrawPartzu(v, 0, sw, sw);
    } else if (IsMapPartCode(code)) {
      if (bRemove) pmap->DelPartPart(v, part);
      else pmap->AddPartPart(v, part);
    }
  });
}

// ---------------------------------------------------------------------------
// use counts

namespace {
// The count is held within a WORD: 0 lowered by 1 stays 0, and 65535 raised by 1 stays 65535. The
// new count is stored before the point is handed to the trash can.
void AdjustRef(CSvyZaDB& db, DWORD addr, int delta, bool trash) {
  const int count = std::clamp(db.GetRef(addr) + delta, 0, 0xFFFF);
  db.SetRef(addr, (WORD)count);
  if (trash) db.ToTrashCan(addr, 0);
}
}  // namespace

// Adds nDelta once for each reference, so a point named in three fields changes by three. Taking
// back must use the record contents that were added, which is why the events before a change call
// this with -1 on the old record.
void TrelkSvySysData::SetUseZaCnt(const PartData& rec, int nDelta) {
  void* h = GetZaDBHandle();
  if (!h) return;
  CSvyZaDB db(h);
  ForEachValue(rec, [&](int, DWORD code, DWORD v) {
    if (IsSvyZaCode(code)) AdjustRef(db, v, nDelta, false);
    else if (IsMixedCode(code) && MixedIsAddr(v)) AdjustRef(db, MixedAddr(v), nDelta, false);
  });
}

// Link delete is a setting of the part manager's active view; when the bar, the view or either
// window does not exist, it counts as off.
int TrelkSvySysData::IsLinkDelete() const {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  CVPartMngBar* bar = frame ? frame->PPartMngBar() : nullptr;
  CVPartMngView* view = bar ? bar->GetView(bar->GetActiveViewType()) : nullptr;
  return bar && bar->GetSafeHwnd() && view && view->GetSafeHwnd() && view->m_bLinkDelete ? 1 : 0;
}

void TrelkSvySysData::SetUseZaCntZaDelete(const PartData& rec, int nDelta) {
  const bool link = IsLinkDelete() != 0;
  void* h = GetZaDBHandle();
  if (!h) return;
  CSvyZaDB db(h);
  // per record type: the kind-1 points and the mixed addresses first, then the kind-2 points
  for (int r = 0; r < rec.GetRecTypeNum(); ++r) {
    std::vector<std::pair<DWORD, DWORD>> values;
    ForEachValue(rec, [&](int rr, DWORD code, DWORD v) {
      // ForEachValue walks the whole record each time, so values of the other record types are
      // dropped here.
      if (rr == r) values.push_back({code, v});
    });
    for (const auto& [code, v] : values) {
      if (IsSvyZaCodeSp(code, 1)) AdjustRef(db, v, nDelta, false);
      else if (IsMixedCode(code) && MixedIsAddr(v)) AdjustRef(db, MixedAddr(v), nDelta, false);
    }
    for (const auto& [code, v] : values)
      if (IsSvyZaCodeSp(code, 2)) AdjustRef(db, v, nDelta, link);
  }
}

void TrelkSvySysData::DeleteUsePartADDCAL(const PartData& rec) {
  CPartList* list = GetPartList();
  if (!IsLinkDelete() || !list) return;
  std::vector<DWORD> parts;
  ForEachValue(rec, [&](int, DWORD code, DWORD v) {
    // A mixed value without the top bit is a part number, not a point address, and so belongs to
    // this list.
    if (IsSvyPartCode(code) || (IsMixedCode(code) && !MixedIsAddr(v))) parts.push_back(v);
  });
  for (DWORD p : parts) {
    PartRecHeader head;
    if (list->GetPartHeader(p, head) && head.GetRefCnt() == 0) list->ToTrashCan(p);
  }
}

// ---------------------------------------------------------------------------
// part drawings

void TrelkSvySysData::CreatePartZu(const PartData& rec) {
  // Nothing is drawn here directly: the part's program makes the drawing in Calc, and a part
  // without a program gets none.
  WORD prg = 0;
  if (!m_hPartDB || PartDB_GetDBNoFromRecNo(m_hPartDB, rec.GetRecNo(), prg) != 0) return;
  if (CVPartPrg* program = GetPartProgram(prg)) program->Calc(rec.GetRecNo(), 4, nullptr);
}

void TrelkSvySysData::CreateZahyouZu(ULONG ulAddr) {
  CVSvyPartDocument* doc = CurPartDoc();
  if (!doc) return;
  SvyPartZu zu(doc);
  if (!zu.IsOk()) return;
  zu.MakeZahyou(ulAddr, 0);
  const DWORD code = zu.GetZahyouCode(ulAddr);
  // A code with bits 8 to 23 all clear gets 0x100, as after loading: 0x05 becomes 0x105, while
  // 0x205 stays.
  if (!(code & 0xFFFF00)) zu.SetZahyouCode(ulAddr, code | 0x100);
  zu.DrawZahyou(ulAddr, 1);
}

void TrelkSvySysData::RemovePartZu(ULONG ulPart) {
  // Road parts have their records in the road database, so they are removed there and the drawing
  // builder is not used.
  if (IsRoadPartNo(ulPart)) {
    if (void* road = GetRoadKzDBHandle()) RoadKzMake(road, 0xFFFFFFFF).RemoveRecInAllPart(ulPart);
    return;
  }
  CVSvyPartDocument* doc = CurPartDoc();
  if (!doc) return;
  SvyPartZu zu(doc);
  if (zu.IsOk()) zu.RemovePart(ulPart, 1);
}

namespace {
// Runs f on a builder made for this one call. Without a current survey part document, or when the
// builder is not ready, f is not run and the callers below do nothing, without a report.
template <class F>
void OnBuilder(F f) {
  CVSvyPartDocument* doc = CurPartDoc();
  if (!doc) return;
  SvyPartZu zu(doc);
  if (zu.IsOk()) f(zu);
}
}  // namespace

void TrelkSvySysData::RemoveZahyouZu(ULONG ulAddr) {
  OnBuilder([&](SvyPartZu& zu) { zu.RemoveZahyou(ulAddr, 1); });
}
void TrelkSvySysData::TrashPartZu(ULONG ulPart) {
  OnBuilder([&](SvyPartZu& zu) { zu.TrashPart(ulPart, 1); });
}
void TrelkSvySysData::TrashZahyouZu(ULONG ulAddr) {
  OnBuilder([&](SvyPartZu& zu) { zu.TrashZahyou(ulAddr, 1); });
}
void TrelkSvySysData::ActivePartZu(ULONG ulPart) {
  OnBuilder([&](SvyPartZu& zu) { zu.ActivePart(ulPart, 1); });
}
void TrelkSvySysData::ActiveZahyouZu(ULONG ulAddr) {
  OnBuilder([&](SvyPartZu& zu) { zu.ActiveZahyou(ulAddr, 1); });
}

// ---------------------------------------------------------------------------
// remaking

void TrelkSvySysData::SetRemakePartOnZaChange(ULONG ulAddr) {
  CVSvyObjMap* zmap = GetZMap();
  CVSvyObjMap* pmap = GetPMap();
  if (!zmap || !pmap) return;
  const int n = zmap->GetPartPartCnt(ulAddr);
  for (int i = 0; i < n; ++i) pmap->SetPartRemakeSw(zmap->GetPartPartNo(ulAddr, i), 1);
  // A point without users leaves the flag alone, so ReMakePartzu can return at once when no part
  // is affected.
  if (n > 0) m_bNeedRemake = 1;
}

int TrelkSvySysData::ReMakePartzu(int bRedraw) {
  CWaitCursor wait;
  if (!m_bNeedRemake) return 0;
  for (const auto& [part, code] : MapEntries(GetPMap())) {
    if (!(code & kRemakeMark)) continue;
    const WORD prg = ToPrgNo(part);
    CVPartPrg* program = GetPartProgram(prg);
    PartData rec;
    // The record's contents are not used; reading it makes sure it can be had before Calc runs on
    // it.
    if (!program || !m_hPartDB || PartDB_Get(m_hPartDB, prg, part, rec, 0) != 0) continue;
    program->Calc(part, 4, nullptr);
  }
  // With the flag cleared, another call returns 0 and redraws nothing until a used point changes
  // again.
  m_bNeedRemake = 0;
  if (bRedraw) UpDateAllView(0);
  return 1;
}

void TrelkSvySysData::ReNewalPartZu() {
  for (const auto& [part, code] : MapEntries(GetPMap())) {
    (void)code;
    const WORD prg = ToPrgNo(part);
    CVPartPrg* program = GetPartProgram(prg);
    PartData rec;
    if (!program || !m_hPartDB || PartDB_IsActive(m_hPartDB, part) != 0) continue;
    if (PartDB_Get(m_hPartDB, prg, part, rec, 0) != 0) continue;
    // The old drawing is removed only after the program and the record were found, so a part that
    // cannot be calculated keeps the drawing it has.
    RemovePartZu(part);
    program->Calc(part, 4, nullptr);
  }
}

void TrelkSvySysData::UpDateAllView(int bIncludeCad) {
  CVApp* app = TlkGetApp();
  if (!app) return;
  for (CVDocument* d : app->GetAllDocuments()) {
    if (auto* part = dynamic_cast<CVSvyPartDocument*>(d)) {
      // Part documents are updated only with their part drawing switch on, CAD documents only on
      // request and when IsNotPaperDivision holds.
      if (part->GetPartzuSw()) part->AllViewUpdate();
    } else if (auto* cad = dynamic_cast<CVSvyCadDocument*>(d)) {
      if (bIncludeCad && cad->IsNotPaperDivision()) cad->AllViewUpdate();
    }
  }
}

int TrelkSvySysData::SetPartMapSelectSwAll(int bSelect) {
  CVSvyObjMap* pmap = GetPMap();
  if (!pmap || !GetZMap()) return 0;
  for (const auto& [part, code] : MapEntries(pmap)) {
    (void)code;
    const int before = pmap->GetSelectSw(part);
    pmap->SetSelectSw(part, bSelect);
    // Compared as on or off, so only parts whose state really flips are redrawn, together with the
    // points their records hold.
    if ((before != 0) == (bSelect != 0)) continue;
    DrawPartzu(part, 1, 1, 1);
    CDWordArray pts;
    GetZahyouInPart(part, pts);
    for (INT_PTR i = 0; i < pts.GetSize(); ++i) DrawPartzu(pts[i], 0, 1, 1);
  }
  return 1;
}
