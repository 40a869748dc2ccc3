// AnalyticsUserService: fans user and conversion reports out to the vendors' adapters in the order they
// were added, and builds the device profile.
#pragma once

#include <mutex>
#include <utility>
#include <vector>

#include "sdk/analytics/core/InsertionOrderedSet.h"
#include "sdk/analytics/user/IAnalyticsUserService.h"
#include "sdk/analytics/user/UserAnalyticsInfo.h"
#include "sdk/core/container/IResolvable.h"

namespace tarvel
{

class IInitObserver;

class AnalyticsUserService final : public IAnalyticsUserService, public IResolvable
{
public:
    static constexpr const char* DateTimeFormat = "yyyy'-'MM'-'dd HH':'mm':'ss";

    AnalyticsUserService() = default;
    ~AnalyticsUserService() override;
    AnalyticsUserService(const AnalyticsUserService&) = delete;
    AnalyticsUserService& operator=(const AnalyticsUserService&) = delete;

    // Takes the native plugin and the device facts from the container (stand-ins when none is bound),
    // subscribes to the start-up summary and starts listening to background and foreground.
    void ResolveDependencies(IServiceLocator& serviceLocator) override;
    void Initialize();
    void Dispose();

    std::shared_ptr<UserAnalyticsInfo> GetUserAnalyticsInfo() const override { return userAnalyticsInfo_; }
    void AddAnalyticsUser(std::shared_ptr<IAnalyticsUser> adapter) override;
    void SendUserInfo() override;
    void SendTarvelSdkInited(const std::shared_ptr<const ITarvelInitInfo>& initInfo) override;
    void SendCmpClosed(const ICmpInfo& cmpInfo) override;
    void SendTryShowUpdateCmp(int formNumber) override;
    void AddAnalyticsConversion(std::shared_ptr<IAnalyticsConversion> conversion) override;
    void RegisterConversionSource(std::shared_ptr<IConversionSource> source) override;

    void SendAppBackground();
    void SendAppForeground();

    // The device profile as sent, in its fixed key order.
    JsonObject BuildUserInfo() const;

private:
    std::vector<std::shared_ptr<IAnalyticsUser>> Users();
    void OnConversionDataReceived(IConversionSource* source, const JsonObject& data);

    std::mutex mutex_;
    InsertionOrderedSet<IAnalyticsUser> analyticsUsers_;
    InsertionOrderedSet<IAnalyticsConversion> analyticsConversion_;
    InsertionOrderedSet<IConversionSource> conversionSources_;
    std::vector<std::pair<std::shared_ptr<IConversionSource>, engine::ListenerId>> sourceListeners_;
    std::shared_ptr<UserAnalyticsInfo> userAnalyticsInfo_;
    std::shared_ptr<IInitObserver> initObserver_;
    engine::ListenerId initListener_ = 0;
    engine::ListenerId foregroundListener_ = 0;
    engine::ListenerId backgroundListener_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // expires with this service
};

}  // namespace tarvel
