/*
 * Holds the survey state of one document: drawing conditions, a table of object maps for each
 * area, number indexes and the binder's GUID. Creation or loading builds it, and for CAD documents
 * OnDemEvent then keeps it in step with the model through additions, undo and redo. An area is
 * tied together by one number, found in its division's ID and system parameter and in its table in
 * m_areas. A normal load needs ReadFromStorage before OnAfterLoadData, which checks the GUID and
 * the part area read there. Exported files carry a block of area records instead of the
 * conditions.
 */
#include "documents/CVTamrelSubData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "datamodel/CAreaIndex.h"
#include "datamodel/CCommandIndex.h"
#include "datamodel/CKessenIndex.h"
#include "datamodel/CVSvyObjMap.h"
#include "datamodel/SvyAreaMapTbl.h"
#include "datamodel/SvyCadFig.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEM.h"
#include "dem/DemAttr.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMEXT.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "dem/DemFunc.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/DocFileRepair.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/UpdateSvy3DView.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/Tlk.h"
#include "geometry/RECTX.h"
#include "gdi/CDC.h"
#include "gdi/CGdiObject.h"
#include "mfc/CWaitCursor.h"
#include "ole/Storage.h"
#include "ole/StreamIo.h"
#include "partdrawing/SvyPzDocJkn.h"
#include "partdrawing/SvyZuMaker.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "framelib/CVSvyRoadBar.h"
#include "dem/DmDbDocManager.h"
#include "suite/MdbGuid.h"
#include "suite/TrelkIni.h"
#include "win32/FileApi.h"
#include "win32/Mbcs.h"
#include "win32/Profile.h"

// The IsKindOf tests made before sub data is cast to this class, here and in other documents'
// data, depend on this runtime class.
IMPLEMENT_DYNAMIC(CVTamrelSubData, CVDocSubData)

namespace {

// The two layouts have streams of their own, so a reader can't take one for the other. Changing
// either name would make existing files look as if they had no survey stream.
constexpr char kSubStream[] = "SysSvySubBlk";
constexpr char kExportStream[] = "SysSvyBlkSVF";
constexpr char kGuidSection[] = "CVTamrelSubData";
constexpr char kGuidKey[] = "GUID";
// Three doubles of 8 bytes each.
constexpr size_t kPtSize = 24;
// what a point count of an export record may claim before the record is taken as broken
constexpr DWORD kMaxBlockPts = SVYAREAREC_MAXPT;

// A folder of that name counts as existing too, since just the attributes are asked for.
bool FileExists(const char* path) { return GetFileAttributes(path) != INVALID_FILE_ATTRIBUTES; }

CString BinderGuidFile() { return TrelkIni().GetBinderPath() + "\\BinderGUID.dat"; }

// Writes x, y and z as raw doubles in memory order; GetPtAt reads them back the same way.
void PutPt(std::vector<BYTE>& b, const PT& p) {
  for (double v : {p.x, p.y, p.z}) {
    BYTE d[8];
    std::memcpy(d, &v, 8);
    b.insert(b.end(), d, d + 8);
  }
}
// Low byte first whatever the host: 0x01020304 is stored as 04 03 02 01, and Get32 puts it
// together again.
void Put32(std::vector<BYTE>& b, DWORD v) {
  for (int i = 0; i < 4; i++) b.push_back(BYTE(v >> (8 * i)));
}
void Put16(std::vector<BYTE>& b, WORD v) {
  b.push_back(BYTE(v));
  b.push_back(BYTE(v >> 8));
}
// Copied byte by byte because the address need not be aligned; in an area record the first point
// starts at offset 14.
PT GetPtAt(const BYTE* p) {
  double v[3];
  std::memcpy(v, p, 24);
  return PT(v[0], v[1], v[2]);
}
DWORD Get32(const BYTE* p) { return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16 | DWORD(p[3]) << 24; }

// The point is left as it was when the stream has fewer than 24 bytes to give.
bool ReadPt(IStream* s, PT& p) {
  BYTE b[kPtSize];
  if (!svy::StmReadExact(s, b, kPtSize)) return false;
  p = GetPtAt(b);
  return true;
}

// the page rectangle as a closed outline
POLY PageOutline(double w, double h) {
  // The fifth point repeats the first, which closes the outline. The first two points are the ends
  // of the bottom edge, and PutDivisionData relies on that.
  POLY poly(5);
  for (const PT& p : {PT(0, 0, 1e-16), PT(w, 0, 1e-16), PT(w, h, 1e-16), PT(0, h, 1e-16), PT(0, 0, 1e-16)}) poly.Add(p);
  return poly;
}

// A figure code's low byte decides the map of an element's survey object, the bit of the
// entry's code that follows the element and whether the element joins the entry's list.
struct ElmRule {
  WORD wKind;  // 0: no map
  // 0 leaves the entry's code unchanged.
  DWORD dwBit;
  bool bElm;
};
// The first match on the low byte k wins. Only if none fits does the upper half of the key decide:
// 0x00050001 has 5 there and goes to the part map, while 0x4E210007 has 20001 and goes to the
// command map. Whatever is left gets kind 0 and is ignored by _OnElmEvent.
ElmRule RuleOf(BYTE k, ULONG key) {
  if ((k >= 33 && k <= 40) || (k >= 201 && k <= 206)) return {SVYMAP_KESSEN, 0x20000000, true};
  if (k >= 42 && k <= 44) return {SVYMAP_KESSEN, 0x40000000, true};
  if (k == 47) return {SVYMAP_KESSEN, 0x80000000, true};
  if (k == 41) return {SVYMAP_KESSEN, 0, true};
  if (k == 17 || (k >= 193 && k <= 195)) return {SVYMAP_ZAHYOU, 0x20000000, true};
  if (k == 2) return {SVYMAP_ZAHYOU, 0, true};
  if (k == 18 || (k >= 196 && k <= 198)) return {SVYMAP_ZAHYOU, 0x40000000, false};
  if (k == 19 || k == 20) return {SVYMAP_ZAHYOU, 0x80000000, false};
  if (k == 21) return {SVYMAP_ZAHYOU, 0x00000001, false};
  if (k == 22) return {SVYMAP_ZAHYOU, 0x00000002, false};
  if (k == 199) return {SVYMAP_ZAHYOU, 0x00000004, false};
  if (k == 200) return {SVYMAP_ZAHYOU, 0x00000008, false};
  if (k == 207) return {SVYMAP_ZAHYOU, 0x00000010, false};
  const ULONG hi = key >> 16;
  if (hi >= 1 && hi <= 20000) return {SVYMAP_PART, 0, true};
  if (hi >= 20001 && hi <= 23000) return {SVYMAP_COMMAND, 0, true};
  return {0, 0, false};
}

// These are the records _RemoveDemExt deletes from a document that carries another binder's GUID.
// A code added here is deleted there as well.
bool IsSurveyExtCode(ULONG c) {
  return (c >= 1001 && c <= 1005) || (c >= 1010 && c <= 1025) || c == 1100 || c == 1998 || c == 1999;
}
// Sections lie at even offsets from 0 to 14; an odd offset is not a section. IsKessenRecord
// follows the same pattern from its own base.
bool IsKessenSection(ULONG c) {
  return c >= KESSEN_EXT_SECTION && c <= KESSEN_EXT_SECTION + 14 && (c - KESSEN_EXT_SECTION) % 2 == 0;
}
bool IsKessenRecord(ULONG c) {
  return c >= KESSEN_EXT_RECORD && c <= KESSEN_EXT_RECORD + 14 && (c - KESSEN_EXT_RECORD) % 2 == 0;
}

// Takes survey marks off an element (and the elements it holds) whose figure code names a
// survey figure.
void CleanSurveyElm(DEM* dem, ULONG no, int depth) {
  DEMELM e(dem, no);
  if (e.IsError()) return;
  if (SvyZuMaker::GetCodeInElm(&e) & 0x0F000000) {
    e.SvyMarkSw(0);
    e.SetExtDataNo(0xFFFFFFFF);
    e.Flush();
  }
  // The depth limit keeps a very deep or circular nesting from exhausting the stack.
  if (e.IsSubBlk() && depth < 64)
    for (ULONG c = e.GetFirstChildNo(); c != DEM_NONE;) {
      DEMOBJ child(dem, c);
      // The next number is read before the child is cleaned, so the walk does not depend on the
      // child's state afterwards.
      ULONG next = child.GetNextNo();
      if ((child.GetObjFlag() & DEMOBJ_ELEMENT) && !child.IsDelete()) CleanSurveyElm(dem, c, depth + 1);
      c = next;
    }
}

}  // namespace

Svypz_NoName::~Svypz_NoName() {
  // the list is unlinked node by node so that a long list does not nest destructors
  Svypz_NoName* p = pNext;
  while (p) {
    Svypz_NoName* n = p->pNext;
    // With its link cut, the node's own destructor finds nothing further to walk.
    p->pNext = nullptr;
    delete p;
    p = n;
  }
}

// ---------------------------------------------------------------- life

