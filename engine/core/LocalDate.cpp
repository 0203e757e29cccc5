/*
 * Keeps a date and time as one signed count of seconds from 1970-01-01T00:00:00 on the local
 * clock, with no time zone stored. FromFields checks the fields and packs them through
 * DaysFromCivil; Now and Parse both go through it. The getters go the other way, splitting the
 * count into whole days for CivilFromDays and a remainder for the time of day. Both directions
 * rely on floor division so that counts below zero work.
 */
#include "engine/core/LocalDate.h"

#include <cstdio>
#include <ctime>

namespace engine {

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, which puts the leap day last; January and February therefore
  // belong to the year before.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // An era is 400 years, or 146097 days, and 719468 is the day number of 1970-01-01 counted from
  // 0000-03-01. For that date y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 +
  // 135080 - 719468 gives 0.
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct Civil {
  int year;
  int month;
  int day;
};

Civil CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Takes the leap days out before dividing by 365. The last term matters only on the era's final
  // day: doe 146096 gives 145999 / 365 = 399, where 400 would come out without it.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March = 0, so 10 and 11 are January and February, which the next line
  // moves into the following calendar year.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2);
  return {static_cast<int>(y), static_cast<int>(m), static_cast<int>(d)};
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Floor division, so times before 1970 still get the right day.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  // C++ division truncates towards zero: -1 / 86400 is 0, but the second before 1970 belongs to
  // day -1.
  std::int64_t q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Reads exactly `width` decimal digits at text[pos].
std::optional<int> Digits(std::string_view text, std::size_t pos, std::size_t width) {
  int value = 0;
  for (std::size_t i = pos; i < pos + width; ++i) {
    char c = text[i];
    // Signs and spaces are refused as well. The index is not checked here; Parse has already made
    // sure of the length.
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

LocalDate LocalDate::Now() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0. A leap second can give tm_sec 60, which FromFields
  // would refuse, leaving an empty optional to dereference, so it is held at 59.
  return *FromFields(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                     local.tm_sec > 59 ? 59 : local.tm_sec);
}

std::optional<LocalDate> LocalDate::FromFields(int year, int month, int day, int hour, int minute, int second) {
  // The month must be checked before DaysInMonth, which uses it as an array index.
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
  std::int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  return LocalDate(days * kSecondsPerDay + hour * 3600 + minute * 60 + second);
}

std::optional<LocalDate> LocalDate::Parse(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  auto y = Digits(text, 0, 4), mo = Digits(text, 5, 2), d = Digits(text, 8, 2);
  auto h = Digits(text, 11, 2), mi = Digits(text, 14, 2), s = Digits(text, 17, 2);
  if (!y || !mo || !d || !h || !mi || !s) return std::nullopt;
  // Well-formed text can still name no real date: 2023-02-30 passes the digit checks and is
  // refused here.
  return FromFields(*y, *mo, *d, *h, *mi, *s);
}

std::string LocalDate::ToString() const {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", Year(), Month(), Day(), Hour(), Minute(), Second());
  return text;
}

// Rounds down to midnight of the same day, also before 1970.
LocalDate LocalDate::DatePart() const { return LocalDate(FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay); }

LocalDate LocalDate::AddDays(int days) const {
  return LocalDate(seconds_ + static_cast<std::int64_t>(days) * kSecondsPerDay);
}

LocalDate LocalDate::AddSeconds(std::int64_t seconds) const { return LocalDate(seconds_ + seconds); }

double LocalDate::DaysBetween(LocalDate from, LocalDate to) {
  // The result is fractional and signed: twelve hours forward is 0.5, twelve hours back -0.5.
  return static_cast<double>(to.seconds_ - from.seconds_) / static_cast<double>(kSecondsPerDay);
}

int LocalDate::Year() const { return CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).year; }
int LocalDate::Month() const { return CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).month; }
int LocalDate::Day() const { return CivilFromDays(FloorDiv(seconds_, kSecondsPerDay)).day; }
int LocalDate::Hour() const {
  // Subtracting the floored day leaves 0 to 86399 even for negative counts: -1 leaves 86399, which
  // reads as 23:59:59.
  return static_cast<int>((seconds_ - FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay) / 3600);
}
int LocalDate::Minute() const {
  return static_cast<int>((seconds_ - FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay) % 3600 / 60);
}
int LocalDate::Second() const {
  return static_cast<int>((seconds_ - FloorDiv(seconds_, kSecondsPerDay) * kSecondsPerDay) % 60);
}

}  // namespace engine
