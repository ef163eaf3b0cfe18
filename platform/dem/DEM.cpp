/*
 * Keeps the numbered drawing records of one document and the history of their changes. Changes
 * enter through _Append, _Flush and _Remove, which check the request, alter the record in m_store,
 * hand an UndoOp to Record and then tell the listeners through Fire. Ops gather in m_pending until
 * UndoStep(name) or CloseStep makes a step of them; undo and redo replay whole steps through
 * ApplyUndo, moving m_stepPos. Deleting an object or undoing its creation only sets a flag bit, so
 * its number and links stay usable for the history. The last part writes the records as text for
 * comparison.
 */
#include "dem/DEM.h"

#include <cinttypes>
#include <cstdio>
#include <unordered_set>

#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMEXT.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "dem/DemAttr.h"
#include "ole/Storage.h"
#include "win32/FileApi.h"

DEM::DEM() : m_store(std::make_unique<DemStore>()), m_attr(std::make_unique<DemAttr>()) {}

DEM::~DEM() = default;

// The history names records of the old store by number, so it has to go together with that store.
void DEM::Reset(std::unique_ptr<DemStore> store, WORD version) {
  m_store = std::move(store);
  m_wVersion = version;
  ClearUndo();
}

BOOL DEM::Init(const DemInitData& data) {
  m_init = data;
  m_init.pStorage = nullptr;  // the model does not keep the caller's storage
  m_lastError = DEM_OK;
  if (data.pStorage) return Load(data.pStorage) == DEM_OK;
  Reset(std::make_unique<DemStore>(), DEM_VERSION);
  m_parts.clear();
  *m_attr = DemAttr();
  DemRootRec& r = m_store->Root().b;
  r.rect = RECTX(0.0, 0.0, data.dPaperWidth, data.dPaperHeight);
  r.mtrx = data.mtrx;
  return TRUE;
}

CString DEM::GetVersionName() const {
  CString s;
  // Both bytes are shown in hexadecimal: 0x0102 gives "Ver1.02" and 0x0A10 gives "VerA.10".
  s.Format("Ver%X.%02X", (unsigned)(m_wVersion >> 8), (unsigned)(m_wVersion & 0xFF));
  return s;
}

BOOL DEM::DemMapAllFlush() {
  // every flush already brought the model's lookups up to date
  return TRUE;
}

BOOL DEM::CheckFreeSpace(int kind, int flag, DEM_FREESPACE& res) const {
  (void)flag;
  res = DEM_FREESPACE{};
  m_store->ForEach([&](const DemRecHead* h) {
    // Vacant records, left by an undone add, count as reclaimable just like deleted ones.
    if (h->no < DEM_FIRSTNO || !(h->rflags & (DEMREC_DELETED | DEMREC_VACANT))) return;
    bool take = kind == DEM_FREE_ALL || (kind == DEM_FREE_ELEMENT && h->kind == DEMOBJ_ELEMENT) ||
                (kind == DEM_FREE_EXT && h->kind == DEMOBJ_EXT);
    if (!take) return;
    res.ulCount++;
    res.ulBytes += DemStore::Bytes(h);
  });
  if (kind == DEM_FREE_ALL) {
    // numbers left unused by objects deleted before the model was stored: a compacting
    // copy reclaims them as well
    ULONG present = 0;
    m_store->ForEach([&](const DemRecHead* h) {
      if (h->no >= DEM_FIRSTNO) present++;
    });
    const ULONG next = m_store->NextNo();
    // With DEM_FIRSTNO + 10 as the next number and 7 records present, 3 numbers are gaps. They
    // raise the count but not the bytes, as no record stands behind them.
    if (next > DEM_FIRSTNO && next - DEM_FIRSTNO > present) res.ulCount += next - DEM_FIRSTNO - present;
  }
  // Status 1 means that there is nothing to reclaim.
  res.wStatus = res.ulCount ? 0 : 1;
  return TRUE;
}

BOOL DEM::GetDemInfo(DEM_INFO& info) const {
  info = DEM_INFO{};
  m_store->ForEach([&](const DemRecHead* h) {
    if (h->no < DEM_FIRSTNO || (h->rflags & DEMREC_VACANT)) return;
    info.ulCount++;
    // A deleted object is in ulCount and ulDeleted but not in the counts by kind.
    if (h->rflags & DEMREC_DELETED) {
      info.ulDeleted++;
      return;
    }
    switch (h->kind) {
      case DEMOBJ_PAGE: info.ulPage++; break;
      case DEMOBJ_DIVISION: info.ulDivision++; break;
      case DEMOBJ_ELEMENT: info.ulElement++; break;
      case DEMOBJ_EXT: info.ulExt++; break;
      default: break;
    }
  });
  return TRUE;
}

