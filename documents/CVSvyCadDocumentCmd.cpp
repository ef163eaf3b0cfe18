// The survey CAD document's commands, their states, its mouse messages and the choice of
// its current division.
#include <memory>

#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVTamrelSubData.h"
#include "documents/SvyDocCmd.h"
#include "documents/TamrelMapSw.h"
#include "framelib/CVApp.h"
#include "framelib/CVDocView.h"
#include "framelib/Tlk.h"
#include "mfc/CCmdUI.h"
#include "suite/TrelkIni.h"
#include "win32/HtmlHelp.h"
#include "win32/WinUser.h"

// posted to the main window when a layer division is chosen: the host's area command
#define ID_SVY_AREA_COMMAND 33795

// The base class handler travels along as a callback, so SvyDocCmd settles whether and when the
// inherited handling runs.
int CVSvyCadDocument::OnDocCmd(UINT nID) {
  return SvyDocCmd(nID, [this](UINT id) { return CVCadDocument::OnDocCmd(id); });
}

// The first handler that takes the id ends the search with 1; OnCmdSetup sees only what the file
// conversion and the map switches both decline.
int CVSvyCadDocument::OnDocExCmd(UINT nID) {
  if (SvyFileConvertCmd(nID)) return 1;
  if (SvyToggleMapSw(this, nID)) return 1;
  return OnCmdSetup(nID);
}

void CVSvyCadDocument::OnUpdateUIDocEx(CCmdUI* pCmdUI) {
  if (pCmdUI->m_nID == ID_SVY_AREALOCK)
    if (CVTamrelSubData* sub = Sub()) pCmdUI->SetCheck(sub->IsAreaLock() ? 1 : 0);
  pCmdUI->Enable(TRUE);
  // A negative state leaves the check mark alone, so a mark set above for the area lock survives.
  if (const int sw = SvyMapSw(this, pCmdUI->m_nID); sw >= 0) pCmdUI->SetCheck(sw);
}

ULONG CVSvyCadDocument::OnSelectDivision(CWnd*, WORD, ULONG ulDivision) {
  // Posting lets this call return before the command runs; the division goes back unchanged even
  // without a main window.
  if (CWnd* main = TlkGetMainWnd(GetApp())) main->PostMessage(WM_COMMAND, ID_SVY_AREA_COMMAND, 0);
  return ulDivision;
}

int CVSvyCadDocument::SetCurrentDivision(CVDocView* pView, LPCTSTR lpszName, int a, int b) {
  // Cleared first, so that each early return below leaves 0; only a readable division that is not
  // paper sets 1.
  m_bNotPaper = 0;
  const int r = CVCadDocument::SetCurrentDivision(pView, lpszName, a, b);
  CVTamrelSubData* sub = Sub();
  DEM* dem = GetDem();
  if (!r || !sub || !dem) return r;
  CVDocView* active = TlkGetActiveView(GetApp());
  // The active view decides the page, pView only stands in for it, and with neither the page order
  // is 0.
  const WORD order = active ? active->GetPageOrder() : (pView ? pView->GetPageOrder() : 0);
  std::unique_ptr<DEMPAGE> page(dem->CreatePageObjFromOrder(order));
  if (!page || page->IsError() || page->GetCurrentDivisionNo() == DEM_NONE) return r;
  DEMDIVISION div(dem, page->GetCurrentDivisionNo());
  if (div.IsError()) return r;
  m_bNotPaper = div.GetIsPaper(1) ? 0 : 1;
  WORD area = 0;
  if (GetAreaNoInDivision(&div, area, sub->GetLimiter()) && area) {
    // the user chose the division: its area becomes active whatever the lock says
    const int lock = sub->IsAreaLock();
    // The lock is lifted just for the change and its earlier value is put back, so a locked
    // document stays locked.
    sub->SetAreaLock(0);
    sub->SetActiveAreaNo(0, area);
    sub->SetAreaLock(lock);
  }
  return r;
}

int CVSvyCadDocument::OnMouseMsg(CVDocView* pView, UINT, UINT, CPoint point) {
  CVTamrelSubData* sub = Sub();
  // A locked area ignores the mouse. Otherwise the point goes into model coordinates, and an area
  // number of 0 leaves the active area as it is.
  if (!pView || !sub || sub->IsAreaLock()) return 0;
  const WORD order = pView->GetPageOrder();
  const WORD area = sub->SelectAreaNoFromPt(order, pView->WindowToModel(point));
  if (area) sub->SetActiveAreaNo(order, area);
  return 0;
}

int CVSvyCadDocument::OnImport() {
  if (GetApp()) GetApp()->ImportData(this, "xcnv_sr2.ini", &ImportFlag());
  return 1;
}

int CVSvyCadDocument::OnExport() {
  if (GetApp()) GetApp()->ExportData(this, "xcnv_sw2.ini", &ExportFlag());
  return 1;
}

int CVSvyCadDocument::OnDropFile(LPCTSTR lpszPath) {
  return GetApp() ? GetApp()->ImportDropFile(this, "xcnv_sr2.ini", lpszPath) : 0;
}

void CVSvyCadDocument::HelpIndexOpen(int) {
  const CString file = TrelkIni().GetTrelkHelpPath() + "\\qzv_svy.chm";
  HtmlHelp(GetDesktopWindow(), file, HH_DISPLAY_TOPIC, (DWORD_PTR) "SurveyBase.htm");
}

int CVSvyCadDocument::PartCalcRun(int nMode) {
  return SvyPartCalcRun(this, nMode, [this](int mode) { return CVCadDocument::PartCalcRun(mode); });
}
