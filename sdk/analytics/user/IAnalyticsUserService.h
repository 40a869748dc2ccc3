// IAnalyticsUserService: the user and conversion category: the device profile once per start, app
// background and foreground, start-up and consent reports, and conversion data from its sources.
#pragma once

#include <memory>

#include "sdk/analytics/user/IAnalyticsConversion.h"
#include "sdk/analytics/user/IAnalyticsUser.h"
#include "sdk/analytics/user/IConversionSource.h"

namespace tarvel
{

class IAnalyticsUserService
{
public:
    virtual ~IAnalyticsUserService() = default;
    virtual std::shared_ptr<UserAnalyticsInfo> GetUserAnalyticsInfo() const = 0;
    virtual void AddAnalyticsUser(std::shared_ptr<IAnalyticsUser> adapter) = 0;
    // Builds the device profile once the native facts are in and sends it to every user adapter, on the
    // main thread.
    virtual void SendUserInfo() = 0;
    virtual void SendTarvelSdkInited(const std::shared_ptr<const ITarvelInitInfo>& initInfo) = 0;
    virtual void SendCmpClosed(const ICmpInfo& cmpInfo) = 0;
    virtual void SendTryShowUpdateCmp(int formNumber) = 0;
    virtual void AddAnalyticsConversion(std::shared_ptr<IAnalyticsConversion> conversion) = 0;
    virtual void RegisterConversionSource(std::shared_ptr<IConversionSource> source) = 0;
};

}  // namespace tarvel