CVTamrelSubData::CVTamrelSubData(CVDocument* pDoc, HWND hWnd, int bPart) : CVDocSubData(pDoc, hWnd), m_bPart(bPart) {
  m_pPzDocJkn = std::make_unique<SvyPzDocJkn>();
  // conditions bound to anything but survey data would fail every later step unclearly
  if (TrelkSvySysData* sys = GetSvySysData(); sys && sys->GetPzSysJknPtr()) {
    m_pPzDocJkn->Connect(*sys->GetPzSysJknPtr(), bPart);
    CVApp* app = pDoc ? pDoc->GetApp() : nullptr;
    if (!app) app = TlkGetApp();
    // The definition file belongs to the application's current system. Without an application the
    // document's own number serves, and without a document 0.
    const UINT sysNo = app ? app->GetCurSysNo() : (pDoc ? pDoc->GetSysNo() : 0);
    m_pPzDocJkn->LoadDefFile(TrelkIni().GetSystemDefDataPath(sysNo, 1, 0) + "\\SvyPartZuJkn.Def");
  }
  // The indexes need a numbering step and mask even when there is no document, hence 1 and 1.
  const WORD num = pDoc ? pDoc->GetDivNum() : 1, msk = pDoc ? pDoc->GetDivMsk() : 1;
  m_pCommandIndex = std::make_unique<CCommandIndex>(num, msk);
  m_pAreaIndex = std::make_unique<CAreaIndex>(num, msk);
  m_pKessenIndex = std::make_unique<CKessenIndex>(pDoc, num, msk);
  // The part document starts with the stay mode on, which is what disables three of its edit
  // commands. The DM database manager exists for CAD documents alone, so its users test the
  // pointer.
  m_wStayGcsrMode = bPart ? 1 : 0;
  if (!bPart) m_pDmDbDocMng = std::make_unique<DmDbDocManager>();
}

CVTamrelSubData::~CVTamrelSubData() {
  m_pDmDbDocMng.reset();
  m_pPzDocJkn.reset();
  m_pCommandIndex.reset();
  m_pAreaIndex.reset();
  m_pKessenIndex.reset();
  m_areas.clear();
  m_pPartArea.reset();
}

// ---------------------------------------------------------------- access

DEM* CVTamrelSubData::Dem() const { return m_pDocument ? m_pDocument->GetDem() : nullptr; }
WORD CVTamrelSubData::SysNo() const { return m_pDocument ? m_pDocument->GetSysNo() : 0; }

// Null unless the document's system data really is the survey kind; callers must expect that, also
// while a document is being set up.
TrelkSvySysData* CVTamrelSubData::GetSvySysData() const {
  TrelkSysData* p = m_pDocument ? m_pDocument->GetPartSysData() : nullptr;
  return p && p->IsKindOf(RUNTIME_CLASS(TrelkSvySysData)) ? static_cast<TrelkSvySysData*>(p) : nullptr;
}

int CVTamrelSubData::IsPartzuDB() const {
  TrelkSvySysData* s = GetSvySysData();
  return s && s->IsPartzuDB() ? 1 : 0;
}

// The part document answers with its own switch, a CAD document with whether its current division
// is off the paper. Other documents give 0.
int CVTamrelSubData::PartzuIsActive() const {
  if (!m_pDocument) return 0;
  if (m_pDocument->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)))
    return static_cast<CVSvyPartDocument*>(m_pDocument)->GetPartzuSw();
  if (m_pDocument->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument)))
    return static_cast<CVSvyCadDocument*>(m_pDocument)->IsNotPaperDivision();
  return 0;
}

SVYPZJKN& CVTamrelSubData::SvyPzJkn() { return m_pPzDocJkn->SvyPzJkn(); }

// Kinds run from 1 to 4. RuleOf's kind 0 and an unknown area both give null, which callers take as
// nothing to do or as a load error.
CVSvyObjMap* CVTamrelSubData::GetObjMap(WORD wArea, WORD wKind) {
  if (wKind < 1 || wKind > 4) return nullptr;
  SvyAreaMapTbl* t = _GetAreaMap(wArea);
  return t ? t->GetMap(wKind) : nullptr;
}

// Area 0 is the part area, which only the part document has. Other areas are searched by number,
// because a slot's position says nothing about the area number in it, and a slot may be empty
// after an undo.
SvyAreaMapTbl* CVTamrelSubData::_GetAreaMap(WORD wArea) const {
  if (wArea == 0) return m_bPart ? m_pPartArea.get() : nullptr;
  const int n = GetAreaDataMax();
  for (int i = 0; i < n; i++)
    if (m_areas[i] && m_areas[i]->GetAreaNo() == wArea) return m_areas[i].get();
  return nullptr;
}

// With the limiter on, slots from SVYAREA_MAXNO upwards are invisible to the loops that use this
// count, though their tables still exist.
int CVTamrelSubData::GetAreaDataMax() const {
  const int n = (int)m_areas.size();
  return m_bLimiter ? std::min(n, (int)SVYAREA_MAXNO) : n;
}

// The caller owns the returned division. Null means an unknown area, a table without a division,
// or a division that is deleted or can't be read.
DEMDIVISION* CVTamrelSubData::CreateAreaDivision(WORD wArea) {
  SvyAreaMapTbl* t = _GetAreaMap(wArea);
  DEM* dem = Dem();
  if (!t || !dem || t->GetDivisionNo() == DEM_NONE) return nullptr;
  auto* div = new DEMDIVISION(dem, t->GetDivisionNo());
  if (div->IsError() || div->IsDelete()) {
    delete div;
    return nullptr;
  }
  return div;
}

int CVTamrelSubData::IsAreaNo(WORD wArea) {
  std::unique_ptr<DEMDIVISION> div(CreateAreaDivision(wArea));
  return div && !div->IsDelete() ? 1 : 0;
}

// Returns the previous state so that a caller can lift the lock and put it back, as UndoDivArea
// does.
int CVTamrelSubData::SetAreaLock(int bLock) {
  int old = m_bAreaLock;
  m_bAreaLock = bLock;
  return old;
}

// Returns the previous mode, for a caller that wants to restore it.
WORD CVTamrelSubData::SetStayGcsrMode(WORD wMode) {
  WORD old = m_wStayGcsrMode;
  m_wStayGcsrMode = wMode;
  return old;
}

void CVTamrelSubData::SetDrawMode(unsigned char bMode) { SvyPzJkn().SetDispMode(bMode); }

CString CVTamrelSubData::CreateUndoFileName() {
  return (m_pDocument ? m_pDocument->GetTempPathA() : CString()) + "\\~SvySubUndo.Tmp";
}

// Text that is too long is cut to SVY_GUID_SIZE - 1 characters, so the terminator fits in the
// buffer.
void CVTamrelSubData::SetBinderGUID(const char* p, size_t n) {
  n = std::min(n, SVY_GUID_SIZE - 1);
  std::memcpy(m_szBinderGUID, p, n);
  m_szBinderGUID[n] = 0;
}

// ---------------------------------------------------------------- creation and loading

void CVTamrelSubData::MakeBinderGUID() {
  // The part document makes a new identifier for the binder and writes it to the binder's file. A
  // CAD document copies the one of the open part document; if none is open it keeps what it holds.
  if (m_bPart) {
    MDB_GUIDVARIANT var(nullptr);
    MDB_GUIDSTR text(var);
    SetBinderGUID(text, std::strlen(text));
    // written as it always was: a binder folder that cannot take the file keeps no identifier
    WritePrivateProfileString(kGuidSection, kGuidKey, m_szBinderGUID, BinderGuidFile());
    return;
  }
  CVApp* app = m_pDocument ? m_pDocument->GetApp() : nullptr;
  CVDocument* part = app ? app->GetCurPartDocument() : nullptr;
  if (part && part->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)) && part->GetSubData() &&
      part->GetSubData()->IsKindOf(RUNTIME_CLASS(CVTamrelSubData))) {
    const char* g = static_cast<CVTamrelSubData*>(part->GetSubData())->GetBinderGUID();
    SetBinderGUID(g, std::strlen(g));
  }
}

// Sets up a new document. Returns 0 without a model or survey conditions, or when the binder's own
// condition file exists but can't be loaded.
int CVTamrelSubData::OnAfterCreateData() {
  DEM* dem = Dem();
  TrelkSvySysData* sys = GetSvySysData();
  if (!dem || !sys || !sys->GetPzSysJknPtr()) return 0;
  SvyPzSysJkn& sysJkn = *sys->GetPzSysJknPtr();
  m_pPzDocJkn->Update(dem);
  if (m_bPart) {
    CString def = TrelkIni().GetSystemDefDataPath(3, 1, 0) + "\\PzDefJkn.Jkn";
    // The condition files are applied in layers: the system's defaults first, then the binder's
    // own file further down, so that its values win. Both may be absent in a new binder.
    if (FileExists(def)) sysJkn.LoadJkn(def);
    sysJkn.LoadDefJkn();
  }
  m_pPzDocJkn->SetAllBlkSw();
  if (m_bPart) {
    CString own = sys->GetSvySysPzJknFileName();
    if (FileExists(own) && !sysJkn.LoadJkn(own)) return 0;
  }
  m_pPzDocJkn->LoadDefSw();
  m_pPzDocJkn->SetAllBlkSw();
  MakeBinderGUID();
  return 1;
}

// ToDemMode refuses the part document, so this sequence succeeds for CAD documents alone.
int CVTamrelSubData::AfterCreateZumen() {
  if (!OnAfterCreateData()) return 0;
  return ToDemMode();
}

