// A clock that moves only when told to, so tests can pin dates, time zones and elapsed time.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "engine/base/Clock.h"

namespace engine
{

class ManualClock : public Clock
{
public:
    // Starts at utcTicks in time zone "UTC"; monotonic and real time start at 0.
    explicit ManualClock(std::int64_t utcTicks = 0);

    std::int64_t UtcNowTicks() const override { return utcTicks.load(); }
    std::int64_t UtcOffsetTicks(std::int64_t utcTicks) const override;
    std::string TimeZoneId() const override;
    double MonotonicSeconds() const override { return monotonicSeconds.load(); }
    float RealtimeSinceStartup() const override { return static_cast<float>(monotonicSeconds.load()); }

    void SetUtcNowTicks(std::int64_t ticks) { utcTicks = ticks; }  // wall clock only
    void SetUtcOffsetMinutes(int minutes) { offsetTicks = std::int64_t{minutes} * 600'000'000; }
    void SetTimeZoneId(std::string id);
    void SetMonotonicSeconds(double seconds) { monotonicSeconds = seconds; }
    void Advance(double seconds);  // moves the wall clock and the monotonic clock together

private:
    std::atomic<std::int64_t> utcTicks;
    std::atomic<std::int64_t> offsetTicks{0};
    std::atomic<double> monotonicSeconds{0.0};
    mutable std::mutex zoneMutex;
    std::string zoneId = "UTC";
};

}  // namespace engine
