// IAnrChecker: the ANR watchdog as the SDK sees it. Its two events are raised on the watchdog's own
// thread (the main thread is the one that is stuck), so they are concurrent events.
#pragma once

#include <memory>
#include <string_view>

#include "sdk/core/device/AnrCheckerAnalyticsVerbosityLevel.h"
#include "sdk/core/device/IAnrCheckerData.h"
#include "sdk/core/utils/ConcurrentEvent.h"

namespace tarvel
{

class IAnrChecker
{
public:
    using Report = std::shared_ptr<const IAnrCheckerData>;

    virtual ~IAnrChecker() = default;
    virtual ConcurrentEvent<Report>& OnPossibleAnrDetected() = 0;
    virtual ConcurrentEvent<Report>& OnFalseAnrDetected() = 0;
    virtual void StartChecking() = 0;
    virtual void StopChecking() = 0;
    // True with the record when the previous run ended in a freeze.
    virtual bool WasAnrInPreviousSession(Report& data) = 0;
    virtual void SetStackTraceMaxLinesNumber(int lines) = 0;
    virtual void SetLogAllThreads(bool logAllThreads) = 0;
    virtual AnrCheckerAnalyticsVerbosityLevel GetEventSettings() const = 0;
    virtual void GenerateTestAnr() = 0;
    virtual void SetEventSettings(AnrCheckerAnalyticsVerbosityLevel level) = 0;
    // Handles the report as a suspected freeze and then as a false alarm.
    virtual void GenerateFalsePositiveEvents(std::string_view stackTrace) = 0;
};

}  // namespace tarvel
