// The print data of both survey documents: a page is drawn through the document's own
// DrawEx, so that paper shows the part drawings in the same layer order as the screen, with
// the background map and the embedded objects; it also answers the translucent paint of
// parcels and the part print conditions.
//
// Print switches of the option word: VDOCPRINT_NOPART leaves the part drawings out,
// VDOCPRINT_NOMAP the background map, VDOCPRINT_NOCAD the CAD data when the draw data's
// option mode has 0x4000000.
#pragma once
#include "framelib/VDocPrintData.h"

class VDocPrintDataEx : public VDocPrintData {
 public:
  explicit VDocPrintDataEx(CVDocument* pDoc);
  ~VDocPrintDataEx() override = default;
  // The print data of a survey document, set up for it; null when that fails.
  static VDocPrintData* CreateFor(CVDocument* pDoc);

  int DrawPage(WORD wPage, DemDrawData* pData, int nFlags) override;
  // the sub-data's translucent parcels; 1 also without sub-data
  int DrawAlphaPaint(PFN_VDOCALPHAPAINT pfn, long lData) override;
  // the part document's print conditions; 1
  int PartPrintJkn(CWnd* pParent) override;

  CVDocument* GetOwnDocument() const { return m_pOwnDoc; }

 private:
  void DrawMap(DemDrawData* pData);
  CVDocument* m_pOwnDoc;
};
