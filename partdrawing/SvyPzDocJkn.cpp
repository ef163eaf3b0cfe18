/*
 * Holds a document's display conditions as three block trees: survey, map and CAD. LoadDefFile
 * builds the first two from the definition file and sets up the CAD top, whose divisions
 * UpdateDivision later matches to the model. The list m_blks owns the blocks, while the trees link
 * them by plain pointers. Attribute lookups go from a program number and block name to the
 * selected attribute, and the switches can be saved to and loaded from a text file or a stream.
 * Connect comes before loading, as new blocks receive the system conditions it stores.
 */
#include "partdrawing/SvyPzDocJkn.h"

#include <algorithm>
#include <memory>
#include <string>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "datamodel/TrelkSvySysData.h"
#include "framelib/TrelkSysData.h"
#include "ole/Storage.h"
#include "ole/StreamIo.h"
#include "partdrawing/SvyPzDefFile.h"
#include "partdrawing/SvyPzCurBinder.h"
#include "partdrawing/SvyPzJknFile.h"
#include "partdrawing/SvyPzSysJkn.h"
#include "suite/TrelkIni.h"
#include "win32/Mbcs.h"
#include "win32/OsPath.h"
#include "win32/WriteBack.h"

namespace {

// The names "%d@%s" of the divisions of every page that are not deleted, each once, in
// the order of the pages and their divisions.
void CollectDivisionNames(DEM* pDem, CStringArray& names) {
  ULONG pages = pDem->GetPageCount(1);
  // The order number is passed as a WORD, so the loop stops at 0xFFFF instead of wrapping round to
  // the first page.
  for (ULONG i = 0; i < pages && i <= 0xFFFF; ++i) {
    std::unique_ptr<DEMPAGE> page(pDem->CreatePageObjFromOrder((WORD)i, 1));
    if (!page || page->IsError() || page->IsDelete()) continue;
    page->ResetChild();
    DEMDIVISION div(pDem);
    while (page->GetNextChild(div)) {
      if (div.IsDelete()) continue;
      CString name;
      // The number is part of the name, so divisions with equal names but different numbers stay
      // separate: 3 and "road" give "3@road". GetDivisionSw builds the same form to find the
      // block.
      name.Format("%d@%s", (int)div.GetNo(), div.GetName().GetString());
      bool seen = false;
      for (INT_PTR j = 0; j < names.GetSize() && !seen; ++j) seen = names[j] == name;
      if (!seen) names.Add(name);
    }
  }
}

}  // namespace

void SvyPzDocJkn::Connect(SvyPzSysJkn& sysJkn, int bPart) {
  m_pSysJkn = &sysJkn;
  m_nPart = bPart;
  m_jkn.SetRefPointSet(sysJkn.GetPointSet(nullptr));
  m_jkn.SetRefSysJkn(&sysJkn);
  m_jkn.SetDspListOnly(bPart);
}

SvyPzDocJkn_Blk* SvyPzDocJkn::NewBlk(int nBlkType, int nDepth) {
  // The caller takes ownership and has to place the block in m_blks; the tree links do not free
  // it.
  return new SvyPzDocJkn_Blk(m_pSysJkn, nBlkType, nDepth);
}

