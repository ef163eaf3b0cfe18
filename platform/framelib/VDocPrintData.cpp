/*
 * Prints a document's model page by page, onto a printer device or into a PDF. Setup with a
 * document has to come first, as it supplies the model that CanDraw tests. PrintToPdf opens the
 * device and the job and calls PrintPage for each page, which builds draw data for the sheet and
 * hands it to the virtual DrawPage.
 */
#include "framelib/VDocPrintData.h"

#include <cmath>
#include <memory>

#include "dem/DEM.h"
#include "dem/DEMPAGE.h"
#include "dem/DemDrawData.h"
#include "framelib/CVDocument.h"
#include "gdi/CDC.h"
#include "gdi/GdiDevice.h"
#include "win32/OsPath.h"

// The path is not used: the option word is stored and the result tells whether a document was set
// earlier.
int VDocPrintData::Setup(const char*, ULONG ulOption) {
  m_ulOption = ulOption;
  return m_pDoc ? 1 : 0;
}

int VDocPrintData::Setup(CVDocument* pDoc) {
  m_pDoc = pDoc;
  m_pDem = pDoc ? pDoc->GetDem() : nullptr;
  return m_pDem ? 1 : 0;
}

int VDocPrintData::CanDraw(WORD wPage) {
  if (!m_pDem) return 0;
  std::unique_ptr<DEMPAGE> page(m_pDem->CreatePageObjFromOrder(wPage));
  return page && page->GetDevSw() ? 1 : 0;
}

int VDocPrintData::DrawPage(WORD wPage, DemDrawData* pData, int nFlags) {
  if (!CanDraw(wPage)) return 0;
  // A printable page still gives 1 when the draw flag, the data or its device is absent and
  // nothing is drawn.
  if ((nFlags & VDOCPRINT_DRAW) && pData && m_pDoc && pData->GetDC()) {
    const RECTX& r = pData->GetDrawRect();
    CRect rc((int)std::lround(r.x1), (int)std::lround(r.y1), (int)std::lround(r.x2), (int)std::lround(r.y2));
    m_pDoc->DrawData(pData->GetDC(), wPage, rc, pData->GetViewMtrx(), 1);
  }
  return 1;
}

int VDocPrintData::DrawAlphaPaint(PFN_VDOCALPHAPAINT, long) { return 1; }

int VDocPrintData::PartPrintJkn(CWnd*) { return 0; }

MTRX VDocPrintData::PaperToDevice(double heightMm, int nDpi) {
  MTRX m;
  // For a 297 mm sheet at 300 dpi, y = 297 lands on pixel 0 and y = 0 on about 3508.
  m.Scale(1.0, -1.0);
  m.Move(0.0, heightMm);
  m.Zoom(nDpi / 25.4);
  return m;
}

int VDocPrintData::PrintPage(CDC* pDC, WORD wPage, int nDpi) {
  if (!pDC || !m_pDoc || !CanDraw(wPage)) return 0;
  std::unique_ptr<DEMPAGE> page(m_pDem->CreatePageObjFromOrder(wPage));
  double w = 0, h = 0;
  if (!page || !page->GetPageArea(w, h)) return 0;
  // the page's paper on the device: draw data that prints, bounded by the sheet
  DemDrawData dd(pDC, m_pDem, page.get(), wPage, PaperToDevice(h, nDpi), 0x2000);
  dd.SetDrawRect(RECTX(0.0, 0.0, std::round(w * nDpi / 25.4), std::round(h * nDpi / 25.4)));
  dd.SetDrawMode(dd.GetDrawMode() | DEMDRAW_PRINT);
  return DrawPage(wPage, &dd, VDOCPRINT_DRAW | VDOCPRINT_OLE);
}

int VDocPrintData::PrintToPdf(const char* pszPdfPath, int nDpi) {
  if (!m_pDem || !pszPdfPath || !*pszPdfPath) return 0;
  ULONG pages = m_pDem->GetPageCount();
  std::unique_ptr<DEMPAGE> first(m_pDem->CreatePageObjFromOrder(0));
  double w = 0, h = 0;
  if (!pages || !first || !first->GetPageArea(w, h) || !(w > 0) || !(h > 0)) return 0;
  HDC hdc = svy::CreatePdfDC(svy::ToOsPath(pszPdfPath), w, h, nDpi);
  if (!hdc) return 0;
  CDC dc;
  dc.Attach(hdc);
  dc.m_bPrinting = TRUE;
  int ok = dc.StartDoc(m_pDoc ? (const char*)m_pDoc->GetTitle() : "") > 0;
  for (ULONG i = 0; ok && i < pages; ++i) {
    // A page that is not printed is passed over before StartPage, so it leaves no blank sheet.
    if (!CanDraw((WORD)i)) continue;
    ok = dc.StartPage() > 0 && PrintPage(&dc, (WORD)i, nDpi) && dc.EndPage() > 0;
  }
  if (ok) ok = dc.EndDoc() > 0;
  else dc.AbortDoc();
  dc.DeleteDC();
  return ok ? 1 : 0;
}
