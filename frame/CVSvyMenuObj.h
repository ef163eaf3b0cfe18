// The survey command menu of the category bar: a frame-library command menu loaded from
// the survey menu files (the frame's LaodPartMenuObj and LaodCadMenuObj).
#pragma once
#include "framelib/CVMenuObj.h"

class CVSvyMenuObj : public CVMenuObj {
 public:
  CVSvyMenuObj() = default;
  ~CVSvyMenuObj() override = default;
};
