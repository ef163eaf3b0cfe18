// The survey part document: the document of a binder's parts and their drawings, with
// the survey data as its sub-data.
#pragma once
#include "framelib/CVPartDocument.h"
#include "framelib/VJyoken.h"
#include "geometry/MTRX.h"
#include "geometry/RECTX.h"
#include "mfc/AtlTypes.h"

class CVTamrelSubData;
class CWnd;
class DemDrawData;

class CVSvyPartDocument : public CVPartDocument {
  DECLARE_DYNCREATE(CVSvyPartDocument)

 public:
  CVSvyPartDocument() = default;
  ~CVSvyPartDocument() override = default;

  // Null without the binder's part system data.
  CVDocSubData* CreateSubData(HWND hWnd) override;
  int CreateNewData() override;
  int AfterLoadData() override;
  int OnRepairDocument(int nCode, LPCTSTR lpszPath) override;

  // whether part drawings are drawn, searched and snapped in this document
  int GetPartzuSw() const { return m_bPartzuSw; }
  void SetPartzuSw(int b) { m_bPartzuSw = b; }
  // the print conditions of the binder (calculation sheets and areas) the drawings follow
  VJyoken& GetPrintJyoken() { return m_printJyoken; }

  // ---- what the survey CAD document asks of the part document (until its own drawing and
  // commands come: no extent, no paper view, the model drawn as the frame library draws it)
  // the extent of the part drawings mapped by the matrix; 0 when it is not known
  int GetRealArea(WORD wOrder, RECTX& rect, MTRX m) {
    (void)wOrder, (void)rect, (void)m;
    return 0;
  }
  // 1 while the paper rectangle is shown
  int IsVewPaperRect() const { return 0; }
  void DrawEx(DemDrawData* pDD, DEMOBJ* pPage, CDC* pDC, WORD wPageNo, const MTRX& m, CRect rect, CVTamrelSubData* pSub,
              BYTE bFilter, int bPrint, int bDrawPart, int bDrawCad);
  // the part print conditions through the paper-setting library; 1 on OK
  int PartPringJkn(CWnd* pParent, int bEndCmds);

  // The paper rectangle of the frame's background map in the binder's coordinate system;
  // 0 without the map or the binder's coordinate database object.
  int GetDrawMapRect(RECTX& rect);
  // the main frame's background map; null without a survey frame
  CDrawMap* GetDrawMap() override;
  // the field-data commands (33262 base settings, 33263 exchange), then the base's
  int OnDocCmd(UINT nID) override;

 private:
  int m_bPartzuSw = 1;
  VJyoken m_printJyoken{nullptr, -1, 0};
};
