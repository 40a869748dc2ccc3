// FirebaseAnalyticsService: the Firebase vendor service: checks the SDK's dependencies, sets its log level,
// announces that Firebase is usable, turns properties into typed SDK parameters and answers the
// analytics instance id, with a log level that depends on the user's consent.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "sdk/analytics/core/AbstractAnalyticsService.h"
#include "sdk/analytics/core/IFirebaseAnalytics.h"
#include "sdk/analytics/core/VendorStartTimeout.h"
#include "sdk/core/container/IResolvable.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "vendors/firebase/IFirebaseSdk.h"

namespace tarvel
{

class FirebaseAnalyticsService final : public AbstractAnalyticsService,
                                       public IFirebaseAnalytics,
                                       public IResolvable
{
public:
    // Raised on the main thread once the SDK's dependencies are available, before Success is reported.
    static engine::Event<>& OnFirebaseDependenciesReady();

    std::shared_ptr<const IEventFilter> EventFilter() const override;
    std::string ServiceName() const override;
    void ResolveDependencies(IServiceLocator& serviceLocator) override;
    // Failed when the dependency check has not answered within the vendor start time-out.
    void Initialize(bool isTrackingEnabled) override;
    void GetAnalyticsInstanceIdAsync(std::function<void(const std::string&)> callback) override;

    // Whether the consent string lets the app store and access information on the device (purpose 1);
    // true when there is no consent string, the consent law does not apply or the string is unreadable.
    static bool GetIsStoreAndAccessDeviceInfoAllowed();
    bool IsStoreAndAccessDeviceInfoAllowed() const { return isStoreAndAccessDeviceInfoAllowed_; }

    static std::vector<vendors::FirebaseParameter> ToParameters(const JsonObject& properties);

protected:
    void SendEventToService(std::string_view name, const JsonObject* properties, bool force) override;

private:
    void OnDependencies(vendors::FirebaseDependencyStatus status);

    std::shared_ptr<LoggingSettings> loggingSettings_;
    std::shared_ptr<vendors::IFirebaseSdk> sdk_;
    bool isStoreAndAccessDeviceInfoAllowed_ = true;
    VendorStartTimeout timeout_;
};

}  // namespace tarvel
