/*
 * Loads an attribute table from the definition file and keeps its records in step with the source
 * they stand for. Read sets m_nRecType from the information line, and each refresh acts only on
 * the record types it serves. The refreshes merge instead of rebuilding: a record still present in
 * the source keeps its drawing attributes, missing ones are added with default attributes and
 * stale ones are deleted. The table owns its records, so a pointer from one of the lookups dies
 * when a refresh deletes that record.
 */
#include "partdrawing/SvyPzJkn_Attr.h"

#include <algorithm>
#include <vector>

#include "datamodel/TrelkSvySysData.h"
#include "framelib/TrelkSysData.h"
#include "partdb/CPartList.h"
#include "partdrawing/SvyPzDefFile.h"
#include "partdrawing/SvyPzCurBinder.h"
#include "suite/SysDBLoader.h"
#include "win32/Mbcs.h"

namespace {

bool HasNo(const CWordArray& a, WORD w) {
  for (INT_PTR i = 0; i < a.GetSize(); ++i)
    if (a[i] == w) return true;
  return false;
}

}  // namespace

int SvyPzJkn_Attr::GetDicType(WORD& wDicNo) const {
  wDicNo = m_wDicNo;
  return m_nRecType;
}

SvyPzJkn_AttrRec* SvyPzJkn_Attr::GetAttrRec(int i) const {
  if (i < 0 || i >= (int)m_recs.size()) return nullptr;
  return m_recs[(size_t)i].get();
}

// With duplicate codes the first record wins; Read does not check for duplicates.
SvyPzJkn_AttrRec* SvyPzJkn_Attr::GetAttrRecByCode(WORD wCode) const {
  for (const auto& r : m_recs)
    if (r->GetCode() == wCode) return r.get();
  return nullptr;
}

SvyPzJkn_AttrRec* SvyPzJkn_Attr::GetAttrRecByName(LPCSTR lpszName) const {
  CString name(lpszName);
  for (const auto& r : m_recs)
    if (r->GetDataName() == name) return r.get();
  return nullptr;
}

SvyPzJkn_AttrRec* SvyPzJkn_Attr::NewRec() const {
  switch (m_nType) {
    case SVYPZJKN_ATTRTYPE_POINT: return new SvyPzJkn_PointAttrRec();
    case SVYPZJKN_ATTRTYPE_LINE: return new SvyPzJkn_LineAttrRec();
    case SVYPZJKN_ATTRTYPE_PAINT: return new SvyPzJkn_PaintAttrRec();
    default: return nullptr;
  }
}

// Null for a table of no kind. The record loops dereference every entry without a test, so callers
// check HasKind before they add the result to m_recs.
SvyPzJkn_AttrRec* SvyPzJkn_Attr::MakeRec(WORD wCode, LPCSTR lpszName) const {
  SvyPzJkn_AttrRec* p = NewRec();
  if (p) p->SetCodeName(wCode, lpszName);
  return p;
}

// With codes 1, 2 and 5 in use, a proposal of 3 stays 3 and a proposal of 5 becomes 6. The search
// for a free code starts at 1, since the refreshes use 0 for the "その他" record.
WORD SvyPzJkn_Attr::IsUseCode(WORD wCode) const {
  bool used = false;
  WORD max = 0;
  for (const auto& r : m_recs) {
    if (r->GetCode() == wCode) used = true;
    max = std::max(max, r->GetCode());
  }
  if (!used) return wCode;
  if (max < 0xFFFF) return (WORD)(max + 1);
  for (DWORD c = 1; c < 0xFFFF; ++c)
    if (!GetAttrRecByCode((WORD)c)) return (WORD)c;
  return wCode;  // every code taken: a table this large is never made
}

