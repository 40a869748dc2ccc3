// IAnalyticsAdMediationsWithCustomAdapters: a mediation adapter that also reports the mediation's own
// custom network adapters: request start, answer, failure and time-out.
#pragma once

#include "sdk/analytics/ads/ICustomAdapterRequestAdData.h"

namespace tarvel
{

class IAnalyticsAdMediationsWithCustomAdapters
{
public:
    virtual ~IAnalyticsAdMediationsWithCustomAdapters() = default;
    virtual void SendCustomAdapterAdRequestStart(const ICustomAdapterRequestAdData& data) = 0;
    virtual void SendCustomAdapterAdRequestSuccess(const ICustomAdapterRequestAdData& data) = 0;
    virtual void SendCustomAdapterAdRequestFail(const ICustomAdapterRequestAdData& data) = 0;
    virtual void SendCustomAdapterAdRequestTimeout(const ICustomAdapterRequestAdData& data) = 0;
};

}  // namespace tarvel
