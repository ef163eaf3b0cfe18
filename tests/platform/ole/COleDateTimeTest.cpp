// Dates: fields, conversions from every source, and the texts a Japanese system gives.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <string>

#include "mfc/CString.h"
#include "ole/COleDateTime.h"
#include "ole/COleVariant.h"

namespace {

// Local time is Japan's for these tests, and the C library's locale something else.
class OleDateTime : public ::testing::Test {
 protected:
  // Both old settings are copied into strings, because the buffers behind the pointers from getenv
  // and setlocale may be overwritten by the later setenv and setlocale calls. m_hadTz keeps an
  // unset TZ apart from an empty one, so that TearDown can bring back either state.
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    m_hadTz = tz != nullptr;
    if (tz) m_tz = tz;
    // POSIX counts the offset westwards, so "JST-9" means nine hours ahead of UTC. The C library
    // takes the new value up with tzset.
    setenv("TZ", "JST-9", 1);
    tzset();
    m_locale = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "C");
  }
  void TearDown() override {
    if (m_hadTz) setenv("TZ", m_tz.c_str(), 1);
    else unsetenv("TZ");
    tzset();
    std::setlocale(LC_ALL, m_locale.c_str());
  }
  bool m_hadTz = false;
  std::string m_tz, m_locale;
};

TEST_F(OleDateTime, FormatsInTheJapaneseForms) {
  COleDateTime d(2026, 12, 26, 6, 5, 9);
  ASSERT_EQ(d.GetStatus(), COleDateTime::valid);
  // 26 December is day 360 of a 365-day year. %w counts from Sunday as 0, so Saturday gives 6, and
  // both week counts give 51. The "#" drops leading zeros, or turns %x into the long date.
  struct Case {
    const char* pattern;
    std::string want;
  } cases[] = {
      {"%x", "2026/12/26"},
      {"%c", "2026/12/26 6:05:09"},
      {"%X", "6:05:09"},
      {"%Y-%m-%d %H:%M:%S", "2026-12-26 06:05:09"},
      {"%#m/%#d %#H:%M", "12/26 6:05"},
      {"%y %j %w %U %W", "26 360 6 51 51"},
      {"%a %A %b %B %I %p", "Sat Saturday Dec December 06 AM"},
      {"%#x", SJIS("2026年12月26日")},
      {"100%%", "100%"},
      {SJIS("%Y年%m月"), SJIS("2026年12月")},
  };
  for (const auto& c : cases) EXPECT_EQ(d.Format(c.pattern).str(), c.want) << c.pattern;
  EXPECT_EQ(d.Format().str(), "2026/12/26 6:05:09");
  EXPECT_EQ(d.Format(VAR_DATEVALUEONLY).str(), "2026/12/26");
  EXPECT_EQ(d.Format(VAR_TIMEVALUEONLY).str(), "6:05:09");
  EXPECT_EQ(COleDateTime(2026, 1, 5, 0, 0, 0).Format().str(), "2026/01/05");   // midnight: the date alone
  EXPECT_EQ(COleDateTime(1899, 12, 30, 13, 0, 0).Format().str(), "13:00:00");  // day zero: the time alone
  EXPECT_EQ(COleDateTime(2026, 12, 26, 18, 0, 0).Format("%I %p").str(), "06 PM");
}

TEST_F(OleDateTime, AnInvalidDateHasNoFieldsAndTheLibrarysText) {
  COleDateTime d(2026, 2, 29, 0, 0, 0);  // not a leap year
  EXPECT_EQ(d.GetStatus(), COleDateTime::invalid);
  EXPECT_EQ(d.GetYear(), AFX_OLE_DATETIME_ERROR);
  EXPECT_EQ(d.GetDayOfWeek(), AFX_OLE_DATETIME_ERROR);
  EXPECT_EQ(d.Format().str(), "Invalid DateTime");
  EXPECT_EQ(d.Format("%x").str(), "Invalid DateTime");
  SYSTEMTIME st;
  EXPECT_FALSE(d.GetAsSystemTime(st));
  // Each row puts one field just outside its range: a year below 100 or above 9999, month 0, 31
  // April, hour 24, minute 60, second 60. SetDateTime answers 1 for a refusal and leaves the
  // object marked invalid.
  struct Bad {
    int y, mo, d, h, mi, s;
  } bad[] = {{99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}, {2026, 0, 1, 0, 0, 0}, {2026, 4, 31, 0, 0, 0},
             {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60}};
  for (const auto& b : bad) {
    COleDateTime x;
    EXPECT_EQ(x.SetDateTime(b.y, b.mo, b.d, b.h, b.mi, b.s), 1) << b.y << "-" << b.mo << "-" << b.d;
    EXPECT_EQ(x.GetStatus(), COleDateTime::invalid);
  }
  // A null date is a state of its own: it formats as empty text, where an invalid one gives the
  // library's message.
  COleDateTime n;
  n.SetStatus(COleDateTime::null);
  EXPECT_EQ(n.Format().str(), "");
  EXPECT_EQ(n.Format("%x").str(), "");
  // A day count of 1e9 lies far beyond 2958465, the number of 9999-12-31.
  EXPECT_EQ(COleDateTime(1e9).GetStatus(), COleDateTime::invalid);
}

