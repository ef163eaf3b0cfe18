// The name of a cadastral point: the survey point name as it stands.
#pragma once
#include "attributes/SvyPtZsk_PtName.h"

class CskPtZsk_PtName : public SvyPtZsk_PtName {
 public:
  CskPtZsk_PtName() = default;
  CskPtZsk_PtName(const SvyPtZsk_PtName& other) : SvyPtZsk_PtName(other) {}
};
