// The arrow-size library: turns an arrow kind and a size ratio into the arrow's
// drawing size. The suite's drawing programs own the real shapes; this table is
// ours and only has to be stable, since the sizes are stored in attribute files.
//
//   kind      base size (mm at ratio 1.0)
//   -1        2.0   no arrow chosen yet; the size a first choice starts from
//    0        0.0   no arrow head
//    1..4     2.0   open and closed heads
//    5..7     2.5   filled heads
//    8        3.0   the dimension arrow
//    9..15    1.5   dots, ticks and slashes
//   other     2.0
//
// The size is the base size times the ratio. A ratio that is not a finite
// positive number gives the base size.
#pragma once

double ArwRatioToSize(int kind, double ratio);
