// IApplicationHealthAnalytics: a vendor's application-health adapter (watchdog reports).
#pragma once

#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

class IApplicationHealthAnalytics
{
public:
    virtual ~IApplicationHealthAnalytics() = default;
    // data: {"title", "device", "stack_trace"}.
    virtual void LogAnrDetected(const JsonObject& data) = 0;
    virtual void LogAnrFalsePositive(const JsonObject& data) = 0;
    virtual void LogAnrPreviousSession(const JsonObject& data) = 0;
};

}  // namespace tarvel
