// EventLogUser: the event log's user adapter: the device profile, the return from the background and a
// summary of the SDK's start-up time.
#pragma once

#include "sdk/analytics/user/AbstractUserAnalytics.h"

namespace gameapp
{

class EventLogUser final : public tarvel::AbstractUserAnalytics
{
public:
    using AbstractUserAnalytics::AbstractUserAnalytics;
    // "tv_sdk_init" with "time_since_startup" and "sdk_init_time" (s).
    void SendTarvelSdkInited(const std::shared_ptr<const tarvel::ITarvelInitInfo>& initInfo) override;
};

}  // namespace gameapp
