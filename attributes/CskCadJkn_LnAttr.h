// The line condition of the cadastral family: the survey line condition as it stands.
#pragma once
#include "attributes/SvyCadJkn_LnAttr.h"

class CskCadJkn_LnAttr : public SvyCadJkn_LnAttr {
 public:
  CskCadJkn_LnAttr() = default;
  CskCadJkn_LnAttr(const SvyCadJkn_LnAttr& other) : SvyCadJkn_LnAttr(other) {}
};
