/*
 * Imitates the watchdog with a thread that start launches only when the heartbeat is on. Watch
 * wakes at each check interval, compares the time of the last Tick with the time-out and sends a
 * canned report through InjectPossibleAnr. The mutex guards running_, while the tick time and
 * armed flag are atomics, so the main loop ticks without locking.
 */
#include "vendors/anrchecker/AnrWatchdogStandIn.h"

#include <stdexcept>

#include "vendors/EventJournal.h"

namespace vendors
{

namespace
{

std::int64_t NowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

const char* Bool(bool value)
{
    return value ? "true" : "false";
}

}  // namespace

AnrWatchdogStandIn::AnrWatchdogStandIn(const AnrWatchdogConfig& config, AnrCallback possibleAnr,
                                       AnrCallback falseAnr, bool heartbeat,
                                       std::optional<std::string> previousSession)
    : config_(config),
      possibleAnr_(std::move(possibleAnr)),
      falseAnr_(std::move(falseAnr)),
      heartbeat_(heartbeat),
      previousSession_(std::move(previousSession)),
      lastTick_(NowMs())
{
}

AnrWatchdogStandIn::~AnrWatchdogStandIn()
{
    stop();
}

void AnrWatchdogStandIn::setContext(std::int64_t activity)
{
    calls.Record("setContext " + std::to_string(activity));
}

void AnrWatchdogStandIn::start()
{
    calls.Record("start");
    std::lock_guard lock(mutex_);
    if (running_ || !heartbeat_)
        return;
    running_ = true;
    // Restarts the clock, so time spent before start does not count as a stall when ticks came
    // earlier.
    lastTick_ = NowMs();
    thread_ = std::thread([this] { Watch(); });
}

void AnrWatchdogStandIn::stop()
{
    {
        std::lock_guard lock(mutex_);
        if (!running_)
            return;
        running_ = false;
    }
    // Waking and joining happen after the mutex is released, because Watch must take it again to
    // leave its wait.
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void AnrWatchdogStandIn::generateTestAnr()
{
    calls.Record("generateTestAnr");
    const std::string report = StallReport();
    // The callback gets a thread other than the caller's, and the join keeps the local report
    // alive until it has finished.
    std::thread([this, &report] { InjectPossibleAnr(&report); }).join();
}

std::optional<std::string> AnrWatchdogStandIn::getCashedStackTrace()
{
    calls.Record("getCashedStackTrace");
    return previousSession_;
}

void AnrWatchdogStandIn::setStackTraceMaxLinesNumber(int lines)
{
    calls.Record("setStackTraceMaxLinesNumber " + std::to_string(lines));
}

void AnrWatchdogStandIn::setLogAllThreads(bool logAllThreads)
{
    calls.Record(std::string("setLogAllThreads ") + Bool(logAllThreads));
}

void AnrWatchdogStandIn::Tick()
{
    // The time is stored before arming, so Watch cannot pair the first armed check with an older
    // time.
    lastTick_ = NowMs();
    armed_ = true;
}

void AnrWatchdogStandIn::InjectPossibleAnr(const std::string* json)
{
    EventJournal::Append("AnrChecker", "possibleAnr");
    if (possibleAnr_)
        possibleAnr_(json);
}

void AnrWatchdogStandIn::InjectFalseAnr(const std::string* json)
{
    EventJournal::Append("AnrChecker", "falseAnr");
    if (falseAnr_)
        falseAnr_(json);
}

std::string AnrWatchdogStandIn::StallReport()
{
    return R"({"title":"ANR","device":"desktop","name":"Application Not Responding","callstacks":[)"
           R"({"name":"main","state":"BLOCKED","supervised":true,"stack":[)"
           R"({"func":"engine::Runtime::Frame","file":"Runtime.cpp","line":0}]}]})";
}

void AnrWatchdogStandIn::Watch()
{
    bool reported = false;
    std::unique_lock lock(mutex_);
    while (running_)
    {
        wake_.wait_for(lock, std::chrono::milliseconds(config_.checkInterval), [this] { return !running_; });
        if (!running_)
            break;
        // With a time-out of 500 ms, a tick 500 ms old still passes and one 501 ms old is a stall.
        const bool stalled = armed_ && NowMs() - lastTick_ > config_.checkTimeout;
        if (!stalled)
        {
            reported = false;
            continue;
        }
        // A lasting stall is reported once; only a check that finds a recent tick clears the flag.
        if (reported)
            continue;
        reported = true;
        // The callback runs unlocked, so another thread can clear running_ meanwhile; the loop
        // condition sees that after relocking.
        lock.unlock();
        const std::string report = StallReport();
        InjectPossibleAnr(&report);
        lock.lock();
    }
}

}  // namespace vendors
