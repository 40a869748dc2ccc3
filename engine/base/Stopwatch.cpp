/*
 * Adds up monotonic-clock time over any number of start/stop intervals: Stop() banks the open
 * interval into accumulated, while a read during a run adds the time since startedAt and changes
 * nothing, so startedAt has meaning only while running is true.
 */
#include "engine/base/Stopwatch.h"

#include <cmath>

#include "engine/base/Clock.h"

namespace engine
{

Stopwatch Stopwatch::StartNew()
{
    Stopwatch stopwatch;
    stopwatch.Start();
    return stopwatch;
}

void Stopwatch::Start()
{
    // A repeated Start() must not move startedAt, or the time of the open interval would be lost.
    if (!running)
    {
        startedAt = Clock::Current().MonotonicSeconds();
        running = true;
    }
}

void Stopwatch::Stop()
{
    if (running)
    {
        accumulated += Clock::Current().MonotonicSeconds() - startedAt;
        running = false;
    }
}

void Stopwatch::Reset()
{
    accumulated = 0.0;
    running = false;
}

void Stopwatch::Restart()
{
    Reset();
    Start();
}

double Stopwatch::ElapsedSeconds() const
{
    return running ? accumulated + (Clock::Current().MonotonicSeconds() - startedAt) : accumulated;
}

std::int64_t Stopwatch::ElapsedMilliseconds() const
{
    // Rounded to whole microseconds first, so 1.001 s (1.00099999... as a double) reads 1001 ms.
    return std::llround(ElapsedSeconds() * 1'000'000.0) / 1000;
}

}  // namespace engine
