/*
 * Checks the search patterns for numbers, from text to the sequence they stand for. ParseNoPattern
 * sorts a text into empty, range, digit pattern or error and fills in start, end and message;
 * MakeNoGenerator turns a range or digit result into a generator whose Next gives the numbers in
 * rising order. No number reaches 2^31, and the cases sit close to that limit.
 */
#include "frame/CNoGenerator.h"

#include <gtest/gtest.h>

#include <memory>

#include "win32/Mbcs.h"

namespace {

struct PatternCase {
  const char* text;
  int result;
  DWORD start, end;
  const char* message;  // UTF-8, empty when none
};

TEST(ZaNoPatternTest, ResultsRangesAndMessages) {
  // An open end covers 5000 numbers, so 5* runs from 5 to 5004. A range with a star starts at 1 at
  // the lowest, so 0*2 becomes 1 to 2, while a plain 0 stays 0. A reversed range such as 7*3 is no
  // error here.
  const PatternCase cases[] = {
      {"", ZANOPAT_EMPTY, 0, 0, ""},
      {"12", ZANOPAT_RANGE, 12, 12, ""},
      {"0", ZANOPAT_RANGE, 0, 0, ""},
      {"3*5", ZANOPAT_RANGE, 3, 5, ""},
      {"*5", ZANOPAT_RANGE, 1, 5, ""},
      {"5*", ZANOPAT_RANGE, 5, 5004, ""},
      {"*", ZANOPAT_RANGE, 1, 5000, ""},
      {"0*2", ZANOPAT_RANGE, 1, 2, ""},
      {"7*3", ZANOPAT_RANGE, 7, 3, ""},
      // an open range near the top ends at the highest number, never at 2^31
      {"2147483000*", ZANOPAT_RANGE, 2147483000, 2147483647, ""},
      {"2147483647*", ZANOPAT_RANGE, 2147483647, 2147483647, ""},
      {"2147483647", ZANOPAT_RANGE, 2147483647, 2147483647, ""},
      {"1*2147483647", ZANOPAT_RANGE, 1, 2147483647, ""},
      {"1?", ZANOPAT_DIGIT, 0, 0, ""},
      {"??????????", ZANOPAT_DIGIT, 0, 0, ""},
      {"1*2*3", ZANOPAT_ERROR, 0, 0, "'*'を複数指定することはできません。"},
      {"1?*", ZANOPAT_ERROR, 0, 0, "'*'と'?'を同時に指定することはできません。"},
      {"12a", ZANOPAT_ERROR, 0, 0, "検索Noの書式が正しくありません"},
      {"-1", ZANOPAT_ERROR, 0, 0, "検索Noの書式が正しくありません"},
      {"???????????", ZANOPAT_ERROR, 0, 0, "検索Noは最大10桁までです。"},
      {"2147483648", ZANOPAT_ERROR, 0, 0, "検索Noの値が大きすぎます。"},
      {"99999999999999999999999", ZANOPAT_ERROR, 0, 0, "検索Noの値が大きすぎます。"},
      {"2147483648*", ZANOPAT_ERROR, 0, 0, "検索Noの範囲の開始値が大きすぎます。"},
      {"1*2147483648", ZANOPAT_ERROR, 0, 0, "検索Noの範囲の終了値が大きすぎます。"},
  };
  for (const PatternCase& c : cases) {
    SCOPED_TRACE(c.text);
    // The junk values prove that all three outputs are written for every result, with zeros and an
    // empty message where there is nothing to report.
    DWORD start = 77, end = 77;
    CString message = "stale";
    EXPECT_EQ(ParseNoPattern(c.text, start, end, message), c.result);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
    EXPECT_STREQ(message, svy::Utf8ToCp932(c.message).c_str());
  }
}

struct GeneratorCase {
  const char* text;
  DWORD first, last;
  uint64_t count;
};

// Runs the generator of a pattern to its end.
void RunGenerator(const GeneratorCase& c) {
  SCOPED_TRACE(c.text);
  DWORD start, end;
  CString message;
  const int result = ParseNoPattern(c.text, start, end, message);
  ASSERT_GT(result, 0);
  // The caller owns the generator that is returned.
  std::unique_ptr<CNoGenerator> gen(MakeNoGenerator(result, c.text, start, end));
  ASSERT_TRUE(gen);
  uint64_t count = 0;
  DWORD no = 0, first = 0, last = 0;
  while (gen->Next(no)) {
    if (count == 0) first = no;
    else ASSERT_GT(no, last);
    // Together with the strict rise checked above, this limit catches a sequence that wraps
    // around, which might otherwise never end.
    ASSERT_LT(no, 0x80000000UL);
    last = no;
    ++count;
  }
  EXPECT_EQ(count, c.count);
  if (c.count) {
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
  EXPECT_FALSE(gen->Next(no)) << "an ended sequence stays ended";
}

TEST(ZaNoPatternTest, GeneratorsFirstLastCount) {
  const GeneratorCase cases[] = {
      {"3*5", 3, 5, 3},
      {"*5", 1, 5, 5},
      {"5*", 5, 5004, 5000},
      {"0*2", 1, 2, 2},
      {"7*3", 0, 0, 0},
      {"12", 12, 12, 1},
      {"2147483000*", 2147483000, 2147483647, 648},
      {"2147483647", 2147483647, 2147483647, 1},
      {"?", 1, 9, 9},
      {"??", 10, 99, 90},
      {"1?", 10, 19, 10},
      {"0?", 0, 9, 10},
      {"?5", 15, 95, 9},
      {"1?3?", 1030, 1939, 100},
      // ten digits: only the numbers below 2^31 are given, the first too large ends it
      {"214748364?", 2147483640, 2147483647, 8},
      {"21474836??", 2147483600, 2147483647, 48},
      {"3?????????", 0, 0, 0},
  };
  for (const GeneratorCase& c : cases) RunGenerator(c);
}

TEST(ZaNoPatternTest, TenMarksReachTheHighestNumberWithoutWrapping) {
  // 1,000,000,000 .. 2,147,483,647 is too long to run here: check both ends of it
  CDigitGenerator gen("??????????");
  DWORD no = 0;
  ASSERT_TRUE(gen.Next(no));
  EXPECT_EQ(no, 1000000000UL);
  // The last three digits run from 000 to 647 before the limit, which makes 648 numbers.
  CDigitGenerator tail("2147483???");
  DWORD last = 0;
  int count = 0;
  while (tail.Next(no)) last = no, ++count;
  EXPECT_EQ(count, 648);
  EXPECT_EQ(last, 2147483647UL);
}

}  // namespace
