/*
 * Keeps a code word and three value lists for each object number, either as heap entries in
 * m_pMemMap or as extension objects in the document's element model, indexed by m_pExtMap. Whether
 * m_pExtMap exists decides which store the methods use, and ToDemMode moves a map from the first
 * store to the second. The named list methods check the map's area and kind, choose list 1, 2 or 3
 * and hand over to the general ones such as AddNo and SrchNo. Write and Read carry the memory
 * entries through the survey stream, for maps outside the CAD area only.
 */
#include "datamodel/CVSvyObjMap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "datamodel/CDocFlushSw.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DEMEXT.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocument.h"
#include "framelib/TrelkSysData.h"
#include "ole/StreamArchive.h"
#include "partdb/PartDbMng.h"
#include "zadb/CSvyZaDB.h"

namespace {

constexpr UINT kMemBlock = 1000;
constexpr UINT kHashSize = 5003;
constexpr UINT kExtBlock = 10;
// a list object holds at most 65535 bytes: its count and 16,382 values
constexpr DWORD kMaxDemListValues = (DEMEXT_MAXDATA - 4) / 4;
// a map in the stream ends after this many entries even without its end marker
constexpr DWORD kMaxStreamEntries = 100000000;
// values read from a stream are taken in pieces, so that a count larger than the data
// allocates no more than what arrived
constexpr DWORD kReadPiece = 16384;

// the first child of an extension object that carries the code, deleted ones too: an undo
// reads the entries of objects it has just taken out of the model
ULONG FindChild(DEM* dem, ULONG top, ULONG code) {
  if (!dem || top == DEM_NONE) return DEM_NONE;
  DEMEXT t(dem, top);
  if (t.IsError()) return DEM_NONE;
  // The step to the next child is in the body because its number comes from the child just opened.
  // A child that cannot be opened ends the search as not found.
  for (ULONG n = t.GetFirstChildNo(); n != DEM_NONE;) {
    DEMEXT c(dem, n);
    if (c.IsError()) break;
    if (c.GetExtCode() == code) return n;
    n = c.GetNextNo();
  }
  return DEM_NONE;
}

// Leaves exactly n values in out or throws. For n = 40000 the pieces are 16384, 16384 and 7232
// values.
void ReadValues(CArchive& ar, DWORD n, std::vector<DWORD>& out) {
  out.clear();
  ar.CheckRemaining((ULONGLONG)n * 4);
  while (out.size() < n) {
    const size_t piece = std::min<size_t>(n - out.size(), kReadPiece);
    const size_t at = out.size();
    out.resize(at + piece);
    if (ar.Read(out.data() + at, (UINT)(piece * 4)) != piece * 4)
      AfxThrowArchiveException(CArchiveException::endOfFile, ar.m_strFileName);
  }
}

// Which entries of a map read from the stream are taken: points and parts only while the
// binder's survey data has them active, connection lines and commands always.
class SvyObjMapFilter {
 public:
  // The document's own system data comes first, then that of the application's current system.
  // Kinds that Take does not filter need neither and leave both members null.
  SvyObjMapFilter(CVDocument* doc, WORD kind) : m_kind(kind) {
    if (kind != SVYMAP_ZAHYOU && kind != SVYMAP_PART) return;
    TrelkSysData* d = doc ? doc->GetPartSysData() : nullptr;
    if (!d)
      if (CVApp* app = TlkGetApp()) d = app->GetPartSysData(app->GetCurSysNo());
    // When the data is missing or of another type the cast gives null, and Take then refuses each
    // point or part.
    auto* svy = dynamic_cast<TrelkSvySysData*>(d);
    m_sys = svy;
    if (svy) m_za = std::make_unique<CSvyZaDB>(svy->GetZaDBHandle());
  }
  bool Take(DWORD no) const {
    switch (m_kind) {
      case SVYMAP_ZAHYOU: {
        SvyZaRec rec;
        return m_za && m_za->GetRec(no, rec) && rec.IsActive();
      }
      // A part needs a nonzero program number, and a result of 0 from PartDB_IsActive is what lets
      // it through.
      case SVYMAP_PART: return m_sys && m_sys->ToPrgNo(no) != 0 && PartDB_IsActive(m_sys->GetPartDBHandle(), no) == 0;
      default: return true;
    }
  }

 private:
  WORD m_kind;
  TrelkSysData* m_sys = nullptr;
  std::unique_ptr<CSvyZaDB> m_za;
};

}  // namespace

// ---- list blocks: null, or the count n followed by n values

