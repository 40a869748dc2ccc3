// A signed duration in 100 ns ticks, with the parts and the custom text format timers display.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/FormatArg.h"

namespace engine
{

class TimeSpan
{
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 600'000'000;
    static constexpr std::int64_t kTicksPerHour = 36'000'000'000;
    static constexpr std::int64_t kTicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : ticks(ticks) {}

    // Fractions are rounded to whole milliseconds, half away from zero, as the original runtime does.
    static TimeSpan FromDays(double days) { return FromUnits(days, 86'400'000.0); }
    static TimeSpan FromHours(double hours) { return FromUnits(hours, 3'600'000.0); }
    static TimeSpan FromMinutes(double minutes) { return FromUnits(minutes, 60'000.0); }
    static TimeSpan FromSeconds(double seconds) { return FromUnits(seconds, 1'000.0); }
    static TimeSpan FromMilliseconds(double milliseconds) { return FromUnits(milliseconds, 1.0); }
    static constexpr TimeSpan FromTicks(std::int64_t ticks) { return TimeSpan(ticks); }

    constexpr std::int64_t Ticks() const { return ticks; }
    // Parts truncate toward zero and carry the span's sign.
    constexpr int Days() const { return static_cast<int>(ticks / kTicksPerDay); }
    constexpr int Hours() const { return static_cast<int>(ticks / kTicksPerHour % 24); }
    constexpr int Minutes() const { return static_cast<int>(ticks / kTicksPerMinute % 60); }
    constexpr int Seconds() const { return static_cast<int>(ticks / kTicksPerSecond % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(ticks / kTicksPerMillisecond % 1000); }

    double TotalDays() const { return static_cast<double>(ticks) / kTicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / kTicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / kTicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / kTicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks) / kTicksPerMillisecond; }

    // Custom format: d..dddddddd, h/hh, m/mm, s/ss (unsigned parts, whole seconds), '\x' and 'quoted'
    // literals. Any other character must be escaped; throws std::invalid_argument otherwise.
    std::string Format(std::string_view format) const;

    // Lets a span be a composite-format argument ("{0:mm\:ss}").
    operator FormatArg::TimeSpanTicks() const { return {ticks}; }  // NOLINT(google-explicit-constructor)

    constexpr TimeSpan operator-() const { return TimeSpan(-ticks); }
    constexpr TimeSpan operator+(TimeSpan other) const { return TimeSpan(ticks + other.ticks); }
    constexpr TimeSpan operator-(TimeSpan other) const { return TimeSpan(ticks - other.ticks); }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    static TimeSpan FromUnits(double value, double millisecondsPerUnit);

    std::int64_t ticks = 0;
};

}  // namespace engine
