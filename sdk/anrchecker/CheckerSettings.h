// CheckerSettings: how the ANR watchdog checks the main thread and what its reports carry.
#pragma once

#include "sdk/core/device/AnrCheckerAnalyticsVerbosityLevel.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class CheckerSettings
{
public:
    static constexpr int CheckIntervalDefault = 1500;
    static constexpr int CheckTimeoutDefault = 2000;
    static constexpr int HealthCheckTimeoutDefault = 800;
    static constexpr int DefaultMaxLinesNumberForStackTraceCache = 3;
    static constexpr bool ShouldLogAllThreads = false;
    static constexpr AnrCheckerAnalyticsVerbosityLevel DefaultAnalyticsVerbosityLevel =
        AnrCheckerAnalyticsVerbosityLevel::Minimal;

    CheckerSettings() = default;
    CheckerSettings(int checkInterval, int checkTimeout, int healthCheckTimeout, bool useAutoKilling,
                    bool useAutoRestart, bool logAllThreads, int maxLinesNumberForStackTraceCache,
                    AnrCheckerAnalyticsVerbosityLevel analyticsVerbosityLevel);

    int CheckInterval() const { return checkInterval_; }
    int CheckTimeout() const { return checkTimeout_; }
    int HealthCheckTimeout() const { return healthCheckTimeout_; }
    bool UseAutoKilling() const { return useAutoKilling_; }
    bool UseAutoRestart() const { return useAutoRestart_; }
    bool LogAllThreads() const { return logAllThreads_; }
    int MaxLinesNumberForStackTraceCache() const { return maxLinesNumberForStackTraceCache_; }
    AnrCheckerAnalyticsVerbosityLevel AnalyticsVerbosityLevel() const { return analyticsVerbosityLevel_; }
    int LogLevel() const { return logLevel_; }

    void EnableLogging(bool enabled) { logLevel_ = enabled ? 0 : 1; }
    void SetAnalyticsVerbosityLevel(AnrCheckerAnalyticsVerbosityLevel level)
    {
        analyticsVerbosityLevel_ = level;
    }

    static void Reflect(engine::TypeBuilder<CheckerSettings>& t);

private:
    int checkInterval_ = CheckIntervalDefault;            // between checks of the main thread (ms)
    int checkTimeout_ = CheckTimeoutDefault;              // without an answer before a report (ms)
    int healthCheckTimeout_ = HealthCheckTimeoutDefault;  // the watchdog's own health check (ms)
    bool useAutoKilling_ = true;
    bool useAutoRestart_ = true;
    bool logAllThreads_ = ShouldLogAllThreads;
    int maxLinesNumberForStackTraceCache_ = DefaultMaxLinesNumberForStackTraceCache;  // frames per thread
    AnrCheckerAnalyticsVerbosityLevel analyticsVerbosityLevel_ = DefaultAnalyticsVerbosityLevel;
    int logLevel_ = 1;  // the watchdog's own logging: 0 = info lines on, 1 = off
};

}  // namespace tarvel