namespace {

void SvyListFree(DWORD* p) { std::free(p); }

// Allocates n + 1 words and sets only the count; the caller must fill in the values. The size is
// computed in size_t so that n + 1 cannot wrap to 0 on a 64-bit build.
DWORD* SvyListNew(DWORD n) {
  DWORD* p = static_cast<DWORD*>(std::malloc(((size_t)n + 1) * sizeof(DWORD)));
  if (p) p[0] = n;
  return p;
}

DWORD SvyListCount(const DWORD* p) { return p ? p[0] : 0; }

// Returns a new block and frees the old one. On failure it returns null and p still belongs to the
// caller, so the caller must not overwrite its pointer before testing the result. Duplicates are
// kept.
DWORD* SvyListAdd(DWORD* p, DWORD v) {
  const DWORD n = SvyListCount(p);
  // Keeps the byte size within 32 bits: the largest list allowed has 0x3FFFFFFE values and takes
  // 0xFFFFFFFC bytes with its count.
  if (n >= 0x3FFFFFFE) return nullptr;
  DWORD* q = SvyListNew(n + 1);
  if (!q) return nullptr;
  if (n) std::memcpy(q + 1, p + 1, (size_t)n * sizeof(DWORD));
  q[n + 1] = v;
  SvyListFree(p);
  return q;
}

// Removes each occurrence of v by closing the gaps in place: count 4 with 7, 3, 7, 5 becomes count
// 2 with 3, 5 when 7 is deleted. The write index never passes the read index. A null result means
// an empty list, not a failure.
DWORD* SvyListDel(DWORD* p, DWORD v) {
  if (!p) return nullptr;
  DWORD n = p[0], k = 0;
  for (DWORD i = 0; i < n; i++)
    if (p[i + 1] != v) p[++k] = p[i + 1];
  p[0] = k;
  if (k == 0) {
    SvyListFree(p);
    return nullptr;
  }
  return p;
}

// Null stands for an empty list here, so running out of memory has to throw rather than return
// null.
DWORD* SvyListCopy(const DWORD* p) {
  if (!p || p[0] == 0) return nullptr;
  DWORD* q = SvyListNew(p[0]);
  if (!q) AfxThrowMemoryException();
  std::memcpy(q + 1, p + 1, (size_t)p[0] * sizeof(DWORD));
  return q;
}

}  // namespace

// ---- construction

CVSvyObjMap::CVSvyObjMap(CVDocument* pDoc, int bPart, WORD wArea, WORD wKind)
    : m_bPart(bPart), m_pDoc(pDoc), m_wArea(wArea), m_wKind(wKind), m_pMemMap(std::make_unique<MemMap>(kMemBlock)) {
  m_pMemMap->InitHashTable(kHashSize);
  // maps of many thousands of entries over a fixed count of buckets: found without walking chains
  m_pMemMap->EnableKeyIndex();
}

CVSvyObjMap::CVSvyObjMap(const CVSvyObjMap& o)
    : m_bPart(o.m_bPart), m_pDoc(o.m_pDoc), m_wArea(o.m_wArea), m_wKind(o.m_wKind) {
  CopyFrom(o);
}

CVSvyObjMap& CVSvyObjMap::operator=(const CVSvyObjMap& o) {
  if (this == &o) return *this;
  // FreeAll leaves both maps null, so CopyFrom creates just the stores that o has.
  FreeAll();
  m_bPart = o.m_bPart;
  m_pDoc = o.m_pDoc;
  m_wArea = o.m_wArea;
  m_wKind = o.m_wKind;
  CopyFrom(o);
  return *this;
}

CVSvyObjMap::~CVSvyObjMap() { FreeAll(); }

// Memory entries are copied with their lists. In model mode only the index is copied, so both maps
// then refer to the same extension objects, and a change through one shows in the other.
void CVSvyObjMap::CopyFrom(const CVSvyObjMap& o) {
  m_nSelCnt = o.m_nSelCnt;
  if (o.m_pMemMap) {
    m_pMemMap = std::make_unique<MemMap>(kMemBlock);
    m_pMemMap->InitHashTable(o.m_pMemMap->GetHashTableSize());
    m_pMemMap->EnableKeyIndex();
    POSITION pos = o.m_pMemMap->GetStartPosition();
    while (pos) {
      DWORD no;
      SVYSUB_MAPDATA* e;
      o.m_pMemMap->GetNextAssoc(pos, no, e);
      auto* c = new SVYSUB_MAPDATA;
      c->dwCode = e->dwCode;
      for (int i = 0; i < 3; i++) c->pList[i] = SvyListCopy(e->pList[i]);
      (*m_pMemMap)[no] = c;
    }
  }
  if (o.m_pExtMap) {
    m_pExtMap = std::make_unique<ExtMap>(kExtBlock);
    m_pExtMap->InitHashTable(o.m_pExtMap->GetHashTableSize());
    m_pExtMap->EnableKeyIndex();
    POSITION pos = o.m_pExtMap->GetStartPosition();
    while (pos) {
      DWORD no, top;
      o.m_pExtMap->GetNextAssoc(pos, no, top);
      (*m_pExtMap)[no] = top;
    }
  }
}

void CVSvyObjMap::FreeEntry(SVYSUB_MAPDATA* p) {
  if (!p) return;
  for (DWORD* l : p->pList) SvyListFree(l);
  delete p;
}

// In model mode only the index goes; the extension objects stay in the element model. Both map
// pointers are null afterwards.
void CVSvyObjMap::FreeAll() {
  if (m_pMemMap) {
    POSITION pos = m_pMemMap->GetStartPosition();
    while (pos) {
      DWORD no;
      SVYSUB_MAPDATA* e;
      m_pMemMap->GetNextAssoc(pos, no, e);
      FreeEntry(e);
    }
    m_pMemMap.reset();
  }
  m_pExtMap.reset();
}

// In model mode this counts index entries, including those whose top object is no longer valid and
// which GetNext passes over.
INT_PTR CVSvyObjMap::GetCount() const {
  return m_pExtMap ? m_pExtMap->GetCount() : (m_pMemMap ? m_pMemMap->GetCount() : 0);
}

DEM* CVSvyObjMap::Dem() const { return m_pDoc ? m_pDoc->GetDem() : nullptr; }

WORD CVSvyObjMap::SysNo() const { return m_pDoc ? m_pDoc->GetSysNo() : 0; }

SVYSUB_MAPDATA* CVSvyObjMap::MemEntry(DWORD dwNo) const {
  SVYSUB_MAPDATA* e = nullptr;
  if (!m_pMemMap || !m_pMemMap->Lookup(dwNo, e)) return nullptr;
  return e;
}