// The stored record decides the class, not the caller's kind, which only filters. An element of an
// unlisted kind still gets the general DEMELM. The caller owns the new object.
DEMOBJ* DEM::CreateObj(BYTE kind, ULONG no) {
  const DemRecHead* h = m_store->Get(no);
  if (!h || (kind && h->kind != kind)) return nullptr;
  switch (h->kind) {
    case DEMOBJ_ROOT: return new DEMROOT(this);
    case DEMOBJ_EXTROOT: return new DEMEXTROOT(this);
    case DEMOBJ_PAGE: return new DEMPAGE(this, no);
    case DEMOBJ_DIVISION: return new DEMDIVISION(this, no);
    case DEMOBJ_EXT: return new DEMEXT(this, no);
    case DEMOBJ_ELEMENT:
      switch (static_cast<const DemElmNode*>(h)->b.bKind) {
        case DELM_KIND_PT: return new DELM_PT(this, no);
        case DELM_KIND_LN: return new DELM_LN(this, no);
        case DELM_KIND_ARC: return new DELM_ARC(this, no);
        case DELM_KIND_CRL: return new DELM_CRL(this, no);
        case DELM_KIND_PLN: return new DELM_PLN(this, no);
        case DELM_KIND_MPLN: return new DELM_MPLN(this, no);
        case DELM_KIND_STR: return new DELM_STR(this, no);
        case DELM_KIND_SYM: return new DELM_SYM(this, no);
        case DELM_KIND_CLOTHOID: return new DELM_CLOTHOID(this, no);
        case DELM_KIND_GROUP: return new DELM_GRP(this, no);
        default: return new DEMELM(this, no);
      }
    default: return nullptr;
  }
}

ULONG DEM::GetPageNoFromOrder(WORD order, int withDeleted) const {
  WORD i = 0;
  for (ULONG n = m_store->Root().first; n != DEM_NONE;) {
    const DemRecHead* h = m_store->Get(n);
    if (!h) break;
    // Vacant pages are passed over even with the switch set. With pages A, B (deleted) and C,
    // order 1 gives C without the switch and B with it.
    bool counts =
        h->kind == DEMOBJ_PAGE && !(h->rflags & DEMREC_VACANT) && (withDeleted || !(h->rflags & DEMREC_DELETED));
    if (counts) {
      if (i == order) return n;
      i++;
    }
    n = h->next;
  }
  return DEM_NONE;
}

ULONG DEM::GetPageCount(int withDeleted) const {
  ULONG c = 0;
  for (ULONG n = m_store->Root().first; n != DEM_NONE;) {
    const DemRecHead* h = m_store->Get(n);
    if (!h) break;
    // This has to stay the same test as in GetPageNoFromOrder, so that the orders below the count
    // find a page.
    if (h->kind == DEMOBJ_PAGE && !(h->rflags & DEMREC_VACANT) && (withDeleted || !(h->rflags & DEMREC_DELETED))) c++;
    n = h->next;
  }
  return c;
}

DEMPAGE* DEM::CreatePageObjFromOrder(WORD order, int withDeleted) {
  ULONG no = GetPageNoFromOrder(order, withDeleted);
  return no == DEM_NONE ? nullptr : new DEMPAGE(this, no);
}

