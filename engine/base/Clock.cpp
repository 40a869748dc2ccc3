#include "engine/base/Clock.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace engine
{

namespace
{

constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
constexpr std::int64_t kTicksPerSecond = 10'000'000;

double SteadySeconds()
{
    using Seconds = std::chrono::duration<double>;
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Taken when the library is loaded, which is as close to process start as we can observe.
const double kProcessStartSeconds = SteadySeconds();

std::atomic<const Clock*> currentClock{nullptr};

// "/usr/share/zoneinfo/Europe/Berlin" -> "Europe/Berlin"; empty when the path names no zone.
std::string ZoneFromPath(std::string_view path)
{
    constexpr std::string_view kMarker = "zoneinfo/";
    const auto at = path.find(kMarker);
    if (at == std::string_view::npos)
    {
        return {};
    }
    return std::string(path.substr(at + kMarker.size()));
}

}  // namespace

std::int64_t Clock::UtcNowTicks() const
{
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, kTicksPerSecond>>;
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return kUnixEpochTicks + std::chrono::duration_cast<Ticks>(sinceEpoch).count();
}

std::int64_t Clock::UtcOffsetTicks(std::int64_t utcTicks) const
{
    std::int64_t unixSeconds = (utcTicks - kUnixEpochTicks) / kTicksPerSecond;
    if ((utcTicks - kUnixEpochTicks) % kTicksPerSecond < 0)
    {
        --unixSeconds;  // floor, so the instant just before a transition gets the old offset
    }
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&time, &local) == nullptr)
    {
        return 0;
    }
    return std::int64_t{local.tm_gmtoff} * kTicksPerSecond;
}

std::string Clock::TimeZoneId() const
{
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0')
    {
        std::string_view value = tz;
        if (value.front() == ':')
        {
            value.remove_prefix(1);
        }
        if (auto zone = ZoneFromPath(value); !zone.empty())
        {
            return zone;
        }
        if (!value.empty() && value.front() != '/')
        {
            return std::string(value);
        }
    }
    std::ifstream timezoneFile("/etc/timezone");
    std::string line;
    if (timezoneFile && std::getline(timezoneFile, line) && !line.empty())
    {
        return line;
    }
    std::error_code error;
    const auto target = std::filesystem::read_symlink("/etc/localtime", error);
    if (!error)
    {
        if (auto zone = ZoneFromPath(target.string()); !zone.empty())
        {
            return zone;
        }
    }
    return "UTC";
}

double Clock::MonotonicSeconds() const
{
    return SteadySeconds();
}

float Clock::RealtimeSinceStartup() const
{
    return static_cast<float>(MonotonicSeconds() - kProcessStartSeconds);
}

std::int64_t Clock::LocalNowTicks() const
{
    const std::int64_t utc = UtcNowTicks();
    return utc + UtcOffsetTicks(utc);
}

const Clock& Clock::Current()
{
    static const Clock systemClock;  // function-local so other libraries' static init may read it
    const Clock* clock = currentClock.load(std::memory_order_acquire);
    return clock != nullptr ? *clock : systemClock;
}

void Clock::Install(const Clock* clock)
{
    currentClock.store(clock, std::memory_order_release);
}

}  // namespace engine
