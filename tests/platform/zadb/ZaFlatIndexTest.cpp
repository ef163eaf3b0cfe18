/*
 * Runs the same random inserts and erases on the index and on a std::multimap, then demands that
 * both agree. Sizes and erase results are compared at every step, while the full contents of all
 * 64 keys are compared only at every 97th step. The fixed seed makes a failing step number
 * repeatable.
 */
#include "zadb/ZaFlatIndex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

namespace {

std::vector<uint32_t> Values(const ZaFlatIndex& ix, uint32_t key) {
  std::vector<uint32_t> v;
  ix.ForEach(key, [&](uint32_t x) {
    v.push_back(x);
    return true;
  });
  std::sort(v.begin(), v.end());
  return v;
}

// Inserts and erases at random over few keys (long probe chains, many duplicates),
// checked against a std::multimap after every step.
TEST(ZaFlatIndex, AgreesWithAMultimapUnderChurn) {
  std::mt19937 rng(7);
  ZaFlatIndex ix;
  std::multimap<uint32_t, uint32_t> ref;
  for (int step = 0; step < 20000; ++step) {
    // Keys run from 1 to 64 and values from 0 to 7, which leaves only 512 distinct pairs, so 20000
    // steps must repeat many.
    uint32_t key = 1 + rng() % 64, value = rng() % 8;
    if (rng() % 3) {
      ix.Insert(key, value);
      ref.emplace(key, value);
    } else {
      auto range = ref.equal_range(key);
      // Erasing by iterator drops one copy of a duplicated pair, so Erase must also remove just
      // one.
      auto it = std::find_if(range.first, range.second, [&](auto& kv) { return kv.second == value; });
      bool had = it != range.second;
      if (had) ref.erase(it);
      ASSERT_EQ(ix.Erase(key, value), had) << step;
    }
    ASSERT_EQ(ix.Size(), ref.size());
    if (step % 97 == 0) {
      for (uint32_t k = 1; k <= 64; ++k) {
        std::vector<uint32_t> want;
        for (auto [it, end] = ref.equal_range(k); it != end; ++it) want.push_back(it->second);
        std::sort(want.begin(), want.end());
        ASSERT_EQ(Values(ix, k), want) << "key " << k << " at step " << step;
        ASSERT_EQ(ix.Has(k), !want.empty());
      }
    }
  }
  ix.Clear();
  EXPECT_EQ(ix.Size(), 0u);
  EXPECT_FALSE(ix.Has(1));
  EXPECT_FALSE(ix.Erase(1, 0));
}

}  // namespace