// Reads the headers as a small state machine: the section tells which tree is built, and level
// tells how deep the last block was. Whatever the file holds, all three tops exist afterwards; the
// result is 1 only when both file-defined tops were read and the catch-all block could be
// resolved.
int SvyPzDocJkn::LoadDefFile(LPCSTR lpszPath) {
  m_nLoaded = 0;
  SvyPzDefFile file;
  if (file.Open(lpszPath)) {
    enum { OUTSIDE, SURVEY, MAP } section = OUTSIDE;
    int level = 0;
    SvyPzDocJkn_Blk* top = nullptr;
    SvyPzDocJkn_Blk* lvl2 = nullptr;
    CString h;
    while (file.ReadHeader(h)) {
      if (SvyPzDefFile::IsEnd(h)) {
        // The end of the map section ends the reading, so the survey section has to come before it
        // in the file.
        if (section == MAP) break;
        section = OUTSIDE;
        continue;
      }
      if (SvyPzDefFile::IsStart(h, "SECT2")) {
        section = SURVEY;
        level = 0;
        lvl2 = nullptr;
        top = m_pSvyTop;
        continue;
      }
      // Part drawings and the other kind have separate map sections; the one that does not apply
      // is skipped as outside text.
      if (SvyPzDefFile::IsStart(h, m_nPart ? "SECT3" : "SECT4")) {
        section = MAP;
        level = 0;
        lvl2 = nullptr;
        top = m_pMapTop;
        continue;
      }
      if (section == OUTSIDE) continue;
      int type = section == SURVEY ? SVYPZJKN_BLKTYPE_SVY : SVYPZJKN_BLKTYPE_MAP;
      // Each section takes one top block: once level is 1 or more, further LBLK headers are not
      // accepted.
      if (level == 0 && SvyPzDefFile::HasWord(h, "LBLK")) {
        std::unique_ptr<SvyPzDocJkn_Blk> b(NewBlk(type, 1));
        // A header that does not parse is dropped together with its block, which the unique_ptr
        // frees, and the level stays unchanged.
        if (!b->GetBlkData(h)) continue;
        top = b.get();
        (section == SURVEY ? m_pSvyTop : m_pMapTop) = top;
        m_blks.push_back(std::move(b));
        level = 1;
      } else if (level >= 1 && top && SvyPzDefFile::HasWord(h, "MBLK")) {
        std::unique_ptr<SvyPzDocJkn_Blk> b(NewBlk(type, 2));
        if (!b->GetBlkData(h)) continue;
        // The block is linked into the tree through its raw pointer first, then moved to the
        // owning list; its address does not change.
        top->AddChild(b.get());
        lvl2 = b.get();
        m_blks.push_back(std::move(b));
        level = 2;
      } else if (lvl2 && SvyPzDefFile::HasWord(h, "SBLK")) {
        std::unique_ptr<SvyPzDocJkn_Blk> b(NewBlk(type, 3));
        if (!b->GetBlkData(h)) continue;
        lvl2->AddChild(b.get());
        m_blks.push_back(std::move(b));
        level = 3;
      } else if (level == 2 && lvl2 && SvyPzDefFile::HasWord(h, "DBNUMBERS")) {
        lvl2->SetPrgNo(h);
      }
    }
    file.Close();
    m_nLoaded = (m_pSvyTop && m_pMapTop) ? 1 : 0;
    // Runs after m_nLoaded is set, because it may set the result back to 0.
    if (m_pSvyTop) FillCatchAllPrgNos();
  }
  // An empty survey top keeps the later code free of null tops, but the load counts as failed.
  if (!m_pSvyTop) {
    m_blks.emplace_back(m_pSvyTop = NewBlk(SVYPZJKN_BLKTYPE_SVY, 1));
    m_nLoaded = 0;
  }
  if (!m_pMapTop) m_blks.emplace_back(m_pMapTop = NewBlk(SVYPZJKN_BLKTYPE_MAP, 1));
  if (!m_pCadTop) {
    // the definition never names the CAD top: its children are the model's divisions
    m_pCadTop = NewBlk(SVYPZJKN_BLKTYPE_CAD, 1);
    m_blks.emplace_back(m_pCadTop);
    m_pCadTop->SetDivisionParent(SJIS("CADデータ"));
  }
  return m_nLoaded;
}

