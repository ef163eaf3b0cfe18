// The formatting of local times.
#include "mfc/CTime.h"

#include <gtest/gtest.h>

namespace {

TEST(CTime, FormatGivesTheLocalTimeWithPercentCInTheDialogsForm) {
  CTime t(2024, 12, 31, 23, 5, 9);
  EXPECT_EQ(t.Format("%c"), "2024/12/31 23:05:09");
  // The pair %% is taken first, so %%c comes out as a literal %c and isn't expanded to a date like
  // the one in brackets.
  EXPECT_EQ(t.Format("[%c] %%c %Y"), "[2024/12/31 23:05:09] %c 2024");
  EXPECT_EQ(t.Format(""), "");
  EXPECT_EQ(t.Format(nullptr), "");
}

// Single-digit fields are padded to two, so 23:0:1 prints as 23:00:01, and %y keeps the last two
// digits of the year.
TEST(CTime, FormatWritesTheLocalTimeInTheGivenForm) {
  struct Case {
    CTime t;
    const char* format;
    const char* want;
  } cases[] = {
      {CTime(2026, 12, 27, 10, 14, 58), "%c", "2026/12/27 10:14:58"},
      {CTime(2026, 12, 27, 10, 14, 58), "%y/%m/%d %H:%M:%S", "26/12/27 10:14:58"},
      {CTime(2040, 2, 29, 23, 0, 1), "%c", "2040/02/29 23:00:01"},  // past 2038
      {CTime(2026, 1, 2, 3, 4, 5), "", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(std::string(c.t.Format(c.format)), c.want) << c.want;
  EXPECT_EQ(std::string(CTime(0).Format(nullptr)), "");
}

}  // namespace
