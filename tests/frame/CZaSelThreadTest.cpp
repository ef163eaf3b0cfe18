// The name match of the point search.
#include "frame/CZaSelThread.h"

#include <gtest/gtest.h>

#include "win32/Mbcs.h"

namespace {

// An ampersand with two numbers joined by an underscore fits a run of digits whose value lies
// between them, both ends included: &3_5 takes 3, 5 and 04, but not 35. A range that lacks one of
// its parts, such as &3_, is plain text.
TEST(ZaSelNameFits, WildcardsAndNumberRanges) {
  struct Case {
    const char* pattern;  // UTF-8
    const char* name;     // UTF-8
    bool fits;
  } cases[] = {
      {"T-1", "T-1", true},
      {"T-1", "T-10", false},
      {"T-*", "T-", true},
      {"T-*", "T-100", true},
      {"T-???", "T-1", false},
      {"T-???", "T-100", true},
      {"?", "座", true},
      {"??", "座", false},
      {"&3_5", "3", true},
      {"&3_5", "4", true},
      {"&3_5", "5", true},
      {"&3_5", "6", false},
      {"&3_5", "2", false},
      {"&3_5", "35", false},
      {"&3_5", "", false},
      {"T&3_5", "T4", true},
      {"T&3_5", "TA", false},
      {"&3_5-*", "4-A", true},
      {"&3_5-*", "45-A", false},
      {"*&10_20", "K15", true},
      {"*&10_20", "K9", false},
      {"&0_0", "0", true},
      {"&3_5", "04", true},
      {"&5_3", "4", false},
      {"A&B", "A&B", true},
      {"&3", "&3", true},
      {"&3_", "&3_", true},
      {"&_5", "&_5", true},
      {"&1_99999999999999999999", "123456789012", true},
      {"座&1_2標", "座2標", true},
      {"座&1_2標", "座3標", false},
  };
  for (const Case& c : cases) {
    // Matching works on code page 932 text, where the kanji takes two bytes, yet a single question
    // mark has to cover it.
    const std::string p = svy::Utf8ToCp932(c.pattern), n = svy::Utf8ToCp932(c.name);
    EXPECT_EQ(CZaSelThread::NameFits(p.c_str(), n.c_str()), c.fits) << c.pattern << " / " << c.name;
  }
  // A null pattern is accepted and gives no fit.
  EXPECT_FALSE(CZaSelThread::NameFits(nullptr, "A"));
}

}  // namespace