// DEM_NONE covers both a missing entry and a map that is in memory mode.
ULONG CVSvyObjMap::TopNo(DWORD dwNo) const {
  DWORD top = DEM_NONE;
  if (!m_pExtMap || !m_pExtMap->Lookup(dwNo, top)) return DEM_NONE;
  return top;
}

// ---- entries

ULONG CVSvyObjMap::WriteDemEntry(DWORD dwNo, DWORD dwCode, DWORD* const lists[3]) const {
  // Builds one entry as a top object with four children: the head record and the three lists.
  // Empty lists are written as well, because PutDemList can only change a list object that exists.
  DEM* dem = Dem();
  if (!dem) return DEM_NONE;
  for (int i = 0; i < 3; i++)
    if (SvyListCount(lists[i]) > kMaxDemListValues) return DEM_NONE;
  const WORD sys = SysNo();
  // The top object is appended first, since the children are created under its number.
  DEMEXT top(dem);
  top.SetHead(sys, SVYEXT_MAPTOP);
  if (!top.Append()) return DEM_NONE;
  HEADDATA h;
  h.wArea = m_wArea;
  h.wKind = m_wKind;
  h.dwObjNo = dwNo;
  h.dwCode = dwCode;
  DEMEXT head(dem, DEM_NONE, top.GetNo());
  BOOL ok = head.SetData(DEMEXT_HEAD{sizeof h, sys, SVYEXT_MAPHEAD}, &h, sizeof h) && head.Append();
  for (int i = 0; ok && i < 3; i++) {
    DEMEXT l(dem, DEM_NONE, top.GetNo());
    l.SetHead(sys, SVYEXT_MAPLIST1 + (ULONG)i);
    ok = PutList(&l, lists[i]) && l.Append();
  }
  if (!ok) {
    // no half-written entry stays in the model
    top.Remove();
    return DEM_NONE;
  }
  return top.GetNo();
}

int CVSvyObjMap::NewMap(DWORD dwNo) {
  if (m_pExtMap) {
    if (TopNo(dwNo) != DEM_NONE) return 0;
    DWORD* none[3] = {nullptr, nullptr, nullptr};
    ULONG top = WriteDemEntry(dwNo, 0, none);
    if (top == DEM_NONE) return 0;
    (*m_pExtMap)[dwNo] = top;
    return 1;
  }
  // An existing number is refused, so an entry with its lists is not replaced and lost.
  if (!m_pMemMap || MemEntry(dwNo)) return 0;
  (*m_pMemMap)[dwNo] = new SVYSUB_MAPDATA;
  return 1;
}

int CVSvyObjMap::RemoveMap(DWORD dwNo) {
  if (m_pExtMap) {
    ULONG top = TopNo(dwNo);
    if (top == DEM_NONE) return 0;
    if (DEM* dem = Dem()) {
      // Removing the top object takes the entry out of the model; without a model the index entry
      // is still dropped below.
      DEMOBJ obj(dem, top);
      obj.Remove();
    }
    m_pExtMap->RemoveKey(dwNo);
    return 1;
  }
  SVYSUB_MAPDATA* e = MemEntry(dwNo);
  if (!e) return 0;
  // The map holds plain pointers, so RemoveKey alone would leak the entry and its lists.
  FreeEntry(e);
  m_pMemMap->RemoveKey(dwNo);
  return 1;
}

int CVSvyObjMap::IsMap(DWORD dwNo) const { return m_pExtMap ? TopNo(dwNo) != DEM_NONE : MemEntry(dwNo) != nullptr; }

// ---- flag word

int CVSvyObjMap::ReadHead(ULONG ulTop, HEADDATA& head) const {
  DEM* dem = Dem();
  if (!dem) return 0;
  return GetHeadData(dem, ulTop, head);
}

// Replaces only the code. The stored record is read first so that area, kind and object number go
// back unchanged.
int CVSvyObjMap::WriteHead(ULONG ulTop, DWORD dwCode) const {
  DEM* dem = Dem();
  ULONG no = FindChild(dem, ulTop, SVYEXT_MAPHEAD);
  if (no == DEM_NONE) return 0;
  DEMEXT h(dem, no);
  HEADDATA head;
  // A record of any size other than HEADDATA is left alone.
  if (h.GetDataSize() != sizeof head || h.GetData(&head, sizeof head) != sizeof head) return 0;
  head.dwCode = dwCode;
  return h.SetData(&head, sizeof head) && h.Flush() ? 1 : 0;
}

// Runs f on the stored code and stores the result, in whichever store is active. Gives 0 when the
// entry is missing or its head cannot be read or written.
template <class F>
int CVSvyObjMap::ChangeCode(DWORD dwNo, F f) {
  if (m_pExtMap) {
    ULONG top = TopNo(dwNo);
    HEADDATA head;
    if (top == DEM_NONE || !ReadHead(top, head)) return 0;
    DWORD code = f(head.dwCode);
    // An unchanged code counts as success and spares the model a write.
    return code == head.dwCode ? 1 : WriteHead(top, code);
  }
  SVYSUB_MAPDATA* e = MemEntry(dwNo);
  if (!e) return 0;
  e->dwCode = f(e->dwCode);
  return 1;
}

// A missing entry gives 0, the same as an entry whose code is 0; IsMap tells them apart.
DWORD CVSvyObjMap::GetCode(DWORD dwNo) const {
  if (m_pExtMap) {
    ULONG top = TopNo(dwNo);
    HEADDATA head;
    if (top == DEM_NONE || !ReadHead(top, head)) return 0;
    return head.dwCode;
  }
  SVYSUB_MAPDATA* e = MemEntry(dwNo);
  return e ? e->dwCode : 0;
}

