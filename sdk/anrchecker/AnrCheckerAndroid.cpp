/*
 * Connects the native watchdog to the platform interface. The constructor translates the settings,
 * creates the watchdog with two callbacks that forward its JSON pointers unchanged, and then gives
 * it the current activity. The report of the previous session is fetched on demand and cached.
 */
#include "sdk/anrchecker/AnrCheckerAndroid.h"

#include "vendors/anrchecker/AnrWatchdogNative.h"

namespace tarvel
{

vendors::AnrWatchdogConfig AnrCheckerAndroid::ConfigOf(const CheckerSettings& settings)
{
    vendors::AnrWatchdogConfig config;
    config.checkInterval = settings.CheckInterval();
    config.checkTimeout = settings.CheckTimeout();
    config.healthCheckTimeout = settings.HealthCheckTimeout();
    config.logLevel = settings.LogLevel();
    config.useAutoKilling = settings.UseAutoKilling();
    config.useAutoRestart = settings.UseAutoRestart();
    config.logAllThreads = settings.LogAllThreads();
    const int lines = settings.MaxLinesNumberForStackTraceCache();
    // Only negative counts fall back to the default: -1 becomes
    // DefaultMaxLinesNumberForStackTraceCache, while 0 is passed on as 0.
    config.stackLines = lines < 0 ? CheckerSettings::DefaultMaxLinesNumberForStackTraceCache : lines;
    return config;
}

AnrCheckerAndroid::AnrCheckerAndroid(const CheckerSettings& settings)
{
    std::shared_ptr<vendors::IAnrWatchdogFactory> factory = vendors::AnrWatchdogNative::Factory();
    const std::int64_t activity = factory->CurrentActivity();
    anrChecker_ = factory->Create(
        ConfigOf(settings), [this](const std::string* json) { possible_.Invoke(json); },
        [this](const std::string* json) { falseAlarm_.Invoke(json); });
    anrChecker_->setContext(activity);
}

bool AnrCheckerAndroid::WasAnrInPreviousSession(std::string& text)
{
    // Held across the native call, so simultaneous first callers do not both fetch the report.
    std::lock_guard lock(cacheMutex_);
    // Only an absent answer is asked again.
    if (!cashedAnrStackTrace_)
        cashedAnrStackTrace_ = anrChecker_->getCashedStackTrace();
    // An empty answer is cached like any other: it returns false now and later without asking
    // again. The caller's text is overwritten even when the result is false.
    text = cashedAnrStackTrace_.value_or(std::string());
    return !text.empty();
}

}  // namespace tarvel
