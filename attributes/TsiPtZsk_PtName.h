// The name of a Tsi point: the survey point name as it stands.
#pragma once
#include "attributes/SvyPtZsk_PtName.h"

class TsiPtZsk_PtName : public SvyPtZsk_PtName {
 public:
  TsiPtZsk_PtName() = default;
  TsiPtZsk_PtName(const SvyPtZsk_PtName& other) : SvyPtZsk_PtName(other) {}
};
