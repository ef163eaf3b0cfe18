/*
 * Decides whether a document's model has to be compacted, and carries the compaction out. The
 * compaction writes the document to a temporary copy, checks that the copy opens and its divisions
 * match, empties the live model, then opens the copy again, rebuilds its extension data and copies
 * its elements back. Extension trees are walked with explicit stacks instead of recursion, and
 * steps that change the model work from collected record numbers. The order is essential: emptying
 * the model before the probe had succeeded would leave nothing to fall back on.
 */
#include "documents/DocFileRepair.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "dem/CDocStorageLoader.h"
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "dem/DEMEXT.h"
#include "dem/DEMPAGE.h"
#include "dem/DemCopyData.h"
#include "dem/DemExtRec.h"
#include "dem/DemFunc.h"
#include "dem/DmExtElm.h"
#include "documents/CVTamrelSubData.h"
#include "datamodel/CVSvyObjMap.h"
#include "framelib/CVDocument.h"
#include "suite/TrelkIni.h"
#include "suite/VUtility.h"
#include "win32/FileApi.h"

namespace {

// The even codes of this range are the section tops: 1010, 1012 and so on up to 1024. (code -
// 1010) / 2 therefore gives a slot from 0 to 7.
constexpr ULONG kKessenFirst = 1010;
constexpr ULONG kKessenLast = 1024;

// Gives null for DEM_NONE, for a number without a record and for a record of another kind. The
// kind test is what makes the cast in Body valid. Whether the record is live is left to the
// caller.
const DemRecHead* ExtNode(const DEM* dem, ULONG no) {
  const DemRecHead* h = no == DEM_NONE ? nullptr : dem->Store().Get(no);
  return h && h->kind == DEMOBJ_EXT ? h : nullptr;
}
const DemExtRec& Body(const DemRecHead* h) { return static_cast<const DemExtNode*>(h)->b; }

// Our model keeps groups (the maps' and connection lines' tops among them) without data of
// their own, so a block without data is not a dead one: only the dead mark is.
bool Clean(const DemRecHead* h) {
  if (!h || !h->IsLive() || h->no == DEM_NONE) return false;
  const DemExtRec& b = Body(h);
  if (b.wState != 0) return false;
  const BYTE* d = b.Data();
  // The size is tested first, so a block shorter than four bytes is not read past its end and
  // counts as unmarked.
  return !(b.Size() >= 4 && d[0] == 0xFF && d[1] == 0xFF && d[2] == 0xFF && d[3] == 0xFF);
}

// The top our model makes for an element's or a division's blocks: code 0, no data. It
// stands for the object itself, so its children are what the checks look at.
bool Holder(const DemRecHead* h) {
  return h && h->IsLive() && Body(h).ulCode == 0 && Body(h).Size() == 0 && Body(h).wState == 0;
}

bool IsDmCode(ULONG c) { return c == DMEXT_CODE_REC || c == DMEXT_CODE_ATTR; }
// the codes the compaction reads and writes again record by record
bool Rewritten(ULONG c) { return IsDmCode(c) || (c >= DEMEXT_CODE_SUNPO && c <= DEMEXT_CODE_ORDER); }
bool IsSurveyTop(ULONG c) {
  return c == SVYEXT_AREAREC || c == SVYEXT_MAPTOP || (c >= kKessenFirst && c <= kKessenLast && c % 2 == 0);
}

// Follows the sibling chain and stops early at a number without a record. k->next is read after f
// returns, so f must leave k in place; the callers only collect children here and change the model
// afterwards.
template <class F>
void Children(const DEM* dem, const DemRecHead* h, F f) {
  for (ULONG c = h->first; c != DEM_NONE;) {
    const DemRecHead* k = dem->Store().Get(c);
    if (!k) break;
    f(k);
    c = k->next;
  }
}

// a survey tree passes when no clean DM record is reached through clean objects
bool SurveyTreePasses(const DEM* dem, ULONG top) {
  std::vector<const DemRecHead*> st;
  if (const DemRecHead* h = ExtNode(dem, top)) st.push_back(h);
  while (!st.empty()) {
    const DemRecHead* h = st.back();
    st.pop_back();
    if (!Holder(h)) {
      // Skipping an unclean object skips all that hangs below it, so a DM record under a dead
      // block does not fail the tree.
      if (!Clean(h)) continue;
      if (IsDmCode(Body(h).ulCode)) return false;
    }
    Children(dem, h, [&](const DemRecHead* k) {
      if (k->kind == DEMOBJ_EXT) st.push_back(k);
    });
  }
  return true;
}

// whether a clean object without children lies at or below h
bool HoldsLiveData(const DEM* dem, const DemRecHead* h) {
  std::vector<const DemRecHead*> st{h};
  while (!st.empty()) {
    const DemRecHead* n = st.back();
    st.pop_back();
    // Only leaves are judged. An unclean object with children does not end the search, so a clean
    // leaf beneath it still counts.
    if (n->first == DEM_NONE) {
      if (Clean(n)) return true;
      continue;
    }
    Children(dem, n, [&](const DemRecHead* k) {
      if (k->kind == DEMOBJ_EXT) st.push_back(k);
    });
  }
  return false;
}

bool HoldsCode(const DEM* dem, ULONG top, ULONG code) {
  std::vector<const DemRecHead*> st;
  if (const DemRecHead* h = ExtNode(dem, top)) st.push_back(h);
  while (!st.empty()) {
    const DemRecHead* h = st.back();
    st.pop_back();
    // Being live is enough here; the state word and the dead mark are not looked at, unlike in
    // SurveyTreePasses.
    if (!h->IsLive()) continue;
    if (Body(h).ulCode == code) return true;
    Children(dem, h, [&](const DemRecHead* k) {
      if (k->kind == DEMOBJ_EXT) st.push_back(k);
    });
  }
  return false;
}

// A copy of a top object's tree under the extension root, without the clean objects of the
// codes left out (and what hangs below them); the copy's number.
template <class Skip>
ULONG CopyTreeWithout(DEM* dem, ULONG topNo, Skip skip) {
  ULONG top = DEM_NONE;
  // Each entry pairs a source number with the parent its copy goes under. The top's copy hangs
  // from the extension root, and every deeper one from the copy of its source's parent.
  std::vector<std::pair<ULONG, ULONG>> st{{topNo, DEM_EXTROOTNO}};
  while (!st.empty()) {
    auto [n, parent] = st.back();
    st.pop_back();
    const DemRecHead* h = ExtNode(dem, n);
    // An object left out takes its subtree with it, because its children are not pushed. An
    // unclean object is copied even when skip names its code.
    if (!h || !h->IsLive() || (Clean(h) && skip(Body(h).ulCode))) continue;
    WORD err = 0;
    // The body is taken by value and the source record is fetched again by number below, so no
    // pointer into the store has to outlast the append.
    const DemExtRec body = Body(h);
    const ULONG no = dem->_Append(DEMOBJ_EXT, parent, DEM_NONE, body, &err);
    if (no == DEM_NONE) return top;
    if (top == DEM_NONE) top = no;
    std::vector<ULONG> kids;
    Children(dem, dem->Store().Get(n), [&](const DemRecHead* k) {
      if (k->kind == DEMOBJ_EXT) kids.push_back(k->no);
    });
    // Pushed in reverse so that they are popped in source order: children 5, 6, 7 go on as 7, 6,
    // 5, and 5 is copied with its whole subtree before 6.
    for (size_t i = kids.size(); i-- > 0;) st.push_back({kids[i], no});
  }
  return top;
}

using OwnerMap = std::unordered_map<ULONG, ULONG>;

// an element's tree: its DM records must not be owned by another element while they hold data
bool ElmTreePasses(const DEM* dem, ULONG top, ULONG elmNo, OwnerMap& owners) {
  std::vector<const DemRecHead*> st;
  if (const DemRecHead* h = ExtNode(dem, top)) st.push_back(h);
  while (!st.empty()) {
    const DemRecHead* h = st.back();
    st.pop_back();
    if (!Holder(h)) {
      if (!Clean(h)) continue;
      if (IsDmCode(Body(h).ulCode)) {
        // The first element to reach a DM record becomes its owner. If element 7 has registered
        // record 40 and element 9 then reaches it, the check fails when record 40 holds live data;
        // otherwise 7 stays the owner and the walk goes on. Meeting the record again from element
        // 7 is no conflict.
        auto [it, fresh] = owners.try_emplace(h->no, elmNo);
        if (!fresh && it->second == DEM_NONE) it->second = elmNo;
        else if (!fresh && it->second != elmNo && HoldsLiveData(dem, h)) return false;
      }
    }
    Children(dem, h, [&](const DemRecHead* k) {
      if (k->kind == DEMOBJ_EXT) st.push_back(k);
    });
  }
  return true;
}

// Calls f for each live division of the page of order 0 until f returns false. When that page
// cannot be opened f is not called, and a caller's result keeps its starting value.
template <class F>
void ForEachDivision(DEM* dem, F f) {
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
  if (!page || page->IsError()) return;
  for (ULONG c = page->GetFirstChildNo(); c != DEM_NONE;) {
    const DemRecHead* h = dem->Store().Get(c);
    if (!h) break;
    // Taken before f runs, because f may change the division at hand.
    const ULONG next = h->next;
    if (h->kind == DEMOBJ_DIVISION && h->IsLive())
      if (!f(c)) return;
    c = next;
  }
}

// the element children of an object that are present, in order
std::vector<ULONG> ElmChildren(const DEM* dem, ULONG no) {
  std::vector<ULONG> out;
  const DemRecHead* h = dem->Store().Get(no);
  if (!h) return out;
  Children(dem, h, [&](const DemRecHead* k) {
    if (k->kind == DEMOBJ_ELEMENT && k->IsLive()) out.push_back(k->no);
  });
  return out;
}

// A folder of this compaction alone in the system temporary folder: named after a
// temporary file made exclusively, removed with the file when the compaction ends.
class RepairFolder {
 public:
  BOOL Make() {
    char tmp[MAX_PATH] = {};
    const DWORD n = GetTempPathA(sizeof tmp, tmp);
    if (n == 0 || n >= sizeof tmp) return FALSE;
    char name[MAX_PATH] = {};
    if (!GetTempFileName(tmp, "RPR", 0, name)) return FALSE;
    m_lock = name;
    // The file's unique name makes the folder's name unique too: RPR1A2B.TMP gives the folder
    // RPR1A2B.TMPD.
    m_folder = m_lock + "D";
    if (!CreateDirectory(m_folder, nullptr)) {
      // Emptied so that the destructor does not remove a folder this object did not create. The
      // temporary file is still deleted.
      m_folder.Empty();
      return FALSE;
    }
    return TRUE;
  }
  ~RepairFolder() {
    // The folder goes before the file, so the name stays reserved until the folder has been dealt
    // with.
    if (!m_folder.IsEmpty()) V_RemoveFolder(m_folder, "*.*", TRUE);
    if (!m_lock.IsEmpty()) V_DeleteFile(m_lock);
  }
  CString File() const { return m_folder + "\\~TMPRepair.DAT"; }
  CString Work() const { return m_folder + "\\$RepairData_TmpDir"; }

