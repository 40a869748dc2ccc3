// AnrChecker: the SDK's ANR watchdog (one per process). It turns the watchdog's JSON reports into records
// and raises them on the watchdog's own thread: the main thread may be the frozen one, so nothing is
// posted to it.
#pragma once

#include <atomic>
#include <memory>

#include "sdk/anrchecker/CheckerSettings.h"
#include "sdk/anrchecker/IAnrCheckerPlatform.h"
#include "sdk/core/device/IAnrChecker.h"

namespace tarvel
{

class AnrChecker final : public IAnrChecker
{
public:
    // A second checker in the process logs an error and does nothing. Throws when the native watchdog
    // cannot be created.
    explicit AnrChecker(const CheckerSettings& settings);
    ~AnrChecker() override;

    ConcurrentEvent<Report>& OnPossibleAnrDetected() override { return possible_; }
    ConcurrentEvent<Report>& OnFalseAnrDetected() override { return falseAlarm_; }
    void StartChecking() override;
    void StopChecking() override;
    bool WasAnrInPreviousSession(Report& data) override;
    void SetStackTraceMaxLinesNumber(int lines) override;
    void SetLogAllThreads(bool logAllThreads) override;
    AnrCheckerAnalyticsVerbosityLevel GetEventSettings() const override { return analyticsVerbosityLevel_; }
    void GenerateTestAnr() override;
    void SetEventSettings(AnrCheckerAnalyticsVerbosityLevel level) override
    {
        analyticsVerbosityLevel_ = level;
    }
    void GenerateFalsePositiveEvents(std::string_view stackTrace) override;

    bool IsActive() const { return anrChecker_ != nullptr; }
    // Tests only: lets the next checker become the active one.
    static void ResetForTests();

private:
    void OnPossibleAnr(const std::string* text);
    void OnFalseAnr(const std::string* text);
    static Report ParseReport(const std::string* text);  // none on any error, which it logs

    static std::atomic<bool> _isInitialized;
    ConcurrentEvent<Report> possible_;
    ConcurrentEvent<Report> falseAlarm_;
    std::atomic<AnrCheckerAnalyticsVerbosityLevel> analyticsVerbosityLevel_;
    std::unique_ptr<IAnrCheckerPlatform> anrChecker_;
};

}  // namespace tarvel
