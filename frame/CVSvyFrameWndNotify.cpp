// The survey frame's answers to the frame library's notifications and to the private
// messages of the host and the sibling libraries: which bars and panes it refreshes and
// what it hands on.
#include "dem/DEM.h"
#include "dem/DEMDIVISION.h"
#include "dem/DEMPAGE.h"
#include "documents/PSAPI.h"
#include "documents/TamrelExtract.h"
#include "documents/TamrelParts.h"
#include "frame/CVDmFilterBar.h"
#include "frame/CVSvy3DViewBar.h"
#include "frame/CVSvyDrawSwBar.h"
#include "frame/CVSvyFrameWnd.h"
#include "frame/CVSvyKktBar.h"
#include "frame/SvyFrameMessages.h"
#include "frame/UpdateSvy3DView.h"
#include "framelib/CMFCBaseTabCtrl.h"
#include "framelib/CVApp.h"
#include "framelib/CVAttrToolBar.h"
#include "framelib/CVCadAttrBar.h"
#include "framelib/CVCadPositionBar.h"
#include "framelib/CVCategoryMenuToolBar.h"
#include "framelib/CVCmdPane.h"
#include "framelib/CVDocView.h"
#include "framelib/CVDocument.h"
#include "framelib/CVPartPane.h"
#include "framelib/CVSnapSwPane.h"
#include "framelib/CVSvyRoadBar.h"
#include "framelib/Tlk.h"
#include "framelib/TrelkSysData.h"
#include "framelib/VDocBoard_PartAddr.h"
#include "launcher/CVSvyWinsBar.h"
#include "launcher/CVSvyWinsCadBar.h"
#include "suite/SuiteLibraries.h"
#include "suite/VTriVeiw64Mng.h"
#include "win32/Mbcs.h"
#include "win32/Module.h"

namespace {

// The document a part message names, when it is still open.
CVDocument* OpenDocumentOf(WPARAM wParam) {
  // The pointer travelled in a message and the document may have been closed since, so the
  // application is asked about it before a handler reads through it. Zero, no application object
  // and a closed document all give null.
  auto* doc = reinterpret_cast<CVDocument*>(wParam);
  CVApp* app = TlkGetApp();
  return doc && app && app->IsDocumentOpen(doc) ? doc : nullptr;
}

// The parts the sender put on the document's board, in board order; the board is emptied.
void TakeBoardParts(CVDocument* doc, CDWordArray& parts) {
  // Entries of another type, or without an address, are skipped but still leave the board with the
  // rest. A part listed twice is added twice.
  const int n = doc->GetBoardCnt(SVY_PARTMSG_BOARD);
  for (int i = 0; i < n; ++i) {
    auto* item = dynamic_cast<VDocBoard_PartAddr*>(doc->GetBoard(SVY_PARTMSG_BOARD, i));
    ULONG part = 0;
    if (item && item->GetAddr(part)) parts.Add(part);
  }
  doc->ClearBoard(SVY_PARTMSG_BOARD);
}

// The part messages act only for a document linked to the binder data with its part list.
BOOL HasOpenPartList(CVDocument* doc) {
  // When this fails the handlers leave the board as it is and go on with an empty part array.
  TrelkSysData* data = doc->GetPartSysData();
  return data && data->GetPartList() ? TRUE : FALSE;
}

void SelectCurrentGraphic(CVAttrToolBar* bar, const CURGRAPHICDATA& g) {
  bar->SelectLayer(g.nLayer);
  bar->SelectColor(g.nColor);
  bar->SelectLnStyle(g.nPattern);
  bar->SelectLnWidth(g.nWidth);
  bar->SelectOrder(g.nOrder);
}

// Fills the lists from the model. Callers do this before SelectCurrentGraphic, because a selection
// needs the entries of the new model to be there.
void SetupModelLists(CVAttrToolBar* bar, DEM* dem) {
  bar->SetupLayer(dem);
  bar->SetupColor(dem);
  bar->SetupLnStyle(dem);
  bar->SetupLnWidth(dem);
  bar->SetupOrder(dem);
}

}  // namespace

// ---------------------------------------------------------------------------
// notifications of the frame library

void CVSvyFrameWnd::OnChangeSystem(UINT nSysNo) {
  CVFrameWnd::OnChangeSystem(nSysNo);
  // Only a change to the CAD system, number 4, has to do with the pane tabs below.
  if (nSysNo != 4) return;
  CVCmdPane* cmd = PCmdPane();
  CVPartPane* part = PPartPane();
  if (!cmd || !part) return;
  // a CAD document works from the command pane: bring its tab before the part pane's
  auto* tabs = dynamic_cast<CMFCBaseTabCtrl*>(cmd->GetParent());
  // Both panes must sit in the same tab control. The null test comes first, as two failed casts
  // would otherwise compare equal.
  if (!tabs || tabs != dynamic_cast<CMFCBaseTabCtrl*>(part->GetParent())) return;
  // The tab is switched only when the part pane is in front; if another tab is in front, it stays
  // there.
  if (cmd->IsAutoHideMode() || tabs->GetActiveWnd() != part) return;
  tabs->SetActiveTab(tabs->GetTabFromHwnd(cmd->GetSafeHwnd()));
}

