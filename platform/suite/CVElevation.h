// One height of the 3D view's surface: a real position and its height.
#pragma once
#include "geometry/PT.h"

class CVElevation {
 public:
  CVElevation() = default;
  CVElevation(const PT& p, double height) : pos(p), z(height) {}
  PT pos;
  double z = 0;
};
