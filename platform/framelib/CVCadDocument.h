// The frame library's CAD document: a drawing document of the CAD system (4) whose
// parts belong to the part system (3).
#pragma once
#include "framelib/CVDocument.h"

class CVCadDocument : public CVDocument {
  DECLARE_DYNAMIC(CVCadDocument)

 public:
  CVCadDocument();
  ~CVCadDocument() override;

  WORD GetSysNo() override { return TRELKSYS_CAD; }
  WORD GetPartSysNo() override { return TRELKSYS_PART; }

 protected:
  DECLARE_MESSAGE_MAP()
};
