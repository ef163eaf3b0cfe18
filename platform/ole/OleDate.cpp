/*
 * Converts automation dates to calendar fields and back, and writes and reads them as text.
 * Reading a date goes through Split, which separates day and second, and then through the
 * day-count arithmetic; the formatters work on the fields that come out. Dates made from fields,
 * parsed text or local time pass through PartsToDate, which checks the ranges and puts the time on
 * the correct side of a negative day.
 */
#include "ole/OleDate.h"

#include <cmath>
#include <cstdio>

#include "win32/Mbcs.h"

namespace svy::ole {
namespace {

// Counts years from March, so that a leap day falls at the end of its year, and groups them in
// eras of 400 years, which are 146097 days each. For 1899-12-30 the era is 4, the year of the era
// 299 and the day of that year 304, which gives -25569. The -399 makes the division round down for
// negative years.
int64_t DaysFromCivil(int64_t y, int m, int d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;  // days since 1970-01-01
}

// The inverse of DaysFromCivil, with the same March-based year. Day 304 of the year gives mp 9,
// which is month 12, day 30; mp 10 and 11 are January and February, which belong to the next
// calendar year.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = (int)(doy - (153 * mp + 2) / 5 + 1);
  m = (int)(mp < 10 ? mp + 3 : mp - 9);
  y = (int)(yoe + era * 400 + (m <= 2));
}

// The month must be 1 to 12, as it indexes the table; PartsToDate tests it before calling. 1900
// has 28 days in February, 2000 has 29.
int DaysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

const int64_t kDayZero = DaysFromCivil(1899, 12, 30);
const int64_t kLastDay = DaysFromCivil(9999, 12, 31) - kDayZero;

// Split a date into its day (calendar offset from day zero) and second of the day.
bool Split(DATE dt, int64_t& day, int64_t& secs) {
  // Written as a negated range test so that a NaN, which fails both comparisons, is refused too.
  if (!(dt >= kMinDate && dt <= kMaxDate)) return false;
  double ip = std::trunc(dt);
  day = (int64_t)ip;
  // The fraction counts forward from midnight whatever the sign: -1.25 gives day -1 and 21600
  // seconds. Rounding can reach a full day, as 1.999999 does with 86399.9, and then becomes
  // midnight of the next day. The last day has no next one and stays at 23:59:59.
  secs = std::llround(std::fabs(dt - ip) * 86400.0);
  if (secs >= 86400) {
    if (day + 1 > kLastDay) {
      secs = 86399;
    } else {
      secs -= 86400;
      ++day;
    }
  }
  return true;
}

std::string Printf(const char* fmt, int v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

std::string ShortDate(const DateParts& p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", p.year, p.month, p.day);
  return buf;
}

std::string LongDate(const DateParts& p) {
  static const std::string nen = Utf8ToCp932("年"), gatsu = Utf8ToCp932("月"), nichi = Utf8ToCp932("日");
  return std::to_string(p.year) + nen + std::to_string(p.month) + gatsu + std::to_string(p.day) + nichi;
}

std::string TimeText(const DateParts& p) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d:%02d", p.hour, p.minute, p.second);
  return buf;
}

// Reads one to maxLen digits and leaves i on the first unit not taken. The limit also keeps v from
// overflowing.
bool Digits(std::string_view s, size_t& i, int maxLen, int& v) {
  size_t start = i;
  v = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9' && (int)(i - start) < maxLen) v = v * 10 + (s[i++] - '0');
  return i > start;
}

}  // namespace