void CVSvyFrameWnd::OnCreatePartSysData(TrelkSysData* pData) {
  CVFrameWnd::OnCreatePartSysData(pData);
  if (m_pKktBar) m_pKktBar->SetPartSysData(pData);
  if (m_pWinsBar) m_pWinsBar->SetuptData();
}

void CVSvyFrameWnd::OnDestroyPartSysData(TrelkSysData* pData) {
  if (m_p3DViewBar) m_p3DViewBar->ResetView();
  CVFrameWnd::OnDestroyPartSysData(pData);
  // The bar stores the plain pointer, so it is cleared here and cannot outlast the data.
  if (m_pKktBar) m_pKktBar->SetPartSysData(nullptr);
  if (m_pDrawSwBar) m_pDrawSwBar->RemoveData();
}

void CVSvyFrameWnd::OnChangeGraphicData() {
  CVFrameWnd::OnChangeGraphicData();
  if (!TlkGetActiveDocument()) return;
  if (m_pAttrBar) SelectCurrentGraphic(m_pAttrBar, GetCurrentGraphicData());
  if (m_pCadAttrBar) m_pCadAttrBar->UpdateDemAttrSelect();
  if (m_pWinsCadBar) m_pWinsCadBar->UpdateGraphicData();
  if (m_p3DViewBar) m_p3DViewBar->UpdateGraphicData();
}

void CVSvyFrameWnd::OnChangeTableData() {
  CVFrameWnd::OnChangeTableData();
  CVDocument* doc = TlkGetActiveDocument();
  // The lists are built from the document's DEM; without one the bars keep what they show.
  if (!doc || !doc->GetDem()) return;
  if (m_pAttrBar) {
    // The lists are refilled first and the current values selected afterwards, since refilling may
    // change what is selected.
    SetupModelLists(m_pAttrBar, doc->GetDem());
    SelectCurrentGraphic(m_pAttrBar, GetCurrentGraphicData());
  }
  if (m_pCadAttrBar) {
    m_pCadAttrBar->UpdateDemAttr();
    m_pCadAttrBar->UpdateDemAttrSelect();
  }
  if (m_pWinsCadBar) m_pWinsCadBar->UpdateGraphicData();
  if (m_p3DViewBar) m_p3DViewBar->UpdateGraphicData();
}

void CVSvyFrameWnd::OnChangeCurrentXY(int nGcsr, const PT& pt) {
  CVFrameWnd::OnChangeCurrentXY(nGcsr, pt);
  if (m_pCadPositionBar) m_pCadPositionBar->SetXY(pt);
}

void CVSvyFrameWnd::OnChangeCurrentDivision(CVDocument* pDoc, DEMDIVISION* pDivision) {
  CVFrameWnd::OnChangeCurrentDivision(pDoc, pDivision);
  if (!pDivision) return;
  if (m_pAttrBar) {
    // only a paper page lists its divisions on the bar
    if (DEMPAGE* page = pDivision->CreatePageObj()) {
      if (page->IsPaper()) {
        m_pAttrBar->SetupDivision(page);
        m_pAttrBar->SelectDivision((int)pDivision->GetNo());
      }
      // The page object was made for this call and belongs to it, so it is freed whether or not it
      // is a paper page.
      delete page;
    }
  }
  // This runs for every division that is not null, even when no page could be made or the page is
  // not a paper one.
  if (m_pCadPositionBar) m_pCadPositionBar->SetDivision(pDivision);
}

void CVSvyFrameWnd::OnChangeCurrentDocument(CVDocument* pDoc) {
  CVFrameWnd::OnChangeCurrentDocument(pDoc);
  if (!pDoc || !pDoc->GetDem()) return;
  DEM* dem = pDoc->GetDem();
  CVDocView* view = TlkGetActiveView();
  // The page shown in the active view decides which divisions are listed; without a view the page
  // of order 1 is taken.
  DEMPAGE* page = dem->CreatePageObjFromOrder(view ? view->GetPageOrder() : 1);
  // Without a page none of the bars below is refreshed, and there is nothing to free.
  if (!page) return;
  if (m_pAttrBar) {
    m_pAttrBar->SetupDivision(page);
    SetupModelLists(m_pAttrBar, dem);
    m_pAttrBar->SelectDivision((int)page->GetCurrentDivisionNo());
    SelectCurrentGraphic(m_pAttrBar, GetCurrentGraphicData());
  }
  if (m_pCadAttrBar) m_pCadAttrBar->UpdateDemAttr();
  if (m_pCadPositionBar) {
    DEMDIVISION division(dem, page->GetCurrentDivisionNo(), DEM_NONE);
    // A status other than 0 leaves the position bar on the division it had.
    if (division.GetStatus() == 0) m_pCadPositionBar->SetDivision(&division);
  }
  if (m_pWinsCadBar) m_pWinsCadBar->UpdateGraphicData();
  if (m_p3DViewBar) m_p3DViewBar->UpdateGraphicData();
  // The page is read up to the position bar's update, so it is freed only at the end; a new early
  // return above would have to free it too.
  delete page;
}