// The one child of the survey top that lists 0 stands for every part database of the
// binder that the children before it do not list.
void SvyPzDocJkn::FillCatchAllPrgNos() {
  SvyPzDocJkn_Blk* all = nullptr;
  int count = 0;
  for (SvyPzDocJkn_Blk* c = m_pSvyTop->GetChild(); c; c = c->GetNext())
    if (c->CheckPrgNo(0)) {
      ++count;
      all = c;
    }
  TrelkSvySysData* data = SvyPzCurBinder::GetSvySysData();
  // Exactly one catch-all is required, since with two it would be unclear which gets the rest;
  // without survey data there are no databases to list.
  if (count != 1 || !data) {
    m_nLoaded = 0;
    return;
  }
  all->ClearPrgNoArray();
  int n = data->GetDBCnt();
  for (int i = 0; i < n; ++i) {
    CString group, name;
    WORD no = 0;
    if (data->EnumDBNoName(i, group, no, name)) all->AddPrgNoArray(no);
  }
  // Only the children before the catch-all are subtracted. If the binder has 101, 102 and 103 and
  // an earlier child lists 101, the catch-all keeps 102 and 103.
  for (SvyPzDocJkn_Blk* c = all->GetPrev(); c; c = c->GetPrev())
    for (INT_PTR i = 0; i < c->PrgNos().GetSize(); ++i) all->DelPrgNoArray(c->PrgNos()[i]);
  all->SortPrgNoArray();
}

SvyPzDocJkn_Blk& SvyPzDocJkn::GetSvyTopBlk() { return m_pSvyTop ? *m_pSvyTop : m_emptyBlk; }
SvyPzDocJkn_Blk& SvyPzDocJkn::GetMapTopBlk() { return m_pMapTop ? *m_pMapTop : m_emptyBlk; }
SvyPzDocJkn_Blk& SvyPzDocJkn::GetCadTopBlk() { return m_pCadTop ? *m_pCadTop : m_emptyBlk; }

// The index follows the order of m_blks, which is the order of creation and not a walk through the
// trees.
SvyPzDocJkn_Blk* SvyPzDocJkn::GetBlk(int i) const {
  if (i < 0 || i >= (int)m_blks.size()) return nullptr;
  return m_blks[(size_t)i].get();
}

SvyPzDocJkn_Blk& SvyPzDocJkn::GetSvyBlk(WORD wPrgNo, LPCSTR lpszName) {
  if (!m_pSvyTop) return m_emptyBlk;
  // A top that is not in order is returned itself, so callers have to test IsOk before using the
  // result.
  if (!m_pSvyTop->IsOk()) return *m_pSvyTop;
  for (SvyPzDocJkn_Blk* c = m_pSvyTop->GetChild(); c; c = c->GetNext()) {
    if (!c->CheckPrgNo(wPrgNo)) continue;
    // The first child that lists the number decides: if the name is missing there, later children
    // are not searched.
    SvyPzDocJkn_Blk* b = c->FindChildBlk(lpszName);
    return b ? *b : m_emptyBlk;
  }
  return m_emptyBlk;
}

SvyPzJkn_PointSet* SvyPzDocJkn::GetPointSet() const { return m_pSysJkn ? m_pSysJkn->GetPointSet(nullptr) : nullptr; }

int SvyPzDocJkn::GetDefPlotSize() const {
  SvyPzJkn_PointSet* s = GetPointSet();
  return s ? s->GetPlotSize() : 0;
}

int SvyPzDocJkn::GetDefPlotStrSize() const {
  SvyPzJkn_PointSet* s = GetPointSet();
  return s ? s->GetStrSize() : 0;
}

SvyPzJkn_PointAttr& SvyPzDocJkn::GetPlotAttr(CString& strName) {
  strName.Empty();
  SvyPzJkn_PointSet* s = GetPointSet();
  SvyPzJkn_Attr* a = s ? s->GetSelectAttr() : nullptr;
  // The type is checked before the cast; a mismatch gives the empty attribute and leaves the name
  // empty.
  if (!a || a->GetType() != SVYPZJKN_ATTRTYPE_POINT) return m_emptyPointAttr;
  strName = a->GetDataName();
  return *static_cast<SvyPzJkn_PointAttr*>(a);
}

