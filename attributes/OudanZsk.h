// The cross-section record of a drawing kind.
#pragma once
#include "attributes/SectionSheetZsk.h"

class OudanZsk : public SectionSheetZsk<OudanZsk> {
 public:
  using SectionSheetZsk::SectionSheetZsk;
};
