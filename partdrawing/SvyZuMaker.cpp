/*
 * Collects at construction all that a builder needs from its document: the element model, the
 * survey data, the binder's data and a point reader. The document may lack some of these, so the
 * methods test their pointer and answer with 0, null or PT::None() instead of failing. The map
 * getters all go through ObjMap and follow the area number, which is 0 until _SetAreaNo accepts
 * another.
 */
#include "partdrawing/SvyZuMaker.h"

#include "datamodel/CVSvyObjMap.h"
#include "datamodel/SvyCadFig.h"
#include "datamodel/TrelkSvySysData.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMELM.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "framelib/CVApp.h"
#include "framelib/Tlk.h"
#include "framelib/VCmdData.h"
#include "partdrawing/TamrelFugo.h"
#include "zadb/CSvyZaDB.h"

namespace {

TrelkSvySysData* SysDataOf(CVDocument* pDoc) {
  auto* part = dynamic_cast<CVSvyPartDocument*>(pDoc);
  // The cast gives null both for a null document and for one of another kind, so callers need not
  // test first.
  if (!part) return nullptr;
  TrelkSysData* d = part->GetPartSysData();
  return d && d->IsKindOf(TrelkSvySysData::GetThisClass()) ? static_cast<TrelkSvySysData*>(d) : nullptr;
}

}  // namespace

SvyZuMaker::SvyZuMaker(CVDocument* pDoc) : m_pDoc(pDoc) {
  // Without a document the members keep their defaults, and IsOk gives 0.
  if (!pDoc) return;
  m_bPartDoc = pDoc->IsKindOf(CVSvyPartDocument::GetThisClass()) ? 1 : 0;
  m_pDem = pDoc->GetDem();
  m_pSubData = dynamic_cast<CVTamrelSubData*>(pDoc->GetSubData());
  if (m_bPartDoc) {
    m_pSysData = SysDataOf(pDoc);
  } else {
    // A document that is not a part document borrows the data of the application's current one.
    // This is looked up once, so a later change of the current document does not reach this
    // builder.
    CVApp* app = TlkGetApp();
    m_pSysData = SysDataOf(app ? app->GetCurPartDocument() : nullptr);
  }
  if (m_pSysData) {
    // The reader exists only for a non-null handle; otherwise GetZahyouRec gives 0 for every
    // address.
    if (void* h = m_pSysData->GetZaDBHandle()) m_pZaDB = std::make_unique<CSvyZaDB>(h);
  }
}

SvyZuMaker::~SvyZuMaker() = default;

WORD SvyZuMaker::GetIdMode() const { return m_pSysData ? m_pSysData->GetCommonIdMode() : 0; }

CVSvyObjMap* SvyZuMaker::ObjMap(WORD wKind) const {
  return m_pSubData ? m_pSubData->GetObjMap((WORD)m_nAreaNo, wKind) : nullptr;
}
CVSvyObjMap* SvyZuMaker::GetZMap() const { return ObjMap(SVYMAP_ZAHYOU); }
CVSvyObjMap* SvyZuMaker::GetPMap() const { return ObjMap(SVYMAP_PART); }
CVSvyObjMap* SvyZuMaker::GetKMap() const { return ObjMap(SVYMAP_KESSEN); }
CVSvyObjMap* SvyZuMaker::GetCMap() const { return ObjMap(SVYMAP_COMMAND); }

int SvyZuMaker::_SetAreaNo(int nArea) {
  // The range is tested before the number is narrowed to 16 bits; otherwise 65537 would pass as
  // area 1. A refused number leaves the former area in use.
  if (!m_pSubData || nArea < 0 || nArea > 0xFFFF || !m_pSubData->IsAreaNo((WORD)nArea)) return 0;
  m_nAreaNo = nArea;
  return 1;
}

int SvyZuMaker::GetZahyouRec(DWORD dwAddr, SvyZaRec& rec) const { return m_pZaDB ? m_pZaDB->GetRec(dwAddr, rec) : 0; }

PT SvyZuMaker::GetZahyouPT(DWORD dwAddr) const {
  SvyZaRec r;
  if (!GetZahyouRec(dwAddr, r)) return PT::None();
  return PT(r.X(), r.Y(), r.Z());
}

DWORD SvyZuMaker::GetAddrInElm(DEMELM* pElm) {
  ULONG v = 0;
  return pElm && SvyCadFig::GetAddr(pElm, v) ? v : 0;
}

DWORD SvyZuMaker::GetCodeInElm(DEMELM* pElm) {
  ULONG v = 0;
  return pElm && SvyCadFig::GetCzCode(pElm, v) ? v : 0;
}

BYTE SvyZuMaker::GetZusikiIdxInElm(DEMELM* pElm) {
  BYTE v = 0xFF;
  return pElm && SvyCadFig::GetZskIdx(pElm, v) ? v : 0xFF;
}

BYTE SvyZuMaker::GetAreaNoInElm(DEMELM* pElm) { return pElm ? pElm->GetArea() : 0; }

CString SvyZuMaker::No2Fugo(int nNo, char cKind) { return Tamrel_No2Fugo(nNo, (unsigned char)cKind); }

void SvyZuMaker::DrawElm(DEMELM* pElm, int nFlag) {
  if (!pElm || !m_pDoc) return;
  // The division is deleted on return. It is declared before the command that points to it, so it
  // outlives that command.
  std::unique_ptr<DEMDIVISION> div(pElm->GetParentDivision());
  if (!div) return;
  VCmdDraw_SingleElm cmd(div.get(), pElm, 0, 0, 0);
  VCmdData::DrawData(m_pDoc, &cmd, 65535, nFlag, 1, 1);
}
