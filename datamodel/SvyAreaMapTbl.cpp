/*
 * Builds the four maps of one area in kind order and moves them into the element model, or through
 * a stream, as a set. These set operations stop at the first map that fails and return 0, so
 * earlier maps may already have been moved or read. The stream holds a short header and then the
 * maps in array order, which reader and writer must share.
 */
#include "datamodel/SvyAreaMapTbl.h"

#include "dem/DEMDIVISION.h"
#include "mfc/CArchive.h"
#include "ole/StreamArchive.h"

BOOL GetAreaNoInDivision(const DEMDIVISION* pDiv, WORD& wArea, int bLimit) {
  wArea = 0;
  if (!pDiv) return FALSE;
  const ULONG id = pDiv->GetId();
  if (id <= SVYAREA_DIVID_BASE) return FALSE;
  // ID 2000007 gives area 7; ID 2000300 gives area 300 without the limit and 0 with it.
  const WORD area = (WORD)((id - SVYAREA_DIVID_BASE) & 0xFFFF);
  if (!bLimit || (area >= 1 && area <= SVYAREA_MAXNO)) wArea = area;
  return TRUE;
}

SvyAreaMapTbl::SvyAreaMapTbl(CVDocument* pDoc, int bPart, WORD wArea) : m_pDoc(pDoc), m_bPart(bPart), m_wArea(wArea) {
  for (WORD k = 0; k < 4; k++) m_pMap[k] = std::make_unique<CVSvyObjMap>(pDoc, bPart, wArea, (WORD)(k + 1));
}

SvyAreaMapTbl::SvyAreaMapTbl(CVDocument* pDoc, int bPart, DEMDIVISION* pDiv)
    : m_pDoc(pDoc), m_bPart(bPart), m_wArea(0) {
  if (!bPart) GetAreaNoInDivision(pDiv, m_wArea, 0);
  if (pDiv) {
    m_ulParentNo = pDiv->GetParentNo();
    m_ulDivisionNo = pDiv->GetNo();
  }
  // The maps take the area number at construction, so it has to be settled before this loop.
  for (WORD k = 0; k < 4; k++) m_pMap[k] = std::make_unique<CVSvyObjMap>(pDoc, bPart, m_wArea, (WORD)(k + 1));
  if (!bPart) ToDemMode();
}

SvyAreaMapTbl::~SvyAreaMapTbl() = default;

CVSvyObjMap* SvyAreaMapTbl::GetMap(WORD wKind) const {
  return wKind >= 1 && wKind <= 4 ? m_pMap[wKind - 1].get() : nullptr;
}

int SvyAreaMapTbl::ToDemMode() {
  for (auto& m : m_pMap)
    if (!m->ToDemMode()) return 0;
  return 1;
}

int SvyAreaMapTbl::WriteToStream(IStream* pStream) const {
  if (!m_bPart) return 0;
  return svy::StoreToStream(pStream, [&](CArchive& ar) {
    ar << (DWORD)m_bPart << m_wArea << (DWORD)m_ulParentNo << (DWORD)m_ulDivisionNo;
    for (const auto& m : m_pMap)
      if (!m->Write(ar)) return 0;
    return 1;
  });
}

int SvyAreaMapTbl::ReadFromStream(IStream* pStream) {
  if (!m_bPart) return 0;
  return svy::LoadFromStream(pStream, [&](CArchive& ar) {
    DWORD flag, parent, div;
    WORD area;
    ar >> flag >> area;
    // Tested before any member is set, so a stream of another side or area leaves the table as it
    // was.
    if (flag != (DWORD)m_bPart || area != m_wArea) return 0;
    ar >> parent >> div;
    m_ulParentNo = parent;
    m_ulDivisionNo = div;
    for (auto& m : m_pMap)
      if (!m->Read(ar)) return 0;
    return 1;
  });
}
