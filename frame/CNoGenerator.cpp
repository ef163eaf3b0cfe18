#include "frame/CNoGenerator.h"

#include <cstring>

#include "win32/Mbcs.h"

namespace {

constexpr uint64_t kNoLimit = 0x80000000ULL;  // numbers stay below this
constexpr int kMaxDigits = 10;                // decimal digits of 2147483647
constexpr uint64_t kOpenRange = 4999;         // an open range covers 5000 numbers

// Decimal digits of [b, e), saturating at kNoLimit so that no length of text overflows.
uint64_t ReadDigits(const char* b, const char* e) {
  uint64_t v = 0;
  for (; b < e; ++b) {
    v = v * 10 + static_cast<uint64_t>(*b - '0');
    if (v >= kNoLimit) return kNoLimit;
  }
  return v;
}

}  // namespace

BOOL CRangeGenerator::Next(DWORD& no) {
  if (m_current > m_end || m_current >= kNoLimit) return FALSE;
  no = static_cast<DWORD>(m_current++);
  return TRUE;
}

CDigitGenerator::CDigitGenerator(const CString& pattern) : m_pattern(pattern) {
  const char* s = pattern;
  const int len = static_cast<int>(std::strlen(s));
  int marks = 0;
  for (int i = 0; i < len; ++i) {
    if (s[i] != '?') continue;
    m_positions.Add(i);
    // more marks than a number can have digits give no number at all
    if (++marks <= kMaxDigits + 1) m_max = m_max * 10 + 9;
  }
  if (marks > kMaxDigits) {
    m_max = 0;
    m_counter = 1;
    return;
  }
  // a leading '?' never stands for a leading 0: "?" is 1 to 9, "??" 10 to 99
  if (marks > 0 && s[0] == '?') {
    m_counter = 1;
    for (int i = 1; i < marks; ++i) m_counter *= 10;
  }
}

BOOL CDigitGenerator::Next(DWORD& no) {
  if (m_counter > m_max) return FALSE;
  CString copy = m_pattern;
  char* p = copy.GetBuffer(copy.GetLength());
  uint64_t c = m_counter;
  for (INT_PTR i = m_positions.GetSize() - 1; i >= 0; --i) {
    p[m_positions[i]] = static_cast<char>('0' + c % 10);
    c /= 10;
  }
  const uint64_t v = ReadDigits(p, p + std::strlen(p));
  copy.ReleaseBuffer();
  // the numbers rise with the counter: the first one too large ends the sequence
  if (v >= kNoLimit) {
    m_counter = m_max + 1;
    return FALSE;
  }
  ++m_counter;
  no = static_cast<DWORD>(v);
  return TRUE;
}

int ParseNoPattern(const CString& text, DWORD& start, DWORD& end, CString& message) {
  start = end = 0;
  message.Empty();
  const char* s = text;
  const int len = static_cast<int>(std::strlen(s));
  if (len == 0) return ZANOPAT_EMPTY;
  bool digit = false;
  int star = -1;
  for (int i = 0; i < len; ++i) {
    const char c = s[i];
    if (c >= '0' && c <= '9') continue;
    if (c == '?') {
      digit = true;
    } else if (c == '*') {
      if (star >= 0) {
        message = SJIS("'*'を複数指定することはできません。");
        return ZANOPAT_ERROR;
      }
      star = i;
    } else {
      message = SJIS("検索Noの書式が正しくありません");
      return ZANOPAT_ERROR;
    }
  }
  if (digit && star >= 0) {
    message = SJIS("'*'と'?'を同時に指定することはできません。");
    return ZANOPAT_ERROR;
  }
  if (digit) {
    if (len > kMaxDigits) {
      message.Format(SJIS("検索Noは最大%d桁までです。"), kMaxDigits);
      return ZANOPAT_ERROR;
    }
    return ZANOPAT_DIGIT;
  }
  if (star < 0) {
    const uint64_t v = ReadDigits(s, s + len);
    if (v >= kNoLimit) {
      message = SJIS("検索Noの値が大きすぎます。");
      return ZANOPAT_ERROR;
    }
    start = end = static_cast<DWORD>(v);
    return ZANOPAT_RANGE;
  }
  uint64_t from = 1;
  if (star > 0) {
    from = ReadDigits(s, s + star);
    if (from >= kNoLimit) {
      message = SJIS("検索Noの範囲の開始値が大きすぎます。");
      return ZANOPAT_ERROR;
    }
    if (from == 0) from = 1;
  }
  uint64_t to;
  if (star + 1 < len) {
    to = ReadDigits(s + star + 1, s + len);
    if (to >= kNoLimit) {
      message = SJIS("検索Noの範囲の終了値が大きすぎます。");
      return ZANOPAT_ERROR;
    }
  } else {
    // in integers, and capped at the highest number, which bit 31 of an item never reaches
    to = from + kOpenRange;
    if (to >= kNoLimit) to = kNoLimit - 1;
  }
  start = static_cast<DWORD>(from);
  end = static_cast<DWORD>(to);
  return ZANOPAT_RANGE;
}

CNoGenerator* MakeNoGenerator(int result, const CString& text, DWORD start, DWORD end) {
  if (result == ZANOPAT_DIGIT) return new CDigitGenerator(text);
  if (result == ZANOPAT_RANGE) return new CRangeGenerator(start, end);
  return nullptr;
}