// In the adding case the mask 0x8FFFFFFF drops bits 28 to 30 of dwCode, so 0x70000005 adds only 5.
int CVSvyObjMap::SetCode(DWORD dwNo, DWORD dwCode) {
  // the part document's own area only adds bits; elsewhere every bit but not-drawn is the code's
  if (m_bPart && m_wArea == 0) return ChangeCode(dwNo, [&](DWORD w) { return w | (dwCode & 0x8FFFFFFF); });
  // The not-drawn bit comes from the stored word and the others from dwCode, so a new code neither
  // shows nor hides an object; that is left to SetDrawSw.
  return ChangeCode(dwNo, [&](DWORD w) { return (w & SVYMAP_NODRAW) | (dwCode & ~SVYMAP_NODRAW); });
}

// An object without an entry counts as drawable, since its code reads as 0.
int CVSvyObjMap::CanDraw(DWORD dwNo) const { return (GetCode(dwNo) & SVYMAP_NODRAW) ? 0 : 1; }

void CVSvyObjMap::SetDrawSw(DWORD dwNo, int bDraw, int bShowOnly) {
  // With bShowOnly set the call may show an object but not hide one.
  if (bShowOnly && !bDraw) return;
  ChangeCode(dwNo, [&](DWORD w) { return bDraw ? (w & ~SVYMAP_NODRAW) : (w | SVYMAP_NODRAW); });
}

void CVSvyObjMap::SetPartRemakeSw(DWORD dwNo, int bSw) {
  // The remake bit is used only in the part document's area 0; calls on other maps do nothing.
  if (!m_bPart || m_wArea != 0) return;
  ChangeCode(dwNo, [&](DWORD w) { return bSw ? (w | SVYMAP_REMAKE) : (w & ~SVYMAP_REMAKE); });
}

int CVSvyObjMap::GetSelectSw(DWORD dwNo) const { return (GetCode(dwNo) & SVYMAP_SELECT) ? 1 : 0; }

void CVSvyObjMap::SetSelectSw(DWORD dwNo, int bSw) {
  // An unknown number returns here, before it can touch the selection count.
  if (!IsMap(dwNo)) return;
  ChangeCode(dwNo, [&](DWORD w) { return bSw ? (w | SVYMAP_SELECT) : (w & ~SVYMAP_SELECT); });
  if (bSw) m_nSelCnt++;
  else if (m_nSelCnt >= 1) m_nSelCnt--;
}

void CVSvyObjMap::SetDrawSwAll(int bDraw) {
  auto f = [&](DWORD w) { return bDraw ? (w & ~SVYMAP_NODRAW) : (w | SVYMAP_NODRAW); };
  if (m_pExtMap) {
    CDocFlushSw guard(m_pDoc);
    POSITION pos = m_pExtMap->GetStartPosition();
    while (pos) {
      DWORD no, top;
      m_pExtMap->GetNextAssoc(pos, no, top);
      HEADDATA head;
      // An entry with an unreadable head is skipped, so the rest still get the new state.
      if (!ReadHead(top, head)) continue;
      WriteHead(top, f(head.dwCode));
    }
    return;
  }
  POSITION pos = m_pMemMap ? m_pMemMap->GetStartPosition() : nullptr;
  while (pos) {
    DWORD no;
    SVYSUB_MAPDATA* e;
    m_pMemMap->GetNextAssoc(pos, no, e);
    e->dwCode = f(e->dwCode);
  }
}

void CVSvyObjMap::SetSelectSwAll(int bSw) {
  // The count is rebuilt from 0 by the loops below and stays 0 when the selection is cleared.
  m_nSelCnt = 0;
  auto f = [&](DWORD w) { return bSw ? (w | SVYMAP_SELECT) : (w & ~SVYMAP_SELECT); };
  if (m_pExtMap) {
    CDocFlushSw guard(m_pDoc);
    POSITION pos = m_pExtMap->GetStartPosition();
    while (pos) {
      DWORD no, top;
      m_pExtMap->GetNextAssoc(pos, no, top);
      HEADDATA head;
      if (!ReadHead(top, head)) continue;
      // Only entries whose head was really written count as selected.
      if (WriteHead(top, f(head.dwCode)) && bSw) m_nSelCnt++;
    }
    return;
  }
  POSITION pos = m_pMemMap ? m_pMemMap->GetStartPosition() : nullptr;
  while (pos) {
    DWORD no;
    SVYSUB_MAPDATA* e;
    m_pMemMap->GetNextAssoc(pos, no, e);
    e->dwCode = f(e->dwCode);
    if (bSw) m_nSelCnt++;
  }
}

// ---- lists

BOOL CVSvyObjMap::LoadDemList(int n, DWORD dwNo, DWORD*& pList) const {
  // The return value, not the pointer, says whether the list could be read: an empty list gives
  // TRUE with null, the form the memory lists use. The caller frees what it gets.
  pList = nullptr;
  DEM* dem = Dem();
  // n runs from 1 to 3 and is added to the head's code, so the three list codes must follow
  // SVYEXT_MAPHEAD directly and agree with the SVYEXT_MAPLIST1 codes that WriteDemEntry uses.
  ULONG no = FindChild(dem, TopNo(dwNo), SVYEXT_MAPHEAD + (ULONG)n);
  if (no == DEM_NONE) return FALSE;
  DEMEXT l(dem, no);
  DWORD* p = LoadList(&l);
  if (!p) return FALSE;
  if (p[0] == 0) {
    FreeList(p);
    p = nullptr;
  }
  pList = p;
  return TRUE;
}

