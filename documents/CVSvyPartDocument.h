// The survey part document: the document of a binder's parts and their drawings, with
// the survey data as its sub-data.
#pragma once
#include "framelib/CVPartDocument.h"
#include "framelib/VJyoken.h"
#include "geometry/RECTX.h"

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

  // The paper rectangle of the frame's background map in the binder's coordinate system;
  // 0 without the map or the binder's coordinate database object.
  int GetDrawMapRect(RECTX& rect);

 private:
  int m_bPartzuSw = 1;
  VJyoken m_printJyoken{nullptr, -1, 0};
};
