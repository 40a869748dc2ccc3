// Wall, local and monotonic time as the engine reads it; one process-wide instance that tests replace.
#pragma once

#include <cstdint>
#include <string>

namespace engine
{

class Clock
{
public:
    virtual ~Clock() = default;

    virtual std::int64_t UtcNowTicks() const;  // 100 ns ticks since 0001-01-01 00:00:00 UTC
    // Local time minus UTC, in ticks, at the given UTC instant (daylight saving included).
    virtual std::int64_t UtcOffsetTicks(std::int64_t utcTicks) const;
    virtual std::string TimeZoneId() const;      // "Europe/Berlin", or "UTC" when unknown
    virtual double MonotonicSeconds() const;     // never jumps with the wall clock
    virtual float RealtimeSinceStartup() const;  // monotonic seconds since the process started

    std::int64_t LocalNowTicks() const;  // UTC now plus the offset at that instant

    // The clock everything reads; never null. Install(nullptr) restores the system clock.
    static const Clock& Current();
    static void Install(const Clock* clock);
};

}  // namespace engine