SvyPzJkn_LineAttr& SvyPzDocJkn::GetLineAttr(WORD wPrgNo, LPCSTR lpszName, CString& strAttrName, WORD& wSetPos) {
  strAttrName.Empty();
  wSetPos = 0;
  SvyPzDocJkn_Blk& b = GetSvyBlk(wPrgNo, lpszName);
  SvyPzJkn_LineSet* s = b.IsOk() ? b.GetLineSet() : nullptr;
  if (!s) return m_emptyLineAttr;
  // Set before the attribute is checked, so the caller learns the set position even when the empty
  // attribute is returned.
  wSetPos = (WORD)b.GetAttrSetPos();
  SvyPzJkn_Attr* a = s->GetSelectAttr();
  if (!a || a->GetType() != SVYPZJKN_ATTRTYPE_LINE) return m_emptyLineAttr;
  strAttrName = a->GetDataName();
  return *static_cast<SvyPzJkn_LineAttr*>(a);
}

SvyPzJkn_PaintAttr& SvyPzDocJkn::GetPaintAttr(WORD wPrgNo, LPCSTR lpszName, CString& strAttrName, WORD& wSetPos) {
  strAttrName.Empty();
  wSetPos = 0;
  SvyPzDocJkn_Blk& b = GetSvyBlk(wPrgNo, lpszName);
  SvyPzJkn_PaintSet* s = b.IsOk() ? b.GetPaintSet() : nullptr;
  if (!s) return m_emptyPaintAttr;
  // As for lines, the position is valid as soon as the paint set exists, whatever the selected
  // attribute turns out to be.
  wSetPos = (WORD)b.GetAttrSetPos();
  SvyPzJkn_Attr* a = s->GetSelectAttr();
  if (!a || a->GetType() != SVYPZJKN_ATTRTYPE_PAINT) return m_emptyPaintAttr;
  strAttrName = a->GetDataName();
  return *static_cast<SvyPzJkn_PaintAttr*>(a);
}

CString SvyPzDocJkn::GetExtSelectStr(WORD wPrgNo, LPCSTR lpszName, LPCSTR lpszStrSet) {
  SvyPzDocJkn_Blk& b = GetSvyBlk(wPrgNo, lpszName);
  SvyPzJkn_AttrSet* s = b.IsOk() ? b.GetAttrSet() : nullptr;
  SvyPzJkn_StrSet* ss = s ? s->FindExtStrSet(lpszStrSet) : nullptr;
  // A missing block, attribute set or string set gives an empty string; otherwise the first
  // selected string is returned.
  return ss ? ss->GetSelectStr(0) : CString();
}

int SvyPzDocJkn::GetStrSize(WORD wPrgNo, LPCSTR lpszName) {
  SvyPzDocJkn_Blk& b = GetSvyBlk(wPrgNo, lpszName);
  SvyPzJkn_AttrSet* s = b.IsOk() ? b.GetAttrSet() : nullptr;
  if (!s) return 0;
  // Only point and line sets carry a text size; for other kinds the answer is 0.
  if (s->GetType() == SVYPZJKN_ATTRTYPE_POINT) return static_cast<SvyPzJkn_PointSet*>(s)->GetStrSize();
  if (s->GetType() == SVYPZJKN_ATTRTYPE_LINE) return static_cast<SvyPzJkn_LineSet*>(s)->GetStrSize();
  return 0;
}

int SvyPzDocJkn::IsInPrgNoToBlk(WORD wPrgNo, int& nDispSel, unsigned char& bSw) const {
  // The first match in creation order wins. When no block lists the number, both outputs stay as
  // the caller left them.
  for (const auto& b : m_blks) {
    if (!b->CheckPrgNo(wPrgNo)) continue;
    nDispSel = m_pSysJkn ? m_pSysJkn->GetDispSelSw(b->GetDataName()) : 1;
    bSw = b->GetSw();
    return 1;
  }
  return 0;
}

// The divisions hang either directly under the CAD top or under one of its direct children; deeper
// levels are not searched.
SvyPzDocJkn_Blk* SvyPzDocJkn::SrchDivisionParentBlk() const {
  if (!m_pCadTop || !m_pCadTop->IsOk()) return nullptr;
  if (m_pCadTop->IsDivisionParent()) return m_pCadTop;
  for (SvyPzDocJkn_Blk* c = m_pCadTop->GetChild(); c; c = c->GetNext())
    if (c->IsDivisionParent()) return c;
  return nullptr;
}

