// The background map's kinds, as the category menu lists them.
#include <gtest/gtest.h>

#include "framelib/CDrawMap.h"
#include "win32/Mbcs.h"

namespace {

TEST(DrawMapKinds, EveryListedKindHasANameAndOthersNone) {
  CDrawMap map;
  const std::vector<int>& kinds = map.GetKindTbl();
  ASSERT_FALSE(kinds.empty());
  for (int k : kinds) {
    EXPECT_LT(k, 20);  // the menu's commands leave room for 20 kinds
    EXPECT_FALSE(map.GetKindName(k).IsEmpty()) << k;
  }
  EXPECT_STREQ(map.GetKindName(3), SJIS("写真"));
  EXPECT_TRUE(map.GetKindName(-1).IsEmpty());
  EXPECT_TRUE(map.GetKindName(19).IsEmpty());
}

}  // namespace
