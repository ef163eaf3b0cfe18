/*
 * Scales the base size of an arrow kind by a ratio.
 */
#include "suite/ArwRatio.h"

#include <cmath>

namespace {
double BaseSize(int kind) {
  if (kind == 0) return 0.0;
  if (kind >= 1 && kind <= 4) return 2.0;
  if (kind >= 5 && kind <= 7) return 2.5;
  if (kind == 8) return 3.0;
  if (kind >= 9 && kind <= 15) return 1.5;
  return 2.0;
}
}  // namespace

double ArwRatioToSize(int kind, double ratio) {
  const double base = BaseSize(kind);
  // Kind 8 gives 4.5 at ratio 1.5, but 3.0 at ratio 0, -1 or NaN.
  if (!std::isfinite(ratio) || ratio <= 0.0) return base;
  return base * ratio;
}
