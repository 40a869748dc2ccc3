/*
 * Turns fractional units into ticks rounded to whole milliseconds, and renders ticks through a
 * custom pattern. Formatting splits the absolute value into parts once, then walks the pattern
 * left to right: CustomFormat handles literals, and a run of one specifier letter becomes the
 * minimum width of its zero-padded part. Unrepresentable durations and unsupported patterns end in
 * an exception, so no partial text is returned.
 */
#include "engine/base/TimeSpan.h"

#include <cmath>
#include <stdexcept>

#include "engine/base/CustomFormat.h"

namespace engine
{

namespace
{

// The digit count is only a minimum: 5 with 2 digits gives "05", while 123 with 2 stays "123".
void AppendPadded(std::string& out, std::int64_t value, int digits)
{
    const std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits)
    {
        out.append(static_cast<std::size_t>(digits) - text.size(), '0');
    }
    out += text;
}

}  // namespace

TimeSpan TimeSpan::FromUnits(double value, double millisecondsPerUnit)
{
    const double milliseconds = value * millisecondsPerUnit;
    const double rounded = milliseconds >= 0 ? std::floor(milliseconds + 0.5) : std::ceil(milliseconds - 0.5);
    constexpr double kLimit = 9.2233720368547e14;  // milliseconds that still fit in 64-bit ticks
    // The negated comparison also rejects NaN, which would otherwise reach the integer cast.
    if (!(std::fabs(rounded) < kLimit))
    {
        throw std::out_of_range("time span out of range");
    }
    return TimeSpan(static_cast<std::int64_t>(rounded) * kTicksPerMillisecond);
}

std::string TimeSpan::Format(std::string_view format) const
{
    // The sign is not part of a custom format; parts are shown unsigned.
    const auto raw = static_cast<std::uint64_t>(ticks);
    // Subtracting in unsigned arithmetic also works for the most negative tick count, whose signed
    // negation would overflow.
    const std::uint64_t abs = ticks < 0 ? 0 - raw : raw;
    const auto days = static_cast<std::int64_t>(abs / kTicksPerDay);
    // Whole days drop out here: 26 hours gives 26 % 24 = 2, so a pattern without 'd' shows "02"
    // for "hh".
    const auto hours = static_cast<std::int64_t>(abs / kTicksPerHour % 24);
    const auto minutes = static_cast<std::int64_t>(abs / kTicksPerMinute % 60);
    const auto seconds = static_cast<std::int64_t>(abs / kTicksPerSecond % 60);

    std::string out;
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (CustomFormat::AppendLiteral(format, i, out, "time span"))
            continue;
        const int run = CustomFormat::RunLength(format, i);
        switch (c)
        {
            case 'd':
                if (run > 8)
                {
                    CustomFormat::ThrowBadFormat("time span", format, "too many 'd'");
                }
                AppendPadded(out, days, run);
                break;
            case 'h':
            case 'm':
            case 's':
                if (run > 2)
                {
                    CustomFormat::ThrowBadFormat("time span", format, "too many repeated specifiers");
                }
                AppendPadded(out, c == 'h' ? hours : (c == 'm' ? minutes : seconds), run);
                break;
            default:
                CustomFormat::ThrowBadFormat("time span", format, "unescaped literal");
        }
        i += static_cast<std::size_t>(run);
    }
    return out;
}

}  // namespace engine