// With bRepair the state is rebuilt from the model, the defaults and the binder's GUID file.
// Without it, the conditions, the part area and the GUID are expected from ReadFromStorage. A
// return of 0 refuses the document.
int CVTamrelSubData::OnAfterLoadData(int bRepair) {
  DEM* dem = Dem();
  TrelkSvySysData* sys = GetSvySysData();
  if (!dem || !sys || !sys->GetPzSysJknPtr()) return 0;
  SvyPzSysJkn& sysJkn = *sys->GetPzSysJknPtr();
  if (bRepair) m_pPzDocJkn->Update(dem);
  if (m_bPart) sysJkn.LoadJkn(TrelkIni().GetSystemDefDataPath(3, 1, 0) + "\\PzDefJkn.Jkn");
  if (bRepair) {
    if (m_bPart) sysJkn.LoadDefJkn();
    m_pPzDocJkn->LoadDefSw();
  }
  m_pPzDocJkn->SetAllBlkSw();
  // Unlike at creation, the binder's own condition file has to exist here: a part document that
  // can't load it is refused.
  if (m_bPart && !sysJkn.LoadJkn(sys->GetSvySysPzJknFileName())) return 0;

  // area tables from the layer divisions
  const ULONG pages = dem->GetPageCount(1);
  if (pages == 0) return 0;
  // Page orders are 16 bits wide and 0xFFFF is kept free as the value for no page.
  for (ULONG i = 0; i < pages && i < 0xFFFF; i++) {
    std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder((WORD)i, 1));
    if (!page || page->IsError() || page->IsDelete()) continue;
    for (ULONG c = page->GetFirstChildNo(); c != DEM_NONE;) {
      DEMDIVISION div(dem, c);
      // The next number is taken before the tests so that each continue below moves on. A division
      // that can't be read ends the walk of its page.
      c = div.IsError() ? DEM_NONE : div.GetNextNo();
      if (div.IsError() || div.IsDelete() || div.GetIsPaper(1)) continue;
      // The bare base ID marks the part area, which has no area number and gets no slot. It is
      // built here during repair; otherwise it came from the stream.
      if (div.GetId() == SVYAREA_DIVID_BASE) {
        if (bRepair && m_bPart && !m_pPartArea) m_pPartArea = std::make_unique<SvyAreaMapTbl>(m_pDocument, 1, &div);
        continue;
      }
      WORD area = 0;
      if (!CVSvyCadDocument::GetAreaNoInDivision(&div, area, 1) || area == 0) continue;
      // Passes the number found to the index that later gives out numbers for new areas.
      m_pAreaIndex->GetIndex(area);
      const int slot = _FindSlot();
      if (slot < 0) return 0;
      _PutTable(slot, std::make_unique<SvyAreaMapTbl>(m_pDocument, 0, &div));
    }
  }
  // A part document can't work without its part area: every lookup of area 0 would give null.
  if (m_bPart && !m_pPartArea) return 0;

  if (bRepair) {
    char buf[SVY_GUID_SIZE] = {};
    GetPrivateProfileString(kGuidSection, kGuidKey, "", buf, sizeof buf, BinderGuidFile());
    SetBinderGUID(buf, std::strlen(buf));
  } else {
    // Compares the document's GUID with that of the open part document. If they differ, the survey
    // records belong to another binder: the document takes over the new GUID, and its records are
    // removed below instead of loaded. An empty GUID in the part document, or no part document,
    // counts as a match.
    bool match = true;
    if (!m_bPart) {
      CVApp* app = m_pDocument->GetApp();
      CVDocument* part = app ? app->GetCurPartDocument() : nullptr;
      if (part && part->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)) && part->GetSubData() &&
          part->GetSubData()->IsKindOf(RUNTIME_CLASS(CVTamrelSubData))) {
        const char* g = static_cast<CVTamrelSubData*>(part->GetSubData())->GetBinderGUID();
        if (*g && std::strcmp(g, m_szBinderGUID) != 0) {
          match = false;
          SetBinderGUID(g, std::strlen(g));
        }
      }
    }
    // Models of the two listed versions that need no repair are compacted first. The flag then
    // tells _LoadDemExt to pass over records that don't test as clean.
    int compacted = 0;
    const WORD ver = dem->GetVersion();
    if ((ver == 0x0F03 || ver == 0x1000) && !CheckDocRepairNeed(dem)) {
      CompactDocFile(m_pDocument, m_bPart);
      compacted = 1;
    }
    if (!match) {
      _RemoveDemExt(dem);
    } else if (!_LoadDemExt(dem, compacted)) {
      // the maps stay in the model as they were; the document is refused rather than
      // saved without them
      return 0;
    }
  }
  // Comes last because it reads the command maps that the step above has just loaded.
  _LearnCommands();
  return 1;
}

// Finds the highest command number in use and gives it to the command index. Only the low 16 bits
// count: 0x4E210007 and 0x4E210003 give 7. Entries 0 and 0xFFFFFFFF are passed over, and with no
// entries at all the index gets 0.
void CVTamrelSubData::_LearnCommands() {
  DWORD best = 0;
  auto scan = [&](SvyAreaMapTbl* t) {
    CVSvyObjMap* m = t ? t->GetMap(SVYMAP_COMMAND) : nullptr;
    if (!m) return;
    POSITION pos = m->GetStartPosition();
    DWORD no, code;
    while (pos && m->GetNext(pos, no, code))
      if (no != 0 && no != 0xFFFFFFFF) best = std::max(best, no & 0xFFFF);
  };
  // With the limiter on, areas are looked up by number from 1 to SVYAREA_MAXNO; without it each
  // slot is scanned, empty ones included, which scan tolerates.
  if (m_bLimiter) {
    for (WORD a = 1; a <= SVYAREA_MAXNO; a++) scan(_GetAreaMap(a));
  } else {
    for (auto& t : m_areas) scan(t.get());
  }
  m_pCommandIndex->GetIndex(0, best);
}

// Map tops and kessen sections are loaded, and records with other codes are passed over. The first
// one that fails stops the load, and the document is then refused.
int CVTamrelSubData::_LoadDemExt(DEM* pDem, int bCompacted) {
  if (!pDem) return 0;
  DEMEXTROOT root(pDem);
  DEMEXT ext(pDem);
  while (root.GetNextExt(ext)) {
    if (bCompacted && !IsCleanExt(ext)) continue;
    const ULONG code = ext.GetExtCode();
    int ok = 1;
    if (code == SVYEXT_MAPTOP) ok = _LoadObjMap(&ext);
    else if (IsKessenSection(code)) ok = _LoadKessen(&ext);
    if (!ok) return 0;
  }
  return 1;
}

// The record's header names the area and the kind of map. A record for an area without a table is
// an error, so the area tables have to be built before this runs.
int CVTamrelSubData::_LoadObjMap(DEMEXT* pExt) {
  CVSvyObjMap::HEADDATA head;
  if (!CVSvyObjMap::GetHeadData(pExt, head)) return 0;
  CVSvyObjMap* m = GetObjMap(head.wArea, head.wKind);
  if (!m) return 0;
  return m->ActivateObj(pExt, 1) ? 1 : 0;
}

// The index is told the section first and then takes its live records one at a time; one refusal
// fails the section.
int CVTamrelSubData::_LoadKessen(DEMEXT* pExt) {
  m_pKessenIndex->SetLoadDemExtNo(pExt);
  DEMEXT child(pExt->GetDem());
  pExt->ResetChild();
  while (pExt->GetNextChild(child, DEMWALK_LIVE))
    if (!m_pKessenIndex->ActivateObj(&child, 1)) return 0;
  return 1;
}

// Strips survey marks and survey records from a model that comes from another binder. Undo is
// stopped meanwhile, so these removals are not recorded as a step, and map flushing is held back
// until the end.
int CVTamrelSubData::_RemoveDemExt(DEM* pDem) {
  if (!pDem) return 0;
  pDem->UndoStop();
  const int flushSw = pDem->GetDemMapFlushSw();
  pDem->SetDemMapFlushSw(0);
  if (std::unique_ptr<DEMPAGE> page(pDem->CreatePageObjFromOrder(0)); page && !page->IsError()) {
    for (ULONG c = page->GetFirstChildNo(); c != DEM_NONE;) {
      DEMDIVISION div(pDem, c);
      c = div.IsError() ? DEM_NONE : div.GetNextNo();
      // Only divisions with an ID from the base upwards can hold survey figures; the rest of the
      // drawing is left alone.
      if (div.IsError() || div.IsDelete() || !(div.GetObjFlag() & DEMOBJ_DIVISION) || div.GetId() < SVYAREA_DIVID_BASE)
        continue;
      for (ULONG e = div.GetFirstChildNo(); e != DEM_NONE;) {
        DEMOBJ o(pDem, e);
        ULONG next = o.GetNextNo();
        if ((o.GetObjFlag() & DEMOBJ_ELEMENT) && !o.IsDelete()) CleanSurveyElm(pDem, e, 0);
        e = next;
      }
    }
  }
  // The numbers are collected first and the records removed afterwards, since removing them during
  // the walk would change the chain being followed.
  std::vector<ULONG> gone;
  {
    DEMEXTROOT root(pDem);
    DEMEXT ext(pDem);
    while (root.GetNextExt(ext))
      if (IsSurveyExtCode(ext.GetExtCode())) gone.push_back(ext.GetNo());
  }
  // removing a section takes its records with it
  for (ULONG no : gone) {
    DEMOBJ o(pDem, no);
    // An earlier removal may already have taken this record along with its section.
    if (!o.IsError() && !o.IsDelete()) o.Remove();
  }
  // The caller's flush switch is restored, and the flush is made up for only if it was on.
  pDem->SetDemMapFlushSw(flushSw);
  if (flushSw) pDem->DemMapAllFlush();
  pDem->UndoStart();
  return 1;
}

// Switches the four maps of each area and then the kessen index, stopping at the first failure
// without taking back those already switched. The part document returns 0.
int CVTamrelSubData::ToDemMode() {
  if (m_bPart) return 0;
  const int n = GetAreaDataMax();
  for (int i = 0; i < n; i++)
    if (m_areas[i])
      for (WORD k = 1; k <= 4; k++)
        if (!m_areas[i]->GetMap(k)->ToDemMode()) return 0;
  return m_pKessenIndex->ToDemMode();
}

