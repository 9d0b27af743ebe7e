/*
 * Pins down DateTime and TimeSpan to the tick: calendar fields, arithmetic, the 64-bit binary
 * form, time zone conversion, the replaceable clock and text. Expected values are worked out from
 * one known date or from the limits of the range, so a fault in one operation is not hidden by the
 * same fault in its inverse. Tests that depend on local time select a fixed zone for their scope,
 * as the zone of the machine would change the results.
 */
#include "engine/core/DateTime.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

constexpr int64_t kHour = TimeSpan::kTicksPerHour;
constexpr int64_t kDay = TimeSpan::kTicksPerDay;
// The top two bits of the binary form hold the kind: 10 for local, 01 for UTC and 00 for
// unspecified. The lower 62 bits hold the ticks.
constexpr uint64_t kLocalBit = 0x8000000000000000ULL;
constexpr uint64_t kUtcBit = 0x4000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
// POSIX zone rules count the offset westward, so -1 means one hour ahead of UTC. Summer time runs
// from the last Sunday of March to the last Sunday of October, when clocks go back at 03:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// Five hours behind UTC, with summer time from the second Sunday of March to the first Sunday of
// November.
constexpr const char* kUsEastern = "EST5EDT,M3.2.0,M11.1.0";

// 2026-12-23 14:05:09: 2025 whole years (2025 * 365 + 506 - 20 + 5 leap days
// = 739616 days), 334 days of January to November, 22 of December: 739972
// days, then 50709 seconds.
constexpr int64_t kKnownTicks = 739972 * kDay + 50709 * TimeSpan::kTicksPerSecond;

// Selects a time zone for the scope and restores the previous one.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied, because the pointer from getenv may not survive the setenv
        // below. An empty optional records that TZ was not set at all, which differs from an empty
        // text.
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again, so that the new zone takes effect at once.
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    // A copy would restore the old zone a second time, possibly while another scope is still using
    // its own.
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

  private:
    std::optional<std::string> old_;
};

TEST(DateTimeTest, CalendarFieldsOfAKnownDate) {
    const DateTime date(2026, 12, 23, 14, 5, 9, DateTimeKind::Utc);
    EXPECT_EQ(date.Ticks(), kKnownTicks);
    EXPECT_EQ(date.Ticks(), 639336315090000000);
    EXPECT_EQ(date.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(date.Year(), 2026);
    EXPECT_EQ(date.Month(), 12);
    EXPECT_EQ(date.Day(), 23);
    EXPECT_EQ(date.Hour(), 14);
    EXPECT_EQ(date.Minute(), 5);
    EXPECT_EQ(date.Second(), 9);
    // 334 days up to the end of November plus 23.
    EXPECT_EQ(date.DayOfYear(), 357);
    // One tick short of the next second, so the field has to cut off the fraction and not round
    // it.
    EXPECT_EQ(DateTime(kKnownTicks + 9999999).Second(), 9);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::kUnixEpochTicks);
}

TEST(DateTimeTest, DaysAndDayOfYearAcrossTheRange) {
    struct Case {
        int year, month, day, dayOfYear;
        int64_t daysSinceStart;
    };
    // The rows sit around the leap year rules. Year 4 is the first leap year, so its last day has
    // 3 * 365 + 365 = 1460 days before it. 1 March is day 60 in 1900, which has no leap day, and
    // day 61 in 2024.
    const std::vector<Case> cases = {
        {1, 1, 1, 1, 0},          {1, 12, 31, 365, 364},        {4, 12, 31, 366, 1460},
        {1900, 3, 1, 60, 693654}, {2000, 2, 29, 60, 730178},    {2000, 12, 31, 366, 730484},
        {2024, 3, 1, 61, 738945}, {9999, 12, 31, 365, 3652058},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        // The last second of the day shows that the division by kDay counts whole days and that
        // the time does not spill into the date.
        const DateTime date(c.year, c.month, c.day, 23, 59, 59);
        EXPECT_EQ(date.Ticks() / kDay, c.daysSinceStart);
        EXPECT_EQ(date.DayOfYear(), c.dayOfYear);
        EXPECT_EQ(date.Year(), c.year);
        EXPECT_EQ(date.Month(), c.month);
        EXPECT_EQ(date.Day(), c.day);
    }
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    // The last tick of year 9999: 3652059 days of ticks, less one.
    EXPECT_EQ(DateTime::MaxValue().Ticks(), 3155378975999999999);
    EXPECT_EQ(DateTime::MaxValue().ToString(), "9999-12-31 23:59:59");
}

