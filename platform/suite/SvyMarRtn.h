// Rounding of computed values (areas, distances) to a number of decimal places, as the
// survey calculation library rounds them for sheets and labels.
//
// Rules: 0 rounds half away from zero, 1 cuts towards zero, 2 raises away from zero; any
// other rule rounds as 0. Decimal places are clamped to 0 … 10. The value is taken as the
// shortest decimal text that reads back as the same double, so a tie written as 1.005 rounds
// as the decimal 1.005 does, not as its nearest double (1.00499…). NaN and infinities come
// back unchanged.
#pragma once

double Svy_MarRtn(double dValue, int nDecimal, int nRule);
