/*
 * Fills a block from its definition header, links it into the tree, looks up its attribute set and
 * writes its switch to a stream. A block holds its set only by name, so the lookups go through the
 * system conditions and give null or -1 without them. The tree links are plain pointers that free
 * nothing. Program numbers gathered on a parent reach a child's set when its tables are refreshed.
 */
#include "partdrawing/SvyPzDocJkn_Blk.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ole/Storage.h"
#include "ole/StreamIo.h"
#include "partdrawing/SvyPzDefFile.h"
#include "partdrawing/SvyPzJkn_AttrSet.h"
#include "partdrawing/SvyPzSysJkn.h"

namespace {

// The name as a record holds it: cut at a character boundary so that it and its zero
// stay within the longest name a reader takes.
std::string RecordName(const CString& name) {
  std::string s = name.str();
  s = s.substr(0, std::min(s.size(), s.find('\0')));
  if (s.size() + 1 <= SVYPZBLKSW_MAXNAME) return s;
  size_t keep = 0;
  for (size_t i = 0; i < s.size();) {
    // A lead byte and its trail byte count as one step: a lead byte at index 4094 would need 4094
    // + 2 + 1 = 4097 bytes, so the cut falls before it.
    size_t l = (_ismbblead((unsigned char)s[i]) && i + 1 < s.size()) ? 2 : 1;
    if (i + l + 1 > SVYPZBLKSW_MAXNAME) break;
    i += l;
    keep = i;
  }
  return s.substr(0, keep);
}

}  // namespace

int SvyPzDocJkn_Blk::GetBlkData(const CString& header) {
  // Cleared first, so a header without DATANAME leaves the block not loaded even after an earlier
  // good read.
  m_nLoaded = 0;
  CString v;
  if (!SvyPzDefFile::GetValue(header, "DATANAME", m_strName)) return 0;
  BOOL found = FALSE;
  // A missing SWTYP, DEFSW or ZCODE keeps the field's current value, which in a new block is 7, 1
  // or -1.
  int n = SvyPzDefFile::GetInt(header, "SWTYP", &found);
  if (found) m_nSwType = n;
  n = SvyPzDefFile::GetInt(header, "DEFSW", &found);
  if (found) m_bSw = (unsigned char)(n & 0xFF);
  if (SvyPzDefFile::HasWord(header, "LOADDIVISIONS")) m_nDivParent = 1;
  // The first non-empty set name wins in the order point, line, paint, and the kind stored with it
  // decides which typed getter can succeed.
  if (SvyPzDefFile::GetValue(header, "POINTSET", v) && !v.IsEmpty()) {
    m_nAttrType = SVYPZJKN_ATTRTYPE_POINT;
    m_strAttrSet = v;
  } else if (SvyPzDefFile::GetValue(header, "LINESET", v) && !v.IsEmpty()) {
    m_nAttrType = SVYPZJKN_ATTRTYPE_LINE;
    m_strAttrSet = v;
  } else if (SvyPzDefFile::GetValue(header, "PAINTSET", v) && !v.IsEmpty()) {
    m_nAttrType = SVYPZJKN_ATTRTYPE_PAINT;
    m_strAttrSet = v;
  }
  n = SvyPzDefFile::GetInt(header, "ZCODE", &found);
  if (found) m_nZCode = n;
  m_nLoaded = 1;
  return 1;
}

SvyPzJkn_AttrSet* SvyPzDocJkn_Blk::GetAttrSet() const {
  if (!m_pSysJkn || m_strAttrSet.IsEmpty()) return nullptr;
  return m_pSysJkn->GetAttrSet(m_strAttrSet);
}

int SvyPzDocJkn_Blk::GetAttrSetPos() const {
  if (!m_pSysJkn || m_strAttrSet.IsEmpty()) return -1;
  return m_pSysJkn->GetAttrSetPos(m_strAttrSet);
}