// ---------------------------------------------------------------- events

void CVTamrelSubData::OnDemEvent(const DEM_EVENT_DATA& ev) {
  // The part document's tables do not follow model events.
  if (m_bPart) return;
  DEM* dem = Dem();
  if (!dem) return;
  const WORD code = ev.wCode;
  const bool divCode =
      code == 0x2011 || code == 0x2012 || code == 0x2014 || code == 0x2021 || code == 0x2022 || code == 0x2024;
  // The switch bar is rebuilt only when the conditions report that the division change mattered to
  // them.
  if (divCode && m_pPzDocJkn->GetSysJkn())
    if (CVSvyFrameWnd* frame = SvyGetMainFrame(); frame && m_pPzDocJkn->UpdateDivision(dem))
      frame->UpdateSvyDrawSwBar();
  auto divArea = [&]() -> WORD {
    DEMDIVISION div(dem, ev.ulObjNo);
    WORD area = 0;
    if (!div.IsError()) CVSvyCadDocument::GetAreaNoInDivision(&div, area, 1);
    if (area) return area;
    // a division whose addition was undone is gone from the model with the ID it was
    // given; its table still knows it
    for (const auto& t : m_areas)
      if (t && t->GetDivisionNo() == ev.ulObjNo) return t->GetAreaNo();
    return 0;
  };
  switch (code) {
    // An added division without an area number becomes an area here; one that already has a number
    // is left as it is.
    case 0x2011: PutDivisionData(ev.ulObjNo); break;
    // These two codes drop the area's table, and the two below put it back, so undo and redo of a
    // division keep the tables level with the model.
    case 0x2012:
    case 0x2024:
      if (WORD a = divArea()) UndoDivArea(a, ev.ulObjNo);
      break;
    case 0x2014:
    case 0x2022:
      if (WORD a = divArea()) RedoDivArea(a, ev.ulObjNo);
      break;
    case 0x2021:
      // Besides dropping the table, this code removes the area's map records from the model. They
      // are found by the area number in their headers and collected before the first removal.
      if (WORD a = divArea(); a && UndoDivArea(a, ev.ulObjNo)) {
        std::vector<ULONG> gone;
        DEMEXTROOT root(dem);
        DEMEXT ext(dem);
        while (root.GetNextExt(ext, SVYEXT_MAPTOP)) {
          CVSvyObjMap::HEADDATA h;
          if (CVSvyObjMap::GetHeadData(&ext, h) && h.wArea == a) gone.push_back(ext.GetNo());
        }
        for (ULONG no : gone) DEMOBJ(dem, no).Remove();
      }
      break;
    case 0x4011: _OnElmEvent(ev, 1); break;
    case 0x4021: _OnElmEvent(ev, 0); break;
    case 0x8012:
    case 0x8024: _OnExtActivate(ev, 0); break;
    case 0x8014:
    case 0x8022: _OnExtActivate(ev, 1); break;
    // A changed area record alters the drawn outline, so each view is redrawn, provided the record
    // carries this document's system number.
    case 0x8042:
    case 0x8044: {
      DEMEXT ext(dem, ev.ulObjNo);
      if (!ext.IsError() && ext.GetSysNo() == SysNo() && ext.GetExtCode() == SVYEXT_AREAREC) {
        POSITION pos = nullptr;
        for (CVDocView* v = m_pDocument->_GetFirstView(pos, VDOCVIEW_ALLMASK); v;
             v = m_pDocument->_GetNextView(pos, VDOCVIEW_ALLMASK))
          v->ReDraw();
      }
      break;
    }
    default: break;
  }
}

// The event's value holds the record's code and its object number the record. A map top goes to
// the map of its area, a kessen record to the shared index; other codes are ignored.
void CVTamrelSubData::_OnExtActivate(const DEM_EVENT_DATA& ev, int bOn) {
  if (ev.ulValue == SVYEXT_MAPTOP) {
    CVSvyObjMap::HEADDATA h;
    if (!CVSvyObjMap::GetHeadData(Dem(), ev.ulObjNo, h)) return;
    if (CVSvyObjMap* m = GetObjMap(h.wArea, h.wKind)) m->ActivateObj(ev.ulObjNo, bOn);
  } else if (IsKessenRecord(ev.ulValue)) {
    m_pKessenIndex->ActivateObj(ev.ulObjNo, bOn);
  }
}

// Keeps the object maps in step with single elements. The event's value names the element's ext
// record, which yields the survey object's key and the figure code; without a record both stay 0
// and nothing happens.
void CVTamrelSubData::_OnElmEvent(const DEM_EVENT_DATA& ev, int bAdd) {
  DEM* dem = Dem();
  ULONG key = 0, fig = 0;
  if (std::unique_ptr<DEMEXT> ext(ev.ulValue != DEM_NONE ? CreateDemExt(dem, ev.ulValue) : nullptr); ext) {
    if (!SvyCadFig::GetAddr(ext.get(), key)) key = 0;
    if (!SvyCadFig::GetCzCode(ext.get(), fig)) fig = 0;
  }
  // 0 and 0xFFFFFFFF are no object keys. The area must also still have a live division, or there
  // is no map worth updating.
  if (key == 0 || key == 0xFFFFFFFF || !IsAreaNo(ev.wArea)) return;
  const ElmRule r = RuleOf(BYTE(fig & 0xFF), key);
  CVSvyObjMap* m = r.wKind ? GetObjMap(ev.wArea, r.wKind) : nullptr;
  if (!m) return;
  if (r.dwBit) {
    const DWORD c = m->GetCode(key);
    // Adding sets the rule's bit and removing clears it, leaving the rest of the code alone.
    // Figure code 33 turns 0x00000001 into 0x20000001 on adding and back again on removing.
    m->SetCode(key, bAdd ? (c | r.dwBit) : (c & ~r.dwBit));
  }
  // Some rules set a bit without listing the element, for instance those for codes 18 to 22.
  if (r.bElm) {
    if (bAdd) m->AddCadElm(key, ev.ulObjNo);
    else m->DelCadElm(key, ev.ulObjNo);
  }
}

// ---------------------------------------------------------------- areas

CString CVTamrelSubData::MakeAreaName(int nKind, int nSlot) {
  // The slot counts from 0 and the name from 1, so slot 0 is shown as area 1. An unknown kind
  // gives an empty name.
  const char* fmt = nullptr;
  switch (nKind) {
    case 1: fmt = SJIS("領域 %d (測量図)"); break;
    case 2: fmt = SJIS("領域 %d (拡大図)"); break;
    case 3: fmt = SJIS("領域 %d (全図)"); break;
    default: return CString();
  }
  CString s;
  s.Format(fmt, nSlot + 1);
  return s;
}

// Gaps among the first SVYAREA_MAXNO slots are reused before the vector grows: with slots 0, 1 and
// 3 taken the result is 2. If those are full, the limiter gives -1; without it the search goes on
// beyond them. A result equal to the size means append.
int CVTamrelSubData::_FindSlot() const {
  const int n = (int)m_areas.size();
  const int first = std::min(n, (int)SVYAREA_MAXNO);
  for (int i = 0; i < first; i++)
    if (!m_areas[i]) return i;
  if (n < (int)SVYAREA_MAXNO) return n;
  if (m_bLimiter) return -1;
  for (int i = SVYAREA_MAXNO; i < n; i++)
    if (!m_areas[i]) return i;
  return n;
}

// Expects a slot from _FindSlot. A number past the end is not kept as a position; the table simply
// goes to the back.
void CVTamrelSubData::_PutTable(int nSlot, std::unique_ptr<SvyAreaMapTbl> tbl) {
  if (nSlot >= (int)m_areas.size()) m_areas.push_back(std::move(tbl));
  else m_areas[nSlot] = std::move(tbl);
}

// Layout: tag, two words, a 16-bit count, the outline and two more points, 62 bytes plus 24 for
// each outline point. Five points make 182 bytes. An outline above the limit gives an empty
// vector, which callers treat as failure.
std::vector<BYTE> CVTamrelSubData::MakeAreaRecord(const POLY& poly, const PT& pt1, const PT& pt2, DWORD dwWord1,
                                                  DWORD dwWord2) {
  std::vector<BYTE> b;
  const WORD n = poly.GetNum();
  if (n > SVYAREAREC_MAXPT) return b;
  b.reserve(62 + kPtSize * n);
  Put32(b, SVYAREAREC_TAG);
  Put32(b, dwWord1);
  Put32(b, dwWord2);
  Put16(b, n);
  for (WORD i = 0; i < n; i++) PutPt(b, poly[i]);
  PutPt(b, pt1);
  PutPt(b, pt2);
  return b;
}

// Reads what MakeAreaRecord writes, and the older form without the two words, for which the
// caller's values are kept. The result is filled in only after all checks have passed, so a
// refused record leaves it untouched.
BOOL CVTamrelSubData::ParseAreaRecord(const BYTE* p, DWORD size, SVY_AREACREATEDATA& rec) {
  if (!p || size < 4) return FALSE;
  const DWORD tag = Get32(p);
  size_t at = 4;
  DWORD w1 = rec.dwWord1, w2 = rec.dwWord2;
  if (tag == SVYAREAREC_TAG) {
    if (size < 12) return FALSE;
    w1 = Get32(p + 4);
    w2 = Get32(p + 8);
    at = 12;
  } else if (tag != SVYAREAREC_OLDTAG) {
    return FALSE;
  }
  if (size < at + 2) return FALSE;
  const WORD n = WORD(p[at] | (p[at + 1] << 8));
  // Fewer than three points enclose no area.
  if (n < 3 || n > SVYAREAREC_MAXPT) return FALSE;
  // The size has to fit exactly, which also bounds the reads below. For five points under the
  // newer tag, 182 - 12 = 170 bytes must remain, and 2 + 120 + 48 gives just that.
  if (size - at != 2 + kPtSize * n + 2 * kPtSize) return FALSE;
  at += 2;
  POLY poly(n);
  for (WORD i = 0; i < n; i++, at += kPtSize) poly.Add(GetPtAt(p + at));
  rec.poly = std::move(poly);
  rec.pt1 = GetPtAt(p + at);
  rec.pt2 = GetPtAt(p + at + kPtSize);
  rec.dwWord1 = w1;
  rec.dwWord2 = w2;
  return TRUE;
}