// ---------------------------------------------------------------------------
// window messages

BEGIN_MESSAGE_MAP(CVSvyFrameWnd, CVFrameWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_CLOSE()
ON_WM_SYSCOLORCHANGE()
ON_WM_SYSCOMMAND()
ON_MESSAGE(WM_VMSG_DMMESSAGE, &CVSvyFrameWnd::OnDmMessage)
ON_MESSAGE(WM_VMSG_CHANGEDEMATTRSW, &CVSvyFrameWnd::OnChangeDemAttrswMsg)
ON_MESSAGE(WM_VMSG_PARTEXTRACT, &CVSvyFrameWnd::OnVmsgPartExtract)
ON_MESSAGE(WM_VMSG_PARTEXTRACTOFF, &CVSvyFrameWnd::OnVmsgPartExtractOff)
ON_MESSAGE(WM_VMSG_SNAPMODECHANGED, &CVSvyFrameWnd::OnVmsgSnapModeChanged)
ON_MESSAGE(WM_VMSG_PARTLISTPRINT, &CVSvyFrameWnd::OnVmsgPartListPrint)
ON_MESSAGE(WM_VMSG_DOCTBLEVENT, &CVSvyFrameWnd::OnVmsgDocTblEvent)
ON_MESSAGE(WM_VMSG_PARTMAKEZUMEN, &CVSvyFrameWnd::OnVmsgPartMakeZumen)
ON_MESSAGE(WM_VMSG_QRXSTOCKERLOAD, &CVSvyFrameWnd::OnQRXStockerLoad)
ON_MESSAGE(WM_VMSG_3DVIEWX64PROC, &CVSvyFrameWnd::OnV3DviewX64Proc)
END_MESSAGE_MAP()

int CVSvyFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  if (CVFrameWnd::OnCreate(lpcs) == -1) return -1;
  UpdateToolBarVisibleSw(3, FALSE);
  // The sheet windows take this frame as parent, so they wait until the base class has created it.
  // Only sheets already in the list get one.
  CreateMsgSheetWindows();
  return 0;
}

// Calls the MDI frame's handler directly and so passes over CVFrameWnd, as OnSysColorChange does
// too.
void CVSvyFrameWnd::OnDestroy() { CMDIFrameWnd::OnDestroy(); }

void CVSvyFrameWnd::OnClose() {
  CVApp* app = TlkGetApp();
  // Closing is refused only when all these conditions hold. The test for the running program comes
  // last, so it is made only when both state values call for it.
  if (app && app->m_dwState1 != 0 && app->m_dwState2 == 0 && IsCompanionCadRunning()) {
    CString text = SJIS("バインダーを終了できません。\n");
    text += SJIS("先に起動中の「MELQUA Korvex」を終了してください。");
    AfxMessageBox(text, MB_ICONEXCLAMATION);
    return;
  }
  // While the road bar is active, SaveToolBarVisibleSw and UpdateToolBarVisibleSw return at once,
  // so the sheet in the making is cancelled before the base class closes the frame.
  if (m_pRoadBar && m_pRoadBar->IsActive()) m_pRoadBar->CancelZumen();
  // The selected name is read from the bar itself, so it is stored before the base class starts
  // closing.
  if (m_pCategoryBar) WriteRecentCategory(m_pCategoryBar->GetSelectedName());
  CVFrameWnd::OnClose();
}

// Windows uses the low four bits of nID for itself, so they are masked off before the comparison:
// 0xF063 becomes 0xF060, which is SC_CLOSE.
void CVSvyFrameWnd::OnSysCommand(UINT nID, LPARAM lParam) {
  // a road sheet in the making is closed from the road bar, not from the system menu
  if ((nID & 0xFFF0) == SC_CLOSE && m_pRoadBar && m_pRoadBar->IsActive()) return;
  CVFrameWnd::OnSysCommand(nID, lParam);
}

void CVSvyFrameWnd::OnSysColorChange() {
  CMDIFrameWnd::OnSysColorChange();
  ClearGreenOfSharedImages();
}