// The number is the index in m_parts, and symbol elements hold it in ulAux. New files are
// therefore added at the end, which leaves the numbers already given out unchanged. Paths are
// compared without regard to case.
ULONG DEM::GetPartsNo(LPCSTR path) {
  if (!path || !*path) return DEM_NONE;
  for (size_t i = 0; i < m_parts.size(); i++)
    if (m_parts[i].path.CompareNoCase(path) == 0) return (ULONG)i;
  // a parts file that is not there has no number
  DWORD attr = GetFileAttributes(path);
  if (attr == INVALID_FILE_ATTRIBUTES || (attr & FILE_ATTRIBUTE_DIRECTORY)) return DEM_NONE;
  // The sizes stay 0.0 when the file cannot be read as a drawing; GetSymbolOrgSize then returns
  // FALSE until SetPartsOrgSize supplies them.
  PartsRec rec{CString(path), 0.0, 0.0};
  // a parts file is a drawing of its own: its first page gives the parts' original size
  svy::OleName name(path);
  svy::ComPtr<IStorage> stg;
  if (StgIsStorageFile(name) == S_OK &&
      SUCCEEDED(StgOpenStorage(name, nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0, stg.Put())) && stg) {
    // The parts drawing is loaded into a temporary model, so this model's records and history are
    // not touched.
    DEM parts;
    if (parts.Load(stg.Get()) == DEM_OK) {
      ULONG first = parts.GetPageNoFromOrder(0);
      if (const DemRecHead* h = parts.Store().Get(first)) {
        rec.a = static_cast<const DemPageNode*>(h)->b.dWidth;
        rec.b = static_cast<const DemPageNode*>(h)->b.dHeight;
      }
    }
  }
  m_parts.push_back(rec);
  return (ULONG)(m_parts.size() - 1);
}

BOOL DEM::GetSymbolOrgSize(ULONG partsNo, double& a, double& b) const {
  if (partsNo >= m_parts.size()) return FALSE;
  const PartsRec& p = m_parts[partsNo];
  // Written as a negated comparison so that a NaN size is refused along with zero and negative
  // ones.
  if (!(p.a > 0.0) || !(p.b > 0.0)) return FALSE;
  a = p.a;
  b = p.b;
  return TRUE;
}

BOOL DEM::SetPartsOrgSize(ULONG partsNo, double a, double b) {
  if (partsNo >= m_parts.size()) return FALSE;
  m_parts[partsNo].a = a;
  m_parts[partsNo].b = b;
  return TRUE;
}

CString DEM::GetPartsPathOf(ULONG partsNo) const {
  return partsNo < m_parts.size() ? m_parts[partsNo].path : CString();
}

BOOL DEM::IsPartsObj(const DEMOBJ* obj) const {
  if (!obj || obj->GetDem() != this || obj->GetObjFlag() != DEMOBJ_ELEMENT) return FALSE;
  const DemRecHead* h = m_store->Get(obj->GetNo());
  if (!h || h->kind != DEMOBJ_ELEMENT) return FALSE;
  const DemElmRec& r = static_cast<const DemElmNode*>(h)->b;
  // For a symbol element ulAux is a parts number; one beyond the table belongs to no known parts
  // file.
  return r.bKind == DELM_KIND_SYM && r.ulAux < m_parts.size();
}

BYTE DEM::GetFontStyle(BYTE font) const { return m_attr->GetFontStyle(font); }

void DEM::AddListener(DemEventListener* l) {
  if (!l) return;
  // A listener is entered once however often it is added, so a single RemoveListener takes it out.
  for (DemEventListener* x : m_listeners)
    if (x == l) return;
  m_listeners.push_back(l);
}

void DEM::RemoveListener(DemEventListener* l) {
  for (size_t i = 0; i < m_listeners.size(); i++)
    if (m_listeners[i] == l) {
      m_listeners.erase(m_listeners.begin() + (long)i);
      return;
    }
}

// The event code joins the object kind, the operation and whether it was done, undone or redone.
// The record has to hold its new state already, since the values are read from it here.
DEM_EVENT_DATA DEM::MakeEvent(const DemRecHead* h, WORD op, WORD how) const {
  DEM_EVENT_DATA ev;
  ev.ulObjNo = h->no;
  switch (h->kind) {
    case DEMOBJ_DIVISION: {
      const DemDivRec& d = static_cast<const DemDivNode*>(h)->b;
      ev.wCode = (WORD)(DEM_EVK_DIVISION | op | how);
      // Id 2000005 gives area 5, and ids up to 2000000 give 0. Only the low 16 bits are kept, so
      // 2065541 gives 5 as well.
      ev.wArea = d.ulId > 2000000 ? (WORD)((d.ulId - 2000000) & 0xFFFF) : 0;
      ev.ulValue = d.ulId;
      break;
    }
    case DEMOBJ_ELEMENT: {
      const DemElmRec& e = static_cast<const DemElmNode*>(h)->b;
      ev.wCode = (WORD)(DEM_EVK_ELEMENT | op | how);
      ev.wArea = e.bArea;
      ev.ulValue = e.ulExtNo;
      break;
    }
    case DEMOBJ_EXT:
      ev.wCode = (WORD)(DEM_EVK_EXT | op | how);
      ev.ulValue = static_cast<const DemExtNode*>(h)->b.ulCode;
      break;
    default: ev.wCode = 0; break;  // pages and roots raise no events
  }
  return ev;
}

