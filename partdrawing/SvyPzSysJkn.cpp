/*
 * Holds the binder-wide drawing conditions and moves them between memory and two kinds of file.
 * The definition file comes first: it creates the string sets and attribute sets, owned by the two
 * vectors. A condition file creates no sets; it only changes values in those already there, so
 * loaded before the definition it would find no set to change. Saving writes the switches, then
 * each set with its records, in the form that loading splits again. The lookups hand out plain
 * pointers that stay the property of this object.
 */
#include "partdrawing/SvyPzSysJkn.h"

#include "partdrawing/SvyPzDefFile.h"
#include "partdrawing/SvyPzJknFile.h"
#include "suite/TrelkIni.h"
#include "win32/OsPath.h"
#include "win32/WriteBack.h"

// A 0 stops the walk at once; the sets before it keep what their refresh did.
int SvyPzSysJkn::UpDateKind(const CStringArray& names) {
  for (auto& s : m_attrSets)
    if (!s->UpDateKind(names)) return 0;
  return 1;
}

int SvyPzSysJkn::LoadDefFile(LPCSTR lpszPath) {
  m_nLoaded = 0;
  SvyPzDefFile file;
  if (!file.Open(lpszPath)) return 0;
  CString h;
  bool found = false;
  while (file.ReadHeader(h))
    if (SvyPzDefFile::IsStart(h, "SECT1")) {
      found = true;
      break;
    }
  if (!found) return 0;
  bool pointSet = false;
  // The Read of a string or attribute set takes that set's own end header as well, so this loop
  // does not meet it.
  while (file.ReadHeader(h)) {
    if (SvyPzDefFile::IsEnd(h)) {
      // Reaching the end is not enough: without a point set the result is 0 and IsOk stays 0.
      m_nLoaded = pointSet ? 1 : 0;
      return m_nLoaded;
    }
    if (!SvyPzDefFile::IsStart(h)) continue;
    CString name = SvyPzDefFile::GetStartName(h);
    if (name == "STRSET") {
      auto s = std::make_unique<SvyPzJkn_StrSet>();
      // One set that fails ends the whole load, though the sets stored before it stay in the
      // lists.
      if (!s->Read(file)) return 0;
      m_strSets.push_back(std::move(s));
      continue;
    }
    std::unique_ptr<SvyPzJkn_AttrSet> set;
    // The typed pointer is kept beside the owner because the set moves into the list as its base
    // type.
    SvyPzJkn_PointSet* point = nullptr;
    if (name == "POINTSET") set.reset(point = new SvyPzJkn_PointSet());
    else if (name == "LINESET") set = std::make_unique<SvyPzJkn_LineSet>();
    else if (name == "PAINTSET") set = std::make_unique<SvyPzJkn_PaintSet>();
    else continue;
    if (!set->Read(file)) return 0;
    m_attrSets.push_back(std::move(set));
    if (point) {
      // A later point set replaces an earlier one here. The pointer survives growth of the list,
      // since that moves the owning pointers and not the sets.
      m_pPointSet = point;
      pointSet = true;
    }
  }
  return 0;
}

// An unknown name gives position -1, which the range check of the other overload turns into null.
SvyPzJkn_AttrSet* SvyPzSysJkn::GetAttrSet(LPCSTR lpszName) const { return GetAttrSet(GetAttrSetPos(lpszName)); }

int SvyPzSysJkn::GetAttrSetPos(LPCSTR lpszName) const {
  if (!lpszName) return -1;
  CString name(lpszName);
  for (size_t i = 0; i < m_attrSets.size(); ++i)
    if (m_attrSets[i]->GetDataName() == name) return (int)i;
  return -1;
}

SvyPzJkn_AttrSet* SvyPzSysJkn::GetAttrSet(int i) const {
  if (i < 0 || i >= (int)m_attrSets.size()) return nullptr;
  return m_attrSets[(size_t)i].get();
}

