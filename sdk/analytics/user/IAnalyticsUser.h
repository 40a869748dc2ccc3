// IAnalyticsUser: a vendor's user adapter: the device profile, app background and foreground, the SDK's
// start-up summary and the consent form's outcomes.
#pragma once

#include <memory>

#include "sdk/core/startup/ITarvelInitInfo.h"
#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

class ICmpInfo;
class UserAnalyticsInfo;

class IAnalyticsUser
{
public:
    virtual ~IAnalyticsUser() = default;
    virtual void SendUserInfo(const UserAnalyticsInfo& info, const JsonObject& properties) = 0;
    virtual void SendAppBackground() = 0;
    virtual void SendAppForeground() = 0;
    virtual void SendTarvelSdkInited(const std::shared_ptr<const ITarvelInitInfo>& initInfo) = 0;
    virtual void SendCmpClosed(const ICmpInfo& cmpInfo) = 0;
    virtual void SendTryShowUpdateCmp(int formNumber) = 0;
};

}  // namespace tarvel