// Combines the switches from the top down: 0 on the CAD top or the parent hides the division, and
// an unknown division counts as 1. A division's own 1 takes over the higher setting, so with
// parent 1 and top 2 the result is 2; its own 0 or 2 stands.
unsigned char SvyPzDocJkn::GetDivisionSw(DWORD dwNo, LPCSTR lpszName) {
  if (m_pCadTop && m_pCadTop->GetSw() == 0) return 0;
  SvyPzDocJkn_Blk* parent = SrchDivisionParentBlk();
  if (!parent) return 1;
  if (parent->GetSw() == 0) return 0;
  unsigned char base = parent->GetSw() == 2 ? 2 : (m_pCadTop ? m_pCadTop->GetSw() : 1);
  CString name;
  name.Format("%d@%s", (int)dwNo, lpszName ? lpszName : "");
  SvyPzDocJkn_Blk* c = parent->FindChildBlk(name);
  if (!c) return 1;
  return c->GetSw() == 1 ? base : c->GetSw();
}

void SvyPzDocJkn::RemoveBlk(SvyPzDocJkn_Blk* p) {
  // The neighbours and the parent still point to the block, so it has to leave the tree before the
  // erase frees it.
  p->Unlink();
  for (auto it = m_blks.begin(); it != m_blks.end(); ++it)
    if (it->get() == p) {
      m_blks.erase(it);
      return;
    }
}

int SvyPzDocJkn::UpdateDivision(DEM* pDem) {
  if (!pDem || !SrchDivisionParentBlk()) return 0;
  CStringArray names;
  CollectDivisionNames(pDem, names);
  return UpdateDivision(names);
}

// Brings the division blocks in line with the names: those no longer listed are removed, those
// still listed keep their block and so their switch, and new ones are added.
int SvyPzDocJkn::UpdateDivision(const CStringArray& names) {
  SvyPzDocJkn_Blk* parent = SrchDivisionParentBlk();
  if (!parent) return 0;
  auto listed = [&names](const CString& n) {
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
      if (names[i] == n) return true;
    return false;
  };
  for (SvyPzDocJkn_Blk* c = parent->GetChild(); c;) {
    // Fetched before a possible RemoveBlk, which destroys c.
    SvyPzDocJkn_Blk* next = c->GetNext();
    if (!listed(c->GetDataName())) RemoveBlk(c);
    c = next;
  }
  SvyPzDocJkn_Blk* cur = parent->GetChild();
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    if (SvyPzDocJkn_Blk* c = parent->FindChildBlk(names[i])) {
      // Remembers the last match, so a new name goes right behind it: with children A and C and
      // the names A, B, C, the new B is linked between them.
      cur = c;
      continue;
    }
    SvyPzDocJkn_Blk* b = NewBlk(SVYPZJKN_BLKTYPE_CAD, parent->GetDepth() + 1);
    b->SetDivisionBlk(names[i]);
    m_blks.emplace_back(b);
    b->SetParent(parent);
    if (!cur) {
      parent->SetChild(b);
    } else {
      // Both neighbours' links are set here by hand; the old successor has to be relinked before
      // cur's next pointer is overwritten.
      b->SetPrev(cur);
      b->SetNext(cur->GetNext());
      if (cur->GetNext()) cur->GetNext()->SetPrev(b);
      cur->SetNext(b);
    }
    cur = b;
  }
  return 1;
}