// Overwrites an existing list object. A null list is stored as a count of 0, so the object remains
// for later additions.
int CVSvyObjMap::PutDemList(int n, DWORD dwNo, const DWORD* pList) const {
  DEM* dem = Dem();
  ULONG no = FindChild(dem, TopNo(dwNo), SVYEXT_MAPHEAD + (ULONG)n);
  if (no == DEM_NONE) return 0;
  DEMEXT l(dem, no);
  return PutList(&l, pList);
}

int CVSvyObjMap::AddNo(int n, DWORD dwNo, DWORD dwVal) {
  if (m_pExtMap) {
    DWORD* p;
    if (!LoadDemList(n, dwNo, p)) return 0;
    DWORD* q = SvyListAdd(p, dwVal);
    // SvyListAdd frees p only when it succeeds, so the loaded list has to be freed here on
    // failure.
    if (!q) {
      SvyListFree(p);
      return 0;
    }
    int ok = PutDemList(n, dwNo, q);
    SvyListFree(q);
    return ok;
  }
  SVYSUB_MAPDATA* e = MemEntry(dwNo);
  if (!e) return 0;
  DWORD* q = SvyListAdd(e->pList[n - 1], dwVal);
  if (!q) return 0;
  // Stored only after the addition succeeded; until then the entry keeps its old list.
  e->pList[n - 1] = q;
  return 1;
}

int CVSvyObjMap::DelNo(int n, DWORD dwNo, DWORD dwVal) {
  if (m_pExtMap) {
    DWORD* p;
    if (!LoadDemList(n, dwNo, p)) return 0;
    const DWORD before = SvyListCount(p);
    p = SvyListDel(p, dwVal);
    // An equal count means the value was not there, which is a success without a write to the
    // model.
    int ok = SvyListCount(p) == before ? 1 : PutDemList(n, dwNo, p);
    SvyListFree(p);
    return ok;
  }
  SVYSUB_MAPDATA* e = MemEntry(dwNo);
  if (!e) return 0;
  e->pList[n - 1] = SvyListDel(e->pList[n - 1], dwVal);
  return 1;
}

// In memory mode loaded stays null, so the free at the end does nothing and the entry keeps its
// own list. In model mode the list is a temporary copy that has to be freed.
int CVSvyObjMap::SrchNo(int n, DWORD dwNo, DWORD dwVal) const {
  const DWORD* p = nullptr;
  DWORD* loaded = nullptr;
  if (m_pExtMap) {
    if (!LoadDemList(n, dwNo, loaded)) return 0;
    p = loaded;
  } else {
    SVYSUB_MAPDATA* e = MemEntry(dwNo);
    if (!e) return 0;
    p = e->pList[n - 1];
  }
  int found = 0;
  for (DWORD i = 0; i < SvyListCount(p) && !found; i++) found = p[i + 1] == dwVal;
  SvyListFree(loaded);
  return found;
}

// Gives 0 for a missing entry as well as for an empty list.
int CVSvyObjMap::GetNoCnt(int n, DWORD dwNo) const {
  if (m_pExtMap) {
    DWORD* p;
    if (!LoadDemList(n, dwNo, p)) return 0;
    int c = (int)SvyListCount(p);
    SvyListFree(p);
    return c;
  }
  SVYSUB_MAPDATA* e = MemEntry(dwNo);
  return e ? (int)SvyListCount(e->pList[n - 1]) : 0;
}

// Index i counts from 0, and 0xFFFFFFFF stands for a missing entry or an index out of range. In
// model mode the whole list is loaded for each call, so CopyNo costs less when all values are
// wanted.
DWORD CVSvyObjMap::GetNoAt(int n, DWORD dwNo, int i) const {
  if (i < 0) return 0xFFFFFFFF;
  if (m_pExtMap) {
    DWORD* p;
    if (!LoadDemList(n, dwNo, p)) return 0xFFFFFFFF;
    DWORD v = (DWORD)i < SvyListCount(p) ? p[i + 1] : 0xFFFFFFFF;
    SvyListFree(p);
    return v;
  }
  SVYSUB_MAPDATA* e = MemEntry(dwNo);
  if (!e) return 0xFFFFFFFF;
  const DWORD* p = e->pList[n - 1];
  return (DWORD)i < SvyListCount(p) ? p[i + 1] : 0xFFFFFFFF;
}

// The array is emptied only once the entry is found, so a result of 0 leaves its old contents.
int CVSvyObjMap::CopyNo(int n, DWORD dwNo, CDWordArray& a) const {
  const DWORD* p = nullptr;
  DWORD* loaded = nullptr;
  if (m_pExtMap) {
    if (!LoadDemList(n, dwNo, loaded)) return 0;
    p = loaded;
  } else {
    SVYSUB_MAPDATA* e = MemEntry(dwNo);
    if (!e) return 0;
    p = e->pList[n - 1];
  }
  a.RemoveAll();
  const DWORD c = SvyListCount(p);
  a.SetSize((INT_PTR)c);
  for (DWORD i = 0; i < c; i++) a[(INT_PTR)i] = p[i + 1];
  SvyListFree(loaded);
  return 1;
}

// CAD side: 1 elements, 2 parts (points, lines) or points (parts, commands), 3 lines or points
int CVSvyObjMap::AddCadElm(DWORD dwNo, DWORD v) { return IsCad() ? AddNo(1, dwNo, v) : 0; }
int CVSvyObjMap::DelCadElm(DWORD dwNo, DWORD v) { return IsCad() ? DelNo(1, dwNo, v) : 0; }
int CVSvyObjMap::SrchCadElm(DWORD dwNo, DWORD v) const { return IsCad() ? SrchNo(1, dwNo, v) : 0; }
int CVSvyObjMap::GetCadElmCnt(DWORD dwNo) const { return IsCad() ? GetNoCnt(1, dwNo) : 0; }
DWORD CVSvyObjMap::GetCadElmNo(DWORD dwNo, int i) const { return IsCad() ? GetNoAt(1, dwNo, i) : 0; }