TEST_F(OleDateTime, FieldsAndTheEdgesOfTheRange) {
  // dt counts days from 1899-12-30, and dow runs from 1 for Sunday to 7 for Saturday. Below zero
  // the whole part counts days backwards while the fraction is still the time of day: -1.25 is one
  // day before day zero, at a quarter of a day, so 1899-12-29 06:00.
  struct Case {
    int y, mo, d, h, mi, s;
    double dt;
    int dow;
  } cases[] = {
      {1899, 12, 30, 0, 0, 0, 0.0, 7},       {1899, 12, 30, 12, 0, 0, 0.5, 7},   {1899, 12, 29, 6, 0, 0, -1.25, 6},
      {1900, 1, 1, 0, 0, 0, 2.0, 2},         {100, 1, 1, 0, 0, 0, -657434.0, 6}, {2000, 2, 29, 18, 0, 0, 36585.75, 3},
      {9999, 12, 31, 0, 0, 0, 2958465.0, 6},
  };
  for (const auto& c : cases) {
    COleDateTime d(c.y, c.mo, c.d, c.h, c.mi, c.s);
    ASSERT_EQ(d.GetStatus(), COleDateTime::valid) << c.y;
    EXPECT_DOUBLE_EQ(d.m_dt, c.dt) << c.y << "-" << c.mo << "-" << c.d;
    // Built from the expected number and not from d, so that an error in one direction cannot be
    // cancelled by the same error in the other.
    COleDateTime back(c.dt);
    EXPECT_EQ(back.GetYear(), c.y);
    EXPECT_EQ(back.GetMonth(), c.mo);
    EXPECT_EQ(back.GetDay(), c.d);
    EXPECT_EQ(back.GetHour(), c.h);
    EXPECT_EQ(back.GetMinute(), c.mi);
    EXPECT_EQ(back.GetSecond(), c.s);
    EXPECT_EQ(back.GetDayOfWeek(), c.dow) << c.y << "-" << c.mo << "-" << c.d;
  }
  EXPECT_EQ(COleDateTime(2026, 12, 31, 0, 0, 0).GetDayOfYear(), 365);
  EXPECT_EQ(COleDateTime(2024, 12, 31, 0, 0, 0).GetDayOfYear(), 366);
  // the last second of the range does not round over into a year that is none
  EXPECT_EQ(COleDateTime(svy::ole::kMaxDate).Format().str(), "9999/12/31 23:59:59");
  // a negative date's time runs forward: 1899-12-29 06:00 comes before day zero
  EXPECT_LT(COleDateTime(1899, 12, 29, 6, 0, 0), COleDateTime(1899, 12, 30, 0, 0, 0));
  // As raw numbers these are -1.25 and -1.75, which sort the wrong way round, so the comparison
  // has to go by the moment and not by m_dt.
  EXPECT_LT(COleDateTime(1899, 12, 29, 6, 0, 0), COleDateTime(1899, 12, 29, 18, 0, 0));
  EXPECT_GT(COleDateTime(2026, 1, 1, 0, 0, 1), COleDateTime(2026, 1, 1, 0, 0, 0));
}

TEST_F(OleDateTime, FromVariants) {
  struct Case {
    COleVariant v;
    COleDateTime::DateTimeStatus status;
    const char* text;
  } cases[] = {
      {COleVariant(COleDateTime(2026, 12, 26, 6, 5, 9)), COleDateTime::valid, "2026/12/26 6:05:09"},
      {COleVariant("2026/12/26 6:05:09"), COleDateTime::valid, "2026/12/26 6:05:09"},
      {COleVariant(45000.25), COleDateTime::valid, "2023/03/15 6:00:00"},
      {COleVariant(45000L), COleDateTime::valid, "2023/03/15"},
      {COleVariant(), COleDateTime::valid, "1899/12/30"},
      {COleVariant("not a date"), COleDateTime::invalid, "Invalid DateTime"},
      {COleVariant(1e12), COleDateTime::invalid, "Invalid DateTime"},
  };
  for (const auto& c : cases) {
    COleDateTime d(static_cast<const VARIANT&>(c.v));
    EXPECT_EQ(d.GetStatus(), c.status) << c.text;
    EXPECT_EQ(d.Format().str(), c.text);
  }
  // VT_NULL gives an invalid date, whereas the empty variant in the table above converts as 0 and
  // gives day zero.
  VARIANT n;
  VariantInit(&n);
  n.vt = VT_NULL;
  EXPECT_EQ(COleDateTime(n).GetStatus(), COleDateTime::invalid);
}

