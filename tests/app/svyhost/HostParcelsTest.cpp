// The parcel verbs: the checked-in script on the sample binder turns, renumbers, sorts and
// extracts through the parcel list's context menu, and the databases show it.
#include "svyhost/HostParcels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "platform/framelib/FrameTestUtil.h"
#include "svyhost/Script.h"
#include "svyhost/SuiteLibraries.h"
#include "tests/app/svyhost/ScriptTestUtil.h"

namespace {

using ParcelScript = svytest::FrameFolders;

TEST_F(ParcelScript, TheCheckedInScriptChangesTheSampleParcels) {
  int rc;
  const std::string s = svytest::RunFixtureScript(tmp.Os(), "parcels.svy", &rc);
  ASSERT_EQ(rc, 0) << s;
  const char* lines[] = {
      "parcel-list: 6 rows\n"
      "  0   1番 | 1 |  | ○ | ○ | × | × | × | 民有地\n",
      "message 2 M 2:2番：右回りに境界を反転しました\n"
      "message 0 M 画地回転方向変更：1筆の画地の境界回転方向を変更しました。\n",
      // renumbered from 11, sorted by 画地No descending, 2番's boundary reversed
      "13 \"3番\" sw 111 tk 2 kk K-3 K-4 K-17 K-55 K-16 t3 3 l3 0 bh 0\n"
      "12 \"2番\" sw 111 tk 1 kk K-15 K-54 K-16 K-3 K-2 t3 3 l3 0 bh 0\n"
      "11 \"1番\" sw 111 tk 1 kk K-1 K-2 K-15 K-53 K-14 t3 3 l3 0 bh 0\n"
      "6 \"6番\" sw 111 tk 1 kk K-29 K-64 K-30 K-43 K-42 t3 3 l3 0 bh 0\n",
      "parcel-list: 6 rows\n"
      "  0   3番 | 13 |  | ○ | ○ | × | × | × | 官有地\n"
      "  1   2番 | 12 |  | ○ | ○ | × | × | × | 民有地\n",
      "parcel-list: 1 rows, extracted\n"
      "  0   3番 | 13 |  | ○ | ○ | × | × | × | 官有地\n",
      "dialog 10085 [画地回転方向変換] -> 1\n"
      "message box [svyhost] \"1筆の画地の境界回転方向を変更しました。\" (OK) -> 1\n",
      "dialog 10011 [画地No一括変更] -> 1\n", "dialog 10007 [ソート] -> 1\n", "dialog 10002 [抽出の設定] -> 1\n",
      "0x800B 3 1 posted\n",  // Enter: the selected parcels opened for editing
  };
  for (const char* l : lines) EXPECT_NE(s.find(l), std::string::npos) << l << "\n" << s;
  // the triangle-area library was asked for 3番 and 2番 (the rows after the sort) in mode 4
  EXPECT_EQ(svyhost::SuiteLibraries().jisanCalls, (std::vector<std::pair<DWORD, int>>{{3, 4}, {2, 4}}));
  // part extraction is not in force: its menu item is dropped
  EXPECT_EQ(s.find("6257"), std::string::npos);
}

}  // namespace