// List 2 means parts only in maps of points and of lines; for parts and commands the same list
// holds points, so those kinds are refused here.
#define SVY_CADPART_OK (IsCad() && (m_wKind == SVYMAP_ZAHYOU || m_wKind == SVYMAP_KESSEN))
int CVSvyObjMap::AddCadPart(DWORD dwNo, DWORD v) { return SVY_CADPART_OK ? AddNo(2, dwNo, v) : 0; }
int CVSvyObjMap::DelCadPart(DWORD dwNo, DWORD v) { return SVY_CADPART_OK ? DelNo(2, dwNo, v) : 0; }
int CVSvyObjMap::SrchCadPart(DWORD dwNo, DWORD v) const { return SVY_CADPART_OK ? SrchNo(2, dwNo, v) : 0; }
int CVSvyObjMap::GetCadPartCnt(DWORD dwNo) const { return SVY_CADPART_OK ? GetNoCnt(2, dwNo) : 0; }
DWORD CVSvyObjMap::GetCadPartNo(DWORD dwNo, int i) const { return SVY_CADPART_OK ? GetNoAt(2, dwNo, i) : 0xFFFFFFFF; }
#undef SVY_CADPART_OK

// The kinds are tested as a numeric range, so renumbering the SVYMAP constants would change which
// maps accept points.
#define SVY_CADZAHYOU_OK (IsCad() && m_wKind >= SVYMAP_PART && m_wKind <= SVYMAP_COMMAND)
// A line already keeps its parts in list 2, so its points go to list 3; parts and commands keep
// their points in list 2.
#define SVY_CADZAHYOU_LIST (m_wKind == SVYMAP_KESSEN ? 3 : 2)
int CVSvyObjMap::AddCadZahyou(DWORD dwNo, DWORD v) { return SVY_CADZAHYOU_OK ? AddNo(SVY_CADZAHYOU_LIST, dwNo, v) : 0; }
int CVSvyObjMap::DelCadZahyou(DWORD dwNo, DWORD v) { return SVY_CADZAHYOU_OK ? DelNo(SVY_CADZAHYOU_LIST, dwNo, v) : 0; }
int CVSvyObjMap::SrchCadZahyou(DWORD dwNo, DWORD v) const {
  return SVY_CADZAHYOU_OK ? SrchNo(SVY_CADZAHYOU_LIST, dwNo, v) : 0;
}
int CVSvyObjMap::GetCadZahyouCnt(DWORD dwNo) const { return SVY_CADZAHYOU_OK ? GetNoCnt(SVY_CADZAHYOU_LIST, dwNo) : 0; }
DWORD CVSvyObjMap::GetCadZahyouNo(DWORD dwNo, int i) const {
  return SVY_CADZAHYOU_OK ? GetNoAt(SVY_CADZAHYOU_LIST, dwNo, i) : 0xFFFFFFFF;
}
#undef SVY_CADZAHYOU_OK
#undef SVY_CADZAHYOU_LIST

// Lines are left out because their list 3 holds points, as SVY_CADZAHYOU_LIST selects.
#define SVY_CADKESSEN_OK (IsCad() && m_wKind != SVYMAP_KESSEN && m_wKind >= SVYMAP_ZAHYOU && m_wKind <= SVYMAP_COMMAND)
int CVSvyObjMap::AddCadKessen(DWORD dwNo, DWORD v) { return SVY_CADKESSEN_OK ? AddNo(3, dwNo, v) : 0; }
int CVSvyObjMap::DelCadKessen(DWORD dwNo, DWORD v) { return SVY_CADKESSEN_OK ? DelNo(3, dwNo, v) : 0; }
int CVSvyObjMap::SrchCadKessen(DWORD dwNo, DWORD v) const { return SVY_CADKESSEN_OK ? SrchNo(3, dwNo, v) : 0; }
int CVSvyObjMap::GetCadKessenCnt(DWORD dwNo) const { return SVY_CADKESSEN_OK ? GetNoCnt(3, dwNo) : 0; }
DWORD CVSvyObjMap::GetCadKessenNo(DWORD dwNo, int i) const {
  return SVY_CADKESSEN_OK ? GetNoAt(3, dwNo, i) : 0xFFFFFFFF;
}
#undef SVY_CADKESSEN_OK

// Outside the CAD area only maps of points and of parts keep part numbers, in list 2.
#define SVY_PARTPART_OK (!IsCad() && (m_wKind == SVYMAP_ZAHYOU || m_wKind == SVYMAP_PART))
int CVSvyObjMap::AddPartPart(DWORD dwNo, DWORD v) { return SVY_PARTPART_OK ? AddNo(2, dwNo, v) : 0; }
int CVSvyObjMap::DelPartPart(DWORD dwNo, DWORD v) { return SVY_PARTPART_OK ? DelNo(2, dwNo, v) : 0; }
int CVSvyObjMap::GetPartPartCnt(DWORD dwNo) const { return SVY_PARTPART_OK ? GetNoCnt(2, dwNo) : 0; }
DWORD CVSvyObjMap::GetPartPartNo(DWORD dwNo, int i) const { return SVY_PARTPART_OK ? GetNoAt(2, dwNo, i) : 0xFFFFFFFF; }
#undef SVY_PARTPART_OK