TEST(DateTimeTest, InvalidFieldsAndTicksThrow) {
    struct Case {
        int year, month, day, hour, minute, second;
    };
    // Each row breaks one field. 1900 is divisible by 100 but not by 400, so it has no 29
    // February, and second 60 is refused even though leap seconds exist.
    const std::vector<Case> cases = {
        {2023, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2026, 4, 31, 0, 0, 0}, {2026, 13, 1, 0, 0, 0},
        {2026, 0, 1, 0, 0, 0},  {2026, 1, 0, 0, 0, 0},  {0, 1, 1, 0, 0, 0},     {10000, 1, 1, 0, 0, 0},
        {2026, 1, 1, 24, 0, 0}, {2026, 1, 1, 0, 60, 0}, {2026, 1, 1, 0, 0, 60}, {2026, 1, 1, -1, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_THROW(DateTime(c.year, c.month, c.day, c.hour, c.minute, c.second), std::out_of_range)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
            << c.second;
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), std::out_of_range);
    // Zero ticks are valid, so the kind is the reason for the exception.
    EXPECT_THROW(DateTime(0, static_cast<DateTimeKind>(3)), std::out_of_range);
}

TEST(DateTimeTest, DateArithmeticAndComparison) {
    const DateTime date(2026, 12, 23, 14, 5, 9, DateTimeKind::Local);
    const DateTime midnight = date.Date();
    EXPECT_EQ(midnight, DateTime(2026, 12, 23));
    EXPECT_EQ(midnight.Kind(), DateTimeKind::Local);
    EXPECT_EQ(date.TimeOfDay(), TimeSpan::FromSeconds(50709));

    EXPECT_EQ(date.AddDays(9).ToString(), "2027-01-01 14:05:09");
    // 23 December is day 357, so going back that many days lands on the last day of the year
    // before.
    EXPECT_EQ(date.AddDays(-357).ToString(), "2025-12-31 14:05:09");
    // Half a second is 5000000 ticks, as a second has ten million.
    EXPECT_EQ(date.AddSeconds(0.5).Ticks() - date.Ticks(), 5000000);
    EXPECT_EQ(date.AddSeconds(-9.0).ToString(), "2026-12-23 14:05:00");
    EXPECT_EQ(date.AddTicks(1).Ticks(), kKnownTicks + 1);
    EXPECT_EQ(date.AddDays(1).Kind(), DateTimeKind::Local);
    EXPECT_EQ(date + TimeSpan::FromHours(10), DateTime(2026, 12, 24, 0, 5, 9));
    EXPECT_EQ(date - TimeSpan::FromDays(0.5), DateTime(2026, 12, 23, 2, 5, 9));

    // From noon on 23 December to midnight on 1 January is 8.5 days, or 204 hours.
    const TimeSpan span = DateTime(2027, 1, 1) - DateTime(2026, 12, 23, 12);
    EXPECT_EQ(span, TimeSpan::FromDays(8.5));
    EXPECT_EQ(span.Ticks(), 8 * kDay + 12 * kHour);
    EXPECT_DOUBLE_EQ(span.TotalDays(), 8.5);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 204.0);
    EXPECT_DOUBLE_EQ(span.TotalMinutes(), 12240.0);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 734400.0);
    EXPECT_EQ((DateTime(2026, 12, 23, 12) - DateTime(2027, 1, 1)), -span);

    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    // A double this large has no 64-bit integer value and converting it would be undefined, so the
    // range has to be checked first.
    EXPECT_THROW(DateTime::MinValue().AddDays(1e300), std::out_of_range);
    EXPECT_THROW(TimeSpan::FromSeconds(1e300), std::out_of_range);

    // Kinds never take part in comparison.
    EXPECT_EQ(DateTime(kKnownTicks, DateTimeKind::Utc), DateTime(kKnownTicks, DateTimeKind::Local));
    EXPECT_LT(DateTime(kKnownTicks, DateTimeKind::Utc), DateTime(kKnownTicks + 1, DateTimeKind::Unspecified));
    EXPECT_GT(DateTime::MaxValue(), date);
}

