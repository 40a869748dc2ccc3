/*
 * Checks dates and time spans, both kept as counts of 100-nanosecond ticks, through their calendar
 * fields, arithmetic, binary form and texts. Expected values are mostly fixed numbers, so an error
 * that cancels out in a round trip still shows. Out-of-range values and bad format strings must
 * throw, while parsing a bad day gives an empty result. Just one test depends on the current time,
 * and it installs a manual clock for that.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/base/ManualClock.h"
#include "engine/base/TimeSpan.h"

namespace engine
{
namespace
{

// One instant described three ways: as calendar fields, as ticks since the start of year 1 and by
// its weekday.
struct CalendarCase
{
    int year, month, day, hour, minute, second, millisecond;
    std::int64_t ticks;
    DayOfWeek dayOfWeek;
};

// Tick counts from an independent proleptic-Gregorian calendar (day ordinals times 864e9).
const CalendarCase kCalendarCases[] = {
    {1, 1, 1, 0, 0, 0, 0, 0, DayOfWeek::Monday},
    {1600, 12, 31, 0, 0, 0, 0, 504'910'368'000'000'000, DayOfWeek::Sunday},  // 400-year leap
    {1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000, DayOfWeek::Thursday},  // after a non-leap February
    {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, DayOfWeek::Thursday},
    {2000, 2, 29, 12, 34, 56, 789, 630'874'244'967'890'000, DayOfWeek::Tuesday},
    {2023, 12, 31, 0, 0, 1, 0, 638'395'776'010'000'000, DayOfWeek::Sunday},
    {2024, 6, 9, 23, 59, 59, 0, 638'535'743'990'000'000, DayOfWeek::Sunday},
    {9999, 12, 31, 23, 59, 59, 999, 3'155'378'975'999'990'000, DayOfWeek::Friday},
};

TEST(DateTimeTest, CalendarFieldsMatchKnownTicks)
{
    for (const auto& c : kCalendarCases)
    {
        SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" + std::to_string(c.day));
        // Each direction is checked against the table by itself: fields to ticks here, ticks to
        // fields below.
        const DateTime built(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
        EXPECT_EQ(built.Ticks(), c.ticks);
        const DateTime fromTicks(c.ticks);
        EXPECT_EQ(fromTicks.Year(), c.year);
        EXPECT_EQ(fromTicks.Month(), c.month);
        EXPECT_EQ(fromTicks.Day(), c.day);
        EXPECT_EQ(fromTicks.Hour(), c.hour);
        EXPECT_EQ(fromTicks.Minute(), c.minute);
        EXPECT_EQ(fromTicks.Second(), c.second);
        EXPECT_EQ(fromTicks.Millisecond(), c.millisecond);
        EXPECT_EQ(fromTicks.DayOfWeek(), c.dayOfWeek);
    }
}

TEST(DateTimeTest, EveryDayOfFourCenturiesRoundTrips)
{
    // One full 400-year cycle covers every leap-year rule, including the cycle's last day.
    const std::int64_t firstDay = DateTime(1601, 1, 1).Ticks() / TimeSpan::kTicksPerDay;
    // 400 years of 365 days plus 97 leap days make 146,097 days. The asserts stop at the first bad
    // day instead of reporting thousands.
    for (std::int64_t day = firstDay; day < firstDay + 146'097; ++day)
    {
        const DateTime date(day * TimeSpan::kTicksPerDay);
        ASSERT_EQ(DateTime(date.Year(), date.Month(), date.Day()).Ticks(), date.Ticks()) << day;
        // Day 0, the first of January of year 1, is a Monday, and Sunday counts as 0: (0 + 1) % 7
        // gives 1 for Monday.
        ASSERT_EQ(static_cast<int>(date.DayOfWeek()), (day + 1) % 7);
    }
}

TEST(DateTimeTest, InvalidDatesAndTicksThrow)
{
    // Years divisible by 100 are leap years only when 400 divides them too, so 1900 has no 29
    // February and 2000 has one.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(1900, 2, 29), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2000, 2, 29));
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    EXPECT_THROW(DateTime(DateTime::kMaxTicks + 1), std::out_of_range);
    // Arithmetic obeys the same limits as construction: one step past either end throws and does
    // not wrap or clamp.
    EXPECT_THROW(DateTime::kMaxValue.AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::kMinValue.AddSeconds(-1), std::out_of_range);
}

TEST(DateTimeTest, ConstantsAndComparisons)
{
    EXPECT_EQ(DateTime::kMinValue.Ticks(), 0);
    EXPECT_EQ(DateTime::kUnixEpoch, DateTime(1970, 1, 1));
    EXPECT_EQ(DateTime::kUnixEpoch.Kind(), DateTimeKind::Utc);
    // A millisecond is 10,000 ticks, so the last instant lies 9,999 ticks after the last whole
    // millisecond.
    EXPECT_EQ(DateTime::kMaxValue, DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9'999));
    // Only the ticks take part, as the stored UTC times are compared with local ones.
    EXPECT_EQ(DateTime(100, DateTimeKind::Utc), DateTime(100, DateTimeKind::Local));
    EXPECT_LT(DateTime(99, DateTimeKind::Local), DateTime(100, DateTimeKind::Utc));
}

TEST(DateTimeTest, ArithmeticKeepsTheKindAndRoundsToMilliseconds)
{
    // Late on the day before a leap day, so that adding a day or two hours has to reach 29
    // February.
    const DateTime start(2024, 2, 28, 22, 0, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(start.AddDays(1), DateTime(2024, 2, 29, 22, 0, 0));
    EXPECT_EQ(start.AddDays(1).Kind(), DateTimeKind::Utc);
    EXPECT_EQ(start.AddDays(-0.5), DateTime(2024, 2, 28, 10, 0, 0));
    EXPECT_EQ(start.AddSeconds(7200), DateTime(2024, 2, 29));
    EXPECT_EQ(start.AddSeconds(0.0004).Ticks(), start.Ticks()) << "below half a millisecond";
    // The amount added is rounded to whole milliseconds, so 0.0005 s becomes 1 ms, or 10,000
    // ticks. AddTicks below is exact and skips this rounding.
    EXPECT_EQ(start.AddSeconds(0.0005).Ticks(), start.Ticks() + 10'000) << "half away from zero";
    EXPECT_EQ(start.AddSeconds(-0.0005).Ticks(), start.Ticks() - 10'000);
    EXPECT_EQ(start.AddTicks(1).Ticks(), start.Ticks() + 1);
    EXPECT_EQ((start.AddSeconds(90) - start).TotalSeconds(), 90.0);
    EXPECT_EQ((start - TimeSpan::FromMinutes(60)).Hour(), 21);

    // Date and AtTime keep the calendar day and replace only the time of day; Date is shown to
    // keep the kind as well.
    EXPECT_EQ(start.Date(), DateTime(2024, 2, 28));
    EXPECT_EQ(start.Date().Kind(), DateTimeKind::Utc);
    EXPECT_EQ(start.AtTime(7, 45), DateTime(2024, 2, 28, 7, 45, 0));
    EXPECT_EQ(start.TimeOfDay(), TimeSpan::FromHours(22));
    EXPECT_THROW(start.AtTime(24, 0), std::out_of_range);
}

TEST(DateTimeTest, UnixSecondsTruncateTowardZeroWithoutConvertingTheKind)
{
    const DateTime epoch = DateTime::kUnixEpoch;
    EXPECT_EQ(epoch.ToUnixSeconds(), 0);
    EXPECT_EQ(epoch.AddTicks(9'999'999).ToUnixSeconds(), 0);
    EXPECT_EQ(epoch.AddTicks(-1).ToUnixSeconds(), 0) << "toward zero, not down";
    // Minus 1.5 s gives -1, where rounding down would give -2.
    EXPECT_EQ(epoch.AddSeconds(-1.5).ToUnixSeconds(), -1);
    // Local and UTC values with equal fields give the same number, because no offset is applied.
    // Callers have to pass UTC to get a true Unix time.
    EXPECT_EQ(DateTime(2024, 6, 9, 0, 0, 0, 0, DateTimeKind::Local).ToUnixSeconds(), 1'717'891'200);
    EXPECT_EQ(DateTime(2024, 6, 9, 0, 0, 0, 0, DateTimeKind::Utc).ToUnixSeconds(), 1'717'891'200);
}

TEST(DateTimeTest, BinaryEncodingCarriesTicksAndKind)
{
    const std::int64_t ticks = DateTime(2024, 6, 9, 12, 0, 0).Ticks();
    struct Case
    {
        DateTimeKind kind;
        // The kind as it is stored in the two highest bits, leaving 62 bits for the ticks.
        std::uint64_t topBits;
    };
    for (const Case c :
         {Case{DateTimeKind::Unspecified, 0}, Case{DateTimeKind::Utc, 1}, Case{DateTimeKind::Local, 2}})
    {
        const DateTime value(ticks, c.kind);
        const std::int64_t binary = value.ToBinary();
        // The cast to unsigned matters: Local sets the sign bit, and shifting a negative number
        // would bring in copies of it.
        EXPECT_EQ(static_cast<std::uint64_t>(binary) >> 62, c.topBits);
        EXPECT_EQ(static_cast<std::uint64_t>(binary) & ((std::uint64_t{1} << 62) - 1),
                  static_cast<std::uint64_t>(ticks));
        const DateTime back = DateTime::FromBinary(binary);
        EXPECT_EQ(back.Ticks(), ticks);
        EXPECT_EQ(back.Kind(), c.kind);
    }
    // The fourth tag value, 3, is also read as Local, so no tag is refused.
    EXPECT_EQ(DateTime::FromBinary(static_cast<std::int64_t>(std::uint64_t{3} << 62 | 5)).Kind(),
              DateTimeKind::Local);
    // These ticks fit into 62 bits but lie past the last date, so decoding has to check the range
    // too.
    EXPECT_THROW(DateTime::FromBinary(DateTime::kMaxTicks + 1), std::out_of_range);
}

TEST(DateTimeTest, FormatsTheDayAndTimestampTexts)
{
    const DateTime value(2024, 3, 5, 7, 8, 9, 45);
    EXPECT_EQ(value.Format("yyyyMMdd"), "20240305");
    EXPECT_EQ(value.Format("yyyy'-'MM'-'dd HH':'mm':'ss"), "2024-03-05 07:08:09");
    // A single letter prints without padding and a doubled one pads to two digits; fff gives three
    // digits, so 45 ms becomes 045.
    EXPECT_EQ(value.Format("d/M/yy h:m:s.fff"), "5/3/24 7:8:9.045");
    // Twelve hours after 07:08 is 19:08, which tells the 12-hour hh from the 24-hour HH.
    EXPECT_EQ(value.AddSeconds(12 * 3600).Format("hh HH"), "07 19");
    EXPECT_EQ(DateTime(1, 1, 1).Format("yyyyMMdd"), "00010101");
    EXPECT_EQ(value.Format("\\y'MM'\"dd\"T"), "yMMddT") << "escaped and quoted literals";
    // Month and day names, day halves and zone offsets are refused, not printed as they stand; so
    // are a trailing backslash and an open quote.
    for (const char* bad : {"MMM", "dddd", "tt", "zzz", "yyyy\\", "'open"})
    {
        EXPECT_THROW(value.Format(bad), std::invalid_argument) << bad;
    }
}

TEST(DateTimeTest, ParsesOnlyRealEightDigitDays)
{
    const auto leapDay = DateTime::ParseDay("20240229");
    ASSERT_TRUE(leapDay.has_value());
    EXPECT_EQ(*leapDay, DateTime(2024, 2, 29));
    EXPECT_EQ(DateTime::ParseDay(DateTime(2031, 12, 31).Format("yyyyMMdd")), DateTime(2031, 12, 31));
    // Besides impossible dates, with year 0 among them, these have the wrong length, separators, a
    // leading space or a letter among the digits. None of them throws.
    for (const char* bad : {"20230229", "20241301", "20240100", "00000101", "2024022", "202402290",
                            "2024-2-9", " 20240229", "2024o229", ""})
    {
        EXPECT_FALSE(DateTime::ParseDay(bad).has_value()) << '"' << bad << '"';
    }
}

TEST(DateTimeTest, SecondsToNextUtcMidnightReadsTheClock)
{
    ManualClock clock(DateTime(2024, 12, 31, 23, 59, 59, 500).Ticks());
    // The clock is a local variable, so the null install at the end must come before it goes out
    // of scope.
    Clock::Install(&clock);
    // From 23:59:59.500 half a second is left, and the target lies in the next year.
    EXPECT_DOUBLE_EQ(DateTime::SecondsToNextUtcMidnight(), 0.5);
    clock.SetUtcNowTicks(DateTime(2025, 1, 1).Ticks());
    EXPECT_DOUBLE_EQ(DateTime::SecondsToNextUtcMidnight(), 86'400.0)
        << "at midnight the next one is a day away";
    clock.SetUtcOffsetMinutes(600);  // the local zone does not matter
    EXPECT_DOUBLE_EQ(DateTime::SecondsToNextUtcMidnight(), 86'400.0);
    Clock::Install(nullptr);
}

TEST(TimeSpanTest, PartsTotalsAndMillisecondRounding)
{
    // The fraction .5678 is rounded to .568 before it becomes ticks, so the parts and the total
    // agree on 568 ms.
    const TimeSpan span = TimeSpan::FromSeconds(93'784.5678);  // 1 d 2 h 3 min 4.568 s
    EXPECT_EQ(span.Ticks(), 937'845'680'000);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 568);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93'784.568);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);

    // 3,725 s is 1 h 2 min 5 s. Each part of a negative span carries the sign, so the parts still
    // add up to the whole.
    const TimeSpan negative = -TimeSpan::FromSeconds(3'725);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -2);
    EXPECT_EQ(negative.Seconds(), -5);
    EXPECT_EQ(TimeSpan::FromSeconds(-0.0005).Ticks(), -10'000);
    // So many days would overflow the 64-bit tick count, so the value is refused before it can
    // wrap.
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::out_of_range);

    // A span passes to the composite formatter as a time-span argument, not as a number.
    const FormatArg arg(TimeSpan::FromSeconds(5));
    EXPECT_EQ(arg.GetKind(), FormatArg::Kind::TimeSpan);
    // The argument carries the raw ticks: 5 s is 50,000,000.
    EXPECT_EQ(arg.AsInt64(), 50'000'000);
}

TEST(TimeSpanTest, CustomFormats)
{
    struct Case
    {
        double seconds;
        const char* format;
        const char* expected;
    };
    // The letters print the parts of a span and not its totals: 93,784 s is 26 hours long, yet hh
    // gives 02 and the day goes to d. Repeated letters set the least width, so 25 days under ddd
    // print as 025. An empty format gives an empty text.
    const Case cases[] = {
        {3'725.9, "hh\\:mm\\:ss", "01:02:05"},  // whole seconds, truncated
        {59.999, "mm\\:ss", "00:59"},
        {3'725, "h\\:m\\:s", "1:2:5"},
        {93'784, "d\\.hh\\:mm\\:ss", "1.02:03:04"},
        {93'784, "dd' days'", "01 days"},
        {90'000 * 24, "ddd", "025"},
        {-3'725, "hh\\:mm\\:ss", "01:02:05"},  // no sign in a custom format
        {0, "hh\\:mm\\:ss", "00:00:00"},
        {86'399, "hh\\:mm", "23:59"},
        {7, "", ""},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(TimeSpan::FromSeconds(c.seconds).Format(c.format), c.expected)
            << c.format << " " << c.seconds;
    }
    // Unlike in date formats, a separator has to be escaped or quoted, so a bare colon is an
    // error. Hours and seconds take at most two letters, while days may take three.
    for (const char* bad : {"hh:mm", "hhh", "sss", "mm\\", "'open", "t"})
    {
        EXPECT_THROW(TimeSpan::FromSeconds(1).Format(bad), std::invalid_argument) << bad;
    }
}

}  // namespace
}  // namespace engine