// Each step runs even if an earlier one failed; the results are combined only at the end.
int SvyPzDocJkn::Update(DEM* pDem) {
  int a = m_pSysJkn ? m_pSysJkn->UpDateDic() : 0;
  // The divisions come first, so that the loops below see the list after blocks were added or
  // removed.
  int b = pDem ? UpdateDivision(pDem) : 1;
  int c = 0;
  // One block reporting success is enough for this part of the result.
  for (const auto& blk : m_blks)
    if (blk->UpDatePgmData()) c = 1;
  int d = 1;
  if (SvyPzJkn_PointSet* ps = GetPointSet()) {
    CStringArray names;
    for (const auto& blk : m_blks) {
      if (blk->GetAttrType() != SVYPZJKN_ATTRTYPE_POINT || !blk->GetParent()) continue;
      CString n;
      // Point kinds are named "parent:block"; a block without a parent cannot form such a name and
      // is left out.
      n.Format("%s:%s", blk->GetParent()->GetDataName().GetString(), blk->GetDataName().GetString());
      names.Add(n);
    }
    d = ps->UpDateKind(names);
  }
  return (a && b && c && d) ? 1 : 0;
}

void SvyPzDocJkn::SetAllBlkSw() {
  // The list is rebuilt from nothing, so entries of removed blocks do not remain.
  m_jkn.RemoveAll();
  for (const auto& b : m_blks) m_jkn.AddSw(b.get());
}

int SvyPzDocJkn::SaveSw(LPCSTR lpszPath) const {
  // a switch file that could not be read stays as it is
  if (svy::IsFileKept(svy::ToOsPath(lpszPath ? lpszPath : ""))) return 0;
  CString text = SvyPzJknFile::VersionLine();
  for (const auto& b : m_blks) {
    CStringArray items;
    items.Add(b->GetDataName());
    CString sw;
    sw.Format("%d", (int)b->GetSw());
    items.Add(sw);
    text += SvyPzJknFile::MakeLine("BLOCK", items, ", ");
  }
  text += SvyPzJknFile::EndLine();
  return SvyPzJknFile::WriteText(lpszPath, text) ? 1 : 0;
}

int SvyPzDocJkn::LoadSw(LPCSTR lpszPath) {
  const std::string os = svy::ToOsPath(lpszPath ? lpszPath : "");
  // The read state noted here is what SaveSw asks about before it overwrites the file.
  if (!svy::NoteFileRead(os, true)) return 1;
  SvyPzJknFile file;
  if (!file.Open(lpszPath)) return 1;
  CStringArray items;
  bool any = false;
  while (file.ReadItems(items)) {
    // A BLOCK line needs three items: keyword, name and switch. The first shorter line ends the
    // reading.
    if (items.GetSize() < 3) break;
    if (!SvyPzJknFile::IsKeyword(items, "BLOCK")) continue;
    any = true;
    unsigned char sw = (unsigned char)(SvyPzDefFile::ToInt(items[2]) & 0xFF);
    // The file identifies blocks by name alone, so all blocks that share a name receive the same
    // switch.
    for (const auto& b : m_blks)
      if (b->GetDataName() == items[1]) b->SetSw(sw);
  }
  // the blocks already set keep what the file said only when the file was whole
  svy::NoteFileRead(os, any || file.GetVersion() >= 2, "切替の行がありません");
  return 1;
}

CString SvyPzDocJkn::GetDefSwPath() const {
  // Part drawings and CAD keep their default switches in different system folders.
  CString folder = TrelkIni().GetSystemDefDataPath(m_nPart ? TRELKSYS_PART : TRELKSYS_CAD, 0, 0);
  if (folder.IsEmpty()) return CString();
  return folder + "\\PzDefSw.Jkn";
}

int SvyPzDocJkn::SaveDefSw() const { return SaveSw(GetDefSwPath()); }

int SvyPzDocJkn::LoadDefSw() { return LoadSw(GetDefSwPath()); }