// A page area stores the outline of its page and ignores the one in rec; the other known types
// store rec's own. Failure is 0xFFFFFFFF in each case, also where the model reports DEM_NONE.
ULONG CVTamrelSubData::AppendAreaRecordExt(WORD wSysNo, DEM* pDem, const SVY_AREACREATEDATA& rec, DEMDIVISION* pDiv) {
  if (!pDem || !pDiv) return 0xFFFFFFFF;
  std::unique_ptr<DEMPAGE> page(pDiv->CreatePageObj());
  if (!page || page->IsError()) return 0xFFFFFFFF;
  POLY outline;
  if (rec.nType == SVY_AREATYPE_PAGE) {
    double w = 0, h = 0;
    page->GetPageArea(w, h);
    outline = PageOutline(w, h);
  } else if (rec.nType >= SVY_AREATYPE_POLY && rec.nType <= SVY_AREATYPE_BASE) {
    outline = rec.poly;
  }
  std::vector<BYTE> b = MakeAreaRecord(outline, rec.pt1, rec.pt2, rec.dwWord1, rec.dwWord2);
  if (b.empty()) return 0xFFFFFFFF;
  DEMEXT_HEAD head;
  head.wSize = (WORD)b.size();
  head.wSysNo = wSysNo;
  head.ulCode = SVYEXT_AREAREC;
  ULONG no = AppendExtData(pDiv, head, b.data(), (DWORD)b.size());
  return no == DEM_NONE ? 0xFFFFFFFF : no;
}

// Overwrites the division's area record if it has one and appends it otherwise, so that repeated
// changes do not pile up records.
int CVTamrelSubData::_PutAreaRecord(DEMDIVISION* pDiv, const SVY_AREACREATEDATA& rec) {
  DEM* dem = Dem();
  std::unique_ptr<DEMEXT> top(CreateDemExtTop(pDiv));
  const ULONG old = top ? SerchExtData(top.get(), SysNo(), SVYEXT_AREAREC) : DEM_NONE;
  if (old == DEM_NONE) return AppendAreaRecordExt(SysNo(), dem, rec, pDiv) != 0xFFFFFFFF ? 1 : 0;
  std::vector<BYTE> b = MakeAreaRecord(rec.poly, rec.pt1, rec.pt2, rec.dwWord1, rec.dwWord2);
  if (rec.nType == SVY_AREATYPE_PAGE || rec.nType < 0 || rec.nType > SVY_AREATYPE_BASE) {
    // the same outline a new record of this type gets
    std::unique_ptr<DEMPAGE> page(pDiv->CreatePageObj());
    double w = 0, h = 0;
    if (page && !page->IsError()) page->GetPageArea(w, h);
    b = MakeAreaRecord(rec.nType == SVY_AREATYPE_PAGE ? PageOutline(w, h) : POLY(), rec.pt1, rec.pt2, rec.dwWord1,
                       rec.dwWord2);
  }
  if (b.empty()) return 0;
  DEMEXT ext(dem, old);
  return !ext.IsError() && ext.SetData(b.data(), (DWORD)b.size()) && ext.Flush() ? 1 : 0;
}

// Creates the division, its area record and its table. The page and the slot must have been
// checked by the caller, as CreateDivArea does; the page is used here without a test.
WORD CVTamrelSubData::_CreateDivAreaAt(SVY_AREACREATEDATA& rec, LPCSTR lpszName, int nSlot) {
  DEM* dem = Dem();
  const CString name = lpszName ? CString(lpszName) : MakeAreaName(rec.nKind, nSlot);
  const WORD area = m_pAreaIndex->GetIndex(0xFFFF);
  if (area == 0xFFFF) return 0xFFFF;
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(rec.wPageOrderNo));
  DEMDIVISION div(dem, DEM_NONE, page->GetNo());
  div.SetName(name);
  // The ID is the base plus the area number. SetActiveAreaNo and the export reader find the
  // division by it.
  div.SetId(SVYAREA_DIVID_BASE + area);
  div.SetIsPaper(0);
  div.BtmSw(0);
  div.SetUserCanSel(1);
  div.SetUPMtrx(rec.mtrx);
  // Packs the area number into the upper 16 bits, the type into the next byte and the kind into
  // the lowest, as GetAreaData unpacks them. Set before Append, so the division enters the model
  // already numbered.
  div.SetSysParam(MakeAreaSystemParam(area, rec.nType, rec.nKind));
  div.RealMode(0);
  if (!div.Append() || div.IsError()) {
    m_pDocument->UndoStart();
    return 0xFFFF;
  }
  if (AppendAreaRecordExt(SysNo(), dem, rec, &div) == 0xFFFFFFFF) {
    // A division without its area record could not be read back by GetAreaData, so it is taken out
    // again.
    div.Remove();
    m_pDocument->UndoStart();
    return 0xFFFF;
  }
  auto tbl = std::make_unique<SvyAreaMapTbl>(m_pDocument, 0, area);
  tbl->SetParentNo(page->GetNo());
  tbl->SetDivisionNo(div.GetNo());
  _PutTable(nSlot, std::move(tbl));
  return area;
}

// Returns the new area number, or 0xFFFF when the model, the page or a free slot is missing. These
// are tested before anything is created.
WORD CVTamrelSubData::CreateDivArea(SVY_AREACREATEDATA& rec, LPCSTR lpszName) {
  DEM* dem = Dem();
  if (!dem) return 0xFFFF;
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(rec.wPageOrderNo));
  if (!page || page->IsError()) return 0xFFFF;
  const int slot = _FindSlot();
  if (slot < 0) return 0xFFFF;
  return _CreateDivAreaAt(rec, lpszName, slot);
}

// Turns a division that already exists into an area. It differs from _CreateDivAreaAt in that the
// division stays in the model if its record can't be written.
WORD CVTamrelSubData::_PutDivAreaAt(SVY_AREACREATEDATA& rec, LPCSTR lpszName, DEMDIVISION* pDiv, int nSlot) {
  DEM* dem = Dem();
  const CString name = lpszName ? CString(lpszName) : MakeAreaName(rec.nKind, nSlot);
  const WORD area = m_pAreaIndex->GetIndex(0xFFFF);
  if (area == 0xFFFF) return 0xFFFF;
  pDiv->SetName(name);
  // A paper division keeps its own ID; others get the one that belongs to the area number.
  if (!pDiv->GetIsPaper(0)) pDiv->SetId(SVYAREA_DIVID_BASE + area);
  pDiv->BtmSw(0);
  pDiv->SetUserCanSel(1);
  pDiv->SetUPMtrx(rec.mtrx);
  pDiv->SetSysParam(MakeAreaSystemParam(area, rec.nType, rec.nKind));
  pDiv->RealMode(0);
  pDiv->Flush();
  if (AppendAreaRecordExt(SysNo(), dem, rec, pDiv) == 0xFFFFFFFF) {
    m_pDocument->UndoStart();
    return 0xFFFF;
  }
  std::unique_ptr<DEMPAGE> page(pDiv->CreatePageObj());
  auto tbl = std::make_unique<SvyAreaMapTbl>(m_pDocument, 0, area);
  tbl->SetParentNo(page ? page->GetNo() : pDiv->GetParentNo());
  tbl->SetDivisionNo(pDiv->GetNo());
  _PutTable(nSlot, std::move(tbl));
  return area;
}

WORD CVTamrelSubData::PutDivArea(SVY_AREACREATEDATA& rec, LPCSTR lpszName, DEMDIVISION* pDiv) {
  DEM* dem = Dem();
  if (!pDiv || pDiv->IsError() || !dem) return 0xFFFF;
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(rec.wPageOrderNo));
  if (!page || page->IsError()) return 0xFFFF;
  const int slot = _FindSlot();
  if (slot < 0) return 0xFFFF;
  return _PutDivAreaAt(rec, lpszName, pDiv, slot);
}

// Gives a division its area, or returns the number it already has, so calling it twice does not
// number a division twice.
WORD CVTamrelSubData::PutDivisionData(ULONG ulDivNo) {
  DEM* dem = Dem();
  if (!dem) return 0xFFFF;
  DEMDIVISION div(dem, ulDivNo);
  if (div.IsError()) return 0xFFFF;
  WORD area = 0;
  if (CVSvyCadDocument::GetAreaNoInDivision(&div, area, 1)) return area;
  SVY_AREACREATEDATA rec;
  rec.wPageOrderNo = 0;
  rec.nType = SVY_AREATYPE_BASE;
  rec.nKind = 1;
  rec.mtrx = div.GetUPMtrx(1);
  const RECTX r = DEMROOT(dem).Rect();
  POLY page = PageOutline(r.x2, r.y2);
  // The outline is kept in the division's own coordinates, so the page corners go through the
  // inverse matrix. With a matrix that scales by 0.01, a page 420 wide is stored as 42000 and
  // comes out as 420 again when drawn.
  const MTRX inv = ~rec.mtrx;
  POLY poly(5);
  for (int i = 0; i < page.GetNum(); i++) poly.Add(inv.XY(page[i]));
  rec.poly = poly;
  rec.pt1 = poly[0];
  rec.pt2 = poly[1];
  const CString name = div.GetName();
  return PutDivArea(rec, name, &div);
}

