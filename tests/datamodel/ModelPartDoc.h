// A survey part document that makes its element model on request, so that its survey data can
// make the part document's area and its object maps.
#pragma once
#include "documents/CVSvyPartDocument.h"

namespace svytest {

class ModelPartDoc : public CVSvyPartDocument {
 public:
  BOOL NewModel() {
    InitDemData();
    return MakeDem(nullptr) && CreatePage();
  }
};

}  // namespace svytest
