// AnrCheckerAndroid: the bridge to the native watchdog object: builds it from the settings with callbacks
// that raise the raw events, and caches the previous run's report.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/anrchecker/CheckerSettings.h"
#include "sdk/anrchecker/IAnrCheckerPlatform.h"
#include "vendors/anrchecker/IAnrWatchdogNative.h"

namespace tarvel
{

class AnrCheckerAndroid final : public IAnrCheckerPlatform
{
public:
    // Throws when the native watchdog cannot be created.
    explicit AnrCheckerAndroid(const CheckerSettings& settings);

    ConcurrentEvent<const std::string*>& OnPossibleAnrDetected() override { return possible_; }
    ConcurrentEvent<const std::string*>& OnFalseAnrDetected() override { return falseAlarm_; }
    void StartChecking() override { anrChecker_->start(); }
    void StopChecking() override { anrChecker_->stop(); }
    void GenerateTestAnr() override { anrChecker_->generateTestAnr(); }
    bool WasAnrInPreviousSession(std::string& text) override;
    void SetStackTraceMaxLinesNumber(int lines) override { anrChecker_->setStackTraceMaxLinesNumber(lines); }
    void SetLogAllThreads(bool logAllThreads) override { anrChecker_->setLogAllThreads(logAllThreads); }

    // The ten constructor values of the native watchdog (a negative stack-line count is sent as 3).
    static vendors::AnrWatchdogConfig ConfigOf(const CheckerSettings& settings);

private:
    // Declared before the watchdog: its thread may call into them until it is gone.
    ConcurrentEvent<const std::string*> possible_;
    ConcurrentEvent<const std::string*> falseAlarm_;
    std::mutex cacheMutex_;
    std::optional<std::string> cashedAnrStackTrace_;
    std::shared_ptr<vendors::IAnrWatchdogNative> anrChecker_;
};

}  // namespace tarvel
