/*
 * Reads a set of attribute tables with its string sets from the definition file, passes refreshes
 * on to the tables, and saves or restores the user-level choices as one condition line. Read hands
 * each nested section to the object made for it, which consumes the headers up to its own end,
 * while the information line goes to GetInfLine of the point, line or paint set. The chosen table
 * is held by name, not by pointer. GetJknData must follow the item order of MakeJknStr, shifted by
 * one for the keyword.
 */
#include "partdrawing/SvyPzJkn_AttrSet.h"

#include <algorithm>

#include "partdrawing/SvyPzDefFile.h"
#include "partdrawing/SvyPzJknFile.h"

namespace {

CString Num(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

}  // namespace

int SvyPzJkn_AttrSet::UpDateDic() {
  // The results are dropped on purpose of the loop: a table whose database cannot be opened does
  // not keep the others from being refreshed.
  for (auto& a : m_attrs) a->UpDateDic();
  return 1;
}

int SvyPzJkn_AttrSet::UpDateKind(const CStringArray& names) {
  for (auto& a : m_attrs) a->UpDateKind(names);
  return 1;
}

int SvyPzJkn_AttrSet::UpDatePgmData(const CWordArray& prgNos) {
  int any = 0;
  for (auto& a : m_attrs) {
    int r = 0;
    switch (a->GetRecType()) {
      case SVYPZJKN_RECTYPE_PRGRAM: r = a->UpDatePgm(prgNos); break;
      case SVYPZJKN_RECTYPE_PGMGRP: r = a->UpDatePgmGrp(prgNos); break;
      case SVYPZJKN_RECTYPE_PRTIDX: r = a->UpDatePartIndex(); break;
      // This continue belongs to the for loop: tables of other record types are passed over and do
      // not affect the result.
      default: continue;
    }
    if (r) any = 1;
  }
  return any;
}

SvyPzJkn_Attr* SvyPzJkn_AttrSet::GetAttr(int i) const {
  if (i < 0 || i >= (int)m_attrs.size()) return nullptr;
  return m_attrs[(size_t)i].get();
}

SvyPzJkn_Attr* SvyPzJkn_AttrSet::GetAttr(LPCSTR lpszName) const {
  CString name(lpszName);
  for (const auto& a : m_attrs)
    if (a->GetDataName() == name) return a.get();
  return nullptr;
}

// Looks the name up on each call. GetInfLine and GetJknData store a name without checking it, so
// the result can be null even when a selection is set.
SvyPzJkn_Attr* SvyPzJkn_AttrSet::GetSelectAttr() const {
  if (m_strSelectAttr.IsEmpty()) return nullptr;
  return GetAttr(m_strSelectAttr);
}

int SvyPzJkn_AttrSet::SetSelectAttr(LPCSTR lpszName) {
  // An unknown name leaves the old selection in place.
  if (!GetAttr(lpszName)) return 0;
  m_strSelectAttr = lpszName;
  return 1;
}

SvyPzJkn_StrSet* SvyPzJkn_AttrSet::FindExtStrSet(int i) const {
  if (i < 0 || i >= (int)m_strSets.size()) return nullptr;
  return m_strSets[(size_t)i].get();
}

SvyPzJkn_StrSet* SvyPzJkn_AttrSet::FindExtStrSet(LPCSTR lpszName) const {
  CString name(lpszName);
  for (const auto& s : m_strSets)
    if (s->GetDataName() == name) return s.get();
  return nullptr;
}

int SvyPzJkn_AttrSet::Read(SvyPzDefFile& file) {
  m_nLoaded = 0;
  CString h;
  while (file.ReadHeader(h)) {
    if (SvyPzDefFile::IsEnd(h)) return m_nLoaded ? 1 : 0;
    if (SvyPzDefFile::HasWord(h, "INF")) {
      m_nLoaded = GetInfLine(h);
      continue;
    }
    if (!SvyPzDefFile::IsStart(h)) continue;
    CString name = SvyPzDefFile::GetStartName(h);
    if (name == "STRSET") {
      auto s = std::make_unique<SvyPzJkn_StrSet>();
      // A failed nested read leaves the file at an unknown place inside that section, so the whole
      // set is given up. The same holds for the tables below.
      if (!s->Read(file)) {
        m_nLoaded = 0;
        return 0;
      }
      m_strSets.push_back(std::move(s));
      continue;
    }
    std::unique_ptr<SvyPzJkn_Attr> a;
    if (name == "POINTATTR") a = std::make_unique<SvyPzJkn_PointAttr>();
    else if (name == "LINEATTR") a = std::make_unique<SvyPzJkn_LineAttr>();
    else if (name == "PAINTATTR") a = std::make_unique<SvyPzJkn_PaintAttr>();
    else continue;
    if (!a->Read(file)) {
      m_nLoaded = 0;
      return 0;
    }
    m_attrs.push_back(std::move(a));
  }
  // The file ran out before the end header, so the set does not count as loaded even if its
  // information line was read.
  m_nLoaded = 0;
  return 0;
}

void SvyPzJkn_AttrSet::AddStrSetItems(CStringArray& items) const {
  for (const auto& s : m_strSets) items.Add(s->GetDataName() + ":" + s->GetSelectStr(0));
}

void SvyPzJkn_AttrSet::GetStrSetItems(const CStringArray& items, int first) {
  // Bounded by both the items present and the number of string sets: with 7 items, first 5 and 3
  // sets, items 5 and 6 are read.
  INT_PTR last = std::min<INT_PTR>(items.GetSize(), (INT_PTR)first + (INT_PTR)m_strSets.size());
  for (INT_PTR i = first; i < last; ++i) {
    const CString& item = items[i];
    // The set is found by name, so the order of the items does not matter. The cut is at the first
    // colon: "A:B:C" selects "B:C" in set "A".
    int colon = item.Find(':');
    if (colon < 0) continue;
    SvyPzJkn_StrSet* s = FindExtStrSet(item.Left(colon));
    if (s) s->SetSelectStr(item.Mid(colon + 1));
  }
}

// ---- point sets

int SvyPzJkn_PointSet::GetInfLine(const CString& header) {
  CString name;
  if (!SvyPzDefFile::GetValue(header, "DATANAME", name)) return 0;
  m_strName = name;
  m_nPlotSize = SvyPzDefFile::GetInt(header, "DEFPLTSIZE");
  m_nStrSize = SvyPzDefFile::GetInt(header, "DEFSTRSIZE");
  // The default table may come later in the section, so its name cannot be checked yet.
  m_strSelectAttr = SvyPzDefFile::GetValue(header, "DEFATTR");
  return 1;
}

void SvyPzJkn_PointSet::MakeJknStr(CString& strOut) const {
  CStringArray items;
  items.Add(m_strName);
  items.Add(m_strSelectAttr);
  // The text size goes before the plot size, the reverse of how GetInfLine reads them; GetJknData
  // takes them as items 3 and 4.
  items.Add(Num(m_nStrSize));
  items.Add(Num(m_nPlotSize));
  AddStrSetItems(items);
  strOut = SvyPzJknFile::MakeLine("ATTRSET_POINT", items);
}

void SvyPzJkn_PointSet::GetJknData(const CStringArray& items) {
  // A short line changes nothing. The set name in item 1 is not compared, so the caller must have
  // picked the right set.
  if (items.GetSize() < 5) return;
  m_strSelectAttr = items[2];
  m_nStrSize = SvyPzDefFile::ToInt(items[3]);
  m_nPlotSize = SvyPzDefFile::ToInt(items[4]);
  GetStrSetItems(items, 5);
}

// ---- line sets

SvyPzJkn_LineSet& SvyPzJkn_LineSet::operator=(const SvyPzJkn_LineSet& other) {
  if (this == &other) return *this;
  m_nLoaded = other.m_nLoaded;
  m_nType = other.m_nType;
  m_strName = other.m_strName;
  m_strSelectAttr = other.m_strSelectAttr;
  m_nStrSize = other.m_nStrSize;
  return *this;
}

int SvyPzJkn_LineSet::GetInfLine(const CString& header) {
  CString name;
  if (!SvyPzDefFile::GetValue(header, "DATANAME", name)) return 0;
  m_strName = name;
  m_nStrSize = SvyPzDefFile::GetInt(header, "DEFSTRSIZE");
  m_strSelectAttr = SvyPzDefFile::GetValue(header, "DEFATTR");
  return 1;
}

void SvyPzJkn_LineSet::MakeJknStr(CString& strOut) const {
  CStringArray items;
  items.Add(m_strName);
  items.Add(m_strSelectAttr);
  items.Add(Num(m_nStrSize));
  AddStrSetItems(items);
  strOut = SvyPzJknFile::MakeLine("ATTRSET_LINE", items);
}

void SvyPzJkn_LineSet::GetJknData(const CStringArray& items) {
  if (items.GetSize() < 4) return;
  m_strSelectAttr = items[2];
  m_nStrSize = SvyPzDefFile::ToInt(items[3]);
  // A line set has one size only, so its string sets begin at item 4 instead of 5.
  GetStrSetItems(items, 4);
}

// ---- paint sets

int SvyPzJkn_PaintSet::GetInfLine(const CString& header) {
  CString name;
  if (!SvyPzDefFile::GetValue(header, "DATANAME", name)) return 0;
  m_strName = name;
  m_strSelectAttr = SvyPzDefFile::GetValue(header, "DEFATTR");
  return 1;
}

// Neither a size nor the string sets are written for a paint set, so three items after the split
// are enough to restore it.
void SvyPzJkn_PaintSet::MakeJknStr(CString& strOut) const {
  CStringArray items;
  items.Add(m_strName);
  items.Add(m_strSelectAttr);
  strOut = SvyPzJknFile::MakeLine("ATTRSET_PAINT", items);
}

void SvyPzJkn_PaintSet::GetJknData(const CStringArray& items) {
  if (items.GetSize() >= 3) m_strSelectAttr = items[2];
}