SvyPzJkn_PointSet* SvyPzSysJkn::GetPointSet(LPCSTR lpszName) const {
  if (!lpszName) return m_pPointSet;
  for (const auto& s : m_attrSets)
    if (s->GetType() == SVYPZJKN_ATTRTYPE_POINT && s->GetDataName() == lpszName)
      return static_cast<SvyPzJkn_PointSet*>(s.get());
  return nullptr;
}

SvyPzJkn_LineSet* SvyPzSysJkn::GetLineSet(LPCSTR lpszName) const {
  for (const auto& s : m_attrSets)
    if (s->GetType() == SVYPZJKN_ATTRTYPE_LINE && s->GetDataName() == CString(lpszName))
      return static_cast<SvyPzJkn_LineSet*>(s.get());
  return nullptr;
}

SvyPzJkn_PaintSet* SvyPzSysJkn::GetPaintSet(LPCSTR lpszName) const {
  for (const auto& s : m_attrSets)
    if (s->GetType() == SVYPZJKN_ATTRTYPE_PAINT && s->GetDataName() == CString(lpszName))
      return static_cast<SvyPzJkn_PaintSet*>(s.get());
  return nullptr;
}

SvyPzJkn_StrSet* SvyPzSysJkn::GetStrSet(LPCSTR lpszName) const {
  for (const auto& s : m_strSets)
    if (s->GetDataName() == CString(lpszName)) return s.get();
  return nullptr;
}

int SvyPzSysJkn::GetDispSelSw(LPCSTR lpszBlkName) const {
  int v = 1;
  if (!lpszBlkName || !m_dispSel.Lookup(lpszBlkName, v)) return 1;
  return v;
}

void SvyPzSysJkn::SetDispSelSw(LPCSTR lpszBlkName, int nValue) {
  if (lpszBlkName) m_dispSel.SetAt(lpszBlkName, nValue);
}

int SvyPzSysJkn::UpDateDic() {
  for (auto& s : m_attrSets)
    if (!s->UpDateDic()) return 0;
  return 1;
}

// The whole text is built in memory before the file is touched. Each set's line goes before its
// records, so that loading can stay on one set and table while it reads them.
int SvyPzSysJkn::SaveJkn(LPCSTR lpszPath) const {
  CString text = SvyPzJknFile::VersionLine();
  CString line;
  POSITION pos = m_dispSel.GetStartPosition();
  while (pos) {
    CString name;
    int v = 0;
    m_dispSel.GetNextAssoc(pos, name, v);
    // Name and value follow the keyword, which makes the three items that LoadJkn demands of a
    // PARTSW line.
    CStringArray items;
    items.Add(name);
    line.Format("%d", v);
    items.Add(line);
    text += SvyPzJknFile::MakeLine("PARTSW", items, ",");
  }
  line.Format("[%s]%d\n", "ZAHYOSW", m_nZahyouSel);
  text += line;
  line.Format("[%s]%d\n", "BACKCOLOR", (int)m_bBkcolNo);
  text += line;
  for (const auto& s : m_attrSets) {
    s->MakeJknStr(line);
    text += line;
    for (int a = 0; a < s->GetAttrCnt(); ++a) {
      SvyPzJkn_Attr* attr = s->GetAttr(a);
      for (int r = 0; r < attr->GetRecCnt(); ++r) {
        attr->GetAttrRec(r)->MakeJknStr(s->GetDataName(), attr->GetDataName(), line);
        text += line;
      }
    }
  }
  text += SvyPzJknFile::EndLine();
  return SvyPzJknFile::WriteText(lpszPath, text) ? 1 : 0;
}

