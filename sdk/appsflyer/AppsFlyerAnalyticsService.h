// AppsFlyerAnalyticsService: the attribution vendor service. The SDK is configured in two steps: at install
// time (before consent) and started when the analytics manager starts the service; modules extend it.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "sdk/analytics/core/AbstractAnalyticsService.h"
#include "sdk/analytics/core/IAppsFlyerAnalytics.h"
#include "sdk/appsflyer/IAppsFlyerModule.h"
#include "sdk/core/container/IResolvable.h"

namespace tarvel
{

class AppsFlyerSettings;
class LoggingSettings;
class IAppsFlyerListener;

class AppsFlyerAnalyticsService final : public AbstractAnalyticsService,
                                        public IAppsFlyerAnalytics,
                                        public IResolvable
{
public:
    std::shared_ptr<const IEventFilter> EventFilter() const override;
    std::string ServiceName() const override { return "AppsFlyer"; }
    void ResolveDependencies(IServiceLocator& serviceLocator) override;
    void Initialize(bool isTrackingEnabled) override;
    std::string GetUserId() const override;

    void SetModules(std::vector<std::shared_ptr<IAppsFlyerModule>> modules)
    {
        appsFlyerModules_ = std::move(modules);
    }
    const std::vector<std::shared_ptr<IAppsFlyerModule>>& Modules() const { return appsFlyerModules_; }
    void PreInitialize();
    IAppsFlyerListener* Listener() const { return appsFlyerListener_; }

    // Whether a consent manager is registered; the consent flow sets it (none by default).
    static void SetConsentManagerProbe(std::function<bool()> probe);

protected:
    void SendEventToService(std::string_view name, const JsonObject* properties, bool force) override;

private:
    void OnDeepLinkReceived(const vendors::DeepLinkEventArgs& args);

    std::shared_ptr<AppsFlyerSettings> appsFlyerSettings_;
    IAppsFlyerListener* appsFlyerListener_ = nullptr;
    IServiceLocator* serviceLocator_ = nullptr;
    std::shared_ptr<LoggingSettings> loggingSettings_;
    std::vector<std::shared_ptr<IAppsFlyerModule>> appsFlyerModules_;
};

}  // namespace tarvel
