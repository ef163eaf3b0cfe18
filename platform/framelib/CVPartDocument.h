// The frame library's part document: the document of a binder's parts (system 3). It
// becomes the application's current part document when it is made or loaded.
#pragma once
#include "framelib/CVDocument.h"

class CVPartDocument : public CVDocument {
  DECLARE_DYNAMIC(CVPartDocument)

 public:
  CVPartDocument();
  ~CVPartDocument() override;

  WORD GetSysNo() override { return TRELKSYS_PART; }
  WORD GetPartSysNo() override { return TRELKSYS_PART; }
  BOOL OnNewDocument() override;
  BOOL OnOpenDocument(LPCTSTR lpszPathName) override;

  // The output switch of calculation runs (cleared by a form-output run before it starts).
  int m_nCalcOutSw = 1;

 protected:
  DECLARE_MESSAGE_MAP()
};
