/*
 * Holds wall time, zone offset and elapsed time in atomics, and the zone name under a mutex.
 */
#include "engine/base/ManualClock.h"

#include <utility>

namespace engine
{

ManualClock::ManualClock(std::int64_t utcTicks) : utcTicks(utcTicks) {}

std::int64_t ManualClock::UtcOffsetTicks(std::int64_t /*utcTicks*/) const
{
    return offsetTicks.load();
}

std::string ManualClock::TimeZoneId() const
{
    std::lock_guard lock(zoneMutex);
    return zoneId;
}

void ManualClock::SetTimeZoneId(std::string id)
{
    std::lock_guard lock(zoneMutex);
    zoneId = std::move(id);
}

void ManualClock::Advance(double seconds)
{
    // At 10,000,000 ticks per second, 1.5 s adds 15,000,000; the cast drops any fraction of a
    // tick.
    utcTicks += static_cast<std::int64_t>(seconds * 10'000'000.0);
    monotonicSeconds = monotonicSeconds.load() + seconds;
}

}  // namespace engine
