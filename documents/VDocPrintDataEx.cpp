/*
 * Prints a page of a survey document in layers: background map first, then the document's DrawEx,
 * then the embedded objects. CreateFor is the way to a usable object, since the constructor only
 * stores the document and Setup can fail. While the map and document are drawn, the draw data
 * carries PrintElmCheck, which combines the check it had before with the document's own. The
 * earlier check waits in a map shared by all pages, and CheckSwap puts it in and takes it out.
 */
#include "documents/VDocPrintDataEx.h"

#include <cmath>
#include <map>
#include <memory>

#include "dem/DEM.h"
#include "dem/DEMPAGE.h"
#include "dem/DEMROOT.h"
#include "dem/DemDrawData.h"
#include "documents/CVSvyCadDocument.h"
#include "documents/CVSvyPartDocument.h"
#include "documents/CVTamrelSubData.h"
#include "frame/CVSvyFrameWnd.h"
#include "framelib/CVApp.h"
#include "framelib/CVOleObj.h"
#include "framelib/Tlk.h"
#include "gdi/CDC.h"

namespace {

CVTamrelSubData* SubOf(CVDocument* doc) {
  CVDocSubData* s = doc ? doc->GetSubData() : nullptr;
  return s && s->IsKindOf(RUNTIME_CLASS(CVTamrelSubData)) ? static_cast<CVTamrelSubData*>(s) : nullptr;
}

// The element check each draw data had before its page was printed. Kept per draw data, so
// that a page that throws or nests cannot leave another page's check behind.
std::map<const DemObjFuncData*, DEMOBJFUNC_CHECK>& SavedChecks() {
  // Keyed by the base class pointer because that is all PrintElmCheck receives to find its entry.
  static std::map<const DemObjFuncData*, DEMOBJFUNC_CHECK> m;
  return m;
}

// An element has to pass both checks, and a refusal by the saved one ends the matter without
// asking the document. A null saved check counts as passed, as does an element whose document is
// not found.
int PrintElmCheck(WORD kind, DEMOBJ* obj, DemObjFuncData* fd) {
  auto it = SavedChecks().find(fd);
  if (it != SavedChecks().end() && it->second && !it->second(kind, obj, fd)) return 0;
  CVDocument* doc = obj ? TlkSrchDocFromDem(obj->GetDem()) : nullptr;
  return doc ? doc->DemObjFuncSystemCheck(kind, obj, fd) : 1;
}

// The print check in the draw data for one page, the previous one back afterwards.
class CheckSwap {
 public:
  explicit CheckSwap(DemDrawData* dd) : m_dd(dd) {
    // The old check must be saved before the new one is set; otherwise PrintElmCheck would be
    // stored as its own predecessor and call itself without end.
    SavedChecks()[dd] = dd->GetElmCheckFunc();
    dd->SetElmCheckFunc(&PrintElmCheck);
  }
  // Runs on a throw as well, so the draw data gets its check back however the drawing ends.
  ~CheckSwap() {
    auto it = SavedChecks().find(m_dd);
    m_dd->SetElmCheckFunc(it != SavedChecks().end() ? it->second : nullptr);
    if (it != SavedChecks().end()) SavedChecks().erase(it);
  }
  // A copy would restore twice: the first destructor erases the entry, and the second, finding
  // none, would set a null check.
  CheckSwap(const CheckSwap&) = delete;
  CheckSwap& operator=(const CheckSwap&) = delete;

 private:
  DemDrawData* m_dd;
};

}  // namespace

// The caller gets ownership of the object; one whose Setup fails is deleted here.
VDocPrintData* VDocPrintDataEx::CreateFor(CVDocument* pDoc) {
  auto* pd = new VDocPrintDataEx(pDoc);
  if (!pd->Setup(pDoc)) {
    delete pd;
    return nullptr;
  }
  return pd;
}

VDocPrintDataEx::VDocPrintDataEx(CVDocument* pDoc) : m_pOwnDoc(pDoc) {}