 private:
  CString m_lock;
  CString m_folder;
};

}  // namespace

BOOL IsCleanExt(const DEMEXT& ext) { return ext.GetDem() && Clean(ExtNode(ext.GetDem(), ext.GetNo())) ? TRUE : FALSE; }

// Runs two checks and stops at the first failure: survey trees must hold no reachable DM record,
// and no DM record with live data may belong to two elements. A null model counts as sound.
int CheckDocRepairNeed(DEM* pDem) {
  if (!pDem) return 1;
  // survey trees: the top objects of the survey codes, and each division's tree that holds
  // its area record
  DEMEXTROOT root(pDem);
  for (ULONG c = root.GetFirstChildNo(); c != DEM_NONE;) {
    const DemRecHead* h = pDem->Store().Get(c);
    if (!h) break;
    if (h->kind == DEMOBJ_EXT && IsSurveyTop(Body(h).ulCode) && !SurveyTreePasses(pDem, c)) return 0;
    c = h->next;
  }
  bool ok = true;
  ForEachDivision(pDem, [&](ULONG divNo) {
    DEMDIVISION div(pDem, divNo);
    const ULONG top = div.GetExtDataNo();
    // A division's tree without an area record is not a survey tree, so DM records in it are no
    // reason to compact.
    if (top != DEM_NONE && HoldsCode(pDem, top, SVYEXT_AREAREC) && !SurveyTreePasses(pDem, top)) ok = false;
    return ok;
  });
  if (!ok) return 0;

  DEM_INFO info;
  pDem->GetDemInfo(info);
  // Sizes the owner table in advance, which affects speed and not the result. A count of 1000
  // reserves 1201 places, and a small model gets 120.
  const double want = 1.2 * (double)std::max<ULONG>(info.ulCount + 1, 100);
  // One table serves all divisions, so a record shared by elements of two different divisions is
  // found as well.
  OwnerMap owners;
  owners.reserve((size_t)want);
  ForEachDivision(pDem, [&](ULONG divNo) {
    std::vector<ULONG> st = ElmChildren(pDem, divNo);
    std::reverse(st.begin(), st.end());
    while (ok && !st.empty()) {
      DEMELM e(pDem, st.back());
      st.pop_back();
      if (e.IsError() || !e.IsActive()) continue;
      // A group is replaced on the stack by its members, in order. Its own extension tree is not
      // examined here.
      if (e.GetElmKind() == DELM_KIND_GROUP) {
        std::vector<ULONG> kids = ElmChildren(pDem, e.GetNo());
        st.insert(st.end(), kids.rbegin(), kids.rend());
        continue;
      }
      const ULONG ext = e.GetExtDataNo();
      if (ext != DEM_NONE && ExtNode(pDem, ext) && !ElmTreePasses(pDem, ext, e.GetNo(), owners)) ok = false;
    }
    return ok;
  });
  return ok ? 1 : 0;
}