bool DateToParts(DATE dt, DateParts& p) {
  int64_t day, secs;
  if (!Split(dt, day, secs)) return false;
  int64_t z = day + kDayZero;
  CivilFromDays(z, p.year, p.month, p.day);
  p.hour = (int)(secs / 3600);
  p.minute = (int)(secs / 60 % 60);
  p.second = (int)(secs % 60);
  // Adding 7 lifts the negative remainder of days before 1970: -25569 leaves -5, and -5 + 11 is 6,
  // a Saturday.
  p.dayOfWeek = (int)(((z % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  p.dayOfYear = (int)(z - DaysFromCivil(p.year, 1, 1) + 1);
  return true;
}

bool PartsToDate(int year, int month, int day, int hour, int minute, int second, DATE& dt) {
  if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) || hour < 0 ||
      hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
    return false;
  int64_t d = DaysFromCivil(year, month, day) - kDayZero;
  double frac = (hour * 3600 + minute * 60 + second) / 86400.0;
  // On a negative day the fraction is subtracted, so 1899-12-29 06:00 is -1 - 0.25 = -1.25, the
  // form Split reads back.
  dt = d >= 0 ? (double)d + frac : (double)d - frac;
  return true;
}

// Raw values of negative dates run backwards within a day: -1.25 is later than -1.0. Here they
// become -0.75 and -1.0, which compare in the order of time.
double DateToLinear(DATE dt) {
  double ip = std::trunc(dt);
  return ip + std::fabs(dt - ip);
}

bool LocalTimeToDate(int64_t seconds, DATE& dt) {
  time_t t = (time_t)seconds;
  struct tm tm;
  if (!localtime_r(&t, &tm)) return false;
  return PartsToDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, dt);
}

std::string FormatDateDefault(DATE dt, bool dateOnly, bool timeOnly) {
  DateParts p;
  if (!DateToParts(dt, p)) return std::string();
  if (dateOnly) return ShortDate(p);
  if (timeOnly) return TimeText(p);
  bool midnight = p.hour == 0 && p.minute == 0 && p.second == 0;
  bool dayZero = p.year == 1899 && p.month == 12 && p.day == 30;
  // Tested before day zero, so that midnight of 1899-12-30 gives the date and not an empty-looking
  // 0:00:00.
  if (midnight) return ShortDate(p);
  if (dayZero) return TimeText(p);
  return ShortDate(p) + " " + TimeText(p);
}

std::string FormatDatePattern(DATE dt, std::string_view f) {
  static const char* const kDays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  static const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
  DateParts p;
  if (!DateToParts(dt, p)) return std::string();
  std::string out;
  for (size_t i = 0; i < f.size(); ++i) {
    unsigned char c = (unsigned char)f[i];
    // A double-byte character is copied whole; its second byte can have a value that would itself
    // pass for a lead byte.
    if (_ismbblead(c) && i + 1 < f.size()) {
      out += f.substr(i, 2);
      ++i;
      continue;
    }
    if (c != '%' || i + 1 >= f.size()) {
      out += (char)c;
      continue;
    }
    bool alt = f[i + 1] == '#';
    if (alt && i + 2 >= f.size()) {
      out += f.substr(i);
      break;
    }
    char code = f[i + (alt ? 2 : 1)];
    i += alt ? 2 : 1;
    // The '#' flag drops the leading zero: day 5 is "05" for %d and "5" for %#d.
    const char* two = alt ? "%d" : "%02d";
    switch (code) {
      case 'a': out += std::string(kDays[p.dayOfWeek], 3); break;
      case 'A': out += kDays[p.dayOfWeek]; break;
      case 'b': out += std::string(kMonths[p.month - 1], 3); break;
      case 'B': out += kMonths[p.month - 1]; break;
      case 'c': out += (alt ? LongDate(p) : ShortDate(p)) + " " + TimeText(p); break;
      case 'd': out += Printf(two, p.day); break;
      case 'H': out += Printf(two, p.hour); break;
      case 'I': out += Printf(two, p.hour % 12 == 0 ? 12 : p.hour % 12); break;
      case 'j': out += Printf(alt ? "%d" : "%03d", p.dayOfYear); break;
      case 'm': out += Printf(two, p.month); break;
      case 'M': out += Printf(two, p.minute); break;
      case 'p': out += p.hour < 12 ? "AM" : "PM"; break;
      case 'S': out += Printf(two, p.second); break;
      // Weeks start on Sunday, and days before the first Sunday are week 0. With January 1 a
      // Monday, that day gives (0 + 7 - 1) / 7 = 0 and January 7 gives (6 + 7 - 0) / 7 = 1. %W
      // below does the same with Monday moved to 0.
      case 'U': out += Printf(two, (p.dayOfYear - 1 + 7 - p.dayOfWeek) / 7); break;
      case 'w': out += Printf("%d", p.dayOfWeek); break;
      case 'W': out += Printf(two, (p.dayOfYear - 1 + 7 - (p.dayOfWeek + 6) % 7) / 7); break;
      case 'x': out += alt ? LongDate(p) : ShortDate(p); break;
      case 'X': out += TimeText(p); break;
      case 'y': out += Printf(two, p.year % 100); break;
      case 'Y': out += Printf("%d", p.year); break;
      case 'z':
      case 'Z': break;  // a date carries no time zone
      case '%': out += '%'; break;
      default:  // not a field: kept as written
        out += '%';
        if (alt) out += '#';
        out += code;
    }
  }
  return out;
}

// The first number is the year if a date separator follows it, otherwise the hour, and without a
// date the day stays 1899-12-30. "6:05" therefore gives 21900 / 86400, about 0.2535. Ranges are
// left to PartsToDate, and dt is untouched on failure.
bool ParseDateText(std::string_view s, DATE& dt) {
  size_t i = 0;
  auto skipBlanks = [&] {
    while (i < s.size() && s[i] == ' ') ++i;
  };
  skipBlanks();
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  size_t start = i;
  int first;
  if (!Digits(s, i, 4, first)) return false;
  bool haveDate = false;
  if (i < s.size() && (s[i] == '/' || s[i] == '-')) {
    char sep = s[i++];
    year = first;
    if (!Digits(s, i, 2, month) || i >= s.size() || s[i++] != sep || !Digits(s, i, 2, day)) return false;
    haveDate = true;
    skipBlanks();
    start = i;
    if (i < s.size() && !Digits(s, i, 2, first)) return false;
  }
  // After a date, i still equals start when the text has ended, and the time stays midnight.
  // Otherwise the number just read is the hour.
  if (i > start || !haveDate) {
    // the time: H:MM or H:MM:SS
    hour = first;
    if (i >= s.size() || s[i++] != ':' || !Digits(s, i, 2, minute)) return false;
    if (i < s.size() && s[i] == ':') {
      ++i;
      if (!Digits(s, i, 2, second)) return false;
    }
  }
  skipBlanks();
  if (i != s.size()) return false;
  return PartsToDate(year, month, day, hour, minute, second, dt);
}

}  // namespace svy::ole
