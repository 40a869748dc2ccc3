// AbstractAnalyticsConversion: base of the vendors' conversion adapters: the source's name first, then its
// attribution data, as one forced event.
#pragma once

#include <memory>
#include <string>

#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/analytics/user/IAnalyticsConversion.h"

namespace tarvel
{

class AbstractAnalyticsConversion : public IAnalyticsConversion
{
public:
    explicit AbstractAnalyticsConversion(std::shared_ptr<IAnalytics> analytics);
    void SendConversion(std::string_view serviceName, const JsonObject& data) override;

protected:
    virtual std::string ConversionEventName() const { return "conversion_info"; }
    virtual std::string ServiceParameter() const { return "_service"; }

    std::shared_ptr<IAnalytics> analytics;
};

}  // namespace tarvel