// CompactDocFile takes FALSE as nothing to do, so a model whose free space cannot be queried is
// left alone and not reported as failed.
BOOL HasDocFreeSpace(DEM* pDem) {
  DEM_FREESPACE fs;
  if (!pDem || !pDem->CheckFreeSpace(DEM_FREE_ALL, 0, fs)) return FALSE;
  return fs.wStatus != 1 && fs.ulCount > 0;
}

int WriteRepairCopy(CVDocument* pDoc, LPCSTR repairFile) {
  if (!pDoc || !repairFile) return 0;
  // Deleted first so that a leftover from an earlier run cannot satisfy the existence test at the
  // end. With no free space nothing is written, and the result is 0.
  V_DeleteFile(repairFile);
  if (HasDocFreeSpace(pDoc->GetDem()) && !pDoc->WriteNewDocFile(repairFile, 0)) return 0;
  return GetFileAttributes(repairFile) != INVALID_FILE_ATTRIBUTES ? 1 : 0;
}

ULONG FindAreaRecordExt(DEM* pDem, ULONG topNo, WORD wSysNo) {
  std::vector<const DemRecHead*> st;
  if (const DemRecHead* h = pDem ? ExtNode(pDem, topNo) : nullptr) st.push_back(h);
  while (!st.empty()) {
    const DemRecHead* h = st.back();
    st.pop_back();
    if (!h->IsLive()) continue;
    // The record must be a leaf: an object with the area code that has children is searched
    // through but not returned. The reversed push below keeps the children's order, so the first
    // match in tree order wins.
    if (h->first == DEM_NONE && Clean(h) && Body(h).wSysNo == wSysNo && Body(h).ulCode == SVYEXT_AREAREC) return h->no;
    std::vector<const DemRecHead*> kids;
    Children(pDem, h, [&](const DemRecHead* k) {
      if (k->kind == DEMOBJ_EXT) kids.push_back(k);
    });
    st.insert(st.end(), kids.rbegin(), kids.rend());
  }
  return DEM_NONE;
}

