// The line condition of the Tsi family: the survey line condition as it stands.
#pragma once
#include "attributes/SvyCadJkn_LnAttr.h"

class TsiCadJkn_LnAttr : public SvyCadJkn_LnAttr {
 public:
  TsiCadJkn_LnAttr() = default;
  TsiCadJkn_LnAttr(const SvyCadJkn_LnAttr& other) : SvyCadJkn_LnAttr(other) {}
};
