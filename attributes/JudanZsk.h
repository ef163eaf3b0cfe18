// The longitudinal-section record of a drawing kind.
#pragma once
#include "attributes/SectionSheetZsk.h"

class JudanZsk : public SectionSheetZsk<JudanZsk> {
 public:
  using SectionSheetZsk::SectionSheetZsk;
};
