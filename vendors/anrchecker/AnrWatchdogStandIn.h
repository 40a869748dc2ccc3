// AnrWatchdogStandIn: the ANR watchdog on a machine without one. It records every call; tests inject JSON
// reports (from any thread). Started with a heartbeat, its own thread times the main loop's ticks with
// the check interval and time-out (from the first tick on) and reports a stall once, with the main
// thread's state; the next tick ends the stall. Reports also go to the event journal.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "vendors/CallLog.h"
#include "vendors/anrchecker/IAnrWatchdogNative.h"

namespace vendors
{

class AnrWatchdogStandIn final : public IAnrWatchdogNative
{
public:
    AnrWatchdogStandIn(const AnrWatchdogConfig& config, AnrCallback possibleAnr, AnrCallback falseAnr,
                       bool heartbeat, std::optional<std::string> previousSession);
    ~AnrWatchdogStandIn() override;

    CallLog calls;

    void setContext(std::int64_t activity) override;
    void start() override;
    void stop() override;
    void generateTestAnr() override;
    std::optional<std::string> getCashedStackTrace() override;
    void setStackTraceMaxLinesNumber(int lines) override;
    void setLogAllThreads(bool logAllThreads) override;

    const AnrWatchdogConfig& Config() const { return config_; }
    // The main loop's sign of life.
    void Tick();
    // Test triggers: the callback runs on the calling thread, as the native watchdog calls on its own.
    void InjectPossibleAnr(const std::string* json);
    void InjectFalseAnr(const std::string* json);
    // The canned report of a stalled main thread.
    static std::string StallReport();

private:
    void Watch();

    AnrWatchdogConfig config_;
    AnrCallback possibleAnr_;
    AnrCallback falseAnr_;
    bool heartbeat_;
    std::optional<std::string> previousSession_;

    std::atomic<std::int64_t> lastTick_;
    std::atomic<bool> armed_ = false;  // no main loop to time before its first tick
    std::mutex mutex_;
    std::condition_variable wake_;
    bool running_ = false;
    std::thread thread_;
};

}  // namespace vendors
