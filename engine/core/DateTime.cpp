/*
 * Turns calendar fields, fractional durations, text and a packed 64-bit form into tick counts from
 * 0001-01-01, and back. The constructors reject ticks outside the valid range, so the field
 * getters can divide without handling negative values. Now goes through UtcNow, which asks the
 * current context's clock or else the system's, and then through ToLocalTime. Zone conversions
 * rest on OffsetAtUtc, which asks the C library; OffsetAtLocal probes it to solve the opposite
 * direction for ToUniversalTime and ToBinary.
 */
#include "engine/core/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <stdexcept>

#include "engine/core/Context.h"

namespace engine {
namespace {

namespace chr = std::chrono;

// In the packed form the kind takes the top two bits and the ticks the lower 62. kMaxTicks is
// about 3.16e18 and the ceiling, 2^62, about 4.61e18, so valid ticks fit and leave room above them
// for wrapped negatives.
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr int64_t kTicksPerHour = TimeSpan::kTicksPerHour;
constexpr int64_t kTicksPerMinute = TimeSpan::kTicksPerMinute;
constexpr int64_t kSecondsPerDay = 86400;
constexpr chr::sys_days kDayZero = chr::year{1} / 1 / 1;

// Day number counted from 0001-01-01 as 0, so 1970-01-01 gives 719162. The date must exist.
// Earlier days come out negative, which OffsetAtUtc relies on when tick 0 is still 31 December of
// year 0 in a zone west of UTC.
int64_t DaysFromCivil(int year, int month, int day) {
    const chr::year_month_day date{chr::year{year}, chr::month{static_cast<unsigned>(month)},
                                   chr::day{static_cast<unsigned>(day)}};
    return (chr::sys_days{date} - kDayZero).count();
}

// Needs ticks of zero or more: the division truncates toward zero, which would put a negative time
// on the wrong day.
chr::year_month_day CivilFromTicks(int64_t ticks) {
    return chr::year_month_day{kDayZero + chr::days{ticks / DateTime::kTicksPerDay}};
}

bool ValidFields(int year, int month, int day, int hour, int minute, int second) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
    // Worked out only after the month is known to be 1 to 12, because chrono gives no defined last
    // day for an invalid month. February 2024 gives 29, February 2023 gives 28.
    const auto last =
        chr::year_month_day_last{chr::year{year} / chr::month{static_cast<unsigned>(month)} / chr::last}
            .day();
    return day >= 1 && day <= static_cast<int>(static_cast<unsigned>(last)) && hour >= 0 && hour < 24 &&
           minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

int64_t ClampTicks(int64_t ticks) {
    return std::clamp<int64_t>(ticks, 0, DateTime::kMaxTicks);
}

// Both factors may be huge, so the range check happens in double before llround.
int64_t RoundToTicks(double value, int64_t ticksPerUnit) {
    const double ticks = value * static_cast<double>(ticksPerUnit);
    // 9.2e18 is just under 2^63 (about 9.223e18), so llround cannot overflow; isfinite also stops
    // NaN, which would pass the comparison.
    if (!std::isfinite(ticks) || std::fabs(ticks) >= 9.2e18) throw std::out_of_range("time span too large");
    return std::llround(ticks);
}

// Local minus UTC at a UTC instant; instants outside the range use the nearest end.
int64_t OffsetAtUtc(int64_t utcTicks) {
    const int64_t utcSeconds = ClampTicks(utcTicks) / DateTime::kTicksPerSecond;
    const auto unixSeconds =
        static_cast<std::time_t>(utcSeconds - DateTime::kUnixEpochTicks / DateTime::kTicksPerSecond);
    // The zone is the process's, read once: whoever changes TZ calls tzset. Called here, tzset would
    // read the zone file anew on every call (TZ unset) and, with games on several threads, free the
    // zone while another game's conversion starts.
    std::tm local{};
    // A failed conversion counts as offset 0, so local time then equals UTC.
    if (localtime_r(&unixSeconds, &local) == nullptr) return 0;
    // Counting the local fields as if they were UTC makes the difference the offset: 14:00 local
    // at 12:00 UTC gives 7200 seconds.
    const int64_t localSeconds =
        DaysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday) * kSecondsPerDay +
        local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    return (localSeconds - utcSeconds) * DateTime::kTicksPerSecond;
}

// Local minus UTC for a local wall-clock time. Near a transition both
// neighbouring offsets may fit (repeated hour) or neither (skipped hour); the
// smaller one wins in both cases.
int64_t OffsetAtLocal(int64_t localTicks) {
    // Zone offsets are shorter than a day, so these two probes lie on either side of the real
    // instant and see the offsets before and after a nearby transition.
    const int64_t before = OffsetAtUtc(localTicks - DateTime::kTicksPerDay);
    const int64_t after = OffsetAtUtc(localTicks + DateTime::kTicksPerDay);
    const int64_t lower = std::min(before, after);
    const int64_t higher = std::max(before, after);
    // An offset fits if the UTC instant it leads to has that same offset. Take +1 and +2 hours
    // with changes at 01:00 UTC: a repeated 02:30 fits +1 at once, while a skipped 02:30 fits
    // neither and falls through to +1, giving 01:30 UTC.
    if (OffsetAtUtc(localTicks - lower) == lower) return lower;
    if (OffsetAtUtc(localTicks - higher) == higher) return higher;
    return lower;
}

// The game's clock, when it is not the machine's.
struct GameClock {
    std::function<int64_t()> utcTicksNow;
};

}  // namespace

