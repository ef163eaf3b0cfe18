/*
 * Builds a tree of groups and codes from CSV lines and searches it. ReadFile and ReadBytes differ
 * only in where the bytes come from; both hand a reader to Parse, which replaces the whole tree,
 * so record pointers obtained earlier die with the old one.
 */
#include "suite/CDMCodeRec.h"

#include "suite/CSVCLASS.h"
#include "suite/TrelkIni.h"

CDMCodeRec* CDMCodeRec::GetRecord(int i) const {
  return i >= 0 && i < (int)m_children.size() ? m_children[i].get() : nullptr;
}

const CDMCodeRec* CDMCodeRec::SerchRecord(WORD wCode, BYTE bSub, BYTE bClass) const {
  for (const auto& c : m_children) {
    // Codes and groups are tested in stored order, and a group is searched to its end before its
    // next sibling, so the earliest of several equal codes wins.
    if (c->m_bKind == DMCODEREC_CODE && c->m_wCode == wCode && c->m_bSub == bSub && c->m_bClass == bClass)
      return c.get();
    if (c->m_bKind == DMCODEREC_GROUP)
      if (const CDMCodeRec* r = c->SerchRecord(wCode, bSub, bClass)) return r;
  }
  return nullptr;
}

BOOL CDMCodeRec::ReadFile(LPCSTR path) {
  CSVCLASS csv(path, 32, 1024, ',');
  if (!csv.IsOpen()) {
    m_children.clear();
    return FALSE;
  }
  Parse(csv);
  return TRUE;
}

BOOL CDMCodeRec::ReadBytes(const std::string& bytes) {
  CSVCLASS csv = CSVCLASS::FromBytes(bytes, 32, 1024, ',');
  Parse(csv);
  return TRUE;
}

void CDMCodeRec::Parse(CSVCLASS& csv) {
  m_children.clear();
  // The path from the root to the innermost open group. The raw pointers stay good while the child
  // vectors grow, because each record is held by its own unique_ptr.
  std::vector<CDMCodeRec*> open{this};
  int dropped = 0;  // levels of groups too deep, whose lines are skipped
  while (csv.ReadLine()) {
    if (csv.GetCount() < 1 || ((const char*)csv.GetData(1))[0] == '/') continue;
    DWORD kind = 0;
    if (!csv.GetUInt(1, 255, kind)) continue;
    if (kind == 0 && csv.GetCount() == 1) {
      // Closing lines pay off the dropped levels first, so the end of a skipped group does not
      // close a kept one.
      if (dropped) --dropped;
      else if (open.size() > 1) open.pop_back();
      continue;
    }
    if (kind == DMCODEREC_GROUP && csv.GetCount() == 2) {
      // The root counts in open.size(): with 16 groups open it is 17, and a further group is
      // dropped. Groups inside a dropped one are counted too, to keep the closing lines paired.
      if (dropped || (int)open.size() > CDMCODEREC_MAXDEPTH) {
        ++dropped;
        continue;
      }
      auto g = std::make_unique<CDMCodeRec>();
      g->m_bKind = DMCODEREC_GROUP;
      g->m_strName = csv.GetText(2);
      CDMCodeRec* p = g.get();
      open.back()->m_children.push_back(std::move(g));
      open.push_back(p);
      continue;
    }
    DWORD code, sub, cls, mark;
    if (kind == DMCODEREC_CODE && csv.GetCount() == 6 && !dropped && csv.GetUInt(2, 0xFFFF, code) &&
        csv.GetUInt(3, 0xFF, sub) && csv.GetUInt(4, 0xFF, cls) && csv.GetUInt(5, 0xFFFFFFFF, mark)) {
      auto r = std::make_unique<CDMCodeRec>();
      r->m_bKind = DMCODEREC_CODE;
      r->m_wCode = (WORD)code;
      r->m_bSub = (BYTE)sub;
      r->m_bClass = (BYTE)cls;
      r->m_dwMark = mark;
      r->m_strName = csv.GetText(6);
      open.back()->m_children.push_back(std::move(r));
    }
  }
}

CString GetDMCodeRecFileName() { return TrelkIni().GetSystemDefDataPath(TRELKSYS_CAD) + "\\DmCodeRec.csv"; }
CString GetDMSelectorFileName() { return TrelkIni().GetSystemDefDataPath(TRELKSYS_CAD) + "\\DmSelector.csv"; }
