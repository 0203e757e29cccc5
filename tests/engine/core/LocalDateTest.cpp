/*
 * Pins the text form, the calendar arithmetic and the clock reading of LocalDate. Many expected
 * values are written as text, so the round-trip test of Parse and ToString carries the tests after
 * it. Dates built by At have no time zone; the zone matters in the last test alone, which sets TZ
 * for the whole process around two calls of Now.
 */
#include "engine/core/LocalDate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using engine::LocalDate;

namespace {

// A bad set of fields fails the test but does not end it; the default date, midnight of
// 1970-01-01, is then returned.
LocalDate At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  auto date = LocalDate::FromFields(y, mo, d, h, mi, s);
  EXPECT_TRUE(date) << y << "-" << mo << "-" << d;
  return date.value_or(LocalDate{});
}

// Sets TZ for one test and puts the old value back.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // Copied before setenv, which may overwrite the text getenv points to. The copy stays empty if
    // TZ was not set, and the destructor then removes the variable again.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    // Makes the C library read the changed variable.
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_) setenv("TZ", old_->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }

 private:
  std::optional<std::string> old_;
};

}  // namespace

TEST(LocalDateTest, TextRoundTripsExactly) {
  for (const char* text : {"2026-12-23T08:41:07", "0001-01-01T00:00:00", "9999-12-31T23:59:59", "2024-02-29T12:00:00",
                           "1969-12-31T23:59:59", "2000-01-01T00:00:00"}) {
    auto date = LocalDate::Parse(text);
    ASSERT_TRUE(date) << text;
    EXPECT_EQ(date->ToString(), text);
    EXPECT_EQ(LocalDate::Parse(date->ToString()), date);
  }
  LocalDate d = At(2026, 12, 23, 8, 41, 7);
  EXPECT_EQ(d.Year(), 2026);
  EXPECT_EQ(d.Month(), 12);
  EXPECT_EQ(d.Day(), 23);
  EXPECT_EQ(d.Hour(), 8);
  EXPECT_EQ(d.Minute(), 41);
  EXPECT_EQ(d.Second(), 7);
}

TEST(LocalDateTest, ParseRejectsBadText) {
  // The signs in +026 and -1 catch a number reader that takes a sign as part of a field of the
  // right width.
  for (const char* text : {"",
                           "garbage",
                           "2026-12-23",
                           "2026-12-23 08:41:07",
                           "2026-12-23T08:41:07Z",
                           "2026-12-23T08:41:07.5",
                           " 2026-12-23T08:41:07",
                           "+026-12-23T08:41:07",
                           "2026-1a-23T08:41:07",
                           "2026-13-01T00:00:00",
                           "2026-00-10T00:00:00",
                           "2026-02-29T00:00:00",
                           "2024-02-30T00:00:00",
                           "2026-04-31T00:00:00",
                           "2026-12-00T00:00:00",
                           "2026-12-23T24:00:00",
                           "2026-12-23T23:60:00",
                           "2026-12-23T23:59:60",
                           "0000-01-01T00:00:00",
                           "2026/12/23T08:41:07",
                           "2026-12-23T-1:41:07"}) {
    EXPECT_FALSE(LocalDate::Parse(text)) << text;
  }
  // An embedded NUL must not end the text early.
  EXPECT_FALSE(LocalDate::Parse(std::string_view("2026-12-23T08:41:07\0", 20)));
}

TEST(LocalDateTest, AddDaysCrossesMonthAndYearEnds) {
  struct Case {
    LocalDate from;
    int days;
    const char* expected;
  };
  // From 2026-03-01, 365 days back is 2025-03-01 and the 366th gives 2025-02-28.
  for (const Case& c : {
           Case{At(2026, 12, 31, 23, 0, 0), 1, "2027-01-01T23:00:00"},
           Case{At(2027, 1, 1), -1, "2026-12-31T00:00:00"},
           Case{At(2024, 2, 28, 6), 1, "2024-02-29T06:00:00"},
           Case{At(2023, 2, 28, 6), 1, "2023-03-01T06:00:00"},
           Case{At(2026, 1, 31), 30, "2026-03-02T00:00:00"},
           Case{At(2026, 3, 1), -366, "2025-02-28T00:00:00"},
           Case{At(1970, 1, 1), -1, "1969-12-31T00:00:00"},
       }) {
    EXPECT_EQ(c.from.AddDays(c.days).ToString(), c.expected) << c.from.ToString() << " + " << c.days;
  }
}

TEST(LocalDateTest, DatePartAndFractionalDayDifference) {
  LocalDate t = At(2026, 12, 23, 18, 0, 0);
  EXPECT_EQ(t.DatePart().ToString(), "2026-12-23T00:00:00");
  // Before 1970 a count of seconds is negative, here -21600, and a division that rounds toward
  // zero would give 1970-01-01 instead.
  EXPECT_EQ(At(1969, 12, 31, 18).DatePart().ToString(), "1969-12-31T00:00:00");
  EXPECT_DOUBLE_EQ(LocalDate::DaysBetween(t.DatePart(), t), 0.75);
  EXPECT_DOUBLE_EQ(LocalDate::DaysBetween(t, t.DatePart()), -0.75);
  EXPECT_DOUBLE_EQ(LocalDate::DaysBetween(At(2026, 12, 31, 12), At(2027, 1, 2)), 1.5);
  // Midnight to the next midnight is exactly one day, also over the day
  // clocks change in many zones: the arithmetic is on the calendar.
  LocalDate midnight = At(2026, 3, 29);
  EXPECT_EQ(LocalDate::DaysBetween(midnight, midnight.AddDays(1)), 1.0);
  EXPECT_EQ(LocalDate::DaysBetween(At(2026, 12, 1), At(2027, 1, 1)), 31.0);
  EXPECT_LT(At(2026, 12, 23), At(2026, 12, 23, 0, 0, 1));
}

TEST(LocalDateTest, NowIsTheWallClockInTheLocalZone) {
  // POSIX zone strings need no zone database: "UTC0" and five hours west.
  LocalDate utc, west;
  std::time_t before, after;
  {
    ScopedTimeZone zone("UTC0");
    // Read on both sides of Now, so the check holds even if the second changes between the calls.
    before = std::time(nullptr);
    utc = LocalDate::Now();
    after = std::time(nullptr);
  }
  {
    ScopedTimeZone zone("XST5");
    west = LocalDate::Now();
  }
  auto fromEpoch = [](std::time_t t) { return LocalDate{}.AddSeconds(t); };
  EXPECT_GE(utc, fromEpoch(before));
  EXPECT_LE(utc, fromEpoch(after));
  double hours = LocalDate::DaysBetween(west, utc) * 24.0;
  // 0.01 hours is 36 seconds, room for the time between the two readings.
  EXPECT_NEAR(hours, 5.0, 0.01);
  EXPECT_EQ(LocalDate::Parse(utc.ToString()), utc);
}
