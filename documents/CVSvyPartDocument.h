// The survey part document: the document of a binder's parts and their drawings, with
// the survey data as its sub-data.
#pragma once
#include "framelib/CVPartDocument.h"

class CVSvyPartDocument : public CVPartDocument {
  DECLARE_DYNCREATE(CVSvyPartDocument)

 public:
  CVSvyPartDocument() = default;
  ~CVSvyPartDocument() override = default;

  CVDocSubData* CreateSubData(HWND hWnd) override;
};