void DEM::Fire(const std::vector<DEM_EVENT_DATA>& evs) {
  if (m_listeners.empty()) return;
  // a listener may add or drop listeners, or change the model, while it is told
  std::vector<DemEventListener*> ls = m_listeners;
  for (const DEM_EVENT_DATA& ev : evs) {
    if (!ev.wCode) continue;
    // The round runs over the copied list: a listener removed during it is still called and must
    // live until the round ends.
    for (DemEventListener* l : ls) l->OnDemEvent(ev);
  }
}

// ---- changes

BOOL DEM::CheckLimit(BYTE kind) const {
  // These limits hold for the whole model; the limit on divisions is per page and is checked in
  // _Append. Undoing an add lowers the store's count, while _Remove does not adjust it.
  switch (kind) {
    case DEMOBJ_PAGE: return m_store->Count(DEMOBJ_PAGE) < m_init.wMaxPage;
    case DEMOBJ_ELEMENT: return m_store->Count(DEMOBJ_ELEMENT) < m_init.ulMaxElement;
    case DEMOBJ_EXT: return m_store->Count(DEMOBJ_EXT) < m_init.ulMaxExt;
    default: return TRUE;
  }
}

static bool ParentFits(BYTE kind, const DemRecHead* p) {
  switch (kind) {
    case DEMOBJ_PAGE: return p->kind == DEMOBJ_ROOT;
    case DEMOBJ_DIVISION: return p->kind == DEMOBJ_PAGE;
    case DEMOBJ_ELEMENT:
      // Elements nest only inside group elements; any other element is refused as a parent.
      return p->kind == DEMOBJ_DIVISION ||
             (p->kind == DEMOBJ_ELEMENT && static_cast<const DemElmNode*>(p)->b.bKind == DELM_KIND_GROUP);
    case DEMOBJ_EXT: return p->kind == DEMOBJ_EXTROOT || p->kind == DEMOBJ_EXT;
    default: return false;
  }
}

static bool BodyFits(BYTE kind, const DemBodyImage& b) {
  switch (kind) {
    case DEMOBJ_PAGE: return std::holds_alternative<DemPageRec>(b);
    case DEMOBJ_DIVISION: return std::holds_alternative<DemDivRec>(b);
    case DEMOBJ_ELEMENT: return std::holds_alternative<DemElmRec>(b);
    // The type test must come first, as std::get throws when the body holds another type.
    case DEMOBJ_EXT: return std::holds_alternative<DemExtRec>(b) && std::get<DemExtRec>(b).Size() <= DEMEXT_MAXDATA;
    default: return false;
  }
}

// All checks on parent, body and limits run before a record is made, so a refused request leaves
// the store as it was. On success err is not written.
ULONG DEM::_Append(BYTE kind, ULONG parentNo, ULONG afterNo, const DemBodyImage& body, WORD* err) {
  WORD e = DEMSTAT_OK;
  DemRecHead* p = m_store->Get(parentNo);
  if (!p || !p->IsLive() || !ParentFits(kind, p)) e = DEMSTAT_PARENT;
  else if (!BodyFits(kind, body)) e = DEMSTAT_DATA;
  else if (!CheckLimit(kind)) e = DEMSTAT_LIMIT;
  else if (kind == DEMOBJ_DIVISION) {
    ULONG c = 0;
    // Deleted divisions still take up a place on the page, because their deletion can be undone;
    // vacant ones do not.
    for (ULONG n = p->first; n != DEM_NONE; n = m_store->Get(n)->next)
      if (m_store->Get(n)->kind == DEMOBJ_DIVISION && !(m_store->Get(n)->rflags & DEMREC_VACANT)) c++;
    if (c >= m_init.wMaxDivision) e = DEMSTAT_LIMIT;
  }
  if (e != DEMSTAT_OK) {
    if (err) *err = e;
    return DEM_NONE;
  }
  // p is used again after this call, so the store must keep records at their addresses when it
  // grows.
  DemRecHead* h = m_store->NewRecord(kind);
  if (!h) {
    if (err) *err = DEMSTAT_LIMIT;  // the number space is used up
    return DEM_NONE;
  }
  DemStore::Restore(h, body);
  m_store->LinkAfter(p, h, afterNo);
  UndoOp op;
  op.op = DEM_EVOP_ADD;
  op.no = h->no;
  op.parent = p->no;
  op.after = h->prev;
  // A flat charge: an add keeps no body image, since the record itself stays in the store when the
  // add is undone.
  Record(std::move(op), 32);
  // Recorded before the listeners are told, so that changes they make in answer come later in the
  // history and are undone first.
  Fire({MakeEvent(h, DEM_EVOP_ADD, DEM_EVHOW_DONE)});
  return h->no;
}

