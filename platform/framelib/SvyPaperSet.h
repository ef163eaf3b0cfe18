// The paper-setting library of the suite, loaded by name for one call (LoadLibrary, the
// entry, FreeLibrary): the placement and paper-scale dialogs of survey documents, the move
// of a layer division to a new transformation, the background-drawing dialog, the part
// print conditions and the simple creation of a new drawing. Its dialogs are its own
// templates (SVYPAPERSET_IDD_*), answered as any other dialog.
//
//   HMODULE h = LoadLibrary(SVYPAPERSET_LIBNAME);
//   auto f = (PFN_SvyPaperSetDlgEntry)GetProcAddress(h, "SvyPaperSetDlgEntry");
//   int ok = f ? f(pMain, pDoc, m, &w, &h, &makezu, 0, 0) : 0;
//   FreeLibrary(h);
#pragma once
#include <vector>

#include "geometry/MTRX.h"
#include "win32/WinTypes.h"

class CVDocument;
class CWnd;

#define SVYPAPERSET_LIBNAME "SvyPaperSet.dll"

// The placement dialog of a new CAD document: paper width (1001) and height (1002) in
// millimetres, the make-drawing switch (1003); the matrix stays as given. 1 on OK. Without
// the switch (a part page's paper scale) the paper-scale dialog asks width, height and the
// scale denominator (1004) instead, and the transformation is zoomed to that scale.
#define SVYPAPERSET_IDD_PLACE 9101
typedef int (*PFN_SvyPaperSetDlgEntry)(CWnd* pMain, CVDocument* pDoc, MTRX& m, double* pWidth, double* pHeight,
                                       int* pMakezu, int nRes1, int nRes2);
// The paper-scale dialog of a CAD document: paper width (1001) and height (1002), the
// scale denominator (1004; the transformation is zoomed to it), the move switch (1005),
// the scale-fix (1006) and angle-fix (1007) types. 1 on OK.
#define SVYPAPERSET_IDD_SCALE 9102
typedef int (*PFN_SvyPaperSetCadDlgEntry)(CWnd* pMain, CVDocument* pDoc, MTRX& m, double* pWidth, double* pHeight,
                                          int* pMove, int* pSclFix, int* pAngFix);
// Moves a division of the document to a new transformation: its elements keep their own
// coordinates and so land where the new transformation puts them. 1 when moved.
typedef int (*PFN_SvyPartDocDemDoMove)(CVDocument* pDoc, ULONG ulDivNo, const MTRX& m, int nMove, int nSclFix,
                                       int nAngFix);
// The background-drawing dialog (mode 1 background drawing, 0 the main drawing) with the
// five options as check boxes 1011 to 1015. 1 on OK.
#define SVYPAPERSET_IDD_BACK 9103
typedef int (*PFN_SvySetBackZu)(CVDocument* pDoc, int nMode, int* pSclFix, int* pAngFix, int* pPaperMove,
                                int* pKeyAttrset, int* pCutCopy);
// The part print conditions of a part document (switches 1021 to 1023). 1 on OK.
#define SVYPAPERSET_IDD_PRINTJKN 9104
typedef int (*PFN_SvyPartPrintJkn)(CWnd* pParent, CVDocument* pDoc, int nMode);
// The simple creation of a new drawing in an area of a new document: answers 1.
typedef int (*PFN_SvyCreateSimplyEntry)(CVDocument* pDoc, WORD wArea);

namespace svy {
// Registers the library under SVYPAPERSET_LIBNAME (done when the process starts).
void RegisterSvyPaperSetLibrary();
// The calls of the simple creation so far (document, area), oldest first.
struct SvyCreateSimplyCall {
  CVDocument* pDoc;
  WORD wArea;
};
std::vector<SvyCreateSimplyCall>& SvyCreateSimplyCalls();
}  // namespace svy