// The result does not tell success from failure; m_strJknRead does, as it changes only at the very
// end and keeps the former path on every earlier return.
int SvyPzSysJkn::LoadJkn(LPCSTR lpszPath) {
  const std::string os = svy::ToOsPath(lpszPath ? lpszPath : "");
  if (!svy::NoteFileRead(os, true)) return 1;
  SvyPzJknFile file;
  if (!file.Open(lpszPath)) return 1;
  bool any = false;
  CStringArray items;
  SvyPzJkn_AttrSet* curSet = nullptr;
  SvyPzJkn_Attr* curAttr = nullptr;
  while (file.ReadItems(items)) {
    INT_PTR n = items.GetSize();
    // The keyword alone counts: a known line with too few items is skipped below but still marks
    // the file as one with conditions.
    if (n > 0 && (SvyPzJknFile::IsKeyword(items, "PARTSW") || SvyPzJknFile::IsKeyword(items, "ZAHYOSW") ||
                  SvyPzJknFile::IsKeyword(items, "ATTRSET_LINE") || SvyPzJknFile::IsKeyword(items, "ATTRSET_POINT") ||
                  SvyPzJknFile::IsKeyword(items, "ATTRSET_PAINT") || SvyPzJknFile::IsKeyword(items, "REC") ||
                  SvyPzJknFile::IsKeyword(items, "BACKCOLOR")))
      any = true;
    if (SvyPzJknFile::IsKeyword(items, "PARTSW")) {
      if (n == 3) SetDispSelSw(items[1], SvyPzDefFile::ToInt(items[2]));
    } else if (SvyPzJknFile::IsKeyword(items, "ZAHYOSW")) {
      if (n == 2) m_nZahyouSel = SvyPzDefFile::ToInt(items[1]);
    } else if (SvyPzJknFile::IsKeyword(items, "ATTRSET_LINE") || SvyPzJknFile::IsKeyword(items, "ATTRSET_POINT") ||
               SvyPzJknFile::IsKeyword(items, "ATTRSET_PAINT")) {
      if (n < 2) continue;
      SvyPzJkn_AttrSet* set = GetAttrSet(items[1]);
      // The current set stays when the name is unknown. Records that follow are not misplaced by
      // this, because each one names its own set.
      if (!set) continue;
      set->GetJknData(items);
      // The remembered table belongs to the former set. If it were kept, a record of the new set
      // with the same table name would be written into the old set's table.
      if (set != curSet) curAttr = nullptr;
      curSet = set;
    } else if (SvyPzJknFile::IsKeyword(items, "REC")) {
      // A record carries the set name, the table name and the code in items 1 to 3, so fewer than
      // four items cannot be placed.
      if (n < 4) continue;
      bool sameSet = curSet && curSet->GetDataName() == items[1];
      if (!sameSet) {
        curSet = GetAttrSet(items[1]);
        curAttr = nullptr;
        if (!curSet) continue;
      }
      // Runs of records for one table reuse the table found last. A failed search leaves null, so
      // the next record searches again.
      if (!sameSet || !curAttr || curAttr->GetDataName() != items[2]) {
        curAttr = curSet->GetAttr(items[2]);
        if (!curAttr) continue;
      }
      SvyPzJkn_AttrRec* rec = curAttr->GetAttrRecByCode((WORD)SvyPzDefFile::ToInt(items[3]));
      if (rec) rec->SetJknData(items);
    } else if (SvyPzJknFile::IsKeyword(items, "BACKCOLOR")) {
      // Only the low byte is kept: 15 stays 15, and 271 becomes 15 too.
      if (n == 2) m_bBkcolNo = (unsigned char)(SvyPzDefFile::ToInt(items[1]) & 0xFF);
    }
  }
  // a file with no condition in it keeps its bytes; what was read of it was nothing
  if (!svy::NoteFileRead(os, any || file.GetVersion() >= 2, "条件の行がありません")) return 1;
  m_strJknRead = lpszPath;
  return 1;
}

CString SvyPzSysJkn::GetDefJknPath() {
  CString folder = TrelkIni().GetSystemDefDataPath(TRELKSYS_PART, 0, 0);
  if (folder.IsEmpty()) return CString();
  return folder + "\\PzDefJkn.Jkn";
}

// Without a default folder saving reports 0, as nothing was written, while LoadDefJkn gives 1 and
// leaves the conditions as they are.
int SvyPzSysJkn::SaveDefJkn() const {
  CString path = GetDefJknPath();
  return path.IsEmpty() ? 0 : SaveJkn(path);
}

int SvyPzSysJkn::LoadDefJkn() {
  CString path = GetDefJknPath();
  return path.IsEmpty() ? 1 : LoadJkn(path);
}
