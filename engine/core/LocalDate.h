// A local calendar date and time of day, to the second, in the player's time
// zone as shown on the wall clock. It carries no zone offset: arithmetic is on
// the calendar, so local midnight to the next local midnight is exactly one day
// even across a daylight-saving change. Used for once-a-day rewards.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class LocalDate {
 public:
  // 1970-01-01T00:00:00.
  constexpr LocalDate() = default;

  // The wall clock now, in the local time zone (TZ), whole seconds.
  static LocalDate Now();
  // A date and time from its fields; nullopt when a field is out of range
  // (years 1..9999, months 1..12, days of that month, 00:00:00..23:59:59).
  static std::optional<LocalDate> FromFields(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
  // Reads the text form "YYYY-MM-DDTHH:MM:SS" exactly; anything else — other
  // lengths, signs, spaces, impossible dates such as 2026-02-30 — is nullopt.
  static std::optional<LocalDate> Parse(std::string_view text);

  // "YYYY-MM-DDTHH:MM:SS"; Parse(ToString()) gives back the same value.
  std::string ToString() const;

  // Midnight at the start of the same day.
  LocalDate DatePart() const;
  // The same time of day n calendar days later (earlier for negative n).
  LocalDate AddDays(int days) const;
  LocalDate AddSeconds(std::int64_t seconds) const;
  // to − from in days, with the time of day as the fraction (36 h gives 1.5).
  static double DaysBetween(LocalDate from, LocalDate to);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const;
  int Minute() const;
  int Second() const;

  auto operator<=>(const LocalDate&) const = default;

 private:
  constexpr explicit LocalDate(std::int64_t seconds) : seconds_(seconds) {}
  // Seconds since 1970-01-01T00:00:00 on the local calendar.
  std::int64_t seconds_ = 0;
};

}  // namespace engine