TEST_F(OleDateTime, FromTimesAndFileTimesInLocalTime) {
  EXPECT_EQ(COleDateTime((time_t)0).Format().str(), "1970/01/01 9:00:00");
  // beyond 2038: times are 64-bit
  EXPECT_EQ(COleDateTime((time_t)4102444800LL).Format().str(), "2100/01/01 9:00:00");
  // -1 is what the C time functions return on failure, so it is refused and not read as the second
  // before 1970.
  EXPECT_EQ(COleDateTime((time_t)-1).GetStatus(), COleDateTime::invalid);
  FILETIME ft;
  // A FILETIME counts units of 100 ns from 1601. The large constant is the start of 1970 on that
  // scale, and a day adds 86400 seconds of 10000000 units.
  uint64_t ticks = 116444736000000000ull + 10000000ull * 86400;  // 1970-01-02 00:00 UTC
  ft.dwLowDateTime = (DWORD)ticks;
  ft.dwHighDateTime = (DWORD)(ticks >> 32);
  EXPECT_EQ(COleDateTime(ft).Format().str(), "1970/01/02 9:00:00");
  // The third member is the day of the week, given here as 0 although the date is a Saturday. The
  // 6 read back below shows that it is worked out from the date. The 500 ms do not push the second
  // up to 10.
  SYSTEMTIME st{2026, 12, 0, 26, 6, 5, 9, 500};
  COleDateTime d(st);
  EXPECT_EQ(d.Format().str(), "2026/12/26 6:05:09");
  SYSTEMTIME back{};
  ASSERT_TRUE(d.GetAsSystemTime(back));
  EXPECT_EQ(back.wYear, 2026);
  EXPECT_EQ(back.wDayOfWeek, 6);
  EXPECT_EQ(back.wSecond, 9);
  // The clock is read before and after, and the bounds are inclusive because all three readings
  // may fall in the same second.
  time_t before = time(nullptr);
  COleDateTime now = COleDateTime::GetCurrentTime();
  EXPECT_EQ(now.GetStatus(), COleDateTime::valid);
  EXPECT_GE(now, COleDateTime(before));
  EXPECT_LE(now, COleDateTime(time(nullptr)));
}

TEST_F(OleDateTime, ParseReadsWhatFormatWrites) {
  // The four dates make Format choose different texts: date with time, date alone at midnight,
  // time alone on day zero, and the lowest year.
  for (const COleDateTime& d : {COleDateTime(2026, 12, 26, 6, 5, 9), COleDateTime(2026, 1, 5, 0, 0, 0),
                                COleDateTime(1899, 12, 30, 23, 59, 0), COleDateTime(100, 1, 1, 0, 0, 1)}) {
    COleDateTime p;
    ASSERT_TRUE(p.ParseDateTime(d.Format())) << d.Format();
    EXPECT_EQ(p, d) << d.Format();
  }
  COleDateTime p;
  // The dropped part becomes zero, midnight or day zero, which is why Format then shows the other
  // part alone.
  EXPECT_TRUE(p.ParseDateTime("2026/12/26 6:05:09", VAR_DATEVALUEONLY));
  EXPECT_EQ(p.Format().str(), "2026/12/26");
  EXPECT_TRUE(p.ParseDateTime("2026/12/26 6:05:09", VAR_TIMEVALUEONLY));
  EXPECT_EQ(p.Format().str(), "6:05:09");
  // p still holds a valid time when the loop starts, so the first round also shows that a failed
  // parse does not leave the old status. Incomplete dates, an hour without minutes, hour 26,
  // trailing text and month-first order are refused.
  for (const char* bad : {"", "2026", "2026/12", "2026/12/26 6", "26:00", "2026/12/26x", "12/26/2026 6:05"}) {
    EXPECT_FALSE(p.ParseDateTime(bad)) << bad;
    EXPECT_EQ(p.GetStatus(), COleDateTime::invalid);
  }
}

}  // namespace
