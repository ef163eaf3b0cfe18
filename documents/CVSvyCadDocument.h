// The survey CAD document: a drawing of the CAD system whose survey areas show the
// binder's survey objects, with the survey data as its sub-data.
#pragma once
#include "framelib/CVCadDocument.h"

class DEMDIVISION;
class SvyZumenKind;

class CVSvyCadDocument : public CVCadDocument {
  DECLARE_DYNCREATE(CVSvyCadDocument)

 public:
  CVSvyCadDocument() = default;
  ~CVSvyCadDocument() override = default;

  // Null without the binder's part system data.
  CVDocSubData* CreateSubData(HWND hWnd) override;
  int CreateNewData() override;
  int AfterLoadData() override;
  int OnRepairDocument(int nCode, LPCTSTR lpszPath) override;
  void OnDemEvent(ULONG ulSource, const DEM_EVENT_DATA& ev) override;
  using CVDocument::OnDemEvent;

  // The area of a division: a division whose ID exceeds 2000000 is area ID - 2000000 and
  // gives 1; with the limit on, only areas 1 to 250 count and others give area 0.
  static BOOL GetAreaNoInDivision(const DEMDIVISION* pDiv, WORD& wArea, int bLimit);
  // 1 while the current layer division is not a paper division
  int IsNotPaperDivision() const { return m_bNotPaper; }
  void SetNotPaperDivision(int b) { m_bNotPaper = b; }
  // the drawing kind of the survey data (null without it)
  SvyZumenKind* GetZumenKind();

 private:
  int m_bNotPaper = 1;
};