LRESULT CVSvyFrameWnd::OnDmMessage(WPARAM wParam, LPARAM) {
  if (wParam == 1 && m_pDmFilterBar) m_pDmFilterBar->OnChangeDmCodeRec();
  return 1;
}

LRESULT CVSvyFrameWnd::OnChangeDemAttrswMsg(WPARAM, LPARAM) {
  UpdateSvyDrawSwBar();
  return 1;
}

// The message names only the document; the parts wait on its board. They are taken off the board
// and handed on together. The document is marked as modified and redrawn even when no part was
// found.
LRESULT CVSvyFrameWnd::OnVmsgPartExtract(WPARAM wParam, LPARAM) {
  CVDocument* doc = OpenDocumentOf(wParam);
  if (!doc) return 1;
  CDWordArray parts;
  if (HasOpenPartList(doc)) TakeBoardParts(doc, parts);
  if (parts.GetSize() > 0) Tamrel_PartExtractOn(parts);
  doc->SetModifiedFlag(TRUE);
  doc->AllViewUpdate();
  UpdateSvy3DView();
  return 1;
}

// Takes the same path as OnVmsgPartExtract, but hands the parts to the non-draw call.
LRESULT CVSvyFrameWnd::OnVmsgPartExtractOff(WPARAM wParam, LPARAM) {
  CVDocument* doc = OpenDocumentOf(wParam);
  if (!doc) return 1;
  CDWordArray parts;
  if (HasOpenPartList(doc)) TakeBoardParts(doc, parts);
  if (parts.GetSize() > 0) Tamrel_PartExtractNonDraw(parts);
  doc->SetModifiedFlag(TRUE);
  doc->AllViewUpdate();
  UpdateSvy3DView();
  return 1;
}

// Takes the parts like the two extract handlers, but neither marks the document as modified nor
// redraws the views.
LRESULT CVSvyFrameWnd::OnVmsgPartMakeZumen(WPARAM wParam, LPARAM) {
  CVDocument* doc = OpenDocumentOf(wParam);
  if (!doc) return 1;
  CDWordArray parts;
  if (HasOpenPartList(doc)) TakeBoardParts(doc, parts);
  if (parts.GetSize() > 0) Tamrel_PartMakeZumen(parts, 0);
  return 1;
}

// Unlike the other part messages, this one leaves the board alone and gathers the parts by walking
// the document's part data.
LRESULT CVSvyFrameWnd::OnVmsgPartListPrint(WPARAM wParam, LPARAM lParam) {
  CVDocument* doc = OpenDocumentOf(wParam);
  TrelkSysData* data = doc ? doc->GetPartSysData() : nullptr;
  if (!data) return 1;
  CDWordArray parts;
  data->SetCalcPartPos(0);
  // The walk starts from 0xFFFFFFFF, and GetNextCalcPart puts each part into the same variable.
  // That value and 0 are kept out of the list.
  ULONG part = 0xFFFFFFFF;
  while (data->GetNextCalcPart(part))
    if (part != 0 && part != 0xFFFFFFFF) parts.Add(part);
  if (parts.GetSize() == 0) return 1;
  // The library is loaded for this one call. If it or its export is missing nothing is printed,
  // and the answer is still 1.
  if (HMODULE lib = LoadLibrary(VCONDFORM_LIBNAME)) {
    if (auto fn = reinterpret_cast<PFN_OutputPartListPrinter>(GetProcAddress(lib, "OutputPartListPrinter"))) {
      LPARAM param = lParam;
      // The function's code lives in the library, so the call has to return before FreeLibrary.
      fn(this, &param, parts);
    }
    FreeLibrary(lib);
  }
  return 1;
}

LRESULT CVSvyFrameWnd::OnVmsgSnapModeChanged(WPARAM wParam, LPARAM lParam) {
  // Only the low words count; the launcher bar and the snap pane are given the same pair.
  const WORD wMode = LOWORD(wParam), wFlags = LOWORD(lParam);
  if (m_pWinsCadBar) m_pWinsCadBar->SnapModeChanged(wMode, wFlags);
  if (CVSnapSwPane* snap = PSnapSwPane()) snap->SnapModeChanged(wMode, wFlags);
  return 1;
}

LRESULT CVSvyFrameWnd::OnQRXStockerLoad(WPARAM, LPARAM lParam) {
  // With 0 the load runs inside this message, before the sender gets its answer. With 1 it is
  // posted as a command and runs after this handler has returned. Other values do nothing.
  if (lParam == 0) QRXStockerLoad();
  else if (lParam == 1) PostMessage(WM_COMMAND, ID_SVY_QRXSTOCKERLOAD, 0);
  return 0;
}

LRESULT CVSvyFrameWnd::OnV3DviewX64Proc(WPARAM wParam, LPARAM lParam) {
  VTriVeiw64Mng* mng = PVTriVeiw64Mng();
  return mng ? mng->Proc(wParam, lParam) : 0;
}