void ReattachAreaRecords(DEM* pDem, WORD wSysNo) {
  if (!pDem) return;
  // every division is visited: the page's default division has no area record
  ForEachDivision(pDem, [&](ULONG divNo) {
    DEMDIVISION div(pDem, divNo);
    const ULONG oldTop = div.GetExtDataNo();
    const ULONG rec = FindAreaRecordExt(pDem, oldTop, wSysNo);
    // A division without a matching record keeps its tree untouched.
    if (rec == DEM_NONE) return true;
    DEMEXT ext(pDem, rec);
    // Copied out of the model, since the tree that holds these bytes is removed below.
    std::vector<BYTE> block(ext.GetDataPtr(), ext.GetDataPtr() + ext.GetDataSize());
    // The division lets go of the old tree before the append, so the new record is not added under
    // it and the later removal leaves no link to a deleted top.
    div.SetExtDataNo(DEM_NONE);
    div.Flush();
    const DEMEXT_HEAD head{(WORD)block.size(), wSysNo, SVYEXT_AREAREC};
    if (AppendExtData(&div, head, block.data(), (DWORD)block.size()) == DEM_NONE) return true;
    // the old tree goes: the new record is the division's whole survey data now
    DEMEXT old(pDem, oldTop);
    if (!old.IsError() && !old.IsDelete()) old.Remove();
    return true;
  });
}

