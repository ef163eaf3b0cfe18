#include "suite/SvyMarRtn.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// Adds one unit at the last digit of a text of decimal digits; true when it carried out.
bool Increment(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

}  // namespace

double Svy_MarRtn(double dValue, int nDecimal, int nRule) {
  if (!std::isfinite(dValue)) return dValue;
  if (nDecimal < 0) nDecimal = 0;
  if (nDecimal > 10) nDecimal = 10;
  // shortest round-trip form in scientific notation: d.ddddde±x
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, dValue, std::chars_format::scientific);
  std::string s(buf, res.ptr);
  bool neg = false;
  if (!s.empty() && s[0] == '-') {
    neg = true;
    s.erase(0, 1);
  }
  size_t e = s.find('e');
  int exp = std::atoi(s.c_str() + e + 1);
  std::string mant;
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') mant += s[i];
  // digits before the point: exp + 1; keep exp + 1 + nDecimal digits
  long keep = (long)exp + 1 + nDecimal;
  std::string kept, rest;
  if (keep <= 0) {
    rest = std::string((size_t)(-keep), '0') + mant;
  } else if ((size_t)keep >= mant.size()) {
    kept = mant + std::string((size_t)keep - mant.size(), '0');
  } else {
    kept = mant.substr(0, (size_t)keep);
    rest = mant.substr((size_t)keep);
  }
  bool anyRest = rest.find_first_not_of('0') != std::string::npos;
  bool up = false;
  if (nRule == 1) up = false;
  else if (nRule == 2) up = anyRest;
  else up = !rest.empty() && rest[0] >= '5';
  if (kept.empty()) kept = "0";
  if (up) Increment(kept);
  // kept holds the value times 10^nDecimal as an integer text
  std::string text = kept;
  if ((long)text.size() <= nDecimal) text = std::string((size_t)(nDecimal + 1 - (long)text.size()), '0') + text;
  text.insert(text.size() - (size_t)nDecimal, ".");
  double v = std::strtod(text.c_str(), nullptr);
  return neg ? -v : v;
}