// ---- iteration

POSITION CVSvyObjMap::GetStartPosition() const {
  if (m_pExtMap) return m_pExtMap->GetStartPosition();
  return m_pMemMap ? m_pMemMap->GetStartPosition() : nullptr;
}

// Gives one entry and moves pos on, or returns 0 at the end. In model mode entries with an invalid
// top object are passed over, while one with an unreadable head is still given, with code 0.
int CVSvyObjMap::GetNext(POSITION& pos, DWORD& dwNo, DWORD& dwCode) const {
  if (m_pExtMap) {
    DEM* dem = Dem();
    while (pos) {
      DWORD no, top;
      m_pExtMap->GetNextAssoc(pos, no, top);
      DEMEXT t(dem, top);
      if (!t.IsValid()) continue;
      HEADDATA head;
      dwNo = no;
      dwCode = GetHeadData(&t, head) ? head.dwCode : 0;
      return 1;
    }
    return 0;
  }
  if (!pos || !m_pMemMap) return 0;
  SVYSUB_MAPDATA* e;
  m_pMemMap->GetNextAssoc(pos, dwNo, e);
  dwCode = e->dwCode;
  return 1;
}

int CVSvyObjMap::GetOrder(DWORD dwNo, ULONGLONG& order) const {
  if (m_pExtMap) {
    DWORD top = 0;
    // the iteration passes over entries whose top object is gone
    if (!m_pExtMap->Lookup(dwNo, top) || !DEMEXT(Dem(), top).IsValid()) return 0;
    return m_pExtMap->GetOrder(dwNo, order) ? 1 : 0;
  }
  return m_pMemMap && m_pMemMap->GetOrder(dwNo, order) ? 1 : 0;
}

// ---- the element model

int CVSvyObjMap::ToDemMode() {
  // A map already in the model counts as success, so a repeated call does nothing.
  if (m_pExtMap) return 1;
  if (!m_pMemMap) return 0;
  DEM* dem = Dem();
  if (!dem) return 0;
  // The new index is built beside the memory map and replaces it only after the last entry is
  // written, so a failure part way loses nothing.
  auto ext = std::make_unique<ExtMap>(kExtBlock);
  ext->InitHashTable(m_pMemMap->GetHashTableSize());
  ext->EnableKeyIndex();
  {
    CDocFlushSw guard(m_pDoc);
    std::vector<ULONG> written;
    // Reserving up front means that recording a written entry needs no allocation, which could
    // throw after the entry is already in the model.
    written.reserve((size_t)m_pMemMap->GetCount());
    POSITION pos = m_pMemMap->GetStartPosition();
    while (pos) {
      DWORD no;
      SVYSUB_MAPDATA* e;
      m_pMemMap->GetNextAssoc(pos, no, e);
      ULONG top = WriteDemEntry(no, e->dwCode, e->pList);
      if (top == DEM_NONE) {
        // all or nothing: the map stays in memory and the model keeps none of its entries
        for (size_t i = written.size(); i-- > 0;) {
          // The entries go in reverse order, the last written first: with three written, i takes
          // 2, 1 and 0.
          DEMOBJ obj(dem, written[i]);
          obj.Remove();
        }
        return 0;
      }
      written.push_back(top);
      (*ext)[no] = top;
    }
  }
  // FreeAll also resets m_pExtMap, so it must run before the new index is moved in.
  FreeAll();
  m_pExtMap = std::move(ext);
  return 1;
}

// Puts an existing top object into the index or takes it out, without changing the model. The
// object number is read from the head record, which must therefore be readable in both cases.
int CVSvyObjMap::ActivateObj(DEMEXT* pTop, int bOn) {
  if (!m_pExtMap) return 0;
  HEADDATA head;
  if (!GetHeadData(pTop, head)) return 0;
  // A number already in the index is pointed at this top object instead.
  if (bOn) (*m_pExtMap)[head.dwObjNo] = pTop->GetNo();
  else m_pExtMap->RemoveKey(head.dwObjNo);
  return 1;
}

int CVSvyObjMap::ActivateObj(ULONG ulExtNo, int bOn) {
  if (!m_pExtMap) return 0;
  DEM* dem = Dem();
  if (!dem) return 0;
  DEMEXT top(dem, ulExtNo);
  return ActivateObj(&top, bOn);
}

// Accepts only a valid object with the top code whose head child has exactly the size of HEADDATA;
// otherwise it returns 0.
int CVSvyObjMap::GetHeadData(const DEMEXT* pTop, HEADDATA& head) {
  if (!pTop || !pTop->IsValid() || pTop->GetExtCode() != SVYEXT_MAPTOP) return 0;
  DEM* dem = pTop->GetDem();
  ULONG no = FindChild(dem, pTop->GetNo(), SVYEXT_MAPHEAD);
  if (no == DEM_NONE) return 0;
  DEMEXT h(dem, no);
  if (h.GetDataSize() != sizeof head) return 0;
  return h.GetData(&head, sizeof head) == sizeof head ? 1 : 0;
}

int CVSvyObjMap::GetHeadData(DEM* pDem, ULONG ulExtNo, HEADDATA& head) {
  if (!pDem || ulExtNo == DEM_NONE) return 0;
  DEMEXT top(pDem, ulExtNo);
  return GetHeadData(&top, head);
}