int SvyPzDocJkn::WriteToStream(IStream* pStm) const {
  // Writes a start tag, then each existing top with its own tag and subtree, then an end tag;
  // ReadFromStream expects this frame.
  if (!pStm || !svy::StmWriteU32(pStm, SVYPZBLKSW_START)) return 0;
  struct Top {
    DWORD tag;
    SvyPzDocJkn_Blk* blk;
  };
  const Top tops[] = {{SVYPZBLKSW_SVYTOP, m_pSvyTop}, {SVYPZBLKSW_MAPTOP, m_pMapTop}, {SVYPZBLKSW_CADTOP, m_pCadTop}};
  for (const Top& t : tops) {
    if (!t.blk) continue;
    if (!svy::StmWriteU32(pStm, t.tag) || !t.blk->WriteToStream(pStm)) return 0;
  }
  return svy::StmWriteU32(pStm, SVYPZBLKSW_END) ? 1 : 0;
}

// Follows the tags through the trees and sets switches on blocks found by name; it creates no
// blocks, so records of blocks that no longer exist are read and ignored. It returns 0 when the
// stream breaks off, and switches set up to that point stay.
int SvyPzDocJkn::ReadFromStream(IStream* pStm) {
  if (!pStm) return 0;
  DWORD tag = 0;
  if (!svy::StmReadU32(pStm, tag)) return 0;
  // Other data in this place is no error: the current switches are kept, though the four bytes of
  // the tag have been consumed.
  if (tag != SVYPZBLKSW_START) return 1;
  int level = 0;
  SvyPzDocJkn_Blk* top = nullptr;
  SvyPzDocJkn_Blk* parent = nullptr;
  SvyPzDocJkn_Blk* lvl2 = nullptr;
  std::string name;
  for (;;) {
    if (!svy::StmReadU32(pStm, tag)) return 0;
    switch (tag) {
      case SVYPZBLKSW_SVYTOP:
      case SVYPZBLKSW_MAPTOP:
      case SVYPZBLKSW_CADTOP:
        top = tag == SVYPZBLKSW_SVYTOP ? m_pSvyTop : tag == SVYPZBLKSW_MAPTOP ? m_pMapTop : m_pCadTop;
        level = 1;
        lvl2 = nullptr;
        break;
      case SVYPZBLKSW_CHILDREN:
      case SVYPZBLKSW_CHILDEND:
        // Example: after a top tag level is 1; CHILDREN makes it 2 with the top as parent; a
        // second CHILDREN makes it 3 with the last second-level block as parent; CHILDEND goes
        // back to 2 and to the top.
        level += tag == SVYPZBLKSW_CHILDREN ? 1 : -1;
        if (level == 2) {
          parent = top;
          lvl2 = nullptr;
        } else if (level == 3) {
          parent = lvl2;
        } else {
          parent = nullptr;
          lvl2 = nullptr;
        }
        break;
      case SVYPZBLKSW_BLOCK: {
        DWORD n = 0;
        if (!svy::StmReadU32(pStm, n)) return 0;
        // The + 1 stands for the switch byte behind the name. If the remaining size cannot be
        // found out, the exact reads below still notice a short stream.
        ULONGLONG left = 0;
        // a count beyond the longest name or the bytes left is a damaged record
        if (n > SVYPZBLKSW_MAXNAME || (svy::StmRemaining(pStm, left) && (ULONGLONG)n + 1 > left)) return 0;
        name.assign(n, '\0');
        if (!svy::StmReadExact(pStm, name.data(), n)) return 0;
        BYTE sw = 0;
        if (!svy::StmReadExact(pStm, &sw, 1)) return 0;
        CString blkName(name.c_str());
        SvyPzDocJkn_Blk* b = nullptr;
        // A top is found by its tag, not by the name in the record, so a renamed survey or CAD top
        // still gets its switch.
        if (level == 1) b = top;
        else if ((level == 2 || level == 3) && parent) b = parent->FindChildBlk(blkName);
        // For the map tree the name has to agree as well, apart from case; otherwise the record is
        // passed over.
        if (b && top == m_pMapTop && b->GetDataName().CompareNoCase(blkName) != 0) b = nullptr;
        if (b) b->SetSw(sw);
        // Null when the block was not found, so that its children are skipped too instead of
        // landing under another block.
        if (level == 2) lvl2 = b;
        break;
      }
      case SVYPZBLKSW_END: return 1;
      default: break;
    }
  }
}
