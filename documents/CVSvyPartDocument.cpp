#include "documents/CVSvyPartDocument.h"

#include <memory>

#include "dem/DEM.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "datamodel/SvyAreaMapTbl.h"
#include "documents/CVTamrelSubData.h"
#include "datamodel/TrelkSvySysDB.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CDrawMap.h"
#include "framelib/CVApp.h"
#include "framelib/SvyPaperSet.h"
#include "framelib/Tlk.h"
#include "win32/Module.h"

IMPLEMENT_DYNCREATE(CVSvyPartDocument, CVPartDocument)

namespace {

CVTamrelSubData* SubOf(CVDocument* doc) {
  CVDocSubData* s = doc->GetSubData();
  return s && s->IsKindOf(RUNTIME_CLASS(CVTamrelSubData)) ? static_cast<CVTamrelSubData*>(s) : nullptr;
}

}  // namespace

CVDocSubData* CVSvyPartDocument::CreateSubData(HWND hWnd) {
  return GetPartSysData() ? new CVTamrelSubData(this, hWnd, 1) : nullptr;
}

int CVSvyPartDocument::CreateNewData() {
  if (!CVPartDocument::CreateNewData()) return 0;
  CVTamrelSubData* sub = SubOf(this);
  if (!sub) return 0;
  MTRX m;
  m.Axis();
  if (!sub->CreatePartArea(m)) return 0;
  if (GetApp()) GetApp()->SetCurPartDocument(this);
  std::unique_ptr<DEMPAGE> page(GetDem()->CreatePageObjFromOrder(0));
  if (page && !page->IsError()) {
    const ULONG div = page->GetDivisionNoFromID(SVYAREA_DIVID_BASE);
    if (div != DEM_NONE) {
      page->SetCurrentDivisionNo(div);
      page->Flush();
      DEMROOT root(GetDem());
      root.DivisionNo(div);
      root.Flush();
    }
  }
  SetFlushSw(1);
  Flush();
  return sub->OnAfterCreateData();
}

int CVSvyPartDocument::AfterLoadData() {
  if (GetApp()) GetApp()->SetCurPartDocument(this);
  CVTamrelSubData* sub = SubOf(this);
  return sub && sub->OnAfterLoadData(0) ? 1 : 0;
}

int CVSvyPartDocument::OnRepairDocument(int nCode, LPCTSTR lpszPath) {
  if (!CVPartDocument::OnRepairDocument(nCode, lpszPath)) return 0;
  if (GetApp()) GetApp()->SetCurPartDocument(this);
  CVTamrelSubData* sub = SubOf(this);
  return sub ? sub->OnAfterLoadData(1) : 0;
}

void CVSvyPartDocument::DrawEx(DemDrawData*, DEMOBJ*, CDC* pDC, WORD wPageNo, const MTRX& m, CRect rect,
                               CVTamrelSubData*, BYTE, int bPrint, int bDrawPart, int bDrawCad) {
  if (bDrawCad) DrawModel(pDC, wPageNo, rect, m, bPrint);
  if (bDrawPart && GetSubData()) GetSubData()->DrawData(pDC, wPageNo, rect, m);
}

int CVSvyPartDocument::PartPringJkn(CWnd* pParent, int bEndCmds) {
  if (bEndCmds) {
    if (CVDocument* active = TlkGetActiveDocument(GetApp())) active->AllCmdEnd();
  }
  CWnd* parent = pParent ? pParent : TlkGetMainWnd(GetApp());
  return svy::CallNamedEntry<PFN_SvyPartPrintJkn>(SVYPAPERSET_LIBNAME, "SvyPartPrintJkn", 0, parent, (CVDocument*)this,
                                                  0);
}

CDrawMap* CVSvyPartDocument::GetDrawMap() {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  return frame ? frame->GetDrawMap() : nullptr;
}

int CVSvyPartDocument::GetDrawMapRect(RECTX& rect) {
  CVSvyFrameWnd* frame = SvyGetMainFrame();
  CDrawMap* map = frame ? frame->GetDrawMap() : nullptr;
  TrelkSvySysDB* db = TrelkSvySysDB::FromDocument(this);
  if (!map || !db) return 0;
  map->GetRect(db->GetCurZKEI(), rect);
  return 1;
}
