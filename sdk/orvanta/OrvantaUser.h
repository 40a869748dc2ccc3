// OrvantaUser: the in-house service's start-up timing report ("tv_sdk_init"): the SDK's times and each
// module's records, with the time spent waiting on the player taken out where there was any; and the
// outcome of each consent form ("cmp_choice").
#pragma once

#include <memory>

#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/analytics/user/AbstractUserAnalytics.h"
#include "sdk/core/startup/ITarvelInitInfo.h"
#include "sdk/core/utils/JsonValue.h"

namespace tarvel
{

// The device profile and the background report stay the base's; the foreground report never reaches this
// service.
class OrvantaUser final : public AbstractUserAnalytics
{
public:
    using AbstractUserAnalytics::AbstractUserAnalytics;

    void SendTarvelSdkInited(const std::shared_ptr<const ITarvelInitInfo>& initInfo) override;  // forced
    void SendCmpClosed(const ICmpInfo& cmpInfo) override;                                       // forced
    void SendAppForeground() override {}
    void SendTryShowUpdateCmp(int) override {}
    static JsonObject SdkInitProperties(const ITarvelInitInfo& initInfo);
};

}  // namespace tarvel