TEST(DateTimeTest, BinaryFormKeepsUtcAndUnspecifiedTicksAsTheyAre) {
    // Both ends of the range and a date between them, so the kind bit is seen next to the smallest
    // and the largest tick count.
    for (const int64_t ticks : {int64_t{0}, kKnownTicks, DateTime::kMaxTicks}) {
        const DateTime utc(ticks, DateTimeKind::Utc);
        const DateTime unspecified(ticks, DateTimeKind::Unspecified);
        EXPECT_EQ(utc.ToBinary(), static_cast<int64_t>(static_cast<uint64_t>(ticks) | kUtcBit));
        EXPECT_EQ(unspecified.ToBinary(), ticks);
        // The kind is compared separately because equality of dates looks at the ticks alone.
        for (const DateTime& value : {utc, unspecified}) {
            const DateTime back = DateTime::FromBinary(value.ToBinary());
            EXPECT_EQ(back.Ticks(), ticks);
            EXPECT_EQ(back.Kind(), value.Kind());
        }
    }
}

TEST(DateTimeTest, LocalBinaryFormStoresTheUtcInstant) {
    ScopedTimeZone zone(kCentralEurope);
    struct Case {
        DateTime local;
        uint64_t storedTicks;
    };
    const DateTime winter(2026, 12, 23, 14, 5, 9, DateTimeKind::Local);
    const DateTime summer(2026, 7, 1, 12, 0, 0, DateTimeKind::Local);
    // In this zone the stored ticks are one hour lower in winter and two in summer. Local tick 0
    // would become minus one hour, which cannot be stored as a negative number and so appears as
    // 2^62 less an hour.
    const std::vector<Case> cases = {
        {winter, static_cast<uint64_t>(kKnownTicks - kHour)},
        {summer, static_cast<uint64_t>(summer.Ticks() - 2 * kHour)},
        // One hour before the first instant: wrapped to the top of the tick field.
        {DateTime(0, DateTimeKind::Local), kUtcBit - static_cast<uint64_t>(kHour)},
        {DateTime(DateTime::kMaxTicks, DateTimeKind::Local),
         static_cast<uint64_t>(DateTime::kMaxTicks - kHour)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.local.ToString());
        const int64_t binary = c.local.ToBinary();
        // The local bit is the sign bit of the signed result.
        EXPECT_LT(binary, 0);
        EXPECT_EQ(static_cast<uint64_t>(binary) & kTicksMask, c.storedTicks);
        // The wrapped value fills the high tick bits, so this checks that it does not spill into
        // the UTC bit.
        EXPECT_EQ(static_cast<uint64_t>(binary) & ~kTicksMask, kLocalBit);
        const DateTime back = DateTime::FromBinary(binary);
        EXPECT_EQ(back.Ticks(), c.local.Ticks());
        EXPECT_EQ(back.Kind(), DateTimeKind::Local);
    }
}

TEST(DateTimeTest, LocalBinaryFormMovesWithTheTimeZone) {
    int64_t binary = 0;
    {
        // The inner scope restores the old zone before the next one is selected, so the two do not
        // overlap.
        ScopedTimeZone zone(kCentralEurope);
        binary = DateTime(2026, 12, 23, 14, 5, 9, DateTimeKind::Local).ToBinary();
    }
    ScopedTimeZone zone(kUsEastern);
    // 14:05:09 at one hour ahead is stored as 13:05:09 UTC and read back at five hours behind as
    // 08:05:09.
    EXPECT_EQ(DateTime::FromBinary(binary), DateTime(2026, 12, 23, 8, 5, 9));
    // A stored instant just before the first one lands before midnight of
    // day one in a zone west of UTC and is moved a whole day later.
    const auto wrapped = static_cast<int64_t>(kLocalBit | (kUtcBit - 1));
    // A tick field of all ones stands for -1. Five hours west makes it -5 hours less one tick, and
    // the added day gives one tick before 19:00 on day one.
    EXPECT_EQ(DateTime::FromBinary(wrapped).Ticks(), kDay - 5 * kHour - 1);
}

