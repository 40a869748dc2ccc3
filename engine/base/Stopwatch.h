// Measures elapsed time on the monotonic clock (level-tool timings, SDK start-up durations).
#pragma once

#include <cstdint>

namespace engine
{

class Stopwatch
{
public:
    static Stopwatch StartNew();

    void Start();    // resumes; no effect while running
    void Stop();     // pauses, keeping the elapsed time
    void Reset();    // stops and clears
    void Restart();  // clears and starts
    bool IsRunning() const { return running; }

    double ElapsedSeconds() const;
    std::int64_t ElapsedMilliseconds() const;  // whole milliseconds, truncated

private:
    double accumulated = 0.0;
    double startedAt = 0.0;
    bool running = false;
};

}  // namespace engine