// Creates the part area once; a second call returns 0. It takes the bare base ID and system
// parameter 0, and its table goes to m_pPartArea instead of a slot.
int CVTamrelSubData::CreatePartArea(const MTRX& mtrx) {
  DEM* dem = Dem();
  if (m_pPartArea || !dem) return 0;
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
  if (!page || page->IsError()) return 0;
  DEMDIVISION div(dem, DEM_NONE, page->GetNo());
  div.SetName(SJIS("測量座標系領域"));
  div.SetId(SVYAREA_DIVID_BASE);
  div.SetIsPaper(0);
  div.SetUserCanSel(1);
  div.SetUPMtrx(mtrx);
  div.SetSysParam(0);
  div.RealMode(0);
  if (!div.Append() || div.IsError()) return 0;
  double w = 0, h = 0;
  page->GetPageArea(w, h);
  SVY_AREACREATEDATA rec;
  rec.nType = SVY_AREATYPE_POLY;
  rec.poly = PageOutline(w, h);
  const MTRX inv = ~mtrx;
  // The two points are the page's opposite corners, taken back into survey coordinates.
  rec.pt1 = inv.XY(PT(0, 0, 1e-16));
  rec.pt2 = inv.XY(PT(w, h, 1e-16));
  if (AppendAreaRecordExt(SysNo(), dem, rec, &div) == 0xFFFFFFFF) return 0;
  m_pPartArea = std::make_unique<SvyAreaMapTbl>(m_pDocument, 1, (WORD)0);
  m_pPartArea->SetParentNo(page->GetNo());
  m_pPartArea->SetDivisionNo(div.GetNo());
  return 1;
}

// Puts an area's data together from its division and its record. On failure rec is left as it was.
int CVTamrelSubData::GetAreaData(WORD wArea, SVY_AREACREATEDATA& rec) {
  std::unique_ptr<DEMDIVISION> div(CreateAreaDivision(wArea));
  if (!div) return 0;
  const ULONG param = div->GetSysParam();
  // The table and the division must agree on the number; if they don't, the data would belong to
  // another area.
  if ((param >> 16) != wArea) return 0;
  std::unique_ptr<DEMPAGE> page(div->CreatePageObj());
  if (!page || page->IsError()) return 0;
  std::unique_ptr<DEMEXT> top(CreateDemExtTop(div.get()));
  if (!top || top->GetState() != 0) return 0;
  const ULONG no = SerchExtData(top.get(), SysNo(), SVYEXT_AREAREC);
  if (no == DEM_NONE) return 0;
  DEMEXT ext(Dem(), no);
  if (ext.IsError()) return 0;
  SVY_AREACREATEDATA r = rec;
  if (!ParseAreaRecord(ext.GetDataPtr(), ext.GetDataSize(), r)) return 0;
  // Page, type, kind and matrix come from the division, the outline and the points from the
  // record. A parameter of 0x00030102 means area 3, type 1 and kind 2.
  r.wPageOrderNo = page->GetPageOrderNo();
  r.nType = (SVY_AREATYPE)((param >> 8) & 0xFF);
  r.nKind = (int)(param & 0xFF);
  r.mtrx = div->GetUPMtrx(1);
  rec = std::move(r);
  return 1;
}

// The division keeps the true type in its parameter. Only the copy passed to _PutAreaRecord is
// changed, because a page type there would replace the caller's outline with the page's.
int CVTamrelSubData::_SetAreaData(WORD wArea, SVY_AREACREATEDATA& rec) {
  std::unique_ptr<DEMDIVISION> div(CreateAreaDivision(wArea));
  if (!div || (div->GetSysParam() >> 16) != wArea) return 0;
  div->SetUPMtrx(rec.mtrx);
  div->SetSysParam(MakeAreaSystemParam(wArea, rec.nType, rec.nKind));
  div->Flush();
  SVY_AREACREATEDATA r = rec;
  // the record's own outline, whatever the type
  if (r.nType == SVY_AREATYPE_PAGE || r.nType > SVY_AREATYPE_BASE) r.nType = SVY_AREATYPE_POLY;
  return _PutAreaRecord(div.get(), r);
}

// Area 0 can't be changed here. The stored data is read first because the caller gives neither the
// page nor the kind, and both have to survive.
int CVTamrelSubData::ChangeAreaData(WORD wArea, SVY_AREATYPE nType, const PT& pt1, const PT& pt2, const POLY& poly,
                                    const MTRX& mtrx, DWORD dwWord1, DWORD dwWord2) {
  SvyAreaMapTbl* t = _GetAreaMap(wArea);
  DEM* dem = Dem();
  if (!t || !dem || wArea == 0) return 0;
  DEMPAGE page(dem, t->GetParentNo());
  if (page.IsError() || page.IsDelete()) return 0;
  SVY_AREACREATEDATA rec;
  if (!GetAreaData(wArea, rec)) return 0;
  rec.nType = nType;
  rec.pt1 = pt1;
  rec.pt2 = pt2;
  rec.poly = poly;
  rec.mtrx = mtrx;
  rec.dwWord1 = dwWord1;
  rec.dwWord2 = dwWord2;
  if (!_SetAreaData(wArea, rec)) return 0;
  // Other divisions on the same page may carry the same area number; they get the new matrix too,
  // or their content would shift against the area.
  for (ULONG c = page.GetFirstChildNo(); c != DEM_NONE;) {
    DEMDIVISION div(dem, c);
    c = div.IsError() ? DEM_NONE : div.GetNextNo();
    WORD a = 0;
    if (div.IsError() || div.IsDelete() || !CVSvyCadDocument::GetAreaNoInDivision(&div, a, 0) || a != wArea) continue;
    div.SetUPMtrx(mtrx);
    div.Flush();
  }
  return 1;
}

// Area 0 stands for no area. Asking for the area that is already active succeeds even under the
// lock; any other change is refused while it is on. The area must exist and lie on the given page.
int CVTamrelSubData::SetActiveAreaNo(WORD wPageOrderNo, WORD wArea) {
  if (wArea == m_wActiveArea) return 1;
  if (m_bAreaLock) return 0;
  DEM* dem = Dem();
  if (!dem) return 0;
  if (wArea != 0) {
    SVY_AREACREATEDATA rec;
    if (!IsAreaNo(wArea) || !GetAreaData(wArea, rec) || rec.wPageOrderNo != wPageOrderNo) return 0;
  }
  m_wActiveArea = wArea;
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(wPageOrderNo));
  if (page && !page->IsError()) {
    // The page remembers its current division, so the choice is stored in the model as well as in
    // m_wActiveArea.
    if (std::unique_ptr<DEMDIVISION> div(page->CreateDivisionFromID(SVYAREA_DIVID_BASE + wArea)); div) {
      page->SetCurrentDivisionNo(div->GetNo());
      page->Flush();
    }
  }
  CVDocView* view = TlkGetActiveView(m_pDocument->GetApp());
  // The views are refreshed only if the active view shows this document.
  if (view && view->GetDocument() == m_pDocument) {
    CWaitCursor wait;
    m_pDocument->SetCurrentDivision(view, "", 0, 1);
    m_pDocument->AllViewUpdate();
    UpdateSvy3DView();
  }
  return 1;
}

// Drops the area's table after its division has gone. Returns 1 if there was one, which the event
// handler uses to decide whether to remove the map records.
int CVTamrelSubData::UndoDivArea(WORD wArea, ULONG) {
  if (wArea == 0) return 0;
  const int n = GetAreaDataMax();
  for (int i = 0; i < n; i++) {
    if (!m_areas[i] || m_areas[i]->GetAreaNo() != wArea) continue;
    if (wArea == m_wActiveArea) {
      DEMPAGE page(Dem(), m_areas[i]->GetParentNo());
      if (!page.IsError()) {
        // The lock is lifted for the moment, as it would otherwise keep a vanished area active,
        // and then put back as it was.
        const int lock = SetAreaLock(0);
        const WORD order = page.GetPageOrderNo();
        // an area on a page that went away has no page order; the active area goes all the same
        if (!SetActiveAreaNo(order, 0)) m_wActiveArea = 0;
        SetAreaLock(lock);
      }
    }
    // The slot is emptied, not erased, so the other tables stay where they are and _FindSlot can
    // use the gap.
    m_areas[i].reset();
    return 1;
  }
  return 0;
}

// Does nothing if the area already has a table, so a repeated event can't create a second one. The
// table may land in another slot than before.
int CVTamrelSubData::RedoDivArea(WORD wArea, ULONG ulDivNo) {
  if (wArea == 0 || _GetAreaMap(wArea)) return 0;
  DEMDIVISION div(Dem(), ulDivNo);
  if (div.IsError()) return 0;
  const int slot = _FindSlot();
  if (slot < 0) return 0;
  _PutTable(slot, std::make_unique<SvyAreaMapTbl>(m_pDocument, 0, &div));
  return 1;
}

