#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// A signed duration in 100-nanosecond ticks. Kept next to DateTime because it
// only exists as the result of date arithmetic.
class TimeSpan {
  public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

    // Rounded to the nearest tick; throw std::out_of_range beyond the int64 range.
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromDays(double days);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / kTicksPerSecond; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / kTicksPerMinute; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / kTicksPerHour; }
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / kTicksPerDay; }

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    friend constexpr TimeSpan operator+(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks_ + b.ticks_); }
    friend constexpr TimeSpan operator-(TimeSpan a, TimeSpan b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend constexpr bool operator==(TimeSpan a, TimeSpan b) = default;
    friend constexpr auto operator<=>(TimeSpan a, TimeSpan b) = default;

  private:
    int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time of day (proleptic Gregorian, years 1..9999) as
// 100-nanosecond ticks since 0001-01-01 00:00:00, plus whether it is UTC,
// local or unspecified. Comparison looks at the ticks only, never the kind.
class DateTime {
  public:
    static constexpr int64_t kTicksPerSecond = TimeSpan::kTicksPerSecond;
    static constexpr int64_t kTicksPerDay = TimeSpan::kTicksPerDay;
    static constexpr int64_t kMaxTicks = 3155378975999999999;  // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kUnixEpochTicks = 621355968000000000;

    // MinValue, Unspecified.
    constexpr DateTime() = default;
    // Throw std::out_of_range for ticks outside [0, kMaxTicks] or an invalid date or time.
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(kMaxTicks); }

    // Read the game's clock (see SetClock).
    static DateTime Now();
    static DateTime UtcNow();
    // Replaces the clock behind Now/UtcNow, in the current engine context, with
    // one returning UTC ticks, for tests and deterministic runs.
    static void SetClock(std::function<int64_t()> utcTicksNow);
    static void ResetClock();
    // The clock SetClock gave the current context; empty for the machine's.
    static std::function<int64_t()> Clock();
    static int64_t SystemUtcTicks();

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfYear() const;
    // Midnight of the same day, same kind.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % kTicksPerDay); }

    // Throw std::out_of_range when the result leaves [MinValue, MaxValue].
    DateTime AddTicks(int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime Subtract(TimeSpan span) const;

    // Conversions go through the machine's time zone (TZ is re-read each
    // time). Unspecified counts as local for ToUniversalTime and as UTC for
    // ToLocalTime; results are clamped to [MinValue, MaxValue]. A local time
    // that occurs twice reads as the later instant; one skipped by a forward
    // jump reads as if the clock had not jumped yet.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // 64-bit form with the kind in the top two bits; local values are stored
    // as their UTC instant so they survive a change of time zone.
    int64_t ToBinary() const;
    // Throws std::invalid_argument for data that names no valid date-time.
    static DateTime FromBinary(int64_t data);

    // "yyyy-MM-dd HH:mm:ss", sub-second part and kind dropped.
    std::string ToString() const;
    // Accepts exactly the ToString form and gives an Unspecified value; leaves
    // `out` untouched on failure.
    static bool TryParse(std::string_view text, DateTime& out);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.ticks_ == b.ticks_; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) {
        return a.ticks_ <=> b.ticks_;
    }
    friend TimeSpan operator-(const DateTime& a, const DateTime& b) { return TimeSpan(a.ticks_ - b.ticks_); }
    friend DateTime operator+(const DateTime& a, TimeSpan b) { return a.AddTicks(b.Ticks()); }
    friend DateTime operator-(const DateTime& a, TimeSpan b) { return a.Subtract(b); }

  private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
