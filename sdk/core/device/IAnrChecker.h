// IAnrChecker: the ANR watchdog as the SDK sees it. Its two events are raised on the watchdog's own
// thread (the main thread is the one that is stuck).
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "sdk/core/device/AnrCheckerAnalyticsVerbosityLevel.h"
#include "sdk/core/device/IAnrCheckerData.h"

namespace tarvel
{

class IAnrChecker
{
public:
    using Report = std::shared_ptr<const IAnrCheckerData>;

    virtual ~IAnrChecker() = default;
    virtual engine::Event<Report>& OnPossibleAnrDetected() = 0;
    virtual engine::Event<Report>& OnFalseAnrDetected() = 0;
    // True with the record when the previous run ended in a freeze.
    virtual bool WasAnrInPreviousSession(Report& data) = 0;
    virtual AnrCheckerAnalyticsVerbosityLevel GetEventSettings() const = 0;
};

}  // namespace tarvel