void ClearDocForRepair(CVDocument* pDoc, int bPart) {
  DEM* dem = pDoc ? pDoc->GetDem() : nullptr;
  if (!dem) return;
  ForEachDivision(dem, [&](ULONG divNo) {
    DEMDIVISION div(dem, divNo);
    div.RemoveAllChild();
    div.Flush();
    return true;
  });
  // The numbers are gathered before anything is added. The copies made below hang from the same
  // root, and a walk still under way could meet them and list them for removal.
  std::vector<ULONG> collected;
  DEMEXTROOT root(dem);
  for (ULONG c = root.GetFirstChildNo(); c != DEM_NONE;) {
    const DemRecHead* h = dem->Store().Get(c);
    if (!h) break;
    if (h->kind == DEMOBJ_EXT && Clean(h) && Body(h).ulCode != 0) collected.push_back(c);
    c = h->next;
  }
  ReattachAreaRecords(dem, pDoc->GetSysNo());
  // The object maps and connection lines are the document's own data: they come back as
  // copies without the DM records that damaged them, and the maps are then loaded from them.
  bool haveSection[(kKessenLast - kKessenFirst) / 2 + 1] = {};
  std::vector<ULONG> drop;
  for (ULONG no : collected) {
    const ULONG code = Body(dem->Store().Get(no)).ulCode;
    if (IsSurveyTop(code)) {
      // A survey top without a copy stays off the drop list, so its data is not removed with
      // nothing in its place.
      if (CopyTreeWithout(dem, no, IsDmCode) == DEM_NONE) continue;
      // Code 1014, for example, marks slot 2 as present.
      if (code >= kKessenFirst && code <= kKessenLast) haveSection[(code - kKessenFirst) / 2] = true;
    }
    drop.push_back(no);
  }
  for (size_t i = drop.size(); i-- > 0;) {
    DEMEXT ext(dem, drop[i]);
    // An object may have gone already, with a division's old tree for instance, so each is tested
    // before it is removed.
    if (!ext.IsError() && !ext.IsDelete()) ext.Remove();
  }
  // With bPart at 0 each section slot that received no copy gets an empty top. Otherwise missing
  // sections stay missing.
  if (!bPart)
    for (ULONG code = kKessenFirst; code <= kKessenLast; code += 2) {
      if (haveSection[(code - kKessenFirst) / 2]) continue;
      DEMEXT sec(dem);
      sec.SetHead(0, code);
      sec.Append();
    }
}

void DropElmExt(DEMELM* pElm) {
  if (!pElm) return;
  if (std::unique_ptr<DEMEXT> top(CreateDemExt(pElm->GetDem(), pElm->GetExtDataNo())); top && !top->IsDelete())
    top->Remove();
  // The link is cleared even when no live tree was found, so the element does not keep a number
  // that leads nowhere.
  pElm->SetExtDataNo(DEM_NONE);
  pElm->Flush();
}