BOOL DEM::_Flush(ULONG no, const DemBodyImage& body) {
  DemRecHead* h = m_store->Get(no);
  if (!h || !h->IsLive()) return FALSE;
  // The old body must be copied before Restore overwrites the record.
  DemBodyImage before = DemStore::Image(h);
  // A differing index means a body of another object kind, which this record cannot take.
  if (before.index() != body.index()) return FALSE;
  if (h->kind == DEMOBJ_EXT && std::get<DemExtRec>(body).Size() > DEMEXT_MAXDATA) return FALSE;
  // An unchanged body leaves no undo entry and raises no event.
  if (before == body) return TRUE;
  DemStore::Restore(h, body);
  UndoOp op;
  op.op = DEM_EVOP_CHANGE;
  op.no = no;
  // The op holds two images, old and new, so it is charged twice the record's size: 200 bytes
  // count as 400.
  size_t bytes = 2 * DemStore::Bytes(h);
  op.before = std::make_unique<DemBodyImage>(std::move(before));
  op.afterImg = std::make_unique<DemBodyImage>(body);
  Record(std::move(op), bytes);
  Fire({MakeEvent(h, DEM_EVOP_CHANGE, DEM_EVHOW_DONE)});
  return TRUE;
}

void DEM::CollectSubtree(ULONG no, std::vector<ULONG>& out) const {
  // post order, without recursion: children, then the extension tree the object refers
  // to, then the object
  std::vector<std::pair<ULONG, bool>> st{{no, false}};
  std::unordered_set<ULONG> seen;
  while (!st.empty()) {
    auto [n, expanded] = st.back();
    st.pop_back();
    const DemRecHead* h = m_store->Get(n);
    // An object that is already deleted is skipped with everything below it, so a later undo does
    // not bring back what an earlier step deleted.
    if (!h || !h->IsLive()) continue;
    if (expanded) {
      // Two objects may refer to the same extension block; the set keeps it from being listed
      // twice.
      if (seen.insert(n).second) out.push_back(n);
      continue;
    }
    if (seen.count(n)) continue;
    // The object goes back on the stack beneath its extension and children, marked as expanded. A
    // division D with elements A and B and extension X leaves the stack as A, B, X, D.
    st.push_back({n, true});
    ULONG ext = DEM_NONE;
    if (h->kind == DEMOBJ_ELEMENT) ext = static_cast<const DemElmNode*>(h)->b.ulExtNo;
    if (h->kind == DEMOBJ_DIVISION) ext = static_cast<const DemDivNode*>(h)->b.ulExtNo;
    if (ext != DEM_NONE) {
      const DemRecHead* x = m_store->Get(ext);
      if (x && x->kind == DEMOBJ_EXT && x->IsLive()) st.push_back({ext, false});
    }
    std::vector<ULONG> kids;
    for (ULONG c = h->first; c != DEM_NONE;) {
      const DemRecHead* k = m_store->Get(c);
      if (!k) break;
      kids.push_back(c);
      c = k->next;
    }
    // Pushed from last to first, so that the first child is popped first.
    for (size_t i = kids.size(); i-- > 0;) st.push_back({kids[i], false});
  }
}

BOOL DEM::_Remove(ULONG no) {
  DemRecHead* h = m_store->Get(no);
  if (!h || !h->IsLive() || no < DEM_FIRSTNO) return FALSE;
  std::vector<ULONG> list;
  CollectSubtree(no, list);
  std::vector<DEM_EVENT_DATA> evs;
  evs.reserve(list.size());
  for (ULONG n : list) {
    DemRecHead* x = m_store->Get(n);
    // Only the flag changes. Links and body stay, which is why the op needs no image and undo
    // merely clears the flag.
    x->rflags |= DEMREC_DELETED;
    UndoOp op;
    op.op = DEM_EVOP_DELETE;
    op.no = n;
    Record(std::move(op), 16);
    evs.push_back(MakeEvent(x, DEM_EVOP_DELETE, DEM_EVHOW_DONE));
  }
  // The listeners are told once the whole subtree is marked, so none of them sees it half deleted.
  Fire(evs);
  return TRUE;
}

