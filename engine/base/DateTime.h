// A calendar date and time as 100 ns ticks since 0001-01-01 (proleptic Gregorian) plus its kind.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/TimeSpan.h"

namespace engine
{

enum class DateTimeKind
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

enum class DayOfWeek
{
    Sunday = 0,
    Monday,
    Tuesday,
    Wednesday,
    Thursday,
    Friday,
    Saturday,
};

class DateTime
{
public:
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    static const DateTime kMinValue;   // ticks 0, 0001-01-01 00:00:00
    static const DateTime kMaxValue;   // kMaxTicks
    static const DateTime kUnixEpoch;  // 1970-01-01 00:00:00 UTC

    constexpr DateTime() = default;
    // Throws std::out_of_range outside [0, kMaxTicks].
    constexpr explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks(CheckedTicks(ticks)), kind(kind)
    {
    }
    // Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime UtcNow();  // from Clock::Current()
    static DateTime Now();     // local, kind Local
    static double SecondsToNextUtcMidnight();

    constexpr std::int64_t Ticks() const { return ticks; }
    constexpr DateTimeKind Kind() const { return kind; }
    int Year() const;
    int Month() const;  // 1..12
    int Day() const;    // 1..31
    int Hour() const { return static_cast<int>(ticks / TimeSpan::kTicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks / TimeSpan::kTicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks / TimeSpan::kTicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(ticks / TimeSpan::kTicksPerMillisecond % 1000); }
    engine::DayOfWeek DayOfWeek() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks % TimeSpan::kTicksPerDay); }

    DateTime Date() const;                        // midnight of the same day, same kind
    DateTime AtTime(int hour, int minute) const;  // that day at hour:minute:00; throws on a bad time
    DateTime AddTicks(std::int64_t delta) const;  // all Add* throw std::out_of_range past the calendar
    DateTime AddDays(double days) const;          // fractions rounded to whole milliseconds
    DateTime AddSeconds(double seconds) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime SpecifyKind(DateTimeKind newKind) const { return DateTime(ticks, newKind); }

    // Whole seconds since the Unix epoch, truncated toward zero; the kind is not converted.
    std::int64_t ToUnixSeconds() const;

    // 64-bit encoding: ticks in the low 62 bits, kind in the top two (01 Utc, 10 Local).
    std::int64_t ToBinary() const;
    static DateTime FromBinary(std::int64_t data);  // throws std::out_of_range for ticks past kMaxTicks

    // Custom format: yyyy, yy, MM, M, dd, d, HH, H, hh, h, mm, m, ss, s, f..fffffff, 'quoted' and \x
    // literals; other characters are copied. Names (MMM, ddd), AM/PM and zones throw
    // std::invalid_argument.
    std::string Format(std::string_view format) const;
    // Exactly "yyyyMMdd" (eight digits, a real date); kind Unspecified.
    static std::optional<DateTime> ParseDay(std::string_view text);

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks - other.ticks); }
    // Comparisons look at the ticks only, as the original runtime does.
    constexpr bool operator==(const DateTime& other) const { return ticks == other.ticks; }
    constexpr std::strong_ordering operator<=>(const DateTime& other) const { return ticks <=> other.ticks; }

private:
    static constexpr std::int64_t CheckedTicks(std::int64_t value)
    {
        if (value < 0 || value > kMaxTicks)
        {
            throw std::out_of_range("date-time ticks out of range");
        }
        return value;
    }

    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

inline constexpr DateTime DateTime::kMinValue{0};
inline constexpr DateTime DateTime::kMaxValue{kMaxTicks};
inline constexpr DateTime DateTime::kUnixEpoch{621'355'968'000'000'000, DateTimeKind::Utc};

}  // namespace engine