// Gives the element a fresh extension tree: the known records are read into locals, the remaining
// data is copied to a new tree, the old tree is dropped, and the records are written again.
// Reading and copying must both be finished before DropElmExt, which destroys their source.
void RebuildElmDmExt(DEMELM* pElm) {
  if (!pElm || pElm->GetExtDataNo() == DEM_NONE) return;
  DEM* dem = pElm->GetDem();
  if (!ExtNode(dem, pElm->GetExtDataNo()) || !dem->Store().Get(pElm->GetExtDataNo())->IsLive()) {
    pElm->SetExtDataNo(DEM_NONE);
    pElm->Flush();
    return;
  }
  CDMElementRec elmRec;
  CDMGrupRec grupRec;
  CDMAttrRecTbl attr;
  DEM_CONTDATA cont;
  DEM_SUNPOHOJOLN hojo;
  DEM_SUNPODATA sunpo;
  DEM_HIKILN hiki;
  DEM_BALLOON balloon;
  DEM_EXTNAME name;
  DEM_ORDERDATA order;
  bool hElm = false, hGrup = false, hAttr = false, hCont = false, hHojo = false, hSunpo = false, hHiki = false,
       hBalloon = false, hName = false;
  // Groups and single elements carry different records, so each branch reads its own set. The
  // flags remember what was found, and only that is written back. Order data is read for both.
  if (pElm->IsSubBlk()) {
    hGrup = GetDM_ExtElm(pElm, grupRec);
    hSunpo = GetSunpoData(pElm, sunpo);
    hHiki = GetHikiLn(pElm, hiki);
    hBalloon = GetBalloon(pElm, balloon);
    hName = GetElmExtName(pElm, name);
  } else {
    hElm = GetDM_ExtElm(pElm, elmRec, 0);
    hAttr = GetDM_ExtElm(pElm, attr);
    hCont = GetContData(pElm, cont);
    hHojo = GetSunpoHojoLn(pElm, hojo);
  }
  const bool hOrder = GetOrderData(pElm, order);
  // the element's other data (its survey figure block among them) goes along as it is
  ULONG keptTop = CopyTreeWithout(dem, pElm->GetExtDataNo(), Rewritten);
  // A bare holder without children carries nothing worth keeping. Left in place, it would be
  // attached to the element as an empty tree.
  if (const DemRecHead* k = ExtNode(dem, keptTop); k && Holder(k) && k->first == DEM_NONE) {
    dem->_Remove(keptTop);
    keptTop = DEM_NONE;
  }
  DropElmExt(pElm);
  bool any = false;
  if (keptTop != DEM_NONE) {
    pElm->SetExtDataNo(keptTop);
    pElm->ExtMode(1);
    any = pElm->Flush() != FALSE;
  }
  if (!(hElm || hGrup || hAttr || hCont || hHojo || hSunpo || hHiki || hBalloon || hName || hOrder)) return;
  if (hElm) any |= SetDM_ExtElm(pElm, elmRec) != FALSE;
  if (hGrup) any |= SetDM_ExtElm(pElm, grupRec) != FALSE;
  if (hAttr) any |= SetDM_ExtElm(pElm, attr) != FALSE;
  if (hCont) any |= SetContData(pElm, cont) != FALSE;
  if (hHojo) any |= SetSunpoHojoLn(pElm, hojo) != FALSE;
  if (hSunpo) any |= SetSunpoData(pElm, sunpo) != FALSE;
  if (hHiki) any |= SetHikiLn(pElm, hiki) != FALSE;
  if (hBalloon) any |= SetBalloon(pElm, balloon) != FALSE;
  if (hName) any |= SetElmExtName(pElm, name) != FALSE;
  if (hOrder) any |= SetOrderData(pElm, order) != FALSE;
  // The kept tree counts in any too, so failed writes do not throw it away. The drop clears up
  // only when neither the kept tree nor a single record could be stored.
  if (!any) DropElmExt(pElm);
}

void RebuildDmExtData(DEM* pDem) {
  if (!pDem) return;
  DEM_FREESPACE fs;
  pDem->CheckFreeSpace(DEM_FREE_ALL, 0, fs);
  // Switched off while many elements are rewritten; the map is flushed once at the end.
  pDem->SetDemMapFlushSw(0);
  ForEachDivision(pDem, [&](ULONG divNo) {
    // post-order without recursion: a group's members before the group
    struct Item {
      ULONG no;
      bool expanded;
    };
    std::vector<Item> st;
    std::vector<ULONG> top = ElmChildren(pDem, divNo);
    for (size_t i = top.size(); i-- > 0;) st.push_back({top[i], false});
    while (!st.empty()) {
      Item it = st.back();
      st.pop_back();
      DEMELM e(pDem, it.no);
      if (e.IsError() || !e.IsActive()) continue;
      if (e.IsSubBlk() && !it.expanded) {
        // The group goes back marked as expanded, beneath its members. Group 5 with members 6 and
        // 7 leaves 5, 7, 6 on the stack, so the rebuild order is 6, 7, 5.
        st.push_back({it.no, true});
        std::vector<ULONG> kids = ElmChildren(pDem, it.no);
        for (size_t i = kids.size(); i-- > 0;) st.push_back({kids[i], false});
        continue;
      }
      RebuildElmDmExt(&e);
    }
    return true;
  });
  pDem->SetDemMapFlushSw(1);
  pDem->DemMapAllFlush();
}