SvyPzJkn_PointSet* SvyPzDocJkn_Blk::GetPointSet() const {
  SvyPzJkn_AttrSet* s = m_nAttrType == SVYPZJKN_ATTRTYPE_POINT ? GetAttrSet() : nullptr;
  // The set is found by name alone, so its own type must also match before the downcast.
  return (s && s->GetType() == SVYPZJKN_ATTRTYPE_POINT) ? static_cast<SvyPzJkn_PointSet*>(s) : nullptr;
}

SvyPzJkn_LineSet* SvyPzDocJkn_Blk::GetLineSet() const {
  SvyPzJkn_AttrSet* s = m_nAttrType == SVYPZJKN_ATTRTYPE_LINE ? GetAttrSet() : nullptr;
  return (s && s->GetType() == SVYPZJKN_ATTRTYPE_LINE) ? static_cast<SvyPzJkn_LineSet*>(s) : nullptr;
}

SvyPzJkn_PaintSet* SvyPzDocJkn_Blk::GetPaintSet() const {
  SvyPzJkn_AttrSet* s = m_nAttrType == SVYPZJKN_ATTRTYPE_PAINT ? GetAttrSet() : nullptr;
  return (s && s->GetType() == SVYPZJKN_ATTRTYPE_PAINT) ? static_cast<SvyPzJkn_PaintSet*>(s) : nullptr;
}

SvyPzJkn_PointAttr* SvyPzDocJkn_Blk::GetPointAttr() const {
  SvyPzJkn_PointSet* s = GetPointSet();
  SvyPzJkn_Attr* a = s ? s->GetSelectAttr() : nullptr;
  return (a && a->GetType() == SVYPZJKN_ATTRTYPE_POINT) ? static_cast<SvyPzJkn_PointAttr*>(a) : nullptr;
}

SvyPzJkn_LineAttr* SvyPzDocJkn_Blk::GetLineAttr() const {
  SvyPzJkn_LineSet* s = GetLineSet();
  SvyPzJkn_Attr* a = s ? s->GetSelectAttr() : nullptr;
  return (a && a->GetType() == SVYPZJKN_ATTRTYPE_LINE) ? static_cast<SvyPzJkn_LineAttr*>(a) : nullptr;
}

SvyPzJkn_PaintAttr* SvyPzDocJkn_Blk::GetPaintAttr() const {
  SvyPzJkn_PaintSet* s = GetPaintSet();
  SvyPzJkn_Attr* a = s ? s->GetSelectAttr() : nullptr;
  return (a && a->GetType() == SVYPZJKN_ATTRTYPE_PAINT) ? static_cast<SvyPzJkn_PaintAttr*>(a) : nullptr;
}

SvyPzDocJkn_Blk* SvyPzDocJkn_Blk::FindChildBlk(LPCSTR lpszName) const {
  CString name(lpszName);
  for (SvyPzDocJkn_Blk* c = m_pChild; c; c = c->m_pNext)
    if (c->m_strName == name) return c;
  return nullptr;
}

void SvyPzDocJkn_Blk::GetDivisionName(CString& strName) const {
  // Only the first "@" splits: "3@A@B" gives "A@B".
  int at = m_strName.Find('@');
  strName = at < 0 ? m_strName : m_strName.Mid(at + 1);
}

void SvyPzDocJkn_Blk::SetDivisionBlk(LPCSTR lpszName) {
  m_nBlkType = SVYPZJKN_BLKTYPE_CAD;
  m_strName = lpszName;
  m_nSwType = 7;
  m_bSw = 1;
  m_nDivBlk = 1;
  m_nLoaded = 1;
}

void SvyPzDocJkn_Blk::SetDivisionParent(LPCSTR lpszName) {
  m_strName = lpszName;
  m_nDivParent = 1;
  m_bSw = 1;
  m_nLoaded = 1;
}

// The block must not already be in the chain, or linking it again could close a loop that the
// sibling walks never leave. The parent is left to the caller.
void SvyPzDocJkn_Blk::SetChain(SvyPzDocJkn_Blk* pFirst) {
  if (!pFirst || pFirst == this) return;
  SvyPzDocJkn_Blk* last = pFirst;
  while (last->m_pNext) last = last->m_pNext;
  last->m_pNext = this;
  m_pPrev = last;
  m_pNext = nullptr;
}

