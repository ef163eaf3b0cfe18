// Automation dates (DATE): days since 1899-12-30 with the time of day as the
// fraction, a negative date keeping a positive time (-1.25 is 1899-12-29 06:00).
// The calendar arithmetic is done in 64-bit whole days and seconds.
#pragma once
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "win32/WinTypes.h"

typedef double DATE;

namespace svy::ole {

// The range of automation dates: 100-01-01 to 9999-12-31 23:59:59.
constexpr double kMinDate = -657434.99999999;  // 100-01-01 23:59:59: a negative date's time runs away from zero
constexpr double kMaxDate = 2958465.99999999;

struct DateParts {
  int year = 1899, month = 12, day = 30, hour = 0, minute = 0, second = 0;
  int dayOfWeek = 0;  // 0 is Sunday
  int dayOfYear = 1;  // 1 is the first of January
};

// The calendar fields of a date, rounded to the second; false outside the range.
bool DateToParts(DATE dt, DateParts& p);
// The date of calendar fields; false when a field is out of its range (month 1-12,
// a day of that month, hour 0-23, minute and second 0-59, year 100-9999).
bool PartsToDate(int year, int month, int day, int hour, int minute, int second, DATE& dt);
// A date laid out on one line for ordering: days plus the fraction of the day.
double DateToLinear(DATE dt);

// Local time of a count of seconds since 1970; false when the C library cannot say.
bool LocalTimeToDate(int64_t seconds, DATE& dt);

// The default text of a date on a Japanese system: "2026/12/26 6:05:09"; the date
// alone when the time is midnight, the time alone on the day zero. `dateOnly` and
// `timeOnly` ask for just one half.
std::string FormatDateDefault(DATE dt, bool dateOnly, bool timeOnly);
// strftime-like fields over a date, "%x" and "%c" in the Japanese short forms
// ("2026/12/26", "2026/12/26 6:05:09"), "%#x"/"%#c" in the long ones; the result
// and the pattern are code page 932.
std::string FormatDatePattern(DATE dt, std::string_view pattern);
// A date from text in the forms the default format gives (also with '-' between the
// date's parts, and with two-digit seconds optional); false for anything else.
bool ParseDateText(std::string_view text, DATE& dt);

}  // namespace svy::ole
