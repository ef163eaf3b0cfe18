// The DM filter of a CAD document in its document file: written whole, read only whole.
#include <gtest/gtest.h>

#include "ole/Storage.h"
#include "dem/DmDbDocManager.h"

namespace {

using Bytes = std::vector<BYTE>;

// Checks that the DM filter survives a round trip through the root storage and that parsing either
// replaces the whole filter or leaves it alone. Filter builds the byte form by hand: four tag
// bytes, the version and the base count in two bytes each, the base records, a four-byte code
// count and the code records, numbers low byte first. The counts are passed apart from the records
// so that a case can make them disagree.
Bytes Filter(WORD version, WORD nBase, const Bytes& base, DWORD nCode, const Bytes& codes) {
  Bytes b = {0x44, 0x4D, 0x4C, 0x46, BYTE(version), BYTE(version >> 8), BYTE(nBase), BYTE(nBase >> 8)};
  b.insert(b.end(), base.begin(), base.end());
  for (int i = 0; i < 4; i++) b.push_back(BYTE(nCode >> (8 * i)));
  b.insert(b.end(), codes.begin(), codes.end());
  return b;
}

TEST(DmFilter, SavesAndLoadsThroughTheRootStorage) {
  DmDbDocManager m;
  m.GetDmFilterManager()->SetBaseSw(6, DMFILTER_SW{0, 1, 0});
  m.GetDmFilterManager()->SetCodeSw(0xFFFF, 0xFF, 0xFF, DMFILTER_SW{0, 0, 0});
  IStorage* stg = nullptr;
  ASSERT_EQ(svy::StgCreateInMemory(&stg), S_OK);
  DmDbDocManager fresh;
  EXPECT_EQ(fresh.LoadDmFilter(stg), 1);  // nothing stored yet: the filter passes everything
  EXPECT_EQ(fresh.GetDmFilterManager()->GetBaseSw(6), DMFILTER_SW{});
  ASSERT_EQ(m.SaveDmFilter(stg), 1);
  ASSERT_EQ(fresh.LoadDmFilter(stg), 1);
  EXPECT_EQ(*fresh.GetDmFilterManager(), *m.GetDmFilterManager());
  stg->Release();
}

TEST(DmFilter, ABrokenFilterChangesNothing) {
  // Both records are seven bytes long and end in three switch bytes, which may hold 0 or 1.
  const Bytes oneBase = {6, 0, 0, 0, 0, 1, 0};
  const Bytes oneCode = {0x34, 0x12, 5, 2, 1, 0, 1};
  struct Case {
    const char* what;
    Bytes bytes;
    int result;
  } cases[] = {
      {"whole", Filter(1, 1, oneBase, 1, oneCode), 1},
      {"empty filter", Filter(1, 0, {}, 0, {}), 1},
      {"no bytes", {}, 0},
      {"wrong tag", Bytes{1, 2, 3, 4, 1, 0, 0, 0, 0, 0, 0, 0}, 0},
      {"other version", Filter(3, 0, {}, 0, {}), 0},
      {"base count past the end", Filter(1, 2, oneBase, 0, {}), 0},
      {"base count past its limit", Filter(1, 257, Bytes(257 * 7, 0), 0, {}), 0},
      {"code count past the end", Filter(1, 1, oneBase, 0xFFFFFFFF, oneCode), 0},
      {"a byte after the last code",
       [&] {
         Bytes b = Filter(1, 1, oneBase, 1, oneCode);
         b.push_back(0);
         return b;
       }(),
       0},
      {"switch byte not 0 or 1", Filter(1, 1, Bytes{6, 0, 0, 0, 2, 1, 0}, 0, {}), 0},
  };
  for (const Case& c : cases) {
    DmDbDocManager m;
    // Serves as a marker: none of the byte forms mentions kind 1, so a successful parse puts its
    // draw switch back to TRUE, while a refused one must leave FALSE standing.
    m.GetDmFilterManager()->SetBaseDrawSw(1, FALSE);
    EXPECT_EQ(m.ParseDmFilter(c.bytes.data(), c.bytes.size()), c.result) << c.what;
    if (c.result) {
      EXPECT_EQ(m.GetDmFilterManager()->GetBaseDrawSw(1), TRUE) << c.what;  // replaced whole
    } else {
      EXPECT_EQ(m.GetDmFilterManager()->GetBaseDrawSw(1), FALSE) << c.what;
    }
  }
}

}  // namespace