void SvyPzDocJkn_Blk::AddChild(SvyPzDocJkn_Blk* p) {
  if (!p) return;
  p->m_pParent = this;
  if (!m_pChild) {
    m_pChild = p;
    p->m_pPrev = p->m_pNext = nullptr;
  } else {
    p->SetChain(m_pChild);
  }
}

void SvyPzDocJkn_Blk::Unlink() {
  // The parent's first-child pointer moves on while m_pNext is still set. The block keeps its own
  // children, so a whole subtree comes out.
  if (m_pParent && m_pParent->m_pChild == this) m_pParent->m_pChild = m_pNext;
  if (m_pPrev) m_pPrev->m_pNext = m_pNext;
  if (m_pNext) m_pNext->m_pPrev = m_pPrev;
  m_pParent = m_pPrev = m_pNext = nullptr;
}

void SvyPzDocJkn_Blk::SetPrgNo(const CString& header) {
  int pos = 0;
  // Numbers are appended to the existing list and duplicates stay; 19999 is kept, 20000 skipped.
  while ((pos = header.Find("DN", pos)) >= 0) {
    pos += 2;
    int n = SvyPzDefFile::ToInt(header.Mid(pos));
    if (n >= 0 && n < 20000) m_prgNos.Add((WORD)n);
  }
}

int SvyPzDocJkn_Blk::CheckPrgNo(WORD w) const {
  for (INT_PTR i = 0; i < m_prgNos.GetSize(); ++i)
    if (m_prgNos[i] == w) return 1;
  return 0;
}

void SvyPzDocJkn_Blk::DelPrgNoArray(WORD w) {
  // Runs backwards because a removal shifts the later entries down; every duplicate goes.
  for (INT_PTR i = m_prgNos.GetSize() - 1; i >= 0; --i)
    if (m_prgNos[i] == w) m_prgNos.RemoveAt(i);
}

int SvyPzDocJkn_Blk::GetPrgNoArray(CWordArray& out) const {
  if (m_prgNos.GetSize() == 0) return 0;
  out.Copy(m_prgNos);
  return 1;
}

void SvyPzDocJkn_Blk::SortPrgNoArray() {
  std::vector<WORD> v(m_prgNos.GetData(), m_prgNos.GetData() + m_prgNos.GetSize());
  std::stable_sort(v.begin(), v.end());
  for (size_t i = 0; i < v.size(); ++i) m_prgNos[(INT_PTR)i] = v[i];
}

int SvyPzDocJkn_Blk::UpDatePgmData() {
  SvyPzJkn_AttrSet* set = GetAttrSet();
  // The programs are the parent's, not this block's own, so a block without a parent gives 0.
  if (!set || !m_pParent || !m_pParent->HavePrgList()) return 0;
  return set->UpDatePgmData(m_pParent->m_prgNos);
}

int SvyPzDocJkn_Blk::WriteToStream(IStream* pStm) const {
  if (!pStm) return 0;
  std::string name = RecordName(m_strName);
  // The length counts the closing zero: "ABC" gives 4, and its record takes 4 + 4 + 4 + 1 = 13
  // bytes before its children.
  DWORD n = (DWORD)name.size() + 1;
  if (!svy::StmWriteU32(pStm, SVYPZBLKSW_BLOCK) || !svy::StmWriteU32(pStm, n) ||
      !svy::StmWriteAll(pStm, name.c_str(), n) || !svy::StmWriteAll(pStm, &m_bSw, 1))
    return 0;
  // A leaf ends here without child tags; otherwise the two tags bracket the child records, which
  // nest the same way.
  if (!m_pChild) return 1;
  if (!svy::StmWriteU32(pStm, SVYPZBLKSW_CHILDREN)) return 0;
  for (SvyPzDocJkn_Blk* c = m_pChild; c; c = c->m_pNext)
    if (!c->WriteToStream(pStm)) return 0;
  return svy::StmWriteU32(pStm, SVYPZBLKSW_CHILDEND) ? 1 : 0;
}