// Picks the area under a point in page coordinates. Among the polygons and circles that contain
// it, the one with the nearest centre wins; page and base areas serve as a fallback while nothing
// has been taken. Returns 0 if nothing fits.
WORD CVTamrelSubData::SelectAreaNoFromPt(WORD wPageOrderNo, const PT& pt) {
  DEM* dem = Dem();
  if (!dem) return 0;
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(wPageOrderNo));
  if (!page || page->IsError()) return 0;
  double pageW = 0, pageH = 0;
  page->GetPageArea(pageW, pageH);
  WORD result = 0;
  double best = 0;
  bool taken = false;
  const int n = GetAreaDataMax();
  for (int i = 0; i < n; i++) {
    SvyAreaMapTbl* t = m_areas[i].get();
    if (!t || t->GetParentNo() != page->GetNo()) continue;
    SVY_AREACREATEDATA rec;
    if (!GetAreaData(t->GetAreaNo(), rec)) continue;
    POLY poly = rec.poly;
    // Brings the outline to the page, where the point is given.
    rec.mtrx.XY(poly);
    const RECTX box = poly.GetRectPlygn();
    const PT centre((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2, pt.z);
    const double d = std::hypot(pt.x - centre.x, pt.y - centre.y);
    auto take = [&](double score) {
      result = t->GetAreaNo();
      best = score;
      taken = true;
    };
    switch (rec.nType) {
      case SVY_AREATYPE_PAGE:
        // The page width stands in for a distance, so a containing polygon or circle whose centre
        // is nearer replaces the page area. On a page 420 wide, one 30 away takes over, and
        // another 50 away then does not.
        if (!taken) take(pageW);
        break;
      case SVY_AREATYPE_POLY:
        if (Dem_PtInPlygn(pt, poly) && (!taken || best > d)) take(d);
        break;
      case SVY_AREATYPE_CIRCLE:
        // The radius is half the width of the outline's box.
        if ((box.x2 - box.x1) / 2 > d && (!taken || best > d)) take(d);
        break;
      case SVY_AREATYPE_BASE:
        if (!taken && Dem_PtInPlygn(pt, poly)) take(pageW);
        break;
      default: break;
    }
  }
  return result;
}

// Builds a list sorted by area number, for one page or, with 0xFFFF, for all pages. The caller
// owns the head, and deleting it frees the whole list. An empty result is null.
Svypz_NoName* CVTamrelSubData::MakeArealist(WORD wPageOrderNo) {
  DEM* dem = Dem();
  if (!dem) return nullptr;
  Svypz_NoName* head = nullptr;
  const int n = GetAreaDataMax();
  for (int i = 0; i < n; i++) {
    SvyAreaMapTbl* t = m_areas[i].get();
    if (!t || t->GetAreaNo() == 0) continue;
    DEMPAGE page(dem, t->GetParentNo());
    if (page.IsError() || (wPageOrderNo != 0xFFFF && page.GetPageOrderNo() != wPageOrderNo)) continue;
    DEMDIVISION div(dem, t->GetDivisionNo());
    if (div.IsError()) continue;
    const DWORD no = t->GetAreaNo();
    const CString name = div.GetName();
    // Walks the links rather than the nodes, so inserting at the head needs no special case. With
    // 1 and 3 in the list, 2 stops at the link to 3 and goes in before it. An entry with the same
    // number and name is left out.
    Svypz_NoName** at = &head;
    bool same = false;
    while (*at && (*at)->dwNo <= no) {
      if ((*at)->dwNo == no && (*at)->strName == name) same = true;
      at = &(*at)->pNext;
    }
    if (same) continue;
    auto* node = new Svypz_NoName(no, name);
    node->pNext = *at;
    *at = node;
  }
  return head;
}

// Draws the areas' outlines as dotted lines. Page areas are skipped, since their outline is the
// paper itself, as are areas whose division is number 1. With bByActivity the active area gets a
// colour of its own.
void CVTamrelSubData::DrawAreaMark(CDC* pDC, WORD wPageOrderNo, const MTRX& view, int bByActivity) {
  DEM* dem = Dem();
  if (!pDC || !dem) return;
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(wPageOrderNo));
  if (!page || page->IsError()) return;
  const DEMATTR_RECORD& attr = dem->Attr().Record();
  const ULONG rootDiv = DEMROOT(dem).DivisionNo();
  const int n = GetAreaDataMax();
  for (int i = 0; i < n; i++) {
    SvyAreaMapTbl* t = m_areas[i].get();
    if (!t || t->GetParentNo() != page->GetNo() || t->GetDivisionNo() == 1) continue;
    SVY_AREACREATEDATA rec;
    if (!GetAreaData(t->GetAreaNo(), rec) || rec.nType == SVY_AREATYPE_PAGE) continue;
    WORD colour = attr.wAreaColorNo;
    if (bByActivity)
      colour = rootDiv != 1 && t->GetAreaNo() == m_wActiveArea ? attr.wActAreaColorNo : attr.wInactAreaColorNo;
    POLY poly = rec.poly;
    (rec.mtrx * view).XY(poly);
    // Protects the closing step below, which takes the first point of the list.
    if (poly.GetNum() == 0) continue;
    CPen pen(PS_DOT, 1, dem->Attr().GetColor(colour));
    CPen* oldPen = pDC->SelectObject(&pen);
    CGdiObject* oldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
    const int oldBk = pDC->SetBkMode(TRANSPARENT);
    const int oldRop = pDC->SetROP2(R2_COPYPEN);
    if (rec.nType == SVY_AREATYPE_CIRCLE) {
      const RECTX box = poly.GetRectPlygn();
      pDC->Ellipse((int)std::lround(box.x1), (int)std::lround(box.y1), (int)std::lround(box.x2),
                   (int)std::lround(box.y2));
    } else {
      std::vector<POINT> pts;
      for (int k = 0; k < poly.GetNum(); k++)
        pts.push_back({(LONG)std::lround(poly[k].x), (LONG)std::lround(poly[k].y)});
      // Returns to the first point, since Polyline does not close a figure by itself.
      pts.push_back(pts.front());
      pDC->Polyline(pts.data(), (int)pts.size());
    }
    // Each turn restores the context before its pen is destroyed at the end of the loop body.
    pDC->SetROP2(oldRop);
    pDC->SetBkMode(oldBk);
    if (oldBrush) pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
  }
}

// ---------------------------------------------------------------- the export area block

int CVTamrelSubData::_WriteAreaData(IStream* pStm) {
  // Writes a start tag, version 1, one record for each area and an end tag. Areas whose data can't
  // be read are left out, while a failed write ends the block with 0.
  if (!svy::StmWriteU32(pStm, SVYAREABLK_START) || !svy::StmWriteU32(pStm, 1)) return 0;
  const int n = std::min((int)m_areas.size(), (int)SVYAREA_MAXNO);
  for (int i = 0; i < n; i++) {
    if (!m_areas[i]) continue;
    const WORD area = m_areas[i]->GetAreaNo();
    SVY_AREACREATEDATA rec;
    if (!GetAreaData(area, rec)) continue;
    std::vector<BYTE> b;
    // The order of fields is fixed: _ReadAreaBlockRecord reads them in the same sequence, and
    // nothing in the record names them.
    Put32(b, SVYAREABLK_REC);
    Put16(b, area);
    Put16(b, rec.wPageOrderNo);
    Put32(b, (DWORD)rec.nType);
    Put32(b, (DWORD)rec.nKind);
    PutPt(b, rec.pt1);
    PutPt(b, rec.pt2);
    BYTE m[MTRX::STORE_SIZE];
    rec.mtrx.ToBytes(m);
    b.insert(b.end(), m, m + MTRX::STORE_SIZE);
    Put32(b, rec.poly.GetNum());
    for (int k = 0; k < rec.poly.GetNum(); k++) PutPt(b, rec.poly[k]);
    Put32(b, rec.dwWord1);
    Put32(b, rec.dwWord2);
    if (!svy::StmWriteAll(pStm, b.data(), (ULONG)b.size())) return 0;
  }
  return svy::StmWriteU32(pStm, SVYAREABLK_END) ? 1 : 0;
}

// One record of the export block after its tag: 1 when read (applied when it can be), 0
// when the stream cannot give it.
int CVTamrelSubData::_ReadAreaBlockRecord(IStream* pStm, int nVersion) {
  WORD area = 0, order = 0;
  DWORD type = 0, kind = 0, count = 0;
  SVY_AREACREATEDATA rec;
  BYTE m[MTRX::STORE_SIZE];
  if (!svy::StmReadU16(pStm, area) || !svy::StmReadU16(pStm, order) || !svy::StmReadU32(pStm, type) ||
      !svy::StmReadU32(pStm, kind) || !ReadPt(pStm, rec.pt1) || !ReadPt(pStm, rec.pt2) ||
      !svy::StmReadExact(pStm, m, sizeof m) || !svy::StmReadU32(pStm, count))
    return 0;
  // The count comes from the file, so it is held against the limit and the bytes left before
  // memory is taken for it. A count of 100, for example, needs 2400 bytes still in the stream.
  if (count > kMaxBlockPts) return 0;
  ULONGLONG left = 0;
  if (!svy::StmRemaining(pStm, left) || left < ULONGLONG(count) * kPtSize) return 0;
  POLY poly((unsigned short)count);
  for (DWORD i = 0; i < count; i++) {
    PT p;
    if (!ReadPt(pStm, p)) return 0;
    poly.Add(p);
  }
  // Version 0 records end with the outline; the two words came with version 1. By this point the
  // whole record has been consumed, so the returns of 1 below can skip it and leave the next tag
  // in place.
  if (nVersion >= 1 && (!svy::StmReadU32(pStm, rec.dwWord1) || !svy::StmReadU32(pStm, rec.dwWord2))) return 0;
  // a record with fewer than three points or of an unknown type could never be read back
  if (count < 3 || type > SVY_AREATYPE_BASE) return 1;
  rec.wPageOrderNo = order;
  rec.nType = (SVY_AREATYPE)type;
  rec.nKind = (int)kind;
  rec.poly = std::move(poly);
  rec.mtrx.FromBytes(m, sizeof m);
  DEM* dem = Dem();
  std::unique_ptr<DEMPAGE> page(dem ? dem->CreatePageObjFromOrder(order) : nullptr);
  if (!page || page->IsError()) return 1;
  // The record is applied to a division already in the model, found by its ID. If the page or the
  // division is missing, the record is passed over and the rest of the block is still read.
  std::unique_ptr<DEMDIVISION> div(page->CreateDivisionFromID(SVYAREA_DIVID_BASE + area));
  if (!div) return 1;
  if (_PutAreaRecord(div.get(), rec)) {
    div->ExtMode(1);
    div->RealMode(0);
    div->SetSysParam(MakeAreaSystemParam(area, rec.nType, rec.nKind));
    div->Flush();
  }
  return 1;
}

