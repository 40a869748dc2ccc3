// IAnrWatchdogNative: the native ANR watchdog object as the SDK's bridge calls it, and the factory that
// builds one from its ten constructor arguments. Reports arrive through the callbacks on the watchdog's
// own thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace vendors
{

struct AnrWatchdogConfig
{
    int checkInterval = 0;       // between checks of the main thread (ms)
    int checkTimeout = 0;        // without an answer from the main thread before a report (ms)
    int healthCheckTimeout = 0;  // for the watchdog's own health check (ms)
    int logLevel = 1;            // 0 = info lines on, 1 = off
    bool useAutoKilling = false;
    bool useAutoRestart = false;
    bool logAllThreads = false;
    int stackLines = 3;  // frames per thread kept in the cached report
};

// The report's JSON text; nullptr when the watchdog calls back without an argument.
using AnrCallback = std::function<void(const std::string* json)>;

class IAnrWatchdogNative
{
public:
    virtual ~IAnrWatchdogNative() = default;
    virtual void setContext(std::int64_t activity) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void generateTestAnr() = 0;
    // The previous run's report; empty or absent when there is none.
    virtual std::optional<std::string> getCashedStackTrace() = 0;
    virtual void setStackTraceMaxLinesNumber(int lines) = 0;
    virtual void setLogAllThreads(bool logAllThreads) = 0;
};

class IAnrWatchdogFactory
{
public:
    virtual ~IAnrWatchdogFactory() = default;
    virtual std::int64_t CurrentActivity() = 0;
    // Throws std::runtime_error when the native class cannot be created.
    virtual std::shared_ptr<IAnrWatchdogNative> Create(const AnrWatchdogConfig& config,
                                                       AnrCallback possibleAnr, AnrCallback falseAnr) = 0;
};

}  // namespace vendors