BOOL DEM::_RemoveAllChild(ULONG no) {
  DemRecHead* h = m_store->Get(no);
  if (!h || !h->IsLive()) return FALSE;
  // The children are gathered first because _Remove tells listeners, who may change the chain
  // while it is being walked.
  std::vector<ULONG> kids;
  for (ULONG c = h->first; c != DEM_NONE;) {
    const DemRecHead* k = m_store->Get(c);
    if (!k) break;
    if (k->IsLive()) kids.push_back(c);
    c = k->next;
  }
  for (ULONG c : kids) _Remove(c);
  return TRUE;
}

// ---- undo

void DEM::Record(UndoOp&& op, size_t bytes) {
  // Changes that listeners make while ApplyUndo tells them are not recorded. Leaving before the
  // next check also keeps ClearUndo from destroying the step being applied.
  if (m_inUndo) return;
  if (!m_undoOn) {
    // a change the history does not know of: undoing across it would corrupt the model
    ClearUndo();
    return;
  }
  // After an overflow, ops are dropped until the step is closed; a history holding only the end of
  // a step would undo it halfway.
  if (m_overflow) return;
  if (m_stepPos < (int)m_steps.size()) {
    // A new change ends what could be redone: at position 3 of 5, steps 4 and 5 go and their bytes
    // are given back.
    for (size_t i = (size_t)m_stepPos; i < m_steps.size(); i++) m_undoBytes -= m_steps[i].bytes;
    m_steps.resize((size_t)m_stepPos);
  }
  m_pending.push_back(std::move(op));
  m_pendingBytes += bytes;
  const size_t limit = m_init.ulUndoSize;
  // The oldest steps make room. With a limit of 1000, steps of 400 and 500 and 150 pending, the
  // total of 1050 drops the first step, leaving 650 and moving the position from 2 to 1.
  while (!m_steps.empty() && m_undoBytes + m_pendingBytes > limit) {
    m_undoBytes -= m_steps.front().bytes;
    m_steps.erase(m_steps.begin());
    m_stepPos--;
  }
  if (m_pendingBytes > limit) {
    // one step larger than the whole history may hold: it cannot be undone
    ClearUndo();
    // Set after ClearUndo, which resets this flag.
    m_overflow = true;
  }
}

void DEM::ClearUndo() {
  m_pending.clear();
  m_pendingBytes = 0;
  m_steps.clear();
  m_stepPos = 0;
  m_undoBytes = 0;
  m_overflow = false;
}

BOOL DEM::UndoStart() {
  m_undoOn = true;
  return TRUE;
}

BOOL DEM::UndoStop() {
  // The earlier state is returned so that a caller can resume recording only if it was on before.
  BOOL was = m_undoOn;
  m_undoOn = false;
  return was;
}

int DEM::UndoStep(LPCSTR name) {
  if (m_overflow) {
    // Closing the step ends the overflow, so recording starts afresh with the next change.
    m_overflow = false;
    return -1;
  }
  if (m_pending.empty()) return -1;
  UndoStepRec s;
  s.name = name ? name : "";
  s.ops = std::move(m_pending);
  s.bytes = m_pendingBytes;
  m_pending.clear();
  m_pendingBytes = 0;
  m_undoBytes += s.bytes;
  // Record has already cut the steps beyond m_stepPos, so the new step lands right at the current
  // position.
  m_steps.push_back(std::move(s));
  m_stepPos = (int)m_steps.size();
  return m_stepPos;
}

int DEM::CloseStep(LPCSTR name) {
  // With changes pending or an overflow this is an ordinary UndoStep(name); only an unchanged
  // model goes on to the empty step.
  if (m_overflow || !m_pending.empty()) return UndoStep(name);
  if (!m_undoOn) return -1;
  // an empty step: like a change, it ends what could be redone
  if (m_stepPos < (int)m_steps.size()) {
    for (size_t i = (size_t)m_stepPos; i < m_steps.size(); i++) m_undoBytes -= m_steps[i].bytes;
    m_steps.resize((size_t)m_stepPos);
  }
  UndoStepRec s;
  s.name = name ? name : "";
  m_steps.push_back(std::move(s));
  m_stepPos = (int)m_steps.size();
  return m_stepPos;
}

