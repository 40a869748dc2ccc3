/*
 * Sends the tests held by AbTestData to analytics as a map from test name to group. The
 * constructor waits until remote config reports full initialization; the data is then resolved,
 * sent once and watched for updates. Dispose, which the destructor also calls, ends that
 * subscription and releases the data.
 */
#include "sdk/remoteconfig/AbTestControl.h"

#include "sdk/analytics/remoteconfig/IRemoteConfigAnalyticsService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/remoteconfig/AbTestData.h"
#include "sdk/remoteconfig/IRemoteConfig.h"

namespace tarvel
{

AbTestControl::AbTestControl(IServiceLocator& serviceLocator, RemoteConfigSettings settings)
    : serviceLocator_(&serviceLocator), settings_(settings)
{
    analytics_ = serviceLocator_->Resolve<IRemoteConfigAnalyticsService>();
    if (std::shared_ptr<IRemoteConfig> remoteConfig = serviceLocator_->Resolve<IRemoteConfig>())
    {
        // Remote config may run the callback after this object is gone. The weak pointer expires
        // together with alive_, so the callback checks it before touching this.
        std::weak_ptr<bool> alive = alive_;
        remoteConfig->InvokeOnFullyInitialized(
            [this, alive]
            {
                if (alive.lock())
                    OnRemotesInitialized();
            });
    }
}

AbTestControl::~AbTestControl()
{
    Dispose();
}

void AbTestControl::Dispose()
{
    if (abTestData_)
        abTestData_->Updated().Remove(subscription_);
    abTestData_.reset();
}

void AbTestControl::OnRemotesInitialized()
{
    abTestData_ = serviceLocator_->Resolve<AbTestData>();
    if (!abTestData_)
        return;
    // Data filled before this point has already been announced, so it is sent directly before
    // subscribing to later updates.
    OnAbTestDataUpdated(*abTestData_);
    subscription_ = abTestData_->Updated().Add([this](AbTestData& data) { OnAbTestDataUpdated(data); });
}

void AbTestControl::OnAbTestDataUpdated(const AbTestData& data)
{
    if (!data.ActiveABTestsExist() || !analytics_)
        return;
    using Service = RemoteConfigSettings::RemoteConfigService;
    const Service service = settings_.PreferredRemoteConfigService();
    const char* abbreviation = service == Service::Firebase        ? "FBS"
                               : service == Service::GameAnalytics ? "GMA"
                                                                   : "Unknown";
    IRemoteConfigAnalytics::Parameters properties;
    // Both optionals can be dereferenced because SetAbTestData refuses a list in which a name or
    // group is missing.
    for (const ABTest& test : data.ABTests())
        properties[*test.Name()] = *test.Group();
    analytics_->SetAbProperties(abbreviation, properties);
}

}  // namespace tarvel
