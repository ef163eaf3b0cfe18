#include "mfc/CTime.h"

#include <gtest/gtest.h>

namespace {

TEST(CTime, FormatGivesTheLocalTimeWithPercentCInTheDialogsForm) {
  CTime t(2024, 12, 31, 23, 5, 9);
  EXPECT_EQ(t.Format("%c"), "2024/12/31 23:05:09");
  EXPECT_EQ(t.Format("[%c] %%c %Y"), "[2024/12/31 23:05:09] %c 2024");
  EXPECT_EQ(t.Format(""), "");
  EXPECT_EQ(t.Format(nullptr), "");
}

}  // namespace
