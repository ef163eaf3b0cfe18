// The print data of a document: what the frame library's printing asks, page by page,
// whether and how to draw the document onto a printer. A document makes its own kind
// (CreateVDocPrintData) and sets it up on itself.
#pragma once
#include "geometry/MTRX.h"
#include "geometry/POLY.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CDC;
class CVDocument;
class CWnd;
class DEM;
class DemDrawData;
class VDocPrintData;

// Print switches of the option word.
#define VDOCPRINT_NOPART 0x0001UL  // leave the part drawings out
#define VDOCPRINT_NOMAP 0x0002UL   // leave the background map out
#define VDOCPRINT_NOCAD 0x0004UL   // leave the CAD data out (with the draw data's CAD-less mode)
// Flags of a page drawing.
#define VDOCPRINT_DRAW 0x0001  // draw the page
#define VDOCPRINT_OLE 0x0002   // print the embedded objects

// Asked for each translucent area while the translucent pass is printed; 0 stops it.
typedef int (*PFN_VDOCALPHAPAINT)(VDocPrintData* pPrintData, long lData, const POLY& area);

class VDocPrintData {
 public:
  VDocPrintData() = default;
  VDocPrintData(const VDocPrintData&) = delete;
  VDocPrintData& operator=(const VDocPrintData&) = delete;
  virtual ~VDocPrintData() = default;

  // Prints a document file by its path with print switches; the base prints only
  // documents it was set up on (0).
  virtual int Setup(const char* pszPath, ULONG ulOption);
  // Set up on a document; 1 when the document has a model to print.
  virtual int Setup(CVDocument* pDoc);
  // Whether a page (order) is printed.
  virtual int CanDraw(WORD wPage);
  // Draws a page through draw data (the printer's device, rectangle and view matrix);
  // flags VDOCPRINT_*. The base draws the document (CVDocument::DrawData for printing).
  // 0 when the page is not printed.
  virtual int DrawPage(WORD wPage, DemDrawData* pData, int nFlags);
  // The translucent pass; 1 when it ran to its end.
  virtual int DrawAlphaPaint(PFN_VDOCALPHAPAINT pfn, long lData);
  // The part-print conditions dialog; 1 when shown.
  virtual int PartPrintJkn(CWnd* pParent);

  // Prints a page on a printer device (the page's paper at the device's resolution)
  // through DrawPage; 0 when the page is not printed.
  int PrintPage(CDC* pDC, WORD wPage, int nDpi);
  // Prints every page to a PDF file (sheets of the first page's paper); 1 when every
  // page was printed and the file written.
  int PrintToPdf(const char* pszPdfPath, int nDpi = 300);

  CVDocument* GetDocument() const { return m_pDoc; }
  DEM* GetDem() const { return m_pDem; }
  ULONG GetOption() const { return m_ulOption; }
  void SetOption(ULONG ul) { m_ulOption = ul; }
  // The matrix from a page's model coordinates (paper millimetres, y up) to a device of
  // that resolution (pixels, y down).
  static MTRX PaperToDevice(double heightMm, int nDpi);

 protected:
  CVDocument* m_pDoc = nullptr;
  DEM* m_pDem = nullptr;
  ULONG m_ulOption = 0;
};
