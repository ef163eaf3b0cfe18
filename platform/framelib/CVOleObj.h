// An object embedded in a document (an OLE item of the frame library). Nothing in the suite's
// documents embeds one here, so a document's list of them is always empty; printing walks it.
#pragma once
#include <vector>

#include "geometry/MTRX.h"

class CDC;
class CVDocument;

class CVOleObj {
 public:
  virtual ~CVOleObj() = default;
  // Prints the object through the transformation from the document to the device.
  virtual void Print(CDC* pDC, const MTRX& m) {
    (void)pDC;
    (void)m;
  }
};

// The objects embedded in a document, in their order.
inline std::vector<CVOleObj*> GetDocOleObjs(CVDocument* pDoc) {
  (void)pDoc;
  return {};
}
