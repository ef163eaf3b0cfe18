/*
 * Checks that messages go into one shared list in call order, which is why the test empties it
 * before and after.
 */
#include "framelib/CmdMessage.h"

#include <gtest/gtest.h>

namespace {

TEST(CmdMessage, MessagesAreKeptInOrderWithTheirPartAndKind) {
  svy::ClearCmdMessages();
  CmdMessage(7, "one");
  CmdErrMessage(8, "two", 3);
  // A null text still makes an entry, with an empty string.
  CmdMessage(0, nullptr);
  const auto& m = svy::CmdMessages();
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0].dwPart, 7u);
  EXPECT_EQ(m[0].nKind, 0);
  EXPECT_EQ(m[0].strText, "one");
  EXPECT_EQ(m[1].dwPart, 8u);
  EXPECT_EQ(m[1].nKind, 1);
  EXPECT_EQ(m[1].nLevel, 3);
  EXPECT_EQ(m[2].strText, "");
  svy::ClearCmdMessages();
  EXPECT_TRUE(svy::CmdMessages().empty());
}

}  // namespace