// The older start tag means version 0 and has no version number behind it; numbers of 1 and above
// are read as version 1. Success needs the end tag, so a block cut short gives 0 even though
// records before the cut have been applied.
int CVTamrelSubData::_ReadAreaData(IStream* pStm) {
  DWORD tag = 0;
  if (!svy::StmReadU32(pStm, tag)) return 0;
  int version = 0;
  if (tag == SVYAREABLK_START) {
    DWORD v = 0;
    if (!svy::StmReadU32(pStm, v)) return 0;
    version = v >= 1 ? 1 : 0;
  } else if (tag != SVYAREABLK_START0) {
    return 0;
  }
  for (;;) {
    if (!svy::StmReadU32(pStm, tag)) return 0;
    if (tag == SVYAREABLK_END) return 1;
    if (tag != SVYAREABLK_REC || !_ReadAreaBlockRecord(pStm, version)) return 0;
  }
}

// ---------------------------------------------------------------- the survey stream

int CVTamrelSubData::IsExportFile(IStorage* pStg) {
  // Tells by its path whether the storage lies outside the binder's document folder. With the
  // folder C:\Binder\Doc, C:\Binder\Doc\a.dat gives 0 and C:\Binder\Doc2\a.dat gives 1. Part
  // documents, and storages whose name can't be had, count as not exported.
  if (m_bPart || !pStg || !m_pDocument) return 0;
  STATSTG st{};
  if (FAILED(pStg->Stat(&st, STATFLAG_DEFAULT))) return 0;
  const std::string name = svy::OleToCp932(st.pwcsName);
  // Stat allocates the name, and the caller has to free it.
  CoTaskMemFree(st.pwcsName);
  if (name.empty()) return 0;
  TrelkIni ini;
  CString folder = ini.GetDocFilePath(ini.GetBinderPath(), m_pDocument->GetFileSysNo());
  while (!folder.IsEmpty() && folder[folder.GetLength() - 1] == '\\') folder = folder.Left(folder.GetLength() - 1);
  const size_t n = (size_t)folder.GetLength();
  // A folder path this short, or an empty one, gives no basis for the comparison.
  if (n <= 4) return 0;
  // inside the folder means the folder itself followed by a separator, not a name that
  // only begins like it
  const bool inside = name.size() > n && (name[n] == '\\' || name[n] == '/') &&
                      _mbsnbicmp((const unsigned char*)name.c_str(), (const unsigned char*)(const char*)folder, n) == 0;
  return inside ? 0 : 1;
}

// On success the caller owns the stream and must release it; on failure the pointer is null.
// Opening for writing replaces a stream of the same name.
int CVTamrelSubData::OpenSubDataStream(IStorage* pStg, int bExport, IStream** ppStm, int bRead) {
  if (!pStg || !ppStm) return 0;
  *ppStm = nullptr;
  const svy::OleName name(bExport ? kExportStream : kSubStream);
  HRESULT hr = bRead ? pStg->OpenStream(name, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0, ppStm)
                     : pStg->CreateStream(name, STGM_CREATE | STGM_WRITE | STGM_SHARE_EXCLUSIVE, 0, 0, ppStm);
  return SUCCEEDED(hr) && *ppStm ? 1 : 0;
}

// Writes the length and then the characters without a terminator. A null text is stored as length
// 0, which the reader takes as no change.
int CVTamrelSubData::WriteSubDataText(IStream* pStm, const char* lpszText) {
  const DWORD n = lpszText ? (DWORD)std::strlen(lpszText) : 0;
  if (!svy::StmWriteU32(pStm, n)) return 0;
  return svy::StmWriteAll(pStm, lpszText, n) ? 1 : 0;
}

// The target must hold SVY_GUID_SIZE bytes. Length 0 keeps the present text. A longer text is cut
// to fit and the rest is skipped, so the stream still stands behind the record.
int CVTamrelSubData::ReadSubDataText(IStream* pStm, char* pText) {
  DWORD n = 0;
  if (!svy::StmReadU32(pStm, n)) return 0;
  if (n == 0) return 1;
  // a record cut short keeps the identifier held: a cut one would never match again
  char buf[SVY_GUID_SIZE];
  const DWORD keep = std::min<DWORD>(n, SVY_GUID_SIZE - 1);
  if (!svy::StmReadExact(pStm, buf, keep)) return 0;
  if (n > keep && !svy::StmSkip(pStm, n - keep)) return 0;
  std::memcpy(pText, buf, keep);
  pText[keep] = 0;
  return 1;
}

// An export stream holds the area block; any other holds the conditions, followed by the part area
// or the drawing kind. The GUID comes last in each, and ReadFromStorage depends on this order.
int CVTamrelSubData::WriteToStorage(IStorage* pStg) {
  const int bExport = IsExportFile(pStg);
  IStream* pStm = nullptr;
  if (!OpenSubDataStream(pStg, bExport, &pStm, 0)) return 0;
  int ok = 0;
  if (bExport) {
    ok = _WriteAreaData(pStm);
  } else if (m_pPzDocJkn->WriteToStream(pStm)) {
    if (m_bPart)
      ok = m_pPartArea && svy::StmWriteU16(pStm, m_pPartArea->GetAreaNo()) && m_pPartArea->WriteToStream(pStm);
    else ok = m_zumenKind.WriteToStream(pStm);
  }
  // The commit belongs to the result: a write that can't be committed counts as failed. The stream
  // is released either way.
  ok = ok && WriteSubDataText(pStm, m_szBinderGUID) && SUCCEEDED(pStm->Commit(STGC_OVERWRITE));
  pStm->Release();
  if (!ok) return 0;
  // The DM filter is saved to the storage itself, after the survey stream has been closed.
  if (!m_bPart && m_pDmDbDocMng && !m_pDmDbDocMng->SaveDmFilter(pStg)) return 0;
  return 1;
}

// Reads what WriteToStorage wrote, choosing the layout by the same path test. The conditions must
// already be connected, and they are matched to the model before the stream is read.
int CVTamrelSubData::ReadFromStorage(IStorage* pStg) {
  if (!m_pPzDocJkn || !m_pPzDocJkn->GetSysJkn() || !pStg) return 0;
  const int bExport = IsExportFile(pStg);
  m_pPzDocJkn->Update(Dem());
  IStream* pStm = nullptr;
  if (bExport) {
    int result = 0;
    if (OpenSubDataStream(pStg, 1, &pStm, 1)) {
      result = _ReadAreaData(pStm);
      // The GUID's result is not checked, so a stream that ends before it is still accepted and
      // the present GUID stays.
      if (result) ReadSubDataText(pStm, m_szBinderGUID);
      pStm->Release();
    }
    if (m_pDmDbDocMng) m_pDmDbDocMng->LoadDmFilter(pStg);
    return result;
  }
  // A missing survey stream is no error. A CAD document starts from the default switches; a part
  // document returns at once and is judged by OnAfterLoadData, which needs the part area unless it
  // repairs.
  if (!OpenSubDataStream(pStg, 0, &pStm, 1)) {
    if (m_bPart) return 1;
    m_pPzDocJkn->LoadDefSw();
    m_pPzDocJkn->SetAllBlkSw();
    return 1;
  }
  int result = m_pPzDocJkn->ReadFromStream(pStm);
  if (result && m_bPart) {
    WORD area = 0xFFFF;
    result = 0;
    // The part area is number 0; any other number means the stream isn't the one expected, and the
    // read fails.
    if (svy::StmReadU16(pStm, area) && area == 0) {
      m_pPartArea = std::make_unique<SvyAreaMapTbl>(m_pDocument, 1, (WORD)0);
      result = m_pPartArea->ReadFromStream(pStm);
      if (result) ReadSubDataText(pStm, m_szBinderGUID);
    }
  } else if (result) {
    result = m_zumenKind.ReadFromStream(pStm);
    if (result) {
      CVSvyFrameWnd* frame = SvyGetMainFrame();
      CVSvyRoadBar* bar = frame ? frame->PRoadBar() : nullptr;
      // The road bar takes over the part numbers stored with the drawing. If both kinds are
      // present, the second one's numbers remain.
      if (bar) {
        if (JudanZsk* j = m_zumenKind.GetSvyJudanZsk()) {
          bar->GetPartNo() = j->GetPartNo();
          bar->GetLayPartNo() = j->GetLayPartNo();
        }
        if (OudanZsk* o = m_zumenKind.GetSvyOudanZsk()) {
          bar->GetPartNo() = o->GetPartNo();
          bar->GetLayPartNo() = o->GetLayPartNo();
        }
      }
      ReadSubDataText(pStm, m_szBinderGUID);
    }
  }
  pStm->Release();
  if (!m_bPart && m_pDmDbDocMng) m_pDmDbDocMng->LoadDmFilter(pStg);
  return result;
}
