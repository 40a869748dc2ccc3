#include "engine/base/TimeSpan.h"

#include <cmath>
#include <stdexcept>

namespace engine
{

namespace
{

void AppendPadded(std::string& out, std::int64_t value, int digits)
{
    const std::string text = std::to_string(value);
    if (static_cast<int>(text.size()) < digits)
    {
        out.append(static_cast<std::size_t>(digits) - text.size(), '0');
    }
    out += text;
}

int RunLength(std::string_view format, std::size_t at)
{
    std::size_t end = at;
    while (end < format.size() && format[end] == format[at])
    {
        ++end;
    }
    return static_cast<int>(end - at);
}

[[noreturn]] void ThrowBadFormat(std::string_view format, std::string_view why)
{
    throw std::invalid_argument("time span format \"" + std::string(format) + "\": " + std::string(why));
}

}  // namespace

TimeSpan TimeSpan::FromUnits(double value, double millisecondsPerUnit)
{
    const double milliseconds = value * millisecondsPerUnit;
    const double rounded = milliseconds >= 0 ? std::floor(milliseconds + 0.5) : std::ceil(milliseconds - 0.5);
    constexpr double kLimit = 9.2233720368547e14;  // milliseconds that still fit in 64-bit ticks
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
    const std::uint64_t abs = ticks < 0 ? 0 - raw : raw;
    const auto days = static_cast<std::int64_t>(abs / kTicksPerDay);
    const auto hours = static_cast<std::int64_t>(abs / kTicksPerHour % 24);
    const auto minutes = static_cast<std::int64_t>(abs / kTicksPerMinute % 60);
    const auto seconds = static_cast<std::int64_t>(abs / kTicksPerSecond % 60);

    std::string out;
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (c == '\\')
        {
            if (i + 1 >= format.size())
            {
                ThrowBadFormat(format, "dangling escape");
            }
            out += format[i + 1];
            i += 2;
            continue;
        }
        if (c == '\'' || c == '"')
        {
            const auto close = format.find(c, i + 1);
            if (close == std::string_view::npos)
            {
                ThrowBadFormat(format, "unclosed quote");
            }
            out.append(format.substr(i + 1, close - i - 1));
            i = close + 1;
            continue;
        }
        const int run = RunLength(format, i);
        switch (c)
        {
            case 'd':
                if (run > 8)
                {
                    ThrowBadFormat(format, "too many 'd'");
                }
                AppendPadded(out, days, run);
                break;
            case 'h':
            case 'm':
            case 's':
                if (run > 2)
                {
                    ThrowBadFormat(format, "too many repeated specifiers");
                }
                AppendPadded(out, c == 'h' ? hours : (c == 'm' ? minutes : seconds), run);
                break;
            default:
                ThrowBadFormat(format, "unescaped literal");
        }
        i += static_cast<std::size_t>(run);
    }
    return out;
}

}  // namespace engine
