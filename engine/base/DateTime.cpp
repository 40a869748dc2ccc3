#include "engine/base/DateTime.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/base/Clock.h"
#include "engine/base/CustomFormat.h"

namespace engine
{

namespace
{

constexpr std::int64_t kDaysPer400Years = 146'097;
constexpr std::int64_t kDaysPer100Years = 36'524;
constexpr std::int64_t kDaysPer4Years = 1'461;
constexpr std::int64_t kDaysPerYear = 365;

constexpr std::array<int, 13> kDaysBeforeMonth = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysBeforeMonthLeap = {0,   31,  60,  91,  121, 152, 182,
                                                      213, 244, 274, 305, 335, 366};

bool IsLeapYear(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

const std::array<int, 13>& DaysBeforeMonth(int year)
{
    return IsLeapYear(year) ? kDaysBeforeMonthLeap : kDaysBeforeMonth;
}

struct CivilDate
{
    int year;
    int month;
    int day;
};

// Day number 0 is 0001-01-01.
CivilDate CivilFromDays(std::int64_t days)
{
    const std::int64_t cycles400 = days / kDaysPer400Years;
    days %= kDaysPer400Years;
    std::int64_t centuries = days / kDaysPer100Years;
    if (centuries == 4)
    {
        centuries = 3;  // the last day of a 400-year cycle
    }
    days -= centuries * kDaysPer100Years;
    const std::int64_t cycles4 = days / kDaysPer4Years;
    days %= kDaysPer4Years;
    std::int64_t years = days / kDaysPerYear;
    if (years == 4)
    {
        years = 3;  // the last day of a leap cycle
    }
    days -= years * kDaysPerYear;

    const int year = static_cast<int>(cycles400 * 400 + centuries * 100 + cycles4 * 4 + years + 1);
    const auto& before = DaysBeforeMonth(year);
    int month = 1;
    while (days >= before[static_cast<std::size_t>(month)])
    {
        ++month;
    }
    return {year, month, static_cast<int>(days - before[static_cast<std::size_t>(month - 1)]) + 1};
}

std::int64_t DaysFromCivil(int year, int month, int day)
{
    const std::int64_t y = year - 1;
    return y * kDaysPerYear + y / 4 - y / 100 + y / 400 +
           DaysBeforeMonth(year)[static_cast<std::size_t>(month - 1)] + day - 1;
}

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

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind(kind)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1)
    {
        throw std::out_of_range("date out of range");
    }
    const auto& before = DaysBeforeMonth(year);
    if (day > before[static_cast<std::size_t>(month)] - before[static_cast<std::size_t>(month - 1)])
    {
        throw std::out_of_range("day out of range for its month");
    }
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
    {
        throw std::out_of_range("time of day out of range");
    }
    ticks = DaysFromCivil(year, month, day) * TimeSpan::kTicksPerDay + hour * TimeSpan::kTicksPerHour +
            minute * TimeSpan::kTicksPerMinute + second * TimeSpan::kTicksPerSecond +
            millisecond * TimeSpan::kTicksPerMillisecond;
}

DateTime DateTime::UtcNow()
{
    return DateTime(Clock::Current().UtcNowTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now()
{
    // Near the ends of the calendar an offset can step outside it; clamp as the original runtime does.
    return DateTime(std::clamp<std::int64_t>(Clock::Current().LocalNowTicks(), 0, kMaxTicks),
                    DateTimeKind::Local);
}

double DateTime::SecondsToNextUtcMidnight()
{
    const DateTime now = UtcNow();
    return (now.Date().AddTicks(TimeSpan::kTicksPerDay) - now).TotalSeconds();
}

int DateTime::Year() const
{
    return CivilFromDays(ticks / TimeSpan::kTicksPerDay).year;
}

int DateTime::Month() const
{
    return CivilFromDays(ticks / TimeSpan::kTicksPerDay).month;
}

int DateTime::Day() const
{
    return CivilFromDays(ticks / TimeSpan::kTicksPerDay).day;
}

engine::DayOfWeek DateTime::DayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<engine::DayOfWeek>((ticks / TimeSpan::kTicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const
{
    return DateTime(ticks - ticks % TimeSpan::kTicksPerDay, kind);
}

DateTime DateTime::AtTime(int hour, int minute) const
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
    {
        throw std::out_of_range("time of day out of range");
    }
    return Date().AddTicks(hour * TimeSpan::kTicksPerHour + minute * TimeSpan::kTicksPerMinute);
}

DateTime DateTime::AddTicks(std::int64_t delta) const
{
    if (delta > kMaxTicks - ticks || delta < -ticks)
    {
        throw std::out_of_range("date-time arithmetic out of range");
    }
    return DateTime(ticks + delta, kind);
}

DateTime DateTime::AddDays(double days) const
{
    return Add(TimeSpan::FromDays(days));
}

DateTime DateTime::AddSeconds(double seconds) const
{
    return Add(TimeSpan::FromSeconds(seconds));
}

std::int64_t DateTime::ToUnixSeconds() const
{
    return (ticks - kUnixEpoch.Ticks()) /
           TimeSpan::kTicksPerSecond;  // integer division truncates toward zero
}

std::int64_t DateTime::ToBinary() const
{
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(kind) << 62 |
                                     static_cast<std::uint64_t>(ticks));
}

DateTime DateTime::FromBinary(std::int64_t data)
{
    const auto bits = static_cast<std::uint64_t>(data);
    const auto kindBits = bits >> 62;
    const auto value = static_cast<std::int64_t>(bits & ((std::uint64_t{1} << 62) - 1));
    // 11 is the original's "local, ambiguous daylight hour" flag; it is still a local time.
    const DateTimeKind decoded =
        kindBits == 0 ? DateTimeKind::Unspecified : (kindBits == 1 ? DateTimeKind::Utc : DateTimeKind::Local);
    return DateTime(value, decoded);
}

std::string DateTime::Format(std::string_view format) const
{
    const CivilDate date = CivilFromDays(ticks / TimeSpan::kTicksPerDay);
    std::string out;
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (CustomFormat::AppendLiteral(format, i, out, "date-time"))
            continue;
        const int run = CustomFormat::RunLength(format, i);
        switch (c)
        {
            case 'y':
                if (run <= 2)
                {
                    AppendPadded(out, date.year % 100, run);
                }
                else
                {
                    AppendPadded(out, date.year, run);
                }
                break;
            case 'M':
            case 'd':
                if (run > 2)
                {
                    CustomFormat::ThrowBadFormat("date-time", format,
                                                 "month and day names are not supported");
                }
                AppendPadded(out, c == 'M' ? date.month : date.day, run);
                break;
            case 'H':
            case 'h':
            case 'm':
            case 's':
            {
                if (run > 2)
                {
                    CustomFormat::ThrowBadFormat("date-time", format, "too many repeated specifiers");
                }
                int value = c == 'H' ? Hour() : (c == 'm' ? Minute() : Second());
                if (c == 'h')
                {
                    value = Hour() % 12 == 0 ? 12 : Hour() % 12;
                }
                AppendPadded(out, value, run);
                break;
            }
            case 'f':
            {
                if (run > 7)
                {
                    CustomFormat::ThrowBadFormat("date-time", format, "at most seven 'f'");
                }
                std::int64_t fraction = ticks % TimeSpan::kTicksPerSecond;
                for (int digits = 7; digits > run; --digits)
                {
                    fraction /= 10;
                }
                AppendPadded(out, fraction, run);
                break;
            }
            case 'F':
            case 'g':
            case 't':
            case 'z':
            case 'K':
                CustomFormat::ThrowBadFormat("date-time", format, "unsupported specifier");
            default:
                out.append(static_cast<std::size_t>(run), c);
                break;
        }
        i += static_cast<std::size_t>(run);
    }
    return out;
}

std::optional<DateTime> DateTime::ParseDay(std::string_view text)
{
    if (text.size() != 8)
    {
        return std::nullopt;
    }
    int parts[3] = {0, 0, 0};
    for (std::size_t i = 0; i < 8; ++i)
    {
        if (text[i] < '0' || text[i] > '9')
        {
            return std::nullopt;
        }
        int& part = parts[i < 4 ? 0 : (i < 6 ? 1 : 2)];
        part = part * 10 + (text[i] - '0');
    }
    try
    {
        return DateTime(parts[0], parts[1], parts[2]);
    }
    catch (const std::out_of_range&)
    {
        return std::nullopt;
    }
}

}  // namespace engine
