// FacebookAnalyticsService: starts the Facebook SDK with limited data use and reports the app's
// activation; it sends no events.
#pragma once

#include <memory>

#include "sdk/analytics/core/AbstractAnalyticsService.h"
#include "sdk/analytics/core/VendorStartTimeout.h"
#include "sdk/core/container/IResolvable.h"
#include "vendors/facebook/IFacebookSdk.h"

namespace tarvel
{

class FacebookAnalyticsService final : public AbstractAnalyticsService, public IResolvable
{
public:
    std::shared_ptr<const IEventFilter> EventFilter() const override;
    std::string ServiceName() const override { return "Facebook"; }
    void ResolveDependencies(IServiceLocator& serviceLocator) override;
    // Failed when the SDK's init callback has not come within the vendor start time-out.
    void Initialize(bool isTrackingEnabled) override;
    // Refused with an error log, whatever the name.
    void SendEvent(std::string_view name, const JsonObject* properties, bool force) override;

    void CompleteInitialization(bool isTrackingEnabled);
    void SetDataProcessingOptions();
    void SetFBAdvertiserTracking(bool value);

protected:
    void SendEventToService(std::string_view name, const JsonObject* properties, bool force) override;

private:
    std::shared_ptr<vendors::IFacebookSdk> sdk_;
    VendorStartTimeout timeout_;
};

}  // namespace tarvel