int SvyPzJkn_Attr::Read(SvyPzDefFile& file) {
  m_nLoaded = 0;
  CString h;
  bool ended = false;
  while (file.ReadHeader(h)) {
    if (SvyPzDefFile::IsEnd(h)) {
      ended = true;
      break;
    }
    // Leaves ended false, so the whole read gives 0.
    if (SvyPzDefFile::IsStart(h)) break;  // a section may not begin inside a table
    CString v;
    if (SvyPzDefFile::HasWord(h, "INF")) {
      // Without a name the line does not count as read, but the loop goes on to the end header.
      if (!SvyPzDefFile::GetValue(h, "DATANAME", v)) continue;
      m_strName = v;
      if (SvyPzDefFile::GetValue(h, "REFSTRSET", v)) m_strRefStrSet = v;
      BOOL found = FALSE;
      int n = SvyPzDefFile::GetInt(h, "SYSDB", &found);
      if (found) {
        m_nRecType = n != 0 ? SVYPZJKN_RECTYPE_SYSDB : SVYPZJKN_RECTYPE_DEF;
        // The comma operator makes the USERDB lookup run first and then tests found. SYSDB has
        // priority when both keys are present, and a database number of 0 means the records come
        // from the definition file.
        m_wDicNo = (WORD)n;
      } else if (n = SvyPzDefFile::GetInt(h, "USERDB", &found), found) {
        m_nRecType = n != 0 ? SVYPZJKN_RECTYPE_USERDB : SVYPZJKN_RECTYPE_DEF;
        m_wDicNo = (WORD)n;
      } else {
        m_wDicNo = 0;
        if (SvyPzDefFile::HasWord(h, "PRGRAM")) m_nRecType = SVYPZJKN_RECTYPE_PRGRAM;
        else if (SvyPzDefFile::HasWord(h, "PGMGRP")) m_nRecType = SVYPZJKN_RECTYPE_PGMGRP;
        else if (SvyPzDefFile::HasWord(h, "PRTIDX")) m_nRecType = SVYPZJKN_RECTYPE_PRTIDX;
        else if (SvyPzDefFile::HasWord(h, "PGMKIND")) m_nRecType = SVYPZJKN_RECTYPE_PGMKIND;
        else m_nRecType = SVYPZJKN_RECTYPE_DEF;
      }
      if (m_nRecType == SVYPZJKN_RECTYPE_DEF) m_wDicNo = 0;
      m_nLoaded = 1;
    } else if (SvyPzDefFile::HasWord(h, "REC")) {
      std::unique_ptr<SvyPzJkn_AttrRec> rec(NewRec());
      if (rec && rec->GetLine(h)) m_recs.push_back(std::move(rec));
    }
  }
  return (m_nLoaded && ended) ? 1 : 0;
}

int SvyPzJkn_Attr::UpDateDic() {
  if (m_nRecType == SVYPZJKN_RECTYPE_DEF) return 1;
  if (!HasKind()) return 0;
  CSysDBLoader loader;
  // Every failure up to here returns before a record is touched, so the table keeps its last
  // state.
  if (!loader.Open(m_wDicNo, m_nRecType == SVYPZJKN_RECTYPE_USERDB ? SYSDB_USERFLAG : 0)) return 0;
  SysDBBase* db = loader.DBPtr();
  if (!db) return 0;
  std::vector<DWORD> codes;
  db->GetCodeArray(codes);
  auto nameOf = [db](DWORD code) {
    CString s = db->GetDispString(code);
    return s.IsEmpty() ? CString(SJIS("未定義")) : s;
  };
  // Each matched code is taken out of codes, so what is left after the loop are the new ones.
  // Records 0, 2, 5, 7 against database codes 2, 3, 7: 5 is deleted, then 3 goes in before 7,
  // giving 0, 2, 3, 7.
  for (size_t i = 0; i < m_recs.size();) {
    WORD c = m_recs[i]->GetCode();
    if (c == 0) {
      ++i;
      continue;
    }
    auto it = std::find(codes.begin(), codes.end(), (DWORD)c);
    if (it != codes.end()) {
      m_recs[i]->SetCodeName(c, nameOf(c));
      codes.erase(it);
      ++i;
    } else {
      // No step of i here: the erase has moved the next record to this index.
      DeleteRec((int)i);
    }
  }
  if (!GetAttrRecByCode(0)) InsertRec(0, MakeRec(0, SJIS("その他")));
  std::sort(codes.begin(), codes.end());
  for (DWORD code : codes) {
    // Record codes are 16 bits wide, and 0 is already held by the "その他" record.
    if (code == 0 || code > 0xFFFF) continue;
    size_t at = m_recs.size();
    for (size_t i = 0; i < m_recs.size(); ++i)
      if (m_recs[i]->GetCode() > code) {
        at = i;
        break;
      }
    InsertRec((int)at, MakeRec((WORD)code, nameOf(code)));
  }
  return 1;
}