// Returns a list block that the caller releases with FreeList. An empty list comes back as a block
// with count 0, so null means that the data could not be read or memory ran out.
DWORD* CVSvyObjMap::LoadList(const DEMEXT* pList) {
  DEMEXT_HEAD h;
  if (!pList || !pList->GetHead(h)) return nullptr;
  const DWORD size = pList->GetDataSize();
  const BYTE* p = pList->GetDataPtr();
  if (size < 4 || !p) return nullptr;
  DWORD n;
  std::memcpy(&n, p, 4);
  // Dividing the size avoids the overflow of 4 * n: 16 bytes of data allow a count of up to 3,
  // while 0x40000000 times 4 would wrap to 0 and pass.
  if (n > (size - 4) / 4) return nullptr;
  DWORD* l = SvyListNew(n);
  if (!l) return nullptr;
  std::memcpy(l + 1, p + 4, (size_t)n * 4);
  return l;
}

void CVSvyObjMap::FreeList(DWORD* pList) { SvyListFree(pList); }

int CVSvyObjMap::PutList(DEMEXT* pList, const DWORD* pValues) {
  if (!pList) return 0;
  const DWORD n = SvyListCount(pValues);
  if (n > kMaxDemListValues) return 0;
  static const DWORD kEmpty = 0;
  // A list block in memory has the same layout as the stored data, count first, so it is handed
  // over as it is. A null list needs a zero count to point at.
  const void* data = pValues ? (const void*)pValues : (const void*)&kEmpty;
  if (!pList->SetData(data, 4 + 4 * n)) return 0;
  // An object not yet in the model needs no flush here; WriteDemEntry appends it after the list is
  // set.
  return pList->IsAppended() ? (pList->Flush() ? 1 : 0) : 1;
}

// ---- the survey stream

int CVSvyObjMap::Write(CArchive& ar) const {
  if (IsCad()) return 0;
  // The numbers are checked before the first output, so a refused map leaves the archive
  // untouched.
  if (m_pMemMap) {
    // an object numbered like the end marker would end the map early when read back
    POSITION pos = m_pMemMap->GetStartPosition();
    while (pos) {
      DWORD no;
      SVYSUB_MAPDATA* e;
      m_pMemMap->GetNextAssoc(pos, no, e);
      if (no == SVYMAP_STREAMEND) return 0;
    }
  }
  // Read compares these three values with its own map and refuses data that belongs to another.
  ar << (DWORD)m_bPart << m_wArea << m_wKind;
  // A map in model mode writes no entries, only the header and the end marker.
  POSITION pos = m_pMemMap && !m_pExtMap ? m_pMemMap->GetStartPosition() : nullptr;
  while (pos) {
    DWORD no;
    SVYSUB_MAPDATA* e;
    m_pMemMap->GetNextAssoc(pos, no, e);
    // A record is the number, the code and three lists, each a count with its values. An entry
    // with empty lists takes 20 bytes.
    ar << no << e->dwCode;
    for (const DWORD* l : e->pList) {
      const DWORD n = SvyListCount(l);
      ar << n;
      if (n) ar.Write(l + 1, n * 4);
    }
  }
  ar << SVYMAP_STREAMEND;
  return 1;
}

int CVSvyObjMap::Read(CArchive& ar) {
  // Entries are added to the memory map as it stands; a map in model mode has none and is refused.
  if (IsCad() || !m_pMemMap) return 0;
  DWORD flag;
  WORD area, kind;
  ar >> flag >> area >> kind;
  if (flag != (DWORD)m_bPart || area != m_wArea || kind != m_wKind) return 0;
  SvyObjMapFilter filter(m_pDoc, m_wKind);
  std::vector<DWORD> values;
  for (DWORD count = 0; count < kMaxStreamEntries; count++) {
    DWORD no;
    ar >> no;
    if (no == SVYMAP_STREAMEND) return 1;
    const bool take = filter.Take(no);
    // A number already in the map ends the read with 0; entries taken before it stay in the map.
    // Numbers the filter refuses are not tested.
    if (take && MemEntry(no)) return 0;
    DWORD code;
    ar >> code;
    DWORD* lists[3] = {nullptr, nullptr, nullptr};
    try {
      for (DWORD*& l : lists) {
        // The count is read as signed, so 0xFFFFFFFF becomes -1 and is treated as an empty list
        // without values.
        LONG n;
        ar >> n;
        if (n <= 0) continue;
        ReadValues(ar, (DWORD)n, values);
        // The values of a refused entry are read and dropped, because the next list or entry
        // starts right behind them.
        if (!take) continue;
        l = SvyListNew((DWORD)n);
        if (!l) AfxThrowMemoryException();
        std::memcpy(l + 1, values.data(), values.size() * 4);
      }
    } catch (...) {
      // Until an entry takes them over, the lists are plain pointers held only here, so they are
      // freed before the exception goes on.
      for (DWORD* l : lists) SvyListFree(l);
      throw;
    }
    if (!take) continue;
    auto* e = new SVYSUB_MAPDATA;
    // Only the not-drawn bit survives a reload; the other bits of the stored code start again at
    // 0.
    e->dwCode = code & SVYMAP_NODRAW;
    for (int i = 0; i < 3; i++) e->pList[i] = lists[i];
    (*m_pMemMap)[no] = e;
  }
  return 1;
}

int CVSvyObjMap::WriteToStream(IStream* pStream) const {
  // Tested here as well as in Write, so a CAD map returns before the stream is used.
  if (IsCad()) return 0;
  return svy::StoreToStream(pStream, [&](CArchive& ar) { return Write(ar); });
}

int CVSvyObjMap::ReadFromStream(IStream* pStream) {
  // Refused before the stream is used, as for writing.
  if (IsCad()) return 0;
  return svy::LoadFromStream(pStream, [&](CArchive& ar) { return Read(ar); });
}