TEST(DateTimeTest, FromBinaryRejectsDataOutsideTheRange) {
    ScopedTimeZone zone(kCentralEurope);
    const auto max = static_cast<uint64_t>(DateTime::kMaxTicks);
    // The first four entries hold more ticks than a date may have, without and with the UTC bit.
    // The next two are local values two days past the end and more than a day before the start,
    // too far for a zone offset to explain.
    const std::vector<uint64_t> garbage = {
        kTicksMask,
        max + 1,
        kUtcBit | (max + 1),
        kUtcBit | kTicksMask,
        kLocalBit | (max + 2 * static_cast<uint64_t>(kDay)),
        kLocalBit | (kUtcBit - static_cast<uint64_t>(kDay) - 1),
        // Valid as UTC, but one tick past the end once the zone's hour is added.
        kLocalBit | (max - static_cast<uint64_t>(kHour) + 1),
    };
    for (const uint64_t data : garbage)
        EXPECT_THROW(DateTime::FromBinary(static_cast<int64_t>(data)), std::invalid_argument)
            << std::hex << data;
    // One tick below the last entry above: adding the winter hour lands exactly on the largest
    // date, which is still accepted.
    EXPECT_EQ(DateTime::FromBinary(static_cast<int64_t>(kLocalBit | (max - static_cast<uint64_t>(kHour)))),
              DateTime::MaxValue());
}

TEST(DateTimeTest, ConversionsFollowTheTimeZone) {
    ScopedTimeZone zone(kCentralEurope);
    using K = DateTimeKind;
    // The second table uses this type as well, and there expectedUtc holds the expected local
    // time.
    struct Case {
        DateTime from, expectedUtc;
    };
    // Unspecified is read as local time here, so its noon in July becomes 10:00 as well. Local
    // tick 0 would fall an hour before the range and is held at the smallest date.
    const std::vector<Case> toUtc = {
        {DateTime(2026, 12, 23, 14, 5, 9, K::Local), DateTime(2026, 12, 23, 13, 5, 9)},
        {DateTime(2026, 7, 1, 12, 0, 0, K::Local), DateTime(2026, 7, 1, 10, 0, 0)},
        {DateTime(2026, 7, 1, 12, 0, 0, K::Unspecified), DateTime(2026, 7, 1, 10, 0, 0)},
        {DateTime(2026, 7, 1, 12, 0, 0, K::Utc), DateTime(2026, 7, 1, 12, 0, 0)},
        // 02:30 happens twice on 25 October 2026: the later one.
        {DateTime(2026, 10, 25, 2, 30, 0, K::Local), DateTime(2026, 10, 25, 1, 30, 0)},
        // 02:30 is skipped on 29 March 2026: read with the winter offset.
        {DateTime(2026, 3, 29, 2, 30, 0, K::Local), DateTime(2026, 3, 29, 1, 30, 0)},
        {DateTime(0, K::Local), DateTime::MinValue()},
    };
    for (const auto& c : toUtc) {
        SCOPED_TRACE(c.from.ToString());
        const DateTime utc = c.from.ToUniversalTime();
        EXPECT_EQ(utc, c.expectedUtc);
        EXPECT_EQ(utc.Kind(), K::Utc);
    }
    // In this direction Unspecified is read as UTC, and a Local value passes through unchanged.
    // 00:30 and 01:30 UTC on 25 October both give 02:30, the hour that happens twice. The largest
    // date is held at the end of the range instead of gaining an hour.
    const std::vector<Case> toLocal = {
        {DateTime(2026, 12, 23, 13, 5, 9, K::Utc), DateTime(2026, 12, 23, 14, 5, 9)},
        {DateTime(2026, 10, 25, 0, 30, 0, K::Utc), DateTime(2026, 10, 25, 2, 30, 0)},
        {DateTime(2026, 10, 25, 1, 30, 0, K::Unspecified), DateTime(2026, 10, 25, 2, 30, 0)},
        {DateTime(2026, 10, 25, 1, 30, 0, K::Local), DateTime(2026, 10, 25, 1, 30, 0)},
        {DateTime(DateTime::kMaxTicks, K::Utc), DateTime::MaxValue()},
    };
    for (const auto& c : toLocal) {
        SCOPED_TRACE(c.from.ToString());
        const DateTime local = c.from.ToLocalTime();
        EXPECT_EQ(local, c.expectedUtc);
        EXPECT_EQ(local.Kind(), K::Local);
    }
    // Replaces the zone while the first object is still alive. They are destroyed in reverse
    // order, so this one puts Central Europe back before the other restores the original.
    ScopedTimeZone eastern(kUsEastern);
    EXPECT_EQ(DateTime(2026, 12, 23, 13, 5, 9, K::Utc).ToLocalTime(), DateTime(2026, 12, 23, 8, 5, 9));
}