void SvyPzJkn_Attr::UpDateRec(const CStringArray& names, int bAddOther) {
  if (!HasKind()) return;
  // New names are added before old ones are deleted, so a new record cannot take the code of a
  // record about to go. With only "B" (code 1) present and names "A", "B", the proposal 1 for "A"
  // is taken and it gets 2. A name listed twice gives one record.
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    if (GetAttrRecByName(names[i])) continue;
    AppendRec(MakeRec(IsUseCode((WORD)(i + 1)), names[i]));
  }
  const char* other = SJIS("その他");
  if (bAddOther && !GetAttrRecByName(other)) InsertRec(0, MakeRec(0, other));
  // Runs downwards so that a deletion does not shift the indexes still to be visited.
  for (int i = (int)m_recs.size() - 1; i >= 0; --i) {
    const CString& n = m_recs[(size_t)i]->GetDataName();
    // A record whose name merely contains "その他" is kept too.
    if (n.Find(other) >= 0) continue;
    bool listed = false;
    for (INT_PTR j = 0; j < names.GetSize() && !listed; ++j) listed = names[j] == n;
    if (!listed) DeleteRec(i);
  }
}

int SvyPzJkn_Attr::UpDateKind(const CStringArray& names) {
  if (m_nRecType == SVYPZJKN_RECTYPE_PGMKIND) UpDateRec(names, 0);
  return 1;
}

// Here the record code is the program number itself. A record already present keeps its old name,
// and unlike UpDateRec no "その他" record is spared: with an empty prgNos every record goes.
int SvyPzJkn_Attr::UpDatePgm(const CWordArray& prgNos) {
  if (m_nRecType != SVYPZJKN_RECTYPE_PRGRAM) return 0;
  TrelkSvySysData* data = SvyPzCurBinder::GetSvySysData();
  if (!data || !HasKind()) return 0;
  for (INT_PTR i = 0; i < prgNos.GetSize(); ++i) {
    if (GetAttrRecByCode(prgNos[i])) continue;
    CString name;
    data->PrgName(prgNos[i], name);
    AppendRec(MakeRec(prgNos[i], name));
  }
  for (int i = (int)m_recs.size() - 1; i >= 0; --i)
    if (!HasNo(prgNos, m_recs[(size_t)i]->GetCode())) DeleteRec(i);
  return 1;
}

int SvyPzJkn_Attr::UpDatePgmGrp(const CWordArray& prgNos) {
  if (m_nRecType != SVYPZJKN_RECTYPE_PGMGRP) return 0;
  TrelkSvySysData* data = SvyPzCurBinder::GetSvySysData();
  if (!data) return 0;
  CStringArray groups;
  int n = data->GetDBCnt();
  // Walks the whole program list and collects the group of each program in prgNos once, in list
  // order. If none matches, UpDateRec deletes all but the "その他" records.
  for (int i = 0; i < n; ++i) {
    CString group, name;
    WORD no = 0;
    if (!data->EnumDBNoName(i, group, no, name) || !HasNo(prgNos, no)) continue;
    bool seen = false;
    for (INT_PTR j = 0; j < groups.GetSize() && !seen; ++j) seen = groups[j] == group;
    if (!seen) groups.Add(group);
  }
  UpDateRec(groups, 0);
  return 1;
}

int SvyPzJkn_Attr::UpDatePartIndex() {
  if (m_nRecType != SVYPZJKN_RECTYPE_PRTIDX) return 0;
  TrelkSvySysData* data = SvyPzCurBinder::GetSvySysData();
  CPartList* list = data ? data->GetPartList() : nullptr;
  if (!list) return 0;
  CStringArray names;
  WORD blk = PARTDB_BLKTOP;
  // a list holds fewer than 65535 blocks; the count only guards against one that
  // never says it is done
  for (int guard = 0; guard < 0x10000; ++guard) {
    CString name;
    CTime time;
    list->GetNextBlk(PARTDB_BLK_INDEX, blk, name, time);
    // blk is the cursor that GetNextBlk moves on; it is tested before the name is added, because
    // the call that reports the end brings no block.
    if (blk == PARTDB_NOBLK) break;
    names.Add(name);
  }
  UpDateRec(names, 1);
  return 1;
}