TimeSpan TimeSpan::FromSeconds(double seconds) {
    return TimeSpan(RoundToTicks(seconds, kTicksPerSecond));
}
TimeSpan TimeSpan::FromHours(double hours) {
    return TimeSpan(RoundToTicks(hours, kTicksPerHour));
}
TimeSpan TimeSpan::FromDays(double days) {
    return TimeSpan(RoundToTicks(days, kTicksPerDay));
}

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > kMaxTicks) throw std::out_of_range("date-time ticks out of range");
    if (kind != DateTimeKind::Unspecified && kind != DateTimeKind::Utc && kind != DateTimeKind::Local)
        throw std::out_of_range("invalid date-time kind");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : DateTime(0, kind) {
    // The delegated constructor has already checked the kind; the fields must pass before
    // DaysFromCivil sees them.
    if (!ValidFields(year, month, day, hour, minute, second))
        throw std::out_of_range("invalid date or time of day");
    ticks_ = DaysFromCivil(year, month, day) * kTicksPerDay + hour * kTicksPerHour +
             minute * kTicksPerMinute + second * kTicksPerSecond;
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::UtcNow() {
    const Context* context = Context::CurrentOrNull();
    // Find rather than Current, so that reading the time makes no GameClock and also works on a
    // thread without a context. SetClock, ResetClock and Clock do need one.
    const GameClock* clock = context ? context->Find<GameClock>() : nullptr;
    return DateTime(clock && clock->utcTicksNow ? clock->utcTicksNow() : SystemUtcTicks(), DateTimeKind::Utc);
}

void DateTime::SetClock(std::function<int64_t()> utcTicksNow) {
    Current<GameClock>().utcTicksNow = std::move(utcTicksNow);
}
void DateTime::ResetClock() {
    Current<GameClock>().utcTicksNow = nullptr;
}
std::function<int64_t()> DateTime::Clock() {
    return Current<GameClock>().utcTicksNow;
}

int64_t DateTime::SystemUtcTicks() {
    using TickDuration = chr::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
    return kUnixEpochTicks +
           chr::duration_cast<TickDuration>(chr::system_clock::now().time_since_epoch()).count();
}

int DateTime::Year() const {
    return static_cast<int>(CivilFromTicks(ticks_).year());
}
int DateTime::Month() const {
    return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).month()));
}
int DateTime::Day() const {
    return static_cast<int>(static_cast<unsigned>(CivilFromTicks(ticks_).day()));
}
int DateTime::Hour() const {
    return static_cast<int>(ticks_ / kTicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(ticks_ / kTicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(ticks_ / kTicksPerSecond % 60);
}

int DateTime::DayOfYear() const {
    const int64_t days = ticks_ / kTicksPerDay;
    // Both day numbers count from the same origin, so 1 February gives 31 + 1 = 32.
    return static_cast<int>(days - DaysFromCivil(Year(), 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    // Compared by subtraction because ticks_ + ticks could overflow before the check; both bounds
    // here stay within int64.
    if (ticks > kMaxTicks - ticks_ || ticks < -ticks_)
        throw std::out_of_range("date-time arithmetic out of range");
    return DateTime(ticks_ + ticks, kind_);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(RoundToTicks(seconds, kTicksPerSecond));
}
DateTime DateTime::AddDays(double days) const {
    return AddTicks(RoundToTicks(days, kTicksPerDay));
}

DateTime DateTime::Subtract(TimeSpan span) const {
    // Keeps the negation below from overflowing on the smallest int64. No date could take such a
    // span anyway, as the whole range is kMaxTicks wide.
    if (span.Ticks() < -kMaxTicks) throw std::out_of_range("date-time arithmetic out of range");
    return AddTicks(-span.Ticks());
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    return DateTime(ClampTicks(ticks_ - OffsetAtLocal(ticks_)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // The ticks already name a UTC instant, so the offset is unambiguous and needs no search as in
    // OffsetAtLocal.
    return DateTime(ClampTicks(ticks_ + OffsetAtUtc(ticks_)), DateTimeKind::Local);
}

int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        // Not clamped, unlike ToUniversalTime, so local times near the start of year 1 keep their
        // value. Midnight of 0001-01-01 at +2 hours is -2 hours in UTC and is stored as 2^62 minus
        // 2 hours.
        int64_t utcTicks = ticks_ - OffsetAtLocal(ticks_);
        if (utcTicks < 0) utcTicks += kTicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(utcTicks) | kLocalMask);
    }
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | (static_cast<uint64_t>(kind_) << 62));
}

DateTime DateTime::FromBinary(int64_t data) {
    const auto bits = static_cast<uint64_t>(data);
    auto ticks = static_cast<int64_t>(bits & kTicksMask);
    if ((bits & kLocalMask) != 0) {
        // UTC ticks just below zero were stored wrapped into the top of the range.
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
        ticks += OffsetAtUtc(ticks);
        // The offset may differ from the one at writing: -1 hour stored at +1 and read at +0 stays
        // negative, and becomes 23:00 of the first day.
        if (ticks < 0) ticks += kTicksPerDay;
        if (ticks < 0 || ticks > kMaxTicks) throw std::invalid_argument("bad binary date-time data");
        return DateTime(ticks, DateTimeKind::Local);
    }
    if (ticks > kMaxTicks) throw std::invalid_argument("bad binary date-time data");
    // The top bit is clear here, so the shift gives 0 or 1, Unspecified or Utc.
    return DateTime(ticks, static_cast<DateTimeKind>(bits >> 62));
}

std::string DateTime::ToString() const {
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", Year(), Month(), Day(), Hour(),
                  Minute(), Second());
    return text;
}

bool DateTime::TryParse(std::string_view text, DateTime& out) {
    static constexpr std::string_view kPattern = "dddd-dd-dd dd:dd:dd";
    // The equal length keeps the indexing below in bounds, and the digit check lets number()
    // convert without testing characters.
    if (text.size() != kPattern.size()) return false;
    for (size_t i = 0; i < kPattern.size(); ++i) {
        const bool isDigit = text[i] >= '0' && text[i] <= '9';
        if (kPattern[i] == 'd' ? !isDigit : text[i] != kPattern[i]) return false;
    }
    const auto number = [text](size_t pos, size_t length) {
        int value = 0;
        for (size_t i = pos; i < pos + length; ++i)
            value = value * 10 + (text[i] - '0');
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    // Text such as 2023-02-30 00:00:00 fits the pattern but names no date; checking here returns
    // false where the constructor would throw.
    if (!ValidFields(year, month, day, hour, minute, second)) return false;
    out = DateTime(year, month, day, hour, minute, second);
    return true;
}

}  // namespace engine
