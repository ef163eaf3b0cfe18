/*
 * Checks the helpers that turn clipboard text and a stored column order into values for a grid.
 * Tables of cases give the input beside the expected result, and SCOPED_TRACE names the failing
 * text. The helpers are called directly, without a grid or a clipboard.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "launcher/GridClipText.h"

namespace {

TEST(GridClipText, ShapeCountsLinesAndTheWidestLine) {
  struct Case {
    std::string text;
    int rows, cols;
  } cases[] = {
      {"a", 1, 1},    {"a\n", 2, 1},  // a trailing line feed adds an empty line
      {"a\tb", 1, 2}, {"1,2", 1, 2},  // a comma separates as a tab does
      {"a\t", 1, 1},                  // a trailing separator adds no field
      {"\t", 1, 1},   {"a,,b", 1, 3}, {"", 1, 0}, {"a\tb\tc\nd", 2, 3}, {"a\r\nb\r\n", 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    svy::ClipTextShape s = svy::MeasureClipText(c.text);
    EXPECT_EQ(s.rows, c.rows);
    EXPECT_EQ(s.cols, c.cols);
  }
}

TEST(GridClipText, BlockTextEndsAtTheFirstZeroByteOrTheBlock) {
  // Neither array ends in a terminator, so the size passed along is the bound: "xy" must stop
  // after two bytes, and the 'c' behind the zero must not appear.
  const char withZero[] = {'a', 'b', 0, 'c'};
  const char without[] = {'x', 'y'};
  EXPECT_EQ(svy::ClipBlockText(withZero, sizeof withZero), "ab");
  EXPECT_EQ(svy::ClipBlockText(without, sizeof without), "xy");
  EXPECT_EQ(svy::ClipBlockText(nullptr, 4), "");
}

TEST(GridClipText, ColumnOrderReadsOnlyWholeNumbersInRangeAndOnce) {
  struct Case {
    const char* text;
    bool good;
    std::vector<int> order;
  } cases[] = {
      {"2,0,1", true, {2, 0, 1}}, {"1,2", true, {1, 2}},  // a required column's absence is the grid's to judge
      {"0,0,1", false, {}},       {"0,1,7", false, {}},  {"-1", false, {}},   {"2,x,1", false, {}},
      {"2,0x1,1", false, {}},     {"", false, {}},       {"0,,1", false, {}}, {"0,1,", false, {}},
      {"99999999999", false, {}}, {"+1", true, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<int> order;
    EXPECT_EQ(svy::ReadColumnOrder(c.text, 3, order), c.good);
    // The order is compared for accepted texts alone; what a refused text leaves in it is not laid
    // down here.
    if (c.good) {
      EXPECT_EQ(order, c.order);
    }
  }
}

}  // namespace