namespace {

// the copy's divisions, each with its counterpart in the document; false when one has none
bool MatchDivisions(DEM* copy, DEM* doc, std::vector<std::pair<ULONG, ULONG>>& pairs) {
  std::unique_ptr<DEMPAGE> page(doc->CreatePageObjFromOrder(0));
  if (!page || page->IsError()) return false;
  bool ok = true;
  ForEachDivision(copy, [&](ULONG divNo) {
    DEMDIVISION src(copy, divNo);
    // Divisions are paired by id, because object numbers in the copy need not agree with those in
    // the document.
    std::unique_ptr<DEMDIVISION> dst(page->CreateDivisionFromID(src.GetId()));
    // The assignment records the failure, and its value false also ends the walk.
    if (!dst || dst->IsError()) return ok = false;
    pairs.emplace_back(divNo, dst->GetNo());
    return true;
  });
  return ok;
}

}  // namespace

int LoadRepairCopy(DEM* pDem, LPCSTR repairFile, LPCSTR workPath, DemCopyData& cd) {
  if (!pDem) return 0;
  // The folder may still hold what an earlier opening unpacked, the probe in CopyBackRepairCopy
  // among them, so it is emptied and made anew.
  V_RemoveFolder(workPath, "*.*", TRUE);
  V_MakeFolder(workPath);
  CDocStorageLoader loader;
  if (!loader.Open(TrelkIni().GetBinderPath(), repairFile, workPath, 0)) return 0;
  DEM* copy = loader.GetDem();
  // Done on the copy before its elements are read, so the document receives data that is already
  // rewritten.
  RebuildDmExtData(copy);
  std::vector<std::pair<ULONG, ULONG>> pairs;
  if (!MatchDivisions(copy, pDem, pairs)) return 0;
  for (auto [srcDiv, dstDiv] : pairs) {
    cd.SetTargetDivisionNo(dstDiv);
    for (ULONG e : ElmChildren(copy, srcDiv)) {
      DEMELM elm(copy, e);
      // An element that cannot be opened is passed over, while a failed copy ends the load with 0.
      if (!elm.IsError() && elm.Copy(cd) == DEM_NONE) return 0;
    }
  }
  return 1;
}

int CopyBackRepairCopy(CVDocument* pDoc, LPCSTR repairFile, LPCSTR workPath, int bPart) {
  DEM* dem = pDoc ? pDoc->GetDem() : nullptr;
  if (!dem) return 0;
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(0));
  if (!page || page->IsError()) return 0;
  // The copy is opened and every division of it matched before anything of the document
  // is emptied: a copy that cannot come back leaves the document as it was loaded.
  {
    V_RemoveFolder(workPath, "*.*", TRUE);
    V_MakeFolder(workPath);
    // Confined to this block so that the loader is gone before LoadRepairCopy clears and uses the
    // same work folder. The pairs found here are dropped as well, and the load matches the
    // divisions again.
    CDocStorageLoader probe;
    if (!probe.Open(TrelkIni().GetBinderPath(), repairFile, workPath, 0)) return 0;
    std::vector<std::pair<ULONG, ULONG>> pairs;
    if (!MatchDivisions(probe.GetDem(), dem, pairs)) return 0;
  }
  // The document's own flush setting is put back whatever the load returns, and one flush then
  // follows for all the changes.
  const int flushSw = pDoc->GetFlushSw();
  pDoc->SetFlushSw(0);
  const MTRX unit;
  DemCopyData cd(dem, nullptr, 0, unit, unit, 0x4403);
  cd.SetTargetPage(page.get());
  ClearDocForRepair(pDoc, bPart);
  const int rc = LoadRepairCopy(dem, repairFile, workPath, cd);
  pDoc->SetFlushSw(flushSw);
  pDoc->Flush();
  return rc;
}

int CompactDocFile(CVDocument* pDoc, int bPart) {
  DEM* dem = pDoc ? pDoc->GetDem() : nullptr;
  if (!dem || !HasDocFreeSpace(dem)) return 1;
  // Lives until the function returns, so the copy is there for as long as CopyBackRepairCopy reads
  // it, and each later return removes it.
  RepairFolder folder;
  if (!folder.Make()) return 0;
  const CString file = folder.File();
  if (!WriteRepairCopy(pDoc, file)) return 0;
  return CopyBackRepairCopy(pDoc, file, folder.Work(), bPart);
}