// Undo and redo work on whole steps, so open changes first become an unnamed step of their own.
void DEM::CloseStepIfPending() {
  if (!m_pending.empty()) UndoStep("");
  m_overflow = false;
}

void DEM::ApplyUndo(UndoStepRec& step, bool undo) {
  // the whole step is applied before anyone is told, so that listeners see the model as
  // the step leaves it (a top object and its children together)
  std::vector<DEM_EVENT_DATA> evs;
  evs.reserve(step.ops.size());
  const WORD how = undo ? DEM_EVHOW_UNDONE : DEM_EVHOW_REDONE;
  auto apply = [&](UndoOp& op) {
    DemRecHead* h = m_store->Get(op.no);
    if (!h) return;
    switch (op.op) {
      case DEM_EVOP_ADD:
        if (undo) {
          // The record is marked vacant rather than unlinked, so redo finds it under the same
          // number and in the same place.
          h->rflags |= DEMREC_VACANT;
          m_store->AddCount(h->kind, -1);
        } else {
          h->rflags &= (BYTE)~DEMREC_VACANT;
          m_store->AddCount(h->kind, 1);
        }
        break;
      case DEM_EVOP_DELETE:
        if (undo) h->rflags &= (BYTE)~DEMREC_DELETED;
        else h->rflags |= DEMREC_DELETED;
        break;
      case DEM_EVOP_CHANGE: DemStore::Restore(h, undo ? *op.before : *op.afterImg); break;
    }
    evs.push_back(MakeEvent(h, op.op, how));
  };
  // Undo runs backwards: if a step added an object and then changed it, the old body is restored
  // first and the object made vacant after that.
  if (undo)
    for (size_t i = step.ops.size(); i-- > 0;) apply(step.ops[i]);
  else
    for (UndoOp& op : step.ops) apply(op);
  // Set only around Fire, as the replay above writes to the records directly and does not pass
  // through Record.
  m_inUndo = true;
  Fire(evs);
  m_inUndo = false;
}

int DEM::UndoStep() {
  CloseStepIfPending();
  if (m_stepPos <= 0) return -1;
  ApplyUndo(m_steps[(size_t)m_stepPos - 1], true);
  // The position moves after the listeners were told, so GetStepPos still gives the old value
  // during the events.
  m_stepPos--;
  return m_stepPos;
}

int DEM::RedoStep() {
  // Pending changes have already cut the redoable steps in Record, so redo then gives -1.
  CloseStepIfPending();
  if (m_stepPos >= (int)m_steps.size()) return -1;
  ApplyUndo(m_steps[(size_t)m_stepPos], false);
  m_stepPos++;
  return m_stepPos;
}

int DEM::UndoAll() {
  CloseStepIfPending();
  if (m_stepPos <= 0) return -1;
  while (m_stepPos > 0) UndoStep();
  // Gives 0 when everything was undone; -1 is kept for a history with nothing to undo.
  return m_stepPos;
}

int DEM::RedoAll() {
  CloseStepIfPending();
  if (m_stepPos >= (int)m_steps.size()) return -1;
  while (m_stepPos < (int)m_steps.size()) RedoStep();
  return m_stepPos;
}

int DEM::UndoToPos(int pos) {
  // Closing comes before the range check because it can add a step. At position 5 with changes
  // pending, UndoToPos(3) first makes step 6 and then undoes three steps.
  CloseStepIfPending();
  if (pos < 0 || pos > (int)m_steps.size()) return -1;
  while (m_stepPos > pos) UndoStep();
  while (m_stepPos < pos) RedoStep();
  return m_stepPos;
}

CString DEM::GetStepName(int pos) const {
  // Position 1 names m_steps[0]; position 0 is the state before the first step and has no name.
  return pos >= 1 && pos <= (int)m_steps.size() ? m_steps[(size_t)pos - 1].name : CString();
}

// ---- canonical dump

