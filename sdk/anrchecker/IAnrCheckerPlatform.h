// IAnrCheckerPlatform: the native side of the ANR bridge; its events carry the raw JSON reports (null when
// the watchdog called back without one) and are raised on the watchdog's thread.
#pragma once

#include <string>

#include "sdk/core/utils/ConcurrentEvent.h"

namespace tarvel
{

class IAnrCheckerPlatform
{
public:
    virtual ~IAnrCheckerPlatform() = default;
    virtual ConcurrentEvent<const std::string*>& OnPossibleAnrDetected() = 0;
    virtual ConcurrentEvent<const std::string*>& OnFalseAnrDetected() = 0;
    virtual void StartChecking() = 0;
    virtual void StopChecking() = 0;
    virtual void GenerateTestAnr() = 0;
    // The previous run's report; true when it is not empty.
    virtual bool WasAnrInPreviousSession(std::string& text) = 0;
    virtual void SetStackTraceMaxLinesNumber(int lines) = 0;
    virtual void SetLogAllThreads(bool logAllThreads) = 0;
};

}  // namespace tarvel
