// A point of the geometry library: x, y and a third coordinate.
#pragma once

struct PT {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
  PT() = default;
  PT(double ax, double ay, double az = 0.0) : x(ax), y(ay), z(az) {}
};
