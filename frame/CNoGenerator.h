// The numbers a point search examines: a range ("3*5", "5*", "12") or the numbers a
// digit pattern stands for ("1?" is 10 to 19), and the parser of the number field that
// picks between them. Every number given out is below 2^31 and each sequence rises
// strictly, so it always ends.
#pragma once
#include <cstdint>

#include "mfc/CArray.h"
#include "mfc/CString.h"
#include "win32/WinTypes.h"

class CNoGenerator {
 public:
  // 1 with the next number in `no`, 0 when there is none left.
  virtual BOOL Next(DWORD& no) = 0;
  virtual ~CNoGenerator() = default;
};

class CRangeGenerator : public CNoGenerator {
 public:
  CRangeGenerator(DWORD start, DWORD end) : m_current(start), m_end(end) {}
  BOOL Next(DWORD& no) override;

 private:
  // wider than a number, so stepping past the end never wraps round to the start
  uint64_t m_current;
  uint64_t m_end;
};

class CDigitGenerator : public CNoGenerator {
 public:
  explicit CDigitGenerator(const CString& pattern);
  BOOL Next(DWORD& no) override;

 private:
  CString m_pattern;
  CArray<int, int> m_positions;  // of the '?', ascending
  // ten '?' stand for up to 9,999,999,999, beyond 32 bits
  uint64_t m_counter = 0;
  uint64_t m_max = 0;
};

// Results of ParseNoPattern.
enum {
  ZANOPAT_ERROR = -1,  // `message` says why
  ZANOPAT_EMPTY = 0,
  ZANOPAT_DIGIT = 1,  // a digit pattern: CDigitGenerator over the text
  ZANOPAT_RANGE = 2,  // start .. end (a single number is a range of one)
};

// Reads the number field. Start and end are 0 unless a range was read; an open range
// "5*" covers 5000 numbers, up to 2147483647 at most.
int ParseNoPattern(const CString& text, DWORD& start, DWORD& end, CString& message);

// The generator for a parse result (null for an empty pattern or an error).
CNoGenerator* MakeNoGenerator(int result, const CString& text, DWORD start, DWORD end);
