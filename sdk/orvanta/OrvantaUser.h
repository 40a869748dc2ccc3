// OrvantaUser: the in-house service's start-up timing report ("tv_sdk_init"): the SDK's times and each
// module's records, with the time spent waiting on the player taken out where there was any.
#pragma once

#include <memory>

#include "sdk/analytics/IAnalytics.h"
#include "sdk/analytics/IAnalyticsUser.h"
#include "sdk/core/startup/ITarvelInitInfo.h"
#include "sdk/core/utils/JsonValue.h"

namespace tarvel
{

class OrvantaUser final : public IAnalyticsUser
{
public:
    explicit OrvantaUser(std::shared_ptr<IAnalytics> analytics) : analytics_(std::move(analytics)) {}

    void SendUserInfo() override {}
    void SendTarvelSdkInited(const ITarvelInitInfo& initInfo);  // forced
    static JsonObject SdkInitProperties(const ITarvelInitInfo& initInfo);

private:
    std::shared_ptr<IAnalytics> analytics_;
};

}  // namespace tarvel