TEST(DateTimeTest, ReplaceableClockDrivesNowAndUtcNow) {
    ScopedTimeZone zone(kCentralEurope);
    // The clock supplies UTC ticks; Now adds the zone's winter hour to them.
    DateTime::SetClock([] { return kKnownTicks; });
    EXPECT_EQ(DateTime::UtcNow(), DateTime(kKnownTicks));
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTime::Now(), DateTime(kKnownTicks + kHour));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);

    // Puts the system clock back, for the comparison below and because the clock is shared with
    // later tests.
    DateTime::ResetClock();
    const int64_t systemSeconds = DateTime::kUnixEpochTicks / TimeSpan::kTicksPerSecond + std::time(nullptr);
    // The two clocks are read one after the other and cut to whole seconds, so they may differ
    // slightly.
    EXPECT_NEAR(static_cast<double>(DateTime::UtcNow().Ticks() / TimeSpan::kTicksPerSecond),
                static_cast<double>(systemSeconds), 2.0);
}

TEST(DateTimeTest, TextRoundTripAndRejection) {
    for (const char* text :
         {"0001-01-01 00:00:00", "2026-12-23 14:05:09", "2024-02-29 23:59:59", "9999-12-31 23:59:59"}) {
        DateTime parsed;
        ASSERT_TRUE(DateTime::TryParse(text, parsed)) << text;
        EXPECT_EQ(parsed.ToString(), text);
        EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);
    }
    DateTime known;
    ASSERT_TRUE(DateTime::TryParse("2026-12-23 14:05:09", known));
    EXPECT_EQ(known.Ticks(), kKnownTicks);
    // The text has no fraction, so ticks below a second are dropped and not rounded up.
    EXPECT_EQ(DateTime(kKnownTicks + 9999999).ToString(), "2026-12-23 14:05:09");

    // A kind other than the parsed Unspecified, so that a failed TryParse which still wrote to its
    // output would be noticed.
    const DateTime untouched(kKnownTicks, DateTimeKind::Utc);
    // The texts fail by length, by separator, by a character that is not a digit, or by a field
    // out of range. "+026" has the right length and would pass a lenient number parser, so each
    // character has to be a digit.
    for (const char* text : {"",
                             "2026-12-23",
                             "2026-12-23T14:05:09",
                             "2026-12-23 14:05:09 ",
                             " 2026-12-23 14:05:09",
                             "2026-12-23 14:05:9",
                             "26-12-23 14:05:09",
                             "+026-12-23 14:05:09",
                             "2026-1a-23 14:05:09",
                             "2026/12/23 14:05:09",
                             "2026-12-23 14-05-09",
                             "0000-01-01 00:00:00",
                             "2026-13-01 00:00:00",
                             "2026-00-10 00:00:00",
                             "2026-02-29 00:00:00",
                             "2026-04-31 00:00:00",
                             "2026-12-23 24:00:00",
                             "2026-12-23 23:60:00",
                             "2026-12-23 23:59:60",
                             "2026-12-23 14:05:09.5"}) {
        DateTime out = untouched;
        EXPECT_FALSE(DateTime::TryParse(text, out)) << text;
        EXPECT_EQ(out.Ticks(), untouched.Ticks());
        EXPECT_EQ(out.Kind(), DateTimeKind::Utc);
    }
}

}  // namespace
}  // namespace engine