static void DumpD(std::string& s, double d) {
  char b[40];
  // Hexadecimal floating point writes the value without rounding, so two doubles that differ only
  // in the last bit give different text.
  std::snprintf(b, sizeof b, " %a", d);
  s += b;
}
static void DumpU(std::string& s, unsigned long long v) {
  char b[24];
  std::snprintf(b, sizeof b, " %llx", v);
  s += b;
}
static void DumpPt(std::string& s, const PT& p) {
  DumpD(s, p.x);
  DumpD(s, p.y);
  DumpD(s, p.z);
}
static void DumpM(std::string& s, const MTRX& m) {
  for (auto& row : m.m)
    for (double d : row) DumpD(s, d);
  DumpU(s, m.kind);
}
static void DumpR(std::string& s, const RECTX& r) {
  DumpD(s, r.x1);
  DumpD(s, r.y1);
  DumpD(s, r.x2);
  DumpD(s, r.y2);
}
static void DumpS(std::string& s, const CString& t) {
  s += " \"";
  s += t.str();
  s += "\"";
}
// every field of a record with a field list, by its type
struct DumpFields {
  std::string& s;
  template <std::unsigned_integral T>
  void operator()(T v) const {
    DumpU(s, v);
  }
  void operator()(double d) const { DumpD(s, d); }
  void operator()(const CString& t) const { DumpS(s, t); }
  void operator()(const PT& p) const { DumpPt(s, p); }
  void operator()(const RECTX& r) const { DumpR(s, r); }
  void operator()(const MTRX& m) const { DumpM(s, m); }
  template <DemFieldList R>
  void operator()(const R& rec) const {
    // A field that is itself a record with a field list comes back to this operator, so nested
    // records are written in place.
    DemForEachField(rec, *this);
  }
};

std::string DEM::DumpCanonical() const {
  std::string s;
  const DemStore& st = *m_store;
  st.ForEach([&](const DemRecHead* h) {
    // Vacant records are left out here and in the child lists below, so adding an object and
    // undoing it gives the same dump as before. Deleted ones are kept and show in their flags.
    if (h->rflags & DEMREC_VACANT) return;
    const ULONG n = h->no;
    s += "#";
    DumpU(s, n);
    DumpU(s, h->kind);
    DumpU(s, h->rflags);
    DumpU(s, h->parent);
    s += " [";
    for (ULONG c = h->first; c != DEM_NONE;) {
      const DemRecHead* k = st.Get(c);
      if (!k) break;
      if (!(k->rflags & DEMREC_VACANT)) DumpU(s, c);
      c = k->next;
    }
    s += " ]";
    const DumpFields dump{s};
    switch (h->kind) {
      case DEMOBJ_ROOT: dump(static_cast<const DemRootNode*>(h)->b); break;
      case DEMOBJ_PAGE: dump(static_cast<const DemPageNode*>(h)->b); break;
      case DEMOBJ_DIVISION: dump(static_cast<const DemDivNode*>(h)->b); break;
      case DEMOBJ_ELEMENT: {
        // all of the element, whatever its kind stores
        const DemElmRec& b = static_cast<const DemElmNode*>(h)->b;
        dump(b);
        for (const PT& p : b.pt) dump(p);
        // The variable part exists only for some elements; the word "var" keeps its values apart
        // from the fixed points.
        if (b.var) {
          s += " var";
          for (int i = 0; i < b.var->poly.GetNum(); i++) dump(b.var->poly[i]);
          dump(b.var->str);
          BYTE cl[Clothoid::STORE_SIZE];
          b.var->clothoid.ToBytes(cl);
          for (BYTE c : cl) DumpU(s, c);
          for (const POLY& p : b.var->polys) {
            s += " poly";
            for (int i = 0; i < p.GetNum(); i++) dump(p[i]);
          }
        }
        break;
      }
      case DEMOBJ_EXT: {
        const DemExtRec& b = static_cast<const DemExtNode*>(h)->b;
        DumpU(s, b.wSysNo);
        DumpU(s, b.ulCode);
        DumpU(s, b.wState);
        // The size stands before the bytes, so that blocks of different length differ in the text
        // from here on.
        DumpU(s, b.Size());
        s += " :";
        static const char* hex = "0123456789abcdef";
        for (DWORD i = 0; i < b.Size(); i++) {
          // High half first: byte 0x3f is written as "3f".
          s += hex[b.Data()[i] >> 4];
          s += hex[b.Data()[i] & 15];
        }
        break;
      }
      default: break;
    }
    s += "\n";
  });
  return s;
}
