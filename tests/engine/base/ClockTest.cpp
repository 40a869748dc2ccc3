/*
 * Checks the time sources behind the date type and the stopwatch, first on the system clock and
 * then on one moved by hand. Both read whichever clock is installed, so a test changes the time
 * they see by installing its own. System clock tests can only bracket or order their readings,
 * while manual ones expect exact values. Time zone tests change an environment variable of the
 * whole process and must put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/DateTime.h"
#include "engine/base/ManualClock.h"
#include "engine/base/Stopwatch.h"

namespace engine
{
namespace
{

// A tick is 100 nanoseconds.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;

// Installs a manual clock for the test and always puts the system clock back.
class ManualClockTest : public ::testing::Test
{
protected:
    void SetUp() override { Clock::Install(&clock); }
    // The installed pointer refers to a member of this fixture, so it has to be withdrawn before
    // the fixture is destroyed.
    void TearDown() override { Clock::Install(nullptr); }

    // Half an hour before midnight, so that a modest offset east changes the date as well as the
    // hour.
    ManualClock clock{DateTime(2024, 3, 10, 23, 30, 0).Ticks()};
};

// Sets TZ for one test and restores the previous value (the C library caches it: tzset both ways).
class ScopedTimeZone
{
public:
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
        {
            // The text is copied because the pointer from getenv may not survive the setenv that
            // follows.
            previous = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous)
        {
            setenv("TZ", previous->c_str(), 1);
        }
        else
        {
            unsetenv("TZ");
        }
        tzset();
    }

private:
    // Empty means the variable was not set at all, which is restored by removing it; a variable
    // set to an empty text is put back as such.
    std::optional<std::string> previous;
};

TEST(ClockTest, SystemUtcNowMatchesTheCLibraryClock)
{
    // Whole seconds read before and after enclose the tested reading, so the test holds even when
    // a second turns over in between.
    const std::int64_t before = std::time(nullptr);
    const std::int64_t unixFromTicks = DateTime::UtcNow().ToUnixSeconds();
    const std::int64_t after = std::time(nullptr);
    EXPECT_GE(unixFromTicks, before);
    EXPECT_LE(unixFromTicks, after);
    EXPECT_EQ(DateTime::UtcNow().Kind(), DateTimeKind::Utc);
}

TEST(ClockTest, SystemLocalOffsetFollowsTheTimeZoneRules)
{
    // POSIX rules need no zone database: US Eastern is -5 h in winter and -4 h in summer.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    const Clock& system = Clock::Current();
    EXPECT_EQ(system.UtcOffsetTicks(DateTime(2024, 1, 15, 12, 0, 0).Ticks()), -5 * kTicksPerHour);
    EXPECT_EQ(system.UtcOffsetTicks(DateTime(2024, 7, 15, 12, 0, 0).Ticks()), -4 * kTicksPerHour);
    // The switch on 2024-03-10 happens at 07:00 UTC.
    EXPECT_EQ(system.UtcOffsetTicks(DateTime(2024, 3, 10, 6, 59, 59).Ticks()), -5 * kTicksPerHour);
    EXPECT_EQ(system.UtcOffsetTicks(DateTime(2024, 3, 10, 7, 0, 0).Ticks()), -4 * kTicksPerHour);

    const std::int64_t utc = system.UtcNowTicks();
    const std::int64_t local = system.LocalNowTicks();
    const std::int64_t offset = local - utc;
    EXPECT_TRUE(offset / kTicksPerHour == -5 || offset / kTicksPerHour == -4) << offset;
}

// The leading colon and the zone database directory are both stripped, leaving the plain zone
// name. Each block ends its override before the next starts, and the last check runs under the
// process's own setting.
TEST(ClockTest, SystemTimeZoneIdComesFromTz)
{
    {
        ScopedTimeZone zone(":Europe/Berlin");
        EXPECT_EQ(Clock::Current().TimeZoneId(), "Europe/Berlin");
    }
    {
        ScopedTimeZone zone("/usr/share/zoneinfo/Asia/Tokyo");
        EXPECT_EQ(Clock::Current().TimeZoneId(), "Asia/Tokyo");
    }
    EXPECT_FALSE(Clock::Current().TimeZoneId().empty());
}

TEST(ClockTest, SystemMonotonicAndRealtimeOnlyMoveForward)
{
    const Clock& system = Clock::Current();
    const double first = system.MonotonicSeconds();
    const float realtime = system.RealtimeSinceStartup();
    EXPECT_GE(realtime, 0.0f);
    double last = first;
    for (int i = 0; i < 1000; ++i)
    {
        const double now = system.MonotonicSeconds();
        // Equal neighbours are allowed, since two quick readings may fall on the same value.
        ASSERT_GE(now, last);
        last = now;
    }
    EXPECT_GE(system.RealtimeSinceStartup(), realtime);
}

TEST_F(ManualClockTest, InstalledClockDrivesUtcAndLocalNow)
{
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 10, 23, 30, 0));
    EXPECT_EQ(DateTime::Now(), DateTime::UtcNow()) << "a manual clock starts in UTC";

    // 23:30 plus 90 minutes is 01:00 on the next day.
    clock.SetUtcOffsetMinutes(90);
    clock.SetTimeZoneId("Asia/Kolkata");
    const DateTime local = DateTime::Now();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    EXPECT_EQ(local.Format("yyyy'-'MM'-'dd HH':'mm':'ss"), "2024-03-11 01:00:00")
        << "the offset crosses midnight";
    EXPECT_EQ(Clock::Current().TimeZoneId(), "Asia/Kolkata");

    clock.SetUtcOffsetMinutes(-300);
    // The UTC instant has not moved: 23:30 less five hours is 18:30 on the same day.
    EXPECT_EQ(DateTime::Now().Format("yyyyMMdd HH:mm"), "20240310 18:30");

    clock.SetUtcNowTicks(0);  // a default manual clock west of UTC must not fall off the calendar
    // The offset is still minus five hours, which would give negative ticks, and a date refuses
    // those; the local time stops at the earliest date instead.
    EXPECT_EQ(DateTime::Now(), DateTime::kMinValue);
}

TEST_F(ManualClockTest, AdvanceMovesWallAndMonotonicTimeButSettingTheWallClockDoesNot)
{
    clock.Advance(2.5);
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 10, 23, 30, 2, 500));
    // The manual clock's monotonic time starts at zero, whatever wall time it was given, so it
    // equals the sum of the advances.
    EXPECT_DOUBLE_EQ(Clock::Current().MonotonicSeconds(), 2.5);
    EXPECT_FLOAT_EQ(Clock::Current().RealtimeSinceStartup(), 2.5f);

    // A user changing the device date must not look like elapsed time.
    clock.SetUtcNowTicks(DateTime(2030, 1, 1).Ticks());
    EXPECT_EQ(DateTime::UtcNow().Year(), 2030);
    EXPECT_DOUBLE_EQ(Clock::Current().MonotonicSeconds(), 2.5);
}

TEST_F(ManualClockTest, StopwatchCountsOnlyRunningTime)
{
    Stopwatch stopwatch = Stopwatch::StartNew();
    clock.Advance(1.001);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 1001);
    stopwatch.Stop();
    clock.Advance(5.0);
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 1001) << "stopped time is not counted";
    // Starting again resumes from the time already counted: 1.001 s plus 0.0005 s is 1.0015 s,
    // still 1001 whole milliseconds.
    stopwatch.Start();
    clock.Advance(0.0005);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 1001) << "whole milliseconds, truncated";
    EXPECT_NEAR(stopwatch.ElapsedSeconds(), 1.0015, 1e-9);
    // Restart clears the count and keeps running, as the next advance shows; Reset below clears it
    // and stops.
    stopwatch.Restart();
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 0);
    clock.Advance(0.25);
    EXPECT_EQ(stopwatch.ElapsedMilliseconds(), 250);
    stopwatch.Reset();
    EXPECT_FALSE(stopwatch.IsRunning());
    EXPECT_EQ(stopwatch.ElapsedSeconds(), 0.0);
}

}  // namespace
}  // namespace engine