void VDocPrintDataEx::DrawMap(DemDrawData* pData) {
  DEM* dem = m_pOwnDoc ? m_pOwnDoc->GetDem() : nullptr;
  if (!dem) return;
  CVSvyCadDocument::DrawMapOnPage(m_pOwnDoc, pData, DEMROOT(dem).Rect(), 0, 0x100);
}

// 0 comes back only for a page that CanDraw refuses; a page with nothing to draw still gives 1.
// The two flags are independent, so the embedded objects can be printed alone.
int VDocPrintDataEx::DrawPage(WORD wPage, DemDrawData* pData, int nFlags) {
  if (!CanDraw(wPage)) return 0;
  CVDocument* doc = m_pOwnDoc;
  if ((nFlags & VDOCPRINT_DRAW) && pData) {
    CheckSwap swap(pData);
    CVTamrelSubData* sub = SubOf(doc);
    if (sub && SvyGetMainFrame()) {
      // Drawn before DrawEx, so that the part and CAD data lie on top of the map.
      if (!(m_ulOption & VDOCPRINT_NOMAP)) DrawMap(pData);
      const MTRX m = pData->GetViewMtrx();
      const RECTX& r = pData->GetDrawRect();
      // lround goes to the nearest unit, 10.6 to 11, where a plain cast would cut it to 10.
      const CRect rc((int)std::lround(r.x1), (int)std::lround(r.y1), (int)std::lround(r.x2), (int)std::lround(r.y2));
      CDC* dc = pData->GetDC();
      if (dc) {
        const int drawPart = (m_ulOption & VDOCPRINT_NOPART) ? 0 : 1;
        // The CAD data is left out only when the mode bit and the option are both set, while
        // NOPART works by itself.
        const int drawCad = ((pData->GetOptionMode() & 0x4000000) && (m_ulOption & VDOCPRINT_NOCAD)) ? 0 : 1;
        std::unique_ptr<DEMPAGE> page(doc->GetDem() ? doc->GetDem()->CreatePageObjFromOrder(wPage) : nullptr);
        if (page && !page->IsError()) {
          if (doc->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)))
            static_cast<CVSvyPartDocument*>(doc)->DrawEx(pData, page.get(), dc, wPage, m, rc, sub, 5, 1, drawPart,
                                                         drawCad);
          else if (doc->IsKindOf(RUNTIME_CLASS(CVSvyCadDocument)))
            static_cast<CVSvyCadDocument*>(doc)->DrawEx(pData, page.get(), dc, wPage, m, rc, sub, 5, 1, drawPart,
                                                        drawCad);
        }
      }
    }
  }
  if ((nFlags & VDOCPRINT_OLE) && pData && pData->GetDC()) {
    CDC* dc = pData->GetDC();
    // The device context belongs to the draw data, so its alignment is put back after the objects
    // are printed.
    const UINT align = dc->SetTextAlign(TA_TOP | TA_LEFT);
    for (CVOleObj* o : GetDocOleObjs(doc)) o->Print(dc, pData->GetViewMtrx());
    dc->SetTextAlign(align);
  }
  return 1;
}

int VDocPrintDataEx::DrawAlphaPaint(PFN_VDOCALPHAPAINT pfn, long lData) {
  if (CVTamrelSubData* sub = SubOf(m_pOwnDoc)) sub->DrawAlphaPaint(0, this, pfn, lData);
  return 1;
}

int VDocPrintDataEx::PartPrintJkn(CWnd* pParent) {
  // The conditions asked for are those of the application's current part document, which need not
  // be the document being printed.
  CVApp* app = m_pOwnDoc ? m_pOwnDoc->GetApp() : TlkGetApp();
  CVDocument* part = app ? app->GetCurPartDocument() : nullptr;
  if (part && part->IsKindOf(RUNTIME_CLASS(CVSvyPartDocument)))
    static_cast<CVSvyPartDocument*>(part)->PartPringJkn(pParent, 0);
  return 1;
}
