// AbstractAnalyticsService: base of every vendor analytics service: drops blank names and names the
// vendor's remote filter blocks, then hands the event to the vendor call.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/analytics/core/IEventFilter.h"
#include "sdk/core/startup/AbstractInitializable.h"

namespace tarvel
{

class AbstractAnalyticsService : public AbstractInitializable, public IAnalytics
{
public:
    virtual std::shared_ptr<const IEventFilter> EventFilter() const = 0;  // may be none
    std::string ServiceName() const override = 0;
    // The filtered send; game code may call it directly on a resolved vendor service.
    void SendEvent(std::string_view name, const JsonObject* properties, bool force) override;

protected:
    virtual void SendEventToService(std::string_view name, const JsonObject* properties, bool force) = 0;
    virtual bool ShouldSendEvent(std::string_view name);
};

}  // namespace tarvel
